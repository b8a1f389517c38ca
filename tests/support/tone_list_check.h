#pragma once
// Shared by the channel editor's and the channel list's tests of the tone boxes: the check of an
// open tone list (the entry it opens on, the text kept by opening it and by Enter), the mouse
// pick of a list entry, the steps a user gives a closed box (a wheel notch, Up, Down), and the
// bytes of a channel record once a tone is stored.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "image/channel_record.h"
#include "support/window_wheel.h"

namespace cw::test {

// With the list of `box` open: it opens on entry `shown` (on none for -1) and the box still
// holds `text`; Enter closes it and the text stays.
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
    EXPECT_EQ(box->currentText(), text) << "Enter keeps the text";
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
