// The call-record window, offscreen: its controls, the pickers' start values, ResetView,
// the buttons, keys, layout, and the record list with its filters over a small store.
#include "record/gui/record_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/profile.h"
#include "record/unit_db.h"
#include "support/patience.h"
#include "support/record_gui_env.h"
#include "support/shell_gui_env.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace {

using cw::CRecordDlg;
using D = cw::CRecordDlg;

// Each test gets a fresh program, built in a temporary program folder with a fixed wall clock,
// while boxes_ records every message box.
class RecordDlgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cw::test::shellQtApp();
        // start() is also called again by tests that change the program's files first, so the
        // rebuilt program reads the changed files.
        start();
    }
    void start() {
        dlgOwner_.reset();
        // The program takes the folder's options and clock_, so every date the pickers start with
        // comes from the fixed time below, not from the machine's clock.
        app_ = std::make_unique<cw::CRecordApp>(folder_.options(&clock_));
        // A failed ASSERT inside a helper returns only from the helper, so the calling test goes
        // on with whatever state start() left behind.
        ASSERT_TRUE(app_->InitInstance());
    }
    CRecordDlg& dlg() { return *app_->dialog(); }
    template <class T>
    T* item(int id) {
        // The control is looked up by its id in the dialog's form; most tests use the pointer
        // without a null check, and the first test proves every id resolves.
        return dlg().form().item<T>(id);
    }
    QWidget* item(int id) { return dlg().form().item(id); }
    // Every stored call has local id 2001; way, call type and record type default to 0, 1 and 1,
    // and length is in tenths of a second, so 125 is shown as 12.5.
    void store(std::int32_t other, const char* time, std::int64_t length, int way = 0, int type = 1,
               int recordType = 1) {
        cw::CallRecord r;
        r.lLocal = 2001;
        r.lOutlying = other;
        r.sTime = time;
        r.lLength = length;
        r.nCallWay = way;
        r.nCallType = type;
        r.nRecordType = recordType;
        // SaveRecord must report exactly one saved row; otherwise this helper stops, and the test
        // fails on its later checks.
        ASSERT_EQ(app_->m_DB.SaveRecord(r), 1);
    }
    QString cell(int row, int col) {
        // Reads the display text of one cell of the list's model, which is what the user sees in
        // that column.
        return dlg().list()->model()->index(row, col).data().toString();
    }
    int rows() { return dlg().list()->model()->rowCount(); }

    // folder_, clock_ and boxes_ are declared before app_, so members are destroyed in reverse
    // order and they outlive the program that points at them.
    cw::test::RecordProgramFolder folder_;
    // 12 December 2026, 15:04:05 local time.
    cw::test::FixedWallClock clock_{cw::test::FixedWallClock::local(2026, 12, 12, 15, 4, 5)};
    cw::MessageBoxRecorder boxes_;
    std::unique_ptr<cw::CRecordApp> app_;
    std::unique_ptr<QWidget> dlgOwner_;
};

