// The edit controls: what each lets in (typed and pasted), the byte limit, the Enter and
// Escape hand-off with the kill-focus notification, and the tone list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "image/tone_word.h"
#include "platform/gbk.h"
#include "settings/setting.h"
#include "support/patience.h"
#include "support/shell_gui_env.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_freq.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_radio.h"
#include "widgets/edit_span.h"

namespace {

// Converts with toStdString, which yields UTF-8, so expectations can be written as plain literals,
// including the Chinese characters typed in the byte-limit tests.
std::string u8(const QString& s) {
    return s.toStdString();
}

// Types text that has no key of its own (an input method's characters).
void typeText(QWidget* w, const QString& text) {
    // Sends Key_unknown with the characters carried in the event's text, so the edit gets only the
    // text, as an input method delivers it. Both press and release are sent.
    QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, text, Qt::NoModifier);
}

// A shown, active window holding the controls, with a button that stands for the page's
// owner window (it takes the focus on Enter and Escape).
class EditTest : public testing::Test {
  protected:
    // Key clicks and the hasFocus checks below depend on the host being the active window, so
    // SetUp waits with the shared patience timeout and ends the test if activation never comes.
    void SetUp() override {
        cw::test::shellQtApp();
        host_ = std::make_unique<QWidget>();
        host_->resize(400, 200);
        owner_ = new QWidget(host_.get());
        // A plain QWidget defaults to Qt::NoFocus; without StrongFocus the owner could never take
        // the focus the edits hand to it.
        owner_->setFocusPolicy(Qt::StrongFocus);
        owner_->setGeometry(0, 150, 50, 20);
        host_->show();
        host_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get(), cw::test::kPatienceMs));
    }

    template <class T>
    T* make() {
        // Each control is parented to host_, so the host's unique_ptr deletes it. It is shown and
        // focused so that the key events that follow reach it.
        auto* w = new T(host_.get());
        w->setGeometry(10, 10, 200, 24);
        w->show();
        w->setFocus();
        return w;
    }

    void paste(QWidget* w, const QString& text) {
        // Goes through the system clipboard and Ctrl+V rather than setText, so what lands is
        // decided by the edit's own key and paste handling.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }

    // Ctrl+A then `typed`: what the edit holds is only what the typing left.
    static void selectAllAndType(QLineEdit* e, const char* typed, const char* kept) {
        // The typed text must replace the whole selection rather than be refused. For example, a
        // digit edit holding "12" with "9" typed over it keeps "9".
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, typed);
        EXPECT_EQ(e->text().toStdString(), kept) << "Ctrl+A, then typing \"" << typed << "\"";
    }

    // Ctrl+A then Ctrl+X: an edit whose filter swallows the clipboard keys keeps its text.
    static void selectAllAndCut(QLineEdit* e) {
        const QString before = e->text();
        // With an empty text, a refused cut and a working cut would look the same, so the check
        // needs something to cut.
        ASSERT_FALSE(before.isEmpty());
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(e->text(), before) << "Ctrl+X cuts nothing";
    }

    std::unique_ptr<QWidget> host_;
    QWidget* owner_ = nullptr;
};

// name becomes the test's suffix, typed is fed key by key, and kept is the exact text expected
// afterwards.
struct RadioCase {
    const char* name;
    int mode;
    const char* typed;
    const char* kept;
};

// Lets gtest describe a failing case by its mode and typed keys.
void PrintTo(const RadioCase& c, std::ostream* os) {
    *os << "mode " << c.mode << " typed \"" << c.typed << "\"";
}

class RadioEditModes : public EditTest, public testing::WithParamInterface<RadioCase> {};

