#pragma once
// The centre of a part of a page frame's own title bar (its label, maximise or close button),
// as the frame's style lays the bar out, in the frame's coordinates.

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace cw::test {

inline QPoint titleBarPart(QMdiSubWindow* w, QStyle::SubControl part) {
    QStyleOptionTitleBar opt;
    opt.initFrom(w);
    const int border = w->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, w);
    opt.rect = QRect(border, border, w->width() - 2 * border, w->widget()->y() - border);
    opt.titleBarFlags = w->windowFlags();
    opt.titleBarState = int(w->windowState());
    opt.subControls = QStyle::SC_All;
    return w->style()->subControlRect(QStyle::CC_TitleBar, &opt, part, w).center();
}

}  // namespace cw::test