TEST_F(RecordDlgTest, EveryControlIsBuiltAndTheSpareOnesStayHidden) {
    // Maps every control id to whether it stays hidden once the window is shown: the address,
    // check, select-all, select-none and port controls are the hidden spare ones.
    const std::map<int, bool> hidden = {
        {D::kStatus, false},       {D::kProgress, false},      {D::kRead, false},
        {D::kErase, false},        {D::kFilterGroup, false},   {D::kStartLabel, false},
        {D::kEndLabel, false},     {D::kStartDate, false},     {D::kEndDate, false},
        {D::kStartTime, false},    {D::kEndTime, false},       {D::kIdLabel, false},
        {D::kIdEdit, false},       {D::kDurationLabel, false}, {D::kMinEdit, false},
        {D::kMaxEdit, false},      {D::kWayLabel, false},      {D::kTypeLabel, false},
        {D::kWayList, false},      {D::kTypeList, false},      {D::kQueryAll, false},
        {D::kQuery, false},        {D::kList, false},          {D::kPlayStatus, false},
        {D::kPlayProgress, false}, {D::kPlay, false},          {D::kStop, false},
        {D::kSaveAs, false},       {D::kAddrLabel, true},      {D::kAddrEdit, true},
        {D::kCheck, true},         {D::kSelectAll, true},      {D::kSelectNone, true},
        {D::kPort, true},
    };
    dlg().show();
    for (const auto& [id, isHidden] : hidden) {
        QWidget* w = item(id);
        ASSERT_NE(w, nullptr) << id;
        EXPECT_EQ(w->isHidden(), isHidden) << id;
    }
    // The form's entry count must equal the map's size, so a control added to the form without an
    // entry here makes this test fail.
    EXPECT_EQ(dlg().form().entries().size(), hidden.size());
    EXPECT_EQ(item<QProgressBar>(D::kProgress)->maximum(), 100);
    // The two bars have different ranges: download progress runs 0 to 100, playback progress 0 to
    // 1024.
    EXPECT_EQ(item<QProgressBar>(D::kPlayProgress)->maximum(), 1024);
    EXPECT_TRUE(item<QCheckBox>(D::kCheck)->isChecked());
    EXPECT_EQ(item<QLineEdit>(D::kAddrEdit)->maxLength(), 8);
    EXPECT_EQ(item<QLineEdit>(D::kAddrEdit)->text(), QStringLiteral("00"));
    EXPECT_FALSE(dlg().m_bDownloading);
    // The about item, with the command id of the system menu.
    ASSERT_EQ(dlg().actions().size(), 1);
    // The about entry carries the system-menu command id as its data, which is how its handler is
    // found.
    EXPECT_EQ(dlg().actions()[0]->data().toInt(), D::kAboutCommand);
    EXPECT_EQ(dlg().actions()[0]->text(), QString::fromUtf8("关于 Record(&A)..."));
    EXPECT_FALSE(dlg().windowIcon().isNull());
}

// With the clock at 2026-12-12 15:04:05, both start pickers hold 2026-01-01 00:00:00, the end date
// picker keeps the clock's time of day and the end time picker holds 23:59:59.
TEST_F(RecordDlgTest, PickersStartAtNewYearAndEndTonightFromTheClock) {
    const QDateTime newYear(QDate(2026, 1, 1), QTime(0, 0, 0));
    EXPECT_EQ(item<QDateTimeEdit>(D::kStartDate)->dateTime(), newYear);
    EXPECT_EQ(item<QDateTimeEdit>(D::kStartTime)->dateTime(), newYear);
    EXPECT_EQ(item<QDateTimeEdit>(D::kEndDate)->dateTime(),
              QDateTime(QDate(2026, 12, 12), QTime(15, 4, 5)));
    EXPECT_EQ(item<QDateTimeEdit>(D::kEndTime)->dateTime(),
              QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59)));
    EXPECT_EQ(item<QDateTimeEdit>(D::kStartTime)->displayFormat(), QStringLiteral("HH:mm:ss"));
    // Data exchange towards the values takes what the pickers hold.
    item<QDateTimeEdit>(D::kEndTime)->setTime(QTime(8, 30, 0));
    // UpdateData(true) copies picker values into m_Times; only the time part of the end time
    // changed, so endTime is 2026-12-12 08:30:00.
    dlg().UpdateData(true);
    EXPECT_EQ(dlg().m_Times.endTime, (cw::LocalTime{2026, 12, 12, 8, 30, 0}));
    EXPECT_EQ(dlg().m_Times.startDate, (cw::LocalTime{2026, 1, 1, 0, 0, 0}));
}

