// Chanwright: the configuration editor and programmer of the radios.
#include <QApplication>
#include <QStringList>

#include "shell/gui/dmr_app.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("chanwright"));
    QStringList args = QApplication::arguments();
    args.removeFirst();
    if (!cw::theApp.InitInstance(args)) {
        cw::theApp.ExitInstance();
        return 1;
    }
    const int code = QApplication::exec();
    cw::theApp.ExitInstance();
    return code;
}
