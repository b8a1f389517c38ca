#include "pages/common/csv_page.h"

#include <QApplication>
#include <QCursor>

#include "image/csv_import.h"
#include "settings/setting.h"
#include "widgets/message_box.h"

namespace cw {

void runCsvExport(QWidget* page, const std::string& path,
                  const std::function<FileStatus()>& write) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FileStatus written = write();
    QApplication::restoreOverrideCursor();
    if (!written) {
        MessageBoxText(page, written.message() + "\n" + path, g_Setting.sTitle, MsgButtons::Ok,
                       MsgIcon::Error);
        return;
    }
    MessageBoxKey(page, "IDS_ExportComplete");
}

void showCsvImportFailure(QWidget* page, int status) {
    if (status == kImportWrongHeader)
        MessageBoxKey(page, "IDS_INVALIDFILE");
    else if (status == kImportNoFile)
        MessageBoxKey(page, "IDS_csv_INVALIDFILE");
}

}  // namespace cw
