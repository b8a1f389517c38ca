#include "pages/common/csv_page.h"

#include <QApplication>
#include <QCursor>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "csv/csv_import.h"
#include "platform/gbk.h"
#include "settings/setting.h"
#include "shell/page_view.h"
#include "widgets/file_dialogs.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw {

namespace {

constexpr const char* kCsvFilter = "Csv Files(*.csv)";

// Kept for the run only: no settings file holds it.
std::string& lastCsvFolder() {
    static std::string folder;
    return folder;
}

void rememberCsvFolder(const std::string& path) {
    lastCsvFolder() = std::filesystem::path(path).parent_path().string();
}

// The folder the CSV file dialogs start in: the folder of the last CSV file chosen in this run
// while it exists, else the folder of the last configuration file ("sBinDir"), else home;
// never the program's working folder.
std::string csvDialogFolder() {
    std::error_code ec;
    const std::string& last = lastCsvFolder();
    if (!last.empty() && std::filesystem::is_directory(last, ec)) return last;
    return existingFolderOrHome(g_Setting.sBinDir);
}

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
    const std::string offered =
        (std::filesystem::path(csvDialogFolder()) / job.defaultName).string();
    const std::optional<std::string> path =
        askSaveFileName(&page_, offered, kCsvFilter, g_Setting.GetLangString("IDS_SaveExcel"));
    if (!path) {
        if (job.cancelReportsComplete) ctx.messageBoxKey(&page_, "IDS_ExportComplete");
        return;
    }
    rememberCsvFolder(*path);
    if (!job.acceptsFileName(std::filesystem::path(*path).filename().string())) {
        ctx.messageBoxKey(&page_, "IDS_FileNameError");
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FileStatus written = job.write(*path);
    QApplication::restoreOverrideCursor();
    if (!written) {
        ctx.messageBox(&page_, gbk::systemText(written.message()) + "\n" + gbk::systemText(*path),
                       g_Setting.sTitle, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    ctx.messageBoxKey(&page_, "IDS_ExportComplete");
}

void CsvPage::importList(ListPage& list, CsvImport job) {
    if (importRunning()) return;
    list.commitOpenEditor();
    const std::optional<std::string> path = askOpenFileName(&page_, csvDialogFolder(), kCsvFilter);
    if (!path) return;
    rememberCsvFolder(*path);
    g_Setting.ImportFilePath = *path;
    const int refused = runner_.start(
        g_Setting.ImportFilePath, std::move(job.parser), std::move(job.apply),
        [this, after = std::move(job.afterApply)](int status) { importEnded(status, after); });
    if (refused != 0) {
        // No thread for the worker: the file was never looked at, and the list is as it was.
        page_.ctx().messageBoxFailure(&page_, "IDS_COMMAND_FAILED", refused);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    page_.setEnabled(false);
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
