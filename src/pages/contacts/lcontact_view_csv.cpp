// The local contact page's CSV buttons (csv_page.h): the local contact list's file name, its
// writer (piece by piece through a temporary file) and its parser, which also orders the
// contacts in the worker; after an import the page reloads.

#include <memory>

#include "csv/local_contact_csv.h"
#include "image/dmr_doc.h"
#include "pages/contacts/lcontact_view.h"
#include "settings/setting.h"

namespace cw {

void CLContactView::OnExportCsv() {
    csv_.exportList(*list_, {.defaultName = defaultLocalContactCsvName(g_Setting, csvExportTime()),
                             .acceptsFileName = isLocalContactCsvFileName,
                             .cancelReportsComplete = true,
                             .write = [this](const std::string& path) {
                                 return exportLocalContactCsv(
                                     doc(), localContactCsvTexts(g_Setting), path);
                             }});
}

void CLContactView::OnImportCsv() {
    csv_.importList(*list_, {.parser = std::make_unique<LocalContactCsvParser>(
                                 localContactCsvTexts(g_Setting), localContactCapacity()),
                             .apply =
                                 [this](CsvListParser& parser) {
                                     applyLocalContactCsv(
                                         doc(), static_cast<LocalContactCsvParser&>(parser));
                                 },
                             .afterApply = [this] { LoadList(); }});
}

void CLContactView::OnTimer() {
    csv_.poll();
}

}  // namespace cw
