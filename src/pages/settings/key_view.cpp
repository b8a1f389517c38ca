/*
 * Builds the keys page from a template computed at compile time. It holds one label and one
 * function list per programmable key, visible only for the first eight, plus the long-press spin
 * edit, the keypad input list and two one-touch grids. The form binder connects the key lists, the
 * long-press edit and the keypad list; each row commits through its own handler, which writes the
 * document and then calls ShowValues. The grids run through ListPage with bindings that read the
 * document. The column editors fill the shared choices_ when a drop-down opens, and each commit
 * maps the chosen position through that same table, so a commit relies on the items call made just
 * before it.
 */
#include "pages/settings/key_view.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPalette>
#include <array>

#include "image/dmr_doc.h"
#include "rules/settings/settings_fields.h"
#include "settings/lang_list.h"
#include "shell/page_ops.h"
#include "widgets/combo_fill.h"
#include "widgets/control_makers.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_span.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"

namespace cw {

namespace {

using C = CKeyView::Control;
using K = ControlKind;

// Keys 8 to 17 have no key on the radios this template serves: their controls stay hidden.
constexpr int kShownKeys = 8;

// Key rows start at y 8 and step 30 pixels per pair.
constexpr int kKeyRowY = 8;
constexpr int kKeyRowStep = 30;

// clang-format off
constexpr auto kKeyControls = [] {
    // Two controls per key, plus nine fixed controls added after the loop.
    std::array<ControlSpec, 2 * kProgrammableKeyCount + 9> rows{};
    std::size_t n = 0;
    constexpr const char* kCaptions[kShownKeys] = {
        "SK2 Short Press", "SK2 Long Press", "SK3 Short Press", "SK3 Long Press",
        "P1 Short Press", "P1 Long Press", "P2 Short Press", "P2 Long Press"};
    for (int k = 0; k < kProgrammableKeyCount; ++k) {
        const bool shown = k < kShownKeys;
        // Even keys go in the left column at x 8 and odd keys in the right column at x 400; key 3,
        // for example, lands at x 400, y 38.
        const int x = k % 2 ? 400 : 8;
        // Hidden keys all stack at the first row's position, so they take no room in the layout.
        const int y = kKeyRowY + kKeyRowStep * (shown ? k / 2 : 0);
        rows[n++] = {C::kKeyLabel0 + k, K::Label, 0, 0, {x, y + 4, 130, 20},
                     shown ? kCaptions[k] : "", !shown};
        rows[n++] = {C::kKeyList0 + k, K::DropList, kNoText, 0, {x + 136, y, 220, 24}, "", !shown};
    }
    // The row below the four visible pairs: 8 + 30 × 4 + 8 = 136.
    const int y = kKeyRowY + kKeyRowStep * (kShownKeys / 2) + 8;
    rows[n++] = {C::kLongPressLabel, K::Label, 0, 0, {8, y + 4, 130, 20}, "Long Press Duration"};
    rows[n++] = {C::kLongPress, K::Custom, kNoText, 0, {144, y, 60, 24}};
    rows[n++] = {C::kLongPressUpDown, K::Custom, kNoText, 0, {204, y, 18, 24}};
    rows[n++] = {C::kKeypadLabel, K::Label, 0, 0, {400, y + 4, 130, 20}, "Keypad Input"};
    rows[n++] = {C::kKeypad, K::DropList, kNoText, 0, {536, y, 220, 24}};
    rows[n++] = {C::kOneTouchGrid, K::Custom, kNoText, 0, {8, y + 40, 780, 116}};
    rows[n++] = {C::kOneTouchEditor, K::Custom, kNoText, 0, {8, y + 40, 100, 18}, "", true};
    rows[n++] = {C::kOneTouch2Grid, K::Custom, kNoText, 0, {8, y + 168, 270, 204}};
    rows[n++] = {C::kOneTouch2Editor, K::Custom, kNoText, 0, {8, y + 168, 100, 18}, "", true};
    return rows;
}();
// clang-format on
constexpr DialogTemplate kKeyTemplate{kKeyDialog, "Keys", 796,
                                      kKeyRowY + kKeyRowStep*(kShownKeys / 2) + 388, kKeyControls};

constexpr auto kRows = [] {
    // One row per key, then the long-press row and the keypad row.
    std::array<form::Row<CKeyView>, kProgrammableKeyCount + 2> rows{};
    for (int k = 0; k < kProgrammableKeyCount; ++k)
        rows[static_cast<std::size_t>(k)] = {.control = C::kKeyList0 + k,
                                             .coding = form::Coding::Index,
                                             .special = &CKeyView::OnKeyFunctionRange};
    // The long-press value is edited in tenths, and its up-down control steps the edit.
    rows[kProgrammableKeyCount] = {.control = C::kLongPress,
                                   .coding = form::Coding::Tenths,
                                   .upDown = C::kLongPressUpDown,
                                   .special = &CKeyView::OnLongPress};
    rows[kProgrammableKeyCount + 1] = {.control = C::kKeypad,
                                       .coding = form::Coding::Index,
                                       .special = &CKeyView::OnKeypadInputTypeSelChange};
    return rows;
}();

// The one-touch grids with their list editors, and the long-press time's spin edit.
ControlFactory ownControls() {
    // Only these controls are built here; every other kind in the template is left to the default
    // makers.
    return controlFactory({
        {C::kOneTouchGrid, widget<CGridCtrl>()},
        {C::kOneTouch2Grid, widget<CGridCtrl>()},
        {C::kOneTouchEditor, widget<CAddBox>()},
        {C::kOneTouch2Editor, widget<CAddBox>()},
        {C::kLongPress, widget<CSpanEdit>()},
        {C::kLongPressUpDown, widget<CUpDown>()},
    });
}

// A cell that cannot be edited: read-only, in the colours of a button face and grey text.
void greyed(GridCell& c, const QWidget* w) {
    // Read-only keeps the cell from opening an editor; the colours mark it as fixed.
    c.readOnly = true;
    c.background = w->palette().color(QPalette::Button);
    c.foreground = w->palette().color(QPalette::Disabled, QPalette::Text);
}

}  // namespace

// --- the one-touch lists ------------------------------------------------------------------------

class OneTouchBinding : public ListBinding {
  public:
    OneTouchBinding(PageContext& ctx, const QWidget* grid) : ctx_(ctx), grid_(grid) {}
    // Count equals capacity, so the list is fixed: every call is listed and Add and Delete are
    // refused.
    int count() override { return kOneTouchCapacity; }
    int capacity() override { return kOneTouchCapacity; }
    std::string cellText(int e, int col) override { return oneTouchCellText(ctx_.doc(), e, col); }
    void cellLook(int e, int col, GridCell& c) override {
        // Columns before kOneTouchTarget never grey; from it on, a cell greys when the document
        // rule says it is not editable for that entry.
        if (col >= kOneTouchTarget && !oneTouchCellEditable(ctx_.doc(), e, col)) greyed(c, grid_);
    }
    void fillRow(int e) override { fillOneTouchRow(ctx_.doc(), e); }
    std::optional<int> addEntry() override { return std::nullopt; }
    std::optional<int> deleteEntry(int) override { return std::nullopt; }

