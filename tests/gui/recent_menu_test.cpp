// The recent files as the File menu shows them: a long path shortened in its folders with the
// file's name whole, the menu kept on the screen, every character of a name shown as what it
// is, and the entry opening the very file it names.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QString>
#include <QTest>
#include <filesystem>
#include <ostream>
#include <string>

#include "shell/command_ids.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "support/grid_edit_steps.h"
#include "support/shell_gui_env.h"
#include "widgets/message_box.h"

namespace {

namespace fs = std::filesystem;
using cw::theApp;

// What a menu item shows of its text: the part before a tab (the rest is drawn as the item's
// shortcut), with '&' marking the next character as the item's key and "&&" standing for '&'.
QString shownLabel(const QString& text) {
    const QString label = text.section(u'\t', 0, 0);
    QString out;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] != u'&') {
            out += label[i];
        } else if (i + 1 < label.size() && label[i + 1] == u'&') {
            out += u'&';
            ++i;
        }
    }
    return out;
}

// Folders whose path alone is far wider than any screen the menu may have.
const std::string kLongFolders =
    "a_folder_with_a_rather_long_name_one/a_folder_with_a_rather_long_name_two/"
    "a_folder_with_a_rather_long_name_three/a_folder_with_a_rather_long_name_four/"
    "a_folder_with_a_rather_long_name_five/a_folder_with_a_rather_long_name_six/";

struct RecentEntry {
    const char* what;
    std::string folders;  // below the program folder
    std::string name;
    QString shownName;  // the name as the menu must show it
    bool shortened;     // whether the path is too long to be shown whole
};

void PrintTo(const RecentEntry& c, std::ostream* os) {
    *os << c.what;
}

const RecentEntry kEntries[] = {
    {"long_folders", kLongFolders, "radio.dat", "radio.dat", true},
    {"ampersands", "", "R&D && more.dat", "R&D && more.dat", false},
    {"tab", "", "tab\there.dat", QString::fromUtf8("tab\xE2\x90\x89here.dat"), false},
    {"long_folders_and_a_line_feed_and_ampersand", kLongFolders, "a\nb&c.dat",
     QString::fromUtf8("a\xE2\x90\x8A"
                       "b&c.dat"),
     true},
};

class RecentMenu : public testing::TestWithParam<RecentEntry> {
  protected:
    void SetUp() override { cw::test::shellQtApp(); }
    void TearDown() override { theApp.ExitInstance(); }

    cw::test::ProgramFolder folder_;
    cw::MessageBoxRecorder boxes_;
};

TEST_P(RecentMenu, ShowsThePathOnTheScreenAsItIsAndOpensIt) {
    const RecentEntry& c = GetParam();
    fs::create_directories(folder_.path() / c.folders);
    const fs::path file = cw::test::makeDatFile(folder_, c.folders + c.name);
    const QString path = QString::fromStdString(file.string());
    if (c.shortened) {
        ASSERT_GE(path.size(), 240);
    }
    ASSERT_TRUE(theApp.InitInstance({}));
    cw::test::pump();
    theApp.addRecentFile(file.string());

    QAction* entry = theApp.mainFrame()->commandAction(cw::cmd::kFileMru1);
    QMenu* menu = theApp.mainFrame()->menuBar()->actions().front()->menu();
    EXPECT_LE(menu->sizeHint().width(), theApp.mainFrame()->screen()->availableGeometry().width());
    const QString label = shownLabel(entry->text());
    ASSERT_TRUE(label.startsWith(QStringLiteral("1 "))) << label.toStdString();
    const std::string shown = label.mid(2).toStdString();
    const QString whole = path.left(path.size() - QString::fromStdString(c.name).size()) +
                          c.shownName;  // the whole path as it would show
    const std::string wholeText = whole.toStdString();
    const std::string name = "/" + c.shownName.toStdString();
    if (!c.shortened) {
        EXPECT_EQ(shown, wholeText);
    } else {
        // Shortened in its folders: the start and the end of the path around one ellipsis,
        // the file's name whole after the last '/'.
        const std::string ellipsis = "\xE2\x80\xA6";
        const std::size_t cut = shown.find(ellipsis);
        ASSERT_NE(cut, std::string::npos) << shown;
        EXPECT_TRUE(wholeText.starts_with(shown.substr(0, cut))) << shown;
        EXPECT_TRUE(wholeText.ends_with(shown.substr(cut + ellipsis.size()))) << shown;
        EXPECT_TRUE(shown.ends_with(name)) << shown;
    }

    // A click on the entry opens the file it names.
    ASSERT_NO_FATAL_FAILURE(cw::test::clickFileMenuItem(entry));
    cw::test::pump();
    EXPECT_EQ(theApp.documentPath(), file.string());
    EXPECT_TRUE(boxes_.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, RecentMenu, testing::ValuesIn(kEntries),
                         [](const auto& i) { return std::string(i.param.what); });

}  // namespace
