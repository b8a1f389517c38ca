#include "shell/child_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <algorithm>

#include "shell/dmr_app.h"
#include "shell/page_view.h"
#include "widgets/edit_base.h"
#include "widgets/icon_store.h"

namespace cw {

namespace {

// The page's scroll area asks for exactly the page's size (a plain scroll area caps its
// wish at a few hundred pixels).
class PageScrollArea : public QScrollArea {
  public:
    QSize sizeHint() const override {
        const QWidget* page = widget();
        if (!page) return QScrollArea::sizeHint();
        const int f = 2 * frameWidth();
        return page->minimumSize().expandedTo(page->sizeHint()) + QSize(f, f);
    }
};

}  // namespace

CChildFrame::CChildFrame(CPageView* view) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* scroll = new PageScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes round the page's controls only; the area still brings the one reached into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(view);
    setWidget(scroll);
    // The program's own mark, not the toolkit's.
    if (const QIcon* icon = treeIcon(0)) setWindowIcon(*icon);
    // The system menu's Close carries the toolkit's Close keys (Ctrl+W, and Ctrl+F4 on some
    // platforms). Ctrl+W is the Write command's accelerator, and Ctrl+F4 belongs to the main
    // frame, which closes the active page with it wherever the focus is: a second owner
    // would leave either key dead. The menu keeps no keys and names Ctrl+F4 beside Close.
    if (QMenu* menu = systemMenu()) {
        for (QAction* a : menu->actions()) {
            if (a->shortcuts().isEmpty()) continue;
            a->setShortcuts({});
            a->setText(a->text() + QLatin1Char('\t') +
                       QKeySequence(Qt::CTRL | Qt::Key_F4).toString(QKeySequence::NativeText));
        }
    }
}

void CChildFrame::aboutToGo() {
    StoreEditsBeforeGoing(this);
}

CPageView* CChildFrame::view() const {
    auto* scroll = qobject_cast<QScrollArea*>(widget());
    return qobject_cast<CPageView*>(scroll ? scroll->widget() : widget());
}

CChildFrame* CChildFrame::of(const QWidget* w) {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* frame = qobject_cast<CChildFrame*>(p)) return frame;
    return nullptr;
}

void CChildFrame::fitToPage() {
    adjustSize();
    if (auto* area = qobject_cast<const CClientWnd*>(mdiArea())) area->keepInside(this);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    auto& frames = theApp.m_PageFrames;
    const auto entry = std::find(frames.begin(), frames.end(), this);
    if (entry == frames.end()) {
        event->ignore();  // not one of ours
        return;
    }
    aboutToGo();
    auto* area = qobject_cast<CClientWnd*>(mdiArea());
    // The stack as it stands now: on closing, the area makes the frame created after this one
    // active and raises it, whatever lay above it.
    const QList<QPointer<QMdiSubWindow>> stack =
        area ? area->stack() : QList<QPointer<QMdiSubWindow>>{};
    if (entry == frames.begin() + pageIndex(PageId::Start)) {
        // The start page holds the document: it is only ever hidden.
        event->ignore();
        hide();
    } else {
        QMdiSubWindow::closeEvent(event);
        if (!event->isAccepted()) return;  // the page stays, and so does its entry
        *entry = nullptr;
        hide();  // now, so that the focus leaves it before the page beneath takes it
    }
    if (area) area->restoreStack(stack);
}

CClientWnd::CClientWnd(QWidget* parent) : QMdiArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A quiet gradient from the top of the area to its bottom, stretched to whatever size the
    // area has when it is drawn: no picture of the whole area is made, nor made again at
    // every resize.
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::StretchToDeviceMode);
    g.setColorAt(0, QColor(0x5A, 0x7A, 0x9C));
    g.setColorAt(1, QColor(0x2E, 0x42, 0x5A));
    setBackground(QBrush(g));
}

QList<QPointer<QMdiSubWindow>> CClientWnd::stack() const {
    QList<QPointer<QMdiSubWindow>> frames;
    for (QMdiSubWindow* w : subWindowList(QMdiArea::StackingOrder)) frames.append(w);
    return frames;
}

void CClientWnd::restoreStack(const QList<QPointer<QMdiSubWindow>>& stack) {
    // The frames of `stack` that are still the area's, bottom first.
    const QList<QMdiSubWindow*> now = subWindowList(QMdiArea::StackingOrder);
    QList<QMdiSubWindow*> order;
    for (const QPointer<QMdiSubWindow>& w : stack)
        if (w && now.contains(w.data())) order.append(w.data());
    // Made active first: activating raises, which would lift it over hidden frames above it.
    const auto top = std::find_if(order.rbegin(), order.rend(),
                                  [](const QMdiSubWindow* w) { return w->isVisible(); });
    setActiveSubWindow(top == order.rend() ? nullptr : *top);
    if (subWindowList(QMdiArea::StackingOrder) == order) return;
    for (QMdiSubWindow* w : order) w->raise();
}

void CClientWnd::keepInside(QMdiSubWindow* frame) const {
    if (!frame || frame->isMaximized() || frame->isMinimized()) return;
    const QSize area = viewport()->size();
    const QSize size = frame->size().boundedTo(area);
    if (size != frame->size()) frame->resize(size);
    const int x = std::clamp(frame->x(), 0, std::max(0, area.width() - size.width()));
    const int y = std::clamp(frame->y(), 0, std::max(0, area.height() - size.height()));
    if (frame->pos() != QPoint(x, y)) frame->move(x, y);
}

}  // namespace cw
