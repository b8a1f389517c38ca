// The baseline of the start-up and memory benchmarks: a process that makes a Qt application
// and shows one empty main window titled "empty", nothing else, of the size chanwright's main
// window opens at (its drawing buffer costs the same). It links Qt Widgets alone.
// With --report-memory it prints its memory once the window has been shown and drawn, and
// ends.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstring>

#include "probe_report.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.resize(1400, 850);
    window.show();
    if (argc == 2 && std::strcmp(argv[1], "--report-memory") == 0) {
        QTimer::singleShot(cw::probe::kSettleMs, [] {
            cw::probe::printMemory();
            QCoreApplication::exit(0);
        });
    }
    return QApplication::exec();
}
