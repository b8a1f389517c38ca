// The APRS page: its form (template 103), the rows that bind its controls, set-up, loading
// and showing, and the handlers with a rule of their own.

#include "pages/settings/aprs_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <utility>
#include <vector>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/list_settings_records.h"
#include "rules/settings/aprs_rules.h"
#include "rules/settings/general_rules.h"
#include "shell/page_ops.h"
#include "widgets/combo_fill.h"
#include "widgets/control_makers.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_freq.h"
#include "widgets/edit_hy.h"
#include "widgets/icon_store.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

using K = ControlKind;
using form::Coding;
using namespace aprs;

// A bit in a row's after-steps; runAfter reloads the whole page when it is set.
constexpr unsigned kShow = 1;
// Ids of the page's group box and of its two column boxes.
constexpr int kPageGroup = 1393;
constexpr int kDigitalGroup = 2410;
constexpr int kAnalogGroup = 2411;
// The upload ID edit takes at most this many bytes.
constexpr int kUploadIdChars = 8;
// Character limit of the latitude and longitude edits.
constexpr int kCoordinateChars = 11;

// A label and its control on line r of a column: the control's kind and width.
struct Line {
    // kNoId means the line has no label but still takes a line's height.
    int label;
    int control;
    K kind;
    int width = 140;
    const char* caption = "";
};

// Built once; the order of the lines is their order down the column.
const std::vector<Line>& digitalLines() {
    static const std::vector<Line> lines = [] {
        std::vector<Line> l{{1325, kCallType, K::DropList, 140, "Call type"}};
        // One line per report channel, each with the same caption and label ids counting up from
        // 1460.
        for (int k = 0; k < kReportChannelCount; ++k)
            l.push_back({1460 + k, kFirstReportChannel + k, K::DropList, 180, "Report channel"});
        l.push_back({1329, kAutoReportTime, K::DropList, 100, "Auto report time"});
        l.push_back({1331, kPttInterval, K::DropList, 100, "PTT report interval"});
        l.push_back({1340, kFixedBeacon, K::DropList, 100, "Fixed beacon"});
        l.push_back({1323, kLatitude, K::Custom, 110, "Latitude"});
        l.push_back({1342, kNorthSouth, K::DropList, 60, "N/S"});
        l.push_back({1344, kLongitude, K::Custom, 110, "Longitude"});
        l.push_back({1346, kEastWest, K::DropList, 60, "E/W"});
        l.push_back({1353, kUploadId, K::Custom, 110, "Upload ID"});
        return l;
    }();
    return lines;
}

// The symbol line has no label and sits under the symbol table line.
const std::vector<Line>& analogLines() {
    static const std::vector<Line> lines = [] {
        std::vector<Line> l{
            {2412, kCallSign, K::Custom, 100, "Call sign"},
            {2414, kSsid, K::DropList, 60, "TX SSID"},
            {2416, kPath1, K::Custom, 80, "Path 1"},
            {2419, kPath2, K::Custom, 80, "Path 2"},
            {2422, kSymbolTable, K::DropList, 140, "Symbol table"},
            {kNoId, kSymbol, K::DropList, 140, ""},
            {2425, kDescription, K::Custom, 180, "Description"},
            {2428, kTxDelay, K::DropList, 80, "TX delay"},
            {2430, kTone, K::Custom, 80, "TX sub-audio"},
            {2432, kPreCarrier, K::DropList, 80, "Pre-carrier time"},
            {2434, kPower, K::DropList, 100, "TX power"},
            {2436, kBandwidth, K::DropList, 100, "Bandwidth"},
            {2438, kSideTone, K::CheckBox, 22, "Side tone"},
        };
        // The layout makes eight frequency lines, while ownControls and rows create and bind
        // kTxFrequencyCount of them, so the two counts go together.
        for (int k = 0; k < 8; ++k)
            l.push_back({2440 + k, kFirstTxFrequency + k, K::Custom, 100, "TX frequency"});
        return l;
    }();
    return lines;
}

constexpr int kRow = 26;
// The two columns' group boxes start below the title of the page's group box, and their
// first lines below their own titles.
constexpr int kColumnTop = 28;
// Here 48: the first line starts 20 below the column boxes' top.
constexpr int kTop = kColumnTop + 20;

