// Filling a drop-down list: the texts shown, where a language section ends, number ranges,
// and a refill replacing what was there.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPixmap>
#include <QStringListModel>
#include <memory>
#include <string>
#include <vector>

#include "platform/gbk.h"
#include "settings/setting.h"
#include "support/shell_gui_env.h"
#include "widgets/combo_fill.h"

namespace {

std::vector<std::string> shown(const QComboBox& box) {
    std::vector<std::string> texts;
    for (int i = 0; i < box.count(); ++i) texts.push_back(box.itemText(i).toStdString());
    return texts;
}

// A language file whose list section has a gap: the entries after it are never shown.
class ComboFillTest : public testing::Test {
  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        cw::test::writeFile(dir_ / "t.lng", "[Sizes]\n0=Small\n1=" + cw::gbk::toGbk("中") +
                                                "\n2=Large\n3=\n4=Hidden\n");
        ASSERT_EQ(cw::g_Setting.LangReader.Open((dir_ / "t.lng").string()), 1);
        box_ = std::make_unique<QComboBox>();
        box_->addItem("stale");
    }
    void TearDown() override { cw::g_Setting.LangReader.Close(); }
    cw::test::TempDir dir_;
    std::unique_ptr<QComboBox> box_;
};

TEST_F(ComboFillTest, LanguageSectionStopsAtFirstEmptyEntryAndReplacesOldEntries) {
    cw::fillComboFromLanguage(box_.get(), "Sizes");
    EXPECT_EQ(shown(*box_), (std::vector<std::string>{"Small", "中", "Large"}));
    cw::fillComboFromLanguage(box_.get(), "Sizes", 2);
    EXPECT_EQ(shown(*box_), (std::vector<std::string>{"Small", "中"}));
    cw::fillComboFromLanguage(box_.get(), "Missing");
    EXPECT_EQ(box_->count(), 0);
}

TEST_F(ComboFillTest, NumberRangesIncludeTheLastValueOnTheStep) {
    struct Case {
        int first, last, step;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {1, 3, 1, {"1", "2", "3"}},
        {0, 60, 20, {"0", "20", "40", "60"}},
        {20, 50, 20, {"20", "40"}},
        {5, 4, 1, {}},
    };
    for (const Case& c : cases) {
        cw::fillComboNumbers(box_.get(), c.first, c.last, c.step);
        EXPECT_EQ(shown(*box_), c.texts) << c.first << ".." << c.last << " step " << c.step;
    }
}

TEST_F(ComboFillTest, TextsAreShownFromTheirStoredBytes) {
    cw::fillCombo(box_.get(), {cw::gbk::toGbk("甲乙"), "B"});
    EXPECT_EQ(shown(*box_), (std::vector<std::string>{"甲乙", "B"}));
}

// Long lists filled in one step from the same texts share them: an edit of one list (a renamed
// entry, an entry with an icon and data) is that list's alone, and a refill replaces it all.
TEST_F(ComboFillTest, ListsFilledFromOneListKeepTheirOwnEntries) {
    QStringList texts{"A", "B", "C"};
    while (texts.size() < cw::kTextListLength) texts << QString::number(texts.size());
    QComboBox other;
    cw::setComboTexts(box_.get(), texts);
    cw::setComboTexts(&other, texts);
    EXPECT_EQ(box_->currentIndex(), 0);
    EXPECT_EQ(other.currentIndex(), 0);

    QPixmap red(8, 8);
    red.fill(Qt::red);
    box_->setItemText(1, "Renamed");
    box_->addItem(QIcon(red), "D", 7);
    const int d = static_cast<int>(texts.size());
    EXPECT_EQ(box_->count(), d + 1);
    EXPECT_EQ(box_->itemText(1), "Renamed");
    EXPECT_EQ(box_->itemText(d), "D");
    EXPECT_FALSE(box_->itemIcon(d).isNull());
    EXPECT_EQ(box_->itemData(d).toInt(), 7);
    EXPECT_TRUE(box_->itemIcon(0).isNull());
    EXPECT_EQ(other.count(), d);
    EXPECT_EQ(other.itemText(1), "B");
    EXPECT_EQ(texts.at(1), "B");

    cw::fillCombo(box_.get(), {"X", "Y"});
    EXPECT_EQ(shown(*box_), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(box_->currentIndex(), 0);
    EXPECT_FALSE(box_->itemData(1).isValid());
    EXPECT_TRUE(box_->itemIcon(1).isNull());
}

// A model the caller gave the list stays its model.
TEST_F(ComboFillTest, AModelSetByTheCallerIsKept) {
    auto* model = new QStringListModel(box_.get());
    box_->setModel(model);
    cw::fillCombo(box_.get(), {"A", "B"});
    EXPECT_EQ(box_->model(), model);
    EXPECT_EQ(model->stringList(), (QStringList{"A", "B"}));
}

}  // namespace
