#include "pages/common/csv_page.h"

#include <QApplication>
#include <QCursor>

#include "image/csv_import.h"
#include "settings/setting.h"
#include "widgets/file_dialogs.h"
#include "widgets/message_box.h"

namespace cw {

namespace {

constexpr const char* kCsvFilter = "Csv Files(*.csv)";

}  // namespace

std::tm csvExportTime() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

std::optional<std::string> askCsvExportPath(QWidget* page, const std::string& defaultName) {
    return askSaveFileName(page, defaultName, kCsvFilter);
}

std::optional<std::string> askCsvImportPath(QWidget* page) {
    return askOpenFileName(page, std::string(), kCsvFilter);
}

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
