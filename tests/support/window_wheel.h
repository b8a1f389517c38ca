#pragma once
// The mouse wheel as the window system delivers it: to the window under the pointer, which
// hands it to the widget there as a spontaneous event, so that the toolkit's focus-by-wheel
// and its passing of an ignored wheel to the parents both happen as they do for a user.

#include <QApplication>
#include <QPoint>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace cw::test {

// `notches` notches of the wheel with the pointer resting at `at` in `over` (what lies under it
// may move between notches): positive away from the user (up the page), negative towards the
// user (down the page). A sideways wheel turns the other way: positive to the left.
inline void wheelAt(QWidget* over, QPoint at, int notches, Qt::Orientation way = Qt::Vertical) {
    QWidget* top = over->window();
    QWindow* window = top->windowHandle();
    const QPointF global = over->mapToGlobal(QPointF(at));
    for (int i = 0; i < std::abs(notches); ++i) {
        const int turn = notches < 0 ? -120 : 120;
        QWheelEvent e(top->mapFromGlobal(global), global, QPoint(),
                      way == Qt::Vertical ? QPoint(0, turn) : QPoint(turn, 0), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(window, &e);
    }
}

}  // namespace cw::test
