#pragma once
// CMainFrame: the program's main window: menu, tool bar, status bar with the clock, the
// navigation tree bar and the MDI area of the page frames. It owns the commands that are not
// the document's or a page's, receives WM_OPEN_PAGE and WM_SYNC_CHANNEL, runs the two frame
// timers and asks whether to save before the program closes.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "image/page_id.h"

class QLabel;
class QMenu;
class QToolBar;

namespace cw {

class CClientWnd;
class CTreeBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT

  public:
    CMainFrame();
    ~CMainFrame() override;

    // Builds bars, menus, the MDI area and starts the timers.
    bool OnCreate();

    CTreeBar* treeBar() const { return treeBar_; }
    CClientWnd* mdiClient() const { return client_; }
    QToolBar* toolBar() const { return toolBar_; }
    // The action of a command id (menu, tool bar or accelerator), or null.
    QAction* commandAction(int id) const;

    // Status pane 104 (GBK text).
    void SetStatusText(std::string_view text);
    QString statusText() const;
    QString clockText() const;

    // WM_OPEN_PAGE: activates the page's frame, or makes it on the document. 1 when a frame
    // was made, else 0.
    int OnOpenPage(PageId page);
    // WM_SYNC_CHANNEL.
    void OnSyncChannel(QObject* sender, int channel);

    // Language texts of the frame, its menus, the tree and the open pages (language_switch.cpp).
    void ApplyFrameLanguage();
    // Moves (and where needed shrinks) every page window back inside the workspace, once the
    // frame's bars have taken the size of their new texts.
    void KeepPageFramesInside();
    void ApplyMenuLanguage();
    void OnNextLanguage();

    // Rebuilds the tree from the document, re-titles it and shows the bar (after a load,
    // a radio read or a read of the identity record).
    void ShowDataTree();

    // Enables the data commands while the document holds data, checks the bar items.
    void UpdateCommandUI();

    // The recent-file list of the File menu, refreshed from the stored list.
    void UpdateRecentFileMenu();

    // Command handlers.
    void OnPort();
    void OnRead();
    void OnWrite();
    void OnRecord();
    void OnEmbedded();
    void OnTest();
    void OnTest2();
    void OnTreeBar();
    void OnFactory();

    // The two timers' work: 10 ms (hide page frames when asked) and 1 s (clock).
    void OnHidePagesTimer();
    void OnClockTimer();

  protected:
    // OnClose: asks to save (Yes / No / Cancel).
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QAction* addCommand(int id, const char* text, QMenu* menu = nullptr);
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void runServiceDialog(int service, int& unlocked, const std::function<void(QWidget*)>& dlg);

    CClientWnd* client_ = nullptr;
    CTreeBar* treeBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* messagePane_ = nullptr;  // pane 104
    QLabel* clockPane_ = nullptr;    // pane 105
    QTimer hideTimer_;
    QTimer clockTimer_;
    std::unordered_map<int, QAction*> actions_;
    QAction* toolMenuAction_ = nullptr;
};

}  // namespace cw
