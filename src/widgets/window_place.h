#pragma once
// Where a program's main window opens. It takes its wanted size, centred in the screen's
// available area (the screen less panels and docks), when it fits there with its window
// frame; on a smaller screen it takes the whole available area instead, so that no title bar,
// menu or status bar ends up off the screen.
//
// A window whose contents scroll (a dialog larger than the screen) keeps as much of its size
// as the area holds with its frame, so that its title bar stays on the screen too.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace cw {

// What the window system is taken to add around a window it has not framed yet (a dialog
// before its first show): a title bar and thin borders.
inline constexpr QMargins kAssumedFrame{1, 30, 1, 1};

struct WindowPlacement {
    QRect geometry;          // the window's own rectangle, without its frame
    bool fillsArea = false;  // too big for the area: shown maximised over it
};

// `frame` is what the window system adds around the window (title bar, borders).
WindowPlacement PlaceWindow(const QSize& wanted, const QRect& available,
                            const QMargins& frame = {});

// Whether a window of `wanted` size fits `available` with `frame` around it.
bool FitsArea(const QSize& wanted, const QRect& available, const QMargins& frame);

// The size of a window whose contents of `wanted` size scroll, in `available` with `frame`
// around it: the contents' own size in each direction the area holds it, else the area's,
// with room for a scroll bar (`scrollBar` thick) along each direction that scrolls.
QSize ScrolledWindowSize(const QSize& wanted, const QRect& available, const QMargins& frame,
                         int scrollBar);

// What the window system has added around a window (zero before it is framed).
QMargins WindowFrame(const QWidget* window);

// Places a window that is not shown yet on the screen it will open on.
void PlaceMainWindow(QWidget* window, const QSize& wanted);

}  // namespace cw
