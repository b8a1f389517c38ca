// Forms whose own controls come from a table of makers: the class and limits each maker gives
// its control, and what the rows the table does not answer become.
#include "widgets/control_makers.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <utility>

#include "support/shell_gui_env.h"
#include "widgets/edit_base.h"
#include "widgets/edit_combo.h"
#include "widgets/edit_hy.h"
#include "widgets/edit_radio.h"
#include "widgets/edit_span.h"

namespace {

using cw::ControlKind;
using cw::ControlSpec;

enum Id : int {
    kList = 1,
    kName,
    kCallId,
    kUploadId,
    kSpin,
    kPlainSpin,
    kCode,
    kPlainCode,
    kOwn,
    kNameOnEditRow,
    kUnlistedEdit,
    kUnlistedCustom,
    kNoMaker,
};

constexpr ControlSpec kControls[] = {
    {kList, ControlKind::Custom, cw::kNoText, 0, {0, 0, 80, 20}},
    {kName, ControlKind::Custom, cw::kNoText, 0, {0, 20, 80, 20}},
    {kCallId, ControlKind::Custom, cw::kNoText, 0, {0, 40, 80, 20}},
    {kUploadId, ControlKind::Custom, cw::kNoText, 0, {0, 60, 80, 20}},
    {kSpin, ControlKind::Custom, cw::kNoText, 0, {0, 80, 80, 20}},
    {kPlainSpin, ControlKind::Custom, cw::kNoText, 0, {0, 100, 80, 20}},
    {kCode, ControlKind::Custom, cw::kNoText, 0, {0, 120, 80, 20}},
    {kPlainCode, ControlKind::Custom, cw::kNoText, 0, {0, 140, 80, 20}},
    {kOwn, ControlKind::Custom, 0, 0, {0, 160, 80, 20}, "Own"},
    {kNameOnEditRow, ControlKind::Edit, cw::kNoText, 0, {100, 0, 80, 20}},
    {kUnlistedEdit, ControlKind::Edit, cw::kNoText, 0, {100, 20, 80, 20}},
    {kUnlistedCustom, ControlKind::Custom, cw::kNoText, 0, {100, 40, 80, 20}},
    {kNoMaker, ControlKind::Custom, cw::kNoText, 0, {100, 60, 80, 20}},
};
constexpr cw::DialogTemplate kTemplate{1, "Makers", 200, 200, kControls};

cw::SpanSettings toneSpan() {
    cw::SpanSettings s;
    s.m_nKind = cw::kSpanTenths;
    s.m_nMin = 600;
    s.m_nMax = 2550;
    s.m_nStep = 5;
    s.m_bWrap = 1;
    return s;
}

cw::ControlFactory tableFactory() {
    return cw::controlFactory({
        {kList, cw::widget<cw::CAddBox>()},
        {kName, cw::textEdit(12)},
        {kCallId, cw::digitEdit(cw::charLimit(8))},
        {kUploadId, cw::digitEdit(cw::byteLimit(6))},
        {kSpin, cw::spanEdit(toneSpan(), cw::charLimit(5))},
        {kPlainSpin, cw::spanEdit({}, cw::byteLimit(3))},
        {kCode, cw::radioEdit(true)},
        {kPlainCode, cw::radioEdit(false)},
        {kOwn, [](QWidget* host) -> QWidget* { return new QPushButton(host); }},
        {kNameOnEditRow, cw::textEdit(4)},
        {kNoMaker, {}},
    });
}

class ControlMakersTest : public testing::Test {
  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        host_ = std::make_unique<QWidget>();
        form_ = cw::buildForm(host_.get(), kTemplate, tableFactory());
    }

    std::unique_ptr<QWidget> host_;
    cw::Form form_;
};

// The byte limit a line edit carries, -1 for none.
int byteLimitOf(const QLineEdit* e) {
    const auto* v = qobject_cast<const cw::GbkLimitValidator*>(e->validator());
    return v ? v->limit() : -1;
}

TEST_F(ControlMakersTest, EachMakerMakesItsClassWithItsLimits) {
    const int noMaxLength = QLineEdit().maxLength();
    struct Case {
        int id;
        const char* className;
        int bytes;  // -1: no byte limit
        int chars;  // -1: QLineEdit's own maximum length
    };
    const Case cases[] = {
        {kName, "cw::CHyEdit", 12, -1},         {kCallId, "cw::CHyDigitEdit", -1, 8},
        {kUploadId, "cw::CHyDigitEdit", 6, -1}, {kSpin, "cw::CSpanEdit", -1, 5},
        {kPlainSpin, "cw::CSpanEdit", 3, -1},   {kCode, "cw::CRadioEdit", -1, -1},
        {kNameOnEditRow, "cw::CHyEdit", 4, -1},  // a maker overrides an Edit row's QLineEdit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* e = form_.item<QLineEdit>(c.id);
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->metaObject()->className(), c.className);
        EXPECT_EQ(byteLimitOf(e), c.bytes);
        EXPECT_EQ(e->maxLength(), c.chars < 0 ? noMaxLength : c.chars);
        EXPECT_EQ(cw::controlId(e), c.id);
    }
    EXPECT_STREQ(form_.item(kList)->metaObject()->className(), "cw::CAddBox");
}

TEST_F(ControlMakersTest, SpanEditsTakeTheirSettingsAndRadioEditsTheirCase) {
    const auto* tone = form_.item<cw::CSpanEdit>(kSpin);
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->m_nKind, cw::kSpanTenths);
    EXPECT_EQ(tone->m_nMin, 600);
    EXPECT_EQ(tone->m_nMax, 2550);
    EXPECT_EQ(tone->m_nStep, 5);
    EXPECT_EQ(tone->m_bWrap, 1);
    const auto* plain = form_.item<cw::CSpanEdit>(kPlainSpin);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_nMax, cw::SpanSettings{}.m_nMax);
    EXPECT_EQ(plain->m_bWrap, 0);

    // Mode 5 takes hexadecimal digits in either case.
    for (auto [id, typed] : {std::pair{kCode, "AF"}, std::pair{kPlainCode, "af"}}) {
        auto* e = form_.item<cw::CRadioEdit>(id);
        ASSERT_NE(e, nullptr);
        e->SetMode(5, 4, "");
        QTest::keyClicks(e, "af");
        EXPECT_EQ(e->text().toStdString(), typed) << id;
    }
}

TEST_F(ControlMakersTest, RowsTheTableDoesNotAnswerGetTheBuildersWidgets) {
    // A lambda row makes whatever it returns, and a Custom control keeps its caption id.
    EXPECT_NE(form_.item<QPushButton>(kOwn), nullptr);
    EXPECT_EQ(cw::controlTextId(form_.item(kOwn)), kOwn);
    // An Edit row not in the table is the kind's plain edit.
    EXPECT_STREQ(form_.item(kUnlistedEdit)->metaObject()->className(), "QLineEdit");
    // A Custom row that is not in the table, or has no maker, keeps its place and id as an
    // empty widget.
    for (int id : {kUnlistedCustom, kNoMaker}) {
        QWidget* w = form_.item(id);
        ASSERT_NE(w, nullptr) << id;
        EXPECT_STREQ(w->metaObject()->className(), "QWidget") << id;
        EXPECT_EQ(w->geometry(), kControls[id - 1].geometry) << id;
    }
}

}  // namespace
