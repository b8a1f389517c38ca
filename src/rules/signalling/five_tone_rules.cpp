/*
 * Implements the 5-tone pages' rules against a CDMRDoc. PickRule and BitRule describe how
 * drop-downs and check boxes map to bit groups of a record. The other functions read and store
 * tone frequencies, code texts, decode group masks, personality decoder masks and multicall
 * groups. Several show functions repair a value while reading and write the repaired value back,
 * so showing an entry can change the image. Decode definitions are reached through their sequence
 * parts at FiveToneDecodeRecord::Parts offsets. Multicall fields are image offsets resolved
 * through doc.at.
 */
#include "rules/signalling/five_tone_rules.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "image/byte_view.h"
#include "image/consistency.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_records.h"

namespace cw {

namespace {

std::uint8_t* userSystem(CDMRDoc& doc, int u) {
    return doc.listRecord(ListId::FiveToneUserSystems, u);
}

// Points at sequence part q of decode record d, so part fields are read at their offsets relative
// to this pointer.
std::uint8_t* decodeSequence(CDMRDoc& doc, int d, int q) {
    return doc.listRecord(ListId::FiveToneDecodes, d) + FiveToneDecodeRecord::Parts[q];
}

int decodeCodeSystemOf(CDMRDoc& doc, int d) {
    std::uint8_t* rec = doc.listRecord(ListId::FiveToneDecodes, d);
    // Running showPick first repairs a code system outside 0..7 to 0 and writes it back before
    // reading. As a result, comparing code systems in personalityDecoderEnables can also rewrite
    // decode records.
    showPick(rec, five_tone::kDecodeCodeSystem);
    return get(rec, FiveToneDecodeRecord::CodeSystem);
}

}  // namespace

// --- drop-downs and check boxes ---------------------------------------------------------------

int showPick(std::uint8_t* record, const PickRule& rule) {
    std::uint8_t& byte = record[rule.offset];
    int v = static_cast<int>(bits(byte, rule.shift, rule.width));
    // Example: kToneDuration with stored 1 lies outside 2..255, so 7 is written back and position
    // 7 − 2 = 5 is returned. kSequencePretime has no repair, so a stored 3 stays and yields −11,
    // which selects nothing.
    if ((v < rule.minimum || v > rule.maximum) && rule.repair != kNoRepair) {
        v = rule.repair;
        byte = withBits(byte, rule.shift, rule.width, static_cast<unsigned>(v));
    }
    return v - rule.first;
}

bool storePick(std::uint8_t* record, const PickRule& rule, int position) {
    // A negative position is mapped to minimum − 1 so it always takes the bad-position branch.
    // Example: kTelegramFirst position 32 gives 33 > 32, and its kStoreNothing makes the call
    // return false. kTelegramSecond at −1 stores 0.
    int v = position < 0 ? rule.minimum - 1 : position + rule.first;
    if (position < 0 || v < rule.minimum || v > rule.maximum) {
        if (rule.onBad == kStoreNothing) return false;
        v = rule.onBad;
    }
    std::uint8_t& byte = record[rule.offset];
    // withBits replaces only the rule's bit group, so other fields packed into the same byte keep
    // their bits.
    byte = withBits(byte, rule.shift, rule.width, static_cast<unsigned>(v));
    return true;
}

bool showBit(const std::uint8_t* record, const BitRule& rule) {
    return bits(record[rule.offset], rule.bit, 1) != 0;
}

void storeBit(std::uint8_t* record, const BitRule& rule, bool on) {
    record[rule.offset] = withBits(record[rule.offset], rule.bit, 1, on ? 1u : 0u);
}

// --- code and user systems --------------------------------------------------------------------

int codeSystemTypeEntries(CDMRDoc& doc) {
    // The tenth type entry is offered only when the stored user system count is above 1.
    return *doc.at(kFiveToneUserSystemCountAt) > 1 ? 10 : 9;
}

void showCodeSystemRepairs(CDMRDoc& doc) {
    doc.FixFiveToneCodeSystemTypes();
}

int showUserToneFrequency(CDMRDoc& doc, int u, int k) {
    const auto tone = FiveToneUserSystemRecord::Tones[k];
    // A stored tone outside 310..3000 Hz is clamped and written back. Example: a stored 5000
    // becomes 3000 in the record.
    const int hz = std::clamp<int>(get(userSystem(doc, u), tone), five_tone::kMinToneHz,
                                   five_tone::kMaxToneHz);
    set(userSystem(doc, u), tone, static_cast<std::uint16_t>(hz));
    return hz;
}

void storeUserToneFrequency(CDMRDoc& doc, int u, int k, std::string_view text) {
    // The number the text begins with: blanks, an optional sign, digits.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long v = 0;
    // Capping at 100000 on each digit keeps a long digit run from overflowing; the clamp below
    // brings it into range anyway. Example: " -42x" gives −42, stored as 310. A text without
    // digits gives 0, also stored as 310.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        v = std::min<long>(v * 10 + (text[i] - '0'), 100000);
    if (negative) v = -v;
    const long hz = std::clamp<long>(v, five_tone::kMinToneHz, five_tone::kMaxToneHz);
    set(userSystem(doc, u), FiveToneUserSystemRecord::Tones[k], static_cast<std::uint16_t>(hz));
}

// --- codes ------------------------------------------------------------------------------------

bool storeFiveToneCodeText(std::uint8_t* field, std::size_t width, std::string_view text,
                           std::string_view emptyCode) {
    // The parser's result is passed through, so a refused text returns false and leaves the field
    // unchanged.
    return Parse5ToneCode(text.empty() ? emptyCode : text, field, width);
}

std::uint8_t* sequenceCodeField(CDMRDoc& doc, int i) {
    return doc.listRecord(ListId::FiveToneSequences, i) + FiveToneSequenceRecord::Code.offset;
}

std::uint8_t* decodeCodeField(CDMRDoc& doc, int d, int q) {
    return decodeSequence(doc, d, q) + FiveToneDecodeRecord::PartCode.offset;
}

void storeDecodeGroupBit(CDMRDoc& doc, int d, int q, int i, bool on) {
    std::uint8_t* part = decodeSequence(doc, d, q);
    unsigned v = get(part, FiveToneDecodeRecord::PartGroupMask);
    // Only bit i of the 16-bit mask changes; the other group bits keep their values.
    v = on ? (v | (1u << i)) : (v & ~(1u << i));
    set(part, FiveToneDecodeRecord::PartGroupMask, static_cast<std::uint16_t>(v));
}

bool decodeGroupBit(CDMRDoc& doc, int d, int q, int i) {
    return (get(decodeSequence(doc, d, q), FiveToneDecodeRecord::PartGroupMask) >> i) & 1u;
}

DecodeEnables decodeEnables(CDMRDoc& doc, int d) {
    DecodeEnables e;
    const std::uint8_t* rec = doc.listRecord(ListId::FiveToneDecodes, d);
    const int type = get(rec, FiveToneDecodeRecord::DecodeType);
    // Auto acknowledge is enabled for decode types 0 to 4, and the timers only for types 0 and 1.
    e.autoAck = type < 5;
    e.timers = type < 2;
    // Part 0's type is always enabled. A later part's type is enabled only when the part before it
    // is used (type 1). Example: part types 1, 0, 1 give sequenceType true, true, false and code
    // true, false, true.
    bool previousUsed = true;
    for (int q = 0; q < five_tone::kDecodeSequences; ++q) {
        const bool used = get(decodeSequence(doc, d, q), FiveToneDecodeRecord::PartType) == 1;
        e.sequenceType[q] = previousUsed;
        e.code[q] = used;
        e.groupBoxes[q] =
            used ? std::min(doc.GetFiveToneDecodeCodeLength(d, q), five_tone::kGroupBits) : 0;
        previousUsed = used;
    }
    return e;
}

// --- personalities ----------------------------------------------------------------------------

std::uint16_t personalityDecoderEnables(CDMRDoc& doc, int p) {
    const int d = doc.listCount(ListId::FiveToneDecodes);
    const unsigned mask =
        get(doc.listRecord(ListId::Personalities, p), PersonalityRecord::DecoderBits);
    // Finds the lowest decoder bit set among the existing decode definitions; bits at or above the
    // definition count are ignored.
    int first = -1;
    for (int j = 0; j < d && first < 0; ++j)
        if (mask & (1u << j)) first = j;
    unsigned enabled = 0;
    // With no bit set, every existing definition is enabled. Otherwise only those sharing the
    // first selected one's code system are enabled. Example: mask 0b100 with code systems 2, 1, 2,
    // 2 gives enabled 0b1101.
    for (int j = 0; j < d; ++j) {
        if (first < 0 || decodeCodeSystemOf(doc, j) == decodeCodeSystemOf(doc, first))
            enabled |= 1u << j;
    }
    return static_cast<std::uint16_t>(enabled);
}

void storePersonalityDecoderBit(CDMRDoc& doc, int p, int d, bool on) {
    std::uint8_t* rec = doc.listRecord(ListId::Personalities, p);
    unsigned v = get(rec, PersonalityRecord::DecoderBits);
    v = on ? (v | (1u << d)) : (v & ~(1u << d));
    set(rec, PersonalityRecord::DecoderBits, static_cast<std::uint16_t>(v));
}

bool personalityDecoderBit(CDMRDoc& doc, int p, int d) {
    return (get(doc.listRecord(ListId::Personalities, p), PersonalityRecord::DecoderBits) >> d) &
           1u;
}

// --- multicall --------------------------------------------------------------------------------

namespace {

void setBit(std::uint8_t& byte, int bit, bool on) {
    byte = withBits(byte, static_cast<unsigned>(bit), 1, on ? 1u : 0u);
}

}  // namespace

MulticallView showMulticallGroup(CDMRDoc& doc, const MulticallGroup& g) {
    // The range repair runs before any field is read, so the view reflects repaired ranges.
    doc.FixMulticallRanges();
    MulticallView v;
    const std::uint8_t flags = *doc.at(g.flags);
    v.keypad = flags & 1u;
    v.generalEnable = (flags >> 1) & 1u;
    std::uint8_t& general = *doc.at(g.generalDigit);
    if (general > 9) general = 0;
    v.generalDigit = general;
    v.positionEnable = *doc.at(g.positionFlags) & 1u;
    std::uint8_t& digit = *doc.at(g.positionDigit);
    if (digit > 9) digit = 0;
    v.positionDigit = digit;
    std::uint8_t& position = *doc.at(g.position);
    // A position of 0 or beyond the group's count is written back as 1.
    if (position == 0 || position > g.positions) position = 1;
    v.position = position;
    v.groupPositions = *doc.at(g.groupPositions);
    for (int k = 0; k < MulticallGroup::kRangeCount; ++k) {
        v.rangeEnable[k] = *doc.at(multicallRangeEnable(g, k)) & 1u;
        v.rangeMin[k] = Format5ToneCode(doc.at(multicallRangeMin(g, k)), g.codeWidth);
        v.rangeMax[k] = Format5ToneCode(doc.at(multicallRangeMax(g, k)), g.codeWidth);
    }
    return v;
}

void storeMulticallFlag(CDMRDoc& doc, const MulticallGroup& g, MulticallFlag flag, bool on) {
    // Keypad and general lockout are bits 0 and 1 of the flags byte; position lockout is bit 0 of
    // its own byte.
    switch (flag) {
        case MulticallFlag::Keypad:
            setBit(*doc.at(g.flags), 0, on);
            break;
        case MulticallFlag::GeneralLockout:
            setBit(*doc.at(g.flags), 1, on);
            break;
        case MulticallFlag::PositionLockout:
            setBit(*doc.at(g.positionFlags), 0, on);
            break;
    }
}

void storeMulticallRangeEnable(CDMRDoc& doc, const MulticallGroup& g, int k, bool on) {
    setBit(*doc.at(multicallRangeEnable(g, k)), 0, on);
}

void storeMulticallGroupPosition(CDMRDoc& doc, const MulticallGroup& g, int bit, bool on) {
    // Bits beyond the group's position count are ignored, leaving the byte unchanged.
    if (bit < 0 || bit >= g.positions) return;
    setBit(*doc.at(g.groupPositions), bit, on);
}

void storeMulticallDigit(CDMRDoc& doc, const MulticallGroup& g, bool positionDigit, int position) {
    *doc.at(positionDigit ? g.positionDigit : g.generalDigit) =
        static_cast<std::uint8_t>(position >= 0 && position <= 9 ? position : 0);
}

void storeMulticallPosition(CDMRDoc& doc, const MulticallGroup& g, int position) {
    // List positions are 0-based and stored 1-based. Example: position 2 stores 3, and anything
    // outside 1..positions stores 1.
    const int v = position + 1;
    *doc.at(g.position) = static_cast<std::uint8_t>(v >= 1 && v <= g.positions ? v : 1);
}

bool storeMulticallRange(CDMRDoc& doc, const MulticallGroup& g, int k, bool maximum,
                         std::string_view text) {
    const std::uint32_t at = maximum ? multicallRangeMax(g, k) : multicallRangeMin(g, k);
    // Parsing writes straight into the image at the chosen minimum or maximum field, using the
    // group's code width.
    return Parse5ToneCode(text, doc.at(at), g.codeWidth);
}

}  // namespace cw
