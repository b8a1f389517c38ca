// Chanwright's start as its main() does it (same libraries, same start), for the memory
// benchmark: `chanwright_probe [FILE]` starts on FILE or on a new document; with
// `--open PATH` after it, File > Open then opens PATH once the program runs (the open dialog
// answers with PATH). Once the window has been drawn and the program is idle, it prints its
// memory (probe_report.h) and ends. Run from a program folder, as chanwright is.
#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <QTimer>

#include "apps/chanwright_pages.h"
#include "probe_report.h"
#include "shell/dmr_app.h"
#include "widgets/app_setup.h"
#include "widgets/file_dialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("chanwright"));
    QApplication::setDesktopFileName(QStringLiteral("chanwright"));
    cw::setUpApplication(app, QLocale::system());
    QStringList args = QApplication::arguments();
    args.removeFirst();
    QString open;
    if (const qsizetype at = args.indexOf(QStringLiteral("--open")); at >= 0) {
        open = args.value(at + 1);
        args = args.mid(0, at);
    }
    cw::theApp.registerWindowClasses = cw::RegisterWindowClasses;
    if (!cw::theApp.InitInstance(args)) {
        cw::theApp.ExitInstance();
        return 1;
    }
    cw::FileDialogAnswerer dialogs;
    QTimer::singleShot(0, [&] {
        if (!open.isEmpty()) {
            dialogs.queueAnswer(open.toStdString());
            cw::theApp.OnFileOpen();
            if (cw::theApp.documentPath() != open.toStdString()) QApplication::exit(2);
        }
        QTimer::singleShot(cw::probe::kSettleMs, [] {
            cw::probe::printMemory();
            QCoreApplication::exit(0);
        });
    });
    const int code = QApplication::exec();
    cw::theApp.ExitInstance();
    return code;
}
