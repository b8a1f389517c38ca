#include "widgets/focus_lost_stores.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>

namespace cw {

FocusLostStores::FocusLostStores(QDialog& dialog, QAbstractButton* cancel)
    : dialog_(dialog), cancel_(cancel) {
    // A press on Cancel dragged off it ends in a release that Cancel ignores; passed on to the
    // dialog, it would count as a click on the background, which moves the focus and stores.
    if (cancel_) cancel_->setAttribute(Qt::WA_NoMousePropagation);
    // The keys and the focus reach the dialog's controls, not the dialog: look at them on
    // their way there, before a control acts on them.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusChanged(now); });
}

void FocusLostStores::run(std::function<void()> store) {
    if (closed_) return;
    if (asked_ || pressOnCancel_) {
        waiting_.push_back(std::move(store));
        return;
    }
    store();
}

bool FocusLostStores::inDialog(const QObject* o) const {
    return o->isWidgetType() && static_cast<const QWidget*>(o)->window() == &dialog_;
}

bool FocusLostStores::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            // Escape closes the dialog unless a control takes it, and the control that has the
            // focus sees it first (an edit hands the focus on before the dialog closes).
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel) && inDialog(watched))
                ask();
            break;
        case QEvent::Close:
            if (watched == &dialog_) ask();
            break;
        case QEvent::FocusOut:
            // The focus has already moved on: a press on Cancel has given it to Cancel before
            // the control that had it hears of it, and before Cancel sees the press.
            if (inDialog(watched))
                pressOnCancel_ =
                    cancel_ && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
                    QApplication::focusWidget() == cancel_;
            break;
        case QEvent::Hide:
            // Closed (a minimised dialog is hidden spontaneously and still open).
            if (watched == &dialog_ && !event->spontaneous()) {
                closed_ = true;
                asked_ = false;
                waiting_.clear();
            }
            break;
        case QEvent::Show:
            // Shown (again): the stores work again, nothing of the last close waits.
            if (watched == &dialog_ && !event->spontaneous()) {
                closed_ = false;
                asked_ = false;
                waiting_.clear();
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusLostStores::focusChanged(QWidget* now) {
    if (waiting_.empty() || asked_ || closed_ || !now || !inDialog(now) || now == cancel_) return;
    runWaiting();
}

void FocusLostStores::ask() {
    asked_ = true;
    if (settling_) return;
    settling_ = true;
    // Queued: it runs once the event that asked has been handled, the dialog hidden or not.
    QMetaObject::invokeMethod(this, &FocusLostStores::settle, Qt::QueuedConnection);
}

void FocusLostStores::settle() {
    settling_ = false;
    if (!asked_ || closed_) return;
    asked_ = false;
    // The focus on Cancel pressed with the mouse keeps its stores waiting (focusChanged).
    if (!pressOnCancel_) runWaiting();
}

void FocusLostStores::runWaiting() {
    std::vector<std::function<void()>> stores;
    stores.swap(waiting_);
    for (const auto& store : stores) store();
}

}  // namespace cw
