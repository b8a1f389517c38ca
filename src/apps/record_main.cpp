// Record: downloads, lists, plays and erases the calls a radio has recorded.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QLocale>

#include "platform/thread_start.h"
#include "record/gui/record_app.h"
#include "widgets/app_setup.h"

int main(int argc, char** argv) {
    // The font configuration is read while Qt starts, so that the window's first text finds it
    // read; fontconfig keeps one configuration for the process and may be started from any
    // thread. Joined before main returns; read first, on this thread, when no thread can be
    // had.
    cw::WorkBeside fonts([] { FcInit(); });
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("record"));
    cw::setUpApplication(app, QLocale::system());
    cw::CRecordApp record;
    if (!record.InitInstance()) return 1;
    return record.Run();
}
