#pragma once
// Editing rules of the DMR contact list: the commits of a contact's name, call type and call
// ID. The contacts' slots, their rows in the grid (the name index order), Add and Delete are
// the list's own (image/dmr_contact_list.h), which these rules build on. Every rule here works
// on used slots only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/dmr_contact_list.h"
#include "image/page_id.h"

namespace cw {

class CDMRDoc;

// The pages that show contacts, refreshed in this order after every change of the list:
// channel list, channel editor, RX group lists, keys and one-touch calls, DMR emergency
// systems.
inline constexpr std::array<PageId, 5> kDmrContactRefreshPages = {
    PageId::ChannelList, PageId::ChannelEditor, PageId::RxGroupLists, PageId::OneTouch,
    PageId::DmrEmergency};

// The leading decimal digits of `text` as a number (0 without any); values that do not fit in
// 32 bits are reduced modulo 2^32.
std::uint32_t leadingDecimal(std::string_view text);

// What a commit did: the message keys to show, in order, and whether the record changed.
struct DmrContactCommit {
    std::vector<std::string> messages;
    bool stored = false;
};

// A new name: refused ("IDS_NAME_EXIST") when another used contact has exactly that name;
// otherwise stored (empty: the default name) and the indexes rebuilt.
DmrContactCommit commitDmrContactName(CDMRDoc& doc, int slot, std::string_view text);

// A new call type from the drop-down's position (0 private, 1 group, 2 all call; below 0, no
// selection, stores nothing). A second all-call contact is refused
// ("IDS_CAN_NOT_SELECT_THIS_ITEM"); the all-call contact gets ID 16777215. A private or group
// contact whose ID is out of range or taken by another contact of the new type
// ("IDS_CALLID_EXIST", stored regardless) gets the lowest free ID of that type.
DmrContactCommit commitDmrContactCallType(CDMRDoc& doc, int slot, int position);

// A call ID typed into the editor. `shown` is the cell's text when editing began; it becomes
// the text of the stored ID. A value outside 1 to 16776415 ("IDS_CALLID_OutRange") falls back
// to `shown`; an ID another contact of the same type has ("IDS_CALLID_EXIST") stores nothing.
DmrContactCommit commitDmrContactCallId(CDMRDoc& doc, int slot, std::string_view text,
                                        std::string& shown);

// Whether the call ID of the contact in `slot` may be edited (not for the all-call contact).
bool dmrContactCallIdEditable(const CDMRDoc& doc, int slot);

}  // namespace cw
