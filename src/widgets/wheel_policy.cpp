#include "widgets/wheel_policy.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace cw {

namespace {

bool isControl(const QObject* object) {
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QDateTimeEdit*>(object);
}

// The drop-down or date or time field that `object` is, or is the edit part of.
QWidget* controlOf(QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    for (auto* w = static_cast<QWidget*>(object); w; w = w->parentWidget()) {
        if (isControl(w)) return w;
        if (w->isWindow()) break;
    }
    return nullptr;
}

bool isTab(const QKeyEvent& e) {
    return (e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab) &&
           !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// A key that types nothing by itself: held for a shortcut or for Shift+Tab.
bool isModifier(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return true;
        default:
            return false;
    }
}

class WheelPolicy;
WheelPolicy* g_policy = nullptr;

class WheelPolicy : public QObject {
  public:
    explicit WheelPolicy(QObject* parent) : QObject(parent) { g_policy = this; }
    ~WheelPolicy() override {
        if (g_policy == this) g_policy = nullptr;
    }

    void choose(QWidget* control) {
        chosen_.removeIf([](const auto& entry) { return entry.value().isNull(); });
        chosen_.insert(control->window(), control);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Polish:
                // The toolkit hands the focus to the first control under the pointer that
                // takes it from the wheel, before any filter sees the wheel: these take it
                // from a click or the keyboard only. Every widget is polished before it is
                // first shown, so before a wheel can reach it.
                if (isControl(watched)) {
                    auto* control = static_cast<QWidget*>(watched);
                    if (control->focusPolicy() == Qt::WheelFocus)
                        control->setFocusPolicy(Qt::StrongFocus);
                }
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (QWidget* control = controlOf(watched); control && control->isEnabled())
                    choose(control);
                return false;
            case QEvent::KeyPress:
                keyPressed(watched, *static_cast<QKeyEvent*>(event));
                return false;
            case QEvent::KeyRelease:
                tabbing_ = nullptr;
                return false;
            case QEvent::FocusIn:
                focusEntered(watched);
                return false;
            case QEvent::Wheel:
                // Ignored and kept from the control: the toolkit then offers the wheel to the
                // widgets beneath (an edit part has passed it up to here).
                if (isControl(watched) && !takesTheWheel(static_cast<QWidget*>(watched))) {
                    event->ignore();
                    return true;
                }
                return false;
            default:
                return false;
        }
    }

  private:
    bool takesTheWheel(const QWidget* control) const {
        return control->hasFocus() && chosen_.value(control->window()) == control;
    }

    void keyPressed(QObject* watched, const QKeyEvent& key) {
        if (isModifier(key)) return;
        // Typed into the control, Tab among them: a date or time field takes it for a step
        // to its next part.
        if (QWidget* control = controlOf(watched)) choose(control);
        if (isTab(key) && watched->isWidgetType()) {
            // The focus this key moves within its window is moved by the user. The key is
            // handled before the loop takes its next event; its release ends it as well, for
            // keys sent straight to the widget.
            tabbing_ = static_cast<QWidget*>(watched)->window();
            QMetaObject::invokeMethod(
                this, [this] { tabbing_ = nullptr; }, Qt::QueuedConnection);
        }
    }

    void focusEntered(QObject* watched) {
        if (!watched->isWidgetType()) return;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = widget->window();
        QWidget* control = controlOf(widget);
        if (control && tabbing_ == window) {
            choose(control);
        } else if (chosen_.value(window) != control) {
            // Another control of the window, or one the focus was only handed to.
            chosen_.remove(window);
        }
    }

    // Per window, the control the user chose in it.
    QHash<const QWidget*, QPointer<QWidget>> chosen_;
    // The window in which a Tab or Shift+Tab is being handled.
    QPointer<QWidget> tabbing_;
};

}  // namespace

void installWheelPolicy(QCoreApplication& app) {
    app.installEventFilter(new WheelPolicy(&app));
}

void markChosen(QWidget* control) {
    if (g_policy && control) g_policy->choose(control);
}

}  // namespace cw
