#include "settings/span_step.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace cw {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int stepOf(const SpanSettings& s) {
    return s.m_nStep > 0 ? s.m_nStep : 1;
}

// The special text is in use and the text is it (validation also takes an empty text).
bool isSpecialText(const SpanSettings& s, std::string_view text) {
    return s.m_bSpecialOn && text == s.m_strSpecial;
}
bool validatesToSpecial(const SpanSettings& s, std::string_view text) {
    return s.m_bSpecialOn && (text == s.m_strSpecial || text.empty());
}

// A value computed from a typed text may lie anywhere; what is stored never leaves the range.
int inRange(const SpanSettings& s, double r) {
    if (!(r >= s.m_nMin)) return s.m_nMin;  // also catches a NaN
    if (r > s.m_nMax) return s.m_nMax;
    return static_cast<int>(r);
}

// The whole multiple of `step` that `v` holds, cut toward zero.
double wholeSteps(double v, int step) {
    return step * std::trunc(v / step);
}

std::string format(const char* fmt, auto... args) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

}  // namespace

double spanNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    double x = 0;
    auto [end, ec] =
        std::from_chars(text.data() + i, text.data() + text.size(), x, std::chars_format::general);
    (void)end;
    if (ec != std::errc() || !std::isfinite(x)) return 0;
    return negative ? -x : x;
}

std::string spanIntText(const SpanSettings& s, int value, bool specialOn) {
    if (specialOn && value == s.m_nSpecial) return s.m_strSpecial;
    return format("%d", value);
}

std::string spanTenthsText(const SpanSettings& s, int value, bool specialOn) {
    if (specialOn && value == s.m_nSpecial) return s.m_strSpecial;
    // The sign is written once, so that -25 reads back as -2.5.
    long long v = value;
    return format("%s%lld.%lld", v < 0 ? "-" : "", std::llabs(v) / 10, std::llabs(v) % 10);
}

std::string spanMsText(int value) {
    long long v = value;
    return format("%s%lld.%03lld", v < 0 ? "-" : "", std::llabs(v) / 1000, std::llabs(v) % 1000);
}

int spanStepInt(const SpanSettings& s, std::string_view text, int direction) {
    const int step = stepOf(s);
    const double x = spanNumber(text);
    if (direction > 0) {
        if (isSpecialText(s, text) && s.m_bWrap) return s.m_nMin;
        if (x + step <= s.m_nMax) return inRange(s, wholeSteps(x + step, step));
        if (s.m_bWrap) return s.m_bSpecialOn ? s.m_nSpecial : s.m_nMin;
        return s.m_nMax;
    }
    if (direction < 0) {
        if (isSpecialText(s, text) && s.m_bWrap) return s.m_nMax;
        if (x - step >= s.m_nMin) return inRange(s, wholeSteps(x - step, step));
        if (s.m_bWrap) return s.m_bSpecialOn ? s.m_nSpecial : s.m_nMax;
        return s.m_nMin;
    }
    if (validatesToSpecial(s, text)) return s.m_nSpecial;
    if (x < s.m_nMin) return s.m_nMin;
    if (x > s.m_nMax) return s.m_nMax;
    return inRange(s, wholeSteps(x, step));
}

int spanStepTenths(const SpanSettings& s, std::string_view text, int direction) {
    const int step = stepOf(s);
    // Half a step rounds the typed value to the nearest step.
    const double v = spanNumber(text) * 10 + step * 0.5;
    if (direction > 0) {
        if (isSpecialText(s, text) && s.m_bWrap) return s.m_nMin;
        const double r = wholeSteps(v + step, step);
        if (r <= s.m_nMax) return inRange(s, r);
        if (s.m_bWrap) return s.m_bSpecialOn ? s.m_nSpecial : s.m_nMin;
        return s.m_nMax;
    }
    if (direction < 0) {
        if (isSpecialText(s, text) && s.m_bWrap) return s.m_nMax;
        // Below one step the value goes round to the top whatever the wrap flag says; fields
        // in the radio's files have always behaved so.
        if (v - step < 0) return s.m_bSpecialOn ? s.m_nSpecial : s.m_nMax;
        const double r = wholeSteps(v - step, step);
        if (r >= s.m_nMin) return inRange(s, r);
        if (s.m_bWrap) return s.m_bSpecialOn ? s.m_nSpecial : s.m_nMax;
        return s.m_nMin;
    }
    if (validatesToSpecial(s, text)) return s.m_nSpecial;
    return inRange(s, wholeSteps(v, step));
}

int spanStepMs(const SpanSettings& s, std::string_view text) {
    const int step = stepOf(s);
    if (validatesToSpecial(s, text)) return s.m_nSpecial;
    return inRange(s, wholeSteps(spanNumber(text) * 1000 + step * 0.5, step));
}

}  // namespace cw
