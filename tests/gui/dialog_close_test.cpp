// The dialogs whose edits store when they lose the focus (calibration, embedded data), closed
// by Cancel (pressed and released with the mouse), Escape or the title bar's close with a text
// typed and left unstored, or with a list changed that only an edit's store collects: the close
// stores nothing, over the whole document image, nor does the focus loss that a deactivation
// coming after the close brings. Save, Write and a move of the focus to another control still
// store. A press on Cancel dragged off it closes nothing and stores nothing; the next move of
// the focus stores as any move does. An Escape that calls off a held button closes nothing, and
// the stores after it work. A dialog destroyed while shown stores nothing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "image/embedded_info.h"
#include "image/encodings.h"
#include "link/calibration.h"
#include "link/embedded_upload.h"
#include "link/gui/embedded_dlg.h"
#include "link/gui/test_dlg.h"
#include "support/patience.h"
#include "support/service_app.h"

namespace {

using cw::CEmbeddedDlg;
using cw::CTestDlg;
using Bytes = std::vector<std::uint8_t>;

enum class Close { CancelClick, Escape, TitleBar };

void PrintTo(Close c, std::ostream* os) {
    *os << (c == Close::CancelClick ? "CancelClick" : c == Close::Escape ? "Escape" : "TitleBar");
}

// How a row's change is made: typed into an edit (replacing its text or after it), or a list
// stepped by Down with the focus then moved, by a click, into an edit left as it is.
enum class Change { Replace, Append, ListDown };

struct DialogRow {
    const char* name;
    std::unique_ptr<QDialog> (*make)(cw::PageContext& ctx);
    int edit;
    Change change;
    const char* typed = nullptr;  // for Replace and Append
    int list = 0;                 // for ListDown
    int cancel;                   // the Cancel button
    // Whether the document holds the change.
    bool (*stored)(const cw::CDMRDoc& doc);
    // The buttons that store what the dialog shows before they do their own work.
    std::vector<int> storeButtons;
    // The buttons whose press an Escape can call off: an ordinary one and Cancel.
    std::vector<int> heldButtons = {};
    // The change as stored, made on a copy of the image; null where the row does not say.
    void (*apply)(std::uint8_t* image) = nullptr;
};

void PrintTo(const DialogRow& r, std::ostream* os) {
    *os << r.name;
}

const std::uint8_t* calibration(const cw::CDMRDoc& doc) {
    return doc.image().data() + cw::kCalibrationAt;
}

std::vector<DialogRow> dialogRows() {
    const auto test1 = [](cw::PageContext& ctx) -> std::unique_ptr<QDialog> {
        return std::make_unique<CTestDlg>(ctx);
    };
    const auto embedded = [](cw::PageContext& ctx) -> std::unique_ptr<QDialog> {
        return std::make_unique<CEmbeddedDlg>(ctx);
    };
    return {
        {.name = "Test1Typed",
         .make = test1,
         .edit = cw::kCalibLowFreqId,
         .change = Change::Replace,
         .typed = "415.5",
         .cancel = CTestDlg::kCancelId,
         .stored = [](const cw::CDMRDoc& d) { return cw::u16le(calibration(d) + 0) == 0x4155; },
         .storeButtons = {CTestDlg::kSaveId, CTestDlg::kWriteId},
         .heldButtons = {CTestDlg::kReadId, CTestDlg::kCancelId},
         .apply = [](std::uint8_t* image) { cw::setU16le(image + cw::kCalibrationAt, 0x4155); }},
        {.name = "Test1ListDown",
         .make = test1,
         .edit = cw::kCalibLowFreqId,
         .change = Change::ListDown,
         .list = cw::kCalibRxCorrectionId,
         .cancel = CTestDlg::kCancelId,
         .stored = [](const cw::CDMRDoc& d) { return cw::u16le(calibration(d) + 39) == 513; },
         .storeButtons = {CTestDlg::kSaveId, CTestDlg::kWriteId}},
        {.name = "EmbeddedTyped",
         .make = embedded,
         .edit = CEmbeddedDlg::kModelId,
         .change = Change::Append,
         .typed = "X",
         .cancel = CEmbeddedDlg::kCancelId,
         .stored = [](const cw::CDMRDoc& d) { return d.GetModelText() == "SIM-MODELX"; },
         .storeButtons = {CEmbeddedDlg::kWriteId},
         .heldButtons = {CEmbeddedDlg::kReadId, CEmbeddedDlg::kCancelId},
         .apply =
             [](std::uint8_t* image) {
                 const auto& model = cw::EmbeddedInfo::ModelCode;
                 cw::SetFixedText("SIM-MODELX", model.width,
                                  image + cw::kEmbeddedInfoAt + model.offset);
             }},
    };
}

// The first offset at which two images differ, as text ("none" when they are equal).
std::string firstDifference(const Bytes& a, const std::uint8_t* b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            std::ostringstream s;
            s << "0x" << std::hex << i << ": " << int(a[i]) << " -> " << int(b[i]);
            return s.str();
        }
    return "none";
}

