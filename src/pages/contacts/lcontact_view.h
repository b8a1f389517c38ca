#pragma once
// CLContactView: page 16, the local contacts: up to 500,000 contacts in call-ID order, shown
// 50 a page with a pager. Names, the call type, the call ID, the call alert and the five text
// columns are edited in place; Add finds a free call ID and Delete works down to an empty
// list. Nothing else in the image refers to a local contact, so no page is refreshed. The list
// is also written to and read from a CSV file. The rules are in
// rules/contacts/local_contact_rules.h and csv/local_contact_csv.h.

#include <functional>
#include <memory>

#include "pages/common/csv_page.h"
#include "rules/contacts/local_contact_rules.h"
#include "shell/page_view.h"

namespace cw {

class CDMRDoc;
class ListPage;
class LContactBinding;

class CLContactView : public CPageView {
    Q_OBJECT

  public:
    // Control ids of the page's template.
    enum Id : int {
        kNameEdit = 2012,
        kComboList = 2013,  // call type and call alert
        kCallIdEdit = 2014,
        kGrid = 2015,
        kLabel = 2016,
        kAdd = 2017,
        kDelete = 2018,
        kColumn5Edit = 2019,
        kTextEdit = 2020,  // columns 6 to 9
        kFirstPage = 1494,
        kPrevPage = 1495,
        kNextPage = 1496,
        kLastPage = 1497,
        kPageNumber = 1556,
        kPageCount = 1557,
        kExportCsv = 4609,
        kImportCsv = 4610,
    };

    explicit CLContactView(PageContext& ctx);
    ~CLContactView() override;

    void OnUpdate() override;
    void LoadList();

    void OnExportCsv();
    void OnImportCsv();
    // The 20 ms poll of a running import.
    void OnTimer();
    bool importRunning() const { return csv_.importRunning(); }

    ListPage& list() const { return *list_; }

  protected:
    // Enter anywhere on the page hands the focus to the page's window, so that an open
    // editor or the page-number edit commits.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    friend class LContactBinding;

    LocalContactTexts texts_;
    LocalContactIdFlags idFlags_;
    std::unique_ptr<LContactBinding> binding_;
    ListPage* list_ = nullptr;
    CsvPage csv_{*this};  // last: a running import stops before the rest goes
};

}  // namespace cw