TEST_F(RecordDlgTest, ResetViewPutsTheFieldsBackButNotTheFilters) {
    store(5, "2026-05-05 05:05:05", 10);
    dlg().OnQueryAll();
    ASSERT_EQ(rows(), 1);
    item<QLabel>(D::kStatus)->setText(QStringLiteral("x"));
    item<QProgressBar>(D::kProgress)->setValue(40);
    item<QProgressBar>(D::kPlayProgress)->setValue(400);
    item<QLineEdit>(D::kIdEdit)->setText(QStringLiteral("12"));
    item<QLineEdit>(D::kMinEdit)->setText(QStringLiteral("3"));
    item<QLineEdit>(D::kMaxEdit)->setText(QStringLiteral("4"));
    item<QComboBox>(D::kWayList)->setCurrentIndex(1);
    item<QDateTimeEdit>(D::kStartDate)->setDate(QDate(2020, 2, 2));

    // ResetView clears the status text, both bars, the ID field, the list and the setting's
    // Records, and puts min and max back to 0 and 999999, yet leaves the drop lists and pickers
    // alone.
    dlg().ResetView();
    EXPECT_EQ(item<QLabel>(D::kStatus)->text(),
              cw::qtext(app_->m_Setting.GetLangString("IDS_CONNECT_RADIO")));
    EXPECT_EQ(item<QProgressBar>(D::kProgress)->value(), 0);
    EXPECT_EQ(item<QProgressBar>(D::kPlayProgress)->value(), 0);
    EXPECT_EQ(item<QLineEdit>(D::kIdEdit)->text(), QString());
    EXPECT_EQ(item<QLineEdit>(D::kMinEdit)->text(), QStringLiteral("0"));
    EXPECT_EQ(item<QLineEdit>(D::kMaxEdit)->text(), QStringLiteral("999999"));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(app_->m_Setting.Records.count(), 0);
    // The drop-down lists and the pickers keep what they hold.
    EXPECT_EQ(item<QComboBox>(D::kWayList)->currentIndex(), 1);
    EXPECT_EQ(item<QDateTimeEdit>(D::kStartDate)->date(), QDate(2020, 2, 2));
}

// Return and Enter go to a line edit, a drop list, a date picker, a button and the list; none of
// them may close the dialog or press a button.
TEST_F(RecordDlgTest, EnterClosesNothingAndEscEndsTheDialog) {
    dlg().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg(), cw::test::kPatienceMs));
    int clicks = 0;
    // Every push button in the form counts its clicks, hidden ones included, so any default button
    // firing would show up.
    for (const auto& e : dlg().form().entries())
        if (auto* b = qobject_cast<QPushButton*>(e.widget.data()))
            QObject::connect(b, &QPushButton::clicked, [&clicks] { ++clicks; });
    for (int id : {D::kIdEdit, D::kMinEdit, D::kWayList, D::kStartDate, D::kQuery, D::kList}) {
        item(id)->setFocus();
        QTest::keyClick(item(id), Qt::Key_Return);
        QTest::keyClick(item(id), Qt::Key_Enter);
        EXPECT_TRUE(dlg().isVisible()) << id;
    }
    // Enter pressed no button, not even the one that had the focus.
    EXPECT_EQ(clicks, 0);
    // Esc rejects the dialog, which hides it with a Rejected result.
    QTest::keyClick(item(D::kIdEdit), Qt::Key_Escape);
    EXPECT_FALSE(dlg().isVisible());
    EXPECT_EQ(dlg().result(), QDialog::Rejected);
}

// The loop runs false, true, false to check both directions and a repeat; only Read, Query, Play
// and Stop follow the argument, and every other control keeps its starting state.
TEST_F(RecordDlgTest, EnableButtonsSwitchesExactlyReadQueryPlayAndStop) {
    std::map<int, bool> before;
    // Snapshot of each control's enabled state before any EnableButtons call.
    for (const auto& e : dlg().form().entries()) before[e.spec->id] = e.widget->isEnabled();
    for (bool enable : {false, true, false}) {
        dlg().EnableButtons(enable);
        for (const auto& e : dlg().form().entries()) {
            const int id = e.spec->id;
            const bool switched =
                id == D::kRead || id == D::kQuery || id == D::kPlay || id == D::kStop;
            EXPECT_EQ(e.widget->isEnabled(), switched ? enable : before[id]) << id;
        }
    }
}

