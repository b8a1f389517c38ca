#pragma once
// Shared by the channel editor's and the channel list's tests of the tone boxes: the check of an
// open tone list (the entry it opens on, the text kept by opening it and by Enter), the mouse
// pick of a list entry, the steps a user gives a closed box (a wheel notch, Up, Down) with the
// one table of where they go, and the bytes of a channel record once a tone is stored.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "image/channel_record.h"
#include "image/tone_word.h"
#include "support/window_wheel.h"

namespace cw::test {

// With the list of `box` open: it opens on entry `shown` (on none for -1) and the box still
// holds `text`; Enter closes it and the text stays: as it was, or as the entry it opened on
// writes the same code (a code typed in lower case).
inline void checkOpenToneList(QComboBox* box, int shown, const QString& text) {
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(view->isVisible()) << "the list is open";
    const QModelIndex on = view->currentIndex();
    if (shown < 0) {
        EXPECT_FALSE(on.isValid()) << "the list opens on no entry, at row " << on.row();
    } else {
        EXPECT_EQ(on.row(), shown) << "the list opens on the box's text";
    }
    EXPECT_EQ(box->currentText(), text) << "opening the list leaves the text";

    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible()) << "Enter closes the list";
    EXPECT_EQ(box->currentText().compare(text, Qt::CaseInsensitive), 0)
        << "Enter keeps the text: " << box->currentText().toStdString();
}

// Chooses entry `pos` of the open list with the mouse: onto it, press, release.
inline void clickEntry(QComboBox* box, int pos) {
    QAbstractItemView* view = box->view();
    const QModelIndex index = view->model()->index(pos, box->modelColumn(), view->rootIndex());
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

enum class ToneStep { WheelDown, WheelUp, Down, Up };

inline std::string toneStepName(ToneStep s) {
    switch (s) {
        case ToneStep::WheelDown:
            return "WheelDown";
        case ToneStep::WheelUp:
            return "WheelUp";
        case ToneStep::Down:
            return "Down";
        default:
            return "Up";
    }
}

inline void PrintTo(ToneStep s, std::ostream* os) {
    *os << toneStepName(s);
}

inline bool stepsDown(ToneStep s) {
    return s == ToneStep::WheelDown || s == ToneStep::Down;
}

// One step to a closed box that has the focus. A wheel notch goes where the window system
// sends it: to the widget under the pointer, the box's edit part, and on up to the widgets
// beneath it until one takes it.
inline void stepBox(QComboBox* box, ToneStep s) {
    switch (s) {
        case ToneStep::WheelDown:
        case ToneStep::WheelUp: {
            QWidget* under = box->lineEdit() ? static_cast<QWidget*>(box->lineEdit()) : box;
            wheelAt(under, under->rect().center(), s == ToneStep::WheelDown ? -1 : 1);
            break;
        }
        case ToneStep::Down:
            QTest::keyClick(box, Qt::Key_Down);
            break;
        case ToneStep::Up:
            QTest::keyClick(box, Qt::Key_Up);
            break;
    }
}

// Which tone box of a channel a step is given to.
enum class ToneBox { Decode, Encode };

inline std::string toneBoxName(ToneBox b) {
    return b == ToneBox::Decode ? "Decode" : "Encode";
}

inline void PrintTo(ToneBox b, std::ostream* os) {
    *os << toneBoxName(b);
}

// Where the text a step goes from came from: the channel's stored tone as the box shows it,
// typed over it by the user, or set in its place as a page or a grid sets a box's text.
enum class ToneFrom { Stored, Typed, Shown };

// A step of a tone box with the focus goes one entry from the text it holds, and what it steps
// to is stored once, when the focus leaves. A code in lower case is the code of its entry. From
// a text no entry holds, which showing or typing leaves as it is, a step down goes to the first
// entry ("None") and a step up goes nowhere.
struct ToneStepCase {
    const char* name;
    std::uint16_t word;  // the channel's tone before
    ToneFrom from;
    const char* text;  // typed or shown; null for the stored tone
    const char* down;  // the text after a step down, and the tone it stores
    std::uint16_t downWord;
    const char* up;  // the text after a step up, and the tone it stores
    std::uint16_t upWord;
};

inline void PrintTo(const ToneStepCase& c, std::ostream* os) {
    *os << c.name;
}

// Entries: "None", the 50 CTCSS tones from 67.0, the DCS codes with "N", then with "I".
inline const ToneStepCase kToneStepCases[] = {
    {"Ctcss", 0x0825, ToneFrom::Stored, nullptr, "85.4", 0x0854, "79.7", 0x0797},
    {"Dcs", 0x8023, ToneFrom::Stored, nullptr, "D025N", 0x8025, "254.1", 0x2541},
    {"TypedOnTheList", 0x8023, ToneFrom::Typed, "100.0", "103.5", 0x1035, "97.4", 0x0974},
    // The last entry: nothing below it.
    {"TypedLastEntry", 0x0825, ToneFrom::Typed, "D754I", "D754I", 0xC754, "D743I", 0xC743},
    // 65.0 Hz is a tone a channel may hold but the list does not offer.
    {"OffTheList", 0x0650, ToneFrom::Stored, nullptr, "None", kNoTone, "65.0", 0x0650},
    {"TypedLowerCase", 0x0825, ToneFrom::Typed, "d023n", "D025N", 0x8025, "254.1", 0x2541},
    {"TypedLowerCaseInverted", 0x0825, ToneFrom::Typed, "d023i", "D025I", 0xC025, "D754N", 0x8754},
    {"TypedShort", 0x0825, ToneFrom::Typed, "65", "None", kNoTone, "65", 0x0650},
    {"ShownShort", 0x0825, ToneFrom::Shown, "65", "None", kNoTone, "65", 0x0650},
};

// The steps of the table over both boxes, named row, box, step.
inline auto toneStepParams() {
    return ::testing::Combine(
        ::testing::ValuesIn(kToneStepCases), ::testing::Values(ToneBox::Decode, ToneBox::Encode),
        ::testing::Values(ToneStep::WheelDown, ToneStep::WheelUp, ToneStep::Down, ToneStep::Up));
}

using ToneStepParam = std::tuple<ToneStepCase, ToneBox, ToneStep>;

inline std::string toneStepParamName(const ::testing::TestParamInfo<ToneStepParam>& info) {
    return std::string(std::get<0>(info.param).name) + toneBoxName(std::get<1>(info.param)) +
           toneStepName(std::get<2>(info.param));
}

// The bytes of channel record `record` with `word` stored in its decode or encode tone, low
// byte first.
inline std::vector<std::uint8_t> withToneWord(const std::uint8_t* record, bool decode,
                                              std::uint16_t word) {
    std::vector<std::uint8_t> bytes(record, record + ChannelRecord::kSize);
    const std::uint32_t at = decode ? ChannelRecord::RxTone.offset : ChannelRecord::TxTone.offset;
    bytes[at] = static_cast<std::uint8_t>(word & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(word >> 8);
    return bytes;
}

inline std::vector<std::uint8_t> recordBytes(const std::uint8_t* record) {
    return {record, record + ChannelRecord::kSize};
}

}  // namespace cw::test
