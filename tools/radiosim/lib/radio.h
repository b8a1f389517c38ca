#pragma once
// What the simulated radio holds: its answers to the search and information queries, its
// passwords, its flash (configuration sectors, local contacts, upload areas, call records),
// the identity area behind the 'G' and 'S' frames and the tuning items of PC test mode.

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "radiosim/lib/bytes.h"
#include "radiosim/lib/flash.h"

namespace cw::radiosim {

inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr std::uint8_t kPasswordSet = 0xA5;
inline constexpr int kTestItemCount = 55;

// Items 1 and 42 carry two-byte values, every other item one byte.
inline int testItemSize(int item) {
    return item == 1 || item == 42 ? 2 : 1;
}

struct TestItemValue {
    std::uint16_t live = 0;    // what the radio runs with now
    std::uint16_t stored = 0;  // what it keeps over a power cycle
};

struct Radio {
    // "PSEARCH" is answered with ACK and these seven bytes.
    std::array<std::uint8_t, 7> searchReply{};
    // The AckMode the radio works with: below 2 it waits for the software's ACK after every
    // information and read reply and answers it with ACK.
    int ackMode = 2;
    std::map<int, Bytes> info;      // InfoId -> payload
    std::map<int, Bytes> versions;  // version selector -> payload

    // "PASSSTA" answer bytes 1 and 2 (0xA5 = a password is set) and the passwords.
    std::uint8_t writePasswordState = 0;
    std::uint8_t readPasswordState = 0;
    std::string writePassword;
    std::string readPassword;

    // The family-word handshake: the 8 bytes sent for 0x02, and whether 0x06 is answered.
    Bytes handshakeReply = Bytes(8, 0);
    bool answerHandshakeStep6 = true;

    Flash flash;                                                // 'R', 'L', 'W', 'M' address space
    Flash identity;                                             // 'G', 'S' address space
    std::array<TestItemValue, kTestItemCount + 1> testItems{};  // [1..55]

    // Reads longer than this are not answered.
    std::size_t maxReadLength = 4096;

    // Counts of "DEL-RCD" commands carried out.
    int recordErasures = 0;

    // The password of the given direction ('R' or 'W') matches the 8 bytes of a PasswordFrame.
    bool passwordMatches(std::uint8_t direction, const std::uint8_t* eight) const;
    // Empties both call-record directories (their tags stay), as "DEL-RCD" does.
    void eraseRecords();
    // The record area's base as the radio reports it with InfoId 9, on a 4,096-byte boundary.
    std::uint32_t recordBase() const;
};

}  // namespace cw::radiosim
