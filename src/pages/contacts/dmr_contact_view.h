#pragma once
// CDMRContactView: page 13, the DMR contacts. The grid lists the used slots in name order
// (the row-to-slot mapping is the list binding's recordOf); names, call types and call IDs are
// edited in place; Add takes the lowest free slot and Delete frees one without moving any
// record. After every change the channels' transmit contacts are re-checked and the pages
// that show contacts refreshed (channel list, channel editor, RX group lists, keys and
// one-touch calls, DMR emergency systems). The list is also written to and read from a CSV
// file. The rules are in rules/contacts/dmr_contact_rules.h and csv/dmr_contact_csv.h.

#include <functional>
#include <memory>

#include "csv/dmr_contact_csv.h"
#include "pages/common/csv_page.h"
#include "shell/page_view.h"
#include "widgets/list_page.h"

namespace cw {

class CDMRDoc;
class ListPage;
class DmrContactBinding;

class CDMRContactView : public CPageView {
    Q_OBJECT

  public:
    // Control ids of the page's template.
    enum Id : int {
        kGrid = 4600,
        kAdd = 4601,
        kDelete = 4602,
        kNameEdit = 4603,
        kCallTypeList = 4604,
        kCallIdEdit = 4605,
        kGroup = 4606,
        kFocusSink = 4608,
        kExportCsv = 4609,
        kImportCsv = 4610,
    };

    explicit CDMRContactView(PageContext& ctx);
    ~CDMRContactView() override;

    void OnUpdate() override;
    void LoadList();
    // Re-checks every channel's transmit contact and refreshes the pages that show contacts.
    void ValidateChannelContacts();

    void OnExportCsv();
    void OnImportCsv();
    // The 20 ms poll of a running import.
    void OnTimer();
    bool importRunning() const { return csv_.importRunning(); }

    ListPage& list() const { return *list_; }

  private:
    ListPageSpec listSpec();

    std::unique_ptr<DmrContactBinding> binding_;
    ListPage* list_ = nullptr;
    CsvPage csv_{*this};  // last: a running import stops before the rest goes
};

}  // namespace cw