// OnQueryAll lists the calls and then enables the four buttons, but not while m_bDownloading is
// set.
TEST_F(RecordDlgTest, TheListEnablesTheButtonsExceptWhileADownloadRuns) {
    store(5, "2026-05-05 05:05:05", 10);
    dlg().EnableButtons(false);
    dlg().m_bDownloading = true;  // as the download sets it
    dlg().OnQueryAll();
    EXPECT_EQ(rows(), 1);
    for (int id : {D::kRead, D::kQuery, D::kPlay, D::kStop}) EXPECT_FALSE(item(id)->isEnabled());
    dlg().m_bDownloading = false;
    dlg().OnQueryAll();
    for (int id : {D::kRead, D::kQuery, D::kPlay, D::kStop}) EXPECT_TRUE(item(id)->isEnabled());
}

TEST_F(RecordDlgTest, ListShowsEveryStoredCallWithItsColumnTexts) {
    // Way 1 shows CallWay entry 1 and call type 2 shows CallType entry 1; the second call with
    // call type 3 and record type 0 leaves its local, other-id and call-type cells empty.
    store(77, "2026-03-03 10:00:00", 125, 1, 2, 1);
    store(0, "2025-12-31 23:59:59", 7, 2, 3, 0);
    dlg().OnQueryAll();
    ASSERT_EQ(rows(), 2);
    const cw::CRecordSetting& s = app_->m_Setting;
    // Rows follow storage order, not time: the 2025 call, stored second, is row 1; column 0 counts
    // rows from 1.
    EXPECT_EQ(cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(0, 1), cw::qtext(s.GetLangItem("RecordType", 1)));
    EXPECT_EQ(cell(0, 2), QStringLiteral("2001"));
    EXPECT_EQ(cell(0, 3), cw::qtext(s.GetLangItem("CallWay", 1)));
    EXPECT_EQ(cell(0, 4), QStringLiteral("77"));
    EXPECT_EQ(cell(0, 5), cw::qtext(s.GetLangItem("CallType", 1)));
    EXPECT_EQ(cell(0, 6), QStringLiteral("2026-03-03 10:00:00"));
    EXPECT_EQ(cell(0, 7), QStringLiteral("12.5"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 2), QString());
    EXPECT_EQ(cell(1, 4), QString());
    EXPECT_EQ(cell(1, 5), QString());
    EXPECT_EQ(cell(1, 7), QStringLiteral("0.7"));
    // Headers and widths of the eight columns.
    const int widths[] = {80, 80, 80, 90, 90, 90, 140, 90};
    for (int col = 0; col < 8; ++col) {
        EXPECT_EQ(dlg().list()->model()->headerData(col, Qt::Horizontal).toString(),
                  cw::qtext(s.GetLangItem("Record_List", col)));
        EXPECT_FALSE(cw::qtext(s.GetLangItem("Record_List", col)).isEmpty());
        EXPECT_EQ(dlg().list()->columnWidth(col), widths[col]);
    }
    // One row at a time can be selected.
    EXPECT_EQ(dlg().selectedRow(), -1);
    dlg().list()->selectRow(1);
    EXPECT_EQ(dlg().selectedRow(), 1);
}

