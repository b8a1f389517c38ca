// The shipped healthy radio holds what a programmed radio would: a first read shows named
// channels on real frequencies, two zones and a few DMR contacts, never noise.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "image/dmr_doc.h"
#include "radiosim/lib/scenario_text.h"
#include "support/doc_fixture.h"
#include "support/rw_session_harness.h"
#include "support/test_support.h"

namespace {

using namespace cw;

// One expected channel. rx and tx hold the exact text that GetChannelFreqText returns, with five
// decimals, and the repeater rows are the only ones whose rx and tx differ.
struct ChannelRow {
    const char* name;
    const char* rx;
    const char* tx;
    int type;  // 0 analog, 1 digital
};

// What the scenario file promises, written out here rather than taken from the radio.
const std::vector<ChannelRow> kChannels = {
    {"PMR446-1", "446.00625", "446.00625", 0},     {"PMR446-2", "446.01875", "446.01875", 0},
    {"PMR446-3", "446.03125", "446.03125", 0},     {"2m-Calling", "145.50000", "145.50000", 0},
    {"70cm-Calling", "433.50000", "433.50000", 0}, {"Marine-16", "156.80000", "156.80000", 0},
    {"Weather-1", "162.55000", "162.55000", 0},    {"Rptr-R6", "145.75000", "145.15000", 0},
    {"Rptr-RU368", "439.20000", "431.60000", 0},   {"DMR-Simplex", "433.45000", "433.45000", 1},
    {"DMR-Rptr-A", "439.58750", "431.98750", 1},   {"DMR-Rptr-B", "438.31250", "430.71250", 1},
};

// Loads the healthy scenario from the source tree, reads it over a simulated radio into a fresh
// document, and checks channels, zones and contacts against fixed values.
TEST(HealthyScenario, FirstReadShowsNamedChannelsZonesAndContacts) {
    test::SettingGuard settings;
    radiosim::Scenario scenario;
    std::string error;
    // A scenario that fails to load stops the test and prints the loader's error.
    ASSERT_TRUE(radiosim::loadScenarioFile(
        test::sourceDir() / "tools/radiosim/scenarios/healthy.txt", scenario, error))
        << error;
    test::SimRadio radio(scenario);

    // The document a user has before the first read: a new one.
    auto doc = std::make_unique<CDMRDoc>();
    // The read is applied onto a default-initialised document, as it would be on a user's first
    // read.
    doc->InitDefaults();
    auto param = MakeSessionParam(doc->image(), radio.setup(false));
    std::atomic<int> capacity{0};
    // Gives the session somewhere to report capacity during the read.
    param->capacityOut = &capacity;
    std::vector<WorkerMessage> shown;
    // Wraps param so the session's messages are collected in shown.
    param = test::withMessageRecorder(std::move(param), shown);
    RWSession session(std::move(param));
    // Runs the session to its end. Nothing is applied unless the read finished as kRWReadDone.
    const auto outcome = test::driveSession(session);
    ASSERT_EQ(outcome.status, kRWReadDone);
    // applyTo must succeed before ValidateImage runs on the read image.
    ASSERT_TRUE(session.applyTo(doc->image()));
    doc->ValidateImage();

    // An exact count, so any extra channel made from noise fails here.
    ASSERT_EQ(doc->channelCount(), static_cast<int>(kChannels.size()));
    for (std::size_t i = 0; i < kChannels.size(); ++i) {
        const int c = static_cast<int>(i);
        // Failures inside the loop are labelled with the channel name.
        SCOPED_TRACE(kChannels[i].name);
        EXPECT_EQ(doc->GetChannelName(c), kChannels[i].name);
        EXPECT_EQ(doc->GetChannelFreqText(c, true), kChannels[i].rx);
        EXPECT_EQ(doc->GetChannelFreqText(c, false), kChannels[i].tx);
        EXPECT_EQ(doc->GetChannelType(c), kChannels[i].type);
    }

    ASSERT_EQ(doc->listCount(ListId::Zones), 2);
    EXPECT_EQ(doc->GetZoneName(0), "Analog");
    EXPECT_EQ(doc->GetZoneName(1), "DMR");
    ASSERT_EQ(doc->GetZoneMemberCount(1), 3);
    // The expected members 10, 11 and 12 are each one more than the 0-based positions 9 to 11 of
    // the three digital rows in kChannels.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(doc->GetZoneMember(1, j), 10 + j);

    // Order matters, because contact s is compared by position. 0xFFFFFF is the largest 24-bit ID.
    const std::vector<std::pair<std::string, std::uint32_t>> contacts = {{"Dispatch", 2621001},
                                                                         {"TG9-Local", 9},
                                                                         {"TG91-World", 91},
                                                                         {"TG235-Nation", 235},
                                                                         {"All-Call", 0xFFFFFF}};
    ASSERT_EQ(doc->GetDmrContactCount(), static_cast<int>(contacts.size()));
    for (std::size_t s = 0; s < contacts.size(); ++s) {
        EXPECT_EQ(doc->GetDmrContactName(static_cast<int>(s)), contacts[s].first);
        EXPECT_EQ(doc->GetDmrContactId(static_cast<int>(s)), contacts[s].second);
    }
}

}  // namespace
