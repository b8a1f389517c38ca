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

// The template's ids; the language file below has texts under some of them.
enum Id : int {
    // The caption's key: the language file has text under 400, and kTemplateId + 1 (401) has none,
    // which the caption test uses to empty the title.
    kTemplateId = 400,
    kBox = 500,
    kNameLabel = 501,
    kNameEdit = 502,
    kRadioA = 503,
    kRadioB = 504,
    kCheck = 505,
    kList = 506,
    kOwnWidget = 507,
    kHiddenButton = 508,
    kPlaceholder = 509,
    kCheckText = 600,  // the check box's text: a label id of its own
};

// Rows sit in the form in this order. The radios and the name row are parented to kBox by their
// fourth field. The kNoId row cannot be found by id. kCheck takes its text from kCheckText rather
// than its own id. The final true creates kHiddenButton hidden.
constexpr ControlSpec kControls[] = {
    {kBox, ControlKind::GroupBox, 0, 0, {4, 4, 200, 100}, "Box"},
    {kNameLabel, ControlKind::Label, 0, kBox, {8, 20, 80, 20}, "Name"},
    {kNameEdit, ControlKind::Edit, 0, kBox, {90, 20, 100, 20}},
    {kNoId, ControlKind::Label, 0, 0, {8, 110, 80, 20}, "Fixed"},
    {kRadioA, ControlKind::RadioButton, 0, kBox, {8, 44, 60, 20}, "A"},
    {kRadioB, ControlKind::RadioButton, 0, kBox, {70, 44, 60, 20}, "B"},
    {kCheck, ControlKind::CheckBox, kCheckText, 0, {8, 130, 100, 20}, "Shared text"},
    {kList, ControlKind::DropList, 0, 0, {8, 150, 100, 20}},
    {kOwnWidget, ControlKind::Custom, 0, 0, {8, 175, 100, 40}},
    {kHiddenButton, ControlKind::Button, 0, 0, {120, 130, 60, 24}, "Go", true},
    {kPlaceholder, ControlKind::Custom, 0, 0, {8, 220, 10, 10}},
};
// Besides the caption key and text, the template gives the host's size, 260 by 240.
constexpr DialogTemplate kTemplate{kTemplateId, "Template caption", 260, 240, kControls};

// A language file for the lookups, opened in g_Setting's reader.
class FormTest : public testing::Test {
  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        // Entries 502 and 506 exist only to show that edits and lists never take text, and 505
        // shows that a row's label id outranks its own id. Entry 503 is stored as GBK bytes, so
        // the widget only reads the right text if SetWindowLang decodes it.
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
        // Every lookup below goes through g_Setting's reader, so nothing else in these tests means
        // anything unless this open returns 1.
        ASSERT_EQ(cw::g_Setting.LangReader.Open((dir_ / "t.lng").string()), 1);
    }
    // Closing keeps this file's texts from reaching later tests that share g_Setting.
    void TearDown() override { cw::g_Setting.LangReader.Close(); }
    cw::test::TempDir dir_;
};

TEST_F(FormTest, BuildsEveryRowInOrderWithItsIdKindPlaceAndVisibility) {
    QWidget host;
    cw::Form form =
        cw::buildForm(&host, kTemplate, [](const ControlSpec& c, QWidget* h) -> QWidget* {
            return c.id == kOwnWidget ? new QPushButton("own", h) : nullptr;
        });
    // There is one entry per template row, in template order, including the row without an id.
    ASSERT_EQ(form.entries().size(), std::size(kControls));
    for (std::size_t i = 0; i < form.entries().size(); ++i) {
        const auto& e = form.entries()[i];
        EXPECT_EQ(e.spec, &kControls[i]);
        // Each widget is a direct child of the host, which the generic SetWindowLang relies on
        // when it walks the children.
        EXPECT_EQ(e.widget->parentWidget(), &host);
        EXPECT_EQ(e.widget->geometry(), kControls[i].geometry) << i;
        EXPECT_EQ(cw::controlId(e.widget), kControls[i].id);
    }
    EXPECT_NE(form.item<QGroupBox>(kBox), nullptr);
    EXPECT_NE(form.item<QLineEdit>(kNameEdit), nullptr);
    EXPECT_NE(form.item<QComboBox>(kList), nullptr);
    EXPECT_NE(form.item<QPushButton>(kOwnWidget), nullptr);  // the factory's widget
    EXPECT_NE(form.item(kPlaceholder), nullptr);  // unanswered Custom row keeps its place
    EXPECT_EQ(form.item(kNoId), nullptr);
    EXPECT_EQ(form.item(999), nullptr);
    EXPECT_EQ(cw::findControl(&host, kRadioB), form.item(kRadioB));
    EXPECT_EQ(cw::findControl(&host, kNoId), nullptr);
    EXPECT_EQ(host.size(), QSize(260, 240));

    // isVisible stays false until the host is shown, so the hidden flag can only be told apart
    // from an unshown parent after this.
    host.show();
    EXPECT_FALSE(form.item(kHiddenButton)->isVisible());  // created hidden
    EXPECT_TRUE(form.item(kList)->isVisible());

    // Radio buttons of one group are exclusive.
    auto* a = form.item<QRadioButton>(kRadioA);
    auto* b = form.item<QRadioButton>(kRadioB);
    // The group is keyed by the id of the radios' parent row, the group box.
    ASSERT_NE(form.radioGroup(kBox), nullptr);
    a->setChecked(true);
    // Checking B must clear A, because both belong to kBox's exclusive group.
    b->setChecked(true);
    EXPECT_FALSE(a->isChecked());
}

