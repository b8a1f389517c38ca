// The channel list page: its form, its binding to the channel records and its buttons.

#include "pages/channels/dch_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "rules/channels/channel_list_rules.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "shell/page_table.h"
#include "widgets/control_makers.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_freq.h"
#include "widgets/edit_hy.h"
#include "widgets/grid_ctrl.h"
#include "widgets/list_page.h"

namespace cw {

namespace {

// Byte limit for the grid's name editor, made with textEdit below; the channel editor's alias edit
// is made with 10.
constexpr int kNameBytes = 16;

// The row's colours: the current channel's row stands out, read-only cells are greyed.
const QColor kCurrentEditable(140, 255, 251);
// A darker shade of kCurrentEditable, used only on the current row; a read-only cell on any other
// row takes the palette's Button colour instead.
const QColor kCurrentReadOnly(94, 173, 170);

using K = ControlKind;
// The grid fills 8..1056 by 8..554, and the button row sits below it at 564. The four custom
// editors after the grid are made hidden at the origin. The constructor also disables them and
// hands them to the list as its cell editors.
constexpr ControlSpec kDchControls[] = {
    {IDC_DCH_GRID, K::Custom, kNoText, 0, {8, 8, 1048, 546}},
    {IDC_DCH_NAME, K::Custom, kNoText, 0, {0, 0, 120, 20}, "", true},
    {IDC_DCH_FREQ, K::Custom, kNoText, 0, {0, 0, 85, 20}, "", true},
    {IDC_DCH_LIST, K::Custom, kNoText, 0, {0, 0, 100, 20}, "", true},
    {IDC_DCH_TONE, K::Custom, kNoText, 0, {0, 0, 75, 20}, "", true},
    {IDC_DCH_ADD, K::Button, 0, 0, {8, 564, 84, 26}, "Add"},
    {IDC_DCH_DELETE, K::Button, 0, 0, {100, 564, 84, 26}, "Delete"},
    {IDC_DCH_FIRST, K::Button, 0, 0, {220, 564, 36, 26}, "|<"},
    {IDC_DCH_PREV, K::Button, 0, 0, {260, 564, 36, 26}, "<"},
    {IDC_DCH_PAGE, K::Edit, kNoText, 0, {302, 566, 44, 22}},
    {IDC_DCH_PAGES, K::Label, kNoText, 0, {350, 566, 44, 22}, "/1"},
    {IDC_DCH_NEXT, K::Button, 0, 0, {398, 564, 36, 26}, ">"},
    {IDC_DCH_LAST, K::Button, 0, 0, {438, 564, 36, 26}, ">|"},
    {IDC_DCH_EXPORT, K::Button, 0, 0, {860, 564, 94, 26}, "Export CSV"},
    {IDC_DCH_IMPORT, K::Button, 0, 0, {962, 564, 94, 26}, "Import CSV"},
};
// 1064 leaves an 8 margin right of the grid (8+1048 = 1056), and 600 clears the button row's
// bottom at 564+26 = 590.
constexpr DialogTemplate kDchTemplate{IDD_DCH, "Channels", 1064, 600, kDchControls};

}  // namespace

// --- the binding -----------------------------------------------------------------------------

class CDchView::Binding : public ListBinding {
  public:
    // The view owns this binding through binding_, so the reference lives as long as the binding
    // does.
    explicit Binding(CDchView& view) : view_(view) {}

    int count() override {
        // Every reload starts here: the next row filled runs the reference repair again.
        fixedSinceChange_ = false;
        return view_.doc().channelCount();
    }
    // The list is given the fixed CHANNEL_CAPACITY as its bound, not the current count.
    int capacity() override { return CHANNEL_CAPACITY; }
    void refuseTakenName(QWidget* page) override {
        // Uses the same message key as the channel editor's name commit, so a taken name gets one
        // wording on both pages.
        view_.ctx().messageBoxKey(page, "IDS_NAME_EXIST", {}, MsgButtons::Ok, MsgIcon::Warning);
    }

