// The quick text page: the editor's 128-byte limit (a paste too long is taken back, a
// double-byte character exactly at the limit is kept), the default of an emptied text, texts
// that may repeat, the one-touch calls a delete renumbers, and the count byte's repair.

#include "pages/contacts/quick_text_view.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <string>
#include <vector>

#include "image/layout.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"
#include "platform/gbk.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_hy.h"
#include "widgets/list_page.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw::test {
namespace {

using V = CDMRQuickTextView;

class QuickTextViewTest : public ChannelPageTest {
  protected:
    void openPage() {
        page = std::make_unique<V>(ctx);
        open(page.get());
    }
    // `n` texts "Text1", "Text2", ...
    void useTexts(int n) {
        doc->at(kQuickTextCountAt)[0] = static_cast<std::uint8_t>(n);
        for (int i = 0; i < n; ++i) doc->SetQuickText(i, "Text" + std::to_string(i + 1));
    }
    CGridCtrl* grid() const { return page->form().item<CGridCtrl>(V::kGrid); }
    QPushButton* button(int id) const { return page->form().item<QPushButton>(id); }
    CHyTextEdit& editor() const { return page->textEdit(); }
    // Opens the editor over text `i`.
    void edit(int i) {
        emit grid()->beginEdit(i + 1, 1, grid()->cellRect(i + 1, 1));
        ASSERT_TRUE(editor().isVisible());
    }
    // What a paste at the caret does: the text goes in, the editor judges the result.
    void paste(const QString& text) { editor().insertPlainText(text); }

    std::unique_ptr<V> page;
};

TEST_F(QuickTextViewTest, APasteTooLongIsTakenBackWithTheCaretAtTheEnd) {
    useTexts(2);
    openPage();
    edit(1);
    editor().moveCursor(QTextCursor::Start);
    paste(QString(200, 'x'));
    EXPECT_EQ(editor().textBytes(), "Text2");
    EXPECT_EQ(editor().textCursor().position(), 5) << "caret at the end";
    page->list().commitOpenEditor();
    EXPECT_EQ(doc->GetQuickText(1), "Text2");
}

TEST_F(QuickTextViewTest, ADoubleByteCharacterAtTheLimitIsKeptWholeOrNotAtAll) {
    useTexts(1);
    openPage();
    const QString wide = QString::fromUtf8("\xe4\xb8\xad");  // one GBK character, two bytes
    edit(0);
    editor().setTextBytes("");
    paste(QString(127, 'a') + wide);  // 129 bytes
    EXPECT_EQ(editor().textBytes(), "") << "half a character is never kept";
    paste(QString(126, 'a') + wide);  // 128 bytes
    const std::string full = editor().textBytes();
    ASSERT_EQ(full.size(), 128u);
    paste("b");
    EXPECT_EQ(editor().textBytes(), full);
    page->list().commitOpenEditor();

    EXPECT_EQ(doc->GetQuickText(0), full);
    EXPECT_EQ(get(doc->listRecord(ListId::QuickTexts, 0), QuickTextRecord::Length), 128);
    EXPECT_EQ(refreshed, std::vector<PageId>{PageId::OneTouch})
        << "the keys page shows quick texts";
}

TEST_F(QuickTextViewTest, AnEmptiedTextTakesTheFirstFreeDefaultAndTextsMayRepeat) {
    useTexts(3);
    doc->SetQuickText(0, g_Setting.GetLangString("IDS_MESSAGE") + " 1");
    openPage();
    MessageBoxRecorder boxes;
    edit(1);
    editor().setTextBytes("");
    page->list().commitOpenEditor();
    EXPECT_EQ(doc->GetQuickText(1), g_Setting.GetLangString("IDS_MESSAGE") + " 2");
    EXPECT_EQ(cellText(grid(), 2, 1), doc->GetQuickText(1));

    edit(2);
    editor().setTextBytes(doc->GetQuickText(0));
    page->list().commitOpenEditor();
    EXPECT_EQ(doc->GetQuickText(2), doc->GetQuickText(0)) << "two texts may be the same";
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(QuickTextViewTest, DeletingATextRenumbersTheOneTouchCalls) {
    useTexts(5);
    // One-touch DMR calls with call type 3 using texts 4 and 2 (numbers from 1).
    for (int e : {0, 1}) {
        std::uint8_t* entry = doc->at(oneTouchAddress(e));
        set(entry, OneTouchEntry::CallMode, 1);
        set(entry, OneTouchEntry::CallType, 3);
        set(entry, OneTouchEntry::QuickText, e == 0 ? 4 : 2);
    }
    openPage();
    emit grid()->beginEdit(2, 0, grid()->cellRect(2, 0));
    ASSERT_EQ(page->list().current(), 1);
    click(button(V::kDelete));

    EXPECT_EQ(doc->at(kQuickTextCountAt)[0], 4);
    EXPECT_EQ(doc->GetQuickText(1), "Text3");
    EXPECT_EQ(get(doc->at(oneTouchAddress(0)), OneTouchEntry::QuickText), 3);
    EXPECT_EQ(get(doc->at(oneTouchAddress(1)), OneTouchEntry::QuickText), 0) << "its text is gone";
    EXPECT_EQ(refreshed, std::vector<PageId>{PageId::OneTouch});
    EXPECT_TRUE(g_Setting.DeletedIndexMarker.atRest(MarkedList::QuickTexts));

    // Deleting the last text moves nothing and makes the new last one current.
    emit grid()->beginEdit(4, 0, grid()->cellRect(4, 0));
    click(button(V::kDelete));
    EXPECT_EQ(page->list().current(), 2);
    EXPECT_EQ(doc->GetQuickText(2), "Text4");
}

TEST_F(QuickTextViewTest, ACountOutsideOneToTwentyReadsOneAndIsWrittenBack) {
    for (int stored : {0, 21}) {
        SCOPED_TRACE(stored);
        doc->at(kQuickTextCountAt)[0] = static_cast<std::uint8_t>(stored);
        openPage();
        EXPECT_EQ(grid()->rowCount(), 2);
        EXPECT_EQ(doc->at(kQuickTextCountAt)[0], 1);
        EXPECT_FALSE(button(V::kDelete)->isEnabled());
        EXPECT_TRUE(button(V::kAdd)->isEnabled());
    }
}

}  // namespace
}  // namespace cw::test
