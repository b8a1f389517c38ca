/*
 * Turns a call record into the text of one list cell, taking the headers and the wording of coded
 * fields from the language lists by index.
 */
#include "record/record_columns.h"

#include <cinttypes>
#include <cstdio>

#include "record/record_setting.h"

namespace cw {

std::string recordColumnHeader(const CRecordSetting& s, int column) {
    return s.GetLangItem("Record_List", column);
}

std::string recordCellText(const CRecordSetting& s, const CallRecord& r, int row, int column) {
    const bool noParties = r.nRecordType == 0;
    switch (column) {
        case 0:
            return std::to_string(row + 1);
        case 1:
            return s.GetLangItem("RecordType", r.nRecordType);
        case 2:
            return noParties ? std::string() : std::to_string(r.lLocal);
        case 3:
            return s.GetLangItem("CallWay", r.nCallWay);
        case 4:
            return noParties ? std::string() : std::to_string(r.lOutlying);
        case 5:
            // Call types start at 1: call type 1 reads entry 0 of "CallType".
            return noParties ? std::string() : s.GetLangItem("CallType", r.nCallType - 1);
        case 6:
            return r.sTime;
        case 7: {
            char buf[48];
            // Length is in tenths of a second: 125 prints as "12.5".
            std::snprintf(buf, sizeof buf, "%" PRId64 ".%" PRId64, r.lLength / 10, r.lLength % 10);
            return buf;
        }
        default:
            // Columns outside 0 to 7 give empty text.
            return {};
    }
}

}  // namespace cw
