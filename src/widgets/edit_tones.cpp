/*
 * Index k gives a CTCSS tone, then DCS codes with N, then with I: 50 is D023N, 154 is D023I, and
 * 258 or more is empty.
 */
#include "widgets/edit_tones.h"

namespace cw {

std::string toneListText(std::size_t k) {
    if (k < kCtcssTones.size()) return std::string(kCtcssTones[k]);
    k -= kCtcssTones.size();
    const bool inverted = k >= kDcsCodes.size();
    if (inverted) k -= kDcsCodes.size();
    if (k >= kDcsCodes.size()) return {};
    return "D" + std::string(kDcsCodes[k]) + (inverted ? "I" : "N");
}

}  // namespace cw
