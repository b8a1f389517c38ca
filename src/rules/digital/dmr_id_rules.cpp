// DMR ID rules: ID and name commits.

#include "rules/digital/dmr_id_rules.h"

#include <algorithm>
#include <charconv>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_records.h"

namespace cw {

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

}  // namespace cw
