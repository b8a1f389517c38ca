#pragma once
// The channel list page's rules without any widget: which channels a page shows, which cells
// may be edited, and what each in-place commit, Add and Delete store. CDchView only moves
// these results in and out of its grid and editors, so everything here is tested on a bare
// document.

#include <optional>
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
bool channelCellReadOnly(const CDMRDoc& doc, int column, int i);

// --- commits of the in-place editors ---------------------------------------------------------
// The name's uniqueness is tested by the list page before the commit (ListBinding::nameTaken).

// A frequency cell: a text outside the bands becomes the band edge it crossed. Emptying the
// receive cell resets the channel (name included) to a new channel on UHF low + 30 MHz with
// no transmit frequency; emptying the transmit cell stores UHF low. An AM receive frequency
// empties the transmit frequency. False when nothing was stored (a text with no value).
bool commitChannelFreq(CDMRDoc& doc, int i, int column, std::string text);

// A tone cell. A decode tone given to a channel without any tone becomes its encode tone too.
void commitChannelTone(CDMRDoc& doc, int i, int column, std::string_view text);

// The entries the list editor offers for a column, in position order (GBK texts).
std::vector<std::string> channelChoiceItems(CDMRDoc& doc, int column);
// Stores list position `selection` (0 and up) of a column's list editor.
void commitChannelChoice(CDMRDoc& doc, int i, int column, int selection);

// --- Add and Delete --------------------------------------------------------------------------

// The channel list's one Add and one Delete (the delete protocol of list_edit.h).

// A new channel joins the list at the end, on UHF low + 30 MHz for both frequencies; the
// count grows by one. Returns its index, or nothing at 1,024 channels.
std::optional<int> addChannel(CDMRDoc& doc);
// Channel `index` (0..count-1) leaves the list: each later channel takes the place of the one
// before with its record, contact word and name; with the channel marker naming it the zone
// members, DMR emergency revert channels and scan list members are repaired, and the freed
// last place gets a new channel's defaults. Returns the channel current afterwards, or
// nothing when the list keeps its last channel or `index` names no channel of the list.
std::optional<int> deleteChannel(CDMRDoc& doc, int index);

}  // namespace cw
