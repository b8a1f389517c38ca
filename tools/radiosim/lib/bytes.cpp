/*
 * Converts bytes to and from hexadecimal text for transcripts and test messages.
 */
#include "radiosim/lib/bytes.h"

#include <cctype>

namespace cw::radiosim {

std::string toHex(const std::uint8_t* p, std::size_t n, std::size_t limit) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    // With a limit below n, only the first limit bytes are shown and the total follows: bytes 06
    // 50 41 with limit 2 give "06 50 ... (3 bytes)".
    const std::size_t shown = n < limit ? n : limit;
    s.reserve(shown * 3 + 16);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i) s.push_back(' ');
        s.push_back(kDigits[p[i] >> 4]);
        s.push_back(kDigits[p[i] & 0x0F]);
    }
    if (shown < n) s += " ... (" + std::to_string(n) + " bytes)";
    return s;
}

// Appends to out without clearing it first, so after a failure out still holds the bytes parsed
// before the bad character.
bool parseHex(std::string_view text, Bytes& out) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == ',' || c == '\t') {
            ++i;
            continue;
        }
        // A "0x" is skipped wherever it starts, because a '0' followed by 'x' can never form a
        // byte pair.
        if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            i += 2;
            continue;
        }
        // A lone digit at the end has no partner, so the parse fails.
        if (i + 1 >= text.size()) return false;
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

}  // namespace cw::radiosim