// Tab, and each button that stores (pressed with the mouse, which takes the focus from the
// edit); kTab for Tab.
constexpr int kTab = -1;

class DialogCloseTest : public cw::test::ServiceApp {
  protected:
    void open(const DialogRow& row) {
        start();
        doc()->SetModelText("SIM-MODEL");
        useRadio(cw::radiosim::Scenario{});
        dlg_ = row.make(ctx_);
        dlg_->show();
        QApplication::setActiveWindow(dlg_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg_.get(), cw::test::kPatienceMs));
        before_.assign(image(), image() + cw::ConfigImage::size());
    }
    const std::uint8_t* image() const { return doc()->image().data(); }
    QWidget* item(int id) const { return form().item(id); }
    const cw::Form& form() const {
        if (auto* t = dynamic_cast<CTestDlg*>(dlg_.get())) return t->form();
        return static_cast<CEmbeddedDlg*>(dlg_.get())->form();
    }
    // Makes the row's change, the way a user makes it; nothing is stored yet.
    void change(const DialogRow& row) {
        auto* edit = form().item<QLineEdit>(row.edit);
        if (row.change == Change::ListDown) {
            auto* list = form().item<QComboBox>(row.list);
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::mouseClick(edit, Qt::LeftButton);
        } else {
            QTest::mouseClick(edit, Qt::LeftButton);
            if (row.change == Change::Replace)
                edit->selectAll();
            else
                QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, QString::fromUtf8(row.typed));
        }
        ASSERT_EQ(QApplication::focusWidget(), edit);
        ASSERT_EQ(firstDifference(before_, image()), "none") << "nothing is stored yet";
    }
    // Leaves the edit by Tab, or by a press on a button that stores (kTab for Tab).
    void leave(int by) {
        if (by == kTab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_TRUE(dlg_->isVisible());
            return;
        }
        QTest::mouseClick(item(by), Qt::LeftButton);
        if (auto* e = dynamic_cast<CEmbeddedDlg*>(dlg_.get())) {
            ASSERT_TRUE(finishUpload(*e));
        }
        QTest::qWait(40);  // what the press posted runs (stores an Escape kept waiting)
    }
    void close(Close how, int cancel) {
        switch (how) {
            case Close::CancelClick:
                QTest::mouseClick(item(cancel), Qt::LeftButton);
                break;
            case Close::Escape:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                break;
            case Close::TitleBar:
                dlg_->windowHandle()->close();
                break;
        }
        QTest::qWait(20);  // the close's posted settling runs, and nothing stores after it
        ASSERT_FALSE(dlg_->isVisible());
    }
    void TearDown() override {
        if (dlg_) dlg_->reject();
        dlg_.reset();
        ServiceApp::TearDown();
    }

    std::unique_ptr<QDialog> dlg_;
    Bytes before_;
};

class ClosingStoresNothing : public DialogCloseTest,
                             public testing::WithParamInterface<std::tuple<DialogRow, Close>> {};

TEST_P(ClosingStoresNothing, OverTheWholeImage) {
    const auto& [row, how] = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(row));
    ASSERT_NO_FATAL_FAILURE(change(row));
    ASSERT_NO_FATAL_FAILURE(close(how, row.cancel));
    EXPECT_EQ(firstDifference(before_, image()), "none");
}

