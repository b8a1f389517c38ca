#include "widgets/edit_base.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/gbk.h"
#include "widgets/edit_filter.h"

namespace cw {

char32_t typedChar(const QKeyEvent& e) {
    if (e.key() == Qt::Key_Backspace) return kBackspace;
    // Every binding of the clipboard keys counts as its Ctrl letter (Shift+Insert pastes too).
    if (e.matches(QKeySequence::Paste)) return kCtrlV;
    if (e.matches(QKeySequence::Copy)) return kCtrlC;
    if (e.matches(QKeySequence::Cut)) return kCtrlX;
    const auto mods = e.modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
            return static_cast<char32_t>(e.key() - Qt::Key_A + 1);
        return 0;
    }
    const QString text = e.text();
    if (text.isEmpty()) return 0;
    const auto ucs = text.toUcs4();
    return ucs.isEmpty() ? 0 : ucs.front();
}

GbkLimitValidator::GbkLimitValidator(int limitBytes, QObject* parent)
    : QValidator(parent), limit_(limitBytes) {}

bool GbkLimitValidator::fits(const QString& text) const {
    bool exact = true;
    const std::string bytes = gbk::toGbk(text.toStdString(), &exact);
    if (!exact) return false;
    if (limit_ < 0) return true;
    // A text shown longer than the limit may keep its length, never grow.
    return bytes.size() <= std::max(static_cast<std::size_t>(limit_), acceptedBytes_);
}

QValidator::State GbkLimitValidator::validate(QString& input, int& /*pos*/) const {
    return fits(input) ? Acceptable : Invalid;
}

void GbkLimitValidator::watch(QLineEdit* edit) {
    const auto take = [this, edit] {
        if (reverting_) return;
        accepted_ = edit->text();
        acceptedBytes_ = gbk::toGbk(accepted_.toStdString()).size();
    };
    take();
    connect(edit, &QLineEdit::textChanged, this, take);
    connect(edit, &QLineEdit::textEdited, this,
            [this, edit](const QString& now) { onTextEdited(edit, now); });
}

void GbkLimitValidator::onTextEdited(QLineEdit* edit, const QString& now) {
    // Qt takes a refused change back only while the text before it was acceptable; a text
    // that was set longer than the limit is not, so the change is taken back here.
    if (fits(now)) return;
    const int cursor = edit->cursorPosition() - static_cast<int>(now.size() - accepted_.size());
    reverting_ = true;
    edit->setText(accepted_);
    reverting_ = false;
    edit->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(accepted_.size())));
}

void setGbkLimit(QLineEdit* edit, int limitBytes) {
    if (auto* v = qobject_cast<const GbkLimitValidator*>(edit->validator())) {
        const_cast<GbkLimitValidator*>(v)->setLimit(limitBytes);
        return;
    }
    auto* v = new GbkLimitValidator(limitBytes, edit);
    v->watch(edit);
    edit->setValidator(v);
}

Qt::FocusReason editPartFocusOutReason(const QFocusEvent& e) {
    return e.reason() == Qt::MenuBarFocusReason ? Qt::ActiveWindowFocusReason : e.reason();
}

namespace {

class PasteBlocker : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
                return typedChar(*static_cast<QKeyEvent*>(e)) == kCtrlV;
            case QEvent::ContextMenu:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick: {
                auto b = static_cast<QMouseEvent*>(e)->button();
                return b == Qt::MiddleButton || b == Qt::RightButton;
            }
            default:
                return QObject::eventFilter(watched, e);
        }
    }
};

}  // namespace

void blockPasting(QWidget* w) {
    if (w->property("cwPasteBlocked").toBool()) return;
    w->setProperty("cwPasteBlocked", true);
    w->setAcceptDrops(false);
    w->setContextMenuPolicy(Qt::PreventContextMenu);
    w->installEventFilter(new PasteBlocker(w));
}

InPlaceEditor::~InPlaceEditor() {
    // The watch calls into this part of the control, which goes before the widget does.
    delete watch_.data();
}

void InPlaceEditor::CloseEditor() {
    QWidget* w = editorWidget();
    // Closed by the program while it had the focus (its cell left the view, the page ended
    // it): the focus goes to the owner, as Enter leaves it, not along the page's focus chain
    // to a button that the next key would press. A hidden owner (its page frame hidden for a
    // moment) takes it too: it is seen again with the page.
    const bool hadFocus = keepsWindowFocus() || away_ != Away::No;
    killReported_ = true;  // a closed control reports nothing more, this move of the focus neither
    away_ = Away::No;
    if (hadFocus) {
        QWidget* target = owner_ ? owner_ : w->parentWidget();
        if (target && target->isEnabled() && !target->isHidden())
            target->setFocus(Qt::OtherFocusReason);
    }
    clearEditor();
    w->hide();
    w->setEnabled(false);
}

