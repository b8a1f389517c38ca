#pragma once
// CDchView: the channel list page (page 2). The channels in use as a grid of 25 rows a page,
// eleven fields edited in place, Add and Delete, the pager, ">>" to the channel editor, and
// the channel CSV export and import. Every change goes straight into the image; the page
// keeps no copy of a channel. The rules live in rules/channels/channel_list_rules.h; this class
// only moves their results in and out of the widgets.

#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "csv/channel_csv.h"
#include "pages/common/csv_page.h"
#include "shell/page_view.h"
#include "widgets/list_page.h"

class QAbstractButton;

namespace cw {

class CAddBox;
class CCodeBox;
class CFreqEdit;
class CGridCtrl;
class CHyEdit;
class ListPage;

// Control ids of the page's template.
enum DchControl : int {
    IDD_DCH = 211,
    IDC_DCH_GRID = 1292,
    IDC_DCH_NAME = 1543,
    IDC_DCH_FREQ = 1291,
    IDC_DCH_LIST = 1290,
    IDC_DCH_TONE = 1289,
    IDC_DCH_ADD = 1293,
    IDC_DCH_DELETE = 1294,
    IDC_DCH_FIRST = 1295,
    IDC_DCH_PREV = 1296,
    IDC_DCH_NEXT = 1297,
    IDC_DCH_LAST = 1298,
    IDC_DCH_PAGE = 1554,
    IDC_DCH_PAGES = 1555,
    IDC_DCH_EXPORT = 1893,
    IDC_DCH_IMPORT = 1894,
};

class CDchView : public CPageView {
    Q_OBJECT

  public:
    explicit CDchView(PageContext& ctx);
    ~CDchView() override;

    // Every update of all views: language texts, editors' focus owners, the grid rebuilt.
    void OnUpdate() override;
    // The page's reload: rebuilds the grid for the current page.
    void LoadList();
    // Another page moved to `channel`: it becomes the current channel and the rows are
    // refilled; the page shown stays.
    void OnSyncChannel(int channel) override;

    void OnAdd();
    void OnDelete();
    void OnExportCsv();
    void OnImportCsv();
    // A tick of the import's 20 ms timer: finishes it once the worker has a final status.
    void OnTimer();

    int currentChannel() const;
    ListPage* list() const { return list_; }
    CGridCtrl* grid() const { return grid_; }
    bool importRunning() const { return csv_.importRunning(); }

  private:
    class Binding;
    ListPageSpec listSpec();
    void updateDeleteButton();
    void applyColumnWidths();

    // The editors and the grid, made by the form; hidden until an edit begins.
    CGridCtrl* grid_;
    CHyEdit* nameEdit_;
    CFreqEdit* freqEdit_;
    CAddBox* listBox_;
    CCodeBox* toneBox_;
    std::unique_ptr<Binding> binding_;
    ListPage* list_ = nullptr;
    QPointer<QAbstractButton> deleteButton_;
    int gridRows_ = -1;   // the row count the column widths were last read for
    CsvPage csv_{*this};  // last: a running import stops before the rest goes
};

}  // namespace cw
