// The source position of one numbered compiler message: the file it belongs to (name and
// folder) and its line in that file. The output window keeps one per message for double clicks.
#pragma once

#include <QString>

namespace qarn {

struct clsLineXref {
    QString FileName;      // the file name as the compiler read it (normally without folder)
    QString PathName;      // the folder it was read from
    int SourceLineNo = 0;  // the line number within that file
    int Address = 0;       // kept for completeness; nothing reads it
};

}  // namespace qarn
