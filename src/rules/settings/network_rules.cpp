/*
 * Holds the network page rules over the settings block of the image. It packs IPv4 addresses and
 * formats them as text, and stores the radio address with the server address set to the next one.
 * Loading and showing repair out-of-range bytes and write the repairs back. It also stores
 * forwarding, the RRS radio id, the service types and the spin edits. kAllSpins gives the page
 * each spin's range and step, kRrsTimings maps the three RRS edits to their stored bytes and
 * units, and StoreNetworkSpin picks a range check by edit id and falls back to a repair value.
 */
#include "rules/settings/network_rules.h"

#include <algorithm>
#include <cstdio>

#include "image/byte_view.h"
#include "image/dmr_doc.h"
#include "image/list_settings_records.h"

namespace cw {

namespace {

using Net = NetworkSettings;

constexpr int kFirstOctetMin = 192;
// RadioIpFromEntry clamps the first octet into 192..222 and the last octet into 1..253.
constexpr int kFirstOctetMax = 222;
constexpr int kLastOctetMin = 1;
constexpr int kLastOctetMax = 253;

constexpr int kPortMin = 1024;
constexpr int kPortMax = 65535;
// Port k is repaired to 3002 + k, for example 3004 for service 2.
constexpr int kPortRepairBase = 3002;  // + k
constexpr int kIntervalMin = 10;
constexpr int kIntervalMax = 600;
constexpr int kIntervalRepair = 60;
// Forwarding is on only for a stored 2; any other byte reads as off.
constexpr unsigned kForwardOn = 2;

// The RRS registration timings: one byte each, in units of `unit`.
struct RrsTiming {
    int edit;
    Field<U8> at;
    int unit;
    int lowest;  // stored range
    int highest;
    int repair;
};
constexpr RrsTiming kRrsTimings[] = {
    {net::kRrsDelay, Net::RrsDelay, 5, 2, 24, 6},
    {net::kRrsCount, Net::RrsCount, 5, 1, 100, 12},
    {net::kRrsInterval, Net::RrsInterval, 10, 1, 30, 3},
};

// Radio subnet, the seven ports, the test interval, then the three RRS timings.
constexpr std::array<NetworkSpin, 12> kAllSpins = [] {
    std::array<NetworkSpin, 12> s{};
    s[0] = {net::kRadioSubnet, net::kRadioSubnetSpin, kRadioSubnetMin, kRadioSubnetMax, 1, 3, true};
    for (std::size_t k = 0; k < net::kServiceCount; ++k)
        s[1 + k] = {net::kPortEdits[k], net::kPortSpins[k], kPortMin, kPortMax, 1, 5, false};
    s[8] = {net::kTestInterval, net::kTestIntervalSpin, kIntervalMin, kIntervalMax, 1, 3, false};
    s[9] = {net::kRrsDelay, net::kRrsDelaySpin, 10, 120, 5, 3, false};
    s[10] = {net::kRrsCount, net::kRrsCountSpin, 5, 500, 5, 3, false};
    s[11] = {net::kRrsInterval, net::kRrsIntervalSpin, 10, 300, 10, 3, false};
    return s;
}();

// Keeps the service rows and the port edits in step, since both are indexed by the same k.
static_assert(Net::Services.count == net::kServiceCount);

Field<U16le> portOf(int k) {
    return inRow(Net::Services[k], NetworkService::Port);
}
Field<U8> typeOf(int k) {
    return inRow(Net::Services[k], NetworkService::Type);
}

// Gives -1 for an edit that is not a port edit.
int portIndex(int edit) {
    const auto it = std::find(net::kPortEdits.begin(), net::kPortEdits.end(), edit);
    return it == net::kPortEdits.end() ? -1 : static_cast<int>(it - net::kPortEdits.begin());
}

}  // namespace

// --- IPv4 addresses ------------------------------------------------------------------------------

std::uint32_t IpFromOctets(const IpOctets& o) {
    std::uint32_t ip = 0;
    // The first octet ends up in the top byte, for example {192, 168, 1, 10} gives 0xC0A8010A.
    // Each octet is masked to 8 bits first.
    for (int octet : o) ip = (ip << 8) | (static_cast<std::uint32_t>(octet) & 0xFFu);
    return ip;
}

IpOctets OctetsOfIp(std::uint32_t ip) {
    return {static_cast<int>(ip >> 24), static_cast<int>((ip >> 16) & 0xFF),
            static_cast<int>((ip >> 8) & 0xFF), static_cast<int>(ip & 0xFF)};
}

std::string IpText(std::uint32_t ip) {
    const IpOctets o = OctetsOfIp(ip);
    char text[20];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", o[0], o[1], o[2], o[3]);
    return text;
}

std::uint32_t RadioIpFromEntry(const IpOctets& entered) {
    IpOctets o;
    // Masking comes before clamping, so an entered 300 becomes 44 and is then raised to 192; a
    // last octet of 0 becomes 1.
    for (std::size_t i = 0; i < o.size(); ++i) o[i] = entered[i] & 0xFF;
    o[0] = std::clamp(o[0], kFirstOctetMin, kFirstOctetMax);
    o[3] = std::clamp(o[3], kLastOctetMin, kLastOctetMax);
    return IpFromOctets(o);
}

void StoreRadioIp(CDMRDoc& doc, const IpOctets& entered) {
    // The last octet is at most 253, so radio + 1 never carries out of it.
    const std::uint32_t radio = RadioIpFromEntry(entered);
    set(doc.image().data(), Net::ConsoleIp, radio);
    set(doc.image().data(), Net::ServerIp, radio + 1);
}

// --- showing -------------------------------------------------------------------------------------

NetworkLoad LoadNetworkValues(CDMRDoc& doc) {
    NetworkLoad load;
    std::uint8_t& subnet = ref(doc.image().data(), Net::RadioSubnet);
    // The repair goes through a reference into the image, so it is written back.
    if (subnet < kRadioSubnetMin || subnet > kRadioSubnetMax) subnet = kRadioSubnetDefault;
    load.radioSubnet = subnet;
    // The RRS id edit is enabled only while forwarding to a PC is off.
    load.rrsIdEnabled = !IsForwardToPc(doc);
    std::uint32_t id = get(doc.image().data(), Net::ServiceRadioId);
    // An id of 0 or above kMaxRadioId is stored back as 1 and shown as 1.
    if (id == 0 || id > kMaxRadioId) {
        doc.SetServiceRadioId(1);
        id = 1;
    }
    load.rrsId = static_cast<int>(id);
    return load;
}

NetworkValues ShowNetworkValues(CDMRDoc& doc) {
    NetworkValues v;
    v.radioIp = get(doc.image().data(), Net::ConsoleIp);
    std::uint8_t* image = doc.image().data();
    v.serverIp = get(image, Net::ServerIp);
    v.subnetMask = get(image, Net::SubnetMask);
    v.forwardToPc = IsForwardToPc(doc);
    for (int k = 0; k < net::kServiceCount; ++k) {
        // A 16-bit port cannot exceed 65535, so only the lower bound is checked here.
        if (get(image, portOf(k)) < kPortMin)
            set(image, portOf(k), static_cast<std::uint16_t>(kPortRepairBase + k));
        v.ports[static_cast<std::size_t>(k)] = get(image, portOf(k));
    }
    if (get(image, Net::TestInterval) < kIntervalMin ||
        get(image, Net::TestInterval) > kIntervalMax)
        set(image, Net::TestInterval, kIntervalRepair);
    v.testInterval = get(image, Net::TestInterval);
    v.rrsTimingsEnabled = !v.forwardToPc;
    // The RRS timing bytes are shown as stored, without a range repair here.
    v.rrsDelay = get(image, kRrsTimings[0].at) * kRrsTimings[0].unit;
    v.rrsCount = get(image, kRrsTimings[1].at) * kRrsTimings[1].unit;
    v.rrsInterval = get(image, kRrsTimings[2].at) * kRrsTimings[2].unit;
    for (int k = 0; k < net::kServiceCount; ++k) {
        std::uint8_t& type = ref(image, typeOf(k));
        // A type outside the known range is repaired to the default of service k. The shown
        // position is the offset from the first type.
        if (type < net::kFirstServiceType || type > net::kLastServiceType)
            type = static_cast<std::uint8_t>(net::kFirstServiceType + k);
        v.typePositions[static_cast<std::size_t>(k)] = type - net::kFirstServiceType;
    }
    return v;
}

// --- storing ---------------------------------------------------------------------------------

bool IsForwardToPc(const CDMRDoc& doc) {
    return get(doc.image().data(), Net::ForwardToPc) == kForwardOn;
}

void SetForwardToPc(CDMRDoc& doc, bool on) {
    set(doc.image().data(), Net::ForwardToPc, on ? kForwardOn : 0);
}

void CommitRrsId(CDMRDoc& doc, std::string_view text) {
    doc.SetServiceRadioId(ReadDecimalSaturated(text));
}

void StoreServiceType(CDMRDoc& doc, int k, int position) {
    int type = position + net::kFirstServiceType;
    // A negative position or one past the last type stores service k's default type instead.
    if (position < 0 || type > net::kLastServiceType) type = net::kFirstServiceType + k;
    set(doc.image().data(), typeOf(k), static_cast<std::uint8_t>(type));
}

std::span<const NetworkSpin> NetworkSpins() {
    return kAllSpins;
}

// Gives nullptr for an edit that has no spin.
const NetworkSpin* FindNetworkSpin(int edit) {
    for (const NetworkSpin& s : kAllSpins)
        if (s.edit == edit) return &s;
    return nullptr;
}

void StoreNetworkSpin(CDMRDoc& doc, int edit, int value) {
    if (edit == net::kRadioSubnet) {
        // An out-of-range value stores the default or repair value instead of being clamped.
        const bool ok = value >= kRadioSubnetMin && value <= kRadioSubnetMax;
        set(doc.image().data(), Net::RadioSubnet,
            static_cast<std::uint8_t>(ok ? value : kRadioSubnetDefault));
        return;
    }
    if (const int k = portIndex(edit); k >= 0) {
        const bool ok = value >= kPortMin && value <= kPortMax;
        set(doc.image().data(), portOf(k),
            static_cast<std::uint16_t>(ok ? value : kPortRepairBase + k));
        return;
    }
    if (edit == net::kTestInterval) {
        const bool ok = value >= kIntervalMin && value <= kIntervalMax;
        set(doc.image().data(), Net::TestInterval,
            static_cast<std::uint16_t>(ok ? value : kIntervalRepair));
        return;
    }
    // Integer division truncates: a delay of 33 stores 6, while 7 stores 1, which is below 2 and
    // is replaced by the repair 6. An edit that matches no timing stores nothing.
    for (const RrsTiming& t : kRrsTimings) {
        if (t.edit != edit) continue;
        const int stored = value / t.unit;
        const bool ok = stored >= t.lowest && stored <= t.highest;
        set(doc.image().data(), t.at, static_cast<std::uint8_t>(ok ? stored : t.repair));
        return;
    }
}

}  // namespace cw
