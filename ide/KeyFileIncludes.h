// Which open editors hold include files of a key file: the compile reads its include files from
// disk, so the ones open with changes are saved with the key file before it starts.
#pragma once

#include <QPointer>
#include <QString>

#include <vector>

namespace qarn {

class CommandManager;
class frmMain;
class frmSource;

// The editors of the main window that hold changed include files of Key, read directly or
// through other include files, in the order the compile meets them. An include file open in an
// editor is followed through the editor's text, any other through the file on disk. Include
// names are looked up in SourceFolder, as the compiler does.
std::vector<QPointer<frmSource>> ChangedOpenIncludes(const frmMain& Main,
                                                     const CommandManager& Commands,
                                                     const frmSource& Key,
                                                     const QString& SourceFolder);

}  // namespace qarn
