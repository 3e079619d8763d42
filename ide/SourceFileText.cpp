#include "ide/SourceFileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cerrno>
#include <cstring>

namespace qarn {

namespace {

// Characters the editor's text document turns into a break between lines: a file that holds
// one keeps it as the "line end" of the line before it, so it is written back unchanged.
bool IsDocumentBreak(QChar C)
{
    return C == QChar::ParagraphSeparator || C.unicode() == 0xFDD0 || C.unicode() == 0xFDD1;
}

QString SystemText(int Error)
{
    return QString::fromLocal8Bit(std::strerror(Error));
}

// Qt's own text of a file failure, or the system's when Qt has none to give.
QString FailureText(const QFileDevice& File, int SavedErrno)
{
    const QString Text = File.errorString();
    if (!Text.isEmpty() && Text != QStringLiteral("Unknown error")) return Text;
    return SavedErrno != 0 ? SystemText(SavedErrno)
                           : QStringLiteral("The file could not be written");
}

// Reads the whole of an open descriptor, at most Limit bytes; false when there was more.
bool ReadAll(int Fd, qint64 Limit, QByteArray& Bytes, QString& Error)
{
    std::array<char, 65536> Buffer{};
    for (;;) {
        const ssize_t Got = ::read(Fd, Buffer.data(), Buffer.size());
        if (Got == 0) return true;
        if (Got < 0) {
            if (errno == EINTR) continue;
            Error = SystemText(errno);
            return false;
        }
        if (Bytes.size() + Got > Limit) {
            Error = QStringLiteral("The file is larger than %1 MB").arg(Limit / (1024 * 1024));
            return false;
        }
        Bytes.append(Buffer.data(), Got);
    }
}

// The bytes of a regular file. Opened without waiting, so a pipe without a writer cannot hold
// the window; anything but a regular file is refused before a byte is read.
std::optional<QByteArray> ReadRegularFile(const QString& Path, QString& Error)
{
    const QByteArray Name = QFile::encodeName(Path);
    const int Fd = ::open(Name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0) {
        Error = SystemText(errno);
        return std::nullopt;
    }
    struct stat Info {};
    std::optional<QByteArray> Result;
    if (::fstat(Fd, &Info) != 0) {
        Error = SystemText(errno);
    } else if (S_ISDIR(Info.st_mode)) {
        Error = SystemText(EISDIR);
    } else if (!S_ISREG(Info.st_mode)) {
        Error = QStringLiteral("Not a regular file (a pipe, a device or a socket)");
    } else if (Info.st_size > kMaxSourceFileBytes) {
        Error = QStringLiteral("The file is larger than %1 MB")
                    .arg(kMaxSourceFileBytes / (1024 * 1024));
    } else {
        QByteArray Bytes;
        Bytes.reserve(static_cast<qsizetype>(Info.st_size));
        if (ReadAll(Fd, kMaxSourceFileBytes, Bytes, Error)) Result = std::move(Bytes);
    }
    ::close(Fd);
    return Result;
}

QString MostCommonEnd(int CrLf, int Lf, int Cr)
{
    if (Lf > CrLf && Lf >= Cr) return QStringLiteral("\n");
    if (Cr > CrLf && Cr > Lf) return QStringLiteral("\r");
    return QStringLiteral("\r\n");
}

std::optional<QByteArray> Encode(const QString& Text, const SourceFileFormat& Format,
                                 QString& Error)
{
    if (Format.Utf8) {
        QStringEncoder Utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        QByteArray Bytes = Utf8(Text);
        if (Format.Bom) Bytes.prepend("\xEF\xBB\xBF");
        return Bytes;
    }
    // A file of one byte per character stays one: a character it cannot hold is refused rather
    // than changing the bytes of every other line.
    for (qsizetype i = 0; i < Text.size(); ++i)
        if (Text[i].unicode() > 0xFF) {
            Error = QStringLiteral(
                        "The character '%1' cannot be written in this file's character "
                        "set (Latin-1)")
                        .arg(Text[i].isSurrogate() ? Text.mid(i, 2) : QString(Text[i]));
            return std::nullopt;
        }
    return Text.toLatin1();
}

}  // namespace

SourceLines SplitTextLines(const QString& Text, SourceFileFormat* Format)
{
    SourceLines Out;
    int CrLf = 0, Lf = 0, Cr = 0;
    qsizetype Start = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar C = Text[i];
        qsizetype EndLength = 0;
        if (C == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') {
            EndLength = 2;
            ++CrLf;
        } else if (C == u'\n') {
            EndLength = 1;
            ++Lf;
        } else if (C == u'\r') {
            EndLength = 1;
            ++Cr;
        } else if (IsDocumentBreak(C)) {
            EndLength = 1;
        }
        if (EndLength == 0) continue;
        Out.Lines << Text.mid(Start, i - Start);
        Out.Ends << Text.mid(i, EndLength);
        i += EndLength - 1;
        Start = i + 1;
    }
    Out.Lines << Text.mid(Start);
    Out.Ends << QString();
    if (Format) Format->LineEnd = MostCommonEnd(CrLf, Lf, Cr);
    return Out;
}

QString JoinTextLines(const SourceLines& Text)
{
    QString Out;
    for (qsizetype i = 0; i < Text.Lines.size(); ++i) {
        Out += Text.Lines[i];
        if (i < Text.Ends.size()) Out += Text.Ends[i];
    }
    return Out;
}

std::optional<SourceFileContent> ReadSourceFile(const QString& Path, QString& Error)
{
    const std::optional<QByteArray> Bytes = ReadRegularFile(Path, Error);
    if (!Bytes) return std::nullopt;
    SourceFileContent Content;
    Content.Format.Bom = Bytes->startsWith("\xEF\xBB\xBF");
    // Only the first mark is taken off; any further one is text of the file.
    QStringDecoder Utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString Text = Utf8(Content.Format.Bom ? Bytes->mid(3) : *Bytes);
    if (Utf8.hasError()) {
        // Not UTF-8: one byte per character, which gives back every byte as it was.
        Text = QString::fromLatin1(*Bytes);
        Content.Format.Utf8 = false;
        Content.Format.Bom = false;
    }
    Content.Text = SplitTextLines(Text, &Content.Format);
    return Content;
}

bool WriteSourceFile(const QString& Path, const SourceLines& Text, const SourceFileFormat& Format,
                     QString& Error)
{
    const std::optional<QByteArray> Bytes = Encode(JoinTextLines(Text), Format, Error);
    if (!Bytes) return false;
    // Unbuffered, so a full disk fails the write itself: a buffered write that fails only when
    // the file is committed can leave an empty file in the old one's place.
    QSaveFile File(Path);
    errno = 0;
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        Error = FailureText(File, errno);
        return false;
    }
    errno = 0;
    if (File.write(*Bytes) != Bytes->size() || ::fsync(File.handle()) != 0) {
        Error = FailureText(File, errno);
        File.cancelWriting();
        return false;
    }
    errno = 0;
    if (!File.commit()) {
        Error = FailureText(File, errno);
        return false;
    }
    return true;
}

}  // namespace qarn
