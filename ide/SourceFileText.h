// Reading and writing a source file whole. A file is split into its lines and the exact line end
// after each one (CR LF, LF, a lone CR, or a character the editor would take as a line break), so
// that the editor can hand back every line it did not change with the very bytes it was read
// with. The encoding (UTF-8 with or without its byte-order mark, else one byte per character)
// is kept too. Writes go through a temporary file that replaces the old one only on success.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qarn {

// Files larger than this are not opened: a source file of the controller is far smaller, and a
// device or a runaway file must not fill the memory.
inline constexpr qint64 kMaxSourceFileBytes = 16 * 1024 * 1024;

struct SourceFileFormat {
    QString LineEnd = QStringLiteral("\r\n");  // for lines without one of their own
    bool Utf8 = true;                          // UTF-8, else one byte per character (Latin-1)
    bool Bom = false;                          // UTF-8 with a byte-order mark
};

// A text as lines: Ends[i] is the exact line end after Lines[i]; the last line has none ("").
struct SourceLines {
    QStringList Lines;
    QStringList Ends;
};

struct SourceFileContent {
    SourceLines Text;
    SourceFileFormat Format;
};

// Splits a text at every line end it holds; the most common of CR LF, LF and CR becomes the
// format's line end (CR LF when there is none).
SourceLines SplitTextLines(const QString& Text, SourceFileFormat* Format = nullptr);
// The lines joined with their own ends.
QString JoinTextLines(const SourceLines& Text);

// The file's lines, or nothing with the system's error text in Error. Only regular files up to
// kMaxSourceFileBytes are read; a special file (a pipe, a device) is never opened for reading.
std::optional<SourceFileContent> ReadSourceFile(const QString& Path, QString& Error);

// Writes the lines exactly (no line end is added); false with the reason in Error, and then the
// file on disk is as it was.
bool WriteSourceFile(const QString& Path, const SourceLines& Text, const SourceFileFormat& Format,
                     QString& Error);

}  // namespace qarn
