// The wheel over the programs' drop-downs, date and time fields and grids, delivered as the
// window system delivers it: a control the user has not chosen (clicked, tabbed to, typed in)
// keeps its value, the focus stays where it was, and the page under it scrolls; once chosen it
// steps; a grid at its end passes the wheel on to its page.
#include "widgets/wheel_policy.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "image/dmr_doc.h"
#include "link/gui/port_dlg.h"
#include "platform/profile.h"
#include "radiosim/lib/call_records.h"
#include "radiosim/lib/scenario.h"
#include "record/gui/record_app.h"
#include "record/gui/record_dlg.h"
#include "record/unit_db.h"
#include "rules/channels/channel_editor_rules.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/settings_controls.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "shell/child_frame.h"
#include "shell/dmr_app.h"
#include "shell/main_frame.h"
#include "shell/page_view.h"
#include "support/patience.h"
#include "support/program_in_language.h"
#include "support/record_gui_env.h"
#include "support/rw_session_harness.h"
#include "support/shell_gui_env.h"
#include "support/window_wheel.h"
#include "widgets/grid_ctrl.h"
#include "widgets/message_box.h"

namespace {

using cw::PageId;
using cw::theApp;
using cw::test::pump;
using cw::test::wheelAt;
using D = cw::CRecordDlg;

bool isWheelControl(const QObject* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QDateTimeEdit*>(w);
}

// What a control shows: a drop-down's entry, a date or time field's value.
std::string valueOf(const QWidget* control) {
    if (auto* box = qobject_cast<const QComboBox*>(control))
        return std::to_string(box->currentIndex()) + ' ' + box->currentText().toStdString();
    return qobject_cast<const QDateTimeEdit*>(control)
        ->dateTime()
        .toString(Qt::ISODate)
        .toStdString();
}

// What `notches` of the wheel make of a control that takes them: a drop-down moves up its list
// as the wheel turns away from the user, a date or time field steps its current part up.
std::string steppedValue(const QWidget* control, int notches) {
    if (auto* box = qobject_cast<const QComboBox*>(control)) {
        const int at = box->currentIndex() - notches;
        return std::to_string(at) + ' ' + box->itemText(at).toStdString();
    }
    auto* edit = qobject_cast<const QDateTimeEdit*>(control);
    const QDateTime t = edit->dateTime();
    QDateTime stepped;
    switch (edit->currentSection()) {
        case QDateTimeEdit::YearSection:
            stepped = t.addYears(notches);
            break;
        case QDateTimeEdit::MonthSection:
            stepped = t.addMonths(notches);
            break;
        case QDateTimeEdit::DaySection:
            stepped = t.addDays(notches);
            break;
        case QDateTimeEdit::HourSection:
            stepped = t.addSecs(3600 * notches);
            break;
        case QDateTimeEdit::MinuteSection:
            stepped = t.addSecs(60 * notches);
            break;
        case QDateTimeEdit::SecondSection:
            stepped = t.addSecs(notches);
            break;
        default:
            ADD_FAILURE() << "no part of the field is current";
    }
    return stepped.toString(Qt::ISODate).toStdString();
}

// Tab pressed as the user presses it, on the control that has the focus.
void pressTab(bool back = false) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (back)
        QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(focus, Qt::Key_Tab);
}

// Tab until the focus is on `control`; when it is there already, Tab away from it (through the
// parts of a date or time field) and Shift+Tab back.
void tabTo(QWidget* control) {
    const bool back = control->hasFocus();
    for (int i = 0; i < 300 && control->hasFocus(); ++i) pressTab();
    for (int i = 0; i < 300 && !control->hasFocus(); ++i) pressTab(back);
    EXPECT_TRUE(control->hasFocus()) << "Tab never reaches the control";
}

// A control in the window it lies on, as a case opened it.
struct Place {
    QWidget* control = nullptr;     // the drop-down or date or time field under the wheel
    QScrollArea* page = nullptr;    // the page's scroll area, when the control lies on a page
    std::shared_ptr<void> keep;     // what holds the window open (a dialog, the record program)
    bool storesOnTheWheel = false;  // a step is stored in the document at once
    // Finishes what the user does next (closes the dialog, runs the query) and checks that it
    // leaves what the window opened with.
    std::function<void()> checkKept;
};

