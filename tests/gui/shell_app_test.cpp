// Start-up and exit, opening, new and saving documents, the page frames and the main
// frame's commands, driven on the offscreen platform with recorded message boxes and
// answered file dialogs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/embedded_info.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "link/gui/rw_dlg.h"
#include "pages/contacts/lcontact_view.h"
#include "platform/gbk.h"
#include "platform/page_memory.h"
#include "platform/profile.h"
#include "platform/safe_file.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/info_rules.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "shell/about_dlg.h"
#include "shell/child_frame.h"
#include "shell/command_ids.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_ops.h"
#include "shell/page_registry.h"
#include "shell/page_view.h"
#include "shell/service_dialogs.h"
#include "shell/tree_bar.h"
#include "support/grid_edit_steps.h"
#include "support/patience.h"
#include "support/title_bar_part.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/grid_ctrl.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace {

namespace fs = std::filesystem;
using cw::MsgResult;
using cw::PageId;
using cw::theApp;

// A page that counts what the page machinery does to it.
constexpr cw::ControlSpec kProbeControls[] = {
    {7001, cw::ControlKind::Label, 0, 0, {8, 8, 200, 20}, "probe"},
    {7002, cw::ControlKind::Edit, cw::kNoText, 0, {8, 32, 200, 20}, ""},
};
constexpr cw::DialogTemplate kProbeTemplate{7000, "", 220, 60, kProbeControls};

struct ProbeLog {
    std::map<PageId, int> updates, reloads;
    std::map<PageId, std::vector<int>> synced;
};
ProbeLog g_probe;

class ProbeView : public cw::CPageView {
  public:
    explicit ProbeView(cw::PageContext& ctx) : CPageView(ctx, kProbeTemplate) {}
    void OnUpdate() override {
        CPageView::OnUpdate();
        ++g_probe.updates[page()];
    }
    void OnSyncChannel(int channel) override { g_probe.synced[page()].push_back(channel); }
    void Reload() { ++g_probe.reloads[page()]; }
};

void registerProbe(PageId page) {
    cw::RegisterPage<ProbeView>(page, &ProbeView::Reload);
}

using cw::test::pump;

// One started program per test, in a temp program folder; recorded message boxes and
// answered file dialogs.
class ShellApp : public testing::Test {
  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        g_probe = {};
    }
    void TearDown() override { theApp.ExitInstance(); }

    // Starts the program and lets its message loop run until the 10 ms timer has hidden the
    // new start page.
    bool start(QStringList args = {}) {
        const bool ok = theApp.InitInstance(args);
        EXPECT_TRUE(cw::test::startPageHidden());
        pump();
        return ok;
    }

    cw::CMainFrame* frame() { return theApp.mainFrame(); }
    QAction* action(int id) { return frame()->commandAction(id); }
    cw::CChildFrame* pageFrame(PageId page) { return theApp.pageFrame(page); }
    std::string setting(const char* key) {
        return cw::profile::getString(folder_.settingFile(), "setup", key, "<none>");
    }
    std::string recordSetting(const char* key) {
        return cw::profile::getString(folder_.recordSettingFile(), "setup", key, "<none>");
    }
    int visiblePageFrames() {
        int n = 0;
        for (QMdiSubWindow* w : frame()->mdiClient()->subWindowList()) n += w->isVisible() ? 1 : 0;
        return n;
    }
    // A configuration file made from the defaults with `patch` applied (see makeDatFile).
    fs::path makeDatFile(const std::string& name,
                         const std::function<void(cw::CDMRDoc&)>& patch = {},
                         std::uint32_t blocks = 56) {
        return cw::test::makeDatFile(folder_, name, patch, blocks);
    }
    std::string text(const char* key) { return cw::g_Setting.GetLangString(key); }

    cw::test::ProgramFolder folder_;
    cw::MessageBoxRecorder boxes_;
    cw::FileDialogAnswerer files_;
};

TEST_F(ShellApp, StartsWithoutArgumentsOnTheDefaultsWithNothingShown) {
    ASSERT_TRUE(start());
    ASSERT_NE(frame(), nullptr);
    pump();
    EXPECT_TRUE(frame()->isVisible());
    EXPECT_EQ(frame()->windowTitle(), "Chanwright - default");
    ASSERT_NE(cw::GetDoc(), nullptr);
    ASSERT_NE(pageFrame(PageId::Start), nullptr);  // the start page holds the document ...
    EXPECT_EQ(visiblePageFrames(), 0);             // ... hidden, like every page
    EXPECT_TRUE(frame()->treeBar()->isHidden());
    for (int id : {cw::cmd::kFileSave, cw::cmd::kFileSaveAs, cw::cmd::kWrite, cw::cmd::kRecord,
                   cw::cmd::kEmbedded, cw::cmd::kTest, cw::cmd::kTest2, cw::cmd::kTreeBar})
        EXPECT_FALSE(action(id)->isEnabled()) << id;
    for (int id : {cw::cmd::kRead, cw::cmd::kPort, cw::cmd::kFileOpen, cw::cmd::kNextLanguage})
        EXPECT_TRUE(action(id)->isEnabled()) << id;
    cw::CDMRDoc defaults;
    cw::preferHugePages(defaults.image().bytes());
    defaults.OnNewDocument();
    EXPECT_TRUE(cw::GetDoc()->image() == defaults.image());
    EXPECT_FALSE(theApp.IsDocumentChanged());
    EXPECT_TRUE(boxes_.shown().empty());
    // The menu bar lost its Tool item and took the language texts.
    EXPECT_EQ(frame()->menuBar()->actions().size(), 5);
    EXPECT_EQ(frame()->menuBar()->actions()[1]->text(), "&Program");
}

TEST_F(ShellApp, TheFrameStaysOnASmallScreen) {
    // The test screen is smaller than the frame's 1,400 x 850: the frame takes the available
    // area instead of hanging over its edges.
    ASSERT_TRUE(start());
    const QRect available = frame()->screen()->availableGeometry();
    ASSERT_TRUE(available.width() < 1400 || available.height() < 850);
    EXPECT_TRUE(frame()->isMaximized());
    EXPECT_EQ(frame()->frameGeometry(), available);
}

TEST_F(ShellApp, MissingSettingFileShowsTheFixedMessageAndNoWindow) {
    fs::remove(folder_.data() / "setting.txt");
    EXPECT_FALSE(start());
    EXPECT_EQ(frame(), nullptr);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, "Can not find the file setting!");
    EXPECT_EQ(boxes_.shown()[0].icon, cw::MsgIcon::Error);
    theApp.ExitInstance();
    EXPECT_FALSE(fs::exists(folder_.data() / "setting.txt"));  // exit creates none
}

TEST_F(ShellApp, SettingsThatAreAFifoEndWithTheReason) {
    fs::remove(folder_.data() / "setting.txt");
    ASSERT_EQ(::mkfifo((folder_.data() / "setting.txt").c_str(), 0600), 0);
    EXPECT_FALSE(start());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, "Can not find the file setting!\n" + folder_.settingFile() +
                                          "\nopen: not a regular file");
}

// A language file that cannot be used: the program still starts, with empty texts, and says
// once which file and why, in English (it has no other texts then).
struct LanguageFileCase {
    const char* name;
    void (*spoil)(const fs::path& file);
    const char* reason;
};