TEST_F(RecordDlgTest, QueryTakesTheFiltersFromTheControls) {
    // With the start values, the window runs from 2026-01-01 00:00:00 to 2026-12-12 23:59:59, so
    // only this call falls outside it.
    store(11, "2025-12-31 23:59:59", 30, 0, 1);  // last year: out with the start values
    store(12, "2026-02-01 10:00:00", 20, 1, 2);
    store(13, "2026-04-01 10:00:00", 60, 2, 3);
    // This call lies exactly on the end bound and is listed, so the end bound counts as inside.
    store(12, "2026-12-12 23:59:59", 45, 2, 2);
    const auto listed = [&] {
        std::vector<QString> out;
        for (int r = 0; r < rows(); ++r) out.push_back(cell(r, 4));
        return out;
    };
    using V = std::vector<QString>;
    dlg().OnQuery();
    EXPECT_EQ(listed(), (V{"12", "13", "12"}));
    item<QLineEdit>(D::kIdEdit)->setText(QStringLiteral("12"));
    dlg().OnQuery();
    EXPECT_EQ(listed(), (V{"12", "12"}));
    // Duration bounds are whole seconds against lengths in tenths: 20 tenths is 2.0 s, below 3,
    // and 45 tenths is 4.5 s, inside 3 to 5, so only the second call 12 stays.
    item<QLineEdit>(D::kMinEdit)->setText(QStringLiteral("3"));
    item<QLineEdit>(D::kMaxEdit)->setText(QStringLiteral("5"));
    dlg().OnQuery();
    EXPECT_EQ(listed(), (V{"12"}));
    EXPECT_EQ(cell(0, 6), QStringLiteral("2026-12-12 23:59:59"));
    item<QLineEdit>(D::kIdEdit)->clear();
    item<QLineEdit>(D::kMaxEdit)->clear();  // one duration field empty: no duration filter
    // Way index 2 matches way 2 and type index 2 matches call type 3, so only call 13 (way 2, type
    // 3) passes; index 3 on both lists filters nothing.
    item<QComboBox>(D::kWayList)->setCurrentIndex(2);
    item<QComboBox>(D::kTypeList)->setCurrentIndex(2);
    dlg().OnQuery();
    EXPECT_EQ(listed(), (V{"13"}));
    // The start picker moved back a year brings last year's call in.
    item<QComboBox>(D::kWayList)->setCurrentIndex(3);
    item<QComboBox>(D::kTypeList)->setCurrentIndex(3);
    // The start moved to exactly 2025-12-31 23:59:59 takes call 11 in, so the start bound counts
    // as inside too.
    item<QDateTimeEdit>(D::kStartDate)->setDate(QDate(2025, 12, 31));
    item<QDateTimeEdit>(D::kStartTime)->setTime(QTime(23, 59, 59));
    dlg().OnQuery();
    EXPECT_EQ(listed(), (V{"11", "12", "13", "12"}));
    // The ID and duration fields take digits only.
    QTest::keyClicks(item(D::kIdEdit), "1a-2");
    EXPECT_EQ(item<QLineEdit>(D::kIdEdit)->text(), QStringLiteral("12"));
}

// Each drop list holds the four entries of its language section and starts on entry 3, the one
// that filters nothing.
TEST_F(RecordDlgTest, DropListsHoldTheLanguageEntriesWithAnySelected) {
    const cw::CRecordSetting& s = app_->m_Setting;
    for (auto [id, section] : {std::pair{D::kWayList, "CallWay"}, {D::kTypeList, "CallType"}}) {
        auto* box = item<QComboBox>(id);
        ASSERT_EQ(box->count(), 4) << section;
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(box->itemText(n), cw::qtext(s.GetLangItem(section, n)));
        EXPECT_EQ(box->currentIndex(), 3);
    }
}

TEST_F(RecordDlgTest, FewerThanFourCallWaysLeaveTheFilterUnselectedAndListNothing) {
    // A language file whose "CallWay" has three entries.
    const std::string lang = (folder_.data() / "lang_en.lng").string();
    // Writing key 3 as empty puts the line into the known form "3=\n"; erasing those three
    // characters removes the key, leaving three CallWay entries.
    cw::profile::setString(lang, "CallWay", "3", "");
    std::string text = cw::test::readFile(lang);
    const auto at = text.find("3=\n");
    ASSERT_NE(at, std::string::npos);
    text.erase(at, 3);
    cw::test::writeFile(lang, text);
    // The program is rebuilt so the drop list is filled from the changed file.
    start();
    store(5, "2026-05-05 05:05:05", 10);
    EXPECT_EQ(item<QComboBox>(D::kWayList)->count(), 3);
    // With no entry 3 nothing is selected (index -1), and OnQuery then lists no calls while
    // OnQueryAll, which ignores the filters, still lists the stored call.
    EXPECT_EQ(item<QComboBox>(D::kWayList)->currentIndex(), -1);
    dlg().OnQuery();
    EXPECT_EQ(rows(), 0);
    dlg().OnQueryAll();
    EXPECT_EQ(rows(), 1);
}