  private:
    PageContext& ctx_;
    const QWidget* grid_;
};

class OneTouch2Binding : public ListBinding {
  public:
    OneTouch2Binding(PageContext& ctx, const QWidget* grid) : ctx_(ctx), grid_(grid) {}
    int count() override { return kOneTouchList2Count; }
    int capacity() override { return kOneTouchList2Count; }
    std::string cellText(int j, int) override {
        const CDMRDoc& doc = ctx_.doc();
        // A stored word of 0 shows the "none" text; any other word is a contact number counted
        // from 1, so a word of 3 shows the name of contact 2.
        const int w = peekOneTouchWord(doc, oneTouchList2Word(j));
        return w == 0 ? g_Setting.GetLangString("IDS_NONE") : doc.GetDmrContactName(w - 1);
    }
    // Without the feature both columns stay fixed: nothing opens an editor.
    void cellLook(int, int col, GridCell& c) override {
        // Only column 1 can be greyed, and only while the feature is off for this document.
        if (col == 1 && !oneTouchList2Enabled(ctx_.doc())) greyed(c, grid_);
    }
    void fillRow(int j) override { oneTouchWord(ctx_.doc(), oneTouchList2Word(j)); }
    std::optional<int> addEntry() override { return std::nullopt; }
    std::optional<int> deleteEntry(int) override { return std::nullopt; }

