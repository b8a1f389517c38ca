#include "shell/child_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "shell/dmr_app.h"
#include "shell/page_view.h"
#include "widgets/icon_store.h"

namespace cw {

CChildFrame::CChildFrame(CPageView* view) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    // The program's own mark, not the toolkit's.
    if (const QIcon* icon = treeIcon(0)) setWindowIcon(*icon);
    // The frame's own Close keys include Ctrl+W, which is the Write command's accelerator:
    // two owners would leave the key dead, so the frame keeps only Ctrl+F4.
    if (QMenu* menu = systemMenu()) {
        for (QAction* a : menu->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0) a->setShortcuts(keys);
        }
    }
}

CPageView* CChildFrame::view() const {
    return qobject_cast<CPageView*>(widget());
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    auto& frames = theApp.m_PageFrames;
    for (int page = kPageCount - 1; page >= 0; --page) {
        if (frames[static_cast<std::size_t>(page)] != this) continue;
        if (page == kStartPage) {
            // The start page holds the document: it is only ever hidden.
            event->ignore();
            hide();
            return;
        }
        frames[static_cast<std::size_t>(page)] = nullptr;
        QMdiSubWindow::closeEvent(event);
        return;
    }
    event->ignore();  // not one of ours
}

CClientWnd::CClientWnd(QWidget* parent) : QMdiArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    paintBackground();
}

void CClientWnd::resizeEvent(QResizeEvent* event) {
    QMdiArea::resizeEvent(event);
    paintBackground();
}

// A quiet gradient stretched over the whole area, repainted at every size.
void CClientWnd::paintBackground() {
    QSize s = viewport()->size().expandedTo(QSize(1, 1));
    QPixmap pm(s);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, QColor(0x5A, 0x7A, 0x9C));
    g.setColorAt(1, QColor(0x2E, 0x42, 0x5A));
    p.fillRect(pm.rect(), g);
    p.end();
    setBackground(QBrush(pm));
}

}  // namespace cw
