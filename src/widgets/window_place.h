#pragma once
// Where a program's main window opens. It takes its wanted size, centred in the screen's
// available area (the screen less panels and docks), when it fits there with its window
// frame; on a smaller screen it takes the whole available area instead, so that no title bar,
// menu or status bar ends up off the screen.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace cw {

struct WindowPlacement {
    QRect geometry;          // the window's own rectangle, without its frame
    bool fillsArea = false;  // too big for the area: shown maximised over it
};

// `frame` is what the window system adds around the window (title bar, borders).
WindowPlacement PlaceWindow(const QSize& wanted, const QRect& available,
                            const QMargins& frame = {});

// Places a window that is not shown yet on the screen it will open on.
void PlaceMainWindow(QWidget* window, const QSize& wanted);

}  // namespace cw
