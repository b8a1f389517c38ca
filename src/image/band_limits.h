#pragma once
// The frequency range every frequency entry is checked against: the chosen band models and the
// four band edges, in 10 Hz units (400.00000 MHz is 40,000,000). Kept by the document beside
// the image, never stored in it.

#include <cstdint>

namespace cw {

struct BandLimits {
    std::int32_t uhfModel = -1;  // row of section "modelU"; negative: none chosen
    std::int32_t vhfModel = -1;  // row of section "modelV"; negative: none chosen
    // The edges a new document starts with.
    std::int32_t uhfLow = 40'000'000;
    std::int32_t uhfHigh = 48'000'000;
    std::int32_t vhfLow = 13'600'000;
    std::int32_t vhfHigh = 17'400'000;
};

// VHF low edge of radios whose VHF band starts at 108 MHz.
inline constexpr std::int32_t kVhfLow108 = 10'800'000;

}  // namespace cw
