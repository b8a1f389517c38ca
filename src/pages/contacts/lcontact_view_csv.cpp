// The local contact page's CSV buttons. The export runs here on the UI thread, written piece
// by piece through a temporary file; the import reads, parses and orders the file in a worker
// while the page is held, and the 20 ms timer applies the contacts once the worker reports
// success (ImportLContactsThreadProc's work, on the list CSV job).

#include <QApplication>
#include <filesystem>
#include <memory>

#include "image/dmr_doc.h"
#include "image/local_contact_csv.h"
#include "image/local_contact_rules.h"
#include "pages/common/csv_page.h"
#include "pages/contacts/lcontact_view.h"
#include "settings/setting.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"

namespace cw {

void CLContactView::OnExportCsv() {
    list_->commitOpenEditor();
    const std::string defaultName = defaultLocalContactCsvName(g_Setting, csvExportTime());
    const std::optional<std::string> path = askCsvExportPath(this, defaultName);
    if (!path) {
        // A cancelled dialog reports the export as complete all the same.
        ctx().messageBoxKey(this, "IDS_ExportComplete");
        return;
    }
    if (!isLocalContactCsvFileName(std::filesystem::path(*path).filename().string())) {
        ctx().messageBoxKey(this, "IDS_FileNameError");
        return;
    }
    runCsvExport(this, *path, [&] {
        return exportLocalContactCsv(doc(), localContactCsvTexts(g_Setting), *path);
    });
}

void CLContactView::OnImportCsv() {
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
        std::make_unique<LocalContactCsvParser>(localContactCsvTexts(g_Setting),
                                                localContactCapacity()),
        [this](CsvListParser& parser) {
            // The worker never wrote the document: the contacts go in here, on this thread.
            applyLocalContactCsv(doc(), static_cast<LocalContactCsvParser&>(parser));
        },
        [this](int status) {
            endImportUi();
            if (status != kImportComplete) {
                showCsvImportFailure(this, status);
                return;
            }
            LoadList();
            ctx().messageBoxKey(this, "IDS_ImportComplete");
            // Every open page is set up again, this one included.
            ctx().updateAllViews();
        });
}

void CLContactView::OnTimer() {
    import_.poll();
}

void CLContactView::endImportUi() {
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

}  // namespace cw
