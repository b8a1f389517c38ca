// The form binder over every field coding: what a control shows of the stored bytes, what a
// commit stores, that a drop-down without a selection stores nothing (or the value its field
// names for that), and that a stored value without a list entry leaves the list unselected.

#include "widgets/form_binding.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QWidget>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "image/field_coding.h"
#include "support/shell_gui_env.h"
#include "support/test_support.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_span.h"
#include "widgets/qt_text.h"

namespace {

using namespace cw;
using form::Coding;
using F = FieldCoding;
using Bytes = std::vector<std::uint8_t>;

// Control ids for the one shared form; the factory in SetUp picks the custom widget by these ids,
// and tests look controls up with form_.item(id).
constexpr int kList = 10, kCheck = 11, kSpin = 12, kUpDown = 13, kEdit = 14, kToneBox = 15;

// kList and kCheck are built from their kinds, since the factory returns nullptr for them; the
// four Custom entries come from the factory. kUpDown sits beside kSpin at the same height, as the
// up-down that binds to that edit.
constexpr ControlSpec kControls[] = {
    {kList, ControlKind::DropList, kNoText, 0, {0, 0, 80, 20}},
    {kCheck, ControlKind::CheckBox, kNoText, 0, {0, 24, 80, 20}},
    {kSpin, ControlKind::Custom, kNoText, 0, {0, 48, 60, 20}},
    {kUpDown, ControlKind::Custom, kNoText, 0, {60, 48, 20, 20}},
    {kEdit, ControlKind::Custom, kNoText, 0, {0, 72, 80, 20}},
    {kToneBox, ControlKind::Custom, kNoText, 0, {0, 96, 80, 20}},
};
constexpr DialogTemplate kTemplate{900, "Binder", 120, 130, kControls};

// A host over eight bytes; its fields count from byte 2, so a stray write shows either side.
class Host {
  public:
    // Eight zeroed bytes, with fields starting at byte 2, so byte 1 and the byte just past a field
    // stay 0 unless a commit writes outside its field.
    Bytes bytes = Bytes(8, 0);
    // Counts runAfter calls: showing the fields must leave it at 0, and each commit that runs its
    // steps adds 1.
    int afterRuns = 0;
    // The steps value of the latest runAfter call, which tells whether a row's .after or its
    // .unstored steps ran.
    unsigned lastSteps = 0;