// Each label stands at x and its control 152 to the right; every line takes kRow, with or without
// a label.
void addLines(std::vector<ControlSpec>& c, const std::vector<Line>& lines, int group, int x) {
    int y = kTop;
    for (const Line& l : lines) {
        if (l.label != kNoId)
            c.push_back({l.label, K::Label, 0, group, {x, y + 2, 150, 20}, l.caption});
        c.push_back({l.control, l.kind, kNoText, group, {x + 152, y, l.width, 22}});
        y += kRow;
    }
}

std::vector<ControlSpec> buildControls() {
    std::vector<ControlSpec> c;
    // The analog column is the longer one and sets the height: its 21 lines give 48 + 26 * 21 + 16
    // = 610, so both column boxes are 582 tall.
    const int bottom = kTop + kRow * static_cast<int>(analogLines().size()) + 16;
    const int height = bottom - kColumnTop;
    c.push_back({kPageGroup, K::GroupBox, 0, 0, {4, 4, 792, bottom + 4}, "APRS"});
    c.push_back(
        {kDigitalGroup, K::GroupBox, 0, kPageGroup, {12, kColumnTop, 370, height}, "Digital"});
    addLines(c, digitalLines(), kDigitalGroup, 20);
    c.push_back(
        {kAnalogGroup, K::GroupBox, 0, kPageGroup, {390, kColumnTop, 400, height}, "Analog"});
    addLines(c, analogLines(), kAnalogGroup, 398);
    // The call sign shown once more beside its edit.
    c.push_back({kCallSignShown, K::Label, kNoText, kAnalogGroup, {398 + 258, kTop + 2, 120, 20}});
    // The path numbers beside the path edits.
    c.push_back(
        {kPath1Number, K::DropList, kNoText, kAnalogGroup, {398 + 236, kTop + 2 * kRow, 50, 22}});
    c.push_back(
        {kPath2Number, K::DropList, kNoText, kAnalogGroup, {398 + 236, kTop + 3 * kRow, 50, 22}});
    return c;
}

const std::vector<ControlSpec>& controls() {
    static const std::vector<ControlSpec> c = buildControls();
    return c;
}

// The edits of the texts, each limited to its field, the sub-audio list and the TX frequencies.
ControlFactory ownControls() {
    // The text edits take their limits from the widths of their record fields; the upload ID edit
    // takes digits only.
    std::vector<ControlRow> rows{
        {kLatitude, textEdit(kCoordinateChars)},
        {kLongitude, textEdit(kCoordinateChars)},
        {kUploadId, digitEdit(byteLimit(kUploadIdChars))},
        {kCallSign, textEdit(AprsRecord::CallSign.width)},
        {kPath1, textEdit(AprsRecord::Path1.width)},
        {kPath2, textEdit(AprsRecord::Path2.width)},
        {kDescription, textEdit(AprsRecord::Description.width)},
        {kTone, widget<CCodeBox>()},
    };
    for (int k = 0; k < AprsRecord::kTxFrequencyCount; ++k)
        rows.push_back({kFirstTxFrequency + k, widget<CFreqEdit>()});
    return controlFactory(std::move(rows));
}

// Built once. The rows with no special handler are exactly the lists, the symbol and the side
// tone, the controls that store() writes through StoreAprsList.
const std::vector<form::Row<CAprsView>>& rows() {
    static const auto table = [] {
        std::vector<form::Row<CAprsView>> r;
        for (int id : AprsLists()) r.push_back({.control = id, .after = kShow});
        r.push_back({.control = kSymbol, .after = kShow});
        r.push_back({.control = kSideTone, .coding = Coding::Check, .after = kShow});
        for (int k = 0; k < kReportChannelCount; ++k)
            r.push_back({.control = kFirstReportChannel + k,
                         .after = kShow,
                         .special = &CAprsView::OnReportChannelRange});
        r.push_back({.control = kLatitude,
                     .coding = Coding::Text,
                     .after = kShow,
                     .special = &CAprsView::OnLatitudeKillFocus});
        r.push_back({.control = kLongitude,
                     .coding = Coding::Text,
                     .after = kShow,
                     .special = &CAprsView::OnLongitudeKillFocus});
        // No kShow here: its handler reloads the page itself only when the ID is stored and
        // otherwise restores the previous text.
        r.push_back({.control = kUploadId,
                     .coding = Coding::Text,
                     .special = &CAprsView::OnUploadIdKillFocus});
        // These four handlers write the text straight into the record's fields.
        for (int id : {kCallSign, kPath1, kPath2, kDescription})
            r.push_back({.control = id,
                         .coding = Coding::Text,
                         .after = kShow,
                         .special = &CAprsView::OnTextKillFocus});
        for (int k = 0; k < AprsRecord::kTxFrequencyCount; ++k)
            r.push_back({.control = kFirstTxFrequency + k,
                         .coding = Coding::Text,
                         .after = kShow,
                         .special = &CAprsView::OnTxFrequencyRange});
        return r;
    }();
    return table;
}

}  // namespace

