#pragma once
// The link settings: which link the radio is reached through. Process-wide, filled at
// start-up from "Data/setting.txt", changed by the port dialog, read by each link open.
// A worker copies them when it starts.

#include <string>

namespace cw {

struct LinkSettings {
    int CommType = 0;       // 0 = COM port, any other value = USB
    int com = 1;            // COM port number N (COM N is /dev/ttyS(N-1))
    int btl = 0;            // index into the COM baud table
    std::string comdevice;  // when set, the serial device path opened instead of COM N
};

// The one process-wide instance.
LinkSettings& linkSettings();

}  // namespace cw
