#pragma once
// CChildFrame: the frame of one open page inside the main frame's MDI area. CClientWnd: the
// MDI area with its painted background.

#include <QMdiArea>
#include <QMdiSubWindow>

namespace cw {

class CPageView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

  public:
    explicit CChildFrame(CPageView* view);
    // The frame's page (GetActiveView).
    CPageView* view() const;

  protected:
    // Closing the start page only hides it; closing another page forgets its table entry
    // and destroys frame and view; a frame not in the table stays.
    void closeEvent(QCloseEvent* event) override;
};

class CClientWnd : public QMdiArea {
    Q_OBJECT

  public:
    explicit CClientWnd(QWidget* parent = nullptr);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void paintBackground();
};

}  // namespace cw
