// The form builder, SetWindowLang and the message box recorder.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/gbk.h"
#include "settings/setting.h"
#include "support/shell_gui_env.h"
#include "widgets/form_builder.h"
#include "widgets/message_box.h"
#include "widgets/window_lang.h"

namespace {

using cw::ControlKind;
using cw::ControlSpec;
using cw::DialogTemplate;
using cw::kNoId;
using cw::kNoText;

constexpr ControlSpec kControls[] = {
    {500, ControlKind::GroupBox, 0, 0, {4, 4, 200, 100}, "Box"},
    {501, ControlKind::Label, 0, 500, {8, 20, 80, 20}, "Name"},
    {502, ControlKind::Edit, 0, 500, {90, 20, 100, 20}},
    {kNoId, ControlKind::Label, 0, 0, {8, 110, 80, 20}, "Fixed"},
    {503, ControlKind::RadioButton, 0, 500, {8, 44, 60, 20}, "A"},
    {504, ControlKind::RadioButton, 0, 500, {70, 44, 60, 20}, "B"},
    {505, ControlKind::CheckBox, 600, 0, {8, 130, 100, 20}, "Shared text"},
    {506, ControlKind::DropList, 0, 0, {8, 150, 100, 20}},
    {507, ControlKind::Custom, 0, 0, {8, 175, 100, 40}},
    {508, ControlKind::Button, 0, 0, {120, 130, 60, 24}, "Go", true},
    {509, ControlKind::Custom, 0, 0, {8, 220, 10, 10}},
};
constexpr DialogTemplate kTemplate{400, "Template caption", 260, 240, kControls};

// A language file for the lookups, opened in g_Setting's reader.
class FormTest : public testing::Test {
  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        std::string text =
            "[Resource]\n"
            "400=Dialog title\n"
            "500=Group\n"
            "501=Label text\n"
            "502=never an edit's contents\n"
            "503=" +
            cw::gbk::toGbk("甲") +
            "\n"
            "505=not used: labelId wins\n"
            "506=never a list's contents\n"
            "600=Check text\n"
            "601=\n";
        cw::test::writeFile(dir_ / "t.lng", text);
        ASSERT_EQ(cw::g_Setting.LangReader.Open((dir_ / "t.lng").string()), 1);
    }
    void TearDown() override { cw::g_Setting.LangReader.Close(); }
    cw::test::TempDir dir_;
};

TEST_F(FormTest, BuildsEveryRowInOrderWithItsIdKindPlaceAndVisibility) {
    QWidget host;
    cw::Form form =
        cw::buildForm(&host, kTemplate, [](const ControlSpec& c, QWidget* h) -> QWidget* {
            return c.id == 507 ? new QPushButton("own", h) : nullptr;
        });
    ASSERT_EQ(form.entries().size(), std::size(kControls));
    for (std::size_t i = 0; i < form.entries().size(); ++i) {
        const auto& e = form.entries()[i];
        EXPECT_EQ(e.spec, &kControls[i]);
        EXPECT_EQ(e.widget->parentWidget(), &host);
        EXPECT_EQ(e.widget->geometry(), kControls[i].geometry) << i;
        EXPECT_EQ(cw::controlId(e.widget), kControls[i].id);
    }
    EXPECT_NE(form.item<QGroupBox>(500), nullptr);
    EXPECT_NE(form.item<QLineEdit>(502), nullptr);
    EXPECT_NE(form.item<QComboBox>(506), nullptr);
    EXPECT_NE(form.item<QPushButton>(507), nullptr);  // the factory's widget
    EXPECT_NE(form.item(509), nullptr);               // unanswered Custom row keeps its place
    EXPECT_EQ(form.item(kNoId), nullptr);
    EXPECT_EQ(form.item(999), nullptr);
    EXPECT_EQ(cw::findControl(&host, 504), form.item(504));
    EXPECT_EQ(cw::findControl(&host, kNoId), nullptr);
    EXPECT_EQ(host.size(), QSize(260, 240));

    host.show();
    EXPECT_FALSE(form.item(508)->isVisible());  // created hidden
    EXPECT_TRUE(form.item(506)->isVisible());

    // Radio buttons of one group are exclusive.
    auto* a = form.item<QRadioButton>(503);
    auto* b = form.item<QRadioButton>(504);
    ASSERT_NE(form.radioGroup(500), nullptr);
    a->setChecked(true);
    b->setChecked(true);
    EXPECT_FALSE(a->isChecked());
}

