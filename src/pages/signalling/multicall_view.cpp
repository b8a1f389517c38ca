/*
 * Lays out, binds and shows the Address and Status multicall groups, each from its own table of
 * control ids. addGroup writes the same 34 template slots for each group at its own x offset, and
 * addRows gives the binder one row per editable control. OnUpdate refills the numeric lists and
 * calls LoadPage, which reads each group through showMulticallGroup and sets values and enables.
 * store writes through the group's store functions and then shows the whole page again.
 */
#include "pages/signalling/multicall_view.h"

#include <QComboBox>
#include <array>

#include "image/dmr_doc.h"
#include "rules/signalling/five_tone_rules.h"
#include "shell/page_ops.h"
#include "widgets/edit_radio.h"

namespace cw {

namespace {

using K = ControlKind;
using V = CMuticallView;

constexpr int kDigitMode = 0;  // digits only
// Each group has 11 fixed controls, 8 group position boxes and 5 controls for each of 3 ranges: 34
// in all, 68 for the page.
constexpr int kPerGroup = 11 + 8 + 3 * 5;
constexpr const char* kNumbers[8] = {"1", "2", "3", "4", "5", "6", "7", "8"};
constexpr const char* kRangeNames[3] = {"Range 1", "Range 2", "Range 3"};

// The rows of one group; the Status group has three group lockout positions: the other five
// rows stay hidden.
constexpr void addGroup(std::array<ControlSpec, 2 * kPerGroup>& c, int at,
                        const MulticallControls& g, int positions, int x, const char* caption) {
    int n = at;
    c[n++] = {g.frame, K::GroupBox, 0, 0, {x, 8, 400, 452}, caption};
    c[n++] = {g.keypad, K::CheckBox, 0, g.frame, {x + 12, 30, 300, 22}, "Selection Keypad Enable"};
    c[n++] = {g.generalEnable, K::CheckBox,           0,
              g.frame,         {x + 12, 58, 300, 22}, "General Lockout Digit Enable"};
    c[n++] = {g.generalDigit - 1,     K::Label, 0, g.frame, {x + 30, 88, 200, 20},
              "General Lockout Digit"};
    c[n++] = {g.generalDigit, K::DropList, kNoText, g.frame, {x + 240, 86, 80, 24}};
    c[n++] = {g.positionEnable,
              K::CheckBox,
              0,
              g.frame,
              {x + 12, 118, 300, 22},
              "Position Lockout Digit Enable"};
    c[n++] = {g.positionDigit - 1,     K::Label, 0, g.frame, {x + 30, 148, 200, 20},
              "Position Lockout Digit"};
    c[n++] = {g.positionDigit, K::DropList, kNoText, g.frame, {x + 240, 146, 80, 24}};
    c[n++] = {g.position - 1, K::Label, 0, g.frame, {x + 30, 178, 200, 20}, "Position"};
    c[n++] = {g.position, K::DropList, kNoText, g.frame, {x + 240, 176, 80, 24}};
    c[n++] = {g.firstGroupPosition - 1,           K::Label, 0, g.frame, {x + 12, 208, 300, 20},
              "Positions for Group Lockout Digit"};
    // All eight box slots are written for both groups. A box at p >= positions gets no id, no text
    // and the hidden flag, so Status, built with three positions, hides boxes 4 to 8.
    for (int p = 0; p < 8; ++p)
        c[n++] = {p < positions ? g.firstGroupPosition + p : kNoId,
                  K::CheckBox,
                  p < positions ? 0 : kNoText,
                  g.frame,
                  {x + 12 + p * 46, 232, 44, 22},
                  kNumbers[p],
                  p >= positions};
    // Ranges sit 60 apart from y = 270, so range 3 is at y = 390 with its Min and Max edits at y =
    // 418.
    for (int k = 0; k < 3; ++k) {
        const int y = 270 + k * 60;
        c[n++] = {g.rangeEnable[k], K::CheckBox, 0, g.frame, {x + 12, y, 300, 22}, kRangeNames[k]};
        c[n++] = {g.rangeMin[k] - 1, K::Label, 0, g.frame, {x + 30, y + 30, 40, 20}, "Min"};
        c[n++] = {g.rangeMin[k], K::Edit, kNoText, g.frame, {x + 70, y + 28, 110, 24}};
        c[n++] = {g.rangeMax[k] - 1, K::Label, 0, g.frame, {x + 200, y + 30, 40, 20}, "Max"};
        c[n++] = {g.rangeMax[k], K::Edit, kNoText, g.frame, {x + 240, y + 28, 110, 24}};
    }
}

constexpr std::array<ControlSpec, 2 * kPerGroup> makeControls(const MulticallControls& a,
                                                              const MulticallControls& s) {
    std::array<ControlSpec, 2 * kPerGroup> c{};
    addGroup(c, 0, a, 8, 8, "Address");
    addGroup(c, kPerGroup, s, 3, 416, "Status");
    return c;
}

const std::array<ControlSpec, 2 * kPerGroup>& controls() {
    // Built once, on the first call, and kept for the life of the program for dialogTemplate to
    // use.
    static const auto c = makeControls(V::kAddress, V::kStatus);
    return c;
}

const DialogTemplate& dialogTemplate() {
    static const DialogTemplate t{V::kTemplateId, "Multicall", 824, 468, controls()};
    return t;
}

bool isRangeEdit(const MulticallControls& g, int id) {
    for (int k = 0; k < 3; ++k)
        if (id == g.rangeMin[k] || id == g.rangeMax[k]) return true;
    return false;
}

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    // Only the twelve range edits, six per group, become radio edits. Every other id returns
    // nullptr.
    if (!isRangeEdit(V::kAddress, c.id) && !isRangeEdit(V::kStatus, c.id)) return nullptr;
    return new CRadioEdit(host);
}

void addRows(std::vector<form::Row<V>>& rows, const MulticallControls& g, int positions) {
    using form::Coding;
    // Check boxes for the three flags come first, then list indexes for the two digits and the
    // position, then the position boxes, then each range as check, text, text.
    for (int id : {g.keypad, g.generalEnable, g.positionEnable})
        rows.push_back({.control = id, .coding = Coding::Check});
    for (int id : {g.generalDigit, g.positionDigit, g.position})
        rows.push_back({.control = id, .coding = Coding::Index});
    for (int p = 0; p < positions; ++p)
        rows.push_back({.control = g.firstGroupPosition + p, .coding = Coding::Check});
    for (int k = 0; k < 3; ++k) {
        rows.push_back({.control = g.rangeEnable[k], .coding = Coding::Check});
        rows.push_back({.control = g.rangeMin[k], .coding = Coding::Text});
        rows.push_back({.control = g.rangeMax[k], .coding = Coding::Text});
    }
}

void fillNumbers(QComboBox* box, int first, int count) {
    box->clear();
    // Items are the decimal numbers from first to first + count - 1. For example, first 1 and
    // count 3 give 1, 2 and 3.
    for (int n = 0; n < count; ++n) box->addItem(QString::number(first + n));
}

}  // namespace

