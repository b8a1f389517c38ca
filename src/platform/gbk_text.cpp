/*
 * Compares GBK byte strings while ignoring the case of ASCII letters only, stepping over
 * double-byte characters whole.
 */
#include "platform/gbk_text.h"

namespace cw::gbk {

namespace {
constexpr unsigned char foldAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
}  // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        // A trail byte may fall in 'a'..'z', so the pair is compared exactly; a lead byte that is
        // the last byte falls through to the folded compare, which leaves it unchanged.
        if (isLeadByte(ca) && i + 1 < a.size()) {
            // Compare the whole double-byte character exactly.
            if (ca != cb || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (foldAscii(ca) != foldAscii(cb)) return false;
    }
    return true;
}

}  // namespace cw::gbk
