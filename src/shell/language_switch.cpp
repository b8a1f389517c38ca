// The main frame's language texts: ApplyFrameLanguage, ApplyMenuLanguage and the switch to the
// next language file (OnNextLanguage).
#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gbk_text.h"
#include "platform/profile.h"
#include "settings/setting.h"
#include "settings/start_files.h"
#include "shell/command_ids.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_ops.h"
#include "shell/tree_bar.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

// Tool tips show at most this many characters.
constexpr int kToolTipLength = 19;

struct MenuText {
    const char* key;
    int command;
};

constexpr MenuText kMenuTexts[] = {
    {"MENU_FILE_OPEN", cmd::kFileOpen},
    {"MENU_FILE_SAVE", cmd::kFileSave},
    {"MENU_FILE_SAVE_AS", cmd::kFileSaveAs},
    {"MENU_FILE_PRINT", cmd::kFilePrint},
    {"MENU_FILE_PRINT_PREVIEW", cmd::kFilePrintPreview},
    {"MENU_FILE_PRINT_SETUP", cmd::kFilePrintSetup},
    {"MENU_APP_EXIT", cmd::kAppExit},
    {"MENU_PROGRAM_PORT", cmd::kPort},
    {"MENU_PROGRAM_READ", cmd::kRead},
    {"MENU_PROGRAM_WRITE", cmd::kWrite},
    {"MENU_Tool_Record", cmd::kRecord},
    {"MENU_PROGRAM_Embedded", cmd::kEmbedded},
    {"MENU_PROGRAM_Test", cmd::kTest},
    {"MENU_PROGRAM_Test2", cmd::kTest2},
    {"MENU_VIEW_TREEBAR", cmd::kTreeBar},
    {"MENU_VIEW_TOOLBAR", cmd::kViewToolbar},
    {"MENU_VIEW_STATUS_BAR", cmd::kViewStatusBar},
    {"MENU_WINDOW_CASCADE", cmd::kWindowCascade},
    {"MENU_WINDOW_TILE_HORZ", cmd::kWindowTileHorz},
    {"MENU_APP_ABOUT", cmd::kAppAbout},
};

constexpr const char* kTopMenus[] = {"MENU_FILE",   "MENU_PROGRAM", "MENU_VIEW",
                                     "MENU_WINDOW", "MENU_TOOL",    "MENU_HELP"};

void setTopText(QMenuBar* bar, int position, const char* key) {
    const QList<QAction*> top = bar->actions();
    if (position < 0 || position >= top.size()) return;
    top[position]->setText(qtext(g_Setting.GetLangString(key)));
}

// The tool tip of a tool bar button: "IDS_TIP_<id>", cut after 19 characters.
QString toolTipOf(int command) {
    if (command == 0) return {};
    char key[32];
    std::snprintf(key, sizeof key, "IDS_TIP_%d", command);
    QString tip = qtext(g_Setting.GetLangString(key));
    return tip.left(kToolTipLength);
}

std::string fileTitle(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

}  // namespace

void CMainFrame::ApplyFrameLanguage() {
    g_Setting.LangReader.Close();
    g_Setting.LangReader.Open(g_Setting.sLangFile);
    UpdateAllViews();
    SetStatusText(g_Setting.GetLangString("IDS_READY"));
    treeBar_->RetitleTree();
    for (int page = 0; page < kPageCount; ++page) SetPageTitle(PageId{page});
    ApplyMenuLanguage();
    toolBar_->setWindowTitle(qtext(g_Setting.GetLangString("IDS_ToolBarTitle")));
    for (QAction* a : toolBar_->actions())
        if (!a->isSeparator()) a->setToolTip(toolTipOf(a->property("cwCommandId").toInt()));
    KeepPageFramesInside();
}

void CMainFrame::ApplyMenuLanguage() {
    QMenuBar* bar = menuBar();
    if (!bar) return;
    if (!g_Setting.bMenuTranslated) {
        for (int i = 0; i < 6; ++i) setTopText(bar, i, kTopMenus[i]);
        // The Tool item leaves the menu bar for good.
        const QList<QAction*> top = bar->actions();
        if (top.size() > 4) bar->removeAction(top[4]);
        g_Setting.bMenuTranslated = 1;
    }
    // A menu bar of five items has File, Program, View, Window and Help; anything else (an
    // item of a maximised page in front) shifts them by one.
    const int first = bar->actions().size() == 5 ? 0 : 1;
    for (int i = 0; i < 4; ++i) setTopText(bar, first + i, kTopMenus[i]);
    setTopText(bar, first + 4, "MENU_HELP");
    for (const MenuText& m : kMenuTexts)
        if (QAction* a = commandAction(m.command))
            a->setText(qtext(g_Setting.GetLangString(m.key)));
}

void CMainFrame::OnNextLanguage() {
    // The language files of the data folder, in byte order of their names.
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(g_Setting.sAppDir + "/Data", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string name = it->path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lng") == 0)
            files.push_back(it->path().string());
    }
    if (files.empty()) return;  // nothing to switch to: the language stays
    std::sort(files.begin(), files.end());

    auto current = std::find_if(files.begin(), files.end(), [](const std::string& f) {
        return gbk::equalsNoCase(f, g_Setting.sLangFile);
    });
    const std::string& next =
        (current == files.end() || current + 1 == files.end()) ? files.front() : *(current + 1);

    // Every page runs its set-up again, which would show the stored values over an edit in
    // progress: it is stored first.
    const EditFocusReturn focus = theApp.StoreEditInProgress();
    g_Setting.sLangFile = next;
    const std::string language = fileTitle(next);
    profile::setString(g_Setting.sSettingFile, "setup", "language", language);
    profile::setString(g_Setting.sRecordSettingFile, "setup", "language", language);
    ApplyFrameLanguage();
    // A language file that cannot be read leaves every text empty: say which and why.
    if (!g_Setting.LangReader.IsOpen())
        MessageBoxText(this, languageFileMessage(next, g_Setting.LangReader.OpenError()),
                       g_Setting.sTitle, MsgButtons::Ok, MsgIcon::Warning);
}

}  // namespace cw
