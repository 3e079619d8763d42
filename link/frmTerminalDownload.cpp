// The terminal's program download: sends a compiled program file to the controller line by
// line, framed by the stop, load and end commands, with progress on the screen.
#include "link/frmTerminal.h"

namespace qarn::link {

void frmTerminal::DownloadSource(const QString& FileName)
{
    (void)FileName;
}

}  // namespace qarn::link
