// The DMR contact page's CSV buttons. The export runs here on the UI thread; the import reads
// and parses the file in a worker while the page is held, and the 20 ms timer applies the
// parsed contacts once the worker reports success.

#include <QApplication>
#include <filesystem>
#include <memory>

#include "image/dmr_contact_csv.h"
#include "image/dmr_contact_rules.h"
#include "image/dmr_doc.h"
#include "pages/common/csv_page.h"
#include "pages/contacts/dmr_contact_view.h"
#include "settings/setting.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw {

void CDMRContactView::OnExportCsv() {
    list_->commitOpenEditor();
    const std::string defaultName = defaultDmrContactCsvName(g_Setting, csvExportTime());
    const std::optional<std::string> path = askCsvExportPath(this, defaultName);
    if (!path) {
        // A cancelled dialog reports the export as complete all the same.
        ctx().messageBoxKey(this, "IDS_ExportComplete");
        return;
    }
    if (!isDmrContactCsvFileName(std::filesystem::path(*path).filename().string())) {
        ctx().messageBoxKey(this, "IDS_FileNameError");
        return;
    }
    runCsvExport(this, *path,
                 [&] { return exportDmrContactCsv(doc(), dmrContactCsvTexts(g_Setting), *path); });
}

void CDMRContactView::OnImportCsv() {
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
        std::make_unique<DmrContactCsvParser>(dmrContactCsvTexts(g_Setting)),
        [this](CsvListParser& parser) {
            // The worker never wrote the document: the contacts go in here, on this thread.
            applyDmrContactCsv(doc(), static_cast<DmrContactCsvParser&>(parser).records());
        },
        [this](int status) {
            endImportUi();
            if (status != kImportComplete) {
                showCsvImportFailure(this, status);
                return;
            }
            LoadList();
            ValidateChannelContacts();
            ctx().messageBoxKey(this, "IDS_ImportComplete");
            // Every open page is set up again, this one included.
            ctx().updateAllViews();
        });
}

void CDMRContactView::OnTimer() {
    import_.poll();
}

void CDMRContactView::endImportUi() {
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

}  // namespace cw
