#pragma once
// The network page's rules, kept apart from its widgets: the radio's IP address with its octet
// rules and the server address that follows it, the spin fields with what each stores, the
// repairs that showing the page writes back, the forwarding switch and the RRS and GPS radio
// ID. The page only moves these results into its widgets and its widgets' values back.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "image/field_coding.h"  // ReadDecimalSaturated

namespace cw {

class CDMRDoc;

namespace net {

// Control ids of template 230.
inline constexpr int kPcGroup = 1700;
inline constexpr int kRadioIp = 1702;
inline constexpr int kServerIp = 1704;
inline constexpr int kSubnetMask = 1706;
inline constexpr int kForwardToPc = 1752;
inline constexpr int kRadioSubnet = 1712;
inline constexpr int kRadioSubnetSpin = 1713;
inline constexpr int kRrsId = 1718;
inline constexpr int kTestInterval = 1737;
inline constexpr int kTestIntervalSpin = 1738;
inline constexpr int kRrsDelay = 1741;
inline constexpr int kRrsDelaySpin = 1742;
inline constexpr int kRrsCount = 1744;
inline constexpr int kRrsCountSpin = 1745;
inline constexpr int kRrsInterval = 1747;
inline constexpr int kRrsIntervalSpin = 1748;
inline constexpr int kServiceCount = 7;
// Service k (RRS, GPS, TMS, call control, telemetry, data transfer, custom message).
inline constexpr std::array<int, kServiceCount> kPortEdits{1722, 1725, 1728, 1731,
                                                           1734, 1750, 1756};
inline constexpr std::array<int, kServiceCount> kPortSpins{1723, 1726, 1729, 1732,
                                                           1735, 1751, 1757};
inline constexpr int kFirstTypeList = 1760;  // 1760 + k

inline constexpr int kFirstServiceType = 95;
inline constexpr int kLastServiceType = 127;

}  // namespace net

// --- IPv4 addresses ------------------------------------------------------------------------------

// An address as the IP address control holds it, first octet first.
using IpOctets = std::array<int, 4>;

// The stored form keeps the first octet in the top byte.
std::uint32_t IpFromOctets(const IpOctets& octets);
IpOctets OctetsOfIp(std::uint32_t ip);
// "%d.%d.%d.%d", first octet first.
std::string IpText(std::uint32_t ip);

// The address a user's entry becomes: first octet held in 192..222, last in 1..253, the
// middle two as entered (each octet taken modulo 256, as the control gives 0..255).
std::uint32_t RadioIpFromEntry(const IpOctets& entered);
// Stores the entry's radio address and the server address (radio + 1, which never carries
// into the third octet since the last octet is at most 253).
void StoreRadioIp(CDMRDoc& doc, const IpOctets& entered);

// --- showing the page ----------------------------------------------------------------------------

// The reload part: radio subnet (0 or above 126 written back as 10), whether the RRS ID edit
// is enabled, and the RRS and GPS radio ID (outside 1..16,776,415 written back as 1).
struct NetworkLoad {
    int radioSubnet = 0;
    bool rrsIdEnabled = true;
    int rrsId = 0;
};
NetworkLoad LoadNetworkValues(CDMRDoc& doc);

// Everything else; ports below 1024, an interval outside 10..600 and service types outside
// 95..127 are written back with their repair values. The RRS timings are shown as stored.
struct NetworkValues {
    std::uint32_t radioIp = 0;
    std::uint32_t serverIp = 0;
    std::uint32_t subnetMask = 0;
    bool forwardToPc = false;
    std::array<int, net::kServiceCount> ports{};
    int testInterval = 0;
    bool rrsTimingsEnabled = true;  // the three RRS timing edits and their up-downs
    int rrsDelay = 0;               // seconds
    int rrsCount = 0;
    int rrsInterval = 0;                                  // seconds
    std::array<int, net::kServiceCount> typePositions{};  // type - 95
};
NetworkValues ShowNetworkValues(CDMRDoc& doc);

// --- storing ----------------------------------------------------------------------------------

// Forward-to-PC (check box 1752): bits 1-0 of the flags become 2 or 0, the other bits stay.
void SetForwardToPc(CDMRDoc& doc, bool on);
bool IsForwardToPc(const CDMRDoc& doc);

// The RRS and GPS radio ID edit (1718) left: its text stored through the document's clamp.
void CommitRrsId(CDMRDoc& doc, std::string_view text);

// Service type list 1760 + k: position + 95, or 95 + k for no selection.
void StoreServiceType(CDMRDoc& doc, int k, int position);

// The spin fields: range, step and text limit of each edit, and what a value stores.
struct NetworkSpin {
    int edit;
    int upDown;
    int min;
    int max;
    int step;
    int chars;
    bool reloads;  // the page reloads after the store (the radio subnet); else it shows again
};
std::span<const NetworkSpin> NetworkSpins();
const NetworkSpin* FindNetworkSpin(int edit);
// Stores the value the spin edit's step rule gave into its field; a value that fails the
// field's own test stores the field's repair value.
void StoreNetworkSpin(CDMRDoc& doc, int edit, int value);

}  // namespace cw
