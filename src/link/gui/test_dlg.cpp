/*
 * Builds the calibration dialog once from a table of groups, then binds each calibration field's
 * control to the document's calibration block. Edits store into the document when they lose focus,
 * while list picks and microphone gain changes store at once. Every store ends in `CollectValues`,
 * which writes the list selections back and redisplays all fields from the document, so the screen
 * shows what was actually stored. Read and Write each make a fresh transport and `CalibrationLink`
 * for one whole-block exchange; Read changes the document only on success. Save collects and
 * accepts; Cancel rejects, and stores already made stay in the document.
 */
#include "link/gui/test_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <deque>
#include <initializer_list>
#include <map>
#include <span>

#include "image/dmr_doc.h"
#include "link/calibration.h"
#include "link/gui/rw_dlg.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "shell/page_ops.h"
#include "widgets/combo_fill.h"
#include "widgets/edit_freq.h"
#include "widgets/edit_span.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"
#include "widgets/window_lang.h"

namespace cw {

namespace {

// --- the form, built once from the field table ----------------------------------------------

// A group of cells: its box (id = its caption's "Resource" key) and its controls, each with
// the label shown beside it.
struct Cell {
    // Control id of the cell's field; its label is shown to the left.
    int control;
    // This pointer must outlive the template, which is why numbered labels live in the form's
    // deque.
    const char* label;
};
struct Group {
    int id;
    const char* caption;
    // Selects the `kColumnX` entry and the running y of that column.
    int column;   // 0 left, 1 right
    int columns;  // cells per row
    std::vector<Cell> cells;
};

// Cells of a run of controls: "<label> 1", "<label> 2", ...
std::vector<Cell> numbered(int first, int count, const char* label,
                           std::deque<std::string>& texts) {
    std::vector<Cell> cells;
    for (int i = 0; i < count; ++i) {
        // A deque never moves existing elements on `push_back`, so the `c_str()` pointers of
        // earlier cells stay valid. For example, `numbered(first, 3, "Baseband", t)` gives ids
        // first, first+1 and first+2, labelled "Baseband 1" to "Baseband 3".
        texts.push_back(std::string(label) + " " + std::to_string(i + 1));
        cells.push_back({first + i, texts.back().c_str()});
    }
    return cells;
}

std::vector<Cell> operator+(std::vector<Cell> a, const std::vector<Cell>& b) {
    // Concatenates left then right, so a group's cells appear in the order they are written.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A cell is a 100-wide label plus a 78-wide field, leaving 6 units before the next cell.
constexpr int kCellWidth = 184;
constexpr int kLabelWidth = 100;
constexpr int kFieldWidth = 78;
constexpr int kRowHeight = 26;
constexpr int kGroupTop = 22;  // room for the group's caption
// A three-column group is 3 × 184 + 12 = 564 wide, so a left group ends at 580, 18 units before
// the right column.
constexpr int kColumnX[2] = {16, 598};
constexpr int kFormWidth = 1180;
constexpr int kFormHeight = 770;
constexpr int kMicEditWidth = 52;

struct CalibrationForm {
    // These are the numbered captions; the cells point into this deque.
    std::deque<std::string> texts;  // captions, kept in place for the template
    std::vector<ControlSpec> controls;
    DialogTemplate tmpl;
};

const CalibrationForm& calibrationForm() {
    // A function-local static: the form is built on the first call and reused by every later
    // dialog.
    static const CalibrationForm form = [] {
        CalibrationForm f;
        auto& t = f.texts;
        // Groups with column 0 stack down the left side and column 1 down the right, each in the
        // order listed here.
        const std::vector<Group> groups = {
            {3450,
             "Band and crystal",
             0,
             3,
             {{kCalibLowFreqId, "Lowest freq."},
              {kCalibHighFreqId, "Highest freq."},
              {kCalibVhfLowFreqId, "VHF lowest"},
              {kCalibVhfBandValueId, "VHF band value"},
              {kCalibTcxoId, "TCXO (MHz)"},
              {kCalibStabilityId, "Stability (MHz)"},
              {kCalibStabilityWordId, "Stability word"},
              {kCalibDivisionRatioId, "Digital ratio"},
              {kCalibDivisionRatioId + 1, "Analog ratio"},
              {kCalibRxCorrectionId, "RX correction"},
              {kCalibSquelchListId, "Digital squelch"},
              {CTestDlg::kVersionId, "Version"}}},
            {3451, "UHF", 0, 3,
             std::vector<Cell>{{kCalibUhfLowPowerId, "Low power, low"}} +
                 numbered(kCalibUhfLowPowerId + 1, 5, "4FSK", t) +
                 std::vector<Cell>{{kCalibUhfLowPowerId + 6, "Deviation low"},
                                   {kCalibUhfLowPowerId + 7, "Deviation mid"},
                                   {kCalibUhfLowPowerId + 8, "Deviation high"},
                                   {3536, "Volume low"},
                                   {3537, "Volume high"},
                                   {3542, "Varactor low"},
                                   {3543, "Varactor mid"},
                                   {3544, "Varactor high"}} +
                 numbered(kCalibTestRxFreqId, 1, "Test RX", t) +
                 std::vector<Cell>{{kCalibTestRxFreqId + 4, "Test RX 2"},
                                   {kCalibTestRxFreqId + 8, "Test RX 3"}} +
                 numbered(kCalibUhfPowerStepId, 15, "Power", t)},
            {3454, "RF module", 0, 3,
             std::vector<Cell>{{kCalibIfRangeId, "IF low"}, {kCalibIfRangeId + 1, "IF high"}} +
                 numbered(kCalibRfModuleId, 5, "RF value", t) +
                 std::vector<Cell>{{kCalibCrystalListId, "Ref. crystal"},
                                   {kCalibRfFreqId, "RF freq."}}},
            {3457, "Baseband and controller", 0, 3,
             numbered(kCalibBasebandId, 3, "Baseband", t) +
                 std::vector<Cell>{{kCalibBasebandId + 3, "Baseband 4"},
                                   {kCalibBasebandId + 4, "Baseband 5"}} +
                 numbered(kCalibControllerId, 3, "Controller", t)},
            {3452, "VHF", 1, 3,
             numbered(kCalibVhf4FskId, 5, "4FSK", t) +
                 std::vector<Cell>{{kCalibVhf4FskId + 5, "Deviation low"},
                                   {kCalibVhf4FskId + 6, "Deviation mid"},
                                   {kCalibVhf4FskId + 7, "Deviation high"}} +
                 numbered(3576, 3, "Power", t) +
                 std::vector<Cell>{{kCalibVhfTestRxFreqId, "Test RX 1"},
                                   {kCalibVhfTestRxFreqId + 4, "Test RX 2"},
                                   {kCalibVhfTestRxFreqId + 8, "Test RX 3"}} +
                 numbered(kCalibPowerStepId, 15, "Power step", t)},
            {3453, "VOX", 1, 3, numbered(kCalibVoxLevelId, 9, "VOX", t)},
            {3455,
             "Microphone",
             1,
             3,
             {{kCalibMicRegisterId, "Analog gain 0AH"},
              {kCalibMicRegisterId + 2, "Digital gain 41H"},
              {kCalibMicRegisterId + 4, "Modulation 44H"},
              {CTestDlg::kInternalMicId, "Internal mic"},
              {CTestDlg::kExternalMicId, "External mic"}}},
            {3456, "Squelch", 1, 3,
             numbered(kCalibSquelchLevelId, 6, "UHF", t) +
                 numbered(kCalibSquelchLevelId + 6, 6, "VHF", t)},
        };

        // The frame is pushed first so it is `c.front()` when its height is set after the loop.
        auto& c = f.controls;
        // The frame behind everything; it takes the focus on a click on the background. Its
        // height follows the groups (below).
        c.push_back({CTestDlg::kFocusId,
                     ControlKind::GroupBox,
                     kNoText,
                     0,
                     {8, 4, kFormWidth - 16, 0},
                     ""});
        // The next free y in each column; both start at 16.
        int y[2] = {16, 16};
        for (const Group& g : groups) {
            // The number of rows is the cell count divided by the columns, rounded up. UHF has 32
            // cells, so (32 + 2) / 3 = 11 rows and a height of 22 + 11 × 26 + 6 = 314.
            const int rows = (static_cast<int>(g.cells.size()) + g.columns - 1) / g.columns;
            const int x0 = kColumnX[g.column];
            const int height = kGroupTop + rows * kRowHeight + 6;
            c.push_back({g.id,
                         ControlKind::GroupBox,
                         0,
                         CTestDlg::kFocusId,
                         {x0, y[g.column], g.columns * kCellWidth + 12, height},
                         g.caption});
            for (std::size_t i = 0; i < g.cells.size(); ++i) {
                const Cell& cell = g.cells[i];
                // Cells fill row by row. Cell 4 of a three-column group lands in column 1, row 1:
                // x = x0 + 8 + 184, top = y + 22 + 26.
                const int x =
                    x0 + 8 + static_cast<int>(i % static_cast<std::size_t>(g.columns)) * kCellWidth;
                const int top =
                    y[g.column] + kGroupTop +
                    static_cast<int>(i / static_cast<std::size_t>(g.columns)) * kRowHeight;
                // The label is unnamed and parented to the group; it is 20 high at top + 2, so it
                // sits centred against the 22-high field.
                c.push_back({kNoId,
                             ControlKind::Label,
                             kNoText,
                             g.id,
                             {x, top + 2, kLabelWidth, 20},
                             cell.label});
                const QRect field{x + kLabelWidth, top, kFieldWidth, 22};
                // The internal mic cell is a 52-wide edit plus its up/down button, placed 2 units
                // to the right. It is not looked up in the field table, hence the `continue`.
                if (cell.control == CTestDlg::kInternalMicId) {
                    c.push_back({cell.control,
                                 ControlKind::Custom,
                                 kNoText,
                                 g.id,
                                 {field.x(), top, kMicEditWidth, 22}});
                    c.push_back({CTestDlg::kInternalMicUpDownId,
                                 ControlKind::Custom,
                                 kNoText,
                                 g.id,
                                 {field.x() + kMicEditWidth + 2, top, 22, 22}});
                    continue;
                }
                const CalibrationField* cf = findCalibrationField(cell.control);
                // A table field is a drop list if it is a list and a custom edit otherwise. A
                // control not in the table is the version edit or, like the external mic, a drop
                // list.
                const ControlKind kind =
                    !cf            ? (cell.control == CTestDlg::kVersionId ? ControlKind::Edit
                                                                           : ControlKind::DropList)
                    : cf->isList() ? ControlKind::DropList
                                   : ControlKind::Custom;
                c.push_back({cell.control, kind, kNoText, g.id, field});
            }
            // The next group in this column starts 6 units below this one.
            y[g.column] += height + 6;
        }
        // The gap under the lowest group keeps the two frames apart.
        c.front().geometry.setBottom(std::max(y[0], y[1]));
        // The check box and the four buttons share one row at y 704. The buttons sit 88 apart at
        // 820, 908, 996 and 1084, and the last one ends 16 units from the form's right edge.
        const int bottom = 704;
        c.push_back({CTestDlg::kWriteCalibrationId,
                     ControlKind::CheckBox,
                     0,
                     0,
                     {16, bottom, 420, 24},
                     "Send the calibration with the next write"});
        c.push_back({CTestDlg::kReadId,
                     ControlKind::Button,
                     0,
                     0,
                     {kFormWidth - 360, bottom, 80, 26},
                     "Read"});
        c.push_back({CTestDlg::kWriteId,
                     ControlKind::Button,
                     0,
                     0,
                     {kFormWidth - 272, bottom, 80, 26},
                     "Write"});
        c.push_back({CTestDlg::kSaveId,
                     ControlKind::Button,
                     0,
                     0,
                     {kFormWidth - 184, bottom, 80, 26},
                     "Save"});
        c.push_back({CTestDlg::kCancelId,
                     ControlKind::Button,
                     0,
                     0,
                     {kFormWidth - 96, bottom, 80, 26},
                     "Cancel"});
        // The template is made only after the last control is pushed, so it sees the complete
        // list.
        f.tmpl = DialogTemplate{CTestDlg::kTemplateId, "Calibration", kFormWidth, kFormHeight,
                                f.controls};
        return f;
    }();
    return form;
}

// The entry texts of a list field, made once per kind of list.
const QStringList& entryTexts(const CalibrationField& f) {
    // Lists with the same entry count and base share one text list. The crystal list's key uses -1
    // so it never shares with another list. A reference into a `std::map` stays valid when later
    // entries are inserted.
    static std::map<std::pair<int, int>, QStringList> cache;
    const auto key =
        std::make_pair(f.control == kCalibCrystalListId ? -1 : f.entries, static_cast<int>(f.base));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    QStringList texts;
    texts.reserve(f.entries);
    for (int i = 0; i < f.entries; ++i)
        texts.push_back(QString::fromStdString(CalibListEntryText(f, i)));
    return cache.emplace(key, std::move(texts)).first->second;
}

// The wait cursor while the dialog talks to the radio.
class WaitCursor {
  public:
    // The wait cursor is restored on every exit from the enclosing scope; since the type cannot be
    // copied, it is restored exactly once.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

CTestDlg::CTestDlg(PageContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    const CalibrationForm& cf = calibrationForm();
    // Frequency-type fields (MHz or Frequency) get a frequency edit, and other non-list table
    // fields a plain edit. Controls for which this returns null are left to `buildForm`.
    form_ = buildForm(this, cf.tmpl, [](const ControlSpec& c, QWidget* host) -> QWidget* {
        if (c.id == kInternalMicId) return new CSpanEdit(host);
        if (c.id == kInternalMicUpDownId) return new CUpDown(host);
        const CalibrationField* f = findCalibrationField(c.id);
        if (!f || f->isList()) return nullptr;
        if (f->form == CalibForm::MHz || f->form == CalibForm::Frequency)
            return new CFreqEdit(host);
        return new CLineEditBase(host);
    });
    setFixedSize(cf.tmpl.width, cf.tmpl.height);
    // Created before the field loop because each edit's focus-loss store is registered through it.
    stores_ = std::make_unique<FocusLostStores>(*this, form_.item<QPushButton>(kCancelId));

    // OnInitDialog.
    SetWindowLang(form_);
    // Each list is filled from the cached texts and kept in `m_pLists` by the field's offset,
    // which is how `list()` finds it again. Each edit stores its field when it loses focus.
    for (const CalibrationField& f : kCalibrationFields) {
        if (f.isList()) {
            auto* box = form_.item<QComboBox>(f.control);
            // Updates are turned off while the possibly long list is added, so the box is not
            // redrawn for each item.
            box->setUpdatesEnabled(false);
            box->addItems(entryTexts(f));
            box->setUpdatesEnabled(true);
            m_pLists[f.offset] = box;
            continue;
        }
        auto* e = edit(f);
        // Tenths and Word fields are limited to `kTenthsChars` characters.
        if (f.form == CalibForm::Tenths || f.form == CalibForm::Word) e->setMaxLength(kTenthsChars);
        stores_->connectStore(static_cast<CLineEditBase*>(e), &CLineEditBase::killFocus,
                              [this, id = f.control] { OnStoreField(id); });
    }
    // The version is only filled from a Read or Write reply and cannot be edited.
    form_.item<QLineEdit>(kVersionId)->setReadOnly(true);
    form_.item(kFocusId)->setFocusPolicy(Qt::ClickFocus);

    auto* calib = form_.item<QCheckBox>(kWriteCalibrationId);
    calib->setChecked(g_Setting.bWriteCalibration != 0);
    connect(calib, &QCheckBox::clicked, this, &CTestDlg::OnWriteCalibration);

    auto* mic = form_.item<CSpanEdit>(kInternalMicId);
    // The internal mic gain runs from 0 to 15 in steps of 1.
    mic->m_nMin = 0;
    mic->m_nMax = 15;
    mic->m_nStep = 1;
    // Losing focus stores the typed gain with no step (0); the up/down button passes its own step
    // direction.
    stores_->connectStore(mic, &CLineEditBase::killFocus, [this] { OnInternalMicChange(0); });
    connect(form_.item<CUpDown>(kInternalMicUpDownId), &CUpDown::stepped, this,
            &CTestDlg::OnInternalMicChange);
    auto* external = form_.item<QComboBox>(kExternalMicId);
    fillComboFromLanguage(external, "ExternalMicGain");
    connect(external, &QComboBox::activated, this, &CTestDlg::OnExternalMicChange);
    connect(form_.item<QComboBox>(kCalibSquelchListId), &QComboBox::activated, this,
            &CTestDlg::OnSquelchChange);

    // With `autoDefault` off, Enter never presses a button; `keyPressEvent` ignores Enter as well.
    for (const Form::Entry& e : form_.entries())
        if (auto* b = qobject_cast<QPushButton*>(e.widget.data())) b->setAutoDefault(false);
    connect(form_.item<QPushButton>(kSaveId), &QPushButton::clicked, this, &CTestDlg::OnSave);
    connect(form_.item<QPushButton>(kReadId), &QPushButton::clicked, this, &CTestDlg::OnRead);
    connect(form_.item<QPushButton>(kWriteId), &QPushButton::clicked, this, &CTestDlg::OnWrite);
    connect(form_.item<QPushButton>(kCancelId), &QPushButton::clicked, this, &QDialog::reject);

    // The version stays empty until the radio has answered a Read or Write.
    m_strVersion.clear();
    ShowValues();
}

QComboBox* CTestDlg::list(const CalibrationField& f) const {
    return m_pLists[f.offset];
}

QLineEdit* CTestDlg::edit(const CalibrationField& f) const {
    return form_.item<QLineEdit>(f.control);
}

void CTestDlg::ShowValues() {
    CDMRDoc& d = doc();
    const std::uint8_t* block = d.at(kCalibrationAt);
    for (const CalibrationField& f : kCalibrationFields) {
        if (f.isList()) {
            // A list's selection is derived from the raw calibration block.
            list(f)->setCurrentIndex(CalibListSelection(f, block));
            continue;
        }
        auto* e = static_cast<CLineEditBase*>(edit(f));
        const std::string text = CalibFieldText(f, d);
        // Frequency edits are also limited to `kFreqChars` characters and remember the text shown
        // in `m_strShown`.
        if (auto* freq = qobject_cast<CFreqEdit*>(e)) {
            freq->setTextLimit(kFreqChars);
            freq->m_strShown = text;
        }
        e->setTextBytes(text);
    }
    form_.item<QLineEdit>(kVersionId)->setText(qtext(m_strVersion));
    // One byte holds both microphone gains: the internal gain goes to the span edit and the
    // external gain to the list.
    const std::uint8_t gains = *d.at(kMicGainAt);
    form_.item<CSpanEdit>(kInternalMicId)->SetInt(0, InternalMicGain(gains));
    form_.item<QComboBox>(kExternalMicId)->setCurrentIndex(ExternalMicGain(gains));
}

void CTestDlg::CollectValues() {
    std::uint8_t* block = doc().at(kCalibrationAt);
    // The squelch list is skipped because `OnSquelchChange` stores it the moment it is picked.
    // Every other list selection is written into the block, then all fields are redisplayed from
    // the document.
    for (const CalibrationField& f : kCalibrationFields)
        if (f.isList() && f.control != kCalibSquelchListId)
            StoreCalibListSelection(f, list(f)->currentIndex(), block);
    ShowValues();
}

void CTestDlg::OnStoreField(int control) {
    const CalibrationField* f = findCalibrationField(control);
    if (!f || f->isList()) return;
    // The edit's text is converted to GBK bytes before it is parsed into the field.
    StoreCalibFieldText(*f, gbkText(edit(*f)->text()), doc());
    // The highest built-in frequency only stores: its edit keeps what was typed.
    if (control == kCalibHighFreqId) return;
    CollectValues();
}

void CTestDlg::OnSquelchChange() {
    const CalibrationField& f = *findCalibrationField(kCalibSquelchListId);
    // Stores the picked squelch level, then rewrites the other lists and redisplays everything.
    StoreCalibListSelection(f, list(f)->currentIndex(), doc().at(kCalibrationAt));
    CollectValues();
}

void CTestDlg::OnInternalMicChange(int direction) {
    // The gain is the edit's value after stepping by `direction`; 0, on focus loss, takes the
    // typed value as it is.
    const int gain = form_.item<CSpanEdit>(kInternalMicId)->StepInt(direction);
    std::uint8_t* b = doc().at(kMicGainAt);
    *b = WithInternalMicGain(*b, gain);
    CollectValues();
}

void CTestDlg::OnExternalMicChange() {
    const int gain = form_.item<QComboBox>(kExternalMicId)->currentIndex();
    // An index of -1 (nothing picked) leaves the gain byte as it is, but the values are still
    // redisplayed.
    if (gain >= 0) {
        std::uint8_t* b = doc().at(kMicGainAt);
        *b = WithExternalMicGain(*b, gain);
    }
    CollectValues();
}

void CTestDlg::OnWriteCalibration() {
    g_Setting.bWriteCalibration = form_.item<QCheckBox>(kWriteCalibrationId)->isChecked() ? 1 : 0;
}

void CTestDlg::OnSave() {
    CollectValues();
    accept();
}

void CTestDlg::OnRead() {
    // The reply goes into a local block first, so a failed read leaves the document untouched.
    std::array<std::uint8_t, kCalibrationSize> block{};
    const char* error = nullptr;
    OpenFailure failure;
    {
        WaitCursor wait;
        auto transport = CRWDlg::serviceTransport(ctx_);
        CalibrationLink link(*transport);
        if (!link.ReadBlock(block)) {
            // The error key and the open failure are captured inside the scope because the
            // transport is destroyed at its end. The error box is shown only after the wait cursor
            // is gone.
            error = link.errorKey();
            failure = transport->lastOpenFailure();
        }
        // The version is replaced only when the reply carried one, so a failed exchange keeps the
        // last version shown.
        if (!link.versionText().empty()) m_strVersion = link.versionText();
        m_nAckMode = link.ackMode();
    }
    if (error) {
        ctx_.messageBox(this, CRWDlg::linkErrorText(error, failure),
                        g_Setting.GetLangString("IDS_ERROR"), MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    // Only `ShowValues` runs here, not `CollectValues`, which would write the old on-screen list
    // selections over the block just read.
    std::copy(block.begin(), block.end(), doc().at(kCalibrationAt));
    ctx_.messageBoxKey(this, "IDS_PROMPT_READSUCC", "IDS_PROMPT_READ");
    ShowValues();
}

void CTestDlg::OnWrite() {
    // Collecting first puts any list selection not yet stored into the block that is sent.
    CollectValues();
    const char* error = nullptr;
    OpenFailure failure;
    {
        WaitCursor wait;
        auto transport = CRWDlg::serviceTransport(ctx_);
        CalibrationLink link(*transport);
        // A span of exactly `kCalibrationSize` bytes over the document's block.
        const std::span<const std::uint8_t, kCalibrationSize> block(doc().at(kCalibrationAt),
                                                                    kCalibrationSize);
        if (!link.WriteBlock(block)) {
            error = link.errorKey();
            failure = transport->lastOpenFailure();
        }
        if (!link.versionText().empty()) m_strVersion = link.versionText();
        m_nAckMode = link.ackMode();
    }
    if (error) {
        ctx_.messageBox(this, CRWDlg::linkErrorText(error, failure),
                        g_Setting.GetLangString("IDS_ERROR"), MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    ctx_.messageBoxKey(this, "IDS_PROMPT_WRITESUCC", "IDS_PROMPT_WRITE");
}

void CTestDlg::keyPressEvent(QKeyEvent* e) {
    // Enter does nothing here (the dialog has no OK); Escape still closes it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

void CTestDlg::mouseReleaseEvent(QMouseEvent* e) {
    // A left click on the background gives the frame the focus; that takes focus off the current
    // edit and stores its field.
    if (e->button() == Qt::LeftButton) form_.item(kFocusId)->setFocus(Qt::MouseFocusReason);
    QDialog::mouseReleaseEvent(e);
}

}  // namespace cw