// Over three sizes, one of them lower than the others, the list keeps its top-left corner, ends 10
// pixels left of the window's right edge and 10 pixels above the hidden select-all button.
TEST_F(RecordDlgTest, TheListFollowsTheWindowsRightEdgeAndStaysAboveSelectAll) {
    dlg().show();
    QWidget* anchor = item(D::kSelectAll);
    const QRect start = dlg().list()->geometry();
    for (QSize size : {QSize(1200, 900), QSize(820, 600), QSize(1600, 580)}) {
        dlg().resize(size);
        QCoreApplication::processEvents();
        const QRect r = dlg().list()->geometry();
        EXPECT_EQ(r.topLeft(), start.topLeft());
        EXPECT_EQ(r.x() + r.width(), dlg().width() - 10) << size.width();
        EXPECT_EQ(r.y() + r.height(), anchor->y() - 10);
    }
}

// The hidden buttons check or clear every row, a row index past the end reads as unchecked, and
// each new listing starts with every row unchecked.
TEST_F(RecordDlgTest, HiddenSelectButtonsSetTheCheckStateOfEveryRow) {
    store(5, "2026-05-05 05:05:05", 10);
    store(6, "2026-05-05 05:05:06", 10);
    dlg().OnQueryAll();
    EXPECT_FALSE(dlg().isRowChecked(0));
    item<QPushButton>(D::kSelectAll)->click();
    EXPECT_TRUE(dlg().isRowChecked(0));
    EXPECT_TRUE(dlg().isRowChecked(1));
    EXPECT_FALSE(dlg().isRowChecked(2));  // no such row
    item<QPushButton>(D::kSelectNone)->click();
    EXPECT_FALSE(dlg().isRowChecked(1));
    item<QPushButton>(D::kSelectAll)->click();
    dlg().OnQueryAll();  // a new list starts unchecked
    EXPECT_FALSE(dlg().isRowChecked(0));
}

}  // namespace

namespace {

// A store whose file has one page overwritten in the middle of the calls: the list holds the
// calls before the damage, and the user is told it is incomplete and why.
TEST_F(RecordDlgTest, ADamagedStoreSaysTheListIsIncomplete) {
    // 3000 rows make the store file span well over twenty pages of 4096 bytes, so a page in its
    // middle holds call data.
    for (int i = 0; i < 3000; ++i) store(i, "2026-06-01 10:00:00", 10 + i % 7);
    const std::string file = app_->m_Setting.sDatabaseFile;
    // Destroying the program closes the store; the file must then have no -wal file beside it, so
    // that all data sits in the file being damaged.
    app_.reset();  // the last connection folds the log into the file
    ASSERT_FALSE(std::filesystem::exists(file + "-wal"));
    const auto size = std::filesystem::file_size(file);
    ASSERT_GT(size, 20u * 4096);
    {
        std::FILE* f = std::fopen(file.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        // Integer division rounds the offset down to a page boundary in the middle: a file of 100
        // pages (409600 bytes) is overwritten at 204800.
        std::fseek(f, static_cast<long>(size / 4096 / 2 * 4096), SEEK_SET);
        const std::string junk(4096, '\xA5');
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    }
    start();
    // Boxes shown while the program was rebuilt are dropped, so only the query's message is
    // counted.
    boxes_.clear();
    item<QPushButton>(D::kQueryAll)->click();
    EXPECT_GT(rows(), 0);
    EXPECT_LT(rows(), 3000);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    const std::string& text = boxes_.shown()[0].text;
    const std::string lead = app_->m_Setting.GetLangString("IDS_QUERY_INCOMPLETE");
    // rfind at position 0 checks that the message starts with the language string's text before
    // its %s.
    EXPECT_EQ(text.rfind(lead.substr(0, lead.find("%s")), 0), 0u) << text;
    EXPECT_NE(text.find(file), std::string::npos) << text;
    EXPECT_NE(text.find("query: database disk image is malformed"), std::string::npos) << text;
    EXPECT_EQ(boxes_.shown()[0].icon, cw::MsgIcon::Warning);
}

}  // namespace
