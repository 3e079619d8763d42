// Reading and writing a source file whole. The editor keeps the text with "\n" line breaks; the
// file's own line-end style and encoding are remembered so that a load followed by a save gives
// the same bytes. Writes go through a temporary file that replaces the old one only on success.
#pragma once

#include <QString>

#include <optional>

namespace qarn {

struct SourceFileFormat {
    bool CrLf = true;  // line breaks written as CR LF (the system's text-file form)
    bool Utf8 = true;  // UTF-8, else one byte per character (Latin-1)
};

struct SourceFileContent {
    QString Text;
    SourceFileFormat Format;
};

// The file's text, or nothing with the system's error text in Error.
std::optional<SourceFileContent> ReadSourceFile(const QString& Path, QString& Error);

// Writes Text exactly (no line break is added); false with the system's error text in Error,
// and then the file on disk is as it was.
bool WriteSourceFile(const QString& Path, const QString& Text, const SourceFileFormat& Format,
                     QString& Error);

}  // namespace qarn