    // bind copies a case's stored bytes here and field reads them back from here; every field in
    // these tests has offset 0 from this base.
    std::uint8_t* fieldBase() { return bytes.data() + 2; }
    void runAfter(unsigned steps) {
        ++afterRuns;
        lastSteps = steps;
    }
};

// One row of the parameterised table: which control shows the field, the field's coding, the bytes
// before, what the control must show, the commit and the bytes after.
struct CodingCase {
    const char* what;
    Coding control;  // how the control shows it
    CodedField field;
    Bytes stored;       // the field's bytes before
    std::string shown;  // list position, check state, spin or edit text
    // The commit: a position or state, or the text typed into the edit.
    int position;
    std::string typed;
    Bytes after;  // the field's bytes after the commit
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const CodingCase& c, std::ostream* os) {
    *os << c.what;
}

// Reduces a control's state to one string so that any case compares with .shown: a list gives its
// current index in decimal, a check box gives "1" or "0", and any other control gives its text as
// bytes, with a CCodeBox's text converted by gbkText.
std::string showing(QWidget* w, Coding c) {
    switch (c) {
        case Coding::Index:
            return std::to_string(static_cast<QComboBox*>(w)->currentIndex());
        case Coding::Check:
            return static_cast<QCheckBox*>(w)->isChecked() ? "1" : "0";
        default:
            if (auto* box = qobject_cast<CCodeBox*>(w)) return gbkText(box->currentText());
            return static_cast<CLineEditBase*>(w)->textBytes();
    }
}

// A field at offset 0 covering width bits from shift up. For example, bitsAt(2, 2, Position) on
// 0xF3 reads bits 2 and 3 as 0; committing position 2 writes binary 10 there, giving 0xF3 | 0x08 =
// 0xFB, with the other bits kept.
constexpr CodedField bitsAt(std::uint8_t shift, std::uint8_t width, F coding,
                            std::int16_t limit = 0, std::int16_t fallback = 0) {
    return {.offset = 0,
            .shift = shift,
            .width = width,
            .coding = coding,
            .limit = limit,
            .fallback = fallback};
}

// A Capped field with a fallback. For example, capped(0, 2, 1, 1) on 0xF3 reads 3 in the low two
// bits, which is above the limit 1, so the list shows the fallback 1; committing position 3 stores
// the fallback as well, giving 0xF1.
constexpr CodedField capped(std::uint8_t shift, std::uint8_t width, int limit, int fallback) {
    return {.offset = 0,
            .shift = shift,
            .width = width,
            .coding = F::Capped,
            .limit = limit,
            .fallback = static_cast<std::int16_t>(fallback)};
}

// List positions 0, 1 and 2 store 0, 1 and 3. By the table, stored 2 shows position 2 and stored
// 200 shows the last entry.
constexpr std::uint8_t kServerValues[] = {0, 1, 3};
constexpr CodedField kServer{.coding = F::Mapped, .values = kServerValues};
// Position 0 stores 'N' and position 1 stores 'S'; any other stored byte shows position 1.
constexpr std::uint8_t kNorthSouth[] = {'N', 'S'};
constexpr CodedField kLetter{.coding = F::Letter, .values = kNorthSouth};
// The bytes are read low byte first: 01 02 03 is 0x030201 = 197121. The limit 16776415 is
// 0xFFFCDF, stored as DF FC FF; one more than that is refused and leaves the bytes as they were.
constexpr CodedField kId{.coding = F::Id24, .limit = 16'776'415};

// "中" in GBK.
const std::string kZhong = "\xD6\xD0";

// Worked rows: the word 0x1234 shows 4660, and typed 1234 = 0x04D2 stores D2 04. Zone number
// stored 3 shows position 2; position 249 stores 250 and position 250 stores 1. OrdinalOr position
// 4 stores 5. The frequency's bytes, read in reverse as 14 51 25 00, show 145.12500. "ABC"
// followed by the two-byte kZhong is 5 bytes for a 4-byte field, so the cut drops the whole
// character.
const CodingCase kCases[] = {
    {"index", Coding::Index, bitsAt(0, 8, F::Position), {3}, "3", 5, "", {5}},
    {"bit group keeps the other bits",
     Coding::Index,
     bitsAt(2, 2, F::Position),
     {0xF3},
     "0",
     2,
     "",
     {0xFB}},
    {"set-above-zero", Coding::Index, bitsAt(4, 1, F::SetAboveZero), {0x10}, "1", 6, "", {0x10}},
    {"set-above-zero, first entry",
     Coding::Index,
     bitsAt(4, 1, F::SetAboveZero),
     {0x1F},
     "1",
     0,
     "",
     {0x0F}},
    {"set-for-one", Coding::Index, bitsAt(4, 1, F::SetForOne), {0x00}, "0", 1, "", {0x10}},
    {"set-for-one, another entry",
     Coding::Index,
     bitsAt(4, 1, F::SetForOne),
     {0x10},
     "1",
     2,
     "",
     {0x00}},
    {"key function", Coding::Index, bitsAt(0, 8, F::KeyFunction), {7}, "7", 36, "", {36}},
    {"key function beyond the list stores 0",
     Coding::Index,
     bitsAt(0, 8, F::KeyFunction),
     {7},
     "7",
     37,
     "",
     {0}},
    {"ordinal: the position + 1",
     Coding::Index,
     bitsAt(0, 8, F::OrdinalOr, 255, 1),
     {0},
     "0",
     4,
     "",
     {5}},
    {"zone number", Coding::Index, bitsAt(0, 8, F::ZoneNumber), {3}, "2", 249, "", {250}},
    {"zone number past zone 250 stores 1",
     Coding::Index,
     bitsAt(0, 8, F::ZoneNumber),
     {3},
     "2",
     250,
     "",
     {1}},
    {"capped", Coding::Index, capped(0, 2, 1, 1), {0xFC}, "0", 1, "", {0xFD}},
    {"capped: a stored value above shows the fallback, a position above stores it",
     Coding::Index,
     capped(0, 2, 1, 1),
     {0xF3},
     "1",
     3,
     "",
     {0xF1}},
    {"capped with another fallback", Coding::Index, capped(0, 8, 240, 1), {241}, "1", 241, "", {1}},
    {"mapped: the last entry stores its value", Coding::Index, kServer, {1}, "1", 2, "", {3}},
    {"mapped: a value between entries shows the next",
     Coding::Index,
     kServer,
     {2},
     "2",
     0,
     "",
     {0}},
    {"mapped: a value past the list shows the last entry",
     Coding::Index,
     kServer,
     {200},
     "2",
     5,
     "",
     {3}},
    {"letter", Coding::Index, kLetter, {'S'}, "1", 0, "", {'N'}},
    {"letter: any other byte shows the second entry",
     Coding::Index,
     kLetter,
     {'x'},
     "1",
     1,
     "",
     {'S'}},
    {"flag", Coding::Check, bitsAt(6, 1, F::Flag), {0x00}, "0", 1, "", {0x40}},
    {"word", Coding::Int, {.coding = F::Word}, {0x34, 0x12}, "4660", -1, "1234", {0xD2, 0x04}},
    {"frequency",
     Coding::Text,
     {.coding = F::Freq},
     {0x00, 0x25, 0x51, 0x14},
     "145.12500",
     -1,
     "438.5",
     {0x00, 0x00, 0x85, 0x43}},
    {"unset frequency shows empty",
     Coding::Text,
     {.coding = F::Freq},
     {0xFF, 0xFF, 0xFF, 0xFF},
     "",
     -1,
     "",
     {0xFF, 0xFF, 0xFF, 0xFF}},
    {"GBK text cut at a whole character",
     Coding::Text,
     codedText(0, 4),
     {'A', 'B', 0, 0},
     "AB",
     -1,
     "ABC" + kZhong,
     {'A', 'B', 'C', 0}},
    {"24-bit ID",
     Coding::Text,
     kId,
     {0x01, 0x02, 0x03},
     "197121",
     -1,
     "16776415",
     {0xDF, 0xFC, 0xFF}},
    {"24-bit ID out of range stores nothing",
     Coding::Text,
     kId,
     {0x01, 0x02, 0x03},
     "197121",
     -1,
     "16776416",
     {0x01, 0x02, 0x03}},
    {"24-bit ID of 30 digits is out of range, not wrapped",
     Coding::Text,
     kId,
     {0x05, 0x00, 0x00},
     "5",
     -1,
     "100000000000000000000000000007",
     {0x05, 0x00, 0x00}},
    {"24-bit ID: leading digits, 0 refused",
     Coding::Text,
     kId,
     {0x05, 0x00, 0x00},
     "5",
     -1,
     "0x12",
     {0x05, 0x00, 0x00}},
    {"GBK text",
     Coding::Text,
     codedText(0, 4),
     {'A', 0, 0, 0},
     "A",
     -1,
     kZhong + "D",
     {0xD6, 0xD0, 'D', 0}},
};

class FormBinding : public ::testing::Test {
  protected:
    // Each test gets a fresh form on a fresh page. The factory returns the custom widgets for the
    // four Custom ids.
    void SetUp() override {
        test::shellQtApp();
        page_ = std::make_unique<QWidget>();
        form_ = buildForm(page_.get(), kTemplate, [](const ControlSpec& c, QWidget* h) -> QWidget* {
            switch (c.id) {
                case kSpin:
                    return new CSpanEdit(h);
                case kUpDown:
                    return new CUpDown(h);
                case kEdit:
                    return new CHyEdit(h);
                case kToneBox:
                    return new CCodeBox(h);
                default:
                    return nullptr;
            }
        });
        auto* list = form_.item<QComboBox>(kList);
        // Eight entries, positions 0 to 7, so stored values above 7 have no entry to show.
        for (int k = 0; k < 8; ++k) list->addItem(QString::number(k));
        auto* spin = form_.item<CSpanEdit>(kSpin);
        // A range of 0 to 9999 holds the typed word 1234 and lets one up-down step take 41 to 42.
        spin->m_nMin = 0;
        spin->m_nMax = 9999;
        spin->m_nStep = 1;
    }