TEST_F(FormTest, SetWindowLangChangesCaptionsOnlyAndOnlyWithText) {
    QDialog dlg;
    cw::Form form = cw::buildForm(&dlg, kTemplate);
    form.item<QLineEdit>(502)->setText("user text");
    form.item<QComboBox>(506)->addItem("entry");
    cw::SetWindowLang(form);

    EXPECT_EQ(dlg.windowTitle(), "Dialog title");
    EXPECT_EQ(form.item<QGroupBox>(500)->title(), "Group");
    EXPECT_EQ(form.item<QLabel>(501)->text(), "Label text");
    EXPECT_EQ(form.item<QRadioButton>(503)->text(), QString::fromUtf8("甲"));  // GBK -> widget
    EXPECT_EQ(form.item<QRadioButton>(504)->text(), "B");        // no text: template text stays
    EXPECT_EQ(form.item<QCheckBox>(505)->text(), "Check text");  // by its label id
    EXPECT_EQ(form.item<QLineEdit>(502)->text(), "user text");
    EXPECT_EQ(form.item<QComboBox>(506)->currentText(), "entry");
    EXPECT_EQ(form.item<QPushButton>(508)->text(), "Go");

    // The generic form (by window and id, walking the direct children) agrees.
    QDialog other;
    cw::Form second = cw::buildForm(&other, kTemplate);
    cw::SetWindowLang(&other, 400);
    EXPECT_EQ(other.windowTitle(), "Dialog title");
    EXPECT_EQ(second.item<QCheckBox>(505)->text(), "Check text");
    EXPECT_EQ(second.item<QLineEdit>(502)->text(), "");

    // A missing caption empties the title.
    cw::SetWindowLang(&other, 401);
    EXPECT_EQ(other.windowTitle(), "");
}

TEST_F(FormTest, APageCaptionNeverTouchesItsFrameCaption) {
    QMdiArea area;
    auto* page = new QWidget;
    cw::Form form = cw::buildForm(page, kTemplate);
    QMdiSubWindow* frame = area.addSubWindow(page);
    frame->setWindowTitle("Frame caption");
    area.show();
    frame->show();
    cw::SetWindowLang(form);
    QCoreApplication::processEvents();
    EXPECT_EQ(cw::pageCaption(page), "Dialog title");
    EXPECT_EQ(frame->windowTitle(), "Frame caption");
}

TEST(MessageBoxWidth, TheBoxIsWideEnoughForItsCaption) {
    cw::test::shellQtApp();
    // A short text under a long caption: the window manager must not have to cut the caption.
    const QString caption = QStringLiteral("Chanwright radio programming, a long caption");
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        box->done(QMessageBox::Ok);
    });
    cw::MessageBoxText(nullptr, "Done.", caption.toStdString(), cw::MsgButtons::Ok,
                       cw::MsgIcon::Information);
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The caption, and room for the title bar's icon and three buttons beside it.
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(caption) + 4 * 24);
}

TEST(MessageBoxRecorder, RecordsAndAnswersQueuedOrAsClosing) {
    cw::MessageBoxRecorder rec;
    rec.queueAnswer(cw::MsgResult::Yes);
    EXPECT_EQ(cw::MessageBoxText(nullptr, "q", "c", cw::MsgButtons::YesNoCancel),
              cw::MsgResult::Yes);
    // Nothing queued: the answer that closing the box gives.
    EXPECT_EQ(cw::MessageBoxText(nullptr, "a", "c"), cw::MsgResult::Ok);
    EXPECT_EQ(cw::MessageBoxText(nullptr, "b", "c", cw::MsgButtons::YesNo), cw::MsgResult::No);
    EXPECT_EQ(cw::MessageBoxText(nullptr, "d", "c", cw::MsgButtons::OkCancel, cw::MsgIcon::Error),
              cw::MsgResult::Cancel);
    ASSERT_EQ(rec.shown().size(), 4u);
    EXPECT_EQ(rec.shown()[0].text, "q");
    EXPECT_EQ(rec.shown()[3].icon, cw::MsgIcon::Error);
}

}  // namespace
