#include "widgets/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace cw {

WindowPlacement PlaceWindow(const QSize& wanted, const QRect& available, const QMargins& frame) {
    const QSize outer = wanted.grownBy(frame);
    if (available.isEmpty()) return {QRect(QPoint(frame.left(), frame.top()), wanted), false};
    if (FitsArea(wanted, available, frame)) {
        const QPoint corner(available.x() + (available.width() - outer.width()) / 2,
                            available.y() + (available.height() - outer.height()) / 2);
        return {QRect(corner + QPoint(frame.left(), frame.top()), wanted), false};
    }
    return {available.marginsRemoved(frame), true};
}

bool FitsArea(const QSize& wanted, const QRect& available, const QMargins& frame) {
    const QSize outer = wanted.grownBy(frame);
    return outer.width() <= available.width() && outer.height() <= available.height();
}

QSize ScrolledWindowSize(const QSize& wanted, const QRect& available, const QMargins& frame,
                         int scrollBar) {
    const QSize room = available.size().shrunkBy(frame);
    bool across = wanted.width() > room.width();  // a scroll bar along the bottom
    bool down = wanted.height() > room.height();  // a scroll bar down the side
    // A scroll bar takes room the other direction may then lack.
    down = down || (across && wanted.height() + scrollBar > room.height());
    across = across || (down && wanted.width() + scrollBar > room.width());
    const QSize size(wanted.width() + (down ? scrollBar : 0),
                     wanted.height() + (across ? scrollBar : 0));
    return size.boundedTo(room);
}

QMargins WindowFrame(const QWidget* window) {
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.x() - outer.x(), inner.y() - outer.y(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void PlaceMainWindow(QWidget* window, const QSize& wanted) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(wanted);
        return;
    }
    // Before the first show the window system has not framed the window yet; the margins are
    // then 0 and a window manager that adds a title bar keeps it on the screen itself.
    const WindowPlacement place =
        PlaceWindow(wanted, screen->availableGeometry(), WindowFrame(window));
    window->setGeometry(place.geometry);
    if (place.fillsArea) window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

}  // namespace cw