  private:
    PageContext& ctx_;
    const QWidget* grid_;
};

// --- the page -----------------------------------------------------------------------------------

CKeyView::CKeyView(PageContext& ctx) : CPageView(ctx, kKeyTemplate, ownControls()) {
    // The binder reads kRows, whose special member pointers route each row's commit to its own
    // handler.
    binder_.connect(form_, kRows);
    // The label takes click focus only, so mouseReleaseEvent can move the focus onto it without
    // making it a Tab stop.
    form_.item(kLongPressLabel)->setFocusPolicy(Qt::ClickFocus);

    auto* grid1 = form_.item<CGridCtrl>(kOneTouchGrid);
    auto* box1 = form_.item<CAddBox>(kOneTouchEditor);
    binding1_ = std::make_unique<OneTouchBinding>(ctx, grid1);
    // A list column of list 1: the drop-down list filled for entry e, its choice committed.
    const auto listColumn = [this, box1](int col, int width) {
        return ListColumn{.width = width,
                          .editor = CellEditor::List,
                          .control = box1,
                          .items =
                              [this, col](int e) {
                                  // The choices are rebuilt for this entry and column each time
                                  // the list opens, and the commit below reads the same table.
                                  choices_ = oneTouchChoices(doc(), e, col);
                                  return choices_.texts;
                              },
                          .commit =
                              [this, col](int e, const EditValue& v) {
                                  // The selected position is resolved through choices_, which the
                                  // items call filled when the list opened.
                                  commitOneTouch(doc(), e, col, v.selection, choices_);
                                  return true;
                              }};
    };
    list1_ = new ListPage(
        this,
        {.headerSection = "OneTouchCall_List",
         .columns = {{.width = 110,
                      .align = Qt::AlignCenter,
                      .text = [](int e) { return g_Setting.GetLangItem("OneTouchCall_Item", e); }},
                     listColumn(kOneTouchMode, 70),
                     listColumn(kOneTouchTarget, 140),
                     listColumn(kOneTouchCallType, 100),
                     listColumn(kOneTouchQuickText, 340)}},
        *binding1_);
    list1_->attach(grid1);

    auto* grid2 = form_.item<CGridCtrl>(kOneTouch2Grid);
    binding2_ = std::make_unique<OneTouch2Binding>(ctx, grid2);
    list2_ = new ListPage(
        this,
        {.headerSection = "OneTouchCall_List2",
         .columns = {{.width = 110,
                      .align = Qt::AlignCenter,
                      .text = [](int j) { return g_Setting.GetLangItem("OneTouchCall_Item2", j); }},
                     {.width = 140,
                      .editor = CellEditor::List,
                      .control = form_.item<CAddBox>(kOneTouch2Editor),
                      .items =
                          [this](int) {
                              // The contact choices do not depend on the row, so the row argument
                              // is ignored.
                              choices_ = oneTouchContactChoices(doc());
                              return choices_.texts;
                          },
                      // Without the feature the list is fixed: nothing is stored.
                      .commit =
                          [this](int j, const EditValue& v) {
                              // Returning false tells the list that nothing was stored.
                              if (!oneTouchList2Enabled(doc())) return false;
                              commitOneTouch2(doc(), j, v.selection, choices_);
                              return true;
                          }}}},
        *binding2_);
    list2_->attach(grid2);
}

CKeyView::~CKeyView() = default;

void CKeyView::OnUpdate() {
    CPageView::OnUpdate();
    // The guard keeps enabling, filling and showing from counting as commits.
    form::Binder<CKeyView>::Filling filling(binder_);
    form_.item(kOneTouch2Grid)->setEnabled(oneTouchList2Enabled(doc()));
    // Keys enable in pairs: keys 0 and 1 follow pair 0, and key 5 follows pair 2.
    for (int k = 0; k < kProgrammableKeyCount; ++k)
        form_.item(kKeyList0 + k)->setEnabled(keyPairEnabled(doc(), k / 2));
    // Every key takes every function: position p stands for function p.
    const std::vector<std::string> functions = langItemsFixed("KEYFUNC", kKeyFunctionCount);
    for (int k = 0; k < kProgrammableKeyCount; ++k)
        fillCombo(form_.item<QComboBox>(kKeyList0 + k), functions);
    auto* longPress = form_.item<CSpanEdit>(kLongPress);
    // The span settings are assigned to the edit's SpanSettings base, which replaces its range and
    // step in one go.
    static_cast<SpanSettings&>(*longPress) = longPressSpan();
    // The long-press text is capped at three characters.
    longPress->setTextLimit(3);
    fillComboFromLanguage(form_.item<QComboBox>(kKeypad), "KeypadDefaultInputType");
    ShowValues();
    // The grids load after the field values, inside the same guard.
    LoadOneTouchList();
    LoadOneTouchList2();
}

void CKeyView::ShowValues() {
    form::Binder<CKeyView>::Filling filling(binder_);
    for (int k = 0; k < kProgrammableKeyCount; ++k)
        binder_.show(kKeyList0 + k, keyFunctionPosition(doc(), k));
    binder_.show(kLongPress, longPressTenths(doc()));
    // The raw stored byte is shown as the list position.
    binder_.show(kKeypad, *doc().at(kKeypadInputTypeAt));
}

void CKeyView::OnKeyFunctionRange(int control, const form::Value& v) {
    // The control's offset from the first list gives the key index; list kKeyList0 + 4 sets key 4.
    setKeyFunctionPosition(doc(), control - kKeyList0, v.number);
    // Every handler re-shows all values, so the controls reflect what the rules actually stored,
    // including any clamping.
    ShowValues();
}

void CKeyView::OnLongPress(int, const form::Value& v) {
    setLongPressTenths(doc(), v.number);
    ShowValues();
}

void CKeyView::OnKeypadInputTypeSelChange(int, const form::Value& v) {
    // A negative number means no selection, so nothing is stored, but the values are still shown
    // again.
    if (v.number >= 0) *doc().at(kKeypadInputTypeAt) = static_cast<std::uint8_t>(v.number);
    ShowValues();
}

void CKeyView::LoadOneTouchList() {
    list1_->LoadList();
}

void CKeyView::LoadOneTouchList2() {
    list2_->LoadList();
}

void CKeyView::mouseReleaseEvent(QMouseEvent* e) {
    // Only the left button moves the focus; any other button just passes through to the base
    // class.
    if (e->button() == Qt::LeftButton) form_.item(kLongPressLabel)->setFocus(Qt::MouseFocusReason);
    CPageView::mouseReleaseEvent(e);
}

}  // namespace cw