    // The number column keeps the grid's own look. Elsewhere, the current row's cells take
    // kCurrentEditable, or kCurrentReadOnly when read-only. Read-only cells on other rows take the
    // Button colour, and editable ones keep their background. Read-only text is greyed on every
    // row; e.g. a read-only cell of the current row gets background 94,173,170 and disabled text.
    void cellLook(int index, int col, GridCell& cell) override {
        if (col == kColNumber) return;
        const bool readOnly = channelCellReadOnly(view_.doc(), col, index);
        const QPalette& pal = view_.palette();
        cell.readOnly = readOnly;
        if (index == view_.currentChannel())
            cell.background = readOnly ? kCurrentReadOnly : kCurrentEditable;
        else if (readOnly)
            cell.background = pal.color(QPalette::Button);
        if (readOnly) cell.foreground = pal.color(QPalette::Disabled, QPalette::Text);
    }

    // The index is ignored; only the flag decides. After count() clears it, a page of
    // CHANNEL_GRID_ROWS rows runs the reference repair on the first row filled only.
    void fillRow(int /*index*/) override {
        // Showing a row writes the repairs of every channel's references. A second run
        // before anything changed would find nothing to do, so a page of rows runs it once.
        if (fixedSinceChange_) return;
        view_.doc().FixChannelReferences();
        // Set after the repair, so the rows that follow skip it until count(), addEntry,
        // deleteEntry or invalidate clears the flag.
        fixedSinceChange_ = true;
    }

    // Every pick moves the channel editor to this channel.
    void cellPicked(int index, int) override { view_.ctx().syncChannel(&view_, index); }

    std::string name(int index) override { return view_.doc().GetChannelName(index); }

    // Adding or deleting changes the set of channels, so the flag is cleared and the next fill
    // repairs references again. The answer from addChannel or deleteChannel is passed through as
    // it is.
    std::optional<int> addEntry() override {
        fixedSinceChange_ = false;
        return addChannel(view_.doc());
    }
    std::optional<int> deleteEntry(int index) override {
        fixedSinceChange_ = false;
        return deleteChannel(view_.doc(), index);
    }

    // Called from listSpec's stored lambda after every cell commit, and from OnSyncChannel before
    // FillRows, so the next row filled runs the repair again.
    void invalidate() { fixedSinceChange_ = false; }