void PrintTo(const LanguageFileCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellLanguageFile : public ShellApp, public testing::WithParamInterface<LanguageFileCase> {};

TEST_P(ShellLanguageFile, StartsAndSaysWhyOnce) {
    cw::profile::setString(folder_.settingFile(), "setup", "language", "lang_en");
    const fs::path file = folder_.data() / "lang_en.lng";
    GetParam().spoil(file);
    ASSERT_TRUE(start());
    ASSERT_NE(frame(), nullptr);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text,
              "The language file could not be loaded; the program runs without its texts:\n" +
                  file.string() + "\n" + GetParam().reason);
    EXPECT_EQ(boxes_.shown()[0].icon, cw::MsgIcon::Warning);
    EXPECT_EQ(frame()->menuBar()->actions()[1]->text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShellLanguageFile,
    testing::Values(LanguageFileCase{"missing", [](const fs::path& f) { fs::remove(f); },
                                     "open: No such file or directory"},
                    LanguageFileCase{"empty", [](const fs::path& f) { cw::test::writeFile(f, ""); },
                                     "the file is empty"},
                    LanguageFileCase{"fifo",
                                     [](const fs::path& f) {
                                         fs::remove(f);
                                         ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
                                     },
                                     "open: not a regular file"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ShellApp, SwitchingToALanguageFileThatCannotBeReadSaysWhy) {
    cw::profile::setString(folder_.settingFile(), "setup", "language", "lang_en");
    cw::test::writeFile(folder_.data() / "lang_zz.lng", "");  // sorted after lang_en
    ASSERT_TRUE(start());
    ASSERT_TRUE(boxes_.shown().empty());
    frame()->OnNextLanguage();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_NE(boxes_.shown()[0].text.find((folder_.data() / "lang_zz.lng").string() +
                                          "\nthe file is empty"),
              std::string::npos)
        << boxes_.shown()[0].text;
}

TEST_F(ShellApp, MissingCommandLineFileEndsTheProgram) {
    const std::string missing = (folder_.path() / "nothing.dat").string();
    EXPECT_FALSE(start({QString::fromStdString(missing)}));
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, "Cannot find the file \"" + missing + "\"");
}

TEST_F(ShellApp, CommandLineFileOpensWithTheTree) {
    fs::path dat = makeDatFile("start.dat");
    ASSERT_TRUE(start({QString::fromStdString(dat.string())}));
    pump();
    EXPECT_EQ(theApp.documentPath(), dat.string());
    EXPECT_TRUE(cw::g_Setting.bDataLoaded);
    EXPECT_FALSE(cw::g_Setting.bSaveAsNeeded);
    EXPECT_FALSE(frame()->treeBar()->isHidden());
    EXPECT_TRUE(action(cw::cmd::kFileSave)->isEnabled());
    EXPECT_TRUE(action(cw::cmd::kTreeBar)->isChecked());
    EXPECT_EQ(visiblePageFrames(), 0);
    EXPECT_EQ(theApp.recentFiles().value(0).toStdString(), dat.string());
}

TEST_F(ShellApp, OpeningAMissingOrUnloadableFileKeepsTheDocumentAndItsWindows) {
    ASSERT_TRUE(start());
    registerProbe(PageId::Parameters);
    frame()->OnOpenPage(PageId::Parameters);
    cw::CDMRDoc* doc = cw::GetDoc();
    QPointer<cw::CChildFrame> page5 = pageFrame(PageId::Parameters);
    QPointer<cw::CChildFrame> page0 = pageFrame(PageId::Start);

    // Missing: the message names the file; nothing else happens.
    files_.queueAnswer((folder_.path() / "gone.dat").string());
    theApp.OnFileOpen();
    // A folder exists but is no configuration file.
    fs::create_directories(folder_.path() / "folder.dat");
    EXPECT_EQ(theApp.OpenDocumentFile((folder_.path() / "folder.dat").string()), nullptr);
    pump();

    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_NE(boxes_.shown()[0].text.find("gone.dat\""), std::string::npos);
    EXPECT_NE(boxes_.shown()[1].text.find("folder.dat"), std::string::npos);
    EXPECT_EQ(cw::GetDoc(), doc);
    EXPECT_EQ(pageFrame(PageId::Parameters), page5.data());
    EXPECT_TRUE(page5 && page5->isVisible());
    EXPECT_EQ(pageFrame(PageId::Start), page0.data());
    EXPECT_FALSE(cw::g_Setting.bDataLoaded);
    // The folder of the last File Open is the next start folder, written at exit.
    EXPECT_EQ(cw::g_Setting.sBinDir, folder_.path().string());
    theApp.ExitInstance();
    EXPECT_EQ(setting("BinFile"), folder_.path().string());
}

TEST_F(ShellApp, ALoopOfSymbolicLinksIsAnOpenFailureWithItsReason) {
    ASSERT_TRUE(start());
    const fs::path a = folder_.path() / "a.dat";
    const fs::path b = folder_.path() / "b.dat";
    fs::create_symlink(b, a);
    fs::create_symlink(a, b);
    EXPECT_EQ(theApp.OpenDocumentFile(a.string()), nullptr);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, text("IDS_ERR_OPENFILE") + "\n" + a.string() +
                                          "\nopen: Too many levels of symbolic links");
}

TEST_F(ShellApp, OpeningAFileReplacesTheDocumentAndEveryPageFrame) {
    fs::path dat = makeDatFile("other.dat", [](cw::CDMRDoc& d) { d.SetSerialText("77"); });
    ASSERT_TRUE(start());
    registerProbe(PageId::Parameters);
    frame()->OnOpenPage(PageId::Parameters);
    QPointer<cw::CChildFrame> page5 = pageFrame(PageId::Parameters);
    QPointer<cw::CChildFrame> page0 = pageFrame(PageId::Start);
    cw::g_Setting.bWriteCalibration = 1;  // chosen for the old document's radio
    ASSERT_NE(theApp.OpenDocumentFile(dat.string()), nullptr);
    pump();
    EXPECT_EQ(cw::g_Setting.bWriteCalibration, 0);
    EXPECT_EQ(cw::GetDoc()->GetSerialText(), "77");
    EXPECT_TRUE(page5.isNull());
    EXPECT_TRUE(page0.isNull());
    EXPECT_EQ(pageFrame(PageId::Parameters), nullptr);
    ASSERT_NE(pageFrame(PageId::Start), nullptr);  // the new document's start page, hidden
    EXPECT_EQ(visiblePageFrames(), 0);
}

TEST_F(ShellApp, FileNewKeepsOpenPagesAndReloadsThem) {
    ASSERT_TRUE(start());
    registerProbe(PageId::Parameters);
    registerProbe(PageId::Alert);
    frame()->OnOpenPage(PageId::Parameters);
    frame()->OnOpenPage(PageId::Alert);
    QPointer<cw::CChildFrame> page5 = pageFrame(PageId::Parameters);
    cw::CDMRDoc* doc = cw::GetDoc();
    const int before = g_probe.updates[PageId::Parameters];
    cw::GetDoc()->SetSerialText("changed");
    boxes_.queueAnswer(MsgResult::No);  // do not save the change
    theApp.OnFileNew();
    pump();
    EXPECT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(cw::GetDoc(), doc);
    EXPECT_EQ(pageFrame(PageId::Parameters), page5.data());
    EXPECT_EQ(g_probe.updates[PageId::Parameters], before + 1);
    EXPECT_EQ(g_probe.updates[PageId::Alert], 2);
    EXPECT_NE(cw::GetDoc()->GetSerialText(), "changed");
    EXPECT_FALSE(theApp.IsDocumentChanged());
}

struct ReplaceCase {
    const char* name;
    bool change;
    std::vector<MsgResult> answers;     // the replace question, then the save prompt if any
    std::optional<std::string> saveAs;  // Save As dialog answer (file name in the folder)
    bool replaced;
    std::size_t boxes;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellReplace : public ShellApp, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(ShellReplace, AChangedDocumentAsksBeforeItIsReplaced) {
    const ReplaceCase& c = GetParam();
    fs::path dat = makeDatFile("next.dat", [](cw::CDMRDoc& d) { d.SetSerialText("next"); });
    ASSERT_TRUE(start());
    if (c.change) cw::GetDoc()->SetSerialText("edited");
    for (MsgResult a : c.answers) boxes_.queueAnswer(a);
    if (c.saveAs)
        files_.queueAnswer((folder_.path() / *c.saveAs).string());
    else
        files_.queueAnswer(std::nullopt);
    cw::CDMRDoc* result = theApp.OpenDocumentFile(dat.string());
    EXPECT_EQ(result != nullptr, c.replaced);
    EXPECT_EQ(cw::GetDoc()->GetSerialText(),
              c.replaced ? "next" : (c.change ? "edited" : cw::GetDoc()->GetSerialText()));
    EXPECT_EQ(boxes_.shown().size(), c.boxes);
    if (c.saveAs && c.replaced) {
        // The edited document went to the chosen file first.
        cw::CDMRDoc saved;
        ASSERT_TRUE(saved.OnOpenDocument((folder_.path() / (*c.saveAs + ".dat")).string()).ok());
        EXPECT_EQ(saved.GetSerialText(), "edited");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellReplace,
    testing::Values(ReplaceCase{"Unchanged", false, {}, std::nullopt, true, 0},
                    ReplaceCase{"Cancel", true, {MsgResult::Cancel}, std::nullopt, false, 1},
                    ReplaceCase{"No", true, {MsgResult::No}, std::nullopt, true, 1},
                    // Never saved: Yes goes to Save As; cancelling it keeps the document.
                    ReplaceCase{
                        "YesSaveAsCancelled", true, {MsgResult::Yes}, std::nullopt, false, 1},
                    ReplaceCase{"YesSaved", true, {MsgResult::Yes}, std::string("kept"), true, 1}),
    [](const testing::TestParamInfo<ReplaceCase>& i) { return std::string(i.param.name); });

// An edit in progress when the document is about to be replaced or the language switched.
// The File menu, an accelerator, a drop and the tool bar take no focus from it: it is stored
// first, as a click elsewhere stores it, so the question sees it and Cancel keeps the document
// with it, and a switch shows it stored. So is an edit kept open in the main window while
// another program's window is active, when a file is dropped from there. The focus then goes
// back to a page's edit, or to the grid whose editor the store closed.
enum class InProgress { ContactName, ContactCallType, RadioId };
enum class ReplaceWay {
    CtrlN,
    CtrlNAfterAlt,  // Alt gave the menu bar the keys, then Ctrl+N
    RecentFile,
    DroppedFile,
    DroppedFileInactive,
    LanguageButton
};

void PrintTo(InProgress e, std::ostream* os) {
    *os << (e == InProgress::ContactName       ? "ContactNameTyped"
            : e == InProgress::ContactCallType ? "CallTypePicked"
                                               : "RadioIdTyped");
}
void PrintTo(ReplaceWay w, std::ostream* os) {
    switch (w) {
        case ReplaceWay::CtrlN:
            *os << "CtrlN";
            break;
        case ReplaceWay::CtrlNAfterAlt:
            *os << "CtrlNAfterAlt";
            break;
        case ReplaceWay::RecentFile:
            *os << "RecentFile";
            break;
        case ReplaceWay::DroppedFile:
            *os << "DroppedFile";
            break;
        case ReplaceWay::DroppedFileInactive:
            *os << "DroppedFileWindowInactive";
            break;
        case ReplaceWay::LanguageButton:
            *os << "LanguageButton";
            break;
    }
}

class ShellEditInProgress : public ShellApp,
                            public testing::WithParamInterface<std::tuple<InProgress, ReplaceWay>> {
};

TEST_P(ShellEditInProgress, IsStoredBeforeTheDocumentIsReplacedOrTheLanguageSwitched) {
    const auto [edit, way] = GetParam();
    // Contact 1 a group call, contact 2 a private call; the radio ID 7.
    fs::path dat = makeDatFile(
        "edited.dat",
        [](cw::CDMRDoc& d) {
            for (int k = 0; k < 2; ++k) {
                d.SetLocalContactName(k, "Contact " + std::to_string(k + 1));
                d.SetLocalContactId(k, static_cast<std::uint32_t>(k + 1));
                d.SetLocalContactCallType(k, 1 - k);
            }
            cw::setU32le(d.at(cw::kLocalContactCountAt), 2);
            d.SetRadioId(7);
        },
        cw::kLocalContactFirstBlock + 1);
    fs::path other = makeDatFile("other.dat");
    // "other" is recent file 2.
    ASSERT_NO_FATAL_FAILURE(cw::test::startProgramOn(
        folder_, {QString::fromStdString(other.string()), QString::fromStdString(dat.string())}));
    const bool grid = edit != InProgress::RadioId;
    const PageId page = grid ? PageId::LocalContacts : PageId::Parameters;
    frame()->OnOpenPage(page);
    pump();
    cw::CPageView* view = pageFrame(page)->view();
    ASSERT_FALSE(theApp.IsDocumentChanged());

    // The image with only the edited record changed, as leaving the edit stores it.
    static cw::CDMRDoc expected;
    std::copy_n(cw::GetDoc()->image().data(), cw::IMAGE_SIZE, expected.image().data());
    auto* cells = grid ? view->form().item<cw::CGridCtrl>(cw::CLContactView::kGrid) : nullptr;
    const int row = 1;  // contact 1
    const auto gridEdit = edit == InProgress::ContactName ? cw::test::GridEdit::TypedName
                                                          : cw::test::GridEdit::CallTypePicked;
    const int col = cw::test::gridEditColumn(gridEdit);
    if (grid) {
        ASSERT_NO_FATAL_FAILURE(cw::test::clickCell(cells, row, col));
        ASSERT_EQ(cells->editCell(), (cw::GridCellId{row, col}));
    } else {
        view->GetDlgItem(cw::param::kRadioId)->setFocus(Qt::TabFocusReason);
    }
    QPointer<QWidget> control = QApplication::focusWidget();
    ASSERT_NE(control, nullptr);
    if (grid) {
        cw::test::typeGridEdit(gridEdit, control, expected.at(cw::localContactAddress(row - 1)));
    } else {
        QTest::keyClicks(control, "999");  // over the whole ID, which Tab selected
        expected.SetRadioId(999);
    }
    pump();
    ASSERT_EQ(QApplication::focusWidget(), control.data());
    ASSERT_EQ(boxes_.shown().size(), 0u);

    std::vector<std::uint8_t> atQuestion;
    boxes_.onShow = [&](const cw::RecordedMessageBox&) {
        atQuestion.assign(cw::GetDoc()->image().data(),
                          cw::GetDoc()->image().data() + cw::IMAGE_SIZE);
    };
    boxes_.queueAnswer(MsgResult::Cancel);
    switch (way) {
        case ReplaceWay::CtrlN:
            QTest::keyClick(control, Qt::Key_N, Qt::ControlModifier);
            break;
        case ReplaceWay::CtrlNAfterAlt:
            QTest::keyClick(control, Qt::Key_Alt, Qt::AltModifier);
            pump();
            ASSERT_EQ(QApplication::focusWidget(), frame()->menuBar());
            QTest::keyClick(frame()->menuBar(), Qt::Key_N, Qt::ControlModifier);
            break;
        case ReplaceWay::RecentFile: {
            QAction* recent = action(cw::cmd::kFileMru1 + 1);
            ASSERT_EQ(recent->text().toStdString(), "&2 " + other.string());
            ASSERT_NO_FATAL_FAILURE(cw::test::clickFileMenuItem(recent));
            break;
        }
        case ReplaceWay::DroppedFileInactive:
            // Another program's window in front: the edit stays open in the main window.
            QApplication::setActiveWindow(nullptr);
            pump();
            ASSERT_EQ(QApplication::focusWidget(), nullptr);
            if (grid) {
                ASSERT_TRUE(control->isVisible());
            }
            [[fallthrough]];
        case ReplaceWay::DroppedFile:
            cw::test::dropFiles({other});
            break;
        case ReplaceWay::LanguageButton:
            QTest::mouseClick(frame()->toolBar()->widgetForAction(action(cw::cmd::kNextLanguage)),
                              Qt::LeftButton);
            break;
    }
    pump();

    cw::test::expectWholeImage(cw::GetDoc()->image().data(), expected.image().data());
    EXPECT_EQ(theApp.documentPath(), dat.string());
    if (way == ReplaceWay::LanguageButton) {
        EXPECT_EQ(setting("language"), "lang_cn");
        EXPECT_TRUE(boxes_.shown().empty());
    } else {
        // The question came once the edit was in the image, and Cancel kept both.
        ASSERT_EQ(boxes_.shown().size(), 1u);
        EXPECT_EQ(boxes_.shown()[0].text, text("IDS_REPLACE_SAVE"));
        EXPECT_TRUE(std::equal(atQuestion.begin(), atQuestion.end(), expected.image().data()));
        EXPECT_TRUE(theApp.IsDocumentChanged());
    }
    // Shown as stored; the main window gives the focus back where the user can go on (the
    // offscreen platform leaves no window active once a menu has closed).
    ASSERT_EQ(pageFrame(page)->view(), view);
    if (grid) {
        EXPECT_EQ(cells->editCell(), cw::GridCellId{});
        EXPECT_EQ(cells->cell(row, col).text,
                  edit == InProgress::ContactName ? "Z" : cells->cell(row + 1, col).text);
        EXPECT_EQ(frame()->focusWidget(), cells->tableView());
    } else {
        EXPECT_EQ(qobject_cast<QLineEdit*>(control.data())->text(), "999");
        EXPECT_EQ(frame()->focusWidget(), control.data());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShellEditInProgress,
    testing::Combine(testing::Values(InProgress::ContactName, InProgress::ContactCallType,
                                     InProgress::RadioId),
                     testing::Values(ReplaceWay::CtrlN, ReplaceWay::CtrlNAfterAlt,
                                     ReplaceWay::RecentFile, ReplaceWay::DroppedFile,
                                     ReplaceWay::DroppedFileInactive, ReplaceWay::LanguageButton)),
    [](const testing::TestParamInfo<std::tuple<InProgress, ReplaceWay>>& i) {
        return testing::PrintToString(std::get<0>(i.param)) + "_" +
               testing::PrintToString(std::get<1>(i.param));
    });

// Refuses the n-th allocation of room for a whole image (1: the first) while it lives.
class ImageRoomRefused {
  public:
    explicit ImageRoomRefused(int nth) {
        cw::setImageRoomHookForTesting([this, nth] { return ++asked_ == nth; });
    }
    ~ImageRoomRefused() { cw::setImageRoomHookForTesting({}); }
    ImageRoomRefused(const ImageRoomRefused&) = delete;
    ImageRoomRefused& operator=(const ImageRoomRefused&) = delete;
    // The rooms it was asked for, the refused one included.
    int made() const { return asked_; }

  private:
    int asked_ = 0;
};

// The allocations counted while an open runs on this thread; the one refused (0: none).
struct OpenAllocationCounts {
    int refused = 0;
    int made = 0;
};
OpenAllocationCounts g_openAllocs;
thread_local bool t_inOpen = false;

// Refuses the n-th allocation that an open of a configuration file (CDMRDoc::OnOpenDocument)
// makes through operator new on the thread that runs it, while it lives. Its helper threads
// and everything before and after the open allocate as ever.
class OpenAllocationRefused {
  public:
    explicit OpenAllocationRefused(int nth) {
        g_openAllocs = OpenAllocationCounts{nth, 0};
        cw::setOpenDocumentHookForTesting([](bool open) { t_inOpen = open; });
    }
    ~OpenAllocationRefused() {
        cw::setOpenDocumentHookForTesting({});
        g_openAllocs = OpenAllocationCounts{};
    }
    OpenAllocationRefused(const OpenAllocationRefused&) = delete;
    OpenAllocationRefused& operator=(const OpenAllocationRefused&) = delete;
    // The allocations the open made on its thread, the refused one included.
    int made() const { return g_openAllocs.made; }

    // Called by this program's operator new: whether this allocation is the refused one.
    static bool refuseThis() {
        return t_inOpen && g_openAllocs.refused > 0 && ++g_openAllocs.made == g_openAllocs.refused;
    }
};

}  // namespace

// The test program's operator new: malloc, but with a refusal armed, the refused allocation
// fails as a full memory would. (The array forms come here too; the no-throw forms are given
// here as well, since a sanitizer's own would pair their memory with this delete's free.)
void* operator new(std::size_t size) {
    if (!OpenAllocationRefused::refuseThis())
        if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

// The steps that set aside room for another whole image, when there is none, and the open
// of a file when any of its own allocations finds no memory: each says so, naming the file or
// the step, and the open document (with its unsaved edit), its windows, its path, the recent
// files and the settings that say whether it holds data and must be saved under a new name
// stay as they were.
//
// Instead of an image room: every allocation of the open in turn, from the first until one
// the open never reaches.
constexpr int kEachOpenAllocation = 0;

struct NoMemoryCase {
    const char* name;
    int refused;      // the image room refused, counted from the step's start (or the above)
    bool asks;        // the step first asks about the unsaved edit (answered No)
    const char* key;  // the message's first line; the file (when named) and the reason follow
    bool namesFile;
    void (*run)(const fs::path& file, cw::FileDialogAnswerer& files);
};

void PrintTo(const NoMemoryCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellNoMemory : public ShellApp, public testing::WithParamInterface<NoMemoryCase> {
  protected:
    enum class Outcome {
        Refused,   // the step failed and said so
        Absorbed,  // the step did without the refused allocation and went through
        NotReached,
    };

    // Starts the program on `mine` with a page open and an unsaved edit, runs the step with
    // allocation `refused` of the kind Refusal counts refused, and checks what it left.
    template <class Refusal>
    Outcome run(const fs::path& mine, const fs::path& other, int refused) {
        if (!start({QString::fromStdString(mine.string())})) {
            ADD_FAILURE() << "the program did not start";
            return Outcome::NotReached;
        }
        registerProbe(PageId::Parameters);
        frame()->OnOpenPage(PageId::Parameters);
        QPointer<cw::CChildFrame> page5 = pageFrame(PageId::Parameters);
        cw::CDMRDoc* doc = cw::GetDoc();
        doc->SetSerialText("edited");
        const cw::ConfigImage before = doc->image().clone();
        // The other file is the second recent one: an open that went through would bring it
        // first.
        theApp.addRecentFile(other.string());
        theApp.addRecentFile(mine.string());
        const QStringList recent = theApp.recentFiles();
        // Values that an open that went through changes.
        cw::g_Setting.bDataLoaded = 0;
        cw::g_Setting.bSaveAsNeeded = 1;

        const NoMemoryCase& c = GetParam();
        if (c.asks) boxes_.queueAnswer(MsgResult::No);
        int reached = 0;
        {
            Refusal refusal(refused);
            c.run(other, files_);
            pump();
            reached = refusal.made();
        }
        const bool openedOther = cw::GetDoc() != doc;
        if (reached < refused || (openedOther && boxes_.shown().size() == (c.asks ? 1u : 0u))) {
            // Nothing refused, or a refusal the open did without: the file is open, whole.
            EXPECT_TRUE(openedOther) << reached;
            EXPECT_EQ(cw::GetDoc()->GetSerialText(), "other");
            EXPECT_FALSE(theApp.IsDocumentChanged());
            EXPECT_EQ(theApp.documentPath(), other.string());
            EXPECT_EQ(theApp.recentFiles().value(0).toStdString(), other.string());
            EXPECT_EQ(cw::g_Setting.bDataLoaded, 1);
            EXPECT_EQ(cw::g_Setting.bSaveAsNeeded, 0);
            return reached < refused ? Outcome::NotReached : Outcome::Absorbed;
        }

        EXPECT_EQ(boxes_.shown().size(), c.asks ? 2u : 1u) << refused;
        if (boxes_.shown().empty()) return Outcome::Refused;
        const cw::RecordedMessageBox& box = boxes_.shown().back();
        EXPECT_FALSE(text("IDS_ERR_NOMEMORY").empty());
        EXPECT_EQ(box.text, text(c.key) + (c.namesFile ? "\n" + other.string() : std::string()) +
                                "\n" + text("IDS_ERR_NOMEMORY"))
            << refused;
        EXPECT_EQ(box.caption, text("IDS_ERROR"));
        EXPECT_EQ(box.icon, cw::MsgIcon::Error);

        EXPECT_EQ(cw::GetDoc(), doc);
        EXPECT_TRUE(doc->image() == before);
        EXPECT_EQ(doc->GetSerialText(), "edited");
        EXPECT_TRUE(theApp.IsDocumentChanged());
        EXPECT_EQ(theApp.documentPath(), mine.string());
        EXPECT_EQ(theApp.recentFiles(), recent);
        EXPECT_EQ(cw::g_Setting.bDataLoaded, 0);
        EXPECT_EQ(cw::g_Setting.bSaveAsNeeded, 1);
        EXPECT_EQ(pageFrame(PageId::Parameters), page5.data());
        EXPECT_TRUE(page5 && page5->isVisible());
        return Outcome::Refused;
    }
};

TEST_P(ShellNoMemory, SaysSoAndKeepsTheDocument) {
    const NoMemoryCase& c = GetParam();
    fs::path mine = makeDatFile("mine.dat");
    fs::path other = makeDatFile("other.dat", [](cw::CDMRDoc& d) { d.SetSerialText("other"); });
    if (c.refused != kEachOpenAllocation) {
        EXPECT_EQ(run<ImageRoomRefused>(mine, other, c.refused), Outcome::Refused)
            << "the step never reached the refused allocation";
        return;
    }
    int refusedOpens = 0;
    for (int k = 1;; ++k) {
        const Outcome outcome = run<OpenAllocationRefused>(mine, other, k);
        if (HasFailure()) {
            ADD_FAILURE() << "with allocation " << k << " of the open refused";
            return;
        }
        if (outcome == Outcome::NotReached) {
            EXPECT_GT(k, 1) << "the open allocated nothing";
            break;
        }
        refusedOpens += outcome == Outcome::Refused;
        // The next refusal starts from a program started afresh.
        theApp.ExitInstance();
        boxes_.clear();
    }
    EXPECT_GT(refusedOpens, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ShellNoMemory,
    testing::Values(
        NoMemoryCase{"FileOpenFindsNoRoomForTheNewDocument", 1, true, "IDS_ERR_OPENFILE", true,
                     [](const fs::path& file, cw::FileDialogAnswerer& files) {
                         files.queueAnswer(file.string());
                         theApp.OnFileOpen();
                     }},
        NoMemoryCase{"FileOpenFindsNoRoomForTheImageItReadsInto", 2, true, "IDS_ERR_OPENFILE", true,
                     [](const fs::path& file, cw::FileDialogAnswerer& files) {
                         files.queueAnswer(file.string());
                         theApp.OnFileOpen();
                     }},
        NoMemoryCase{"FileOpenFindsNoMemoryForAStepOfTheOpen", kEachOpenAllocation, true,
                     "IDS_ERR_OPENFILE", true,
                     [](const fs::path& file, cw::FileDialogAnswerer& files) {
                         files.queueAnswer(file.string());
                         theApp.OnFileOpen();
                     }},
        NoMemoryCase{"RecentFile", 2, true, "IDS_ERR_OPENFILE", true,
                     [](const fs::path&, cw::FileDialogAnswerer&) {
                         theApp.mainFrame()->commandAction(cw::cmd::kFileMru1 + 1)->trigger();
                     }},
        NoMemoryCase{
            "DroppedFile", 1, true, "IDS_ERR_OPENFILE", true,
            [](const fs::path& file, cw::FileDialogAnswerer&) { cw::test::dropFiles({file}); }},
        NoMemoryCase{"FileNewMakingANewDocument", 1, true, "IDS_ERR_NEWFILE", false,
                     [](const fs::path&, cw::FileDialogAnswerer&) {
                         cw::g_Setting.bNewDocOnFileNew = 1;
                         theApp.OnFileNew();
                     }},
        NoMemoryCase{"ReadFromTheRadio", 1, false, "IDS_ERR_READ", false,
                     [](const fs::path&, cw::FileDialogAnswerer&) {
                         // OK in the read dialog, then Cancel once the failure is shown.
                         QTimer driver;
                         driver.setInterval(5);
                         QObject::connect(&driver, &QTimer::timeout, [] {
                             auto* dlg =
                                 qobject_cast<cw::CRWDlg*>(QApplication::activeModalWidget());
                             if (!dlg) return;
                             if (dlg->form().item<QPushButton>(cw::CRWDlg::kOkId)->isEnabled() &&
                                 !dlg->property("pressed").toBool()) {
                                 dlg->setProperty("pressed", true);
                                 dlg->OnOK();
                             } else {
                                 dlg->OnCancel();
                             }
                         });
                         driver.start();
                         theApp.mainFrame()->OnRead();
                     }}),
    [](const testing::TestParamInfo<NoMemoryCase>& i) { return std::string(i.param.name); });

// The same refusals, each allocation of the open in turn, on an open onto the document in use
// (the program's own opens go to a fresh document): loaded from a file, edited, with band
// limits of its own. A refused open gives back every byte of the image, its checksum and
// band limits, and changes neither setting that an open sets.
TEST_F(ShellApp, AnOpenOntoTheDocumentInUseWithoutMemoryForAStepLeavesItAsItWas) {
    const fs::path mine = makeDatFile("mine.dat");
    const fs::path other =
        makeDatFile("other.dat", [](cw::CDMRDoc& d) { d.SetSerialText("other"); });
    ASSERT_TRUE(start({QString::fromStdString(mine.string())}));
    cw::CDMRDoc* doc = cw::GetDoc();
    const auto limits = [](const cw::BandLimits& b) {
        return std::tuple(b.uhfModel, b.vhfModel, b.uhfLow, b.uhfHigh, b.vhfLow, b.vhfHigh);
    };
    int refusedOpens = 0;
    for (int k = 1;; ++k) {
        ASSERT_TRUE(doc->OnOpenDocument(mine.string()).ok()) << k;
        doc->SetSerialText("edited");
        doc->bandLimits() = cw::BandLimits{2, 1, 43'000'000, 44'000'000, 14'400'000, 14'800'000};
        // Values that an open that went through changes.
        cw::g_Setting.bDataLoaded = 0;
        cw::g_Setting.bSaveAsNeeded = 1;
        const cw::ConfigImage image = doc->image().clone();
        const std::optional<std::uint64_t> checksum = doc->loadedChecksum();
        ASSERT_TRUE(checksum);
        ASSERT_NE(*checksum, image.checksum());  // the edit is in the image only
        const auto bands = limits(doc->bandLimits());

        cw::FileStatus status;
        int reached = 0;
        {
            OpenAllocationRefused refusal(k);
            status = doc->OnOpenDocument(other.string());
            reached = refusal.made();
        }
        if (status.ok()) {
            // Nothing refused, or a refusal the open did without: the file is open, whole.
            EXPECT_EQ(doc->GetSerialText(), "other") << k;
            EXPECT_EQ(doc->loadedChecksum(), doc->image().checksum()) << k;
            EXPECT_EQ(cw::g_Setting.bDataLoaded, 1) << k;
            EXPECT_EQ(cw::g_Setting.bSaveAsNeeded, 0) << k;
            if (HasFailure() || reached < k) break;
            continue;
        }
        ++refusedOpens;
        ASSERT_EQ(reached, k) << "the open failed without a refusal";
        EXPECT_EQ(status.error(), ENOMEM) << k;
        EXPECT_TRUE(doc->image() == image) << k;
        EXPECT_EQ(doc->loadedChecksum(), checksum) << k;
        EXPECT_EQ(limits(doc->bandLimits()), bands) << k;
        EXPECT_EQ(cw::g_Setting.bDataLoaded, 0) << k;
        EXPECT_EQ(cw::g_Setting.bSaveAsNeeded, 1) << k;
        if (HasFailure()) break;
    }
    EXPECT_GT(refusedOpens, 0);
}

// At start there is no document to keep: without memory for the first one, or for the file
// the command line names, the program says so and ends.
TEST_F(ShellApp, WithoutMemoryAtStartTheProgramSaysSoAndEnds) {
    {
        ImageRoomRefused refused(1);
        EXPECT_FALSE(start());
    }
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, text("IDS_ERR_NEWFILE") + "\n" + text("IDS_ERR_NOMEMORY"));
    theApp.ExitInstance();
    boxes_.clear();

    fs::path dat = makeDatFile("start.dat");
    {
        ImageRoomRefused refused(2);
        EXPECT_FALSE(start({QString::fromStdString(dat.string())}));
    }
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text,
              text("IDS_ERR_OPENFILE") + "\n" + dat.string() + "\n" + text("IDS_ERR_NOMEMORY"));
}

// The workspace's gradient runs from the top of the area to its bottom at every size.
TEST_F(ShellApp, TheWorkspaceGradientSpansTheAreaAtEverySize) {
    ASSERT_TRUE(start());
    QWidget* area = frame()->mdiClient()->viewport();
    auto near = [](QColor c, int r, int g, int b) {
        return std::abs(c.red() - r) <= 3 && std::abs(c.green() - g) <= 3 &&
               std::abs(c.blue() - b) <= 3;
    };
    for (QSize size : {QSize(300, 200), QSize(700, 900)}) {
        frame()->mdiClient()->resize(size);
        const QImage shot = area->grab().toImage();
        const int x = shot.width() / 2;
        const int h = shot.height();
        EXPECT_TRUE(near(shot.pixelColor(x, 0), 0x5A, 0x7A, 0x9C)) << h;
        EXPECT_TRUE(near(shot.pixelColor(x, h / 2), (0x5A + 0x2E) / 2, (0x7A + 0x42) / 2,
                         (0x9C + 0x5A) / 2))
            << h << " " << shot.pixelColor(x, h / 2).name().toStdString();
        EXPECT_TRUE(near(shot.pixelColor(x, h - 1), 0x2E, 0x42, 0x5A)) << h;
    }
}

TEST_F(ShellApp, ClosingTheStartPageOnlyHidesIt) {
    ASSERT_TRUE(start());
    registerProbe(PageId::Parameters);
    QPointer<cw::CChildFrame> start = pageFrame(PageId::Start);
    start->show();
    start->close();
    pump();
    EXPECT_FALSE(start.isNull());
    EXPECT_EQ(pageFrame(PageId::Start), start.data());
    EXPECT_FALSE(start->isVisible());

    frame()->OnOpenPage(PageId::Parameters);
    QPointer<cw::CChildFrame> page5 = pageFrame(PageId::Parameters);
    page5->close();
    pump();
    EXPECT_EQ(pageFrame(PageId::Parameters), nullptr);
    EXPECT_TRUE(page5.isNull());
    // Opened again: a new view.
    const int updates = g_probe.updates[PageId::Parameters];
    EXPECT_EQ(frame()->OnOpenPage(PageId::Parameters), 1);
    EXPECT_EQ(g_probe.updates[PageId::Parameters], updates + 1);
    EXPECT_EQ(frame()->OnOpenPage(PageId::Parameters), 0);  // already open: activated only
}

// Ctrl+F4 and the close button of the active page, with the focus where a user leaves it.
enum class F4Page { Probe, Start, Stray };  // the active page; a stray is in no table entry
enum class F4Focus { Tree, PageControl, TitleBar };
enum class F4Result { Closed, Hidden, Stays };
enum class CloseBy { CtrlF4, CloseButton };

struct CtrlF4Case {
    const char* name;
    F4Page page;
    F4Focus focus;
    F4Result result;
};

void PrintTo(const CtrlF4Case& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(CloseBy by, std::ostream* os) {
    *os << (by == CloseBy::CtrlF4 ? "CtrlF4" : "CloseButton");
}

// A point of a page frame's own title bar, and the centre of its close button.
QPoint titleBarPoint(QMdiSubWindow* w) {
    return {w->width() / 2, w->widget()->y() / 2};
}
QPoint closeButtonPoint(QMdiSubWindow* w) {
    return cw::test::titleBarPart(w, QStyle::SC_TitleBarCloseButton);
}

class ShellCtrlF4 : public ShellApp,
                    public testing::WithParamInterface<std::tuple<CtrlF4Case, CloseBy>> {};

TEST_P(ShellCtrlF4, ClosesTheActivePageAsItsCloseButtonDoes) {
    const auto& [c, by] = GetParam();
    fs::path dat = makeDatFile("pages.dat");
    ASSERT_TRUE(start({QString::fromStdString(dat.string())}));
    registerProbe(PageId::Parameters);
    registerProbe(PageId::Zones);
    QApplication::setActiveWindow(frame());
    cw::CClientWnd* area = frame()->mdiClient();
    frame()->OnOpenPage(PageId::Parameters);  // open, but not the active page
    QPointer<cw::CChildFrame> other = pageFrame(PageId::Parameters);

    PageId page = c.page == F4Page::Start ? PageId::Start : PageId::Zones;
    QPointer<cw::CChildFrame> active;
    if (c.page == F4Page::Stray) {
        active = new cw::CChildFrame(cw::CreatePageView(page));
        area->addSubWindow(active);
        active->show();
        area->setActiveSubWindow(active);
    } else {
        frame()->OnOpenPage(page);  // the start page comes back from hiding
        active = pageFrame(page);
    }
    ASSERT_FALSE(active.isNull());

    frame()->treeBar()->tree()->setFocus();
    pump();
    switch (c.focus) {
        case F4Focus::Tree:
            break;
        case F4Focus::PageControl:
            active->view()->GetDlgItem(7002)->setFocus();
            break;
        case F4Focus::TitleBar:
            QTest::mouseClick(active, Qt::LeftButton, {}, titleBarPoint(active));
            break;
    }
    pump();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    switch (c.focus) {
        case F4Focus::Tree:
            EXPECT_EQ(focus, frame()->treeBar()->tree());
            break;
        case F4Focus::PageControl:
            EXPECT_EQ(focus, active->view()->GetDlgItem(7002));
            break;
        case F4Focus::TitleBar:  // the frame, or its page's first control (the page's
                                 // scroll area takes no focus)
            EXPECT_TRUE(focus == active.data() || active->isAncestorOf(focus))
                << focus->metaObject()->className();
            break;
    }
    ASSERT_EQ(area->activeSubWindow(), active.data());

    // One owner of each key in the whole frame, page frames and their menus included.
    auto owners = [&](const QKeySequence& key) {
        int n = 0;
        for (QAction* a : frame()->findChildren<QAction*>()) n += a->shortcuts().count(key);
        return n;
    };
    EXPECT_EQ(owners(QKeySequence(Qt::CTRL | Qt::Key_F4)), 1);
    EXPECT_EQ(owners(QKeySequence(Qt::CTRL | Qt::Key_W)), 1);

    if (by == CloseBy::CtrlF4) {
        QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
    } else {
        // The frame presses the button the pointer came onto.
        const QPoint button = closeButtonPoint(active);
        ASSERT_EQ(QApplication::widgetAt(active->mapToGlobal(button)), active.data());
        QTest::mouseMove(active, button - QPoint(0, 2));
        QTest::mouseMove(active, button);
        QTest::mouseClick(active, Qt::LeftButton, {}, button);
    }
    pump();

    switch (c.result) {
        case F4Result::Closed:
            EXPECT_TRUE(active.isNull());
            EXPECT_EQ(pageFrame(page), nullptr);
            break;
        case F4Result::Hidden:
            ASSERT_FALSE(active.isNull());
            EXPECT_FALSE(active->isVisible());
            EXPECT_EQ(pageFrame(page), active.data());
            break;
        case F4Result::Stays:
            ASSERT_FALSE(active.isNull());
            EXPECT_TRUE(active->isVisible());
            EXPECT_EQ(pageFrame(page), nullptr);
            break;
    }
    // The other page stays as it was.
    ASSERT_FALSE(other.isNull());
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(pageFrame(PageId::Parameters), other.data());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellCtrlF4,
    testing::Combine(
        testing::Values(
            CtrlF4Case{"FocusInTheTree", F4Page::Probe, F4Focus::Tree, F4Result::Closed},
            CtrlF4Case{"FocusInAPageControl", F4Page::Probe, F4Focus::PageControl,
                       F4Result::Closed},
            CtrlF4Case{"TitleBarClicked", F4Page::Probe, F4Focus::TitleBar, F4Result::Closed},
            // The start page is only hidden.
            CtrlF4Case{"StartPageFromTheTree", F4Page::Start, F4Focus::Tree, F4Result::Hidden},
            CtrlF4Case{"StartPageTitleBarClicked", F4Page::Start, F4Focus::TitleBar,
                       F4Result::Hidden},
            // A frame the page table does not know refuses to close.
            CtrlF4Case{"StrayFrameRefuses", F4Page::Stray, F4Focus::Tree, F4Result::Stays}),
        testing::Values(CloseBy::CtrlF4, CloseBy::CloseButton)),
    [](const testing::TestParamInfo<std::tuple<CtrlF4Case, CloseBy>>& i) {
        return std::string(std::get<0>(i.param).name) + "_" +
               testing::PrintToString(std::get<1>(i.param));
    });

// Ctrl+F4, or the active page's close button, pressed again and again closes page after page
// down the stack: after each close the visible page on top of those left is the active one
// (the hidden start page never is), and with no page left the key does nothing.
struct CloseDownCase {
    const char* name;
    std::vector<PageId> opened;     // in this order, each on top of those before it
    std::optional<PageId> clicked;  // its title bar clicked then, which brings it on top
    std::vector<PageId> closed;     // the pages in the order the presses close them
};

void PrintTo(const CloseDownCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellCloseDown : public ShellApp,
                       public testing::WithParamInterface<std::tuple<CloseDownCase, CloseBy>> {};

TEST_P(ShellCloseDown, EachPressClosesTheTopVisiblePage) {
    const auto& [c, by] = GetParam();
    fs::path dat = makeDatFile("pages.dat");
    ASSERT_TRUE(start({QString::fromStdString(dat.string())}));
    QApplication::setActiveWindow(frame());
    cw::CClientWnd* area = frame()->mdiClient();
    std::map<PageId, QPointer<cw::CChildFrame>> frames;
    for (PageId page : c.opened) {
        if (page != PageId::Start) registerProbe(page);
        frame()->OnOpenPage(page);
        frames[page] = pageFrame(page);
        ASSERT_FALSE(frames[page].isNull());
    }
    if (c.clicked) {
        cw::CChildFrame* clicked = frames[*c.clicked];
        QTest::mouseClick(clicked, Qt::LeftButton, {}, titleBarPoint(clicked));
    }
    pump();
    const QPointer<cw::CChildFrame> start = pageFrame(PageId::Start);

    for (std::size_t i = 0; i < c.closed.size(); ++i) {
        const PageId page = c.closed[i];
        const QPointer<cw::CChildFrame> top = frames[page];
        ASSERT_FALSE(top.isNull()) << i;
        ASSERT_EQ(area->activeSubWindow(), top.data()) << i;
        if (by == CloseBy::CtrlF4) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : frame(), Qt::Key_F4, Qt::ControlModifier);
        } else {
            const QPoint button = closeButtonPoint(top);
            ASSERT_EQ(QApplication::widgetAt(top->mapToGlobal(button)), top.data()) << i;
            QTest::mouseMove(top, button - QPoint(0, 2));
            QTest::mouseMove(top, button);
            QTest::mouseClick(top, Qt::LeftButton, {}, button);
        }
        pump();
        if (page == PageId::Start) {
            ASSERT_FALSE(top.isNull());
            EXPECT_FALSE(top->isVisible());
        } else {
            EXPECT_TRUE(top.isNull()) << i;
            EXPECT_EQ(pageFrame(page), nullptr) << i;
        }
        // The pages still to close are all there, stacked as before the close; the first of
        // them is now the active one.
        std::vector<QMdiSubWindow*> stacked;  // bottom first
        for (std::size_t j = c.closed.size(); j-- > i + 1;) {
            ASSERT_FALSE(frames[c.closed[j]].isNull()) << i << " " << j;
            EXPECT_TRUE(frames[c.closed[j]]->isVisible()) << i << " " << j;
            stacked.push_back(frames[c.closed[j]].data());
        }
        std::vector<QMdiSubWindow*> seen;
        for (QMdiSubWindow* w : area->subWindowList(QMdiArea::StackingOrder))
            if (w->isVisible()) seen.push_back(w);
        EXPECT_EQ(seen, stacked) << i;
        cw::CChildFrame* next = i + 1 < c.closed.size() ? frames[c.closed[i + 1]].data() : nullptr;
        EXPECT_EQ(area->activeSubWindow(), next) << i;
    }

    // Nothing left: the key closes nothing and brings back no hidden page.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : frame(), Qt::Key_F4, Qt::ControlModifier);
    pump();
    EXPECT_EQ(visiblePageFrames(), 0);
    EXPECT_EQ(pageFrame(PageId::Start), start.data());
    EXPECT_EQ(area->activeSubWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellCloseDown,
    testing::Combine(
        testing::Values(
            CloseDownCase{"NewestFirst",
                          {PageId::Zones, PageId::OneTouch, PageId::Menu},
                          std::nullopt,
                          {PageId::Menu, PageId::OneTouch, PageId::Zones}},
            CloseDownCase{"MiddleClickedFirst",
                          {PageId::Zones, PageId::OneTouch, PageId::Menu},
                          PageId::OneTouch,
                          {PageId::OneTouch, PageId::Menu, PageId::Zones}},
            // The area's own pick after a close (the page opened after the closed one) is
            // raised by it: here Menu, which must stay beneath Alert.
            CloseDownCase{
                "MiddleOfFiveClickedFirst",
                {PageId::Zones, PageId::OneTouch, PageId::Menu, PageId::Alert, PageId::Parameters},
                PageId::OneTouch,
                {PageId::OneTouch, PageId::Parameters, PageId::Alert, PageId::Menu, PageId::Zones}},
            CloseDownCase{"OldestClickedFirst",
                          {PageId::Zones, PageId::OneTouch, PageId::Menu},
                          PageId::Zones,
                          {PageId::Zones, PageId::Menu, PageId::OneTouch}},
            // The start page is only hidden, and stays so while it is the top of the stack.
            CloseDownCase{"StartPageClickedFirst",
                          {PageId::Start, PageId::Zones, PageId::OneTouch},
                          PageId::Start,
                          {PageId::Start, PageId::OneTouch, PageId::Zones}}),
        testing::Values(CloseBy::CtrlF4, CloseBy::CloseButton)),
    [](const testing::TestParamInfo<std::tuple<CloseDownCase, CloseBy>>& i) {
        return std::string(std::get<0>(i.param).name) + "_" +
               testing::PrintToString(std::get<1>(i.param));
    });

TEST_F(ShellApp, PageFramesCarryTheirCaptionsAndHideTogether) {
    ASSERT_TRUE(start());
    for (PageId page : {PageId::Information, PageId::ChannelEditor, PageId::DmrIds})
        frame()->OnOpenPage(page);
    EXPECT_EQ(pageFrame(PageId::Information)->windowTitle(), "Radio Information");
    EXPECT_EQ(pageFrame(PageId::ChannelEditor)->windowTitle(), "Channel");
    EXPECT_EQ(pageFrame(PageId::DmrIds)->windowTitle(), "DMR IDs");
    EXPECT_EQ(visiblePageFrames(), 3);
    pageFrame(PageId::ChannelEditor)->showMaximized();
    cw::HidePageFrames(frame());
    EXPECT_EQ(visiblePageFrames(), 0);
    EXPECT_FALSE(pageFrame(PageId::ChannelEditor)->isMaximized());
    frame()->OnOpenPage(PageId::ChannelEditor);  // a hidden frame comes back
    EXPECT_TRUE(pageFrame(PageId::ChannelEditor)->isVisible());
}

TEST_F(ShellApp, RefreshPageReloadsOnlyOpenPagesWithAReloadOperation) {
    ASSERT_TRUE(start());
    for (PageId page : {PageId::Parameters, PageId::Alert, PageId::RoamZones, PageId::DmrIds}) {
        registerProbe(page);
        frame()->OnOpenPage(page);
    }
    registerProbe(PageId::Zones);  // closed
    // A zone whose member count is out of range: the zone page's repair fixes it, open or not.
    std::uint8_t* zone = cw::GetDoc()->at(cw::zoneAddress(0));
    set(zone, cw::ZoneRecord::MemberCount, 0);
    for (PageId page :
         {PageId::Zones, PageId::Parameters, PageId::Alert, PageId::RoamZones, PageId::DmrIds})
        cw::RefreshPage(page);
    EXPECT_EQ(get(zone, cw::ZoneRecord::MemberCount), 1);
    EXPECT_EQ(pageFrame(PageId::Zones), nullptr);
    EXPECT_EQ(g_probe.reloads[PageId::Zones], 0);  // closed: nothing reloads
    EXPECT_EQ(g_probe.reloads[PageId::Parameters], 1);
    EXPECT_EQ(g_probe.reloads[PageId::RoamZones], 1);
    EXPECT_EQ(g_probe.reloads[PageId::Alert], 0);   // no reload operation
    EXPECT_EQ(g_probe.reloads[PageId::DmrIds], 0);  // nothing after the roaming zones
}

TEST_F(ShellApp, APageThatCannotBeMadeReportsAndStaysClosed) {
    ASSERT_TRUE(start());
    cw::RegisterPageClass(PageId::EncryptKeys, [](cw::PageContext&) { return nullptr; });
    EXPECT_EQ(frame()->OnOpenPage(PageId::EncryptKeys), 0);
    EXPECT_EQ(pageFrame(PageId::EncryptKeys), nullptr);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, "Command failed.");
}

TEST_F(ShellApp, SyncChannelMovesTheChannelPagesButNotTheSender) {
    ASSERT_TRUE(start());
    registerProbe(PageId::ChannelList);
    registerProbe(PageId::ChannelEditor);
    frame()->OnOpenPage(PageId::ChannelList);
    frame()->OnOpenPage(PageId::ChannelEditor);
    cw::GetDoc()->setChannelCount(0);  // stored 0: repaired to 1 on the way
    cw::PostSyncChannel(pageFrame(PageId::ChannelEditor)->view(), cw::VFO_B_INDEX);
    cw::PostSyncChannel(nullptr, 5);  // beyond the count: ignored
    cw::PostSyncChannel(nullptr, 0);
    pump();
    EXPECT_EQ(g_probe.synced[PageId::ChannelList], (std::vector<int>{cw::VFO_B_INDEX, 0}));
    EXPECT_EQ(g_probe.synced[PageId::ChannelEditor], (std::vector<int>{0}));
    EXPECT_EQ(cw::GetDoc()->channelCount(), 1);
}

// A left click in the tree, by where it lands: anywhere in a page item's row opens its page (VFO
// B's also moves the channel pages to it) and makes it the current item; anywhere in a group
// item's row does nothing at all, but on its expand button, which collapses it.
enum class TreePlace { Label, FarRight, Indentation, ExpandButton };

struct TreeClickCase {
    const char* name;
    cw::TreeEntry item;
    TreePlace place;
    std::optional<PageId> opens;
    bool collapses = false;
};

void PrintTo(const TreeClickCase& c, std::ostream* os) {
    *os << c.name;
}

const TreeClickCase kTreeClickCases[] = {
    {"RootPageLabel", {0, -1}, TreePlace::Label, PageId::Information},
    {"RootPageFarRight", {0, -1}, TreePlace::FarRight, PageId::Information},
    // A page without children has no expand button: the place is its row's too.
    {"RootPageBesideItsIcon", {0, -1}, TreePlace::ExpandButton, PageId::Information},
    {"ChildPageLabel", {3, 0}, TreePlace::Label, PageId::Parameters},
    {"ChildPageFarRight", {3, 0}, TreePlace::FarRight, PageId::Parameters},
    {"ChildPageIndentation", {3, 0}, TreePlace::Indentation, PageId::Parameters},
    {"VfoBLabel", {1, 2}, TreePlace::Label, PageId::ChannelEditor},
    {"VfoBFarRight", {1, 2}, TreePlace::FarRight, PageId::ChannelEditor},
    {"VfoBIndentation", {1, 2}, TreePlace::Indentation, PageId::ChannelEditor},
    {"GroupLabel", {3, -1}, TreePlace::Label, std::nullopt},
    {"GroupFarRight", {3, -1}, TreePlace::FarRight, std::nullopt},
    {"GroupExpandButton", {3, -1}, TreePlace::ExpandButton, std::nullopt, true},
};

class TreeClicks : public ShellApp, public testing::WithParamInterface<TreeClickCase> {};

TEST_P(TreeClicks, OpenPagesAnywhereInTheirRowsAndGroupsOnlyFold) {
    const TreeClickCase& c = GetParam();
    fs::path dat = makeDatFile("tree.dat");
    ASSERT_TRUE(start({QString::fromStdString(dat.string())}));
    for (PageId page :
         {PageId::Information, PageId::Parameters, PageId::ChannelList, PageId::ChannelEditor})
        registerProbe(page);
    frame()->resize(1400, 850);
    frame()->OnOpenPage(PageId::ChannelList);
    pump();
    cw::CMyTree* tree = frame()->treeBar()->tree();
    QTreeWidgetItem* item = tree->itemOf(c.item);
    QTreeWidgetItem* group = tree->itemOf({3, -1});
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(group->isExpanded());
    QTreeWidgetItem* const currentBefore = tree->currentItem();
    const int pagesBefore = visiblePageFrames();

    tree->scrollToItem(item);
    const QRect r = tree->visualItemRect(item);
    ASSERT_GT(r.left(), tree->indentation() / 2) << "the rows have their indentation";
    int x = 0;
    switch (c.place) {
        case TreePlace::Label:
            x = r.left() + 4;
            break;
        case TreePlace::FarRight:
            x = r.right() - 4;
            break;
        case TreePlace::Indentation:
            x = 2;
            break;
        case TreePlace::ExpandButton:
            x = r.left() - tree->indentation() / 2;
            break;
    }
    ASSERT_LT(x, tree->viewport()->width());
    const QPoint at(x, r.center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    pump();

    EXPECT_EQ(group->isExpanded(), !c.collapses);
    if (c.opens) {
        ASSERT_NE(pageFrame(*c.opens), nullptr) << "the page opened";
        EXPECT_TRUE(pageFrame(*c.opens)->isVisible());
        EXPECT_EQ(tree->currentItem(), item);
    } else {
        EXPECT_EQ(visiblePageFrames(), pagesBefore) << "no page opened";
        EXPECT_EQ(tree->currentItem(), currentBefore);
    }
    if (c.item.root == 1 && c.item.sub == 2) {  // VFO B
        EXPECT_EQ(g_probe.synced[PageId::ChannelEditor], (std::vector<int>{cw::VFO_B_INDEX}));
        EXPECT_EQ(g_probe.synced[PageId::ChannelList], (std::vector<int>{cw::VFO_B_INDEX}));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, TreeClicks, testing::ValuesIn(kTreeClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellApp, TheTreeFollowsTheLoadedFeatureBits) {
    fs::path dat = makeDatFile("bits.dat", [](cw::CDMRDoc& d) {
        d.SetFunctionBit(cw::kHasDtmf, false);
        d.SetFunctionBit(cw::kHasManDown, false);
    });
    ASSERT_TRUE(start());
    cw::CMyTree* tree = frame()->treeBar()->tree();
    // Before any data every entry is there.
    EXPECT_NE(tree->itemOf({8, -1}), nullptr);
    EXPECT_NE(tree->itemOf({3, 4}), nullptr);
    ASSERT_NE(theApp.OpenDocumentFile(dat.string()), nullptr);
    EXPECT_EQ(tree->itemOf({8, -1}), nullptr);
    EXPECT_EQ(tree->itemOf({5, 3}), nullptr);
    EXPECT_EQ(tree->itemOf({3, 4}), nullptr);
    EXPECT_NE(tree->itemOf({9, 0}), nullptr);
    EXPECT_EQ(tree->topLevelItemCount(), 14);
    EXPECT_EQ(tree->itemOf({1, 0})->text(0), "Channel List");
}

TEST_F(ShellApp, LanguageSwitchCyclesTheFilesAndRetextsEverything) {
    // A third language, sorted after the other two.
    std::string zz = cw::test::readFile(folder_.data() / "lang_en.lng");
    // The radio information page's label of the model code.
    const std::string modelKey = "\n" + std::to_string(cw::info::kModelLabel) + "=";
    for (auto [from, to] :
         {std::pair<std::string, std::string>{"\n0=Radio Information", "\n0=ZZ Info"},
          {modelKey + "Model", modelKey + "ZZ Model"},
          {"MENU_FILE=&File", "MENU_FILE=&Zfile"}}) {
        zz.replace(zz.find(from), from.size(), to);
    }
    cw::test::writeFile(folder_.data() / "lang_zz.lng", zz);
    cw::profile::setString(folder_.settingFile(), "setup", "language", "lang_en");
    ASSERT_TRUE(start());
    frame()->OnOpenPage(PageId::Information);
    for (PageId page : {PageId::Parameters, PageId::OneTouch}) frame()->OnOpenPage(page);
    QWidget* page1 = pageFrame(PageId::Information)->view();
    auto modelLabel = [&] {
        return cw::findControl(page1, cw::info::kModelLabel)->property("text").toString();
    };
    EXPECT_EQ(modelLabel(), "Model");
    EXPECT_EQ(pageFrame(PageId::Information)->windowTitle(), "Radio Information");

    frame()->OnNextLanguage();
    EXPECT_EQ(setting("language"), "lang_zz");
    EXPECT_EQ(recordSetting("language"), "lang_zz");
    EXPECT_EQ(modelLabel(), "ZZ Model");
    EXPECT_EQ(pageFrame(PageId::Information)->windowTitle(), "ZZ Info");
    EXPECT_EQ(frame()->menuBar()->actions()[0]->text(), "&Zfile");

    frame()->OnNextLanguage();
    EXPECT_EQ(setting("language"), "lang_cn");
    EXPECT_EQ(recordSetting("language"), "lang_cn");
    EXPECT_EQ(modelLabel().toStdString(),
              cw::gbk::toUtf8(cw::g_Setting.GetLangResource(cw::info::kModelLabel)));
    EXPECT_EQ(pageFrame(PageId::Information)->windowTitle().toStdString(),
              cw::gbk::toUtf8(cw::g_Setting.GetLangItem("TREEMENU_ROOT", 0)));
    EXPECT_EQ(frame()->menuBar()->actions()[0]->text(), QString::fromUtf8("文件(&F)"));
    EXPECT_EQ(action(cw::cmd::kRead)->text(), QString::fromUtf8("从对讲机读取(&R)"));

    frame()->OnNextLanguage();
    EXPECT_EQ(setting("language"), "lang_en");
    EXPECT_EQ(modelLabel(), "Model");
    EXPECT_EQ(frame()->menuBar()->actions().size(), 5);
}

TEST_F(ShellApp, PageWindowsStayInsideTheWorkspaceAfterALanguageSwitch) {
    // Chinese texts make the frame's bars taller, and the workspace smaller.
    cw::profile::setString(folder_.settingFile(), "setup", "language", "lang_en");
    ASSERT_TRUE(start());
    QWidget* workspace = frame()->mdiClient()->viewport();
    const PageId pages[] = {PageId::Information, PageId::Alert, PageId::LoneWorker,
                            PageId::Bluetooth};
    for (PageId page : pages) {
        frame()->OnOpenPage(page);
        pump();
        // Into the far corner, where a smaller workspace leaves it hanging out.
        QMdiSubWindow* w = pageFrame(page);
        w->move(workspace->width() - w->width(), workspace->height() - w->height());
    }
    for (const char* language : {"lang_cn", "lang_en"}) {
        frame()->OnNextLanguage();
        ASSERT_EQ(setting("language"), language);
        pump();
        for (PageId page : pages)
            EXPECT_TRUE(workspace->rect().contains(pageFrame(page)->geometry()))
                << language << " page " << cw::pageIndex(page);
    }
}

TEST_F(ShellApp, SaveAsWritesOnlyOnSuccessAndRemembersThePath) {
    ASSERT_TRUE(start());
    // Save acts as Save As before any file is known; ".DAT" is not ".dat".
    files_.queueAnswer((folder_.path() / "upper.DAT").string());
    EXPECT_TRUE(theApp.OnFileSave());
    EXPECT_TRUE(fs::exists(folder_.path() / "upper.DAT.dat"));
    EXPECT_EQ(theApp.documentPath(), (folder_.path() / "upper.DAT.dat").string());
    EXPECT_FALSE(theApp.IsDocumentChanged());

    // A save that fails is reported and changes neither the path nor the recent files.
    files_.queueAnswer((folder_.path() / "no-such-folder" / "x").string());
    EXPECT_FALSE(theApp.OnFileSaveAs());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].icon, cw::MsgIcon::Error);
    EXPECT_EQ(theApp.documentPath(), (folder_.path() / "upper.DAT.dat").string());
    EXPECT_EQ(theApp.recentFiles().size(), 1);
}

TEST_F(ShellApp, TheMainWindowNamesTheDocument) {
    fs::path dat = makeDatFile("a.dat");
    ASSERT_TRUE(start({QString::fromStdString(dat.string())}));
    EXPECT_EQ(frame()->windowTitle(), "Chanwright - a.dat");
    files_.queueAnswer((folder_.path() / "b").string());
    ASSERT_TRUE(theApp.OnFileSaveAs());
    EXPECT_EQ(frame()->windowTitle(), "Chanwright - b.dat");
    files_.queueAnswer((folder_.path() / "no-such-folder" / "c").string());
    EXPECT_FALSE(theApp.OnFileSaveAs());  // not written: the name stays
    EXPECT_EQ(frame()->windowTitle(), "Chanwright - b.dat");
    action(cw::cmd::kFileNew)->trigger();
    EXPECT_EQ(frame()->windowTitle(), "Chanwright - default");
}

TEST_F(ShellApp, FileDialogsOpenInTheirFolderOrAtHome) {
    ASSERT_TRUE(start());
    // The default folder "<program>/Bin" does not exist: the dialogs open at home, with an
    // empty name.
    ASSERT_FALSE(fs::exists(cw::g_Setting.sBinDir));
    theApp.OnFileSaveAs();
    theApp.OnFileOpen();
    fs::create_directories(folder_.path() / "radios");
    cw::g_Setting.sBinDir = (folder_.path() / "radios").string();
    theApp.OnFileSaveAs();
    theApp.OnFileOpen();
    ASSERT_EQ(files_.asked().size(), 4u);
    const std::string home = QDir::homePath().toStdString();
    EXPECT_TRUE(files_.asked()[0].save);
    EXPECT_EQ(files_.asked()[0].folder, home);
    EXPECT_EQ(files_.asked()[1].folder, home);
    EXPECT_EQ(files_.asked()[2].folder, cw::g_Setting.sBinDir);
    EXPECT_EQ(files_.asked()[3].folder, cw::g_Setting.sBinDir);
}

TEST_F(ShellApp, SaveOfAnOpenedFileAsksBeforeOverwriting) {
    fs::path dat = makeDatFile("mine.dat");
    ASSERT_TRUE(start({QString::fromStdString(dat.string())}));
    cw::GetDoc()->SetSerialText("saved");
    boxes_.queueAnswer(MsgResult::Cancel);
    cw::g_Setting.bExitSave = 1;
    EXPECT_FALSE(theApp.OnFileSave());
    EXPECT_EQ(cw::g_Setting.bExitSave, 0);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, text("IDS_WARN_SAVE") + dat.string());
    EXPECT_EQ(boxes_.shown()[0].caption, text("IDS_PROMPT"));

    boxes_.queueAnswer(MsgResult::Ok);
    EXPECT_TRUE(theApp.OnFileSave());
    cw::CDMRDoc back;
    ASSERT_TRUE(back.OnOpenDocument(dat.string()).ok());
    EXPECT_EQ(back.GetSerialText(), "saved");
}

// The messages that name a file, in the Chinese program, for a file in a folder with a Chinese
// name: the path is the system's text and the message around it a language text, and each
// shows as it is.
struct PathMessageCase {
    const char* name;
    const char* key;  // the language text the message starts with
    // Runs the command on files in `folder` (which holds "mine.dat"); the file it must name.
    fs::path (*run)(const fs::path& folder, cw::FileDialogAnswerer& files,
                    cw::MessageBoxRecorder& boxes);
};

void PrintTo(const PathMessageCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellPathMessage : public ShellApp, public testing::WithParamInterface<PathMessageCase> {};

TEST_P(ShellPathMessage, NamesTheFileAsItIsNamed) {
    const PathMessageCase& c = GetParam();
    const fs::path folder = folder_.path() / "电台 资料";
    fs::create_directories(folder);
    makeDatFile("电台 资料/mine.dat");
    cw::profile::setString(folder_.settingFile(), "setup", "language", "lang_cn");
    ASSERT_TRUE(start());
    const fs::path named = c.run(folder, files_, boxes_);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    const QString shown = cw::qtext(boxes_.shown()[0].text);
    EXPECT_TRUE(shown.startsWith(cw::qtext(text(c.key)))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromStdString(named.string()))) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ShellPathMessage,
    testing::Values(PathMessageCase{"FileNotFound", "IDS_NO_FIND",
                                    [](const fs::path& folder, cw::FileDialogAnswerer&,
                                       cw::MessageBoxRecorder&) {
                                        theApp.OpenDocumentFile((folder / "丢失.dat").string());
                                        return folder / "丢失.dat";
                                    }},
                    PathMessageCase{"NotLoadable", "IDS_ERR_OPENFILE",
                                    [](const fs::path& folder, cw::FileDialogAnswerer&,
                                       cw::MessageBoxRecorder&) {
                                        fs::create_directories(folder / "目录.dat");
                                        theApp.OpenDocumentFile((folder / "目录.dat").string());
                                        return folder / "目录.dat";
                                    }},
                    PathMessageCase{"SaveReplaces", "IDS_WARN_SAVE",
                                    [](const fs::path& folder, cw::FileDialogAnswerer&,
                                       cw::MessageBoxRecorder& boxes) {
                                        theApp.OpenDocumentFile((folder / "mine.dat").string());
                                        boxes.queueAnswer(MsgResult::Cancel);
                                        theApp.OnFileSave();
                                        return folder / "mine.dat";
                                    }},
                    PathMessageCase{"SaveFails", "IDS_ERR_SAVEFILE",
                                    [](const fs::path& folder, cw::FileDialogAnswerer& files,
                                       cw::MessageBoxRecorder&) {
                                        files.queueAnswer((folder / "没有" / "新").string());
                                        theApp.OnFileSaveAs();
                                        return folder / "没有" / "新.dat";
                                    }}),
    [](const testing::TestParamInfo<PathMessageCase>& i) { return std::string(i.param.name); });

struct CloseCase {
    const char* name;
    std::vector<MsgResult> answers;
    std::optional<std::string> saveAs;
    bool closes;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellClose : public ShellApp, public testing::WithParamInterface<CloseCase> {};

TEST_P(ShellClose, TheCloseQuestionDecides) {
    const CloseCase& c = GetParam();
    ASSERT_TRUE(start());
    for (MsgResult a : c.answers) boxes_.queueAnswer(a);
    files_.queueAnswer(c.saveAs ? std::optional<std::string>((folder_.path() / *c.saveAs).string())
                                : std::nullopt);
    EXPECT_EQ(frame()->close(), c.closes);
    ASSERT_GE(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, text("IDS_EIXT_SAVE"));
    EXPECT_EQ(boxes_.shown()[0].buttons, cw::MsgButtons::YesNoCancel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellClose,
    testing::Values(CloseCase{"No", {MsgResult::No}, std::nullopt, true},
                    CloseCase{"Cancel", {MsgResult::Cancel}, std::nullopt, false},
                    CloseCase{"YesSaveAsCancelled", {MsgResult::Yes}, std::nullopt, false},
                    CloseCase{
                        "YesSaveFails", {MsgResult::Yes}, std::string("missing/x.dat"), false},
                    CloseCase{"YesSaved", {MsgResult::Yes}, std::string("exit.dat"), true}),
    [](const testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

TEST_F(ShellApp, ServiceCommandsAskForTheirPasswordUntilUnlocked) {
    fs::path dat = makeDatFile("svc.dat");
    ASSERT_TRUE(start({QString::fromStdString(dat.string())}));
    std::vector<std::string> log;
    bool accept = false;
    cw::serviceDialogs().password = [&](QWidget*, int service) {
        log.push_back("password " + std::to_string(service));
        if (accept)
            (service == 1 ? cw::g_Setting.bEmbeddedUnlocked : cw::g_Setting.bTestUnlocked) = 1;
        return accept;
    };
    cw::serviceDialogs().embedded = [&](QWidget*) { log.push_back("embedded"); };
    cw::serviceDialogs().test = [&](QWidget*) { log.push_back("test"); };
    cw::serviceDialogs().test2 = [&](QWidget*) { log.push_back("test2"); };
    action(cw::cmd::kEmbedded)->trigger();  // refused
    accept = true;
    action(cw::cmd::kEmbedded)->trigger();
    action(cw::cmd::kEmbedded)->trigger();  // unlocked: no question
    action(cw::cmd::kTest)->trigger();
    action(cw::cmd::kTest2)->trigger();  // shares the test unlock
    EXPECT_EQ(log, (std::vector<std::string>{"password 1", "password 1", "embedded", "embedded",
                                             "password 0", "test", "test2"}));
}

TEST_F(ShellApp, FactoryOptionsAreKeptForTheRunAndRefreshTwoPages) {
    ASSERT_TRUE(start());
    registerProbe(PageId::Information);
    registerProbe(PageId::Network);
    frame()->OnOpenPage(PageId::Information);
    frame()->OnOpenPage(PageId::Network);
    cw::serviceDialogs().factory = [](QWidget*, int& a, int& b) {
        a += 1;
        b += 2;
        return true;
    };
    action(cw::cmd::kFactory)->trigger();
    action(cw::cmd::kFactory)->trigger();
    EXPECT_EQ(cw::g_Setting.nFactoryOption1, 2);
    EXPECT_EQ(cw::g_Setting.nFactoryOption2, 4);
    EXPECT_EQ(g_probe.reloads[PageId::Information], 2);
    EXPECT_EQ(g_probe.reloads[PageId::Network], 2);
}

TEST_F(ShellApp, RecentFilesKeepTheLastFourAndOpenFromTheMenu) {
    std::vector<fs::path> dats;
    for (int i = 0; i < 5; ++i) dats.push_back(makeDatFile("r" + std::to_string(i) + ".dat"));
    ASSERT_TRUE(start());
    for (const auto& d : dats) ASSERT_NE(theApp.OpenDocumentFile(d.string()), nullptr);
    QStringList recent = theApp.recentFiles();
    ASSERT_EQ(recent.size(), 4);
    EXPECT_EQ(recent[0].toStdString(), dats[4].string());
    EXPECT_EQ(recent[3].toStdString(), dats[1].string());
    action(cw::cmd::kFileMru1 + 2)->trigger();
    EXPECT_EQ(theApp.documentPath(), dats[2].string());
    EXPECT_EQ(theApp.recentFiles()[0].toStdString(), dats[2].string());
}

TEST_F(ShellApp, CtrlWReachesTheWriteCommandFromAPage) {
    fs::path dat = makeDatFile("keys.dat");
    ASSERT_TRUE(start({QString::fromStdString(dat.string())}));
    std::vector<int> directions;
    cw::serviceDialogs().readWrite = [&](QWidget*, int direction) {
        directions.push_back(direction);
    };
    frame()->OnOpenPage(PageId::Parameters);
    QApplication::setActiveWindow(frame());
    QWidget* page = pageFrame(PageId::Parameters)->view();
    page->setFocus();
    QTest::keyClick(page, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(page, Qt::Key_R, Qt::ControlModifier);
    pump();
    EXPECT_EQ(directions, (std::vector<int>{1, 0}));
    EXPECT_NE(pageFrame(PageId::Parameters),
              nullptr);  // the page frame did not take Ctrl+W as Close
}

TEST_F(ShellApp, DroppedFilesOpenOneAfterAnother) {
    fs::path a = makeDatFile("a.dat", [](cw::CDMRDoc& d) { d.SetSerialText("A"); });
    fs::path b = makeDatFile("b.dat", [](cw::CDMRDoc& d) { d.SetSerialText("B"); });
    ASSERT_TRUE(start());
    EXPECT_TRUE(cw::test::dropFiles({a, b})) << "the window takes the drag";
    EXPECT_EQ(cw::GetDoc()->GetSerialText(), "B");
    EXPECT_EQ(theApp.recentFiles().size(), 2);
}

// The call-record tool starts from the "Record" folder, in that folder, without arguments,
// after its settings file has the current language and link.
TEST_F(ShellApp, RecordStartsTheCallRecordToolAfterWritingItsSettings) {
    fs::path dat = makeDatFile("rec.dat");
    const fs::path out = folder_.path() / "record-ran.txt";
    cw::test::writeFile(
        folder_.path() / "Record" / "record",
        "#!/bin/sh\npwd > \"" + out.string() + "\"\necho \"$#\" >> \"" + out.string() + "\"\n");
    fs::permissions(folder_.path() / "Record" / "record", fs::perms::owner_all);
    ASSERT_TRUE(start({QString::fromStdString(dat.string())}));
    cw::linkSettings().CommType = 1;
    cw::linkSettings().com = 9;
    action(cw::cmd::kRecord)->trigger();
    // Both lines of the script, however late it starts.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::string text = cw::test::readFile(out);
            return std::count(text.begin(), text.end(), '\n') >= 2;
        },
        cw::test::kPatienceMs));
    EXPECT_EQ(cw::test::readFile(out), (folder_.path() / "Record").string() + "\n0\n");
    EXPECT_EQ(recordSetting("CommType"), "1");
    EXPECT_EQ(recordSetting("com"), "9");
    EXPECT_EQ(recordSetting("language"), "lang_en");
}

TEST_F(ShellApp, AboutBoxAndToolTipsTakeTheirTexts) {
    cw::profile::setString(folder_.settingFile(), "DMR", "version", "9.87.65");
    ASSERT_TRUE(start());
    {
        cw::CAboutDlg about(frame());
        EXPECT_EQ(about.windowTitle(), "About Chanwright");
        EXPECT_EQ(about.form().item<QLabel>(cw::CAboutDlg::kVersionId)->text(), "Version 9.87.65");
    }
    EXPECT_EQ(action(cw::cmd::kNextLanguage)->toolTip(), "Next language");
    EXPECT_EQ(action(cw::cmd::kRead)->toolTip(), "Read from the radio");
    // At most 19 characters.
    std::string en = cw::test::readFile(folder_.data() / "lang_en.lng");
    const std::string from = "IDS_TIP_32772=Write to the radio";
    en.replace(en.find(from), from.size(), "IDS_TIP_32772=Write everything to the radio now");
    cw::test::writeFile(folder_.data() / "lang_en.lng", en);
    theApp.ReloadLanguage();
    EXPECT_EQ(action(cw::cmd::kWrite)->toolTip(), "Write everything to");
}

TEST_F(ShellApp, ClockAndStatusPanes) {
    ASSERT_TRUE(start());
    frame()->OnClockTimer();
    const QString clock = frame()->clockText();
    EXPECT_TRUE(
        QRegularExpression(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)").match(clock).hasMatch())
        << clock.toStdString();
    EXPECT_EQ(frame()->statusText(), "Ready");
}

}  // namespace

// ============================================================================================
// The user's own settings file, <XDG configuration folder>/chanwright/chanwright.ini, which
// holds the recent-file list: read and written as every other file of the program.
// ============================================================================================

#include "support/child_process.h"

namespace {
namespace user_ini {

namespace fs = std::filesystem;
using cw::theApp;

using cw::test::makeFifo;
using cw::test::makeSocket;

// What stands in the list's place: the thing itself, or a link to it made elsewhere.
struct InPlaceCase {
    const char* name;
    void (*make)(const fs::path& p);
    bool linked;
};

void PrintTo(const InPlaceCase& c, std::ostream* os) {
    *os << c.name;
}

const InPlaceCase kInPlace[] = {
    {"fifo", makeFifo, false},
    {"socket", makeSocket, false},
    {"device", cw::test::makeZeroDevice, false},
    {"link_to_fifo", makeFifo, true},
    {"link_to_socket", makeSocket, true},
    {"link_to_device", cw::test::makeZeroDevice, true},
};

// The kind and identity of what `p` names, the link itself for a link.
std::string identityOf(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return "nothing";
    std::string id = "mode " + std::to_string(st.st_mode & S_IFMT) + " inode " +
                     std::to_string(st.st_ino) + " device " + std::to_string(st.st_rdev);
    if (S_ISLNK(st.st_mode)) id += " link to " + fs::read_symlink(p).string();
    return id;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class UserIni : public testing::Test {
  protected:
    void SetUp() override { cw::test::shellQtApp(); }
    void TearDown() override { theApp.ExitInstance(); }

    fs::path config() const { return folder_.userConfig() / "chanwright"; }
    fs::path place() const { return config() / "chanwright.ini"; }

    cw::test::ProgramFolder folder_;
    cw::MessageBoxRecorder boxes_;
};

class UserIniInPlace : public UserIni, public testing::WithParamInterface<InPlaceCase> {};

// The program starts without a list, as without the file, adds a file to its list (which
// writes it) and ends; the next start finds no list either. What lies in the place stays
// exactly as it was, and nothing is put beside it. Run in a child process with a generous
// limit: a start that waits on the file fails the case instead of hanging the run.
TEST_P(UserIniInPlace, TheProgramRunsWithoutAListAndLeavesItAsItIs) {
    const InPlaceCase& c = GetParam();
    const fs::path elsewhere = folder_.path() / "elsewhere";
    fs::create_directories(config());
    fs::create_directories(elsewhere);
    const fs::path made = c.linked ? elsewhere / "thing" : place();
    ASSERT_NO_FATAL_FAILURE(c.make(made));
    if (IsSkipped()) return;  // no device node may be made here
    if (c.linked) fs::create_symlink(made, place());
    const std::string placeBefore = identityOf(place()), madeBefore = identityOf(made);
    const std::vector<std::string> configNames = namesIn(config()),
                                   elsewhereNames = namesIn(elsewhere);

    const std::string opened = (folder_.path() / "radio.dat").string();
    const cw::test::ChildEnd end = cw::test::runInChild(
        [&] {
            if (!theApp.InitInstance({})) return 2;
            if (!theApp.recentFiles().isEmpty()) return 3;
            theApp.addRecentFile(opened);
            theApp.ExitInstance();  // waits for the list's write
            if (!theApp.InitInstance({})) return 4;
            const bool kept = !theApp.recentFiles().isEmpty();
            theApp.ExitInstance();
            return kept ? 5 : 0;
        },
        120);
    EXPECT_TRUE(end.exited && end.code == 0)
        << end.describe() << " (2, 4 no start, 3 a list read, 5 a list kept)";
    EXPECT_EQ(identityOf(place()), placeBefore);
    EXPECT_EQ(identityOf(made), madeBefore);
    EXPECT_EQ(namesIn(config()), configNames);
    EXPECT_EQ(namesIn(elsewhere), elsewhereNames);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UserIniInPlace, testing::ValuesIn(kInPlace),
                         [](const auto& i) { return std::string(i.param.name); });

// A list an earlier build wrote, behind a link to a regular file: the start reads it, and the
// list goes back into that file, in the same layout, the link kept.
TEST_F(UserIni, AListWrittenBeforeIsReadAndALinkIsWrittenThrough) {
    const fs::path target = folder_.path() / "kept" / "list.ini";
    fs::create_directories(config());
    fs::create_directories(target.parent_path());
    cw::test::writeFile(target,
                        "[Recent%20File%20List]\n"
                        "File1=/home/u/my radio.dat\n"
                        "File2=\"/home/u/a,b.dat\"\n"
                        "File3=/home/u/\xE4\xB8\xAD\xE6\x96\x87.dat\n"
                        "File4=C:\\\\dir\\\\a.dat\n");
    fs::create_symlink(target, place());

    ASSERT_TRUE(theApp.InitInstance({}));
    EXPECT_EQ(
        theApp.recentFiles(),
        (QStringList{"/home/u/my radio.dat", "/home/u/a,b.dat",
                     QString::fromUtf8("/home/u/\xE4\xB8\xAD\xE6\x96\x87.dat"), "C:\\dir\\a.dat"}));
    theApp.addRecentFile("/x/\"q\".dat");
    theApp.ExitInstance();

    EXPECT_EQ(fs::read_symlink(place()), target);
    EXPECT_EQ(cw::test::readFile(target),
              "[Recent%20File%20List]\n"
              "File1=/x/\\\"q\\\".dat\n"
              "File2=/home/u/my radio.dat\n"
              "File3=\"/home/u/a,b.dat\"\n"
              "File4=/home/u/\xE4\xB8\xAD\xE6\x96\x87.dat\n");
    ASSERT_TRUE(theApp.InitInstance({}));
    EXPECT_EQ(theApp.recentFiles().value(0), "/x/\"q\".dat");
}

}  // namespace user_ini
}  // namespace
