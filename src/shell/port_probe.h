#pragma once
// The start-up port probe: when exactly one COM port is present, it becomes the COM port of
// both programs. Ports are listed without opening them, so no device gets its modem lines
// raised by the probe.

#include "platform/com_ports.h"

namespace cw {

struct LinkSettings;

// True, with "com" set to the port, when exactly one usable serial port exists and it is a
// COM port (ttyS with a UART). The device path ("comdevice") is the user's choice and is never
// touched: not when its device is missing at start-up (the simulated radio not started yet, a
// USB radio not plugged in), and not when the one port is a USB adapter, which has no COM
// number to set.
bool ProbeSerialPorts(LinkSettings& link, const DeviceRoots& roots = {});

}  // namespace cw
