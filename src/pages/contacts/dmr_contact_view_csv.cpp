// The DMR contact page's CSV buttons (csv_page.h): the contact list's file name, writer and
// parser; after an import the page reloads and the channels' transmit contacts are re-checked.

#include <memory>

#include "csv/dmr_contact_csv.h"
#include "image/dmr_doc.h"
#include "pages/contacts/dmr_contact_view.h"
#include "settings/setting.h"

namespace cw {

void CDMRContactView::OnExportCsv() {
    csv_.exportList(*list_, {.defaultName = defaultDmrContactCsvName(g_Setting, csvExportTime()),
                             .acceptsFileName = isDmrContactCsvFileName,
                             .cancelReportsComplete = true,
                             .write = [this](const std::string& path) {
                                 return exportDmrContactCsv(doc(), dmrContactCsvTexts(g_Setting),
                                                            path);
                             }});
}

void CDMRContactView::OnImportCsv() {
    csv_.importList(*list_,
                    {.parser = std::make_unique<DmrContactCsvParser>(dmrContactCsvTexts(g_Setting)),
                     .apply =
                         [this](CsvListParser& parser) {
                             applyDmrContactCsv(
                                 doc(), static_cast<DmrContactCsvParser&>(parser).records());
                         },
                     .afterApply =
                         [this] {
                             LoadList();
                             ValidateChannelContacts();
                         }});
}

void CDMRContactView::OnTimer() {
    csv_.poll();
}

}  // namespace cw
