#include "widgets/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace cw {

WindowPlacement PlaceWindow(const QSize& wanted, const QRect& available, const QMargins& frame) {
    const QSize outer = wanted.grownBy(frame);
    if (available.isEmpty()) return {QRect(QPoint(frame.left(), frame.top()), wanted), false};
    if (outer.width() <= available.width() && outer.height() <= available.height()) {
        const QPoint corner(available.x() + (available.width() - outer.width()) / 2,
                            available.y() + (available.height() - outer.height()) / 2);
        return {QRect(corner + QPoint(frame.left(), frame.top()), wanted), false};
    }
    return {available.marginsRemoved(frame), true};
}

void PlaceMainWindow(QWidget* window, const QSize& wanted) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(wanted);
        return;
    }
    // Before the first show the window system has not framed the window yet; the margins are
    // then 0 and a window manager that adds a title bar keeps it on the screen itself.
    const QMargins frame(window->geometry().x() - window->frameGeometry().x(),
                         window->geometry().y() - window->frameGeometry().y(),
                         window->frameGeometry().right() - window->geometry().right(),
                         window->frameGeometry().bottom() - window->geometry().bottom());
    const WindowPlacement place = PlaceWindow(wanted, screen->availableGeometry(), frame);
    window->setGeometry(place.geometry);
    if (place.fillsArea) window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

}  // namespace cw
