// The channel list page's rules (see dch_view_rules.h).

#include "pages/channels/dch_view_rules.h"

#include <algorithm>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"

namespace cw {

namespace {

// The type values GetChannelType returns that the rules below compare with; a channel of any other
// type value makes neither the analog-only nor the digital-only columns read-only.
constexpr int kTypeAnalog = 0;
constexpr int kTypeDigital = 1;

}  // namespace

ChannelListPaging channelListPaging(int count, int currentChannel) {
    ChannelListPaging p;
    // Fewer than 25 channels fit on one page, so the defaults of one page and page 0 stand and
    // currentChannel is not looked at; exactly 25 takes the path below and gives one page of 25
    // rows.
    if (count < CHANNEL_GRID_ROWS) {
        p.rowsOnPage = count;
        return p;
    }
    p.pageCount = (count + CHANNEL_GRID_ROWS - 1) / CHANNEL_GRID_ROWS;
    // Division truncates toward zero, so -1 gives page 0, and an index past the list is clamped to
    // the last page. With count 60 and channel 55: pageCount 3, page 2, and 60 - 50 = 10 rows.
    p.page = std::clamp(currentChannel / CHANNEL_GRID_ROWS, 0, p.pageCount - 1);
    p.rowsOnPage = p.page == p.pageCount - 1 ? count - CHANNEL_GRID_ROWS * (p.pageCount - 1)
                                             : CHANNEL_GRID_ROWS;
    return p;
}

bool channelCellReadOnly(CDMRDoc& doc, int column, int i) {
    switch (column) {
        case kColNumber:
            return true;
        // A channel without a name place in the image cannot keep a name.
        case kColName:
            return !channelNameAddress(i).has_value();
        case kColRxFreq:
        case kColOpen:
            return false;
        default:
            break;
    }
    // Only the columns below depend on the channel's own fields, so the fixed columns above never
    // read the document.
    const int type = doc.GetChannelType(i);
    const bool rxOnly = doc.GetChannelRxOnly(i) != 0;
    const bool am = IsAmFreqText(doc.GetChannelFreqText(i, true));
    switch (column) {
        case kColTxFreq:
            // A receive-only channel, or one whose frequency text read with true is AM, keeps no
            // editable transmit frequency.
            return rxOnly || am;
        case kColType:
            return am;
        case kColRxGroup:
        case kColContact:
        case kColDmrId:
            return type == kTypeAnalog;
        case kColPower:
            return rxOnly;
        case kColWideNarrow:
        case kColRxTone:
        case kColTxTone:
            return type == kTypeDigital;
        default:
            // Any column number outside the ones named above is read-only.
            return true;
    }
}

}  // namespace cw
