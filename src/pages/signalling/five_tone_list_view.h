#pragma once
// The shape the 5-tone list pages share (code systems, user systems, encoder sequences and
// telegrams, decode definitions, auto-acknowledge entries, personalities): a grid that only
// selects an entry, each row showing the entry's generated name ("IDS_..." text and its
// number), Add and Delete through the list's core rules (five_tone_rules.h), and a detail
// panel that shows the current entry. Each page gives its table of detail fields: a drop-down
// bound to a PickRule, a check box bound to a BitRule, or a control whose commit is the page's
// own. A count of 0 lists no entry: no entry is current and the detail panel is disabled.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/signalling/five_tone_rules.h"
#include "shell/page_view.h"
#include "widgets/form_binding.h"

class QComboBox;

namespace cw {

class CDMRDoc;
class ListPage;
class FiveToneSelectorBinding;

// One control of the detail panel.
struct FiveToneField {
    int control = 0;
    form::Coding coding = form::Coding::Index;
    PickRule pick = {};                  // Index rows without `own`
    BitRule bit = {};                    // Check rows without `own`
    bool own = false;                    // the page stores it (storeOwn) and shows it itself
    std::optional<PageId> refresh = {};  // a page refreshed after this control stores
};

// The page's list and the ids of its common controls.
struct FiveToneListShape {
    ListId list;
    const char* headerSection;  // grid header texts
    const char* nameKey;        // the generated name's text
    int frame, grid, add, del, caption;
    std::vector<PageId> refreshOnAddDelete;
};

class FiveToneListView : public CPageView {
    Q_OBJECT

  public:
    ~FiveToneListView() override;

    void OnUpdate() override;
    // Rebuilds the grid and shows the current entry.
    void LoadList();
    // Shows entry `index` (-1: none) in the detail panel.
    void ShowCurrent();

    ListPage& list() const { return *list_; }
    int current() const;

    // The form binder's host side.
    void store(int control, const form::Value& value);
    void runAfter(unsigned) {}

  protected:
    FiveToneListView(const DialogTemplate& tmpl, const ControlFactory& factory,
                     FiveToneListShape shape, std::vector<FiveToneField> fields, PageContext& ctx);

    std::uint8_t* record() const;  // the current entry's record (there must be one)

    // The page's set-up of its fixed lists (before the grid is built).
    virtual void fillLists() {}
    // The lists that name entries of other lists (their counts may change).
    virtual void fillLinkLists() {}
    // The reload that RefreshPage runs: the link lists again, then the current entry.
    void reloadLinkLists();
    // Repairs that run before an entry is shown.
    virtual void showRepairs() {}
    // Shows what the field table does not: own controls, enables. `index` is valid.
    virtual void showOwn(int /*index*/) {}
    // Stores an own control's value into the current entry.
    virtual void storeOwn(int /*control*/, const form::Value& /*value*/) {}

    // Helpers for the pages.
    QComboBox* combo(int id) const;
    void fill(int id, const std::vector<std::string>& items) const;
    // "<text of key> %d" for n = 1 to count.
    static std::vector<std::string> numbered(const char* key, int count, bool none = false);
    // The entries of a language list until the first empty one (at most `max`).
    static std::vector<std::string> langList(const char* section, int max = 256);
    // "%d" of first, first + step, ... (count entries), optionally after an "IDS_Close" entry.
    static std::vector<std::string> steps(int first, int step, int count, bool close = false);
    void setEnabled(int id, bool on) const;
    void setCaptionText(int id, const std::string& gbk) const;

    form::Binder<FiveToneListView> binder_{*this};
    FiveToneListShape shape_;

  private:
    std::vector<FiveToneField> fields_;
    std::vector<form::Row<FiveToneListView>> rows_;
    std::unique_ptr<FiveToneSelectorBinding> binding_;
    ListPage* list_ = nullptr;
};

}  // namespace cw