// The page's window, low enough that the page scrolls, with the box near its top and room to
// scroll down. `stores`: the page stores a step at once (else when the box loses the focus).
Place onPage(PageId id, int boxId, bool stores = true) {
    theApp.mainFrame()->OnOpenPage(id);
    pump();
    cw::CChildFrame* frame = theApp.pageFrame(id);
    Place p;
    p.page = qobject_cast<QScrollArea*>(frame->widget());
    p.control = frame->view()->form().item<QComboBox>(boxId);
    p.storesOnTheWheel = stores;
    frame->resize(frame->width(), 220);
    pump();
    const QPoint top = p.control->mapTo(p.page->widget(), QPoint(0, 0));
    p.page->verticalScrollBar()->setValue(top.y() - 20);
    pump();
    return p;
}

// Shows `window` and makes it the active window, its focus where activating it puts it.
testing::AssertionResult activate(QWidget* window) {
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, cw::test::kPatienceMs))
        return testing::AssertionFailure() << "the window never became active";
    return cw::test::comesInTime([window] { return QApplication::activeWindow() == window; },
                                 "the window to be the application's active window");
}

// The record program with its window shown; `radio` (if any) is the radio its Read reads.
struct Record {
    cw::test::RecordProgramFolder folder;
    cw::test::FixedWallClock clock{cw::test::FixedWallClock::local(2026, 12, 12, 15, 4, 5)};
    cw::MessageBoxRecorder boxes;
    std::unique_ptr<cw::test::SimRadio> radio;
    std::unique_ptr<cw::CRecordApp> app;

    cw::CRecordDlg& dlg() { return *app->dialog(); }
    template <class T>
    T* item(int id) {
        return dlg().form().item<T>(id);
    }
    // The times of the calls the list shows.
    std::vector<QString> listed() {
        std::vector<QString> out;
        const QAbstractItemModel* m = dlg().list()->model();
        for (int r = 0; r < m->rowCount(); ++r) out.push_back(m->index(r, 6).data().toString());
        return out;
    }
};

std::shared_ptr<Record> startRecord(const cw::radiosim::Scenario* scenario = nullptr) {
    auto record = std::make_shared<Record>();
    record->app = std::make_unique<cw::CRecordApp>(record->folder.options(&record->clock));
    if (!record->app->InitInstance()) return nullptr;
    if (scenario) {
        record->radio = std::make_unique<cw::test::SimRadio>(*scenario);
        cw::test::SimRadio* radio = record->radio.get();
        record->dlg().m_LinkFactory = [radio](const cw::LinkRequest&) {
            return std::make_unique<cw::test::HookedLink>(radio->link, radio->onWrite);
        };
        record->dlg().m_pLinkClock = &radio->link.clock();
    }
    const testing::AssertionResult active = activate(&record->dlg());
    EXPECT_TRUE(active);
    if (!active) return nullptr;
    return record;
}

// Query, pressed with the focus left where it is, lists what it listed when the window was
// opened.
std::function<void()> queryListsAsBefore(const std::shared_ptr<Record>& record) {
    record->item<QPushButton>(D::kQuery)->click();
    return [record, listed = record->listed()] {
        record->item<QPushButton>(D::kQuery)->click();
        EXPECT_EQ(record->listed(), listed);
        EXPECT_EQ(listed.size(), 3u) << "the calls the filters let through";
    };
}

Place recordWindow(int id) {
    std::shared_ptr<Record> record = startRecord();
    if (!record) return {};
    Place p;
    p.control = record->dlg().form().item(id);
    p.keep = record;
    return p;
}

// Three calls of this year, the first a few seconds into it and the last late today: a start
// date or an end time moved by one step leaves one of them out.
std::vector<cw::radiosim::CallRecord> callsOfTheYear() {
    std::vector<cw::radiosim::CallRecord> calls(3);
    const int when[3][5] = {{1, 1, 0, 0, 5}, {6, 1, 10, 0, 0}, {12, 12, 23, 30, 0}};
    for (int i = 0; i < 3; ++i) {
        auto& c = calls[static_cast<std::size_t>(i)];
        c.recordType = 1;
        c.callType = 1;
        c.localId = 1000;
        c.otherId = static_cast<std::uint32_t>(2000 + i);
        c.year = 26;
        c.month = when[i][0];
        c.day = when[i][1];
        c.hour = when[i][2];
        c.minute = when[i][3];
        c.second = when[i][4];
        c.lengthTenths = 35;
        c.voice = cw::radiosim::voicePattern(800, static_cast<std::uint32_t>(i + 1));
    }
    return calls;
}