    // Int and Tenths go to the spin edit, Text to the plain edit; the tone box is bound only by
    // its own test.
    int controlOf(Coding c) const {
        switch (c) {
            case Coding::Index:
                return kList;
            case Coding::Check:
                return kCheck;
            case Coding::Int:
            case Coding::Tenths:
                return kSpin;
            case Coding::Text:
                break;
        }
        return kEdit;
    }

    // Binds one control to the case's field and fills the field's bytes.
    void bind(const CodingCase& c, int control) {
        // A single row; only the spin edit is paired with the up-down. With .after = 1, a commit
        // calls runAfter(1), which is what afterRuns == 1 checks.
        rows_[0] = {.control = control,
                    .coding = c.control,
                    .upDown = control == kSpin ? kUpDown : 0,
                    .field = &c.field,
                    .after = 1};
        // Connects before filling the bytes, so nothing stored changes until showFields reads
        // them.
        binder_.connect(form_, std::span(rows_.data(), 1));
        std::memcpy(host_.fieldBase(), c.stored.data(), c.stored.size());
    }

    // Reads back exactly as many bytes as the case stored, so a longer write shows up in the guard
    // byte instead.
    Bytes field(const CodingCase& c) {
        return Bytes(host_.fieldBase(), host_.fieldBase() + c.stored.size());
    }