TEST_F(FormTest, SetWindowLangChangesCaptionsOnlyAndOnlyWithText) {
    QDialog dlg;
    cw::Form form = cw::buildForm(&dlg, kTemplate);
    // User contents are set first, so the checks can show that the 502 and 506 texts never
    // overwrite them.
    form.item<QLineEdit>(kNameEdit)->setText("user text");
    form.item<QComboBox>(kList)->addItem("entry");
    cw::SetWindowLang(form);

    EXPECT_EQ(dlg.windowTitle(), "Dialog title");
    EXPECT_EQ(form.item<QGroupBox>(kBox)->title(), "Group");
    EXPECT_EQ(form.item<QLabel>(kNameLabel)->text(), "Label text");
    EXPECT_EQ(form.item<QRadioButton>(kRadioA)->text(), QString::fromUtf8("甲"));  // GBK -> widget
    EXPECT_EQ(form.item<QRadioButton>(kRadioB)->text(), "B");       // no text: template text stays
    EXPECT_EQ(form.item<QCheckBox>(kCheck)->text(), "Check text");  // by its label id
    EXPECT_EQ(form.item<QLineEdit>(kNameEdit)->text(), "user text");
    EXPECT_EQ(form.item<QComboBox>(kList)->currentText(), "entry");
    // Row 508 has no entry in the language file, so the template text stays.
    EXPECT_EQ(form.item<QPushButton>(kHiddenButton)->text(), "Go");

    // The generic form (by window and id, walking the direct children) agrees.
    QDialog other;
    cw::Form second = cw::buildForm(&other, kTemplate);
    // This overload gets only the window and the template id. The second form is kept just to
    // reach the widgets afterwards.
    cw::SetWindowLang(&other, kTemplateId);
    EXPECT_EQ(other.windowTitle(), "Dialog title");
    EXPECT_EQ(second.item<QCheckBox>(kCheck)->text(), "Check text");
    EXPECT_EQ(second.item<QLineEdit>(kNameEdit)->text(), "");

    // A missing caption empties the title.
    cw::SetWindowLang(&other, kTemplateId + 1);
    EXPECT_EQ(other.windowTitle(), "");
}

TEST_F(FormTest, APageCaptionNeverTouchesItsFrameCaption) {
    QMdiArea area;
    auto* page = new QWidget;
    cw::Form form = cw::buildForm(page, kTemplate);
    // The sub-window wraps the page as its frame and gets a title of its own, which the page's
    // caption must not replace.
    QMdiSubWindow* frame = area.addSubWindow(page);
    frame->setWindowTitle("Frame caption");
    area.show();
    frame->show();
    cw::SetWindowLang(form);
    // Queued events are processed so that any deferred title change would land before the frame
    // title is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(cw::pageCaption(page), "Dialog title");
    EXPECT_EQ(frame->windowTitle(), "Frame caption");
}

TEST(MessageBoxWidth, TheBoxIsWideEnoughForItsCaption) {
    cw::test::shellQtApp();
    // A short text under a long caption: the window manager must not have to cut the caption.
    const QString caption = QStringLiteral("Chanwright radio programming, a long caption");
    int width = 0;
    // A zero timer fires once the box's modal loop is running. It reads the width and then closes
    // the box with Ok, which lets MessageBoxText return.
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
    // While the recorder exists, each MessageBoxText call is recorded and answered without showing
    // a box.
    cw::MessageBoxRecorder rec;
    rec.queueAnswer(cw::MsgResult::Yes);
    // A queued answer is used for the next call, whatever its buttons are.
    EXPECT_EQ(cw::MessageBoxText(nullptr, "q", "c", cw::MsgButtons::YesNoCancel),
              cw::MsgResult::Yes);
    // Nothing queued: the answer that closing the box gives.
    EXPECT_EQ(cw::MessageBoxText(nullptr, "a", "c"), cw::MsgResult::Ok);
    // With nothing queued, YesNo answers No and OkCancel answers Cancel, just as the Ok-only call
    // answered Ok.
    EXPECT_EQ(cw::MessageBoxText(nullptr, "b", "c", cw::MsgButtons::YesNo), cw::MsgResult::No);
    EXPECT_EQ(cw::MessageBoxText(nullptr, "d", "c", cw::MsgButtons::OkCancel, cw::MsgIcon::Error),
              cw::MsgResult::Cancel);
    // All four calls are recorded in call order, including the one the queued answer handled.
    ASSERT_EQ(rec.shown().size(), 4u);
    EXPECT_EQ(rec.shown()[0].text, "q");
    EXPECT_EQ(rec.shown()[3].icon, cw::MsgIcon::Error);
}

}  // namespace
