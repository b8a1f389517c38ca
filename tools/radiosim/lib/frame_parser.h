#pragma once
// Cuts the byte stream from the programming software into frames. Bytes may arrive in any
// pieces; a frame is handed out only once all the bytes its header announces are there.
// The radio's mode decides how 'R', 'W' and 'S' frames are read: PC test mode uses the short
// test-value frames, every other mode the memory frames.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "radiosim/lib/bytes.h"
#include "radiosim/lib/frame.h"

namespace cw::radiosim {

class FrameParser {
  public:
    enum class Mode { Command, Test };

    void append(const std::uint8_t* data, std::size_t n);
    // The next complete frame read in this mode, or nothing until more bytes arrive.
    std::optional<Frame> next(Mode mode);
    std::size_t pending() const { return buf_.size() - pos_; }
    void clear();

  private:
    // Bytes a frame starting at the read position needs in all, 0 while that is not known
    // yet; fills kind and the decoded fields when the answer is known.
    std::size_t measure(Mode mode, Frame& f) const;

    Bytes buf_;
    std::size_t pos_ = 0;
};

}  // namespace cw::radiosim
