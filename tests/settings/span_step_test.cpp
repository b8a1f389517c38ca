/*
 * Table-driven tests for stepping and validating a number held as edit text. Each case fills
 * SpanSettings, runs one of three step functions on the text, and turns the result back into text
 * with the matching formatter. It then checks both the value and the text. Whole units, tenths
 * (stored times ten) and thousandths (stored times a thousand) are covered. Two plain tests pin
 * the number parser and the three text forms.
 */
#include "settings/span_step.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cw::SpanSettings;

// Ms cases ignore direction and the special flags, since spanStepMs takes no direction and
// spanMsText takes no settings.
enum class Op { Int, Tenths, Ms };

// Tenths rows give min, max, step and expected in tenths, so 5, 100, 5 means 0.5 to 10.0 by 0.5. A
// direction of 0 is used by the validation rows, which only round and clamp the text.
struct StepCase {
    const char* name;
    Op op;
    int min, max, step;
    bool wrap;
    bool specialOn;
    int special;
    const char* text;
    int direction;
    int expected;
    // An expected text of "Off" marks a row that resolves to the special value, because settingsOf
    // always sets that text.
    const char* shown;  // the text the edit shows afterwards
};

// Only the special text is fixed; every other field comes from the row.
SpanSettings settingsOf(const StepCase& c) {
    SpanSettings s;
    s.m_nMin = c.min;
    s.m_nMax = c.max;
    s.m_nStep = c.step;
    s.m_bWrap = c.wrap;
    s.m_bSpecialOn = c.specialOn;
    s.m_nSpecial = c.special;
    s.m_strSpecial = "Off";
    return s;
}

// gtest calls this to print a parameter in failure output, so a failing row is shown by its name
// and not as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class SpanStep : public testing::TestWithParam<StepCase> {};

TEST_P(SpanStep, GivesValueAndText) {
    const StepCase& c = GetParam();
    SpanSettings s = settingsOf(c);
    int v = 0;
    std::string shown;
    switch (c.op) {
        case Op::Int:
            v = cw::spanStepInt(s, c.text, c.direction);
            // Passing the special flag alone does not force "Off": IntUpFromSpecialWraps has the
            // special on, yet its result 10 still shows "10", since 10 differs from m_nSpecial 0.
            shown = cw::spanIntText(s, v, s.m_bSpecialOn);
            break;
        case Op::Tenths:
            v = cw::spanStepTenths(s, c.text, c.direction);
            shown = cw::spanTenthsText(s, v, s.m_bSpecialOn);
            break;
        case Op::Ms:
            // For example, "88.07" reads as 88070. Its nearest multiple of the step 50 is 88050,
            // 20 away against 30 for 88100. spanMsText then prints it as "88.050".
            v = cw::spanStepMs(s, c.text);
            shown = cw::spanMsText(v);
            break;
    }
    // Both the value and the text are checked, so a right value with a wrong special or decimal
    // form still fails.
    EXPECT_EQ(v, c.expected);
    EXPECT_EQ(shown, c.shown);
}

