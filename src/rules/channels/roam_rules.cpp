/*
 * Applies the roaming pages' edits straight to the document's image: the roaming channel
 * frequencies and nibble columns, the roaming zone member layout, and the shared auto roaming,
 * roam range and current roam zone settings. A frequency commit checks the text through the
 * document, stores it in one of the channel record's two 4-byte fields, then compares both
 * formatted texts to keep receive and transmit apart. The nibble and roam zone setters return
 * without writing on a negative selection.
 */
#include "rules/channels/roam_rules.h"

#include <algorithm>
#include <string>

#include "image/consistency.h"
#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "image/layout.h"
#include "image/list_records.h"

namespace cw {

// --- roaming channels --------------------------------------------------------------------------

void setRoamChannelNibble(CDMRDoc& doc, int i, BitField field, int selection) {
    if (selection < 0) return;
    setBits(doc.listRecord(ListId::RoamChannels, i), field, static_cast<unsigned>(selection));
}

namespace {

// 100 kHz in the 10 Hz units of a frequency.
constexpr std::int32_t kRoamTxStep = 10'000;

std::uint8_t* freqPlace(CDMRDoc& doc, int i, bool receive) {
    const ByteField f = receive ? RoamChannelRecord::RxFreq : RoamChannelRecord::TxFreq;
    return doc.listRecord(ListId::RoamChannels, i) + f.offset;
}

bool sameFrequencies(const CDMRDoc& doc, int i) {
    return doc.GetRoamChannelFreqText(i, 1) == doc.GetRoamChannelFreqText(i, 0);
}

}  // namespace

// A non-empty text saves the four bytes at its place first, so a store that makes both frequencies
// equal can be undone byte for byte. Example: receive holds L and transmit is typed as L;
// SetFreqText writes L, sameFrequencies matches, the old bytes come back and SameAsOther is
// returned.
FreqCommit commitRoamChannelFreq(CDMRDoc& doc, int i, bool receive, std::string_view typed) {
    std::string text(typed);
    // A nonzero check result names the band limit the text passes, and that limit's formatted text
    // is committed instead.
    if (const int r = doc.CheckFreqText(text)) text = doc.FormatBandLimit(r);
    const std::int32_t low = doc.bandLimits().uhfLow;

    if (text.empty()) {
        if (receive) {
            // A cleared receive frequency starts the channel over.
            doc.InitRoamChannel(i);
            SetFreqText(formatFreqUnits(low), freqPlace(doc, i, true));
            SetFreqText(formatFreqUnits(low + kRoamTxStep), freqPlace(doc, i, false));
        } else {
            SetFreqText(formatFreqUnits(low), freqPlace(doc, i, false));
            // Clearing transmit to L while receive already holds L would make them equal, so
            // transmit moves up to L + 100 kHz.
            if (sameFrequencies(doc, i))
                SetFreqText(formatFreqUnits(low + kRoamTxStep), freqPlace(doc, i, false));
        }
        return FreqCommit::Stored;
    }

    std::uint8_t* place = freqPlace(doc, i, receive);
    std::uint8_t old[4];
    std::copy(place, place + 4, old);
    // A failed store returns Refused before any comparison is made.
    if (!SetFreqText(text, place)) return FreqCommit::Refused;
    if (sameFrequencies(doc, i)) {
        std::copy(old, old + 4, place);
        return FreqCommit::SameAsOther;
    }
    return FreqCommit::Stored;
}

// --- roaming zones -----------------------------------------------------------------------------

const MemberLayout kRoamZoneMembers{
    .list = ListId::RoamZones,
    .count = RoamZoneRecord::MemberCount,
    .first = RoamZoneRecord::Members[0],
    .maximum = RoamZoneRecord::kMaxMembers,
    .fixedHead = 0,
    .minimum = 1,
    .maxValue = kRoamChannelCapacity,
    .repairValues = true,
    .flags = std::nullopt,
};

MemberList roamZoneMembers(CDMRDoc& doc, int zone) {
    return MemberList(doc, kRoamZoneMembers, zone);
}

bool autoRoaming(const CDMRDoc& doc) {
    return *doc.at(kAutoRoamingAt) & 1u;
}

void setAutoRoaming(CDMRDoc& doc, bool on) {
    std::uint8_t& b = *doc.at(kAutoRoamingAt);
    // Only bit 0 is replaced; the other bits of the byte are kept.
    b = withBits(b, 0, 1, on ? 1u : 0u);
}

int roamRangeEntry(const CDMRDoc& doc) {
    return readFieldNumber(doc.image().data(), kRoamRangeField);
}

void setRoamRange(CDMRDoc& doc, int selection) {
    writeFieldNumber(doc.image().data(), kRoamRangeField, selection);
}

int roamZoneEntry(CDMRDoc& doc) {
    const int r = *doc.at(kCurrentRoamZoneAt);
    // The byte is 1-based: with 5 zones, 3 gives entry 2, while 0 or 6 gives -1.
    if (r == 0 || r > doc.listCount(ListId::RoamZones)) return -1;
    return r - 1;
}

void setRoamZone(CDMRDoc& doc, int selection) {
    if (selection < 0) return;
    *doc.at(kCurrentRoamZoneAt) = static_cast<std::uint8_t>(selection + 1);
}

}  // namespace cw
