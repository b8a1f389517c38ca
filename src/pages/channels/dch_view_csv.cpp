// The channel list page's CSV buttons. The export runs here on the UI thread; the import
// reads and parses the file in a worker while the page is held, and the 20 ms timer applies
// the staged channels once the worker reports success.

#include <QApplication>
#include <QCursor>
#include <filesystem>
#include <memory>

#include "image/channel_csv.h"
#include "image/dmr_doc.h"
#include "pages/channels/dch_view.h"
#include "pages/common/csv_page.h"
#include "settings/setting.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw {

void CDchView::OnExportCsv() {
    list_->commitOpenEditor();
    const std::string defaultName = defaultChannelCsvName(g_Setting, csvExportTime());
    const std::optional<std::string> path = askCsvExportPath(this, defaultName);
    if (!path) return;
    if (!isChannelCsvFileName(std::filesystem::path(*path).filename().string())) {
        ctx().messageBoxKey(this, "IDS_FileNameError");
        return;
    }
    runCsvExport(this, *path, [&] { return exportChannelCsv(doc(), *path); });
}

void CDchView::OnImportCsv() {
    if (importRunning()) return;
    list_->commitOpenEditor();
    const std::optional<std::string> path = askCsvImportPath(this);
    if (!path) return;
    g_Setting.ImportFilePath = *path;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The page takes no input while the worker runs.
    setEnabled(false);
    import_.start(
        g_Setting.ImportFilePath,
        std::make_unique<ChannelCsvParser>(channelCsvLookups(doc(), g_Setting)),
        [this](CsvListParser& parser) {
            applyChannelCsv(doc(), static_cast<ChannelCsvParser&>(parser).records());
        },
        [this](int status) {
            endImportUi();
            if (status != kImportComplete) {
                showCsvImportFailure(this, status);
                return;
            }
            ctx().messageBoxKey(this, "IDS_ImportComplete");
            // Every open page shows the new channels, this one included.
            ctx().updateAllViews();
        });
}

void CDchView::OnTimer() {
    import_.poll();
}

void CDchView::endImportUi() {
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

}  // namespace cw