CMuticallView::CMuticallView(PageContext& ctx) : CPageView(ctx, dialogTemplate(), makeControl) {
    addRows(rows_, kAddress, kMulticallAddress.positions);
    addRows(rows_, kStatus, kMulticallStatus.positions);
    binder_.connect(form_, rows_);
    form_.item(kAddress.frame)->setFocusPolicy(Qt::ClickFocus);
}

void CMuticallView::OnUpdate() {
    CPageView::OnUpdate();
    {
        form::Binder<V>::Filling filling(binder_);
        for (const auto* g : {&kAddress, &kStatus}) {
            // Both lockout digit lists offer 0 to 9 in both groups.
            fillNumbers(form_.item<QComboBox>(g->generalDigit), 0, 10);
            fillNumbers(form_.item<QComboBox>(g->positionDigit), 0, 10);
        }
        // The position lists start at 1, and showGroup turns the stored position into an index by
        // subtracting one.
        fillNumbers(form_.item<QComboBox>(kAddress.position), 1, kMulticallAddress.positions);
        fillNumbers(form_.item<QComboBox>(kStatus.position), 1, kMulticallStatus.positions);
    }
    // LoadPage opens its own Filling guard, after the guard of the block above has ended.
    LoadPage();
}

void CMuticallView::LoadPage() {
    form::Binder<V>::Filling filling(binder_);
    showGroup(kMulticallAddress, kAddress);
    showGroup(kMulticallStatus, kStatus);
}

