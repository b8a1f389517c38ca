#pragma once
// Shared by the shell's gui tests: one QApplication for the test program (offscreen), and a
// program folder in a temp dir holding a copy of the build's "Data" folder.

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/chanwright_pages.h"
#include "platform/paths.h"
#include "settings/setting.h"
#include "shell/dmr_app.h"
#include "support/patience.h"
#include "support/scoped_env.h"
#include "support/test_support.h"
#include "widgets/app_setup.h"

namespace cw::test {

// The test program's QApplication, made on first use and set up as the programs' main() sets
// theirs up, in English whatever the machine's language; InitInstance registers the program's
// pages as main() has it do.
inline QApplication* shellQtApp() {
    theApp.registerWindowClasses = RegisterWindowClasses;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    setUpApplication(*app, QLocale(QLocale::English));
    return app;
}

// Runs what the message loop would: posted calls, timers due, widgets deleted later.
inline void pump() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// After InitInstance: the main frame's 10 ms timer has taken the new start page's hiding
// (InitInstance hid it; the timer clears the request, so a page opened from here on stays
// shown, and sets the commands' state). Without a main frame there is no timer to wait for.
[[nodiscard]] inline testing::AssertionResult startPageHidden() {
    if (!theApp.mainFrame()) return testing::AssertionSuccess();
    return comesInTime([] { return g_Setting.bHidePagesPending == 0; },
                       "the main frame's timer to hide the new start page");
}

// A program folder: <tmp>/Data (a copy of the built data folder with the shipped settings
// file), <tmp>/Record/Data, and
// the user settings (recent files) kept inside the folder. The program folder points here
// while the object lives.
class ProgramFolder {
  public:
    ProgramFolder() {
        namespace fs = std::filesystem;
        fs::copy(binDir() / "Data", dir_.path() / "Data", fs::copy_options::recursive);
        fs::create_directories(dir_.path() / "Record" / "Data");
        if (fs::exists(binDir() / "Record" / "Data"))
            fs::copy(binDir() / "Record" / "Data", dir_.path() / "Record" / "Data",
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The build's settings files keep what the programs wrote there; tests start from the
        // shipped ones.
        fs::copy_file(sourceDir() / "data" / "setting.txt", dir_.path() / "Data" / "setting.txt",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(sourceDir() / "data" / "record" / "Data" / "setting.ini",
                      dir_.path() / "Record" / "Data" / "setting.ini",
                      fs::copy_options::overwrite_existing);
        fs::create_directories(dir_.path() / "user");
        setProgramDirForTesting(dir_.path().string());
    }
    ~ProgramFolder() { setProgramDirForTesting(""); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path data() const { return dir_.path() / "Data"; }
    std::string settingFile() const { return (data() / "setting.txt").string(); }
    std::string recordSettingFile() const {
        return (dir_.path() / "Record" / "Data" / "setting.ini").string();
    }

    // The user's configuration folder: "<folder>/user" ($XDG_CONFIG_HOME while the object
    // lives), where the recent-file list lies in chanwright/chanwright.ini.
    std::filesystem::path userConfig() const { return dir_.path() / "user"; }

  private:
    TempDir dir_;
    ScopedEnv configHome_{"XDG_CONFIG_HOME", (dir_.path() / "user").string()};
};

}  // namespace cw::test
