#pragma once
// The arithmetic behind the numeric spin edits (CSpanEdit): reading a typed text as a number,
// stepping it up or down by the field's step, validating it against the field's range and
// its special value, and the three display forms (whole units, tenths, thousandths).
//
// Everything works on bytes: a special text such as "Off" comes from the language file and
// stays GBK; the edit converts its own text before it calls in here.

#include <string>
#include <string_view>

namespace cw {

// Display kinds of a spin edit.
enum SpanKind : int {
    kSpanInt = 0,     // whole units, "%d"
    kSpanTenths = 1,  // tenths, "%d.%d"
    kSpanMs = 2,      // thousandths, "%d.%03d"
    kSpanHex = 3,     // whole units that also admit the letters A to F when typed
};

// The settings of one spin field. The owning page sets range, step, special value, special
// text and wrap; the display operations set the kind and the special flag.
struct SpanSettings {
    int m_nKind = kSpanInt;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nStep = 1;
    int m_nSpecial = 0;
    std::string m_strSpecial;  // GBK bytes
    int m_bWrap = 0;
    int m_bSpecialOn = 0;
};

// The number a text stands for, read like the C library's decimal conversion (leading
// blanks, sign, digits, one point, an exponent) but independent of the locale; a text
// that is not a number reads as 0.
double spanNumber(std::string_view text);

// Display forms. The special text replaces the number when `specialOn` is set and the value
// is the special value.
std::string spanIntText(const SpanSettings& s, int value, bool specialOn);
std::string spanTenthsText(const SpanSettings& s, int value, bool specialOn);
std::string spanMsText(int value);

// Step and validation: direction +1 steps up, -1 down, 0 validates the typed text. Each
// returns the new stored value; the caller shows it with the matching display form.
//
// Every value a step or a validation returns is either the special value (when the rules
// choose it) or lies within m_nMin .. m_nMax, even when the typed text was far outside the
// range. A step of 0 or below counts as 1.
int spanStepInt(const SpanSettings& s, std::string_view text, int direction);
int spanStepTenths(const SpanSettings& s, std::string_view text, int direction);
int spanStepMs(const SpanSettings& s, std::string_view text);

}  // namespace cw