    // Drives the notice each coding commits on. A list emits activated with the case's position; a
    // check box is clicked, which toggles it, so the flag row that starts unchecked ends checked
    // at 0x40. Text is set and then killFocus is emitted, as when the user leaves the edit.
    void commit(const CodingCase& c, int control) {
        QWidget* w = form_.item(control);
        switch (c.control) {
            case Coding::Index:
                emit static_cast<QComboBox*>(w)->activated(c.position);
                break;
            case Coding::Check:
                static_cast<QCheckBox*>(w)->click();
                break;
            default:
                if (auto* box = qobject_cast<CCodeBox*>(w)) {
                    box->setEditText(qtext(c.typed));
                    emit box->killFocus();
                } else {
                    static_cast<CLineEditBase*>(w)->setTextBytes(c.typed);
                    emit static_cast<CLineEditBase*>(w)->killFocus();
                }
                break;
        }
    }

    std::unique_ptr<QWidget> page_;
    Form form_;
    // host_ is declared before binder_, which is constructed from it, so host_ is made first and
    // destroyed last.
    Host host_;
    std::array<form::Row<Host>, 1> rows_{};
    form::Binder<Host> binder_{host_};
};

class FormBindingCodings : public FormBinding, public ::testing::WithParamInterface<CodingCase> {};

// Checks first what showing writes to the control, then what committing writes to the bytes, then
// that nothing outside the field changed.
TEST_P(FormBindingCodings, ShowsTheStoredValueAndStoresTheCommitWithinItsField) {
    const CodingCase& c = GetParam();
    const int control = controlOf(c.control);
    bind(c, control);
    binder_.showFields();
    EXPECT_EQ(showing(form_.item(control), c.control), c.shown);
    EXPECT_EQ(host_.afterRuns, 0) << "showing commits nothing";

    commit(c, control);
    EXPECT_EQ(field(c), c.after);
    // The byte before the field and the byte just past its last stored byte.
    EXPECT_EQ(host_.bytes[1], 0);
    EXPECT_EQ(host_.bytes[2 + c.stored.size()], 0);
    EXPECT_EQ(host_.afterRuns, 1);
}

// Each instance is named from the case's what text through caseName.
INSTANTIATE_TEST_SUITE_P(Table, FormBindingCodings, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return test::caseName(info.param.what); });

