#pragma once
// Which typed characters each edit control lets through. The rules work on the character a
// key press stands for: printable characters as typed, backspace as 8, and Ctrl with a
// letter as that letter's control code (Ctrl+C 3, Ctrl+V 22, Ctrl+X 24), so that the
// clipboard keys are filtered like any other character. Keys that type nothing (arrows,
// Home, End, Delete) are never filtered.

#include <string_view>

namespace cw {

inline constexpr char32_t kBackspace = 8;
inline constexpr char32_t kCtrlC = 3;
inline constexpr char32_t kCtrlV = 22;
inline constexpr char32_t kCtrlX = 24;

// CFreqEdit: backspace, the clipboard keys, the digits, and "." while the text holds none.
bool freqEditAccepts(char32_t c, std::string_view currentText);

// CRadioEdit in mode 0 to 7: backspace and the digits always; besides, per mode:
// 1 A-D a-d * #; 2 A-F a-f P p; 3 A-F a-f ( ) G g R r S s; 4 A-F a-f ( ) G g R r;
// 5 A-F a-f; 6 A-E a-e; 7 one "." while the text holds none. Nothing else, so neither
// the clipboard keys nor any other control character. An unknown mode admits what mode 0 does.
bool radioEditAccepts(int mode, char32_t c, std::string_view currentText);

// CSpanEdit of display kind 0 to 3: backspace, "-" and the digits always; "." in kinds 1
// and 2 while the text holds none; A-F a-f in kind 3. Nothing else.
bool spanEditAccepts(int kind, char32_t c, std::string_view currentText);

}  // namespace cw
