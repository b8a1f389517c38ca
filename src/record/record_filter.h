#pragma once
// The filters of the record list as one value. The dialog reads its controls into a
// FilterInput; buildFilter turns that into a RecordFilter, whose set fields the store binds
// as parameters of its one query (CUnitDB::QueryRecords). An unset field does not filter.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// A local date and time as the pickers hold it (month 1..12).
struct LocalTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalTime&) const = default;
};

// `t` in local time.
LocalTime localTime(std::time_t t);

// "YYYY-MM-DD hh:mm:ss": the form of CallRecord::sTime, so that text order is time order.
std::string timeText(const LocalTime& t);

// The four pickers' values when the dialog is built at wall time `now`: the start is 1 January
// of the current year, 00:00:00 (date and time pickers alike); the end date is now and the
// end time today, 23:59:59.
struct PickerTimes {
    LocalTime startDate;
    LocalTime startTime;
    LocalTime endDate;
    LocalTime endTime;
};
PickerTimes initialPickerTimes(std::time_t now);

// What the filter controls hold.
struct FilterInput {
    PickerTimes pickers;     // the date of a date picker, the time of day of a time picker
    std::string callId;      // other party's ID, decimal; empty: no ID filter
    std::string minSeconds;  // shortest and longest duration in whole seconds; the duration
    std::string maxSeconds;  // filters only when both are filled
    int callWayPos = 3;      // selected position of the call way list; 3 = any, -1 = none
    int callTypePos = 3;     // the same for the call type list
};

// The drop-down position that stands for "any".
inline constexpr int kAnyPosition = 3;

struct RecordFilter {
    std::optional<std::string> timeFrom;    // sTime >= timeFrom
    std::optional<std::string> timeTo;      // sTime <= timeTo
    std::optional<std::int64_t> outlying;   // lOutlying == outlying
    std::optional<std::int64_t> lengthMin;  // lengthMin <= lLength <= lengthMax (tenths)
    std::optional<std::int64_t> lengthMax;
    std::optional<int> callWay;   // nCallWay == callWay
    std::optional<int> callType;  // nCallType == callType

    bool operator==(const RecordFilter&) const = default;
};

// The filter of "list all": every field unset.
inline RecordFilter allRecords() {
    return {};
}

// The filter the query button asks for: the time range from the pickers, the ID when its
// text is not empty, the duration when both texts are filled (seconds become tenths), the
// call way when its position is not 3 (position p is way p) and the call type when its
// position is not 3 (position q is type q + 1). A position of -1 (nothing selected) filters
// for way -1 or type 0, which no call has.
RecordFilter buildFilter(const FilterInput& in);

// A decimal number as the filter edits give it: leading blanks, an optional sign, the digits
// up to the first other character ("12ab" is 12, "" and "x" are 0). A value too large for
// the filter saturates, so a long row of nines still means "no upper bound" in practice.
std::int64_t decimalValue(std::string_view text);

}  // namespace cw
