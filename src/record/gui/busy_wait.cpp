/*
 * Runs a long job on a worker thread while a local event loop keeps the calling thread's window
 * painting under the wait cursor, and an application-wide filter swallows input and close requests
 * until the job ends. The worker ends the loop by queuing a quit, and the thread is joined only
 * after the loop returns.
 */
#include "record/gui/busy_wait.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <thread>

#include "platform/thread_start.h"

namespace cw {
namespace {

class SwallowUserInput : public QObject {
  public:
    SwallowUserInput() { qApp->installEventFilter(this); }
    ~SwallowUserInput() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                return true;
            // A close request is both ignored and consumed, so the window stays open during the
            // wait.
            case QEvent::Close:
                event->ignore();
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

void runWhileBusy(const std::function<void()>& work) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        SwallowUserInput swallow;
        QEventLoop loop;
        std::thread worker;
        const int refused = startThread(worker, [&] {
            work();
            // Queued, so the quit runs on the loop's thread; if the job ends before exec starts,
            // the posted quit is still delivered once the loop runs and ends it.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        if (refused == 0) {
            loop.exec();
            worker.join();
        } else {
            // No thread to be had: the work runs here, and the window waits unpainted.
            work();
        }
    }
    QApplication::restoreOverrideCursor();
}

}  // namespace cw