TEST_P(RadioEditModes, KeepsOnlyTheModesCharacters) {
    const RadioCase& c = GetParam();
    auto* e = make<cw::CRadioEdit>();
    // A limit of 64 is far above the longest typed string, 13 characters in "1(A1)GgRrSsHh", so
    // only the mode's filter decides what stays.
    e->SetMode(c.mode, 64, "");
    QTest::keyClicks(e, c.typed);
    EXPECT_EQ(u8(e->text()), c.kept);
    // No clipboard key gets anything in, in any mode.
    const QString before = e->text();
    paste(e, "0123ABCabc");
    // Shift+Insert is the second paste key; like Ctrl+V, it must leave the text as it was.
    QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(e->text(), before);
    // setText bypasses the key filter, so the cut check has a known, non-empty text to work on.
    e->setText("12");
    selectAllAndCut(e);
    selectAllAndType(e, "3", "3");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RadioEditModes, testing::Values(
    RadioCase{"DigitsOnly",             0, "12Aa*#.P(", "12"},
    RadioCase{"DtmfDigits",             1, "1AaDdEe*#P.", "1AaDd*#"},
    RadioCase{"HexAndP",                2, "1AfFPpGg*", "1AfFPp"},
    RadioCase{"HexGroupsAndRS",         3, "1(A1)GgRrSsHh", "1(A1)GgRrSs"},
    RadioCase{"HexGroupsAndR",          4, "(A1)GgRrSs", "(A1)GgRr"},
    RadioCase{"Hex",                    5, "9fFgG", "9fF"},
    RadioCase{"LettersToE",             6, "AeEfF", "AeE"},
    RadioCase{"OnePoint",               7, "1.2.3a", "1.23"},
    RadioCase{"UnknownModeAsDigitsOnly", 9, "1A.", "1"}),
    [](const testing::TestParamInfo<RadioCase>& i) { return std::string(i.param.name); });
// clang-format on

