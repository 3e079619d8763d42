// Printing a source file: the print dialog, a heading line naming the file, then the editor's
// text (or its selection) once per copy, each copy from a new page, coloured like the editor.
#pragma once

#include "ide/Prompts.h"
#include "ide/TextFormatting.h"

#include <QFont>
#include <QTextDocument>

#include <memory>

namespace qarn {

class frmSource;

// The document that goes to the printer. Colouring may be null (print without keyword colours).
std::unique_ptr<QTextDocument> BuildPrintDocument(const QString& FileTitle, const QString& Text,
                                                  int Copies, const QFont& Font,
                                                  const TextFormatting* Colouring);

// Shows the print dialog and prints; false when cancelled or when printing failed.
bool PrintSourceFile(frmSource& Editor, IPrompts& Prompts, const TextFormatting& Formatting);

}  // namespace qarn
