#pragma once
// CRoamChView: page 39, the roaming channels: one grid row per channel (name, receive and
// transmit frequency, colour code, time slot operation), edited in place with the page's own
// hidden controls, and Add and Delete. The rules are in rules/channels/roam_rules.h. The roaming
// zone page (page 40) lists the channels by name, so it is reloaded after a name, Add or Delete.

#include <functional>
#include <memory>
#include <string_view>

#include "shell/page_view.h"
#include "widgets/list_page.h"

namespace cw {

class CDMRDoc;
class DocListBinding;
class ListPage;

class CRoamChView : public CPageView {
    Q_OBJECT

  public:
    enum Id : int {
        kGrid = 2500,
        kNameEdit = 2501,
        kFreqEdit = 2502,
        kListEdit = 2503,
        kAdd = 2504,
        kDelete = 2505,
        kGroup = 2506,
    };

    explicit CRoamChView(PageContext& ctx);
    ~CRoamChView() override;

    void OnUpdate() override;
    void LoadList();

    ListPage& list() const { return *list_; }

  private:
    ListPageSpec listSpec();
    bool commitFreq(int i, bool receive, std::string_view text);

    std::unique_ptr<DocListBinding> binding_;
    ListPage* list_ = nullptr;
};

}  // namespace cw
