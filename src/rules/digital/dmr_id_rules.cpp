// DMR ID rules: ID and name commits, Add and Delete.

#include "rules/digital/dmr_id_rules.h"

#include <algorithm>
#include <charconv>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"

namespace cw {

namespace {

bool idTaken(const CDMRDoc& doc, int count, std::uint32_t id) {
    for (int k = 0; k < count; ++k)
        if (dmrIdValue(doc, k) == id) return true;
    return false;
}

}  // namespace

std::uint32_t dmrIdValue(const CDMRDoc& doc, int i) {
    return u24le(doc.listRecord(ListId::DmrIds, i) + DmrIdRecord::Id.offset);
}

const char* commitDmrId(CDMRDoc& doc, int i, std::string_view text) {
    if (text.empty()) return nullptr;
    unsigned long long v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc{} || p != end || v < kDmrIdMin || v > kDmrIdMax)
        return "IDS_DMRID_OutRange";
    doc.SetDmrIdValue(i, static_cast<std::uint32_t>(v));
    return nullptr;
}

const char* commitDmrIdName(CDMRDoc& doc, int i, std::string_view text) {
    // An empty text asks for the default name, which is unique by construction.
    if (!text.empty()) {
        const int count = doc.GetDmrIdCount();
        for (int k = 0; k < count; ++k)
            if (k != i && doc.GetDmrIdName(k) == text) return "IDS_NAME_EXIST";
    }
    doc.SetDmrIdName(i, text);
    return nullptr;
}

void initDmrId(CDMRDoc& doc, int index) {
    std::uint32_t id = kDmrIdMin;
    while (idTaken(doc, index, id)) ++id;
    doc.SetDmrIdValue(index, id);
    doc.SetDmrIdName(index, "");
}

}  // namespace cw
