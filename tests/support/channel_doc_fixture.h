#pragma once
// A document with the lists a channel refers to (RX group lists, DMR contacts, DMR IDs) and
// the English language file open in g_Setting, for the channel list and CSV tests.

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "settings/setting.h"
#include "support/test_support.h"

namespace cw::test {

// Opens the shipped English language file in the global settings object.
inline void openEnglishLanguage() {
    const std::string path = (sourceDir() / "data" / "lang_en.lng").string();
    if (g_Setting.sLangFile != path || !g_Setting.LangReader.IsOpen()) {
        g_Setting.LangReader.Open(path);
        g_Setting.sLangFile = path;
    }
}

// RX group lists "Grp1", "Grp2"; DMR contacts "Bob" in slot number 5 and "Al" in slot
// number 9 (index in name order: Al, Bob); DMR IDs "Home", "Site2".
inline void addChannelReferenceLists(CDMRDoc& doc) {
    *doc.at(kRxGroupUsedMapAt) = 0x03;
    doc.SetRxGroupListName(0, "Grp1");
    doc.SetRxGroupListName(1, "Grp2");
    std::memset(doc.at(kDmrContactSlotMapAt), 0xFF, kDmrContactSlotMapSize);
    doc.setDmrContactSlotUsed(4, true);
    doc.SetDmrContactName(4, "Bob");
    doc.setDmrContactSlotUsed(8, true);
    doc.SetDmrContactName(8, "Al");
    doc.RebuildDmrContactIndex();
    *doc.at(kDmrIdCountAt) = 2;
    doc.SetDmrIdName(0, "Home");
    doc.SetDmrIdName(1, "Site2");
}

// A digest of the whole image, to tell "byte-identical" without copying 46 MB.
inline std::size_t imageDigest(const CDMRDoc& doc) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(doc.at(0)), IMAGE_SIZE));
}

}  // namespace cw::test
