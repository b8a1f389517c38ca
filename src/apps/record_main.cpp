// Record: downloads, lists, plays and erases the calls a radio has recorded.
#include <QApplication>

#include "record/gui/record_app.h"
#include "widgets/dialog_frames.h"
#include "widgets/qt_translation.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("record"));
    cw::installQtTranslation(app);
    cw::installDialogFrames(app);
    cw::CRecordApp record;
    if (!record.InitInstance()) return 1;
    return record.Run();
}
