#include "widgets/dialog_frames.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QWindow>

namespace cw {

namespace {

constexpr Qt::WindowFlags kDialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A shown window is about to be mapped: its native window exists, so the flags go to it
// directly rather than through setWindowFlags, which would make it anew and hide it.
class DialogFrames : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow()) return false;
        if (!dialog->parentWidget() && !qobject_cast<QMessageBox*>(dialog)) return false;
        if (dialog->windowFlags() == kDialogFrame) return false;
        dialog->overrideWindowFlags(kDialogFrame);
        if (QWindow* window = dialog->windowHandle()) window->setFlags(kDialogFrame);
        return false;
    }
};

}  // namespace

void installDialogFrames(QCoreApplication& app) {
    app.installEventFilter(new DialogFrames(&app));
}

}  // namespace cw
