#pragma once
// A configuration image as the programming software leaves it in a radio: a new document's
// defaults, then channels, zones and DMR contacts entered through the same rules the pages
// use. Scenarios build it with "image defaults" and the "channel", "zone" and "contact" lines.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "radiosim/lib/bytes.h"

namespace cw {
class CDMRDoc;
}

namespace cw::radiosim {

enum class ContactCallType { Private, Group, All };

class ProgrammedImage {
  public:
    // The defaults with the built-in band limits (UHF 400-480, VHF 136-174 MHz), dated
    // 2026-01-15.
    ProgrammedImage();
    ~ProgrammedImage();
    ProgrammedImage(const ProgrammedImage&) = delete;
    ProgrammedImage& operator=(const ProgrammedImage&) = delete;

    // Each returns an empty text when it stored the entry, else why it did not (and then
    // stores nothing).
    // Channel n (from 1): name, receive and transmit frequency as MHz text, channel type
    // (0 analog, 1 digital, 2 mixed). Channels up to n join the list as new channels.
    std::string channel(int n, std::string_view name, std::string_view rx, std::string_view tx,
                        int type);
    // The first zone takes the place of the default one; later ones are added.
    std::string zone(std::string_view name, const std::vector<int>& channels);
    // The first contact takes the place of the default one; later ones are added. `id` is
    // ignored for an all call.
    std::string contact(std::string_view name, ContactCallType type, std::uint32_t id);

    // Blocks 0 to 55, the part of the image kept in tagged sectors.
    Bytes blocks() const;

  private:
    std::unique_ptr<CDMRDoc> doc_;
    int zones_ = 0;
    int contacts_ = 0;
};

}  // namespace cw::radiosim