void CMuticallView::showGroup(const MulticallGroup& g, const MulticallControls& c) {
    // The repairs of the digits, the position and the ranges are written by the show.
    const MulticallView v = showMulticallGroup(doc(), g);
    // Everything below the keypad box is disabled while the keypad is off. Each digit list, and
    // the position list, also needs its own enable box, and the range edits need their range box.
    auto enable = [this](int id, bool on) { form_.item(id)->setEnabled(on); };
    binder_.show(c.keypad, v.keypad);
    enable(c.generalEnable, v.keypad);
    binder_.show(c.generalEnable, v.generalEnable);
    enable(c.generalDigit, v.keypad && v.generalEnable);
    binder_.show(c.generalDigit, v.generalDigit);
    enable(c.positionEnable, v.keypad);
    binder_.show(c.positionEnable, v.positionEnable);
    enable(c.positionDigit, v.keypad && v.positionEnable);
    enable(c.position, v.keypad && v.positionEnable);
    binder_.show(c.positionDigit, v.positionDigit);
    binder_.show(c.position, v.position - 1);
    for (int p = 0; p < g.positions; ++p) {
        enable(c.firstGroupPosition + p, v.keypad);
        // Bit p of the mask drives box p + 1. A mask of 0b101 checks boxes 1 and 3.
        binder_.show(c.firstGroupPosition + p, (v.groupPositions >> p) & 1u);
    }
    for (int k = 0; k < 3; ++k) {
        enable(c.rangeEnable[k], v.keypad);
        binder_.show(c.rangeEnable[k], v.rangeEnable[k]);
        enable(c.rangeMin[k], v.keypad && v.rangeEnable[k]);
        enable(c.rangeMax[k], v.keypad && v.rangeEnable[k]);
        // Range edits are filled through SetMode, not the binder. The same call sets digit mode
        // and the group's character limit: 8 for Address, 3 for Status.
        form_.item<CRadioEdit>(c.rangeMin[k])->SetMode(kDigitMode, c.rangeChars, v.rangeMin[k]);
        form_.item<CRadioEdit>(c.rangeMax[k])->SetMode(kDigitMode, c.rangeChars, v.rangeMax[k]);
    }
}

void CMuticallView::store(int control, const form::Value& value) {
    // Each storeGroup compares the id only against its own group's table, so at most one of the
    // two calls writes.
    storeGroup(kMulticallAddress, kAddress, control, value);
    storeGroup(kMulticallStatus, kStatus, control, value);
    // Showing the page again after each store brings up the repairs and the new enables the write
    // may cause.
    LoadPage();
}

void CMuticallView::storeGroup(const MulticallGroup& g, const MulticallControls& c, int control,
                               const form::Value& value) {
    CDMRDoc& doc = this->doc();
    // Check boxes store on for any nonzero number; the lists pass the number on as it is.
    const bool on = value.number != 0;
    if (control == c.keypad) storeMulticallFlag(doc, g, MulticallFlag::Keypad, on);
    if (control == c.generalEnable) storeMulticallFlag(doc, g, MulticallFlag::GeneralLockout, on);
    if (control == c.positionEnable) storeMulticallFlag(doc, g, MulticallFlag::PositionLockout, on);
    if (control == c.generalDigit) storeMulticallDigit(doc, g, false, value.number);
    if (control == c.positionDigit) storeMulticallDigit(doc, g, true, value.number);
    if (control == c.position) storeMulticallPosition(doc, g, value.number);
    // The box offset is the bit index: the second box, at firstGroupPosition + 1, stores bit 1.
    if (control >= c.firstGroupPosition && control < c.firstGroupPosition + g.positions)
        storeMulticallGroupPosition(doc, g, control - c.firstGroupPosition, on);
    for (int k = 0; k < 3; ++k) {
        if (control == c.rangeEnable[k]) storeMulticallRangeEnable(doc, g, k, on);
        // A text the parsing refuses leaves the field as it was.
        if (control == c.rangeMin[k]) storeMulticallRange(doc, g, k, false, value.text);
        if (control == c.rangeMax[k]) storeMulticallRange(doc, g, k, true, value.text);
    }
}

}  // namespace cw
