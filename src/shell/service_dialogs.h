#pragma once
// Entry points of the modal dialogs that the main frame's commands open and that other
// parts of the program provide (read/write, port, password, embedded data, calibration,
// test values, factory options). Each is registered in the program's RegisterWindowClasses
// (apps/chanwright_pages.cpp); an entry point nobody registered leaves its command without effect.

#include <functional>

class QWidget;

namespace cw {

struct ServiceDialogs {
    // CPortDlg, modal.
    std::function<void(QWidget* parent)> port;
    // CRWDlg, modal: direction 0 reads the radio, 1 writes it.
    std::function<void(QWidget* parent, int direction)> readWrite;
    // CPasswordDlg, modal, guarding service 0 (the two test dialogs) or 1 (embedded data):
    // true when it ended with OK, having checked the code and set the unlock flag.
    std::function<bool(QWidget* parent, int service)> password;
    // CEmbeddedDlg, CTestDlg (calibration), CTest2Dlg (test values), modal.
    std::function<void(QWidget* parent)> embedded;
    std::function<void(QWidget* parent)> test;
    std::function<void(QWidget* parent)> test2;
    // CFactoryDlg, modal, showing and editing the two option values: true on OK.
    std::function<bool(QWidget* parent, int& option1, int& option2)> factory;
};

ServiceDialogs& serviceDialogs();

}  // namespace cw
