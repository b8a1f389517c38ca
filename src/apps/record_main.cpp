// Record: downloads, lists, plays and erases the calls a radio has recorded.
#include <QApplication>

#include "record/gui/record_app.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("record"));
    cw::CRecordApp record;
    if (!record.InitInstance()) return 1;
    return record.Run();
}
