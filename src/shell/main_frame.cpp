#include "shell/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "image/dmr_doc.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "shell/child_frame.h"
#include "shell/command_ids.h"
#include "shell/dmr_app.h"
#include "shell/page_ops.h"
#include "shell/page_view.h"
#include "shell/service_dialogs.h"
#include "shell/tree_bar.h"
#include "widgets/form_builder.h"
#include "widgets/icon_art.h"
#include "widgets/icon_store.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"
#include "widgets/window_place.h"

namespace cw {

namespace {

constexpr int kHideTimerMs = 10;
constexpr int kClockTimerMs = 1000;
constexpr const char* kCommandIdProperty = "cwCommandId";
// The frame's size where the screen has room for it.
constexpr int kFrameWidth = 1400;
constexpr int kFrameHeight = 850;

// The program's icon: the one installed with it (share/icons of its prefix) or drawn by the
// build beside it (icons/), else the icon theme's. The window takes the sizes a title bar and
// a task switcher draw; every size is decoded and handed to the window system as the window
// is made, and the two largest cost more than the rest of the start's drawing. (Launchers
// and docks take the installed icon of every size through the desktop file.)
QIcon programIcon() {
    const QDir bin(QString::fromStdString(programDir()));
    for (const char* root : {"../../share/icons/hicolor", "../icons/hicolor"}) {
        QIcon icon;
        for (int n : {16, 24, 32, 48, 64}) {
            const QString file =
                bin.filePath(QStringLiteral("%1/%2x%2/apps/chanwright.png").arg(root).arg(n));
            if (QFileInfo::exists(file)) icon.addFile(file, QSize(n, n));
        }
        if (!icon.isNull()) return icon;
    }
    return QIcon::fromTheme(QStringLiteral("chanwright"));
}

// A recent file's path takes at most this share of the screen's width (1/n) in the File
// menu, which then stays on the screen with its margins and shortcut column.
constexpr int kRecentFileScreenShare = 2;

// A path as the menu shows it, every character as what it is: a tab would start the item's
// shortcut text and other control characters draw as nothing, so each shows as its picture
// from Unicode's control-pictures block (a tab as U+2409, DEL as U+2421).
QString visibleText(const QString& path) {
    QString out = path;
    for (QChar& c : out) {
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    }
    return out;
}

// `path` shortened to `room` pixels, when it is wider, in the middle of its folders: the
// file's own name stays whole, after the last '/'. Only a name wider than the room is itself
// shortened in its middle.
QString shortenedPath(const QString& path, const QFontMetrics& metrics, int room) {
    if (metrics.horizontalAdvance(path) <= room) return path;
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    const int folderRoom = room - metrics.horizontalAdvance(name) - metrics.horizontalAdvance(u'/');
    if (slash <= 0 || folderRoom < metrics.horizontalAdvance(QChar(0x2026)))
        return metrics.elidedText(path, Qt::ElideMiddle, room);
    return metrics.elidedText(path.left(slash), Qt::ElideMiddle, folderRoom) + u'/' + name;
}

// A menu item's text that shows `text` as it is: '&' would mark the item's key, "&&" is one.
QString menuItemText(QString text) {
    return text.replace(u'&', QStringLiteral("&&"));
}

// The menu an action sits in, whose font draws its text.
const QMenu* menuOf(const QAction* action) {
    for (const QObject* o : action->associatedObjects())
        if (const auto* menu = qobject_cast<const QMenu*>(o)) return menu;
    return nullptr;
}

}  // namespace

CMainFrame::CMainFrame() {
    // The frame's caption is the title of the settings file; pages add nothing to it.
    setWindowTitle(qtext(g_Setting.sTitle));
    if (const QIcon icon = programIcon(); !icon.isNull())
        setWindowIcon(icon);
    else if (const QIcon* mark = treeIcon(0))
        setWindowIcon(*mark);
    setAcceptDrops(true);
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::addCommand(int id, const char* text, QMenu* menu) {
    auto* action = new QAction(QString::fromUtf8(text), this);
    action->setProperty(kCommandIdProperty, id);
    actions_[id] = action;
    if (menu)
        menu->addAction(action);
    else
        addAction(action);  // an accelerator without a menu item
    return action;
}

QAction* CMainFrame::commandAction(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::createMenus() {
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    addCommand(cmd::kFileOpen, "&Open...", file)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    addCommand(cmd::kFileSave, "&Save", file)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addCommand(cmd::kFileSaveAs, "Save &As...", file);
    file->addSeparator();
    for (int i = 0; i < cmd::kRecentFileCount; ++i) {
        QAction* recent = addCommand(cmd::kFileMru1 + i, "", file);
        // The item's text may be shortened: the path it opens is its data.
        connect(recent, &QAction::triggered, this, [recent] {
            const QString path = recent->data().toString();
            if (!path.isEmpty()) theApp.OpenDocumentFile(path.toStdString());
        });
    }
    file->addSeparator();
    addCommand(cmd::kAppExit, "E&xit", file);

    QMenu* program = bar->addMenu(QStringLiteral("&Program"));
    addCommand(cmd::kPort, "Communication &Port...", program);
    program->addSeparator();
    addCommand(cmd::kRead, "&Read", program)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    addCommand(cmd::kWrite, "&Write", program)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    program->addSeparator();
    addCommand(cmd::kRecord, "Ca&ll Records", program);
    addCommand(cmd::kEmbedded, "&Embedded...", program);
    addCommand(cmd::kTest, "Test &1...", program);
    addCommand(cmd::kTest2, "Test &2...", program);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    addCommand(cmd::kTreeBar, "&Tree Bar", view)->setCheckable(true);
    view->addSeparator();
    addCommand(cmd::kViewToolbar, "Tool&bar", view)->setCheckable(true);
    addCommand(cmd::kViewStatusBar, "&Status Bar", view)->setCheckable(true);

    QMenu* window = bar->addMenu(QStringLiteral("&Window"));
    addCommand(cmd::kWindowCascade, "&Cascade", window);
    addCommand(cmd::kWindowTileHorz, "&Tile", window);

    // A top-level command of its own; the first menu translation removes it.
    toolMenuAction_ = bar->addAction(QStringLiteral("&Tool"));
    toolMenuAction_->setProperty(kCommandIdProperty, cmd::kTool);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    addCommand(cmd::kAppAbout, "&About...", help);

    // Accelerators without menu items. (Ctrl+P has no handler: nothing happens.)
    addCommand(cmd::kFileNew, "New")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    addCommand(cmd::kFactory, "Factory")->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F));
    // Ctrl+F4 closes the active page wherever the focus is in the frame (the tree, a page, a
    // page's title bar), just as the page's close button does. The frame is the key's only
    // owner: the page frames' system menus only name it (child_frame.cpp).
    addCommand(cmd::kCloseChild, "Close")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));

    connect(commandAction(cmd::kFileNew), &QAction::triggered, this, [] { theApp.OnFileNew(); });
    connect(commandAction(cmd::kFileOpen), &QAction::triggered, this, [] { theApp.OnFileOpen(); });
    connect(commandAction(cmd::kFileSave), &QAction::triggered, this, [] { theApp.OnFileSave(); });
    connect(commandAction(cmd::kFileSaveAs), &QAction::triggered, this,
            [] { theApp.OnFileSaveAs(); });
    connect(commandAction(cmd::kAppExit), &QAction::triggered, this, &QWidget::close);
    connect(commandAction(cmd::kAppAbout), &QAction::triggered, this, [] { theApp.OnAppAbout(); });
    connect(commandAction(cmd::kPort), &QAction::triggered, this, &CMainFrame::OnPort);
    connect(commandAction(cmd::kRead), &QAction::triggered, this, &CMainFrame::OnRead);
    connect(commandAction(cmd::kWrite), &QAction::triggered, this, &CMainFrame::OnWrite);
    connect(commandAction(cmd::kRecord), &QAction::triggered, this, &CMainFrame::OnRecord);
    connect(commandAction(cmd::kEmbedded), &QAction::triggered, this, &CMainFrame::OnEmbedded);
    connect(commandAction(cmd::kTest), &QAction::triggered, this, &CMainFrame::OnTest);
    connect(commandAction(cmd::kTest2), &QAction::triggered, this, &CMainFrame::OnTest2);
    connect(commandAction(cmd::kTreeBar), &QAction::triggered, this, &CMainFrame::OnTreeBar);
    connect(commandAction(cmd::kFactory), &QAction::triggered, this, &CMainFrame::OnFactory);
    connect(commandAction(cmd::kCloseChild), &QAction::triggered, this, [this] {
        // The area may still name a hidden frame as active (all pages hidden after a radio
        // read): that is no page the user sees.
        QMdiSubWindow* page = client_->activeSubWindow();
        if (page && page->isVisible()) page->close();
    });
    connect(commandAction(cmd::kViewToolbar), &QAction::triggered, this,
            [this] { toolBar_->setVisible(toolBar_->isHidden()); });
    connect(commandAction(cmd::kViewStatusBar), &QAction::triggered, this,
            [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    connect(commandAction(cmd::kWindowCascade), &QAction::triggered, client_,
            &QMdiArea::cascadeSubWindows);
    connect(commandAction(cmd::kWindowTileHorz), &QAction::triggered, client_,
            &QMdiArea::tileSubWindows);
    // Menus show the current enabling when they open.
    for (QMenu* m : {file, program, view})
        connect(m, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
}

void CMainFrame::createToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    setControlId(toolBar_, 0xE800, kNoText);
    toolBar_->setIconSize(QSize(16, 16));
    auto icon = [](ToolIcon which) { return QIcon(QPixmap::fromImage(drawToolIcon(which))); };
    commandAction(cmd::kFileOpen)->setIcon(icon(ToolIcon::Open));
    commandAction(cmd::kFileSave)->setIcon(icon(ToolIcon::Save));
    commandAction(cmd::kRead)->setIcon(icon(ToolIcon::Read));
    commandAction(cmd::kWrite)->setIcon(icon(ToolIcon::Write));
    QAction* next = addCommand(cmd::kNextLanguage, "Language");
    next->setIcon(icon(ToolIcon::Language));
    connect(next, &QAction::triggered, this, &CMainFrame::OnNextLanguage);
    toolBar_->addAction(commandAction(cmd::kFileOpen));
    toolBar_->addAction(commandAction(cmd::kFileSave));
    toolBar_->addSeparator();
    toolBar_->addAction(commandAction(cmd::kRead));
    toolBar_->addAction(commandAction(cmd::kWrite));
    toolBar_->addSeparator();
    toolBar_->addAction(next);
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::createStatusBar() {
    QStatusBar* bar = statusBar();
    setControlId(bar, 0xE801, kNoText);
    messagePane_ = new QLabel(bar);
    setControlId(messagePane_, 104, kNoText);
    clockPane_ = new QLabel(bar);
    setControlId(clockPane_, 105, kNoText);
    bar->addWidget(messagePane_, 1);
    bar->addPermanentWidget(clockPane_);
}

bool CMainFrame::OnCreate() {
    client_ = new CClientWnd(this);
    setCentralWidget(client_);
    createMenus();
    createToolBar();
    createStatusBar();

    treeBar_ = new CTreeBar(this);
    addDockWidget(Qt::LeftDockWidgetArea, treeBar_);
    treeBar_->hide();  // shown once the document holds data
    treeBar_->setWindowTitle(qtext(g_Setting.GetLangString("IDS_TreeBar")));

    PlaceMainWindow(this, QSize(kFrameWidth, kFrameHeight));
    SetStatusText("      ");

    connect(&hideTimer_, &QTimer::timeout, this, &CMainFrame::OnHidePagesTimer);
    connect(&clockTimer_, &QTimer::timeout, this, &CMainFrame::OnClockTimer);
    hideTimer_.start(kHideTimerMs);
    clockTimer_.start(kClockTimerMs);
    UpdateRecentFileMenu();
    UpdateCommandUI();
    return true;
}

void CMainFrame::KeepPageFramesInside() {
    // New texts can make the menu, tool and status bars taller and the workspace smaller;
    // the layouts settle first, so the pages are measured against the workspace as it is.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QMdiSubWindow* frame : client_->subWindowList()) client_->keepInside(frame);
}

void CMainFrame::SetStatusText(std::string_view text) {
    if (messagePane_) messagePane_->setText(qtext(text));
}

QString CMainFrame::statusText() const {
    return messagePane_ ? messagePane_->text() : QString();
}
QString CMainFrame::clockText() const {
    return clockPane_ ? clockPane_->text() : QString();
}

void CMainFrame::UpdateCommandUI() {
    const bool data = g_Setting.bDataLoaded != 0;
    for (int id : {cmd::kFileSave, cmd::kFileSaveAs, cmd::kWrite, cmd::kRecord, cmd::kEmbedded,
                   cmd::kTest, cmd::kTest2, cmd::kTreeBar})
        if (QAction* a = commandAction(id); a && a->isEnabled() != data) a->setEnabled(data);
    if (QAction* a = commandAction(cmd::kTreeBar)) a->setChecked(treeBar_ && !treeBar_->isHidden());
    if (QAction* a = commandAction(cmd::kViewToolbar))
        a->setChecked(toolBar_ && !toolBar_->isHidden());
    if (QAction* a = commandAction(cmd::kViewStatusBar)) a->setChecked(!statusBar()->isHidden());
}

void CMainFrame::UpdateRecentFileMenu() {
    const QStringList files = theApp.recentFiles();
    for (int i = 0; i < cmd::kRecentFileCount; ++i) {
        QAction* a = commandAction(cmd::kFileMru1 + i);
        if (!a) continue;
        if (i < files.size()) {
            const QMenu* menu = menuOf(a);
            const QFontMetrics metrics = menu ? menu->fontMetrics() : fontMetrics();
            const int room = screen()->availableGeometry().width() / kRecentFileScreenShare;
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
                menuItemText(shortenedPath(visibleText(files[i]), metrics, room))));
            a->setData(files[i]);
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
}

// --- pages -----------------------------------------------------------------------------------

int CMainFrame::OnOpenPage(PageId page) {
    if (pageIndex(page) < 0 || page >= PageId::Count || !GetDoc()) return 0;
    if (CChildFrame* frame = theApp.pageFrame(page)) {
        // ActivateFrame: a hidden or minimised frame comes back and becomes the active page.
        if (frame->isMinimized())
            frame->showNormal();
        else
            frame->show();
        client_->setActiveSubWindow(frame);
        return 0;
    }
    CPageView* view = CreatePageView(page);
    if (!view) {
        MessageBoxKey(this, "IDS_COMMAND_FAILED", {}, MsgButtons::Ok, MsgIcon::Error);
        return 0;
    }
    auto* frame = new CChildFrame(view);
    client_->addSubWindow(frame);
    theApp.m_PageFrames[static_cast<std::size_t>(pageIndex(page))] = frame;
    view->OnInitialUpdate();
    frame->show();
    client_->keepInside(frame);  // a new page opens where it can be seen whole
    client_->setActiveSubWindow(frame);
    SetPageTitle(page);
    return 1;
}

void CMainFrame::OnSyncChannel(QObject* sender, int channel) {
    CDMRDoc* doc = GetDoc();
    if (!doc) return;
    const int count = doc->channelCount();  // 0 or above 1,024 is repaired to 1 here
    if (channel > count - 1 && channel != VFO_A_INDEX && channel != VFO_B_INDEX) return;
    for (PageId page : {PageId::ChannelList, PageId::ChannelEditor}) {
        CChildFrame* frame = theApp.pageFrame(page);
        if (!frame) continue;
        CPageView* view = frame->view();
        if (view && view != sender) view->OnSyncChannel(channel);
    }
}

void CMainFrame::ShowDataTree() {
    treeBar_->BuildTree();
    treeBar_->RetitleTree();
    treeBar_->show();
    UpdateCommandUI();
}

// --- commands --------------------------------------------------------------------------------

void CMainFrame::OnPort() {
    if (serviceDialogs().port) serviceDialogs().port(this);
}

void CMainFrame::OnRead() {
    // A read replaces the image and hides every page: the edit in progress is stored before it
    // starts, never over the data read.
    const EditFocusReturn focus = theApp.StoreEditInProgress();
    if (serviceDialogs().readWrite) serviceDialogs().readWrite(this, 0);
}

void CMainFrame::OnWrite() {
    if (!g_Setting.bDataLoaded) return;
    if (serviceDialogs().readWrite) serviceDialogs().readWrite(this, 1);
}

void CMainFrame::OnRecord() {
    if (!g_Setting.bDataLoaded) return;
    // The call-record tool reads its settings file when it starts: bring it in step first.
    const std::string& file = g_Setting.sRecordSettingFile;
    std::string lang = g_Setting.sLangFile;
    lang = lang.substr(lang.rfind('/') + 1);
    lang = lang.substr(0, lang.rfind('.'));
    const LinkSettings& link = linkSettings();
    profile::setString(file, "setup", "language", lang);
    profile::setString(file, "setup", "version", g_Setting.sVersion);
    profile::setInt(file, "setup", "CommType", link.CommType);
    profile::setInt(file, "setup", "com", link.com);
    profile::setString(file, "setup", "comdevice", link.comdevice);
    // Nobody waits for it or checks that it started; a missing tool shows nothing.
    const std::string folder = g_Setting.sAppDir + "/Record";
    process::startDetached(folder + "/record", {}, folder);
}

void CMainFrame::runServiceDialog(int service, int& unlocked,
                                  const std::function<void(QWidget*)>& dlg) {
    if (!g_Setting.bDataLoaded) return;
    if (!unlocked) {
        if (!serviceDialogs().password || !serviceDialogs().password(this, service)) return;
    }
    if (dlg) dlg(this);
}

void CMainFrame::OnEmbedded() {
    runServiceDialog(1, g_Setting.bEmbeddedUnlocked, serviceDialogs().embedded);
}

void CMainFrame::OnTest() {
    runServiceDialog(0, g_Setting.bTestUnlocked, serviceDialogs().test);
}

void CMainFrame::OnTest2() {
    runServiceDialog(0, g_Setting.bTestUnlocked, serviceDialogs().test2);
}

void CMainFrame::OnTreeBar() {
    if (!g_Setting.bDataLoaded) return;
    treeBar_->setVisible(treeBar_->isHidden());
    UpdateCommandUI();
}

void CMainFrame::OnFactory() {
    if (!serviceDialogs().factory) return;
    int option1 = g_Setting.nFactoryOption1;
    int option2 = g_Setting.nFactoryOption2;
    if (!serviceDialogs().factory(this, option1, option2)) return;
    g_Setting.nFactoryOption1 = option1;
    g_Setting.nFactoryOption2 = option2;
    RefreshPage(PageId::Information);
    RefreshPage(PageId::Network);
}

// --- timers ----------------------------------------------------------------------------------

void CMainFrame::OnHidePagesTimer() {
    if (g_Setting.bHidePagesPending) {
        HidePageFrames(this);
        g_Setting.bHidePagesPending = 0;
    }
    UpdateCommandUI();
}

void CMainFrame::OnClockTimer() {
    const QString text =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    clockPane_->setMinimumWidth(clockPane_->fontMetrics().horizontalAdvance(text) + 6);
    clockPane_->setText(text);
}

// --- closing and dropping --------------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The question comes with the edit in progress stored, so that Yes saves it. The focus
    // goes back only when the program stays.
    EditFocusReturn focus = theApp.StoreEditInProgress();
    switch (MessageBoxText(this, g_Setting.GetLangString("IDS_EIXT_SAVE"), g_Setting.sTitle,
                           MsgButtons::YesNoCancel, MsgIcon::Question)) {
        case MsgResult::Yes: {
            g_Setting.bExitSave = 1;
            // Close only after a save that wrote the file; a cancelled or failed save keeps
            // the program open.
            const bool saved = theApp.OnFileSave();
            if (saved && g_Setting.bExitSave) {
                focus.release();
                event->accept();
            } else {
                event->ignore();
            }
            return;
        }
        case MsgResult::No:
            focus.release();
            event->accept();
            return;
        default:
            event->ignore();
            return;
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    for (const QUrl& url : urls)
        if (url.isLocalFile()) theApp.OpenDocumentFile(url.toLocalFile().toStdString());
}

}  // namespace cw
