#include "widgets/wheel_policy.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace cw {

namespace {

// The box, its edit part or its open list has the focus.
bool dropDownHoldsFocus(const QComboBox& box) {
    if (box.hasFocus()) return true;
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    if (box.isAncestorOf(focus)) return true;
    const QAbstractItemView* list = box.view();
    return list && (focus == list || list->isAncestorOf(focus));
}

class WheelPolicy : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Polish:
                // The toolkit hands the focus to the first control under the pointer that
                // takes it from the wheel, before any filter sees the wheel: a drop-down takes
                // it from a click or the keyboard only. Every widget is polished before it is
                // first shown, so before a wheel can reach it.
                if (auto* box = qobject_cast<QComboBox*>(watched);
                    box && box->focusPolicy() == Qt::WheelFocus)
                    box->setFocusPolicy(Qt::StrongFocus);
                return false;
            case QEvent::Wheel:
                // Ignored and kept from the box: the toolkit then offers the wheel to the
                // widgets beneath (an editable box's edit part has passed it up to here).
                if (auto* box = qobject_cast<QComboBox*>(watched);
                    box && !dropDownHoldsFocus(*box)) {
                    event->ignore();
                    return true;
                }
                return false;
            default:
                return false;
        }
    }
};

}  // namespace

void installWheelPolicy(QCoreApplication& app) {
    app.installEventFilter(new WheelPolicy(&app));
}

}  // namespace cw
