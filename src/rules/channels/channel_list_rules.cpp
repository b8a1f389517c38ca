// The channel list page's rules (see channel_list_rules.h).

#include "rules/channels/channel_list_rules.h"

#include <algorithm>

#include "image/consistency.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_edit.h"
#include "settings/lang_list.h"
#include "settings/setting.h"

namespace cw {

namespace {

// These are the same type codes that ShowChannelValues reads: 0 for analog, 1 for digital.
constexpr int kTypeAnalog = 0;
constexpr int kTypeDigital = 1;
// A new channel and an emptied receive cell start 30 MHz above the UHF low edge.
constexpr std::int32_t kNewChannelAboveUhfLow = 3'000'000;

}  // namespace

// A count below 25 gives one page of count rows, including 0 rows for count 0. For count 60 there
// are 3 pages, and currentChannel 55 gives page 2 with 60-50=10 rows. A currentChannel of -1
// divides to 0, and a VFO index is clamped to the last page.
ChannelListPaging channelListPaging(int count, int currentChannel) {
    ChannelListPaging p;
    if (count < CHANNEL_GRID_ROWS) {
        p.rowsOnPage = count;
        return p;
    }
    p.pageCount = (count + CHANNEL_GRID_ROWS - 1) / CHANNEL_GRID_ROWS;
    p.page = std::clamp(currentChannel / CHANNEL_GRID_ROWS, 0, p.pageCount - 1);
    p.rowsOnPage = p.page == p.pageCount - 1 ? count - CHANNEL_GRID_ROWS * (p.pageCount - 1)
                                             : CHANNEL_GRID_ROWS;
    return p;
}

// The number column is always read-only, and the receive frequency and ">>" columns never are.
// These three need no record read. Unknown columns are read-only.
bool channelCellReadOnly(const CDMRDoc& doc, int column, int i) {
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
    const int type = doc.GetChannelType(i);
    const bool rxOnly = doc.GetChannelRxOnly(i) != 0;
    // AM is judged from the receive text, so it locks the transmit and type cells of that channel.
    const bool am = IsAmFreqText(doc.GetChannelFreqText(i, true));
    switch (column) {
        case kColTxFreq:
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
            return true;
    }
}

bool commitChannelFreq(CDMRDoc& doc, int i, int column, std::string text) {
    // A nonzero check result replaces the text with the band limit it names before the empty
    // tests, so later steps see that limit text.
    if (const int result = doc.CheckFreqText(text)) text = doc.FormatBandLimit(result);
    const bool receive = column == kColRxFreq;
    const std::int32_t uhfLow = doc.bandLimits().uhfLow;
    // InitChannel runs before the receive text is written, so the defaults it sets cannot
    // overwrite the new frequency.
    if (receive && text.empty()) {
        doc.InitChannel(i);
        doc.SetChannelFreqText(i, true, formatFreqUnits(uhfLow + kNewChannelAboveUhfLow));
        doc.SetChannelFreqText(i, false, "");
        return true;
    }
    // The result of the setter is returned, so a refused store reports false.
    if (!receive && text.empty()) return doc.SetChannelFreqText(i, false, formatFreqUnits(uhfLow));
    if (!doc.SetChannelFreqText(i, receive, text)) return false;
    // This clear happens only after the receive store succeeded. A refused text leaves both
    // frequencies untouched.
    if (receive && IsAmFreqText(text)) doc.SetChannelFreqText(i, false, "");
    return true;
}

void commitChannelTone(CDMRDoc& doc, int i, int column, std::string_view text) {
    if (column == kColTxTone) {
        doc.SetToneText(i, false, text);
        return;
    }
    // The test is made before the decode write, because after that write the decode word is no
    // longer empty.
    const bool noTones =
        doc.FormatToneWord(i, true).empty() && doc.FormatToneWord(i, false).empty();
    doc.SetToneText(i, true, text);
    if (noTones) doc.SetToneText(i, false, text);
}

// Each list from the document starts with a fixed row 0: IDS_NONE, or IDS_LocalID for the DMR ID
// column. So entry k sits at row k+1, which is the layout commitChannelChoice undoes. An unknown
// column gets no items.
std::vector<std::string> channelChoiceItems(CDMRDoc& doc, int column) {
    std::vector<std::string> items;
    switch (column) {
        case kColType:
            return langItemsUntilEmpty("Channel Type");
        case kColPower:
            return langItemsUntilEmpty("DCh_PowerLevel");
        case kColWideNarrow:
            return langItemsUntilEmpty("WN", 2);
        case kColRxGroup: {
            items.push_back(g_Setting.GetLangString("IDS_NONE"));
            const int n = doc.GetRxGroupListCount();
            for (int k = 0; k < n; ++k) items.push_back(doc.GetRxGroupListName(k));
            return items;
        }
        case kColContact: {
            items.push_back(g_Setting.GetLangString("IDS_NONE"));
            const int n = doc.GetDmrContactCount();
            for (int k = 0; k < n; ++k) {
                // A damaged entry is emptied on the way and keeps its place, naming nothing.
                const int slot = doc.GetDmrContactIndexEntry(k);
                items.push_back(slot == 0 ? std::string() : doc.GetDmrContactName(slot - 1));
            }
            return items;
        }
        case kColDmrId: {
            items.push_back(g_Setting.GetLangString("IDS_LocalID"));
            const int n = doc.GetDmrIdCount();
            for (int k = 0; k < n; ++k) items.push_back(doc.GetDmrIdName(k));
            return items;
        }
        default:
            return items;
    }
}

void commitChannelChoice(CDMRDoc& doc, int i, int column, int selection) {
    if (selection < 0) return;  // nothing chosen: nothing stored
    switch (column) {
        case kColType:
            doc.SetChannelType(i, selection);
            break;
        case kColRxGroup:
            doc.SetChannelRxGroupList(i, selection);
            break;
        case kColPower:
            doc.SetChannelPowerLevel(i, selection);
            break;
        case kColWideNarrow:
            doc.SetChannelWideNarrow(i, selection);
            break;
        case kColContact:
            // The contact is the only column whose position is translated: row r stores the slot
            // of index entry r-1. The other columns store the row itself, so row 0 means none or
            // the local ID.
            doc.SetChannelContact(i,
                                  selection == 0 ? 0 : doc.GetDmrContactIndexEntry(selection - 1));
            break;
        case kColDmrId:
            doc.SetChannelDmrId(i, selection);
            break;
        default:
            break;
    }
}

std::optional<int> addChannel(CDMRDoc& doc) {
    const int index = doc.channelCount();
    // The count grows before InitChannel, so the new index already lies inside the list when it is
    // initialized.
    if (index >= CHANNEL_CAPACITY) return std::nullopt;
    doc.setChannelCount(index + 1);
    doc.InitChannel(index);
    const std::string freq = formatFreqUnits(doc.bandLimits().uhfLow + kNewChannelAboveUhfLow);
    doc.SetChannelFreqText(index, true, freq);
    doc.SetChannelFreqText(index, false, freq);
    return index;
}

std::optional<int> deleteChannel(CDMRDoc& doc, int d) {
    const int n = doc.channelCount();
    // A list is never emptied: a single channel, or an index outside 0..n-1, stores nothing.
    if (n <= 1 || d < 0 || d >= n) return std::nullopt;
    runDeleteProtocol(
        doc, MarkedList::Channels, d, kChannelDeleteRepairs,
        [&] {
            for (int i = d; i < n - 1; ++i) {
                doc.CopyNextChannel(i);
                // The two-byte contact word lives apart from the record, so it is copied raw
                // alongside CopyNextChannel for each place.
                std::uint8_t* word = doc.at(channelContactWordAddress(i));
                const std::uint8_t* next = doc.at(channelContactWordAddress(i + 1));
                word[0] = next[0];
                word[1] = next[1];
                doc.CopyNextChannelName(i);
            }
            doc.setChannelCount(n - 1);
        },
        [&] { doc.InitChannel(doc.channelCount()); });
    // Deleting the last channel makes the new last channel current. Otherwise the channel that
    // moved into place d is current. With n=5, d=4 gives 3 and d=2 gives 2.
    return d == n - 1 ? n - 2 : d;
}

}  // namespace cw