// The tone box (an editable drop-down) commits its text like an edit.
TEST_F(FormBinding, ACodeBoxCommitsItsTextOnLeaving) {
    // "D023" fills all four bytes of the field, leaving no terminating 0.
    const CodingCase c{
        "tone box text", Coding::Text,        codedText(0, 4), {'A', 0, 0, 0}, "A", -1,
        "D023",          {'D', '0', '2', '3'}};
    bind(c, kToneBox);
    binder_.showFields();
    EXPECT_EQ(showing(form_.item(kToneBox), Coding::Text), "A");
    commit(c, kToneBox);
    EXPECT_EQ(field(c), c.after);
}

struct NoSelectionCase {
    const char* what;
    CodedField field;
    std::uint8_t before;
    std::uint8_t after;
};

// Choosing "nothing" in a list stores nothing, except for the fields that name the value no
// selection stores (the alert volume and tone nibbles, the roaming range).
TEST_F(FormBinding, NoSelectionStoresNothingOrTheFieldsNamedValue) {
    // PositionOr and OrdinalOr store their fallback when nothing is selected: 0x12 with a
    // high-nibble fallback of 3 becomes 0x32, 0x57 with a low-nibble fallback of 0 becomes 0x50,
    // and 0x07 becomes 0x01. Every other coding leaves the byte as it was.
    const NoSelectionCase cases[] = {
        {"index", bitsAt(0, 8, F::Position), 0xFF, 0xFF},
        {"bit group", bitsAt(2, 2, F::Position), 0x09, 0x09},
        {"set-above-zero", bitsAt(4, 1, F::SetAboveZero), 0xFF, 0xFF},
        {"set-for-one", bitsAt(4, 1, F::SetForOne), 0xFF, 0xFF},
        {"key function", bitsAt(0, 8, F::KeyFunction), 0x09, 0x09},
        {"zero above", bitsAt(0, 8, F::ZeroAbove, 7), 0x05, 0x05},
        {"zone number", bitsAt(0, 8, F::ZoneNumber), 0x07, 0x07},
        {"capped", capped(0, 8, 240, 1), 0x07, 0x07},
        {"mapped", kServer, 0x01, 0x01},
        {"letter", kLetter, 'S', 'S'},
        {"alert volume stores 3", bitsAt(4, 4, F::PositionOr, 5, 3), 0x12, 0x32},
        {"alert tone stores 0", bitsAt(0, 4, F::PositionOr, 4, 0), 0x57, 0x50},
        {"roaming range stores 1", bitsAt(0, 8, F::OrdinalOr, 255, 1), 0x07, 0x01},
    };
    for (const NoSelectionCase& n : cases) {
        rows_[0] = {.control = kList, .coding = Coding::Index, .field = &n.field, .after = 1};
        // A fresh binder for each case, so rows connected by earlier cases play no part.
        form::Binder<Host> binder(host_);
        binder.connect(form_, std::span(rows_.data(), 1));
        host_.bytes[2] = n.before;
        // -1 stands for a list without a selection.
        emit form_.item<QComboBox>(kList)->activated(-1);
        EXPECT_EQ(host_.bytes[2], n.after) << n.what;
    }
}

