#pragma once
// The stores a dialog makes when one of its controls loses the focus. Closing the dialog
// takes the focus from the control it is in, and that must not store: Cancel (its press
// included), Escape and the title bar's close leave the document as the last store left it.
// A store goes through here and runs at once, except when the focus leaves because of a
// close or of what may be one:
// - While an Escape pressed in the dialog or a close request is being handled, a store
//   waits; whether the dialog closes is known only once the dialog has handled it. If it is
//   then still open (a control took the Escape: a button held down, by the mouse or by
//   Space, whose press Escape calls off), the request is forgotten and the waiting stores run.
// - When the focus goes to the Cancel button pressed with the mouse, a store waits until the
//   focus moves on to another control of the dialog (a press on Cancel dragged off it, or
//   called off by Escape, then a click or Tab elsewhere).
// - The dialog is closed where it is hidden (a minimised dialog is still open): what waits
//   then is dropped, and so is every store until it is shown again, such as the one that the
//   window's deactivation, late under some window systems, brings after the hide.
// Save, Write and every other move of the focus store as before.
//
//   stores_ = std::make_unique<FocusLostStores>(*this, cancelButton);  // the last member
//   stores_->connectStore(edit, &QLineEdit::editingFinished, [this, id] { OnTextChange(id); });
//
// Make it the dialog's last member: it goes first when the dialog is destroyed, and with it
// the connections, so that the focus the destroyed dialog gives up stores nothing.

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QDialog;
class QWidget;

namespace cw {

class FocusLostStores : public QObject {
    Q_OBJECT

  public:
    // `cancel`: the button that closes the dialog without storing; null when it has none.
    FocusLostStores(QDialog& dialog, QAbstractButton* cancel);

    // Runs `store` for a control that has lost the focus, as above.
    void run(std::function<void()> store);

    // Connects `signal` of `control` (its notice that it lost the focus) to run(`store`).
    template <class Control, class Signal>
    void connectStore(Control* control, Signal signal, std::function<void()> store) {
        connect(control, signal, this, [this, store = std::move(store)] { run(store); });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool inDialog(const QObject* o) const;
    void focusChanged(QWidget* now);
    // An Escape or a close request came: stores wait until settle().
    void ask();
    // After the request was handled: forgets it when the dialog stays open.
    void settle();
    void runWaiting();

    QDialog& dialog_;
    QPointer<QAbstractButton> cancel_;
    bool asked_ = false;          // an Escape or a close request is being handled
    bool settling_ = false;       // settle() is queued
    bool closed_ = false;         // hidden, until shown again
    bool pressOnCancel_ = false;  // the focus went to Cancel by a press on it
    std::vector<std::function<void()>> waiting_;
};

}  // namespace cw
