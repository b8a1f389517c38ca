#pragma once
// Faults the simulated radio can be told to commit on the Nth frame of a kind.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "radiosim/lib/bytes.h"
#include "radiosim/lib/frame.h"

namespace cw::radiosim {

enum class FaultType : std::uint8_t {
    NoReply,           // the frame is ignored: nothing is done, nothing is sent
    LostAnswer,        // the frame is carried out but its answer never arrives
    LateReply,         // the answer comes `value` ms late
    ShortReply,        // only the first `value` bytes of the answer are sent (default: all but one)
    ExtraBytes,        // `bytes` (default one 0x00) follow the answer
    Nak,               // NAK instead of the answer; nothing is done
    WrongFirstByte,    // the answer's first byte becomes `value` (default a byte it was not)
    WrongAddressEcho,  // answer byte `value` (default 2) of a read's echoed header is changed
    OversizeLength,    // an information reply announces `value` payload bytes (default 65)
                       // and sends that many
    ShortPayload,      // an information reply carries only `value` payload bytes (default 0)
};

std::string_view faultName(FaultType type);
std::optional<FaultType> faultFromName(std::string_view name);

struct Fault {
    FrameKind kind = FrameKind::Unknown;
    int nth = 1;    // the first frame of the kind it hits, counted from 1
    int times = 1;  // how many frames of the kind in a row it hits; 0 = every one from nth on
    FaultType type = FaultType::NoReply;
    int value = -1;  // -1 = the type's default
    Bytes bytes;     // ExtraBytes

    bool hits(int count) const { return count >= nth && (times == 0 || count < nth + times); }
};

std::string describe(const Fault& f);

}  // namespace cw::radiosim
