// The channel list page's CSV buttons (csv_page.h): the channel list's file name, writer and
// parser. Every open page shows the imported channels through the update of all views.

#include <memory>

#include "csv/channel_csv.h"
#include "image/dmr_doc.h"
#include "pages/channels/dch_view.h"
#include "settings/setting.h"

namespace cw {

void CDchView::OnExportCsv() {
    csv_.exportList(*list_, {.defaultName = defaultChannelCsvName(g_Setting, csvExportTime()),
                             .acceptsFileName = isChannelCsvFileName,
                             .cancelReportsComplete = false,
                             .write = [this](const std::string& path) {
                                 return exportChannelCsv(doc(), path);
                             }});
}

void CDchView::OnImportCsv() {
    csv_.importList(
        *list_, {.parser = std::make_unique<ChannelCsvParser>(channelCsvLookups(doc(), g_Setting)),
                 .apply =
                     [this](CsvListParser& parser) {
                         applyChannelCsv(doc(), static_cast<ChannelCsvParser&>(parser).records());
                     },
                 .afterApply = {}});
}

void CDchView::OnTimer() {
    csv_.poll();
}

}  // namespace cw
