#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "record/gui/busy_wait.h"
#include "support/patience.h"
#include "support/shell_gui_env.h"

namespace {

class PaintCounter : public QWidget {
  public:
    std::atomic<int> paints{0};

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// While the work runs the window keeps painting, the cursor is the wait cursor, and a click
// on a button is swallowed: it neither acts then nor later.
TEST(RecordBusyWait, KeepsPaintingAndSwallowsClicks) {
    cw::test::shellQtApp();
    PaintCounter window;
    window.resize(200, 100);
    auto* button = new QPushButton("Play", &window);
    button->resize(80, 30);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);

    // Half-way through the work, the window is asked to repaint and the button is clicked.
    bool sawWaitCursor = false;
    std::atomic<int> paintsAsked{-1};
    QTimer::singleShot(20, [&] {
        sawWaitCursor = QApplication::overrideCursor() &&
                        QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        paintsAsked = window.paints.load();
        window.update();
        const QPointF at(10, 10);
        QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QApplication::sendEvent(button, &release);
    });
    bool paintedWhileWaiting = false;
    cw::runWhileBusy([&] {
        const auto end = std::chrono::steady_clock::now() + cw::test::kPatience;
        auto painted = [&] { return paintsAsked >= 0 && window.paints > paintsAsked; };
        while (!painted() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        paintedWhileWaiting = painted();
    });
    EXPECT_TRUE(paintedWhileWaiting);
    EXPECT_TRUE(sawWaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(clicks, 0);

    // After the wait the button works again.
    button->click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
