#pragma once
// The channel list page's rules without any widget: which channels a page shows, which cells
// may be edited, and what each in-place commit, Add and Delete store. CDchView only moves
// these results in and out of its grid and editors, so everything here is tested on a bare
// document.

#include <string>
#include <string_view>
#include <vector>

namespace cw {

class CDMRDoc;

inline constexpr int CHANNEL_GRID_ROWS = 25;
inline constexpr int CHANNEL_GRID_COLUMNS = 13;

// Grid columns (0 is the fixed number column, 12 the ">>" that opens the channel editor).
enum ChannelColumn : int {
    kColNumber = 0,
    kColName = 1,
    kColRxFreq = 2,
    kColTxFreq = 3,
    kColType = 4,
    kColRxGroup = 5,
    kColPower = 6,
    kColWideNarrow = 7,
    kColRxTone = 8,
    kColTxTone = 9,
    kColContact = 10,
    kColDmrId = 11,
    kColOpen = 12,
};

// The pages of a list of `count` channels (count 1 to 1,024) with the page turned to the one
// holding `currentChannel` (-1 and VFO indexes included: they give page 0 and the last page).
struct ChannelListPaging {
    int pageCount = 1;
    int page = 0;
    int rowsOnPage = 1;
    int firstChannel() const { return CHANNEL_GRID_ROWS * page; }
};
ChannelListPaging channelListPaging(int count, int currentChannel);

// True when the grid must not start an edit in this cell of channel i.
bool channelCellReadOnly(CDMRDoc& doc, int column, int i);

}  // namespace cw
