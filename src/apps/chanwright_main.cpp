// Chanwright: the configuration editor and programmer of the radios.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QStringList>

#include "apps/chanwright_pages.h"
#include "platform/thread_start.h"
#include "shell/dmr_app.h"
#include "widgets/dialog_frames.h"
#include "widgets/qt_translation.h"
#include "widgets/wheel_policy.h"

int main(int argc, char** argv) {
    // The font configuration is read while Qt starts, so that the window's first text finds it
    // read; fontconfig keeps one configuration for the process and may be started from any
    // thread. Joined before main returns; read first, on this thread, when no thread can be
    // had.
    cw::WorkBeside fonts([] { FcInit(); });
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("chanwright"));
    QApplication::setDesktopFileName(QStringLiteral("chanwright"));
    cw::installQtTranslation(app);
    cw::installDialogFrames(app);
    cw::installWheelPolicy(app);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    cw::theApp.registerWindowClasses = cw::RegisterWindowClasses;
    if (!cw::theApp.InitInstance(args)) {
        cw::theApp.ExitInstance();
        return 1;
    }
    const int code = QApplication::exec();
    cw::theApp.ExitInstance();
    return code;
}
