#pragma once
// The frames of the programs' dialogs. A dialog or a message box is a fixed form over the
// window that opened it: its frame has a title and a close button, never minimise or
// maximise buttons. A dialog without an owner is a program's main window (the call-record
// tool's) and keeps the buttons it asks for.

class QCoreApplication;

namespace cw {

// From now on every dialog and message box of `app` takes the plain frame when it is shown.
void installDialogFrames(QCoreApplication& app);

}  // namespace cw