void InPlaceEditor::handOffFocus(HandOff how) {
    QWidget* self = editorWidget();
    auto canTake = [](QWidget* w) { return w && w->isVisible() && w->isEnabled(); };
    QWidget* target = owner_ ? owner_ : self->parentWidget();
    if (canTake(target)) {
        target->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (how == HandOff::OwnerParentOrNext) {
        QWidget* next = self->nextInFocusChain();
        while (next && next != self && !(canTake(next) && next->focusPolicy() != Qt::NoFocus))
            next = next->nextInFocusChain();
        if (next && next != self) next->setFocus(Qt::TabFocusReason);
    }
}

bool InPlaceEditor::holds(const QWidget* w) {
    QWidget* self = editorWidget();
    if (w == self || self->isAncestorOf(w)) return true;
    // A list is a window of its own, which isAncestorOf does not look into.
    if (w->window() == self->window()) return false;
    const QWidget* list = openList();
    return list && (w == list || list->isAncestorOf(w));
}

bool InPlaceEditor::keepsWindowFocus() {
    const QWidget* kept = editorWidget()->window()->focusWidget();
    return kept && holds(kept);
}

InPlaceEditor::Away InPlaceEditor::awayReason(const QWidget* now) {
    QWidget* self = editorWidget();
    // No window of the program has the focus, and the control's window keeps it for when it is
    // active again: the window was deactivated.
    if (!now) return keepsWindowFocus() ? Away::Deactivated : Away::No;
    // The menu bar of its window has the keys (a menu opened by its Alt key, or closed by
    // Escape): it gives them back when it lets go.
    if (qobject_cast<const QMenuBar*>(now) && now->window() == self->window()) return Away::MenuBar;
    // A window around the control is hidden (not the control itself, which closing hides): Qt
    // moved the focus on to the next control of the page.
    if (!self->isHidden() && !self->isVisible()) return Away::TakenByToolkit;
    // The frame of the page took it: a press on its title bar or border.
    if (now->windowType() == Qt::SubWindow && now->isAncestorOf(self)) return Away::TakenByToolkit;
    return Away::No;
}

void InPlaceEditor::focusLeft(const QFocusEvent& e) {
    // Opening a drop-down's list moves the focus into the list, with the popup reason and at
    // times (a list that never had the focus) once more with an ordinary one; closing the
    // list gives the focus back to the control. None of that is leaving.
    if (e.reason() == Qt::PopupFocusReason) return;
    QWidget* now = QApplication::focusWidget();
    if (now && holds(now)) return;
    if (killReported_) return;
    if (const Away why = awayReason(now); why != Away::No) {
        goAway(why);
        return;
    }
    reportLeft();
}

void InPlaceEditor::goAway(Away why) {
    away_ = why;
    if (!watch_) {
        auto* watch = new QObject(editorWidget());
        QObject::connect(qApp, &QApplication::focusChanged, watch,
                         [this](QWidget*, QWidget* now) { focusMovedWhileAway(now); });
        watch_ = watch;
    }
    if (why == Away::TakenByToolkit)
        // Queued: it runs once the frame has done what made it take the focus.
        QMetaObject::invokeMethod(
            watch_, [this] { settleTakenFocus(); }, Qt::QueuedConnection);
}

void InPlaceEditor::focusMovedWhileAway(QWidget* now) {
    if (away_ == Away::No || killReported_) return;
    if (now && holds(now)) {
        away_ = Away::No;  // back in the control
        return;
    }
    if (away_ == Away::MenuBar) {
        QWidget* self = editorWidget();
        // The bar still has the keys (its menus never take them).
        if (qobject_cast<const QMenuBar*>(now)) return;
        // The bar gave the keys to another control of the window: a click elsewhere.
        if (now && now->window() == self->window()) {
            reportLeft();
            return;
        }
        // The bar let go with the focus going to no control of the window (the window
        // deactivated, the program clearing the focus, a window of the program taking it): the
        // control takes the window's focus back, as Escape gives it back.
        self->setFocus(Qt::OtherFocusReason);
        if (self->hasFocus()) return;
        away_ = Away::Deactivated;
    }
    // While the window was inactive, a window of the program took the focus (a dialog, a
    // message box): that is leaving, as a click elsewhere is. The toolkit's own moves settle
    // once it is done.
    if (now && away_ == Away::Deactivated) reportLeft();
}

void InPlaceEditor::settleTakenFocus() {
    if (away_ != Away::TakenByToolkit || killReported_) return;
    QWidget* self = editorWidget();
    if (self->isVisible()) {
        self->setFocus(Qt::OtherFocusReason);
        // Not back when the window is inactive meanwhile: it gives the focus back on its own.
        if (!self->hasFocus() && keepsWindowFocus()) away_ = Away::Deactivated;
        return;
    }
    reportLeft();  // it stays unseen: its page minimised
}

void InPlaceEditor::leaveWithPage() {
    if (killReported_) return;  // no edit in progress
    if (away_ == Away::MenuBar) {
        // As when the bar lets go: the keys come back, and the page going moves them on.
        editorWidget()->setFocus(Qt::OtherFocusReason);
    }
    reportLeft();
}

void InPlaceEditor::takeFocusBack() {
    QWidget* self = editorWidget();
    self->setFocus(Qt::OtherFocusReason);
    // Also when its window is inactive: the window keeps the control for when it is active.
    if (!keepsWindowFocus()) return;
    killReported_ = false;
    away_ = Away::No;
}

void StoreEditsBeforeGoing(QWidget* page) {
    if (!page) return;
    // Collected first: a store may refresh the page, and a refused value shows a message.
    std::vector<QPointer<QWidget>> controls;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (dynamic_cast<InPlaceEditor*>(w)) controls.emplace_back(w);
    for (const QPointer<QWidget>& w : controls)
        if (auto* editor = dynamic_cast<InPlaceEditor*>(w.data())) editor->leaveWithPage();
}

void EndEditsUnjudged(QWidget* page) {
    if (!page) return;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (auto* editor = dynamic_cast<InPlaceEditor*>(w)) editor->endUnjudged();
}

void InPlaceEditor::reportLeft() {
    if (killReported_) return;
    killReported_ = true;
    away_ = Away::No;
    // The page may show a message: the focus that comes back to the control when it closes
    // begins no new edit. A page's store may also end the control itself (a list page's
    // refresh), so nothing of it is touched afterwards but through a guard.
    QPointer<QWidget> self = editorWidget();
    judging_ = true;
    emitKillFocus();
    if (self && killFocus_) killFocus_();
    if (self) judging_ = false;
}

}  // namespace cw