const DialogTemplate kAprsTemplate{kDialog, "APRS", 800, 640, controls()};

// The sub-audio box is not in rows, so its own kill-focus signal is connected here.
CAprsView::CAprsView(PageContext& ctx) : CPageView(ctx, kAprsTemplate, ownControls()) {
    binder_.connect(form_, rows());
    auto* tone = form_.item<CCodeBox>(kTone);
    QObject::connect(tone, &CCodeBox::killFocus, this, [this] {
        // Ignored while the binder is filling, so texts set by the code are not stored back.
        if (!binder_.filling()) OnSubToneKillFocus();
    });
    // The label takes focus from clicks, so mouseReleaseEvent can pull focus off an edit.
    form_.item(kFocusLabel)->setFocusPolicy(Qt::ClickFocus);
}

void CAprsView::OnUpdate() {
    CPageView::OnUpdate();
    {
        // The fill guard ends before LoadReportChannelLists, which opens its own.
        form::Binder<CAprsView>::Filling filling(binder_);
        const LangSource lang = programLangSource();
        for (int id : AprsLists())
            setComboTexts(form_.item<QComboBox>(id), comboTexts(AprsListEntries(id, lang)));
        FillToneList(form_.item<QComboBox>(kTone));
        // Forces showSymbols to rebuild the symbol list on the next LoadPage, since its texts may
        // have changed.
        symbolTableShown_ = -1;
    }
    LoadReportChannelLists();
}

void CAprsView::LoadReportChannelLists() {
    {
        form::Binder<CAprsView>::Filling filling(binder_);
        // Kept for the show and store of the report channels, which translate between list entries
        // and stored values through it.
        positions_ = AprsReportPositions(doc());
        // The lists show the same entries: they share one list of texts.
        const QStringList entries =
            comboTexts(AprsReportEntries(doc(), positions_, programLangSource()));
        for (int k = 0; k < kReportChannelCount; ++k)
            setComboTexts(form_.item<QComboBox>(kFirstReportChannel + k), entries);
    }
    // Runs after the entries are in the lists so the stored channels can be selected.
    LoadPage();
}

void CAprsView::showSymbols(int table) {
    auto* symbols = form_.item<QComboBox>(kSymbol);
    // Skips the rebuild when the same table is already shown with every symbol.
    if (table == symbolTableShown_ && symbols->count() == kSymbolCount) return;
    // Repainting is held off while the list is cleared and refilled.
    symbols->setUpdatesEnabled(false);
    symbols->clear();
    for (int j = 0; j < kSymbolCount; ++j) {
        const QIcon* icon = aprsIcon(table, j);
        // A symbol without an icon gets an empty one so its entry keeps its index.
        symbols->addItem(icon ? *icon : QIcon(), qtext(g_Setting.GetLangItem("APRS Icon Num", j)));
    }
    symbols->setUpdatesEnabled(true);
    symbolTableShown_ = table;
}