TEST_F(FormBinding, AStoredValueWithoutAnEntryLeavesTheListUnselected) {
    const CodedField fields[] = {bitsAt(0, 8, F::Position), bitsAt(0, 8, F::KeyFunction),
                                 bitsAt(0, 8, F::ZoneNumber), bitsAt(4, 4, F::PositionOr, 5, 3)};
    // 0x90 is 144 as a whole byte and 9 as the high nibble. For every field here that is past
    // entry 7, including the zone number's position 143.
    for (const CodedField& f : fields) {
        rows_[0] = {.control = kList, .coding = Coding::Index, .field = &f};
        form::Binder<Host> binder(host_);
        binder.connect(form_, std::span(rows_.data(), 1));
        auto* list = form_.item<QComboBox>(kList);
        // Selecting entry 2 first means a -1 afterwards shows that showFields cleared the
        // selection instead of leaving it as it was.
        list->setCurrentIndex(2);
        host_.bytes[2] = 0x90;  // 144 (9 in the high nibble): beyond the eight entries
        binder.showFields();
        EXPECT_EQ(list->currentIndex(), -1) << static_cast<int>(f.coding);
    }
}

// A row that names its notice commits on that one only; the up-down's steps commit the
// edit's stepped value.
TEST_F(FormBinding, ARowCommitsOnTheNoticeItNames) {
    const CodedField word{.coding = F::Word};
    // Two rows on the same edit and word, told apart only by their notice and their steps.
    // lastSteps shows which row ran, and afterRuns == 2 shows that each notice committed once.
    std::array<form::Row<Host>, 2> rows{{
        {.control = kSpin,
         .coding = Coding::Int,
         .upDown = kUpDown,
         .field = &word,
         .commitOn = form::Notice::KillFocus,
         .after = 1},
        {.control = kSpin,
         .coding = Coding::Int,
         .upDown = kUpDown,
         .field = &word,
         .commitOn = form::Notice::DeltaPos,
         .after = 2},
    }};
    binder_.connect(form_, rows);
    auto* spin = form_.item<CSpanEdit>(kSpin);
    spin->setText("41");
    // One step up from the edit's 41 stores 42 through the DeltaPos row, which runs steps 2.
    emit form_.item<CUpDown>(kUpDown)->stepped(+1);
    EXPECT_EQ(host_.bytes[2], 42);
    EXPECT_EQ(host_.lastSteps, 2u);
    spin->setText("7");
    emit spin->killFocus();
    EXPECT_EQ(host_.bytes[2], 7);
    EXPECT_EQ(host_.lastSteps, 1u);
    EXPECT_EQ(host_.afterRuns, 2);
}

// A commit that stores nothing runs the row's steps for that case, when it names them.
TEST_F(FormBinding, ACommitThatStoresNothingRunsTheUnstoredSteps) {
    const CodedField f = bitsAt(0, 2, F::Position);
    // A two-bit field holds positions 0 to 3. Position 5 does not fit, so nothing is stored and
    // the .unstored steps 4 run; position 3 stores 3 and runs the .after steps 1.
    rows_[0] = {.control = kList, .coding = Coding::Index, .field = &f, .after = 1, .unstored = 4u};
    binder_.connect(form_, std::span(rows_.data(), 1));
    emit form_.item<QComboBox>(kList)->activated(5);  // does not fit in two bits
    EXPECT_EQ(host_.bytes[2], 0);
    EXPECT_EQ(host_.lastSteps, 4u);
    emit form_.item<QComboBox>(kList)->activated(3);
    EXPECT_EQ(host_.bytes[2], 3);
    EXPECT_EQ(host_.lastSteps, 1u);
}

// Nothing commits while the page fills its controls.
TEST_F(FormBinding, FillingCommitsNothing) {
    const CodedField f = bitsAt(0, 8, F::Position);
    rows_[0] = {.control = kList, .coding = Coding::Index, .field = &f, .after = 1};
    binder_.connect(form_, std::span(rows_.data(), 1));
    {
        // While this guard lives, activations from filling the controls commit nothing; the scope
        // ends it before the checks.
        form::Binder<Host>::Filling filling(binder_);
        emit form_.item<QComboBox>(kList)->activated(4);
    }
    EXPECT_EQ(host_.bytes[2], 0);
    EXPECT_EQ(host_.afterRuns, 0);
}

}  // namespace
