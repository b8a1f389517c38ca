#include "shell/dmr_app.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenuBar>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "image/dmr_doc.h"
#include "platform/failure_reason.h"
#include "platform/profile.h"
#include "platform/safe_file.h"
#include "platform/thread_start.h"
#include "settings/recent_file_list.h"
#include "settings/setting.h"
#include "settings/start_files.h"
#include "shell/about_dlg.h"
#include "shell/child_frame.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/page_ops.h"
#include "shell/page_view.h"
#include "shell/port_probe.h"
#include "shell/tree_bar.h"
#include "widgets/edit_base.h"
#include "widgets/file_dialogs.h"
#include "widgets/icon_store.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw {

CDMRApp theApp;

namespace {

constexpr const char* kDatFilter = "Radio Program Data Files(*.dat)";

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

CDMRApp::CDMRApp() = default;

CDMRApp::~CDMRApp() {
    waitForRecentFilesWrite();
}

// --- start and end ---------------------------------------------------------------------------

bool CDMRApp::InitInstance(const QStringList& args) {
    // Settings, language file, port probe, upload lists, icons. Without the settings file
    // nothing else happens: no window, no file written.
    LoadSettingHooks hooks;
    hooks.probeSerialPorts = [](LinkSettings& link) { return ProbeSerialPorts(link); };
    hooks.loadIcons = [](CSetting& s) { LoadIcons(s); };
    if (g_Setting.LoadSetting(hooks) == LoadSettingStatus::SettingFileMissing) {
        // No language file is open yet: the one fixed text, under the application's title.
        MessageBoxText(nullptr,
                       settingsFileMessage(kSettingFileMissingText, g_Setting.sSettingFile,
                                           g_Setting.settingFileStatus),
                       "DMR", MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    settingsLoaded_ = true;
    // Without its language file the program still starts, but says once why every text is
    // empty.
    if (!g_Setting.LangReader.IsOpen())
        MessageBoxText(nullptr,
                       languageFileMessage(g_Setting.sLangFile, g_Setting.LangReader.OpenError()),
                       g_Setting.sTitle, MsgButtons::Ok, MsgIcon::Warning);
    readRecentFiles();

    // The 44 page templates, with the classes the pages register; no page is open.
    ClearWindowClasses();
    if (registerWindowClasses) registerWindowClasses();
    for (auto& frame : m_PageFrames) frame = nullptr;

    // The main frame with its bars; the tree bar stays hidden until there is data.
    m_pMainWnd = new CMainFrame;
    if (!m_pMainWnd->OnCreate()) return false;

    // The command line: a file to open (the program ends when it cannot be opened), or a new
    // document from the defaults. Either way the document comes with its start page.
    if (!args.isEmpty() && !args.front().isEmpty()) {
        if (!OpenDocumentFile(args.front().toStdString())) return false;
    } else {
        OnFileNew();
        if (!m_pDocument) return false;  // no memory for one: OnFileNew has said so
    }

    // Shown with every page frame hidden, the start page included, then the language texts.
    m_pMainWnd->show();
    HidePageFrames(m_pMainWnd);
    updateFrameTitle();
    ReloadLanguage();
    return true;
}

int CDMRApp::ExitInstance() {
    g_Setting.LangReader.Close();
    // The folder of the last open or save is the next start's folder.
    if (settingsLoaded_)
        profile::setString(g_Setting.sSettingFile, "setup", "BinFile", g_Setting.sBinDir);
    settingsLoaded_ = false;
    closeAllPageFrames();
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    m_pDocument.reset();
    m_strPathName.clear();
    cleanChecksum_.reset();
    waitForRecentFilesWrite();
    return 0;
}

// --- the document ----------------------------------------------------------------------------

void CDMRApp::createStartPage() {
    CMainFrame* main = m_pMainWnd;
    auto* view = static_cast<CFirstView*>(CreatePageView(PageId::Start));
    auto* frame = new CChildFrame(view);
    main->mdiClient()->addSubWindow(frame);
    view->OnInitialUpdate();  // stores the frame as page 0
    frame->show();
}

CChildFrame* CDMRApp::pageFrame(PageId page) const {
    if (pageIndex(page) < 0 || page >= PageId::Count) return nullptr;
    return m_PageFrames[static_cast<std::size_t>(pageIndex(page))];
}

void CDMRApp::closeAllPageFrames() {
    // Every command that gets here stored or refused the edit in progress before: the frames
    // going judge nothing (the focus leaves a control as its frame is destroyed).
    if (m_pMainWnd) EndEditsUnjudged(m_pMainWnd->mdiClient());
    for (int page = kPageCount - 1; page >= 0; --page) {
        auto& entry = m_PageFrames[static_cast<std::size_t>(page)];
        delete entry.data();
        entry = nullptr;
    }
    // Frames that a page made outside the table go too: the document they show is leaving.
    if (m_pMainWnd)
        for (QMdiSubWindow* w : m_pMainWnd->mdiClient()->subWindowList()) delete w;
}

void CDMRApp::attachDocument(std::unique_ptr<CDMRDoc> doc) {
    closeAllPageFrames();
    m_pDocument = std::move(doc);
    createStartPage();
}

void CDMRApp::MarkDocumentClean() {
    if (m_pDocument) cleanChecksum_ = m_pDocument->image().checksum();
}

bool CDMRApp::IsDocumentChanged() const {
    if (!m_pDocument) return false;
    return !cleanChecksum_ || *cleanChecksum_ != m_pDocument->image().checksum();
}

EditFocusReturn CDMRApp::StoreEditInProgress() {
    if (!m_pMainWnd) return EditFocusReturn(nullptr);
    // The main window keeps its control while another window is active (a file dropped from
    // another program, a menu just closed): an edit there is in progress as well.
    QWidget* control = m_pMainWnd->focusWidget();
    if (qobject_cast<QMenuBar*>(control)) {
        // The menu bar has the keys (a command's accelerator, or the tool bar, while a menu
        // visit goes on): it lets go first, and a cell editor it took them from has them back.
        control->clearFocus();
        control = m_pMainWnd->focusWidget();
    }
    if (!control) return EditFocusReturn(nullptr);
    const bool focused = control->hasFocus();
    control->clearFocus();
    if (!focused) {
        // Clearing the focus of an inactive window tells its control nothing: it is told that
        // the focus has left, as when its window is active.
        QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(control, &left);
    }
    return EditFocusReturn(control);
}

EditFocusReturn::~EditFocusReturn() {
    auto canTake = [](QWidget* w) { return w && w->isVisible() && w->isEnabled(); };
    QWidget* target = control_;
    // The edit control itself, also when the keys were in a part of it (a drop-down's edit).
    InPlaceEditor* editor = nullptr;
    for (QWidget* w = target; w && !editor && !w->isWindow(); w = w->parentWidget())
        editor = dynamic_cast<InPlaceEditor*>(w);
    if (canTake(target)) {
        // Its edit was judged before the program's work: having the focus back judges nothing.
        if (editor && canTake(editor->editorWidget()))
            editor->takeFocusBack();
        else
            target->setFocus(Qt::OtherFocusReason);
        return;
    }
    target = editor ? editor->focusOwner() : nullptr;
    if (canTake(target)) target->setFocus(Qt::OtherFocusReason);
}

bool CDMRApp::SaveChangedDocumentFirst() {
    if (!IsDocumentChanged()) return true;
    switch (MessageBoxKey(m_pMainWnd, "IDS_REPLACE_SAVE", {}, MsgButtons::YesNoCancel,
                          MsgIcon::Question)) {
        case MsgResult::Yes:
            return OnFileSave();
        case MsgResult::No:
            return true;
        default:
            return false;
    }
}

void CDMRApp::OnFileNew() {
    // The focus comes back once the pages that stay show the new document.
    const EditFocusReturn focus = StoreEditInProgress();
    if (m_pDocument && !SaveChangedDocumentFirst()) return;
    if (g_Setting.bNewDocOnFileNew || !m_pDocument) {
        // A new document needs memory for its image beside the open one's: without it the
        // open document stays as it is.
        std::unique_ptr<CDMRDoc> doc = CDMRDoc::Make();
        if (!doc) {
            MessageBoxText(m_pMainWnd,
                           g_Setting.GetLangString("IDS_ERR_NEWFILE") + "\n" +
                               g_Setting.GetLangString("IDS_ERR_NOMEMORY"),
                           g_Setting.GetLangString("IDS_ERROR"), MsgButtons::Ok, MsgIcon::Error);
            return;
        }
        doc->OnNewDocument();
        attachDocument(std::move(doc));
    } else {
        // The one document and its pages stay; every open page shows the defaults.
        m_pDocument->OnNewDocument();
        m_pDocument->ValidateImage();
        UpdateAllViews();
    }
    m_strPathName.clear();
    g_Setting.bWriteCalibration = 0;
    MarkDocumentClean();
    updateFrameTitle();
}

void CDMRApp::OnFileOpen() {
    // The command leaves the edit in progress once, before its dialog: the dialog may be a
    // window the program does not see taking the focus.
    const EditFocusReturn focus = StoreEditInProgress();
    // The dialogs open in the folder of the last open or save, with an empty name; at home
    // while that folder does not exist.
    std::optional<std::string> path =
        askOpenFileName(m_pMainWnd, existingFolderOrHome(g_Setting.sBinDir), kDatFilter);
    if (!path) return;
    openDocumentFile(*path, true);
    g_Setting.sBinDir = folderOf(*path);
}

CDMRDoc* CDMRApp::OpenDocumentFile(const std::string& path) {
    return openDocumentFile(path, false);
}

CDMRDoc* CDMRApp::openDocumentFile(const std::string& path, bool stored) {
    // Only a file that is not there is "not found"; any other failure to look at it (a loop
    // of symbolic links, a folder that may not be searched) is the open's, with its reason.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) {
        MessageBoxText(
            m_pMainWnd,
            g_Setting.GetLangString("IDS_NO_FIND") + " \"" + gbk::systemText(path) + "\"",
            g_Setting.sTitle);
        return nullptr;
    }
    // The focus comes back, after the open, to a page that stays.
    std::optional<EditFocusReturn> focus;
    if (!stored) focus.emplace(StoreEditInProgress());
    if (m_pDocument && !SaveChangedDocumentFirst()) return nullptr;

    // The file goes into a document of its own first: one that cannot be loaded, or finds no
    // memory for its image or for the image it is read into, leaves the current document and
    // its windows as they were.
    // (The load marks the document as holding data and runs the consistency pass.)
    std::unique_ptr<CDMRDoc> doc = CDMRDoc::Make();
    const FileStatus status =
        doc ? doc->OnOpenDocument(path) : FileStatus::failure(FileStep::Read, ENOMEM);
    if (!status) {
        const std::string reason =
            FailureReason(status.error(), status.message(), langTextOf(g_Setting));
        MessageBoxText(m_pMainWnd,
                       g_Setting.GetLangString("IDS_ERR_OPENFILE") + "\n" + gbk::systemText(path) +
                           "\n" + reason,
                       g_Setting.GetLangString("IDS_ERROR"), MsgButtons::Ok, MsgIcon::Error);
        return nullptr;
    }
    attachDocument(std::move(doc));
    m_strPathName = path;
    updateFrameTitle();
    // A calibration choice belongs to the radio of the document it was made for.
    g_Setting.bWriteCalibration = 0;
    m_pMainWnd->ShowDataTree();
    addRecentFile(path);
    UpdateAllViews();
    m_pMainWnd->ApplyFrameLanguage();
    // The load summed the image's checksum in a pass of its own once the consistency pass had
    // run: the image as loaded is the reference for "changed".
    cleanChecksum_ = m_pDocument->loadedChecksum();
    return m_pDocument.get();
}

// --- saving ----------------------------------------------------------------------------------

bool CDMRApp::OnFileSave() {
    if (!m_pDocument) return false;
    if (g_Setting.bSaveAsNeeded || m_strPathName.empty()) return OnFileSaveAs();
    if (MessageBoxText(m_pMainWnd,
                       g_Setting.GetLangString("IDS_WARN_SAVE") + gbk::systemText(m_strPathName),
                       g_Setting.GetLangString("IDS_PROMPT"), MsgButtons::OkCancel,
                       MsgIcon::Warning) != MsgResult::Ok) {
        g_Setting.bExitSave = 0;
        return false;
    }
    return OnSaveDocument(m_strPathName);
}

bool CDMRApp::OnFileSaveAs() {
    if (!m_pDocument) return false;
    std::optional<std::string> path =
        askSaveFileName(m_pMainWnd, existingFolderOrHome(g_Setting.sBinDir), kDatFilter);
    if (!path) {
        g_Setting.bExitSave = 0;
        return false;
    }
    const std::string target = CDMRDoc::datPath(*path);
    if (!OnSaveDocument(target)) return false;
    // Only a written file becomes the document's file and a recent file.
    m_strPathName = target;
    updateFrameTitle();
    addRecentFile(target);
    return true;
}

bool CDMRApp::OnSaveDocument(const std::string& path) {
    if (!m_pDocument) return false;
    // Stamps the date and writes the whole image through a temporary file; a failure leaves
    // the old file and the document as they were.
    if (FileStatus status = m_pDocument->OnSaveDocument(path); !status) {
        MessageBoxText(m_pMainWnd,
                       g_Setting.GetLangString("IDS_ERR_SAVEFILE") + "\n" +
                           gbk::systemText(CDMRDoc::datPath(path)) + "\n" +
                           gbk::systemText(status.message()),
                       g_Setting.GetLangString("IDS_ERROR"), MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    RefreshPage(PageId::Information);  // the page shows the new date
    MarkDocumentClean();
    return true;
}

// --- the main window's caption --------------------------------------------------------------

QString CDMRApp::frameTitle() const {
    // The document's name is its file's name (file-system bytes), or the name of new
    // documents.
    const QString name =
        m_strPathName.empty()
            ? QStringLiteral("default")
            : QString::fromStdString(std::filesystem::path(m_strPathName).filename().string());
    return qtext(g_Setting.sTitle) + QStringLiteral(" - ") + name;
}

void CDMRApp::updateFrameTitle() {
    if (m_pMainWnd) m_pMainWnd->setWindowTitle(frameTitle());
}

// --- recent files, language, about -----------------------------------------------------------

QStringList CDMRApp::recentFiles() const {
    return recentFiles_;
}

void CDMRApp::readRecentFiles() {
    // The list of the framework, kept per user. Anything but a regular file in its place is
    // never opened: the program then starts without a list, as when there is no file.
    recentFiles_.clear();
    const std::string file = recentFileListPath();
    if (file.empty()) return;
    for (const std::string& f : readRecentFileList(file, cmd::kRecentFileCount))
        recentFiles_ << QString::fromStdString(f);
}

void CDMRApp::addRecentFile(const std::string& path) {
    const QString p = QString::fromStdString(path);
    recentFiles_.removeAll(p);
    recentFiles_.prepend(p);
    while (recentFiles_.size() > cmd::kRecentFileCount) recentFiles_.removeLast();
    if (m_pMainWnd) m_pMainWnd->UpdateRecentFileMenu();
    // Written on a thread of its own: the settings file is flushed to the disk, which would
    // hold up every open for a few milliseconds. The writes run one after another, in order.
    // The file's place is found here: the thread reads no environment.
    waitForRecentFilesWrite();
    const std::string file = recentFileListPath();
    if (file.empty()) return;  // no configuration folder: the list is kept for this run only
    std::vector<std::string> files;
    for (const QString& f : recentFiles_) files.push_back(f.toStdString());
    // No thread to be had: the list is kept for this run only. A file in the list's place
    // that is not a regular file stays as it is, and the list is not kept either.
    startThread(recentWriter_, [file, files = std::move(files)] {
        writeRecentFileList(file, files, cmd::kRecentFileCount);
    });
}

void CDMRApp::waitForRecentFilesWrite() {
    if (recentWriter_.joinable()) recentWriter_.join();
}

void CDMRApp::ReloadLanguage() {
    g_Setting.LangReader.Close();
    g_Setting.LangReader.Open(g_Setting.sLangFile);
    // ApplyFrameLanguage also makes every open page run its set-up with the new texts.
    if (m_pMainWnd) m_pMainWnd->ApplyFrameLanguage();
}

void CDMRApp::OnAppAbout() {
    CAboutDlg dlg(m_pMainWnd);
    dlg.exec();
}

}  // namespace cw