// clang-format off
const StepCase kCases[] = {
    // Whole units.
    {"IntUpToNextStep",            Op::Int, 0, 100, 5, false, false, 0, "12", +1, 15, "15"},
    {"IntUpFromMultiple",          Op::Int, 0, 100, 5, false, false, 0, "15", +1, 20, "20"},
    {"IntUpStopsAtMax",            Op::Int, 0, 100, 5, false, false, 0, "98", +1, 100, "100"},
    {"IntUpWrapsToMin",            Op::Int, 10, 100, 5, true, false, 0, "100", +1, 10, "10"},
    {"IntUpWrapsToSpecial",        Op::Int, 10, 100, 5, true, true, 0, "100", +1, 0, "Off"},
    {"IntUpFromSpecialWraps",      Op::Int, 10, 100, 5, true, true, 0, "Off", +1, 10, "10"},
    {"IntDownToStep",              Op::Int, 0, 100, 5, false, false, 0, "13", -1, 5, "5"},
    {"IntDownStopsAtMin",          Op::Int, 10, 100, 5, false, false, 0, "12", -1, 10, "10"},
    {"IntDownWrapsToMax",          Op::Int, 10, 100, 5, true, false, 0, "10", -1, 100, "100"},
    {"IntDownWrapsToSpecial",      Op::Int, 10, 100, 5, true, true, 0, "10", -1, 0, "Off"},
    {"IntDownFromSpecialWraps",    Op::Int, 10, 100, 5, true, true, 0, "Off", -1, 100, "100"},
    {"IntValidateCutsToStep",      Op::Int, 0, 100, 5, false, false, 0, "17", 0, 15, "15"},
    {"IntValidateBelowMin",        Op::Int, 10, 100, 5, false, false, 0, "-3", 0, 10, "10"},
    {"IntValidateAboveMax",        Op::Int, 10, 100, 5, false, false, 0, "4000", 0, 100, "100"},
    {"IntValidateGarbageIsZero",   Op::Int, 0, 100, 1, false, false, 0, "abc", 0, 0, "0"},
    {"IntValidateEmptyIsSpecial",  Op::Int, 10, 100, 5, false, true, 0, "", 0, 0, "Off"},
    {"IntValidateSpecialText",     Op::Int, 10, 100, 5, false, true, 0, "Off", 0, 0, "Off"},
    {"IntNegativeRange",           Op::Int, -20, 20, 1, false, false, 0, "-7", -1, -8, "-8"},
    {"IntHugeTextStepsIntoRange",  Op::Int, 0, 100, 5, false, false, 0, "99999999999999", -1, 100, "100"},
    {"IntZeroStepCountsAsOne",     Op::Int, 0, 100, 0, false, false, 0, "7", +1, 8, "8"},
    // Tenths, minimum 0.5, maximum 10.0, step 0.5.
    {"TenthsUpFromOne",            Op::Tenths, 5, 100, 5, false, false, 0, "1.0", +1, 15, "1.5"},
    {"TenthsDownStaysAtMin",       Op::Tenths, 5, 100, 5, false, false, 0, "0.5", -1, 5, "0.5"},
    {"TenthsDownBelowOneStepGoesToMax", Op::Tenths, 5, 100, 5, false, false, 0, "0", -1, 100, "10.0"},
    {"TenthsDownBelowOneStepSpecial", Op::Tenths, 5, 100, 5, false, true, 0, "0", -1, 0, "Off"},
    {"TenthsValidateAboveMax",     Op::Tenths, 5, 100, 5, false, false, 0, "20", 0, 100, "10.0"},
    {"TenthsValidateRoundsUp",     Op::Tenths, 5, 100, 5, false, false, 0, "0.3", 0, 5, "0.5"},
    {"TenthsValidateRoundsNearest", Op::Tenths, 5, 100, 5, false, false, 0, "2.7", 0, 25, "2.5"},
    {"TenthsUpStopsAtMax",         Op::Tenths, 5, 100, 5, false, false, 0, "9.8", +1, 100, "10.0"},
    {"TenthsUpWrapsToMin",         Op::Tenths, 5, 100, 5, true, false, 0, "10.0", +1, 5, "0.5"},
    {"TenthsDownWrapsToSpecial",   Op::Tenths, 10, 100, 5, true, true, 0, "1.0", -1, 0, "Off"},
    {"TenthsEmptyIsSpecial",       Op::Tenths, 5, 100, 5, false, true, 0, "", 0, 0, "Off"},
    {"TenthsFromSpecialWrapsDown", Op::Tenths, 5, 100, 5, true, true, 0, "Off", -1, 100, "10.0"},
    // Thousandths.
    {"MsRoundTrip",                Op::Ms, 87500, 108000, 50, false, false, 0, "88.050", 0, 88050, "88.050"},
    {"MsRoundsToStep",             Op::Ms, 87500, 108000, 50, false, false, 0, "88.07", 0, 88050, "88.050"},
    {"MsBelowMin",                 Op::Ms, 87500, 108000, 50, false, false, 0, "80", 0, 87500, "87.500"},
    {"MsAboveMax",                 Op::Ms, 87500, 108000, 50, false, false, 0, "200", 0, 108000, "108.000"},
    {"MsSmallValue",               Op::Ms, 0, 108000, 1, false, false, 0, "1.05", 0, 1050, "1.050"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, SpanStep, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StepCase>& i) { return i.param.name; });

// Leading spaces are skipped, trailing junk is ignored, and a sign or an exponent is accepted.
// Text with no digits at all, such as "." or "-", reads as 0.
TEST(SpanNumber, ReadsLikeTheCDecimalConversion) {
    EXPECT_DOUBLE_EQ(cw::spanNumber("  12.5xyz"), 12.5);
    EXPECT_DOUBLE_EQ(cw::spanNumber("+3"), 3);
    EXPECT_DOUBLE_EQ(cw::spanNumber("-.5"), -0.5);
    EXPECT_DOUBLE_EQ(cw::spanNumber("1e2"), 100);
    EXPECT_DOUBLE_EQ(cw::spanNumber("."), 0);
    EXPECT_DOUBLE_EQ(cw::spanNumber("-"), 0);
    EXPECT_DOUBLE_EQ(cw::spanNumber(""), 0);
}

// m_nSpecial is 25 here, so the true flag turns both 25 and 2.5 into "Off".
TEST(SpanText, FormsOfTheThreeKinds) {
    SpanSettings s;
    s.m_nSpecial = 25;
    s.m_strSpecial = "Off";
    EXPECT_EQ(cw::spanIntText(s, 25, false), "25");
    EXPECT_EQ(cw::spanIntText(s, 25, true), "Off");
    EXPECT_EQ(cw::spanTenthsText(s, 25, false), "2.5");
    // The sign is kept in front of the whole part, which gives "-2.5" and not "-3.5" or "-2.-5".
    EXPECT_EQ(cw::spanTenthsText(s, -25, false), "-2.5");
    EXPECT_EQ(cw::spanTenthsText(s, 25, true), "Off");
    EXPECT_EQ(cw::spanMsText(87500), "87.500");
    EXPECT_EQ(cw::spanMsText(1050), "1.050");
    // Zero still gets its leading digit and all three decimals.
    EXPECT_EQ(cw::spanMsText(0), "0.000");
}

}  // namespace