void CAprsView::LoadPage() {
    form::Binder<CAprsView>::Filling filling(binder_);
    CDMRDoc& d = doc();
    ConfigImage& image = d.image();

    const bool beacon = AprsFixedBeacon(image);
    // The position controls are usable only with a fixed beacon.
    for (int id : kAprsPositionControls) form_.item(id)->setEnabled(beacon);
    binder_.show(kLatitude, d.GetAprsLatitudeText());
    binder_.show(kLongitude, d.GetAprsLongitudeText());
    // Kept so a refused upload ID can be put back.
    lastUploadId_ = AprsUploadIdText(d);
    binder_.show(kUploadId, lastUploadId_);
    for (int k = 0; k < kReportChannelCount; ++k)
        binder_.show(kFirstReportChannel + k, ShowAprsReportChannel(image, k, positions_));
    binder_.show(kCallSign, d.GetAprsCallSign());
    form_.item<QLabel>(kCallSignShown)->setText(qtext(d.GetAprsCallSign()));
    binder_.show(kPath1, d.GetAprsPath1());
    binder_.show(kPath2, d.GetAprsPath2());
    // The symbol table first: the symbol list shows its icons.
    const int table = *AprsListValue(image, kSymbolTable);
    // The symbol list must be rebuilt for the table before its stored symbol is selected.
    showSymbols(table);
    for (int id : AprsLists()) binder_.show(id, *AprsListValue(image, id));
    binder_.show(kSymbol, *AprsListValue(image, kSymbol));
    binder_.show(kSideTone, *AprsListValue(image, kSideTone));
    binder_.show(kDescription, d.GetAprsDescription());
    auto* tone = form_.item<CCodeBox>(kTone);
    const std::string toneText = AprsToneShown(d, programLangSource());
    // Selects the entry matching the text; the edit text is also set so a value not in the list
    // still shows.
    SelectComboText(tone, toneText);
    tone->setEditText(qtext(toneText));
    // Records the text the box shows.
    tone->m_strShown = toneText;
    for (int k = 0; k < AprsRecord::kTxFrequencyCount; ++k) {
        auto* freq = form_.item<CFreqEdit>(kFirstTxFrequency + k);
        // Records the text the edit shows.
        freq->m_strShown = d.GetAprsTxFreqText(k);
        binder_.show(kFirstTxFrequency + k, freq->m_strShown);
    }
}

void CAprsView::store(int control, const form::Value& v) {
    StoreAprsList(doc().image(), control, v.number);
}

void CAprsView::runAfter(unsigned steps) {
    // Only rows carrying kShow reload the page after their store.
    if (steps & kShow) LoadPage();
}

void CAprsView::OnReportChannelRange(int control, const form::Value& v) {
    // The control id minus the first one gives the channel index.
    StoreAprsReportChannel(doc().image(), control - kFirstReportChannel, positions_, v.number);
}

void CAprsView::OnLatitudeKillFocus(int, const form::Value& v) {
    StoreAprsLatitude(doc(), v.text);
}

void CAprsView::OnLongitudeKillFocus(int, const form::Value& v) {
    StoreAprsLongitude(doc(), v.text);
}

void CAprsView::OnUploadIdKillFocus(int control, const form::Value& v) {
    if (!StoreAprsUploadId(doc(), v.text)) {
        // On refusal the previous text is shown again and a warning follows; the page is not
        // reloaded.
        binder_.show(control, lastUploadId_);
        ctx().messageBoxKey(this, "IDS_ID_OutRange", {}, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    LoadPage();
}

void CAprsView::OnTextKillFocus(int control, const form::Value& v) {
    // The raw bytes of the image; set writes each text into its record field.
    std::uint8_t* image = doc().image().data();
    if (control == kCallSign)
        set(image, AprsRecord::CallSign, v.text);
    else if (control == kPath1)
        set(image, AprsRecord::Path1, v.text);
    else if (control == kPath2)
        set(image, AprsRecord::Path2, v.text);
    else
        set(image, AprsRecord::Description, v.text);
}

void CAprsView::OnTxFrequencyRange(int control, const form::Value& v) {
    StoreAprsTxFrequency(doc(), control - kFirstTxFrequency, v.text);
}

void CAprsView::OnSubToneKillFocus() {
    auto* tone = form_.item<CCodeBox>(kTone);
    // The "none" entry is the list's first: chosen, or its text standing in the box.
    const bool none = tone->currentIndex() == 0 && tone->currentText() == tone->itemText(0);
    // The box's text is converted to the image's encoding before it is stored.
    StoreAprsTone(doc(), gbkText(tone->currentText()), none);
    // Reloads so the box shows the tone as stored.
    LoadPage();
}

void CAprsView::mouseReleaseEvent(QMouseEvent* e) {
    // Clicking an empty part of the page moves focus to the label, so an open edit loses focus and
    // its kill-focus handler commits it.
    form_.item(kFocusLabel)->setFocus(Qt::MouseFocusReason);
    CPageView::mouseReleaseEvent(e);
}

}  // namespace cw
