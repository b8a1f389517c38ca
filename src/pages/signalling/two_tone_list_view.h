#pragma once
// C2TListView: page 23, the 2-tone list: up to 32 2-tone calls edited in the grid (name,
// encode format, system, tone A and tone B; tone B greyed and read-only under the encode
// format that sends tone A alone), Add and Delete. One-touch calls name the entries, so every
// name change, Add and Delete reloads the key page; a Delete moves the one-touch calls with
// their entries. The 2-tone system page reloads this page (LoadList) after every change of
// its list.

#include <functional>
#include <memory>

#include "shell/page_view.h"
#include "widgets/list_page.h"

namespace cw {

class CDMRDoc;
class TwoToneListBinding;

inline constexpr int kTwoToneListPage = 23;

class C2TListView : public CPageView {
    Q_OBJECT

  public:
    using DocFn = std::function<CDMRDoc*()>;
    using RefreshFn = std::function<void(int page)>;

    enum Control : int {
        kGrid = 2400,
        kNameEdit = 2401,
        kAdd = 2402,
        kDelete = 2403,
        kCellList = 1582,
        kToneEdit = 1583,
        kBackground = 1586,
    };
    // The grid's columns.
    enum Column : int {
        kNameColumn = 1,
        kFormatColumn = 2,
        kSystemColumn = 3,
        kToneAColumn = 4,
        kToneBColumn = 5,
    };

    explicit C2TListView(DocFn getDoc = {}, RefreshFn refresh = {});
    ~C2TListView() override;

    void OnUpdate() override;
    // Rebuilds the grid (also the page's reload).
    void LoadList();

    ListPage& list() const { return *list_; }

  private:
    ListPageSpec listSpec();
    CDMRDoc& doc() const;
    bool commitTone(int index, bool toneB, const EditValue& v);

    DocFn getDoc_;
    RefreshFn refresh_;
    std::unique_ptr<TwoToneListBinding> binding_;
    ListPage* list_ = nullptr;
};

}  // namespace cw
