// ZDC1200 system rules.

#include "rules/signalling/zdc1200_system_rules.h"

#include <algorithm>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_codes.h"
#include "image/list_records.h"

namespace cw {

namespace {

using S = Zdc1200SystemRecord;

std::uint8_t* systemRecord(CDMRDoc& doc, int i) {
    return doc.listRecord(ListId::Zdc1200Systems, i);
}

}  // namespace

Zdc1200SystemValues showZdc1200System(CDMRDoc& doc, int i) {
    std::uint8_t* rec = systemRecord(doc, i);
    // Both repairs are written back before any value is read, so the returned values already
    // reflect them: a pre-carrier byte of 251 becomes 20 and shows as 500 ms.
    if (get(rec, S::PreCarrierTime) > 250) set(rec, S::PreCarrierTime, 20);
    if (get(rec, S::BitSyncLength) > 96) set(rec, S::BitSyncLength, 5);
    Zdc1200SystemValues v;
    v.primaryId = doc.GetZdc1200PrimaryIdText(i);
    v.groupId = doc.GetZdc1200GroupIdText(i);
    v.pttIdType = static_cast<int>(bits(rec, S::PttIdType));
    v.shortBeep = bits(rec, S::PttShortBeep) != 0;
    v.idDecode = bits(rec, S::PttIdDecode) != 0;
    // Each byte counts 25 ms, so a byte of 8 shows as 200 ms.
    v.preCarrierMs = get(rec, S::PreCarrierTime) * 25;
    v.bitSync = get(rec, S::BitSyncLength);
    v.pauseSeconds = get(rec, S::PauseTime);
    return v;
}

void commitZdc1200PttIdType(CDMRDoc& doc, int i, int position) {
    if (position < 0) return;
    // Only the PttIdType bits are written, and the rest of the byte keeps its bits.
    setBits(systemRecord(doc, i), S::PttIdType, static_cast<unsigned>(position));
}

void commitZdc1200PttIdDecode(CDMRDoc& doc, int i, bool on) {
    setBits(systemRecord(doc, i), S::PttIdDecode, on ? 1 : 0);
}

void commitZdc1200PttShortBeep(CDMRDoc& doc, int i, bool on) {
    setBits(systemRecord(doc, i), S::PttShortBeep, on ? 1 : 0);
}

void commitZdc1200BitSync(CDMRDoc& doc, int i, int position) {
    // Bit-sync positions run 0..96, the same bound the show repair uses.
    if (position < 0 || position > 96) return;
    set(systemRecord(doc, i), S::BitSyncLength, static_cast<std::uint8_t>(position));
}

SpanSettings zdc1200PreCarrierSpin() {
    SpanSettings s;
    s.m_nMin = 0;
    s.m_nMax = 5000;
    s.m_nStep = 25;
    s.m_bWrap = 1;
    return s;
}

SpanSettings zdc1200PauseSpin(std::string offText) {
    SpanSettings s;
    s.m_nMin = 5;
    s.m_nMax = 75;
    s.m_nStep = 1;
    s.m_nSpecial = 0;
    s.m_strSpecial = std::move(offText);
    s.m_bWrap = 1;
    s.m_bSpecialOn = 1;
    return s;
}

void storeZdc1200PreCarrier(CDMRDoc& doc, int i, int ms) {
    if (ms < 0 || ms > 5000) return;
    set(systemRecord(doc, i), S::PreCarrierTime, static_cast<std::uint8_t>(ms / 25));
}

void storeZdc1200Pause(CDMRDoc& doc, int i, int seconds) {
    if (seconds < 0 || seconds > 75) return;
    set(systemRecord(doc, i), S::PauseTime, static_cast<std::uint8_t>(seconds));
}

const char* commitZdc1200SystemName(CDMRDoc& doc, int i, std::string_view text) {
    // The name is compared byte for byte with every other system's name. System i itself is
    // skipped, so committing its current name again is accepted.
    const int count = doc.listCount(ListId::Zdc1200Systems);
    // An empty text asks for the default name, which is unique by construction.
    if (!text.empty())
        for (int k = 0; k < count; ++k)
            if (k != i && doc.GetZdc1200SystemName(k) == text) return "IDS_NAME_EXIST";
    doc.SetZdc1200SystemName(i, text);
    return nullptr;
}

}  // namespace cw
