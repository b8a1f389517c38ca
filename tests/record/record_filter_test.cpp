// The filters of the record list, from the controls' contents to the calls listed, over a
// small store; and the pickers' start values.
#include "record/record_filter.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "record/unit_db.h"
#include "support/test_support.h"

namespace {

using cw::FilterInput;
using cw::LocalTime;

// Turns local wall-clock fields into a time_t; months are 1-based here, and tm_isdst -1 leaves
// daylight saving to mktime.
std::time_t localWallTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// From 12 Dec 2026 15:04:05 the pickers start at 2026-01-01 00:00:00; the end date keeps the given
// moment, while the end time is the last second of that day.
TEST(PickerTimes, StartAtNewYearAndEndTonight) {
    const auto p = cw::initialPickerTimes(localWallTime(2026, 12, 12, 15, 4, 5));
    EXPECT_EQ(p.startDate, (LocalTime{2026, 1, 1, 0, 0, 0}));
    EXPECT_EQ(p.startTime, (LocalTime{2026, 1, 1, 0, 0, 0}));
    EXPECT_EQ(p.endDate, (LocalTime{2026, 12, 12, 15, 4, 5}));
    EXPECT_EQ(p.endTime, (LocalTime{2026, 12, 12, 23, 59, 59}));
    EXPECT_EQ(cw::timeText(p.endTime), "2026-12-12 23:59:59");
}

// Leading spaces are skipped, reading stops at the first non-digit, a text with no leading digits
// gives 0, and a minus sign is kept.
TEST(DecimalValue, ReadsLikeTheEditsAreRead) {
    EXPECT_EQ(cw::decimalValue("0"), 0);
    EXPECT_EQ(cw::decimalValue("  42"), 42);
    EXPECT_EQ(cw::decimalValue("12ab"), 12);
    EXPECT_EQ(cw::decimalValue("x"), 0);
    EXPECT_EQ(cw::decimalValue("-3"), -3);
    // A row of digits too long for any number saturates instead of wrapping.
    EXPECT_GT(cw::decimalValue(std::string(40, '9')), 999999999999LL);
}

// The fixture's calls; `name` is the other party's ID for the lookup of the result.
struct FixtureCall {
    std::int32_t id;
    const char* time;
    std::int64_t length;
    int way;
    int type;
};
// Stored in this order; the rows straddle both ends of the start range, and one has party 0 so an
// ID filter of 0 can be told apart from no ID filter.
constexpr FixtureCall kCalls[] = {
    {101, "2025-12-31 23:59:59", 30, 0, 1},  // last second of the year before
    {0, "2026-01-01 00:00:00", 20, 1, 2},    // first second of the year
    {103, "2026-06-15 12:00:00", 50, 2, 3},
    {104, "2026-06-15 12:00:01", 51, 0, 1},
    {105, "2026-08-01 08:00:00", 19, 1, 3},
    {106, "2026-12-12 23:59:59", 35, 2, 2},  // last second of today
    {107, "2026-12-13 00:00:00", 35, 0, 1},  // tomorrow
};

// One filter scenario: a change to the dialog's start state, or the list-all query, and the party
// IDs expected back.
struct FilterCase {
    const char* name;
    std::function<void(FilterInput&)> change;  // applied to the dialog's start state
    bool listAll;                              // the "list all" button instead
    std::vector<std::int32_t> listed;          // other party's IDs, in order
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordFilterTest : public ::testing::TestWithParam<FilterCase> {};

// Fills a fresh database with the fixture calls, builds the query from the dialog state, and
// compares the other-party IDs returned in order.
TEST_P(RecordFilterTest, ListsTheMatchingCallsInStoredOrder) {
    cw::test::TempDir dir;
    cw::CUnitDB db;
    db.SetDatabaseFile((dir / "data.db").string());
    ASSERT_EQ(db.OpenDatabase(), 1);
    for (const auto& c : kCalls) {
        cw::CallRecord r;
        // Every row has the same local party, so the other party's ID alone tells the rows apart.
        r.lLocal = 9;
        r.lOutlying = c.id;
        r.sTime = c.time;
        r.lLength = c.length;
        r.nCallWay = c.way;
        r.nCallType = c.type;
        r.nRecordType = 1;
        ASSERT_EQ(db.SaveRecord(r), 1);
    }
    // The dialog as it starts on 12 December 2026 in the afternoon.
    FilterInput in;
    // Start state on 12 Dec 2026 at 15:00 gives the range 2026-01-01 00:00:00 to 2026-12-12
    // 23:59:59, which leaves out 101 from 2025 and 107 from 13 December.
    in.pickers = cw::initialPickerTimes(localWallTime(2026, 12, 12, 15, 0, 0));
    in.callId = "";
    // With durations 0 to 999999 and both combo positions at 3, the start state filters on time
    // alone.
    in.minSeconds = "0";
    in.maxSeconds = "999999";
    in.callWayPos = 3;
    in.callTypePos = 3;
    // Cases without a change hold an empty std::function, so it is checked before it is called.
    if (GetParam().change) GetParam().change(in);

    cw::RecordTable table;
    const int n =
        db.QueryRecords(GetParam().listAll ? cw::allRecords() : cw::buildFilter(in), table);
    std::vector<std::int32_t> listed;
    for (int i = 0; i < n; ++i) listed.push_back(table[i].lOutlying);
    EXPECT_EQ(listed, GetParam().listed);
    // A query that fails might still return zero rows, so the error text must be empty too.
    EXPECT_EQ(db.LastError(), "");
}

// The ID text "0 or 1=1" is read as its leading number 0 and lists only party 0, the same as "0";
// a position of -1 in either combo lists nothing.
INSTANTIATE_TEST_SUITE_P(
    Filters, RecordFilterTest,
    ::testing::Values(
        FilterCase{"StartValuesLeaveOutLastYearAndTomorrow", {}, false, {0, 103, 104, 105, 106}},
        FilterCase{"ListAllShowsEveryCall", {}, true, {101, 0, 103, 104, 105, 106, 107}},
        FilterCase{"IdZeroListsOnlyCallsWithPartyZero",
                   [](FilterInput& in) { in.callId = "0"; },
                   false,
                   {0}},
        FilterCase{"IdText", [](FilterInput& in) { in.callId = "104"; }, false, {104}},
        FilterCase{"OnlyShortestDurationFilledDoesNotFilter",
                   [](FilterInput& in) {
                       // With only one bound filled, no duration test applies and the start
                       // state's five calls remain.
                       in.minSeconds = "4";
                       in.maxSeconds = "";
                   },
                   false,
                   {0, 103, 104, 105, 106}},
        FilterCase{"OnlyLongestDurationFilledDoesNotFilter",
                   [](FilterInput& in) {
                       in.minSeconds = "";
                       in.maxSeconds = "1";
                   },
                   false,
                   {0, 103, 104, 105, 106}},
        FilterCase{"DurationsTwoToFiveAreTenthsTwentyToFifty",
                   [](FilterInput& in) {
                       // The bounds are taken as tens of seconds: 2 to 5 gives lengths 20 to 50,
                       // which keeps 0 (20), 103 (50) and 106 (35) and drops 104 (51) and 105
                       // (19).
                       in.minSeconds = "2";
                       in.maxSeconds = "5";
                   },
                   false,
                   {0, 103, 106}},
        FilterCase{"CallWayPositionIsTheStoredWay",
                   [](FilterInput& in) { in.callWayPos = 2; },
                   false,
                   {103, 106}},
        FilterCase{"CallTypePositionIsTheStoredTypeLessOne",
                   [](FilterInput& in) { in.callTypePos = 2; },
                   false,
                   {103, 105}},
        FilterCase{"WayAndTypeTogether",
                   [](FilterInput& in) {
                       // Position 1 is way 1 and position 2 is type 3; among the way-1 calls only
                       // 105 has type 3, while 0 has type 2.
                       in.callWayPos = 1;
                       in.callTypePos = 2;
                   },
                   false,
                   {105}},
        FilterCase{
            "NoWaySelectedListsNothing", [](FilterInput& in) { in.callWayPos = -1; }, false, {}},
        FilterCase{
            "NoTypeSelectedListsNothing", [](FilterInput& in) { in.callTypePos = -1; }, false, {}},
        FilterCase{"TimeOfDayPickersNarrowTheRange",
                   [](FilterInput& in) {
                       // The range takes its dates from the date pickers and its times of day from
                       // the time pickers: 2026-06-15 12:00:01 to 2026-08-01 07:59:59, so 103 at
                       // 12:00:00 and 105 at 08:00:00 fall out and only 104 is left.
                       in.pickers.startDate = {2026, 6, 15, 0, 0, 0};
                       in.pickers.startTime = {2026, 1, 1, 12, 0, 1};
                       in.pickers.endDate = {2026, 8, 1, 0, 0, 0};
                       in.pickers.endTime = {2026, 12, 12, 7, 59, 59};
                   },
                   false,
                   {104}},
        FilterCase{"TextThatLooksLikeSqlIsOnlyANumber",
                   [](FilterInput& in) { in.callId = "0 or 1=1"; },
                   false,
                   {0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