// record's window right after a Read pressed with the mouse: the Read button, disabled while
// the calls come in, has handed the focus on to the Start date.
Place recordStartDateAfterARead() {
    cw::radiosim::Scenario sc;
    sc.recordArea(0xA00000, callsOfTheYear());
    std::shared_ptr<Record> record = startRecord(&sc);
    if (!record) return {};
    QTest::mouseClick(record->item<QPushButton>(D::kRead), Qt::LeftButton);
    EXPECT_TRUE(cw::test::comesInTime([&] { return !record->dlg().m_bDownloading; },
                                      "the end of record's download"));
    if (record->dlg().m_bDownloading || record->listed().size() != 3) return {};
    Place p;
    p.control = record->item<QDateTimeEdit>(D::kStartDate);
    p.keep = record;
    p.checkKept = queryListsAsBefore(record);
    return p;
}

Place recordEndTime() {
    Place p = recordWindow(D::kEndTime);
    if (!p.control) return {};
    auto record = std::static_pointer_cast<Record>(p.keep);
    // The same three calls, stored by an earlier Read.
    for (const auto& c : callsOfTheYear()) {
        cw::CallRecord r;
        r.lLocal = 1000;
        r.lOutlying = static_cast<std::int32_t>(c.otherId);
        r.sTime = QString::asprintf("20%02d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                                    c.hour, c.minute, c.second)
                      .toStdString();
        r.lLength = c.lengthTenths;
        r.nCallWay = 0;
        r.nCallType = 1;
        r.nRecordType = 1;
        if (record->app->m_DB.SaveRecord(r) != 1) return {};
    }
    p.checkKept = queryListsAsBefore(record);
    return p;
}

// The link settings in force, as the test found them.
struct LinkKept {
    cw::LinkSettings saved = cw::linkSettings();
    ~LinkKept() { cw::linkSettings() = saved; }
};

enum class Close { None, Cancel, Ok };

// The port dialog's buttons.
constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;

// chanwright's port dialog, opened over the main window as Program > Communication Port opens
// it. Cancel keeps the link in force, OK writes it into both settings files.
Place portDialog(Close close) {
    struct Port {
        LinkKept link;
        std::unique_ptr<cw::CPortDlg> dialog;
    };
    auto port = std::make_shared<Port>();
    port->dialog = std::make_unique<cw::CPortDlg>(theApp.mainFrame());
    cw::CPortDlg* dialog = port->dialog.get();
    if (!activate(dialog)) return {};
    Place p;
    p.control = dialog->form().item<QComboBox>(cw::CPortDlg::kLinkTypeId);
    p.keep = port;
    const cw::LinkSettings atOpen = cw::linkSettings();
    if (close == Close::Cancel) {
        p.checkKept = [dialog, atOpen, shown = valueOf(p.control)] {
            dialog->form().item<QPushButton>(kCancelButton)->click();
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(valueOf(dialog->form().item(cw::CPortDlg::kLinkTypeId)), shown);
            EXPECT_EQ(cw::linkSettings().CommType, atOpen.CommType);
        };
    } else if (close == Close::Ok) {
        p.checkKept = [dialog, atOpen] {
            dialog->form().item<QPushButton>(kOkButton)->click();
            EXPECT_FALSE(dialog->isVisible());
            for (const std::string& file :
                 {cw::g_Setting.sSettingFile, cw::g_Setting.sRecordSettingFile}) {
                EXPECT_EQ(cw::profile::getInt(file, "setup", "CommType", -1), atOpen.CommType)
                    << file;
                EXPECT_EQ(cw::profile::getInt(file, "setup", "com", -1), atOpen.com) << file;
            }
        };
    }
    return p;
}

// Another control of the control's page or window that takes the focus from the keyboard.
QWidget* elsewhere(const Place& p) {
    const QWidget* root = p.page ? p.page->widget() : p.control->window();
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w == p.control || p.control->isAncestorOf(w) || isWheelControl(w)) continue;
        if (!w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == p.control->window()) return w;
    }
    return nullptr;
}

