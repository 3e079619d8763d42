// A child window of the frame that is kept from one compile to the next takes, at each compile,
// the state a newly made child window has: a window the user minimised, maximised, rolled up or
// kept on top comes back as a plain normal one, and it takes its place after the windows opened
// before it.
#pragma once

class QMdiSubWindow;

namespace qarn {

void RestoreNewWindowState(QMdiSubWindow& Window);

}  // namespace qarn
