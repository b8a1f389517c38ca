/*
 * Decides, one typed character at a time, whether an edit control lets it through. Each rule first
 * admits backspace and the digits; the frequency rule also admits the three clipboard codes. A
 * rule then adds characters by mode or kind. A point passes only while the current text holds
 * none, which holdsPoint checks on the text's bytes.
 */
#include "widgets/edit_filter.h"

namespace cw {

namespace {

bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool inRange(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}
bool isHexLetter(char32_t c) {
    return inRange(c, 'A', 'F') || inRange(c, 'a', 'f');
}
bool isOneOf(char32_t c, std::u32string_view set) {
    return set.find(c) != set.npos;
}
bool holdsPoint(std::string_view text) {
    return text.find('.') != text.npos;
}

}  // namespace

bool freqEditAccepts(char32_t c, std::string_view currentText) {
    // Example: with "145.5" another "." is refused, and with "145" it passes; a point anywhere in
    // the text counts, wherever the cursor stands.
    if (c == kBackspace || c == kCtrlC || c == kCtrlV || c == kCtrlX || isDigit(c)) return true;
    return c == '.' && !holdsPoint(currentText);
}

bool radioEditAccepts(int mode, char32_t c, std::string_view currentText) {
    if (c == kBackspace || isDigit(c)) return true;
    switch (mode) {
        case 1:
            return inRange(c, 'A', 'D') || inRange(c, 'a', 'd') || c == '*' || c == '#';
        case 2:
            return isHexLetter(c) || c == 'P' || c == 'p';
        case 3:
            return isHexLetter(c) || isOneOf(c, U"()GgRrSs");
        case 4:
            return isHexLetter(c) || isOneOf(c, U"()GgRr");
        case 5:
            return isHexLetter(c);
        case 6:
            return inRange(c, 'A', 'E') || inRange(c, 'a', 'e');
        case 7:
            return c == '.' && !holdsPoint(currentText);
        default:
            return false;
    }
}

bool spanEditAccepts(int kind, char32_t c, std::string_view currentText) {
    if (c == kBackspace || c == '-' || isDigit(c)) return true;
    // Kinds 0 and 3 never take a point, while "-" passes in every kind, at any position and any
    // number of times.
    if (c == '.') return (kind == 1 || kind == 2) && !holdsPoint(currentText);
    return kind == 3 && isHexLetter(c);
}

}  // namespace cw
