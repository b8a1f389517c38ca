#include "platform/gbk.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gbk_text.h"

namespace cw::gbk {

namespace {

constexpr unsigned kTrailFirst = 0x40;
constexpr unsigned kTrailLast = 0xFE;
constexpr unsigned kTrailCount = kTrailLast - kTrailFirst + 1;
constexpr unsigned kLeadFirst = 0x81;
constexpr unsigned kLeadCount = 0xFE - kLeadFirst + 1;

// Both directions built once from the C library's "GBK" converter. A byte sequence is
// kept as a character only when its code point maps back to exactly that sequence;
// everything else is escaped byte by byte, which is what makes the round trip exact.
struct Tables {
    std::array<char32_t, 256> single{};      // 0x80..0xFF, 0 = none
    std::vector<char32_t> pair;              // lead x trail, 0 = none
    std::vector<std::uint16_t> fromUnicode;  // BMP code point -> bytes, 0 = none

    Tables() : pair(kLeadCount * kTrailCount, 0), fromUnicode(0x10000, 0) {
        iconv_t cd = iconv_open("UTF-32LE", "GBK");
        if (cd == reinterpret_cast<iconv_t>(-1)) return;  // every high byte is escaped
        auto decode = [&](const unsigned char* in, std::size_t n) -> char32_t {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char inBuf[2] = {static_cast<char>(in[0]), n > 1 ? static_cast<char>(in[1]) : '\0'};
            unsigned char outBuf[8] = {};
            char* ip = inBuf;
            std::size_t il = n;
            char* op = reinterpret_cast<char*>(outBuf);
            std::size_t ol = sizeof outBuf;
            if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0 ||
                sizeof outBuf - ol != 4)
                return 0;
            char32_t cp = outBuf[0] | (outBuf[1] << 8) | (outBuf[2] << 16) |
                          (static_cast<char32_t>(outBuf[3]) << 24);
            // Only BMP characters outside the escape range and above ASCII can be kept.
            if (cp < 0x80 || cp > 0xFFFF || (cp >= kEscapeBase + 0x80 && cp <= kEscapeBase + 0xFF))
                return 0;
            return cp;
        };
        auto claim = [&](char32_t cp, std::uint16_t bytes) {
            if (cp == 0 || fromUnicode[cp] != 0) return false;  // a second spelling: escape it
            fromUnicode[cp] = bytes;
            return true;
        };
        for (unsigned b = 0x80; b <= 0xFF; ++b) {
            if (isLeadByte(static_cast<unsigned char>(b))) continue;
            unsigned char in[1] = {static_cast<unsigned char>(b)};
            char32_t cp = decode(in, 1);
            if (claim(cp, static_cast<std::uint16_t>(b))) single[b] = cp;
        }
        for (unsigned lead = kLeadFirst; lead <= 0xFE; ++lead) {
            for (unsigned trail = kTrailFirst; trail <= kTrailLast; ++trail) {
                unsigned char in[2] = {static_cast<unsigned char>(lead),
                                       static_cast<unsigned char>(trail)};
                char32_t cp = decode(in, 2);
                if (claim(cp, static_cast<std::uint16_t>(lead << 8 | trail)))
                    pair[(lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst)] = cp;
            }
        }
        iconv_close(cd);
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// Decodes one UTF-8 sequence at text[i]; returns the code point and advances i, or returns
// -1 and advances by one byte for malformed input (overlongs and surrogates included).
long nextCodePoint(std::string_view text, std::size_t& i) {
    auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    if (b0 >= 0xF5) len = 0;
    if (len == 0 || i + len > text.size()) {
        ++i;
        return -1;
    }
    char32_t cp = b0 & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += len;
    return static_cast<long>(cp);
}

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The tables are built at the first text that needs them: ASCII is the same in both, and a
// program that shows only ASCII texts never pays for them.
std::string toUtf8(std::string_view gbkBytes) {
    std::string out;
    out.reserve(gbkBytes.size() * 3 / 2);
    for (std::size_t i = 0; i < gbkBytes.size();) {
        auto b = static_cast<unsigned char>(gbkBytes[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        if (isLeadByte(b) && i + 1 < gbkBytes.size()) {
            auto trail = static_cast<unsigned char>(gbkBytes[i + 1]);
            if (trail >= kTrailFirst && trail <= kTrailLast) {
                char32_t cp = tables().pair[(b - kLeadFirst) * kTrailCount + (trail - kTrailFirst)];
                if (cp != 0) {
                    appendUtf8(out, cp);
                    i += 2;
                    continue;
                }
            }
        }
        const char32_t single = tables().single[b];
        appendUtf8(out, single != 0 ? single : kEscapeBase + b);
        ++i;
    }
    return out;
}

std::string toGbk(std::string_view utf8, bool* exact) {
    std::string out;
    out.reserve(utf8.size());
    bool allMapped = true;
    for (std::size_t i = 0; i < utf8.size();) {
        long cp = nextCodePoint(utf8, i);
        if (cp >= 0 && cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp >= static_cast<long>(kEscapeBase + 0x80) &&
                   cp <= static_cast<long>(kEscapeBase + 0xFF)) {
            out += static_cast<char>(cp - static_cast<long>(kEscapeBase));
        } else if (cp > 0 && cp <= 0xFFFF &&
                   tables().fromUnicode[static_cast<std::size_t>(cp)] != 0) {
            std::uint16_t bytes = tables().fromUnicode[static_cast<std::size_t>(cp)];
            if (bytes > 0xFF) out += static_cast<char>(bytes >> 8);
            out += static_cast<char>(bytes & 0xFF);
        } else {
            out += '?';
            allMapped = false;
        }
    }
    if (exact) *exact = allMapped;
    return out;
}

}  // namespace cw::gbk
