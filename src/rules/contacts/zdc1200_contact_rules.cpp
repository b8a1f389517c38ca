// ZDC1200 contact rules.

#include "rules/contacts/zdc1200_contact_rules.h"

#include <string>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_codes.h"
#include "image/list_records.h"

namespace cw {

namespace {

using C = Zdc1200ContactRecord;

// Only ASCII a to z change; all other bytes pass through unchanged.
std::string upperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

int zdc1200ContactCallType(const CDMRDoc& doc, int i) {
    return get(doc.listRecord(ListId::Zdc1200Contacts, i), C::CallType);
}

int zdc1200ContactSystem(const CDMRDoc& doc, int i) {
    return get(doc.listRecord(ListId::Zdc1200Contacts, i), C::System);
}

void repairZdc1200ContactRow(CDMRDoc& doc, int i) {
    std::uint8_t* rec = doc.listRecord(ListId::Zdc1200Contacts, i);
    // For example, a stored call type of 5 becomes a group call.
    if (get(rec, C::CallType) > kZdc1200AllCall) set(rec, C::CallType, kZdc1200Group);
    // For example, system 0 or a system above kZdc1200SystemCapacity becomes system 1.
    if (get(rec, C::System) < 1 || get(rec, C::System) > kZdc1200SystemCapacity)
        set(rec, C::System, 1);
}

const char* commitZdc1200ContactName(CDMRDoc& doc, int i, std::string_view text) {
    // The check is skipped for an empty name, so several contacts may keep the default name.
    if (!text.empty()) {
        const int count = doc.listCount(ListId::Zdc1200Contacts);
        for (int k = 0; k < count; ++k)
            if (k != i && doc.GetZdc1200ContactName(k) == text) return "IDS_NAME_EXIST";
    }
    doc.SetZdc1200ContactName(i, text);
    return nullptr;
}

void commitZdc1200ContactSystem(CDMRDoc& doc, int i, int position) {
    // For example, position 3 stores system 4, and -1 or any position past the capacity stores
    // system 1.
    const int system = position >= 0 && position < kZdc1200SystemCapacity ? position + 1 : 1;
    set(doc.listRecord(ListId::Zdc1200Contacts, i), C::System, static_cast<std::uint8_t>(system));
}

const char* commitZdc1200ContactCallType(CDMRDoc& doc, int i, int position) {
    // Choosing the type the contact already has returns early, so its ID is kept.
    if (position == zdc1200ContactCallType(doc, i)) return nullptr;
    const int count = doc.listCount(ListId::Zdc1200Contacts);
    std::string id;
    if (position == kZdc1200AllCall) {
        // Only one contact may be all-call; this contact is skipped, and a second all-call contact
        // is refused before any write.
        for (int k = 0; k < count; ++k)
            if (k != i && zdc1200ContactCallType(doc, k) == kZdc1200AllCall)
                return "IDS_CAN_NOT_SELECT_THIS_ITEM";
        id = zdc1200IdText(kZdc1200AllCallId);
    } else if (position == kZdc1200Private) {
        // The lowest free ID is searched within the private range, with this contact's own ID not
        // counted.
        id = lowestFreeZdc1200ContactId(doc, count, i, kZdc1200PrivateIdFirst,
                                        kZdc1200PrivateIdLast);
    } else {
        id = lowestFreeZdc1200ContactId(doc, count, i, kZdc1200GroupIdFirst, kZdc1200GroupIdLast);
    }
    // The ID is written before the type. A position outside 0 to 2 took the group branch above and
    // is stored as a group call below, so ID and type agree.
    doc.SetZdc1200ContactIdText(i, id);
    const int type =
        position >= kZdc1200Private && position <= kZdc1200AllCall ? position : kZdc1200Group;
    set(doc.listRecord(ListId::Zdc1200Contacts, i), C::CallType, static_cast<std::uint8_t>(type));
    return nullptr;
}

const char* commitZdc1200ContactId(CDMRDoc& doc, int i, std::string_view text) {
    const int type = zdc1200ContactCallType(doc, i);
    // All-call contacts and any other stored type return without a message and without writing.
    if (type != kZdc1200Private && type != kZdc1200Group) return nullptr;
    // For example, "a1" becomes "00A1".
    const std::string id = upperAscii(padIdText(text, 4));
    if (type == kZdc1200Private) {
        // The range checks compare four-character texts lexically. A private ID out of range
        // returns null, so no message is shown.
        if (id < zdc1200IdText(kZdc1200PrivateIdFirst) || id > zdc1200IdText(kZdc1200PrivateIdLast))
            return nullptr;
    } else if (id < zdc1200IdText(kZdc1200GroupIdFirst) ||
               id > zdc1200IdText(kZdc1200GroupIdLast)) {
        return "IDS_ID_1200ID_OutRange";
    }
    // The ID is checked against every other contact, and nothing is written when it is taken.
    if (zdc1200ContactIdTaken(doc, doc.listCount(ListId::Zdc1200Contacts), i, id))
        return "IDS_CALLID_EXIST";
    doc.SetZdc1200ContactIdText(i, id);
    return nullptr;
}

}  // namespace cw
