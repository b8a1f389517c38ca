// Chanwright: the configuration editor and programmer of the radios.
#include <QApplication>
#include <QStringList>

#include "apps/chanwright_pages.h"
#include "shell/dmr_app.h"
#include "widgets/dialog_frames.h"
#include "widgets/qt_translation.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("chanwright"));
    QApplication::setDesktopFileName(QStringLiteral("chanwright"));
    cw::installQtTranslation(app);
    cw::installDialogFrames(app);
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
