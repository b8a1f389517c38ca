/*
 * Free functions that reach the application's single document and its page frames through theApp.
 * RefreshPage has the document repair a page's data and then, for a reloadable page with an open
 * frame, runs the registered reload on that frame's view. SetPageTitle and UpdateAllViews act only
 * on frames that theApp currently holds. The two Post functions queue a call on the main frame, so
 * it runs from the event loop after the current handler has returned.
 */
#include "shell/page_ops.h"

#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>

#include "image/dmr_doc.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_view.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

CChildFrame* openFrame(PageId page) {
    // The range is checked before theApp is asked, so a negative or past-the-end id gives null
    // without reaching pageFrame.
    if (pageIndex(page) < 0 || page >= PageId::Count) return nullptr;
    return theApp.pageFrame(page);
}

}  // namespace

CDMRDoc* GetDoc() {
    return theApp.document();
}

void RefreshPage(PageId page) {
    if (pageIndex(page) < 0 || page >= PageId::Count) return;
    CDMRDoc* doc = GetDoc();
    if (!doc) return;
    // The repair comes before the range and frame checks, so a closed page, or one outside the
    // reload range, is still validated.
    doc->ValidatePageData(page);  // open or not
    // Only pages ordered from Information through RoamZones are reloaded; Start and the pages
    // after RoamZones stop here.
    if (page < PageId::Information || page > PageId::RoamZones) return;
    const CPageTemplate& t = theApp.m_PageTemplates[static_cast<std::size_t>(pageIndex(page))];
    // All three must hold: a row exists, the row names reload operations, and a reload function
    // was registered. A row that names operations but has no registered function is skipped.
    if (!t.row || !t.row->hasReload() || !t.reload) return;
    if (CChildFrame* frame = openFrame(page))
        if (CPageView* view = frame->view()) t.reload(*view);
}

void SetPageTitle(PageId page) {
    if (page == PageId::Start || page == PageId::PhoneList) return;
    CChildFrame* frame = openFrame(page);
    if (!frame) return;
    std::string text = pageCaptionText(page);
    // An empty caption leaves the frame's current title in place.
    if (!text.empty()) frame->setWindowTitle(qtext(text));
}

void HidePageFrames(CMainFrame* mainFrame) {
    if (!mainFrame || !mainFrame->mdiClient()) return;
    for (QMdiSubWindow* w : mainFrame->mdiClient()->subWindowList(QMdiArea::StackingOrder)) {
        // showNormal comes first so that a maximised subwindow is restored before it is hidden;
        // when shown again later it is not maximised.
        w->showNormal();
        w->hide();
    }
}

void UpdateAllViews() {
    // Walks the frame slots by index, so views update in page order; empty slots are skipped.
    for (std::size_t page = 0; page < theApp.m_PageFrames.size(); ++page)
        if (CChildFrame* frame = theApp.m_PageFrames[page])
            if (CPageView* view = frame->view()) view->OnUpdate();
}

void PostOpenPage(PageId page) {
    CMainFrame* frame = theApp.mainFrame();
    if (!frame) return;
    QMetaObject::invokeMethod(
        frame, [frame, page] { frame->OnOpenPage(page); }, Qt::QueuedConnection);
}

void PostSyncChannel(QObject* sender, int channel) {
    CMainFrame* frame = theApp.mainFrame();
    if (!frame) return;
    // The QPointer goes null if the sender is destroyed before the queued call runs, so
    // OnSyncChannel gets null rather than a dangling pointer.
    QPointer<QObject> from(sender);
    QMetaObject::invokeMethod(
        frame, [frame, from, channel] { frame->OnSyncChannel(from.data(), channel); },
        Qt::QueuedConnection);
}

}  // namespace cw
