/*
 * Turns what the filter controls hold into the store's filter value: picker dates become text that
 * sorts like sTime, edit texts become saturated decimals, and drop-down positions become way and
 * type codes.
 */
#include "record/record_filter.h"

#include <cstdio>
#include <limits>

namespace cw {

namespace {

// Durations are multiplied by ten: keep every value well below the overflow of that.
constexpr std::int64_t kMaxDecimal = std::numeric_limits<std::int64_t>::max() / 100;

}  // namespace

LocalTime localTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string timeText(const LocalTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%4.4d-%2.2d-%2.2d %2.2d:%2.2d:%2.2d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buf;
}

PickerTimes initialPickerTimes(std::time_t now) {
    const LocalTime today = localTime(now);
    PickerTimes p;
    p.startDate = {today.year, 1, 1, 0, 0, 0};
    p.startTime = p.startDate;
    p.endDate = today;
    // The end time is fixed at 23:59:59 so that the whole of the end day is included, whatever the
    // time of now.
    p.endTime = {today.year, today.month, today.day, 23, 59, 59};
    return p;
}

std::int64_t decimalValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after every digit: a value of at most kMaxDecimal times ten plus nine stays
        // below the int64 maximum, and so does 10 * kMaxDecimal in buildFilter;
        // "99999999999999999999" stops at kMaxDecimal.
        if (value > kMaxDecimal) {
            value = kMaxDecimal;
            break;
        }
    }
    return negative ? -value : value;
}

RecordFilter buildFilter(const FilterInput& in) {
    const PickerTimes& p = in.pickers;
    RecordFilter f;
    // The date of each date picker with the time of day of its time picker.
    f.timeFrom = timeText({p.startDate.year, p.startDate.month, p.startDate.day, p.startTime.hour,
                           p.startTime.minute, p.startTime.second});
    f.timeTo = timeText({p.endDate.year, p.endDate.month, p.endDate.day, p.endTime.hour,
                         p.endTime.minute, p.endTime.second});
    // An ID text that decodes to 0, such as "x", still filters, for ID 0.
    if (!in.callId.empty()) f.outlying = decimalValue(in.callId);
    if (!in.minSeconds.empty() && !in.maxSeconds.empty()) {
        // Whole seconds against tenths of a second.
        f.lengthMin = 10 * decimalValue(in.minSeconds);
        f.lengthMax = 10 * decimalValue(in.maxSeconds);
    }
    if (in.callWayPos != kAnyPosition) f.callWay = in.callWayPos;
    // The type list is offset by one: position 0 filters for type 1, and position -1 filters for
    // type 0.
    if (in.callTypePos != kAnyPosition) f.callType = in.callTypePos + 1;
    return f;
}

}  // namespace cw
