#pragma once
// The eight columns of the record list: headers from the language list "Record_List", widths
// in pixels, and the cell text of each column for one call.

#include <array>
#include <string>

#include "record/call_record.h"

namespace cw {

class CRecordSetting;

inline constexpr int kRecordColumnCount = 8;
inline constexpr std::array<int, kRecordColumnCount> kRecordColumnWidths = {80, 80, 80,  90,
                                                                            90, 90, 140, 90};

// Header of column k: entry k of "Record_List".
std::string recordColumnHeader(const CRecordSetting& s, int column);

// Cell text of `column` for the call shown in list row `row` (0-based): the row number from
// 1, the record type, own ID, call way, other party's ID, call type, start time and length
// in seconds with one decimal. A call of record type 0 leaves the own ID, the other party's
// ID and the call type empty.
std::string recordCellText(const CRecordSetting& s, const CallRecord& r, int row, int column);

}  // namespace cw
