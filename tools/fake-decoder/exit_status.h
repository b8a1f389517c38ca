#pragma once
// The stand-in decoder's exit status when its device mode cannot make the device node it
// should leave (no right to make nodes here): the tests that want that node skip their row.

namespace cw::fake_decoder {

inline constexpr int kNoDeviceNode = 4;

}  // namespace cw::fake_decoder
