#pragma once
// The radio's side of the protocol: takes the software's bytes as they arrive, cuts them
// into frames by the radio's mode, carries each frame out on the Radio model and produces
// the answer, with faults applied where a scenario asks for them. Time is only passed in
// (when the bytes arrived) and handed back (when the answer is ready), so the same engine
// serves the virtual-time link and the pseudo-terminal.

#include <array>
#include <cstdint>
#include <vector>

#include "radiosim/lib/fault.h"
#include "radiosim/lib/frame_parser.h"
#include "radiosim/lib/radio.h"
#include "radiosim/lib/transcript.h"

namespace cw::radiosim {

struct Reply {
    std::int64_t readyUs = 0;  // when the radio starts sending it
    Bytes bytes;
};

class Engine {
  public:
    explicit Engine(Radio radio);

    Radio& radio() { return radio_; }
    const Radio& radio() const { return radio_; }

    // Strict mode notes every frame that comes out of order for the phase the radio is in and,
    // as a real radio does, ignores it: nothing is carried out and nothing is answered, so the
    // software meets the time-out it would meet in the field.
    void setStrict(bool on) { strict_ = on; }
    bool strict() const { return strict_; }
    void addFault(const Fault& f) { faults_.push_back(f); }
    void clearFaults() { faults_.clear(); }
    // Time the radio takes before it starts answering a frame.
    void setResponseDelayUs(std::int64_t us) { responseDelayUs_ = us; }
    // Keep whole frames and answers in the transcript; when off, only their first 16 bytes
    // (big transfers turn it off).
    void setKeepRaw(bool on) { keepRaw_ = on; }

    // Bytes from the software, the last of them arriving at atUs. Returns the answers that
    // the complete frames among them produced, in order.
    std::vector<Reply> receive(const std::uint8_t* data, std::size_t n, std::int64_t atUs);

    const std::vector<TranscriptEntry>& transcript() const { return transcript_; }
    const std::vector<Violation>& violations() const { return violations_; }
    Phase phase() const { return phase_; }
    std::size_t pendingInput() const { return parser_.pending(); }
    // How many frames of a kind have arrived.
    int count(FrameKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }

  private:
    // The answer to a frame as the radio means it, and the phase change it causes.
    Bytes carryOut(const Frame& f);
    void checkOrder(const Frame& f, std::size_t entry);
    void complain(std::size_t entry, const Frame& f, std::string reason);
    void applyFaults(const Frame& f, Bytes& reply, std::int64_t& delayUs, std::string& names,
                     bool& done);

    Radio radio_;
    FrameParser parser_;
    Phase phase_ = Phase::Idle;
    bool strict_ = false;
    bool keepRaw_ = true;
    std::int64_t responseDelayUs_ = 1000;
    std::vector<Fault> faults_;
    std::array<int, kFrameKindCount> counts_{};
    std::vector<TranscriptEntry> transcript_;
    std::vector<Violation> violations_;

    bool sawPasswordState_ = false;
    bool passwordWordAcked_ = false;
    // After a data reply while the radio's AckMode is below 2: an ACK may come (allowed)
    // and, when the reply went out whole, must come (expected).
    bool ackAllowed_ = false;
    bool ackExpected_ = false;
};

}  // namespace cw::radiosim
