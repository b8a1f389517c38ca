// DMR and analog emergency system rules.

#include "rules/settings/emergency_rules.h"

#include <algorithm>
#include <cstdint>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "image/list_settings_records.h"

namespace cw {

namespace {

using E = DmrEmergencySystem;
using A = AnalogEmergencySystem;

// A drop-down bound to one byte: the byte holds the position plus `base`.
struct ListField {
    Field<U8> field;
    // Added to the position when storing and taken off when showing; base 1 stores position 0 as
    // 1.
    int base;
};

// Alarm type is stored as its position (base 0); the other DMR lists store position + 1.
ListField dmrField(DmrEmergencyList list) {
    switch (list) {
        case DmrEmergencyList::AlarmType:
            return {E::AlarmType, 0};
        case DmrEmergencyList::AlarmMode:
            return {E::AlarmMode, 1};
        case DmrEmergencyList::ImpoliteRetries:
            return {E::ImpoliteCount, 1};
        case DmrEmergencyList::PoliteRetries:
            return {E::PoliteCount, 1};
        case DmrEmergencyList::CallCount:
            return {E::EmergencyCallCount, 1};
        case DmrEmergencyList::HotMicDuration:
            return {E::HotMicDuration, 1};
        case DmrEmergencyList::RxDuration:
            return {E::RxDuration, 1};
    }
    // Reached only for a value outside the enumeration; it falls back to the alarm type field.
    return {E::AlarmType, 0};
}

ListField analogField(AnalogEmergencyList list) {
    switch (list) {
        case AnalogEmergencyList::AlarmType:
            return {A::AlarmType, 0};
        case AnalogEmergencyList::IdType:
            return {A::AlarmIdType, 0};
        case AnalogEmergencyList::SignalingSystem:
            return {A::SignalingSystem, 0};
        case AnalogEmergencyList::ImpoliteRetries:
            return {A::ImpoliteCount, 1};
        case AnalogEmergencyList::PoliteRetries:
            return {A::PoliteCount, 1};
        case AnalogEmergencyList::AlarmMode:
            return {A::AlarmMode, 0};
        case AnalogEmergencyList::AlarmDuration:
            return {A::AlarmDuration, 1};
        case AnalogEmergencyList::AlarmCount:
            return {A::AlarmCount, 1};
        case AnalogEmergencyList::SquelchMode:
            return {A::SquelchMode, 0};
        case AnalogEmergencyList::CallCount:
            return {A::EmergencyCallCount, 1};
        case AnalogEmergencyList::HotMicDuration:
            return {A::HotMicDuration, 1};
        case AnalogEmergencyList::RxDuration:
            return {A::RxDuration, 1};
    }
    return {A::AlarmType, 0};
}

void storePosition(std::uint8_t* rec, ListField f, int position) {
    // A negative position (no selection) stores nothing; there is no upper check here.
    if (position < 0) return;
    set(rec, f.field, static_cast<std::uint8_t>(position + f.base));
}

int shownPosition(const std::uint8_t* rec, ListField f) {
    // Inverse of storePosition; a stored 0 in a base-1 field shows as -1.
    return get(rec, f.field) - f.base;
}

std::uint8_t* dmrRecord(CDMRDoc& doc, int i) {
    return doc.listRecord(ListId::DmrEmergencySystems, i);
}

std::uint8_t* analogRecord(CDMRDoc& doc, int i) {
    return doc.listRecord(ListId::AnalogEmergencySystems, i);
}

}  // namespace

// --- DMR -------------------------------------------------------------------------------------

bool dmrEmergencyChannelQualifies(const CDMRDoc& doc, int channel) {
    // A channel qualifies only if it can transmit, is of type 1 and its contact is a group call.
    if (doc.GetChannelRxOnly(channel) || doc.GetChannelType(channel) != 1) return false;
    const int contact = doc.GetChannelContact(channel);
    // The contact is stored 1-based with 0 for none; values outside 1..capacity are refused before
    // the contact record is read.
    if (contact < 1 || contact > kDmrContactCapacity) return false;
    return get(doc.listRecord(ListId::DmrContacts, contact - 1), DmrContactRecord::CallType) ==
           kDmrCallGroup;
}

// Channel indexes in channel order; a channel's index in this vector plus 1 is its list position,
// since position 0 is "none".
std::vector<int> dmrEmergencyRevertChannels(CDMRDoc& doc) {
    std::vector<int> channels;
    const int count = doc.channelCount();
    for (int c = 0; c < count; ++c)
        if (dmrEmergencyChannelQualifies(doc, c)) channels.push_back(c);
    return channels;
}

// t is the alarm type, m the stored alarm mode (position + 1), a the auto call bit, c the stored
// call count byte.
DmrEmergencyEnables dmrEmergencyEnables(int t, int m, bool a, int c) {
    DmrEmergencyEnables e;
    // Alarm types 0 and 1 disable every other control.
    const bool on = t >= 2;
    e.alarmMode = on && t != 5;
    e.revertChannel = on;
    e.retries = on && m <= 2;
    // Type 3 with mode 3 disables auto call because showDmrEmergencySystem forces it on for that
    // pair.
    e.autoCall = on && t != 5 && m != 1 && !(t == 3 && m == 3);
    e.callCount = on && t != 5 && m != 1 && a;
    // c is the stored byte (position + 1), so c >= 2 means any call count position above 0.
    e.rxDuration = e.callCount && c >= 2;
    return e;
}

DmrEmergencyValues showDmrEmergencySystem(CDMRDoc& doc, int i, const std::vector<int>& qualifying) {
    doc.FixDmrEmergencyChannels();
    std::uint8_t* rec = dmrRecord(doc, i);
    DmrEmergencyValues v;
    // The alarm type has base 0, so the raw byte is already its position.
    v.alarmType = get(rec, E::AlarmType);
    v.alarmMode = shownPosition(rec, dmrField(DmrEmergencyList::AlarmMode));

    v.revertChannel = 0;
    // The revert channel is stored as channel index + 1, with 0 for none.
    const int n = get(rec, E::RevertChannel);
    // With no qualifying channel the stored value is cleared whatever it was.
    if (qualifying.empty()) {
        set(rec, E::RevertChannel, 0);
    } else if (n >= 1) {
        // Example: qualifying {2, 5, 9} and stored 6 finds channel 5 at index 1, shown as position
        // 2; stored 4 is not found and written back as 0.
        const auto k = std::find(qualifying.begin(), qualifying.end(), n - 1);
        if (k != qualifying.end())
            v.revertChannel = static_cast<int>(k - qualifying.begin()) + 1;
        else
            set(rec, E::RevertChannel, 0);
    }

    v.impoliteRetries = shownPosition(rec, dmrField(DmrEmergencyList::ImpoliteRetries));
    v.politeRetries = shownPosition(rec, dmrField(DmrEmergencyList::PoliteRetries));
    const int t = v.alarmType;
    // The raw mode byte (position + 1) is what the enable rules compare against.
    const int m = get(rec, E::AlarmMode);
    // Type 3 with mode 3 forces auto call on and writes it to the record, before the bit is read.
    if (t == 3 && m == 3) setBits(rec, E::AutoEmergencyCall, 1);
    v.autoCall = bits(rec, E::AutoEmergencyCall) != 0;
    v.callCount = shownPosition(rec, dmrField(DmrEmergencyList::CallCount));
    v.hotMicDuration = shownPosition(rec, dmrField(DmrEmergencyList::HotMicDuration));
    v.rxDuration = shownPosition(rec, dmrField(DmrEmergencyList::RxDuration));
    v.enables = dmrEmergencyEnables(t, m, v.autoCall, get(rec, E::EmergencyCallCount));
    return v;
}

void commitDmrEmergencyList(CDMRDoc& doc, int i, DmrEmergencyList list, int position) {
    storePosition(dmrRecord(doc, i), dmrField(list), position);
}

void commitDmrEmergencyRevert(CDMRDoc& doc, int i, const std::vector<int>& qualifying,
                              int position) {
    if (position < 0 || position > static_cast<int>(qualifying.size())) return;
    // Position 0 stores 0 (none); position p stores qualifying[p - 1] + 1.
    const int channel = position == 0 ? 0 : qualifying[static_cast<std::size_t>(position - 1)] + 1;
    set(dmrRecord(doc, i), E::RevertChannel, static_cast<std::uint16_t>(channel));
}

void commitDmrEmergencyAutoCall(CDMRDoc& doc, int i, bool on) {
    setBits(dmrRecord(doc, i), E::AutoEmergencyCall, on ? 1 : 0);
}

const char* commitDmrEmergencyName(CDMRDoc& doc, int i, std::string_view text) {
    // An empty text asks for the default name, which differs from every record's name.
    if (!text.empty()) {
        // The count comes from the list's own count, and record i is skipped so it can keep its
        // own name.
        const int count = doc.listCount(ListId::DmrEmergencySystems);
        for (int k = 0; k < count; ++k)
            if (k != i && doc.GetDmrEmergencyName(k) == text) return "IDS_NAME_EXIST";
    }
    doc.SetDmrEmergencyName(i, text);
    return nullptr;
}

// --- analog ----------------------------------------------------------------------------------

std::vector<int> analogEmergencyRevertChannels(CDMRDoc& doc) {
    // Every channel that can transmit, of any type, in channel order; unlike the DMR list there is
    // no "none" entry.
    std::vector<int> channels;
    const int count = doc.channelCount();
    for (int c = 0; c < count; ++c)
        if (!doc.GetChannelRxOnly(c)) channels.push_back(c);
    return channels;
}

// All three are list positions (base 0): t alarm type, d ID type, m alarm mode.
AnalogEmergencyEnables analogEmergencyEnables(int t, int d, int m) {
    AnalogEmergencyEnables e;
    const bool on = t >= 2;
    e.idType = on;
    e.identity = on && d != 0;
    e.alarmMode = on;
    e.retries = on && d != 0 && m <= 1;
    e.revertChannel = on;
    // The local alarm is enabled only for alarm type 2 with ID type 0.
    e.localAlarm = t == 2 && d == 0;
    e.alarmDuration = on && d == 0;
    e.autoCall = on && m != 0 && d != 0;
    e.call = on && m != 0;
    e.backgroundTone = on && m != 0 && d == 0;
    return e;
}

AnalogEmergencyValues showAnalogEmergencySystem(CDMRDoc& doc, int i,
                                                const std::vector<int>& revertChannels) {
    using L = AnalogEmergencyList;
    std::uint8_t* rec = analogRecord(doc, i);
    AnalogEmergencyValues v;
    v.alarmType = shownPosition(rec, analogField(L::AlarmType));
    v.idType = shownPosition(rec, analogField(L::IdType));
    v.signalingSystem = shownPosition(rec, analogField(L::SignalingSystem));
    v.identity = doc.GetEmergencyIdText(i);
    v.alarmMode = shownPosition(rec, analogField(L::AlarmMode));
    v.impoliteRetries = shownPosition(rec, analogField(L::ImpoliteRetries));
    v.politeRetries = shownPosition(rec, analogField(L::PoliteRetries));

    v.revertChannel = 0;
    // With no channel to offer the stored value is cleared.
    if (revertChannels.empty()) {
        set(rec, A::RevertChannel, 0);
    } else {
        const int n = get(rec, A::RevertChannel);
        // Position is the index in revertChannels directly, as there is no "none" entry; e.g.
        // channels {0, 3} and stored 4 show position 1.
        const auto k = std::find(revertChannels.begin(), revertChannels.end(), n - 1);
        if (k != revertChannels.end())
            v.revertChannel = static_cast<int>(k - revertChannels.begin());
        else
            set(rec, A::RevertChannel, static_cast<std::uint16_t>(revertChannels[0] + 1));
    }

    v.localAlarm = bits(rec, A::LocalAlarm) != 0;
    v.alarmDuration = shownPosition(rec, analogField(L::AlarmDuration));
    v.alarmCount = shownPosition(rec, analogField(L::AlarmCount));
    v.autoCall = bits(rec, A::AutoEmergencyCall) != 0;
    v.squelchMode = shownPosition(rec, analogField(L::SquelchMode));
    v.callCount = shownPosition(rec, analogField(L::CallCount));
    v.hotMicDuration = shownPosition(rec, analogField(L::HotMicDuration));
    v.rxDuration = shownPosition(rec, analogField(L::RxDuration));
    v.backgroundTone = bits(rec, A::BackgroundTone) != 0;
    // Positions are passed, not raw bytes, unlike the DMR rules.
    v.enables = analogEmergencyEnables(v.alarmType, v.idType, v.alarmMode);
    return v;
}

void commitAnalogEmergencyList(CDMRDoc& doc, int i, AnalogEmergencyList list, int position) {
    storePosition(analogRecord(doc, i), analogField(list), position);
}

void commitAnalogEmergencyRevert(CDMRDoc& doc, int i, const std::vector<int>& revertChannels,
                                 int position) {
    if (position < 0) return;
    int channel = 0;
    // With no channels, 0 is stored whatever the position.
    if (!revertChannels.empty()) {
        // A position past the list stores nothing.
        if (position >= static_cast<int>(revertChannels.size())) return;
        channel = revertChannels[static_cast<std::size_t>(position)] + 1;
    }
    set(analogRecord(doc, i), A::RevertChannel, static_cast<std::uint16_t>(channel));
}

void commitAnalogEmergencyFlag(CDMRDoc& doc, int i, AnalogEmergencyFlag flag, bool on) {
    // Any flag other than the two named maps to the background tone bit.
    const BitField f = flag == AnalogEmergencyFlag::LocalAlarm ? A::LocalAlarm
                       : flag == AnalogEmergencyFlag::AutoCall ? A::AutoEmergencyCall
                                                               : A::BackgroundTone;
    setBits(analogRecord(doc, i), f, on ? 1 : 0);
}

}  // namespace cw
