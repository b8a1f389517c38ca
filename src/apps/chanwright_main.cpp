// Chanwright: the configuration editor and programmer of the radios.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QLocale>
#include <QStringList>

#include "apps/chanwright_pages.h"
#include "platform/thread_start.h"
#include "shell/dmr_app.h"
#include "widgets/app_setup.h"

int main(int argc, char** argv) {
    // The font configuration is read while Qt starts, so that the window's first text finds it
    // read; fontconfig keeps one configuration for the process and may be started from any
    // thread. Joined before main returns; read first, on this thread, when no thread can be
    // had.
    cw::WorkBeside fonts([] { FcInit(); });
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("chanwright"));
    QApplication::setDesktopFileName(QStringLiteral("chanwright"));
    cw::setUpApplication(app, QLocale::system());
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
