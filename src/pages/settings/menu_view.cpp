// The menu page: its form (template 210) laid out from the groups of entries, set-up and the
// reload. Every check box and the reset-time list store through the field table.

#include "pages/settings/menu_view.h"

#include <vector>

#include "rules/settings/general_rules.h"
#include "rules/settings/settings_controls.h"
#include "rules/settings/settings_fields.h"
#include "rules/settings/settings_form_rules.h"

namespace cw {

namespace {

using K = ControlKind;

// The headings and the entries under each, in the order the form shows them; the headings
// of groups without visible entries and the entries the template hides come last, hidden.
struct EntryGroup {
    int heading;  // heading h: label menu::kFirstHeading + h
    std::vector<int> entries;
};

const std::vector<EntryGroup>& groups() {
    static const std::vector<EntryGroup> g = {
        {0, {1, 2}},                                                      // radio info
        {2, {3}},                                                         // zone
        {4, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},  // radio settings
        {5, {20, 21, 22, 23, 24, 25, 26, 27}},                            // tone settings
        {7, {29, 30, 31, 32, 33, 34, 60}},                                // digital contacts
        {8, {35, 36, 37, 38, 39}},                                        // enhanced services
        {9, {40, 41, 42, 43, 44, 45}},                                    // messages
        {10, {46, 47, 48, 49}},                                           // call log
        {11, {50, 51}},                                                   // scan
        {12, {52, 53, 54, 55, 56, 57, 58, 59}},                           // channel programming
    };
    return g;
}

// The columns fill from the top down; a group that would pass the bottom starts the next
// column. The group box and the page are as wide as the columns that come out of this.
constexpr int kLeft = 20;
constexpr int kColumnWidth = 230;
constexpr int kColumnRight = 226;  // where a column's entry labels end
constexpr int kResetTop = 28;      // the reset-time row, below the group box's title
constexpr int kTop = 64;
constexpr int kBottom = 520;
constexpr int kHeadingHeight = 24;
constexpr int kEntryHeight = 22;

void addEntry(std::vector<ControlSpec>& c, int k, int x, int y, bool hidden) {
    c.push_back(
        {menu::kFirstEntry + k, K::CheckBox, kNoText, menu::kGroup, {x, y, 20, 20}, "", hidden});
    c.push_back(
        {menu::kFirstLabel + k, K::Label, 0, menu::kGroup, {x + 22, y + 1, 196, 18}, "", hidden});
}

struct MenuForm {
    std::vector<ControlSpec> controls;
    int width = 0;
    int height = 0;
};

MenuForm layOutMenu() {
    MenuForm f;
    std::vector<ControlSpec>& c = f.controls;
    c.push_back({menu::kGroup, K::GroupBox, 0, 0, {}, "Menu"});  // sized below
    c.push_back({menu::kResetTimeLabel,
                 K::Label,
                 0,
                 menu::kGroup,
                 {kLeft, kResetTop + 2, 180, 20},
                 "Menu reset time"});
    c.push_back({menu::kResetTime, K::DropList, kNoText, menu::kGroup, {204, kResetTop, 80, 24}});
    int x = kLeft;
    int y = kTop;
    for (const EntryGroup& g : groups()) {
        const int height = kHeadingHeight + kEntryHeight * static_cast<int>(g.entries.size());
        if (y + height > kBottom) {
            x += kColumnWidth;
            y = kTop;
        }
        c.push_back(
            {menu::kFirstHeading + g.heading, K::Label, 0, menu::kGroup, {x, y, 210, 20}, ""});
        y += kHeadingHeight;
        for (int k : g.entries) {
            addEntry(c, k, x + 8, y, false);
            y += kEntryHeight;
        }
    }
    for (int k = 0; k < menu::kEntryCount; ++k)
        if (IsHiddenMenuEntry(k)) addEntry(c, k, kLeft, kBottom - 20, true);
    for (int id = menu::kFirstHeading; id < menu::kFirstHeading + menu::kHeadingCount; ++id)
        if (IsHiddenMenuHeading(id))
            c.push_back({id, K::Label, 0, menu::kGroup, {kLeft, kBottom - 20, 210, 20}, "", true});
    const int right = x + kColumnRight + 12;
    c.front().geometry = QRect(8, 8, right - 8, kBottom + 8);
    f.width = right + 8;
    f.height = kBottom + 24;
    return f;
}

const MenuForm& menuForm() {
    static const MenuForm f = layOutMenu();
    return f;
}

// The entries without a bit: a click only reloads the page.
constexpr int kReloadOnly[] = {menu::kFirstEntry + 61, menu::kFirstEntry + 62};

}  // namespace

const DialogTemplate kMenuTemplate{kMenuDialog, "Menu", menuForm().width, menuForm().height,
                                   menuForm().controls};

CMenuView::CMenuView(PageContext& ctx)
    : CFieldFormView(kMenuTemplate, {}, ctx, menu::kGroup, kReloadOnly) {}

void CMenuView::OnUpdate() {
    CPageView::OnUpdate();
    fillList(menu::kResetTime, MenuResetTimeEntries(programLangSource()));
    LoadPage();
}

}  // namespace cw
