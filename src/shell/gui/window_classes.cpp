// The program's pages and dialogs, registered with the page machinery and the main frame's
// commands. One line per page class (page index, class, reload operations in order) and one
// assignment per dialog entry point; see page_registry.h and service_dialogs.h.
#include "shell/gui/page_registry.h"
#include "shell/gui/service_dialogs.h"

namespace cw {

void RegisterWindowClasses() {
    // Pages, e.g.:
    //   RegisterPage<CDchView>(2, &CDchView::LoadList);
    // Dialogs, e.g.:
    //   serviceDialogs().port = [](QWidget* parent) { CPortDlg dlg(parent); dlg.exec(); };
}

}  // namespace cw
