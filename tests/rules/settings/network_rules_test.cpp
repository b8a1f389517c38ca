// The network page's rules: the octet rules of the radio address and the server address that
// follows it, the spin fields' stores, the repairs that showing writes back, forwarding and the
// RRS and GPS radio ID.

#include "rules/settings/network_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/list_settings_records.h"
#include "settings/span_step.h"

namespace {

using namespace cw;
using Net = NetworkSettings;

// Service k's row: its port word, then its type byte.
std::uint32_t portAt(int k) {
    // The address of service k's row. The port word sits at that address and the type byte two
    // bytes later.
    return Net::Services[k];
}

class NetworkRules : public ::testing::Test {
  protected:
    // Each test starts from a default image in a fresh document.
    NetworkRules() { doc.InitDefaults(); }
    CDMRDoc doc;
};

// The first octet is kept within 192 to 222: 10 becomes 192, 230 becomes 222, and 200 stays. The
// last octet is kept within 1 to 253, with 0 becoming 1 and 255 becoming 253. The middle octets
// stay as entered. The server address is the radio address with its last octet plus one.
TEST_F(NetworkRules, EnteredAddressKeepsItsOctetsInTheirRangesAndTheServerFollows) {
    struct Case {
        IpOctets entered;
        const char* radio;
        const char* server;
    };
    const Case cases[] = {
        {{10, 1, 2, 0}, "192.1.2.1", "192.1.2.2"},
        {{230, 5, 6, 255}, "222.5.6.253", "222.5.6.254"},
        {{0, 0, 0, 0}, "192.0.0.1", "192.0.0.2"},  // every field empty
        {{200, 168, 10, 100}, "200.168.10.100", "200.168.10.101"},
        {{192, 255, 255, 253}, "192.255.255.253", "192.255.255.254"},
    };
    for (const Case& c : cases) {
        StoreRadioIp(doc, c.entered);
        EXPECT_EQ(IpText(get(doc.image().data(), Net::ConsoleIp)), c.radio);
        EXPECT_EQ(IpText(get(doc.image().data(), Net::ServerIp)), c.server);
    }
    // The stored form keeps the first octet in the top byte.
    EXPECT_EQ(*doc.at(Net::ConsoleIp.offset + 3), 192);
    // The last case's final octet, 253, sits in the lowest byte.
    EXPECT_EQ(*doc.at(Net::ConsoleIp.offset), 253);
}

// The value a spin edit gives after the user types `text` into it (its step rule), then what
// storing it leaves in the field.
struct SpinCase {
    // The edit identifier looked up with FindNetworkSpin.
    int edit;
    const char* typed;
    int direction;  // 0 typed and left, +1/-1 an arrow from `typed`
    // The value the step rule is expected to give.
    int shown;
    // The address the stored value is read from.
    std::uint32_t at;
    int width;  // 1 or 2 bytes
    // The expected raw field value after StoreNetworkSpin.
    int stored;
};

// Rebuilds the step rule from the spin's min, max and step with wrapping on, and applies it to the
// typed text.
int spinValue(const NetworkSpin& spin, const char* text, int direction) {
    SpanSettings s;
    s.m_nMin = spin.min;
    s.m_nMax = spin.max;
    s.m_nStep = spin.step;
    s.m_bWrap = 1;
    return spanStepInt(s, text, direction);
}

// Ports below 1024 rise to 1024, and stepping up from 65535 wraps to 1024. The RRS delay and count
// are stored in fives (10 becomes 2, 500 becomes 100) and the RRS interval in tens (20 becomes 2,
// 300 becomes 30). The test interval is stored as it is in two bytes, and the radio subnet tops
// out at 126.
TEST_F(NetworkRules, SpinFieldsStoreTheirValuesInTheirUnits) {
    const SpinCase cases[] = {
        {net::kPortEdits[0], "80", 0, 1024, portAt(0), 2, 1024},
        {net::kPortEdits[2], "65535", +1, 1024, portAt(2), 2, 1024},
        {net::kPortEdits[6], "1024", -1, 65535, portAt(6), 2, 65535},
        {net::kPortEdits[6], "65535", +1, 1024, portAt(6), 2, 1024},
        {net::kRrsDelay, "12", 0, 10, 0x5480, 1, 2},
        {net::kRrsDelay, "120", +1, 10, 0x5480, 1, 2},
        {net::kRrsCount, "7", 0, 5, 0x5481, 1, 1},
        {net::kRrsCount, "500", 0, 500, 0x5481, 1, 100},
        {net::kRrsInterval, "25", 0, 20, 0x5482, 1, 2},
        {net::kRrsInterval, "10", -1, 300, 0x5482, 1, 30},
        {net::kTestInterval, "9", 0, 10, Net::TestInterval.offset, 2, 10},
        {net::kTestInterval, "600", +1, 10, Net::TestInterval.offset, 2, 10},
        {net::kRadioSubnet, "127", 0, 126, Net::RadioSubnet.offset, 1, 126},
        {net::kRadioSubnet, "1", -1, 126, Net::RadioSubnet.offset, 1, 126},
    };
    for (const SpinCase& c : cases) {
        const NetworkSpin* spin = FindNetworkSpin(c.edit);
        ASSERT_NE(spin, nullptr) << c.edit;
        const int v = spinValue(*spin, c.typed, c.direction);
        EXPECT_EQ(v, c.shown) << c.edit << " " << c.typed;
        StoreNetworkSpin(doc, c.edit, v);
        const int stored = c.width == 2 ? u16le(doc.at(c.at)) : *doc.at(c.at);
        EXPECT_EQ(stored, c.stored) << c.edit << " " << c.typed;
    }
}

// These values pass the step rule but fail the field's own check, so a fixed value is stored: 3005
// for service 3's port, 60 for the test interval, 6, 12 and 3 for the RRS fields, and 10 for the
// subnet.
TEST_F(NetworkRules, AValueFailingTheFieldsOwnTestStoresItsRepairValue) {
    StoreNetworkSpin(doc, net::kPortEdits[3], 80);
    EXPECT_EQ(u16le(doc.at(portAt(3))), 3005);
    StoreNetworkSpin(doc, net::kTestInterval, 601);
    EXPECT_EQ(get(doc.image().data(), Net::TestInterval), 60);
    StoreNetworkSpin(doc, net::kRrsDelay, 5);
    EXPECT_EQ(*doc.at(0x5480), 6);
    StoreNetworkSpin(doc, net::kRrsCount, 505);
    EXPECT_EQ(*doc.at(0x5481), 12);
    StoreNetworkSpin(doc, net::kRrsInterval, 310);
    EXPECT_EQ(*doc.at(0x5482), 3);
    StoreNetworkSpin(doc, net::kRadioSubnet, 0);
    EXPECT_EQ(ref(doc.image().data(), Net::RadioSubnet), 10);
}

TEST_F(NetworkRules, ShowingRepairsPortsTypesSubnetAndRrsIdAndWritesThemBack) {
    // Ports 0 and 1023 both lie below 1024, so showing must repair them.
    setU16le(doc.at(portAt(4)), 0);
    setU16le(doc.at(portAt(5)), 1023);
    *doc.at(portAt(2) + 2) = 0;    // type of service 2
    *doc.at(portAt(6) + 2) = 128;  // type of service 6
    ref(doc.image().data(), Net::RadioSubnet) = 0;
    set(doc.image().data(), Net::ServiceRadioId, 0);
    set(doc.image().data(), Net::TestInterval, 9);
    // The RRS timings are shown as stored, without a test.
    *doc.at(0x5480) = 200;

    // Loading repairs the subnet 0 to 10 and the RRS radio ID 0 to 1, and writes both into the
    // image.
    const NetworkLoad load = LoadNetworkValues(doc);
    EXPECT_EQ(load.radioSubnet, 10);
    EXPECT_EQ(ref(doc.image().data(), Net::RadioSubnet), 10);
    EXPECT_EQ(load.rrsId, 1);
    EXPECT_EQ(get(doc.image().data(), Net::ServiceRadioId), 1u);

    const std::uint16_t port2 = u16le(doc.at(portAt(2)));
    // Showing repairs the bad ports (service 4 to 3006, service 5 to 3007) and the bad type bytes,
    // and writes them back. A type repairs to 95 plus the service number, so service 6 gets 101.
    const NetworkValues v = ShowNetworkValues(doc);
    EXPECT_EQ(v.ports[4], 3006);
    EXPECT_EQ(v.ports[5], 3007);
    EXPECT_EQ(u16le(doc.at(portAt(4))), 3006);
    EXPECT_EQ(v.typePositions[2], 2);  // 95 + 2
    EXPECT_EQ(*doc.at(portAt(2) + 2), 97);
    // Only the type byte is rewritten. The port word in the same row keeps its value.
    EXPECT_EQ(u16le(doc.at(portAt(2))), port2);  // the port beside it is left
    EXPECT_EQ(*doc.at(portAt(6) + 2), 101);
    // Test interval 9 fails its check and shows as 60.
    EXPECT_EQ(v.testInterval, 60);
    // The raw delay 200 is shown as 1000, five per unit, and the byte is not rewritten.
    EXPECT_EQ(v.rrsDelay, 1000);
    EXPECT_EQ(*doc.at(0x5480), 200);
}

TEST_F(NetworkRules, ShowingLeavesAnAddressTheRadioIdWroteAsItIs) {
    ref(doc.image().data(), Net::RadioSubnet) = 10;
    doc.SetRadioId(5);
    const NetworkValues v = ShowNetworkValues(doc);
    EXPECT_EQ(IpText(v.radioIp), "10.0.0.5");
    EXPECT_EQ(IpText(v.serverIp), "192.168.10.2");  // a new image's server address
    EXPECT_EQ(IpText(v.subnetMask), "255.255.255.0");
}

// Forwarding is the value 2 in the low two bits of its byte. Setting it keeps the upper bits, so
// 0xF0 becomes 0xF2, and clearing it gives 0xF0 back. While it is on, the RRS ID and the RRS
// timings are disabled.
TEST_F(NetworkRules, ForwardingDisablesTheRrsIdAndTimingsAndKeepsTheOtherFlagBits) {
    *doc.at(Net::ForwardToPc.byte) = 0xF0;
    SetForwardToPc(doc, true);
    EXPECT_EQ(*doc.at(Net::ForwardToPc.byte), 0xF2);
    EXPECT_FALSE(LoadNetworkValues(doc).rrsIdEnabled);
    EXPECT_FALSE(ShowNetworkValues(doc).rrsTimingsEnabled);
    SetForwardToPc(doc, false);
    EXPECT_EQ(*doc.at(Net::ForwardToPc.byte), 0xF0);
    EXPECT_TRUE(LoadNetworkValues(doc).rrsIdEnabled);
    EXPECT_TRUE(ShowNetworkValues(doc).rrsTimingsEnabled);
    // Bits 1-0 of 1 or 3 read as off.
    *doc.at(Net::ForwardToPc.byte) = 0x03;
    EXPECT_FALSE(ShowNetworkValues(doc).forwardToPc);
}

// The ID is read from its leading digits. Zero, text with no digits, empty text and negative text
// all store 1. Anything above 16776415, however long, stores 16776415 and never wraps. "4242x"
// stores 4242.
TEST_F(NetworkRules, RrsIdTextIsClampedAndNeverWraps) {
    setU16le(doc.at(portAt(0)), 4321);
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"0", 1},
        {"abc", 1},
        {"", 1},
        {"-7", 1},
        {"20000000", 16'776'415},
        {"123456789012345678901234567890", 16'776'415},
        {"4242x", 4242},
        {"16776415", 16'776'415},
    };
    for (const auto& [text, want] : cases) {
        CommitRrsId(doc, text);
        EXPECT_EQ(get(doc.image().data(), Net::ServiceRadioId), want) << text;
    }
    // The RRS port shares the row with the ID, so storing the ID must leave the port as it was.
    EXPECT_EQ(u16le(doc.at(portAt(0))), 4321);  // the RRS port beside the ID
}

TEST_F(NetworkRules, ServiceTypeIsThePositionPlus95AndNoSelectionStoresTheDefault) {
    // Position 32 stores 127, the position plus 95.
    StoreServiceType(doc, 3, 32);
    EXPECT_EQ(*doc.at(portAt(3) + 2), 127);
    // Position -1, no selection, stores the service's default type, 98 for service 3. Position 33
    // is past the list and stores the same default.
    StoreServiceType(doc, 3, -1);
    EXPECT_EQ(*doc.at(portAt(3) + 2), 98);
    StoreServiceType(doc, 3, 33);
    EXPECT_EQ(*doc.at(portAt(3) + 2), 98);
}

}  // namespace