// Where the focus is when the wheel first turns over the control.
enum class Focus {
    Elsewhere,          // on another control, put there by the program
    OnItAsOpened,       // on the control, handed to it as its window opened
    ElsewhereAsOpened,  // where the window put it when it opened, not on the control
};

struct WheelCase {
    const char* name;
    const char* language;
    std::function<Place()> open;
    int notches;
    Focus focus = Focus::Elsewhere;
};

void PrintTo(const WheelCase& c, std::ostream* os) {
    *os << c.name;
}

class DropDownWheel : public testing::TestWithParam<WheelCase> {
  protected:
    void SetUp() override { cw::test::shellQtApp(); }
};

TEST_P(DropDownWheel, StepsOnlyOnceChosenAndElseWhatLiesBeneathScrolls) {
    const WheelCase& c = GetParam();
    cw::test::StartedProgram program(c.language);
    ASSERT_TRUE(program.ok());
    const Place p = c.open();
    ASSERT_NE(p.control, nullptr);
    QWidget* window = p.control->window();
    ASSERT_TRUE(activate(window));
    pump();
    if (c.focus == Focus::Elsewhere) {
        QWidget* other = elsewhere(p);
        ASSERT_NE(other, nullptr);
        other->setFocus(Qt::TabFocusReason);
        pump();
    } else {
        ASSERT_EQ(p.control->hasFocus(), c.focus == Focus::OnItAsOpened);
    }
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);

    const std::string before = valueOf(p.control);
    const std::uint64_t stored = theApp.document()->image().checksum();
    QScrollBar* bar = p.page ? p.page->verticalScrollBar() : nullptr;
    const int scrolled = bar ? bar->value() : 0;
    if (bar) {
        ASSERT_LT(scrolled, bar->maximum());
    }
    // Over the control (an editable box's edit part), not chosen.
    wheelAt(p.control, p.control->rect().center(), c.notches);
    pump();
    EXPECT_EQ(valueOf(p.control), before);
    EXPECT_EQ(theApp.document()->image().checksum(), stored);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    if (bar) {
        EXPECT_GT(bar->value(), scrolled) << "the page did not scroll";
    }
    if (p.checkKept) p.checkKept();

    // Tabbed to (in a dialog closed meanwhile, opened again), it steps, and the page stays.
    ASSERT_TRUE(activate(window));
    if (bar) bar->setValue(p.control->mapTo(p.page->widget(), QPoint(0, 0)).y() - 20);
    tabTo(p.control);
    pump();
    const int pageAt = bar ? bar->value() : 0;
    const std::string stepped = steppedValue(p.control, c.notches);
    wheelAt(p.control, p.control->rect().center(), c.notches);
    pump();
    EXPECT_EQ(valueOf(p.control), stepped);
    EXPECT_NE(valueOf(p.control), before);
    if (p.storesOnTheWheel) {
        EXPECT_NE(theApp.document()->image().checksum(), stored);
    }
    if (bar) {
        EXPECT_EQ(bar->value(), pageAt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, DropDownWheel,
    testing::Values(
        WheelCase{"AliasShowPriority", "lang_en",
                  [] { return onPage(PageId::Parameters, cw::param::kAliasPriority); }, -1},
        WheelCase{"MenuResetTime", "lang_en",
                  [] { return onPage(PageId::Menu, cw::menu::kResetTime); }, -3},
        WheelCase{"TxTimeOutInChinese", "lang_cn",
                  [] { return onPage(PageId::Parameters, cw::param::kTxTimeout); }, -2},
        WheelCase{"ChannelEditorDecodeTone", "lang_en",
                  [] { return onPage(PageId::ChannelEditor, cw::dch::kDecodeTone, false); }, -2},
        WheelCase{"PortDialogLinkType", "lang_en", [] { return portDialog(Close::None); }, -1},
        WheelCase{"PortDialogAsItOpensThenCancel", "lang_en",
                  [] { return portDialog(Close::Cancel); }, -1, Focus::OnItAsOpened},
        WheelCase{"PortDialogAsItOpensThenOk", "lang_en", [] { return portDialog(Close::Ok); }, -1,
                  Focus::OnItAsOpened},
        WheelCase{"RecordCallWay", "lang_en", [] { return recordWindow(D::kWayList); }, 1},
        WheelCase{"RecordStartDateAfterARead", "lang_en", recordStartDateAfterARead, 1,
                  Focus::OnItAsOpened},
        WheelCase{"RecordEndTime", "lang_en", recordEndTime, -1, Focus::ElsewhereAsOpened}),
    [](const testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

// How the focus came to a control, and whether the user chose it by that.
enum class Came {
    GivenWithTheTabReason,   // by the program, as a window that opens gives it
    FromADisabledButton,     // the button that had it was disabled and handed it on
    Tab,                     // Tab pressed on the control before it
    ShiftTab,                // Shift+Tab pressed on the control after it
    Click,                   // the mouse pressed on it (a drop-down's list opens and closes)
    TypedKey,                // given by the program, then a key typed into it
    EditorOpened,            // an in-place editor the user opened
    ClickedThenAMessageBox,  // clicked, then a message box came and went
    ClickedThenLeftAndBack,  // clicked, then another control had it and the program gave it
};

struct ChoiceCase {
    const char* name;
    Came came;
    bool chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

enum class Kind { DropDown, EditableDropDown, DateTimeField };

std::string kindName(Kind k) {
    switch (k) {
        case Kind::DropDown:
            return "DropDown";
        case Kind::EditableDropDown:
            return "EditableDropDown";
        default:
            return "DateTimeField";
    }
}

// A window with a line edit, a button, the control and another line edit, in that Tab order.
class WheelChoice : public testing::TestWithParam<std::tuple<ChoiceCase, Kind>> {
  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        window_ = std::make_unique<QDialog>();
        QDialog* window = window_.get();
        auto* layout = new QVBoxLayout(window);
        before_ = new QLineEdit(window);
        button_ = new QPushButton(QStringLiteral("Read"), window);
        if (kind() == Kind::DateTimeField) {
            auto* edit =
                new QDateTimeEdit(QDateTime(QDate(2026, 6, 15), QTime(10, 20, 30)), window);
            edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            control_ = edit;
        } else {
            auto* box = new QComboBox(window);
            box->setEditable(kind() == Kind::EditableDropDown);
            box->addItems({"A", "B", "C", "D", "E"});
            box->setCurrentIndex(2);
            control_ = box;
        }
        after_ = new QLineEdit(window);
        for (QWidget* w : std::initializer_list<QWidget*>{before_, button_, control_, after_})
            layout->addWidget(w);
        ASSERT_TRUE(activate(window));
    }
    Kind kind() const { return std::get<1>(GetParam()); }

    // Pressed and released on the control's text, as the user clicks into it; a drop-down's
    // list that opens on the press is closed again with Escape.
    void click() {
        QWidget* on = control_;
        if (auto* box = qobject_cast<QComboBox*>(control_); box && box->lineEdit())
            on = box->lineEdit();
        if (auto* edit = qobject_cast<QDateTimeEdit*>(control_)) on = edit->findChild<QLineEdit*>();
        QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(4, on->height() / 2));
        if (auto* box = qobject_cast<QComboBox*>(control_); box && !box->lineEdit()) {
            ASSERT_TRUE(box->view()->isVisible()) << "the list opens on the press";
            QTest::keyClick(box->view(), Qt::Key_Escape);
            // The offscreen platform gives the window the focus back only when asked.
            ASSERT_TRUE(activate(window_.get()));
        }
        ASSERT_TRUE(control_->hasFocus());
    }

    std::unique_ptr<QDialog> window_;
    QLineEdit* before_ = nullptr;
    QPushButton* button_ = nullptr;
    QWidget* control_ = nullptr;
    QLineEdit* after_ = nullptr;
};

TEST_P(WheelChoice, TheWheelStepsAControlOnlyWhenTheUserChoseIt) {
    const ChoiceCase& c = std::get<0>(GetParam());
    switch (c.came) {
        case Came::GivenWithTheTabReason:
            control_->setFocus(Qt::TabFocusReason);
            break;
        case Came::FromADisabledButton:
            button_->setFocus(Qt::OtherFocusReason);
            button_->setEnabled(false);
            break;
        case Came::Tab:
            button_->setFocus(Qt::OtherFocusReason);
            pressTab();
            break;
        case Came::ShiftTab:
            after_->setFocus(Qt::OtherFocusReason);
            pressTab(true);
            break;
        case Came::Click:
            click();
            break;
        case Came::TypedKey:
            control_->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(control_, Qt::Key_Left);
            break;
        case Came::EditorOpened:
            control_->setFocus(Qt::OtherFocusReason);
            cw::markChosen(control_);
            break;
        case Came::ClickedThenAMessageBox: {
            click();
            QMessageBox box(QMessageBox::Information, QStringLiteral("Note"), QStringLiteral("x"),
                            QMessageBox::Ok, window_.get());
            ASSERT_TRUE(activate(&box));
            box.close();
            ASSERT_TRUE(activate(window_.get()));
            break;
        }
        case Came::ClickedThenLeftAndBack:
            click();
            after_->setFocus(Qt::OtherFocusReason);
            control_->setFocus(Qt::OtherFocusReason);
            break;
    }
    pump();
    ASSERT_TRUE(control_->hasFocus());

    const std::string before = valueOf(control_);
    const std::string stepped = steppedValue(control_, -1);
    wheelAt(control_, control_->rect().center(), -1);
    pump();
    EXPECT_EQ(valueOf(control_), c.chosen ? stepped : before);
    EXPECT_TRUE(control_->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WheelChoice,
    testing::Combine(
        testing::Values(ChoiceCase{"GivenWithTheTabReason", Came::GivenWithTheTabReason, false},
                        ChoiceCase{"FromADisabledButton", Came::FromADisabledButton, false},
                        ChoiceCase{"Tab", Came::Tab, true},
                        ChoiceCase{"ShiftTab", Came::ShiftTab, true},
                        ChoiceCase{"Click", Came::Click, true},
                        ChoiceCase{"TypedKey", Came::TypedKey, true},
                        ChoiceCase{"EditorOpened", Came::EditorOpened, true},
                        ChoiceCase{"ClickedThenAMessageBox", Came::ClickedThenAMessageBox, true},
                        ChoiceCase{"ClickedThenLeftAndBack", Came::ClickedThenLeftAndBack, false}),
        testing::Values(Kind::DropDown, Kind::EditableDropDown, Kind::DateTimeField)),
    [](const testing::TestParamInfo<std::tuple<ChoiceCase, Kind>>& info) {
        return std::string(std::get<0>(info.param).name) + kindName(std::get<1>(info.param));
    });

// The channel list of a full page of channels in a window lower than its grid: the grid shows
// its channels whole and has nothing to scroll, so the wheel over it scrolls the page.
TEST(GridWheel, OverAGridWithNothingToScrollThePageScrolls) {
    cw::test::shellQtApp();
    cw::test::StartedProgram program("lang_en");
    ASSERT_TRUE(program.ok());
    cw::CDMRDoc& doc = *theApp.document();
    constexpr int kChannels = 25;
    doc.setChannelCount(kChannels);
    for (int i = 0; i < kChannels; ++i) {
        doc.InitChannel(i);
        doc.SetChannelName(i, "C" + std::to_string(i + 1));
    }
    theApp.mainFrame()->OnOpenPage(PageId::ChannelList);
    pump();
    cw::CChildFrame* frame = theApp.pageFrame(PageId::ChannelList);
    auto* page = qobject_cast<QScrollArea*>(frame->widget());
    auto* grid = frame->view()->findChild<cw::CGridCtrl*>();
    ASSERT_NE(grid, nullptr);
    frame->resize(frame->width(), 260);
    pump();
    ASSERT_EQ(grid->verticalBar()->maximum(), 0);
    QScrollBar* bar = page->verticalScrollBar();
    bar->setValue(grid->mapTo(page->widget(), QPoint(0, 0)).y());
    pump();
    const int top = bar->value();
    ASSERT_LT(top, bar->maximum());
    QWidget* cells = qobject_cast<QAbstractItemView*>(grid->tableView())->viewport();
    const QPoint at = cells->visibleRegion().boundingRect().center();

    wheelAt(cells, at, -1);
    const int down = bar->value();
    EXPECT_GT(down, top);
    wheelAt(cells, at, 1);
    EXPECT_LT(bar->value(), down);
}

}  // namespace
