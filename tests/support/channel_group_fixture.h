#pragma once
// A document for the zone, scan list and roaming tests: a zero image (every list as erased),
// the English language file open for default names, and small writers that lay out entries
// the way a loaded file would hold them.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"
#include "settings/setting.h"
#include "support/test_support.h"

namespace cw::test {

class ChannelGroupTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        g_Setting.LangReader.Open((sourceDir() / "data" / "lang_en.lng").string());
        g_Setting.DeletedIndexMarker.resetAll();
    }

    std::unique_ptr<CDMRDoc> docPtr = std::make_unique<CDMRDoc>();
    CDMRDoc& doc = *docPtr;

    std::uint8_t& byteAt(std::uint32_t offset) { return *doc.at(offset); }
    int wordAt(std::uint32_t offset) { return u16le(doc.at(offset)); }

    void setChannelCount(int n) {
        setU16le(doc.at(kChannelCountAt), static_cast<std::uint16_t>(n));
    }

    // Zone i named "Z<i+1>" with the given channel numbers as members.
    void putZone(int i, std::initializer_list<int> members) {
        std::uint8_t* r = doc.listRecord(ListId::Zones, i);
        doc.SetZoneName(i, "Z" + std::to_string(i + 1));
        set(r, ZoneRecord::MemberCount, static_cast<std::uint8_t>(members.size()));
        int j = 0;
        for (int m : members) set(r, ZoneRecord::Members[j++], static_cast<std::uint16_t>(m));
    }
    void putZones(int count) {
        byteAt(kZoneCountAt) = static_cast<std::uint8_t>(count);
        for (int i = 0; i < count; ++i) putZone(i, {i + 1});
    }

    // Scan list i named "S<i+1>": the head (value 0), then the channels, with the flag word.
    void putScanList(int i, std::initializer_list<int> channels, std::uint16_t flags = 0) {
        std::uint8_t* r = doc.listRecord(ListId::ScanLists, i);
        doc.SetScanListName(i, "S" + std::to_string(i + 1));
        set(r, ScanListRecord::MemberCount, static_cast<std::uint8_t>(channels.size() + 1));
        set(r, ScanListRecord::Members[0], 0);
        int j = 1;
        for (int c : channels) set(r, ScanListRecord::Members[j++], static_cast<std::uint16_t>(c));
        set(r, ScanListRecord::MemberFlags, flags);
    }
    std::uint8_t* scanRecord(int i) { return doc.listRecord(ListId::ScanLists, i); }
    int scanMember(int i, int p) { return get(scanRecord(i), ScanListRecord::Members[p]); }
    std::uint16_t scanFlags(int i) { return get(scanRecord(i), ScanListRecord::MemberFlags); }
};

}  // namespace cw::test
