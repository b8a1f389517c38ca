#pragma once
// Every dialog of the main program, made over the main window of a started program, for the
// walks that look at each dialog in both languages (texts that fit, controls in place).

#include <QDialog>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "link/gui/embedded_dlg.h"
#include "link/gui/factory_dlg.h"
#include "link/gui/password_dlg.h"
#include "link/gui/port_dlg.h"
#include "link/gui/rw_dlg.h"
#include "link/gui/test2_dlg.h"
#include "link/gui/test_dlg.h"
#include "shell/about_dlg.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_context.h"
#include "widgets/form_builder.h"

namespace cw::test {

// A dialog made for a walk, with the form its template built.
struct MadeDialog {
    std::unique_ptr<QDialog> dialog;
    const Form* form = nullptr;
};

template <class D, class... Args>
MadeDialog makeDialog(Args&&... args) {
    auto* d = new D(std::forward<Args>(args)...);
    return {std::unique_ptr<QDialog>(d), &d->form()};
}

struct ProgramDialog {
    const char* name;
    std::function<MadeDialog()> make;
};

// The dialogs of the running program (theApp started), each over its main window.
inline std::vector<ProgramDialog> programDialogs() {
    QWidget* main = theApp.mainFrame();
    return {
        {"about", [main] { return makeDialog<CAboutDlg>(main); }},
        {"password", [main] { return makeDialog<CPasswordDlg>(programContext(), main); }},
        {"radio password", [main] { return makeDialog<CInputPasswordDlg>(main); }},
        {"port", [main] { return makeDialog<CPortDlg>(main); }},
        {"read", [main] { return makeDialog<CRWDlg>(programContext(), main, 0); }},
        {"write", [main] { return makeDialog<CRWDlg>(programContext(), main, 1); }},
        {"factory", [main] { return makeDialog<CFactoryDlg>(main, 0, 0); }},
        {"embedded", [main] { return makeDialog<CEmbeddedDlg>(programContext(), main); }},
        {"calibration", [main] { return makeDialog<CTestDlg>(programContext(), main); }},
        {"test values", [main] { return makeDialog<CTest2Dlg>(programContext(), main); }},
    };
}

}  // namespace cw::test
