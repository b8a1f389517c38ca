#pragma once
// The registration of chanwright's pages and dialogs with the shell: hand it to
// CDMRApp::registerWindowClasses before InitInstance.

namespace cw {

void RegisterWindowClasses();

}  // namespace cw