  private:
    CDchView& view_;
    // Starts false, so the first row ever filled runs the repair.
    bool fixedSinceChange_ = false;
};

// --- the columns -----------------------------------------------------------------------------

// The number, the eleven fields of a channel, then ">>" to the channel editor. Names, the RX
// group list, the contact and the DMR ID read from the left; the rest is centred. A stored
// value moves the channel editor to the channel.
ListPageSpec CDchView::listSpec() {
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    // A negative width from the language file becomes 0 here. applyColumnWidths instead skips a
    // negative width and leaves that column as it is.
    const auto width = [](int c) {
        return std::max(0, g_Setting.LangReader.GetInt("DCH_GRID_COL_Length", std::to_string(c)));
    };
    const auto text = [this](int col) {
        return [this, col](int i) { return GetChannelCellText(doc(), col, i); };
    };
    // The shared tail of every cell commit. The repair flag is cleared whether or not the value
    // was taken, but the editor syncs only on success. Frequency commits pass on
    // commitChannelFreq's answer. Tone, choice and name commits always pass true, so they always
    // sync.
    const auto stored = [this](int i, bool ok) {
        binding_->invalidate();
        if (ok) ctx().syncChannel(this, i);
        return ok;
    };
    const auto freq = [this, stored](int col) {
        return [this, col, stored](int i, const EditValue& v) {
            return stored(i, commitChannelFreq(doc(), i, col, v.text));
        };
    };
    const auto tone = [this, stored](int col) {
        return [this, col, stored](int i, const EditValue& v) {
            commitChannelTone(doc(), i, col, v.text);
            return stored(i, true);
        };
    };
    const auto choices = [this](int col) {
        return [this, col](int) { return channelChoiceItems(doc(), col); };
    };
    const auto choice = [this, stored](int col) {
        return [this, col, stored](int i, const EditValue& v) {
            commitChannelChoice(doc(), i, col, v.selection);
            return stored(i, true);
        };
    };
    // Builds a drop-list column from the helpers above: its items come from channelChoiceItems and
    // its commit writes the picked selection for that column.
    const auto list = [&](int col, Qt::Alignment align) {
        return ListColumn{.width = width(col),
                          .align = align,
                          .text = text(col),
                          .editor = CellEditor::List,
                          .items = choices(col),
                          .commit = choice(col)};
    };
    // Built apart so a change of channel type also refreshes the emergency page; the column then
    // takes its place after the TX frequency.
    ListColumn type = list(kColType, centre);
    type.refresh = {PageId::DmrEmergency};
    return {
        .headerSection = "DCH_GRID_COL",
        .columns =
            {
                {.width = width(kColNumber), .align = centre},
                {.width = width(kColName),
                 .align = left,
                 .text = text(kColName),
                 .editor = CellEditor::Text,
                 .commit =
                     [this, stored](int i, const EditValue& v) {
                         // This lambda does no duplicate check of its own; uniqueName and the
                         // binding's refuseTakenName are the list's side of that.
                         doc().SetChannelName(i, v.text);
                         return stored(i, true);
                     },
                 .uniqueName = true,
                 .refresh = {PageId::Zones, PageId::DmrEmergency, PageId::ScanLists}},
                {.width = width(kColRxFreq),
                 .align = centre,
                 .text = text(kColRxFreq),
                 .editor = CellEditor::Freq,
                 .commit = freq(kColRxFreq)},
                {.width = width(kColTxFreq),
                 .align = centre,
                 .text = text(kColTxFreq),
                 .editor = CellEditor::Freq,
                 .commit = freq(kColTxFreq)},
                type,
                list(kColRxGroup, left),
                list(kColPower, centre),
                list(kColWideNarrow, centre),
                {.width = width(kColRxTone),
                 .align = centre,
                 .text = text(kColRxTone),
                 .editor = CellEditor::Tone,
                 .commit = tone(kColRxTone)},
                {.width = width(kColTxTone),
                 .align = centre,
                 .text = text(kColTxTone),
                 .editor = CellEditor::Tone,
                 .commit = tone(kColTxTone)},
                list(kColContact, left),
                list(kColDmrId, left),
                {.width = width(kColOpen),
                 .align = centre,
                 .text = [](int) { return std::string(">>"); },
                 .action = [this](int) { ctx().openPage(PageId::ChannelEditor); }},
            },
        .fixedNumberColumn = true,
        .headerHeight = 36,
        .rowHeight = 20,
        .headerWrap = true,
        .rowsPerPage = CHANNEL_GRID_ROWS,
        .initialCurrent = -1,  // no row stands out until a cell is picked or a sync arrives
        .refreshOnAddDelete = {PageId::Zones, PageId::DmrEmergency, PageId::ScanLists},
    };
}

// --- the page --------------------------------------------------------------------------------

CDchView::CDchView(PageContext& ctx)
    : CPageView(ctx, kDchTemplate,
                controlFactory({
                    {IDC_DCH_GRID, widget<CGridCtrl>()},
                    {IDC_DCH_NAME, textEdit(kNameBytes)},
                    {IDC_DCH_FREQ, widget<CFreqEdit>()},
                    {IDC_DCH_LIST, widget<CAddBox>()},
                    {IDC_DCH_TONE, widget<CCodeBox>()},
                })),
      grid_(form_.item<CGridCtrl>(IDC_DCH_GRID)),
      nameEdit_(form_.item<CHyEdit>(IDC_DCH_NAME)),
      freqEdit_(form_.item<CFreqEdit>(IDC_DCH_FREQ)),
      listBox_(form_.item<CAddBox>(IDC_DCH_LIST)),
      toneBox_(form_.item<CCodeBox>(IDC_DCH_TONE)) {
    // The four cell editors start hidden and disabled; the list receives them through setEditor
    // below.
    for (QWidget* editor :
         std::initializer_list<QWidget*>{nameEdit_, freqEdit_, listBox_, toneBox_}) {
        editor->hide();
        editor->setEnabled(false);
    }

    // The binding must exist before listSpec runs and the ListPage is built on it. The commit
    // lambdas call binding_->invalidate, and the list is given *binding_.
    binding_ = std::make_unique<Binding>(*this);
    list_ = new ListPage(this, listSpec(), *binding_);
    list_->setEditor(CellEditor::Text, nameEdit_);
    list_->setEditor(CellEditor::Freq, freqEdit_);
    list_->setEditor(CellEditor::List, listBox_);
    list_->setEditor(CellEditor::Tone, toneBox_);
    // Delete is wired here, not by the list: it acts only on a channel of the list.
    list_->attach(grid_, form_.item<QAbstractButton>(IDC_DCH_ADD));
    // Kept so updateDeleteButton and OnDelete can enable it and give it focus.
    deleteButton_ = form_.item<QAbstractButton>(IDC_DCH_DELETE);
    list_->attachPager(
        form_.item<QAbstractButton>(IDC_DCH_FIRST), form_.item<QAbstractButton>(IDC_DCH_PREV),
        form_.item<QAbstractButton>(IDC_DCH_NEXT), form_.item<QAbstractButton>(IDC_DCH_LAST),
        form_.item<QLineEdit>(IDC_DCH_PAGE), form_.item<QLabel>(IDC_DCH_PAGES));
    // The page itself takes focus on a click and is named as the list's background focus.
    setFocusPolicy(Qt::ClickFocus);
    list_->setBackgroundFocus(this);
    list_->setRefreshPage(pageRefresh());

    connect(deleteButton_, &QAbstractButton::clicked, this, &CDchView::OnDelete);
    connect(form_.item<QAbstractButton>(IDC_DCH_EXPORT), &QAbstractButton::clicked, this,
            &CDchView::OnExportCsv);
    connect(form_.item<QAbstractButton>(IDC_DCH_IMPORT), &QAbstractButton::clicked, this,
            &CDchView::OnImportCsv);
    // Add and Delete change the list outside a reload of ours.
    connect(list_, &ListPage::listChanged, this, [this] { updateDeleteButton(); });
    // Each press of Add also syncs the channel editor to the row the list holds as current.
    connect(form_.item<QAbstractButton>(IDC_DCH_ADD), &QAbstractButton::clicked, this,
            [this] { this->ctx().syncChannel(this, list_->current()); });
}

CDchView::~CDchView() = default;

// -1 until a cell is picked or a sync arrives (initialCurrent), so at first cellLook highlights no
// row.
int CDchView::currentChannel() const {
    return list_->current();
}

// The two combo-like editors are given the grid as focus owner on each update, before the list
// reloads.
void CDchView::OnUpdate() {
    CPageView::OnUpdate();
    listBox_->setFocusOwner(grid_);
    toneBox_->setFocusOwner(grid_);
    LoadList();
}

// The widths come after the reload because applyColumnWidths compares the grid's new row count.
// The Delete button comes last because the channel count may have changed.
void CDchView::LoadList() {
    list_->LoadList();
    applyColumnWidths();
    updateDeleteButton();
}

// E.g. a reload that keeps the same number of rows returns at once. A different count is stored in
// gridRows_, and all CHANNEL_GRID_COLUMNS widths are read again.
void CDchView::applyColumnWidths() {
    // The widths are read again only when the number of rows changes.
    if (grid_->rowCount() == gridRows_) return;
    gridRows_ = grid_->rowCount();
    for (int c = 0; c < CHANNEL_GRID_COLUMNS; ++c) {
        const int w = g_Setting.LangReader.GetInt("DCH_GRID_COL_Length", std::to_string(c));
        if (w >= 0) grid_->setColumnWidth(c, w);
    }
}

void CDchView::updateDeleteButton() {
    // Enabled only with two or more channels, matching OnDelete's count <= 1 guard; a null button
    // is skipped.
    if (deleteButton_) deleteButton_->setEnabled(doc().channelCount() > 1);
}

// The current row moves first, then the flag is cleared. FillRows then runs the repair again and
// draws the highlight on the new row without a full reload.
void CDchView::OnSyncChannel(int channel) {
    list_->setCurrent(channel);
    binding_->invalidate();
    list_->FillRows();
}

void CDchView::OnAdd() {
    // The list's own Add (Binding::addEntry, reload, refreshes), then the sync the button's
    // own connection posts.
    list_->OnAdd();
    ctx().syncChannel(this, list_->current());
}

void CDchView::OnDelete() {
    // An open cell edit is committed first, so its value lands on the row it was opened on before
    // the delete shifts the indexes.
    list_->commitOpenEditor();
    // Only a channel of the list can be deleted: not a VFO brought by a sync, and nothing
    // while no channel is current.
    const int current = list_->current();
    const int count = doc().channelCount();
    // E.g. count 1 returns, and current -1 (nothing picked) returns. Current 5 with 5 channels
    // also returns, since index 5 is past the list.
    if (count <= 1 || current < 0 || current >= count) return;
    list_->OnDelete();
    // Focus goes back to Delete, then the channel editor follows whatever row the list made
    // current after the delete.
    if (deleteButton_) deleteButton_->setFocus(Qt::OtherFocusReason);
    ctx().syncChannel(this, list_->current());
}

}  // namespace cw
