// Every spin field of the radio settings pages, one row each: a stored value is shown as stored
// however many characters the field lets the user type (unless the page repairs it when it
// shows it), and only leaving the field with Tab brings it into range and stores that.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "image/list_settings_records.h"
#include "pages/settings/key_view.h"
#include "pages/settings/network_view.h"
#include "pages/settings/parameter_view.h"
#include "pages/settings/worker_safety_view.h"
#include "rules/settings/general_rules.h"
#include "rules/settings/network_rules.h"
#include "rules/settings/settings_controls.h"
#include "support/channel_page_fixture.h"
#include "widgets/edit_span.h"
#include "widgets/qt_text.h"

namespace cw::test {
namespace {

struct SpinCase {
    std::string name;
    std::function<std::unique_ptr<CPageView>(PageContext&)> make;
    int edit;
    std::uint32_t at;  // the stored value's place
    bool word;         // a 16-bit value, else a byte
    unsigned stored;
    std::string shown;
    unsigned afterTab;  // a hidden field cannot be left: it keeps its value
    std::function<void(CDMRDoc&)> prepare = {};
};

void PrintTo(const SpinCase& c, std::ostream* os) {
    *os << c.name;
}

template <class Page>
std::function<std::unique_ptr<CPageView>(PageContext&)> page() {
    return
        [](PageContext& ctx) -> std::unique_ptr<CPageView> { return std::make_unique<Page>(ctx); };
}

void backlightTimed(CDMRDoc& d) {
    *d.at(0x5070) = 2;  // the backlight time is enabled only then
}
void loneWorkerOn(CDMRDoc& d) {
    *d.at(0x8B00) = 1;
    *d.at(0x8B01) = 1;  // a response time of one minute bounds the reminder at 59 s
}
void manDownOn(CDMRDoc& d) {
    *d.at(0x8B05) = 1;
    *d.at(0x8B07) = 30;  // bounds the pre-alert at 6; only a pre-alert above 30 is cut when shown
}

std::vector<SpinCase> spinCases() {
    const auto P = page<CParameterView>();
    const auto N = page<CNetworkView>();
    std::vector<SpinCase> cases = {
        {"KeypadLockDelay", P, param::kKeypadLockDelay, 0x5020, false, 200, "1005", 59},
        {"TxPreamble", P, param::kTxPreamble, 0x5043, false, 200, "12120", 142},
        {"CallHangTime", P, param::kCallHangTime, 0x5039, false, 255, "127.5", 120},
        {"ActivationWait", P, param::kActivationWait, 0x503C, false, 255, "7920", 151},
        {"ActivationRetries", P, param::kActivationRetries, 0x503D, false, 20, "20", 8},
        {"BacklightTime", P, param::kBacklightTime, 0x5071, false, 150, "150", 60, backlightTimed},
        {"VoxDelayHidden", P, param::kVoxDelay, 0x5073, false, 200, "20.0", 200},
        {"TimeoutPreAlertHidden", P, param::kTimeoutPreAlert, 0x5076, false, 150, "150", 150},
        {"TimeoutRekeyHidden", P, param::kTimeoutRekey, 0x5077, false, 150, "150", 150},
        {"TimeoutResetHidden", P, param::kTimeoutReset, 0x5078, false, 255, "255", 255},
        // The network page repairs the subnet, the ports and the test interval when it shows
        // them.
        {"RadioSubnetRepaired", N, net::kRadioSubnet, 0x5440, false, 200, "10", 10},
        {"TestIntervalRepaired", N, net::kTestInterval, 0x5468, true, 1000, "60", 60},
        {"RrsDelay", N, net::kRrsDelay, 0x5480, false, 255, "1275", 24},
        {"RrsCount", N, net::kRrsCount, 0x5481, false, 255, "1275", 100},
        {"RrsInterval", N, net::kRrsInterval, 0x5482, false, 255, "2550", 30},
        {"LoneWorkerResponse", page<CLoneWorkerView>(), worker::kResponse, 0x8B01, false, 0, "0", 1,
         [](CDMRDoc& d) { *d.at(0x8B00) = 1; }},
        {"LoneWorkerReminderRepaired", page<CLoneWorkerView>(), worker::kReminder, 0x8B02, false,
         200, "59", 59, loneWorkerOn},
        {"ManDownEntryDelay", page<CManDownView>(), worker::kEntryDelay, 0x8B07, false, 150, "150",
         70, [](CDMRDoc& d) { *d.at(0x8B05) = 1; }},
        {"ManDownPreAlert", page<CManDownView>(), worker::kPreAlert, 0x8B09, false, 20, "20", 6,
         manDownOn},
        {"LongPress", page<CKeyView>(), keys::kLongPress, 0x5156, false, 200, "100.0", 10},
    };
    for (int k = 0; k < net::kServiceCount; ++k)
        cases.push_back({"Port" + std::to_string(k + 1) + "Repaired", N,
                         net::kPortEdits[static_cast<std::size_t>(k)], NetworkSettings::Services[k],
                         true, 80, std::to_string(3002 + k), static_cast<unsigned>(3002 + k)});
    return cases;
}

class SpinFieldTest : public ChannelPageTest, public ::testing::WithParamInterface<SpinCase> {
  protected:
    unsigned stored() {
        const SpinCase& c = GetParam();
        return c.word ? u16le(doc->at(c.at)) : *doc->at(c.at);
    }
};

TEST_P(SpinFieldTest, ShowsTheStoredValueAndTabBringsItIntoRange) {
    const SpinCase& c = GetParam();
    if (c.prepare) c.prepare(*doc);
    if (c.word)
        setU16le(doc->at(c.at), static_cast<std::uint16_t>(c.stored));
    else
        *doc->at(c.at) = static_cast<std::uint8_t>(c.stored);
    std::unique_ptr<CPageView> view = c.make(ctx);
    open(view.get());
    auto* edit = view->form().item<CSpanEdit>(c.edit);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(gbkText(edit->text()), c.shown);

    if (edit->isVisibleTo(view.get())) {
        ASSERT_TRUE(edit->isEnabled());
        edit->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(edit->hasFocus());
    }
    EXPECT_EQ(stored(), c.afterTab);
}

INSTANTIATE_TEST_SUITE_P(SettingsPages, SpinFieldTest, ::testing::ValuesIn(spinCases()),
                         [](const ::testing::TestParamInfo<SpinCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace cw::test
