#pragma once
// GBK <-> UTF-8 at the widget boundary. Image, language and settings texts stay GBK bytes
// everywhere else; only what a widget shows or returns is converted here.
//
// The conversion is lossless for any bytes: a byte that does not start a valid GBK character
// (a broken pair, a stray lead byte, 0xFF, ...) decodes to the private-use code point
// kEscapeBase + byte and encodes back to that same byte, so a name that passes through an
// editor unchanged keeps its bytes even when it is not valid GBK.

#include <string>
#include <string_view>

namespace cw::gbk {

// Private-use code points U+F780..U+F7FF stand for the undecodable bytes 0x80..0xFF.
inline constexpr char32_t kEscapeBase = 0xF700;

// Appends the UTF-8 form of code point `cp`.
void appendUtf8(std::string& out, char32_t cp);

// GBK bytes -> UTF-8. toGbk(toUtf8(b)) == b for every byte string b.
std::string toUtf8(std::string_view gbkBytes);

// UTF-8 -> GBK bytes. Escape code points give back their bytes. A character that GBK cannot
// represent, and each byte of malformed UTF-8, becomes "?"; `exact` (when given) tells
// whether that never happened.
std::string toGbk(std::string_view utf8, bool* exact = nullptr);

// A text of the system (a file path, an error text of the C library or of the store: UTF-8)
// as text that joins a language text in a message, which is GBK bytes. Each part of a message
// is converted from its own encoding, so a file in a folder with a Chinese name is shown as
// it is named; a character GBK has no code for shows as "?".
inline std::string systemText(std::string_view utf8) {
    return toGbk(utf8);
}

}  // namespace cw::gbk