// A window system that deactivates the dialog late, after the close has been handled. Qt
// deactivates the window it hides at once, before the dialog hears of the hide: the focus loss
// this brings to the control with the focus (Cancel, the dialog or the edit) is held back and
// delivered once the dialog has settled hidden.
class LateDeactivation : public QObject {
  public:
    explicit LateDeactivation(const QWidget& dialog) : dialog_(dialog) {
        qApp->installEventFilter(this);  // the last one installed sees the events first
    }
    ~LateDeactivation() override { qApp->removeEventFilter(this); }
    QWidget* held() const { return held_; }
    void deliver() {
        qApp->removeEventFilter(this);
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(held_, &out);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::FocusOut ||
            static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason ||
            !o->isWidgetType() || static_cast<QWidget*>(o)->window() != &dialog_)
            return false;
        held_ = static_cast<QWidget*>(o);
        return true;
    }

  private:
    const QWidget& dialog_;
    QPointer<QWidget> held_;
};

TEST_P(ClosingStoresNothing, NorTheLateDeactivation) {
    const auto& [row, how] = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(row));
    ASSERT_NO_FATAL_FAILURE(change(row));
    LateDeactivation late(*dlg_);
    ASSERT_NO_FATAL_FAILURE(close(how, row.cancel));
    ASSERT_NE(late.held(), nullptr);
    late.deliver();
    QTest::qWait(20);  // nothing stores after the late focus loss
    EXPECT_EQ(firstDifference(before_, image()), "none");
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingStoresNothing,
                         testing::Combine(testing::ValuesIn(dialogRows()),
                                          testing::Values(Close::CancelClick, Close::Escape,
                                                          Close::TitleBar)));

struct LeaveCase {
    DialogRow row;
    int by;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.row.name << " by " << (c.by == kTab ? std::string("Tab") : std::to_string(c.by));
}

std::vector<LeaveCase> leaveCases() {
    std::vector<LeaveCase> cases;
    for (const DialogRow& r : dialogRows()) {
        cases.push_back({r, kTab});
        for (int button : r.storeButtons) cases.push_back({r, button});
    }
    return cases;
}

class LeavingStores : public DialogCloseTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingStores, TheChange) {
    const LeaveCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(c.row));
    ASSERT_NO_FATAL_FAILURE(change(c.row));
    leave(c.by);
    EXPECT_TRUE(c.row.stored(*doc()));
}

INSTANTIATE_TEST_SUITE_P(Cases, LeavingStores, testing::ValuesIn(leaveCases()));

// A press on Cancel dragged off it before the release: the dialog stays, nothing is stored;
// then either the focus moves on (a click into another edit), which stores, or Escape, which
// does not.
class CancelDraggedOff : public DialogCloseTest,
                         public testing::WithParamInterface<std::tuple<DialogRow, bool>> {};

TEST_P(CancelDraggedOff, StoresOnlyWithTheNextMove) {
    const auto& [row, moveOn] = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(row));
    ASSERT_NO_FATAL_FAILURE(change(row));
    QWidget* cancel = item(row.cancel);
    QTest::mousePress(cancel, Qt::LeftButton);
    const QPoint off(-cancel->width(), cancel->height() / 2);
    QTest::mouseMove(cancel, off);
    QTest::mouseRelease(cancel, Qt::LeftButton, {}, off);
    QTest::qWait(20);  // nothing closes or stores after the release
    ASSERT_TRUE(dlg_->isVisible());
    EXPECT_EQ(firstDifference(before_, image()), "none");
    if (moveOn) {
        QWidget* other = nullptr;
        for (const cw::Form::Entry& e : form().entries())
            if (e.spec->id != row.edit && qobject_cast<QLineEdit*>(e.widget.data()) &&
                e.widget->isEnabled() && !static_cast<QLineEdit*>(e.widget.data())->isReadOnly())
                other = e.widget;
        ASSERT_NE(other, nullptr);
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_TRUE(row.stored(*doc()));
    } else {
        ASSERT_NO_FATAL_FAILURE(close(Close::Escape, row.cancel));
        EXPECT_EQ(firstDifference(before_, image()), "none");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelDraggedOff,
                         testing::Combine(testing::ValuesIn(dialogRows()), testing::Bool()));

