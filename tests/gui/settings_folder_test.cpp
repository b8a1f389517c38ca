// The program installed where its user may not write, started by a user whose configuration
// folder cannot be written either (a home that is not theirs): the settings are there, so it
// starts on the shipped ones rather than saying there are none, and keeps nothing. Root may
// write anywhere, so the program runs in a child that gives root up.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shell/dmr_app.h"
#include "support/child_process.h"
#include "support/shell_gui_env.h"
#include "support/test_support.h"
#include "widgets/message_box.h"

namespace {

namespace fs = std::filesystem;
using cw::theApp;

// Every name under `folder` with what it holds ("folder" for a folder).
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(e.path(), folder).string();
        all[name] = e.is_directory() ? "folder" : cw::test::readFile(e.path());
    }
    return all;
}

// The names made, removed or changed between two looks at a folder.
std::vector<std::string> changedNames(const std::map<std::string, std::string>& before,
                                      const std::map<std::string, std::string>& after) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : before) {
        auto now = after.find(name);
        if (now == after.end() || now->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) names.push_back(name);
    return names;
}

TEST(ShellSettingsFolder, NoneOfTheUsersFoldersWritableStartsOnTheShippedSettings) {
    cw::test::shellQtApp();
    cw::test::ProgramFolder folder;  // its "user" folder is $XDG_CONFIG_HOME, root's
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    const auto before = contentsOf(folder.path());
    const cw::test::ChildEnd end = cw::test::runInChild([] {
        if (!cw::test::becomeUnprivileged()) return 2;
        cw::MessageBoxRecorder boxes;
        const bool started = theApp.InitInstance({});
        theApp.ExitInstance();
        for (const auto& box : boxes.shown()) std::fprintf(stderr, "%s\n", box.text.c_str());
        if (!started) return 3;
        return boxes.shown().empty() ? 0 : 4;
    });
    if (end.exited && end.code == 2) GTEST_SKIP() << "no unprivileged user to start it as";
    EXPECT_TRUE(end.exited && end.code == 0)
        << end.describe() << " (3 no start, 4 a message shown)";
    EXPECT_EQ(changedNames(before, contentsOf(folder.path())), std::vector<std::string>{});
}

}  // namespace
