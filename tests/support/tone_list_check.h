#pragma once
// Shared by the channel editor's and the channel list's tests of the tone boxes: the check of an
// open tone list (the entry it opens on, the text kept by opening it and by Enter) and the mouse
// pick of a list entry.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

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

}  // namespace cw::test