// A button held down, by the mouse or by Space, whose press an Escape calls off: the dialog
// stays and nothing is stored; then a typed edit left by Tab or by the first button that stores
// is stored, and nothing else changes.
enum class Hold { Mouse, Space };

struct HeldCase {
    DialogRow row;
    int button;
    Hold hold;
    int by;
};

void PrintTo(const HeldCase& c, std::ostream* os) {
    *os << c.row.name << " " << c.button << (c.hold == Hold::Mouse ? " mouse" : " Space")
        << " then " << (c.by == kTab ? std::string("Tab") : std::to_string(c.by));
}

std::vector<HeldCase> heldCases() {
    std::vector<HeldCase> cases;
    for (const DialogRow& r : dialogRows())
        for (int button : r.heldButtons)
            for (Hold hold : {Hold::Mouse, Hold::Space})
                for (int by : {kTab, r.storeButtons.front()})
                    cases.push_back({r, button, hold, by});
    return cases;
}

class EscapeCallingOffAPress : public DialogCloseTest,
                               public testing::WithParamInterface<HeldCase> {};

TEST_P(EscapeCallingOffAPress, LeavesLaterStoresWorking) {
    const HeldCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(c.row));
    auto* button = qobject_cast<QAbstractButton*>(item(c.button));
    ASSERT_NE(button, nullptr);
    if (c.hold == Hold::Mouse) {
        QTest::mousePress(button, Qt::LeftButton);
        ASSERT_TRUE(button->isDown());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::mouseRelease(button, Qt::LeftButton);
    } else {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyPress(button, Qt::Key_Space);
        ASSERT_TRUE(button->isDown());
        QTest::keyClick(button, Qt::Key_Escape);
        QTest::keyRelease(button, Qt::Key_Space);
    }
    QTest::qWait(20);  // the Escape's posted settling runs, and nothing closes or stores
    ASSERT_FALSE(button->isDown());
    ASSERT_TRUE(dlg_->isVisible());
    ASSERT_EQ(firstDifference(before_, image()), "none");
    ASSERT_NO_FATAL_FAILURE(change(c.row));
    leave(c.by);
    Bytes want = before_;
    c.row.apply(want.data());
    EXPECT_EQ(firstDifference(want, image()), "none");
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeCallingOffAPress, testing::ValuesIn(heldCases()));

// A shown dialog destroyed with a change typed or picked and the focus in an edit: the focus
// the dialog gives up on its way out stores nothing (the dialog is half gone by then).
class DestroyedWhileShown : public DialogCloseTest,
                            public testing::WithParamInterface<DialogRow> {};

TEST_P(DestroyedWhileShown, StoresNothing) {
    ASSERT_NO_FATAL_FAILURE(open(GetParam()));
    ASSERT_NO_FATAL_FAILURE(change(GetParam()));
    dlg_.reset();
    QTest::qWait(20);  // nothing stores after the dialog has gone
    EXPECT_EQ(firstDifference(before_, image()), "none");
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyedWhileShown, testing::ValuesIn(dialogRows()));

// A dialog closed by Escape and shown again: what was left typed at the close stays
// unstored, and a new change stores as before.
TEST_F(DialogCloseTest, ShownAgainStoresOnlyTheNewChange) {
    const DialogRow row = dialogRows().front();
    ASSERT_EQ(row.edit, cw::kCalibLowFreqId);
    ASSERT_NO_FATAL_FAILURE(open(row));
    ASSERT_NO_FATAL_FAILURE(change(row));
    ASSERT_NO_FATAL_FAILURE(close(Close::Escape, row.cancel));
    dlg_->show();
    QApplication::setActiveWindow(dlg_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg_.get(), cw::test::kPatienceMs));
    auto* vhfLowest = form().item<QLineEdit>(cw::kCalibVhfLowFreqId);
    QTest::mouseClick(vhfLowest, Qt::LeftButton);
    vhfLowest->selectAll();
    QTest::keyClicks(vhfLowest, QStringLiteral("150"));
    QTest::keyClick(vhfLowest, Qt::Key_Tab);
    Bytes want = before_;
    cw::setU16le(want.data() + cw::kCalibrationAt + 204, 0x1500);
    EXPECT_EQ(firstDifference(want, image()), "none");
}

}  // namespace
