#pragma once
// CChildFrame: the frame of one open page inside the main frame's MDI area. The page sits in
// a scroll area, so a frame may be smaller than its form (tiled, or on a small screen) and a
// larger frame gives the page more room. CClientWnd: the MDI area with its painted background.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace cw {

class CPageView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

  public:
    explicit CChildFrame(CPageView* view);
    // The frame's page (GetActiveView).
    CPageView* view() const;
    // The frame that holds `w` (a page or one of its controls), or null.
    static CChildFrame* of(const QWidget* w);
    // Sizes the frame around its page's form, as large as the MDI area allows.
    void fitToPage();

    // The page is closed, in any way: an edit in progress on it is stored first, wherever the
    // keys are (StoreEditsBeforeGoing). The program's hide of the pages and the destruction of
    // the frames with their document come after the program stored the edit itself (before a
    // read, before it asks whether to save), and the hides the toolkit makes of its own while
    // the frame is restored, maximised, cascaded or tiled are no going.
    void aboutToGo();

  protected:
    // Closing the start page only hides it; closing another page destroys frame and view and,
    // once the close is accepted, forgets its table entry; a frame not in the table stays.
    // Either way the pages that remain keep their stacking order and the visible one on top of
    // them becomes the active one, or none when no page is left in view.
    void closeEvent(QCloseEvent* event) override;
};

class CClientWnd : public QMdiArea {
    Q_OBJECT

  public:
    explicit CClientWnd(QWidget* parent = nullptr);
    // The frames, from the bottom of the stack to its top.
    QList<QPointer<QMdiSubWindow>> stack() const;
    // After a page left: the frames that remain are stacked as in `stack` (taken before), and
    // the visible one on top becomes active, none when none is visible. Closing page after
    // page so goes down the stack, and a hidden frame never becomes active.
    void restoreStack(const QList<QPointer<QMdiSubWindow>>& stack);
    // Moves (and if need be shrinks) a page frame so that it lies inside the visible area.
    void keepInside(QMdiSubWindow* frame) const;
};

}  // namespace cw
