#include "pages/common/csv_page.h"

#include <QApplication>
#include <QCursor>
#include <filesystem>
#include <optional>
#include <utility>

#include "csv/csv_import.h"
#include "settings/setting.h"
#include "shell/page_view.h"
#include "widgets/file_dialogs.h"
#include "widgets/list_page.h"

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

CsvPage::~CsvPage() {
    if (!runner_.running()) return;
    runner_.cancel();
    QApplication::restoreOverrideCursor();
}

void CsvPage::exportList(ListPage& list, const CsvExport& job) {
    PageContext& ctx = page_.ctx();
    list.commitOpenEditor();
    const std::optional<std::string> path = askSaveFileName(&page_, job.defaultName, kCsvFilter);
    if (!path) {
        if (job.cancelReportsComplete) ctx.messageBoxKey(&page_, "IDS_ExportComplete");
        return;
    }
    if (!job.acceptsFileName(std::filesystem::path(*path).filename().string())) {
        ctx.messageBoxKey(&page_, "IDS_FileNameError");
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FileStatus written = job.write(*path);
    QApplication::restoreOverrideCursor();
    if (!written) {
        ctx.messageBox(&page_, written.message() + "\n" + *path, g_Setting.sTitle, MsgButtons::Ok,
                       MsgIcon::Error);
        return;
    }
    ctx.messageBoxKey(&page_, "IDS_ExportComplete");
}

void CsvPage::importList(ListPage& list, CsvImport job) {
    if (importRunning()) return;
    list.commitOpenEditor();
    const std::optional<std::string> path = askOpenFileName(&page_, std::string(), kCsvFilter);
    if (!path) return;
    g_Setting.ImportFilePath = *path;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    page_.setEnabled(false);
    runner_.start(
        g_Setting.ImportFilePath, std::move(job.parser), std::move(job.apply),
        [this, after = std::move(job.afterApply)](int status) { importEnded(status, after); });
}

void CsvPage::importEnded(int status, const std::function<void()>& afterApply) {
    PageContext& ctx = page_.ctx();
    page_.setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (status == kImportWrongHeader) {
        ctx.messageBoxKey(&page_, "IDS_INVALIDFILE");
        return;
    }
    if (status == kImportNoFile) {
        ctx.messageBoxKey(&page_, "IDS_csv_INVALIDFILE");
        return;
    }
    if (status != kImportComplete) return;
    if (afterApply) afterApply();
    ctx.messageBoxKey(&page_, "IDS_ImportComplete");
    // Every open page shows the new list, this one included.
    ctx.updateAllViews();
}

}  // namespace cw