TEST_F(EditTest, RadioEditHasNoContextMenuAndCapitalisesWhenAsked) {
    auto* e = make<cw::CRadioEdit>();
    // The menu and drops are the ways other than keys that could bring text in, so both are off.
    EXPECT_EQ(e->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_FALSE(e->acceptDrops());
    // Mode 5 keeps hex digits as typed until setUpperCase. Only the later keys are capitalised:
    // "af" stays and "bc" arrives as "BC".
    e->SetMode(5, 10, "");
    QTest::keyClicks(e, "af");
    EXPECT_EQ(u8(e->text()), "af");
    e->setUpperCase(true);
    QTest::keyClicks(e, "bc");
    EXPECT_EQ(u8(e->text()), "afBC");
    // The text becomes "1234", not "afBC" followed by digits, so after SetMode typing starts from
    // an empty text; 4 of the 6 digits fit.
    e->SetMode(5, 4, "");  // the limit holds
    QTest::keyClicks(e, "123456");
    EXPECT_EQ(u8(e->text()), "1234");
}

TEST_F(EditTest, FreqEditTakesOnePointAndLetsPasteIn) {
    auto* e = make<cw::CFreqEdit>();
    // ShowEditor leaves the given text fully selected. The point is still refused because "145.5"
    // already holds one, so typing '.' over the selection changes nothing.
    e->ShowEditor("145.5", e->geometry());
    EXPECT_TRUE(e->hasSelectedText());
    QTest::keyClick(e, '.');  // refused although the whole text is selected
    EXPECT_EQ(u8(e->text()), "145.5");
    e->clear();
    // Letters are dropped and so is the second point: "a.4.3x5" leaves ".435".
    QTest::keyClicks(e, "a.4.3x5");
    EXPECT_EQ(u8(e->text()), ".435");
    e->clear();
    // Unlike typing, a paste is not filtered, so "12x.5" is kept whole.
    paste(e, "12x.5");  // the clipboard keys pass; the commit checks the text
    EXPECT_EQ(u8(e->text()), "12x.5");
    e->clear();
    // Of the 12 pasted characters, the first 9 stay.
    paste(e, "123456789012");
    EXPECT_EQ(u8(e->text()), "123456789");  // at most 9 characters
    // The point is accepted here because "438" has already replaced the selected text, which held
    // no point.
    selectAllAndType(e, "438.5", "438.5");
}

// kind is stored into m_nKind before typing; typed and kept follow the same pattern as RadioCase.
struct SpanKeyCase {
    const char* name;
    int kind;
    const char* typed;
    const char* kept;
};

void PrintTo(const SpanKeyCase& c, std::ostream* os) {
    *os << "kind " << c.kind << " typed \"" << c.typed << "\"";
}

class SpanEditKeys : public EditTest, public testing::WithParamInterface<SpanKeyCase> {};

TEST_P(SpanEditKeys, KeepsOnlyNumberCharacters) {
    const SpanKeyCase& c = GetParam();
    auto* e = make<cw::CSpanEdit>();
    // The filter reads m_nKind on each key, so setting the field directly is enough to switch the
    // number kind.
    e->m_nKind = c.kind;
    QTest::keyClicks(e, c.typed);
    EXPECT_EQ(u8(e->text()), c.kept);
    // A paste is refused in every kind, unlike in the frequency edit.
    paste(e, "99");
    EXPECT_EQ(u8(e->text()), c.kept);
    selectAllAndCut(e);
    selectAllAndType(e, "7", "7");
}

// Whole units keep '-' and digits but drop the point ("-12.5aF" to "-125"). Tenths and thousandths
// keep only the first point. Hexadecimal keeps a to f in either case and drops g and the point.
INSTANTIATE_TEST_SUITE_P(Table, SpanEditKeys,
                         testing::Values(SpanKeyCase{"WholeUnits", 0, "-12.5aF", "-125"},
                                         SpanKeyCase{"Tenths", 1, "1.5.3x", "1.53"},
                                         SpanKeyCase{"Thousandths", 2, "88.0.5", "88.05"},
                                         SpanKeyCase{"Hexadecimal", 3, "1aF.gG", "1aF"}),
                         [](const testing::TestParamInfo<SpanKeyCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(EditTest, SpanEditShowsAndStepsWhatItStores) {
    auto* e = make<cw::CSpanEdit>();
    e->m_nMin = 5;
    e->m_nMax = 100;
    e->m_nStep = 5;
    // Traced: SetTenths(10, 0) shows 10 tenths as "1.0" and switches the kind to tenths.
    // StepTenths(+1) adds m_nStep to give 15, shown as "1.5". The text "20" reads as 200 tenths,
    // so StepTenths(0) clamps it to m_nMax 100, shown as "10.0".
    e->SetTenths(10, 0);
    EXPECT_EQ(u8(e->text()), "1.0");
    EXPECT_EQ(e->m_nKind, cw::kSpanTenths);
    EXPECT_EQ(e->StepTenths(+1), 15);
    EXPECT_EQ(u8(e->text()), "1.5");
    e->setText("20");
    EXPECT_EQ(e->StepTenths(0), 100);
    EXPECT_EQ(u8(e->text()), "10.0");
    // A value equal to m_nSpecial is shown as m_strSpecial. The second argument of SetInt is the
    // value (0 here).
    e->m_strSpecial = "Off";
    e->m_nSpecial = 0;
    e->SetInt(1, 0);
    EXPECT_EQ(u8(e->text()), "Off");
    // An empty text steps to 0 and shows "Off", although m_nMin is 5.
    e->clear();
    EXPECT_EQ(e->StepInt(0), 0);
    EXPECT_EQ(u8(e->text()), "Off");
    // Milliseconds are shown with three decimals: 88050 gives "88.050". The special flag stays off
    // because 88050 is not m_nSpecial.
    e->SetMs(88050);
    EXPECT_EQ(u8(e->text()), "88.050");
    EXPECT_EQ(e->m_bSpecialOn, 0);
}

TEST_F(EditTest, UpDownStepsUpWithTheUpArrow) {
    cw::CUpDown updown(host_.get());
    QSignalSpy spy(&updown, &cw::CUpDown::stepped);
    updown.upButton()->click();
    updown.downButton()->click();
    // ASSERT before indexing the spy, so a missing signal fails the test instead of reading past
    // the list.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toInt(), +1);
    EXPECT_EQ(spy[1][0].toInt(), -1);
}

TEST_F(EditTest, SpinFieldStoresWhatItValidatesAndSteps) {
    auto* e = make<cw::CSpanEdit>();
    cw::CUpDown updown(host_.get());
    // Without an owner, Return would hand the focus to the parent instead (see
    // WithoutAnOwnerTheParentTakesTheFocus).
    e->setFocusOwner(owner_);
    e->m_nMin = 0;
    e->m_nMax = 50;
    e->m_nStep = 5;
    std::vector<int> stored;
    // The callback gets each value the field commits. SetInt below stores nothing, since the list
    // starts at 15.
    cw::bindSpinField(e, &updown, cw::SpanForm::Int, [&](int v) { stored.push_back(v); });
    e->SetInt(0, 10);
    updown.upButton()->click();
    EXPECT_EQ(u8(e->text()), "15");
    e->setFocus();
    QTest::keyClicks(e, "0");  // "150": above the maximum
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(u8(e->text()), "50");
    updown.upButton()->click();  // no wrap: stays at the maximum
    // Traced: the up arrow takes 10 to 15. The typed "150" is clamped on Return to m_nMax 50. A
    // further up arrow without wrap stays at 50 and still reports it, giving 15, 50, 50.
    EXPECT_EQ(stored, (std::vector<int>{15, 50, 50}));
}

TEST_F(EditTest, ByteLimitNeverSplitsACharacterNorStoresAQuestionMark) {
    auto* e = make<cw::CHyEdit>();
    // The limit counts GBK bytes, not characters: an ASCII letter is 1 byte and 中 is 2.
    e->setTextLimit(5);
    QTest::keyClicks(e, "abc");
    typeText(e, QString::fromUtf8("中"));  // 2 bytes: 5 in all
    EXPECT_EQ(cw::gbk::toGbk(u8(e->text())).size(), 5u);
    QTest::keyClicks(e, "x");  // a sixth byte: refused
    EXPECT_EQ(u8(e->text()), "abc" + u8(QString::fromUtf8("中")));
    // Two backspaces remove 中 and "c", leaving "ab" (2 bytes); "dx" brings it to 4.
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, "dx");
    typeText(e, QString::fromUtf8("文"));  // would make 6 bytes: refused whole
    EXPECT_EQ(u8(e->text()), "abdx");
    paste(e, QString::fromUtf8("中"));  // 2 more bytes: refused whole
    EXPECT_EQ(u8(e->text()), "abdx");
    QTest::keyClick(e, Qt::Key_Backspace);
    // A character with no GBK form is refused outright rather than stored as a substitute.
    typeText(e, QString::fromUtf8("ش"));  // no GBK form
    EXPECT_EQ(u8(e->text()), "abd");
    // A name with bytes that are not GBK passes through unchanged.
    const std::string odd = "\x81\x30x\xFF";
    // The limit is raised so that the 4-byte value is not cut. textBytes must return exactly what
    // setTextBytes was given.
    e->setTextLimit(16);
    e->setTextBytes(odd);
    EXPECT_EQ(e->textBytes(), odd);
}

// A stored name longer than the edit's limit (a 16-byte channel name in the 10-byte alias
// edit) is shown whole; typing or pasting never makes it longer, so a commit never has to
// cut what was typed, and a shortened text may not grow back past its new length.
TEST_F(EditTest, AShownTextLongerThanTheLimitNeverGrows) {
    auto* e = make<cw::CHyEdit>();
    e->setTextLimit(10);
    const std::string stored = "ABCDEFGHIJKLMNOP";
    // setTextBytes shows 16 bytes in a 10-byte edit whole. From then on the text's own length acts
    // as the ceiling, and every insertion is refused.
    e->setTextBytes(stored);
    e->end(false);
    QTest::keyClicks(e, "XYZ");
    EXPECT_EQ(e->textBytes(), stored);
    paste(e, "Q");
    EXPECT_EQ(e->textBytes(), stored);
    typeText(e, QString::fromUtf8("中"));
    EXPECT_EQ(e->textBytes(), stored);

    // After Backspace the ceiling drops to 15, so the "X" that would make 16 is refused.
    QTest::keyClick(e, Qt::Key_Backspace);  // 15 bytes
    QTest::keyClicks(e, "X");
    EXPECT_EQ(e->textBytes(), "ABCDEFGHIJKLMNO") << "the shortened text may not grow";
    e->setCursorPosition(0);
    // Delete at the front brings it to 14; the 2-byte paste would make 16 and is refused.
    QTest::keyClick(e, Qt::Key_Delete);  // 14 bytes
    paste(e, "12");
    EXPECT_EQ(e->textBytes(), "BCDEFGHIJKLMNO");

    // Replaced by a short text, the edit is back at its own limit.
    e->selectAll();
    // Once the long text is replaced, the edit's own limit of 10 applies again: of the 12 letters,
    // 10 stay.
    QTest::keyClicks(e, "abcdefghijkl");
    EXPECT_EQ(e->textBytes(), "abcdefghij");
    paste(e, "x");
    EXPECT_EQ(e->textBytes(), "abcdefghij");
}

TEST_F(EditTest, DigitEditSwallowsTypedNonDigitsButTakesAPaste) {
    auto* e = make<cw::CHyDigitEdit>();
    e->setTextLimit(8);
    // Typed spaces, letters and '-' are swallowed, while Backspace still edits. A paste is not
    // filtered: "12ab" is kept.
    QTest::keyClicks(e, "1a2-3 ");
    EXPECT_EQ(u8(e->text()), "123");
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(u8(e->text()), "12");
    selectAllAndType(e, "9", "9");
    e->clear();
    paste(e, "12ab");
    EXPECT_EQ(e->textBytes(), "12ab");
}

TEST_F(EditTest, MultiLineEditTakesBackWhatPassesItsLimit) {
    auto* e = make<cw::CHyTextEdit>();
    e->setTextLimit(6);
    e->setFocusOwner(owner_);
    QSignalSpy kills(e, &cw::CHyTextEdit::killFocus);
    // The multi-line edit counts GBK bytes like the line edit: "ab" + "cd" + 中 = 6, which is
    // exactly the limit.
    e->ShowEditor("ab", QRect(5, 5, 200, 60));
    e->moveCursor(QTextCursor::End);
    QTest::keyClicks(e, "cd");
    typeText(e, QString::fromUtf8("中"));  // 6 bytes in all
    EXPECT_EQ(cw::gbk::toGbk(u8(e->toPlainText())), "abcd" + cw::gbk::toGbk("中"));
    // The whole paste is undone, back to the last accepted text, with the cursor at its end rather
    // than where the paste left it.
    paste(e, "xyz");  // would pass the limit: the last accepted text stays
    EXPECT_EQ(e->textBytes(), "abcd" + cw::gbk::toGbk("中"));
    EXPECT_TRUE(e->textCursor().atEnd());
    // Return in this edit does not add a line; it hands the focus to the owner and emits killFocus
    // once.
    QTest::keyClick(e, Qt::Key_Return);  // hands the focus on, adds no line
    EXPECT_TRUE(owner_->hasFocus());
    EXPECT_EQ(kills.count(), 1);
    EXPECT_EQ(e->editorText(), "abcd" + cw::gbk::toGbk("中"));
}

TEST_F(EditTest, EnterAndEscapeHandTheFocusToTheOwnerAndCommitTheTypedText) {
    // A fresh edit for each key, deleted at the end of the loop, so the second pass sees no
    // handler, text or focus from the first.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        auto* e = make<cw::CHyEdit>();
        e->setFocusOwner(owner_);
        int kills = 0;
        std::string committed;
        e->setKillFocusHandler([&] {
            ++kills;
            // The handler reads editorText at the time of the kill-focus, so it sees the committed
            // value.
            committed = e->editorText();
        });
        e->ShowEditor("old", QRect(5, 5, 100, 20));
        ASSERT_TRUE(e->hasFocus());
        QTest::keyClicks(e, "new");
        QTest::keyClick(e, key);
        EXPECT_TRUE(owner_->hasFocus());
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(committed, "new");  // Escape does not restore: the typed text commits
        // CloseEditor hides the edit, disables it and clears its text.
        e->CloseEditor();
        EXPECT_FALSE(e->isVisible());
        EXPECT_FALSE(e->isEnabled());
        EXPECT_TRUE(e->text().isEmpty());
        delete e;
    }
}

// No setFocusOwner call here, so Escape gives the focus to the parent, host_, and still emits
// killFocus once.
TEST_F(EditTest, WithoutAnOwnerTheParentTakesTheFocus) {
    auto* e = make<cw::CSpanEdit>();
    QSignalSpy kills(e, &cw::CSpanEdit::killFocus);
    ASSERT_TRUE(e->hasFocus());
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_TRUE(host_->hasFocus());
    EXPECT_EQ(kills.count(), 1);
}

TEST_F(EditTest, EscapeInTheListsCommitsTheValueTheyWereOpenedWith) {
    auto* add = make<cw::CAddBox>();
    for (const char* t : {"None", "Low", "High"}) add->addItemBytes(t);
    add->setFocusOwner(owner_);
    QSignalSpy addKills(add, &cw::CAddBox::killFocus);
    // ShowEditor selects the entry matching the text, "Low" at index 1. After the change to 2,
    // Escape goes back to 1 instead of committing 2.
    add->ShowEditor("Low", add->geometry());
    EXPECT_EQ(add->currentIndex(), 1);
    add->setCurrentIndex(2);
    QTest::keyClick(add, Qt::Key_Escape);
    EXPECT_EQ(add->editorSelection(), 1);
    EXPECT_EQ(addKills.count(), 1);
    EXPECT_TRUE(owner_->hasFocus());

    auto* code = make<cw::CCodeBox>();
    cw::FillToneList(code);
    code->setFocusOwner(owner_);
    QSignalSpy codeKills(code, &cw::CCodeBox::killFocus);
    code->ShowEditor("67.0", code->geometry());
    // The edit part keeps 5 of the 7 typed characters. Escape then commits the opening value
    // "67.0", not what was typed.
    QTest::keyClicks(code->lineEdit(), "D023N99");
    EXPECT_EQ(code->lineEdit()->text().size(), 5);  // the edit part holds 5 characters
    QTest::keyClick(code->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(code->editorText(), "67.0");
    EXPECT_EQ(codeKills.count(), 1);
    // The count is 259 from FillToneList, unchanged, so the typed text was never inserted.
    EXPECT_EQ(code->count(), 259);  // Enter or Escape never adds an entry
}

// Counted: 1 "none" entry, entries 1 to 50 from "67.0" to "254.1", then 104 "N" codes (51 to 154)
// and 104 "I" codes (155 to 258), 259 in all.
TEST(ToneList, HoldsTheNoneTextAnd258TonesThatRoundTripThroughTheToneWord) {
    cw::test::shellQtApp();
    // Entry 0 comes from IDS_NONE in the language file, so the file must be open before filling.
    // It is closed at the end so later tests do not read it.
    ASSERT_EQ(
        cw::g_Setting.LangReader.Open((cw::test::sourceDir() / "data" / "lang_en.lng").string()),
        1);
    QComboBox box;
    // The stale entry shows that FillToneList replaces the list rather than adding to it.
    box.addItem("stale");
    cw::FillToneList(&box);
    ASSERT_EQ(box.count(), 259);
    EXPECT_EQ(cw::gbkText(box.itemText(0)), cw::g_Setting.GetLangString("IDS_NONE"));
    EXPECT_FALSE(box.itemText(0).isEmpty());
    EXPECT_EQ(box.itemText(1), "67.0");
    EXPECT_EQ(box.itemText(50), "254.1");
    EXPECT_EQ(box.itemText(51), "D023N");
    EXPECT_EQ(box.itemText(154), "D754N");
    EXPECT_EQ(box.itemText(155), "D023I");
    EXPECT_EQ(box.itemText(258), "D754I");
    std::uint16_t last = 0;
    for (int i = 1; i < box.count(); ++i) {
        const std::string text = u8(box.itemText(i));
        const std::uint16_t word = cw::ToneWordFromText(text);
        // Each text must parse to a word other than 0xFFFF, and formatting that word must give
        // back the same text.
        EXPECT_NE(word, 0xFFFF) << text;
        EXPECT_EQ(cw::FormatToneWord(word), text);
        // Ascending within each of the three runs.
        if (i != 51 && i != 155) {
            EXPECT_GT(word, last) << text;
        }
        last = word;
    }
    cw::g_Setting.LangReader.Close();
}

TEST(ComboText, SelectsTheFirstExactMatchOrEntryZero) {
    cw::test::shellQtApp();
    QComboBox box;
    // With no entries there is nothing to fall back to, so the index stays -1.
    cw::SelectComboText(&box, "x");  // an empty box stays empty
    EXPECT_EQ(box.currentIndex(), -1);
    for (const char* t : {"A", "b", "B", "b"}) box.addItem(t);
    // Matching is exact and case-sensitive, and the first duplicate wins: "b" selects 1, not 3. No
    // match, as with "c", selects entry 0.
    cw::SelectComboText(&box, "B");
    EXPECT_EQ(box.currentIndex(), 2);
    cw::SelectComboText(&box, "b");
    EXPECT_EQ(box.currentIndex(), 1);
    cw::SelectComboText(&box, "c");
    EXPECT_EQ(box.currentIndex(), 0);
    const std::string gbkName = cw::gbk::toGbk("名称");
    box.addItem(cw::qtext(gbkName));
    // The name is given as GBK bytes and found among entries made with qtext. GetWindowTextString
    // gives the same bytes back.
    cw::SelectComboText(&box, gbkName);
    EXPECT_EQ(box.currentIndex(), 4);
    EXPECT_EQ(cw::GetWindowTextString(&box), gbkName);
}

}  // namespace
