/*
 * Converts between a file's bytes and editor text, recording on reading what writing needs to
 * restore the same form. Reading tries UTF-8, falls back to Latin-1, then reduces CR LF to "\n";
 * writing takes these steps in reverse.
 */
#include "ide/SourceFileText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace qarn {

std::optional<SourceFileContent> ReadSourceFile(const QString& Path, QString& Error)
{
    if (QFileInfo(Path).isDir()) {
        Error = QStringLiteral("Is a directory");
        return std::nullopt;
    }
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) {
        Error = File.errorString();
        return std::nullopt;
    }
    const QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError) {
        Error = File.errorString();
        return std::nullopt;
    }
    SourceFileContent Content;
    // Keeps a leading byte order mark as a character of the text, so it is written out again on
    // saving.
    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    Content.Text = Utf8(Bytes);
    if (Utf8.hasError()) {
        // Latin-1 maps each byte to one character, so this cannot fail: a lone byte E9 becomes
        // U+00E9.
        Content.Text = QString::fromLatin1(Bytes);
        Content.Format.Utf8 = false;
    }
    const bool HasCrLf = Content.Text.contains(QStringLiteral("\r\n"));
    // A text without line breaks keeps the CR LF default.
    Content.Format.CrLf = HasCrLf || !Content.Text.contains(u'\n');
    if (HasCrLf) Content.Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return Content;
}

namespace {
bool FitsLatin1(const QString& Text)
{
    for (QChar C : Text)
        if (C.unicode() > 0xFF) return false;
    return true;
}
}  // namespace

bool WriteSourceFile(const QString& Path, const QString& Text, const SourceFileFormat& Format,
                     QString& Error)
{
    QString Out = Text;
    if (Format.CrLf) Out.replace(u'\n', QStringLiteral("\r\n"));
    QByteArray Bytes;
    // One character above 0xFF, such as U+20AC, turns the whole file into UTF-8 instead of losing
    // it.
    if (!Format.Utf8 && FitsLatin1(Out)) {
        Bytes = Out.toLatin1();
    } else {
        QStringEncoder Utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        Bytes = Utf8(Out);
    }
    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly)) {
        Error = File.errorString();
        return false;
    }
    if (File.write(Bytes) != Bytes.size()) {
        Error = File.errorString();
        // Discards the temporary file, so a partial write does not replace the target.
        File.cancelWriting();
        return false;
    }
    if (!File.commit()) {
        Error = File.errorString();
        return false;
    }
    return true;
}

}  // namespace qarn
