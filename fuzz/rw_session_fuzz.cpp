// libFuzzer target: a whole read session and then a whole write session against the
// in-process simulated radio, whose answers the input corrupts (bytes flipped anywhere in
// the stream the software reads) and whose frames it makes fail (no reply, NAK, short, late,
// wrong echo, ...). Time is virtual, so time-outs cost nothing. Every session must end with
// a final status and a closed link, and only a session that ended well may reach the
// document.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "image/config_image.h"
#include "link/rw_session.h"
#include "platform/byte_link.h"
#include "radiosim/lib/scenario.h"
#include "radiosim/lib/sim_link.h"

namespace {

using namespace cw;

struct Flip {
    std::size_t at;  // position in the stream of bytes read, over both sessions
    std::uint8_t mask;
};

// The simulated radio seen through a line that flips chosen bits of its answers.
class CorruptingLink final : public ByteLink {
  public:
    CorruptingLink(ByteLink& target, const std::vector<Flip>& flips, std::size_t& position)
        : target_(target), flips_(flips), position_(position) {}
    bool open() override { return target_.open(); }
    void close() override { target_.close(); }
    bool isOpen() const override { return target_.isOpen(); }
    std::size_t write(const std::uint8_t* d, std::size_t n, int t) override {
        return target_.write(d, n, t);
    }
    std::size_t read(std::uint8_t* b, std::size_t n, int t) override {
        const std::size_t got = target_.read(b, n, t);
        for (const Flip& f : flips_)
            if (f.at >= position_ && f.at < position_ + got) b[f.at - position_] ^= f.mask;
        position_ += got;
        return got;
    }
    void purge() override { target_.purge(); }

  private:
    ByteLink& target_;
    const std::vector<Flip>& flips_;
    std::size_t& position_;
};

bool finalStatus(int s) {
    return s == kRWPortFailed || s == kRWNoAnswer || s == kRWModeRefused || s == kRWReadFailed ||
           s == kRWWriteFailed || s == kRWReadDone || s == kRWWriteDone;
}

// Runs one session as the dialog would; a password request gets one wrong answer, then the
// prompt is cancelled.
void runSession(radiosim::SimLink& radio, ConfigImage& document, bool write, bool calibration,
                bool contacts, const std::vector<Flip>& flips, std::size_t& position) {
    RWSessionSetup setup;
    setup.write = write;
    setup.writeCalibration = calibration;
    setup.includeLocalContacts = contacts;
    setup.link.CommType = 0;
    setup.link.comdevice = "/dev/simulated-radio";
    setup.linkFactory = [&](const LinkRequest&) {
        return std::make_unique<CorruptingLink>(radio, flips, position);
    };
    setup.clock = &radio.clock();
    auto param = MakeSessionParam(document, std::move(setup));
    std::atomic<int> capacity{0};
    param->capacityOut = &capacity;
    RWSession session(std::move(param));
    WorkerThreadParam& p = session.param();
    session.start();
    int prompts = 0;
    while (session.running()) {
        if (p.nStatus.load() == kRWPasswordWanted) {
            if (prompts++ == 0)
                p.answerPassword("0000");
            else
                p.cancelPasswordPrompt();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    session.join();
    const int status = p.nStatus.load();
    const bool cancelled = p.cancelled();
    if (!cancelled && !finalStatus(status)) __builtin_trap();
    if (radio.isOpen()) __builtin_trap();
    const bool wellEnded = status == kRWReadDone || status == kRWWriteDone;
    if (session.applyTo(document) != (wellEnded && !cancelled)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    radiosim::Scenario scenario;
    scenario.configSectors(0x10, 0x10 + 53 + (data[0] & 0x0F))
        .layout(radiosim::SectorLayout::Shuffled, data[0]);
    scenario.localContacts(0x00FFF800, 1000, 60);
    if (data[0] & 0x10) scenario.ackDigit(1);
    const bool calibration = data[0] & 0x20;
    const bool contacts = data[0] & 0x40;

    // Five bytes each: a frame fault (kind, which one, type, value) or a flipped byte.
    std::vector<Flip> flips;
    for (std::size_t i = 1; i + 5 <= size; i += 5) {
        const std::uint8_t* r = data + i;
        if (r[0] < 0x60) {
            radiosim::Fault f;
            f.kind = static_cast<radiosim::FrameKind>(r[0] % radiosim::kFrameKindCount);
            f.nth = 1 + r[1] % 200;
            f.times = 1 + (r[0] >> 5);
            f.type = static_cast<radiosim::FaultType>(r[2] % 10);
            f.value = r[3] == 0xFF ? -1 : r[3] * 16 + (r[4] & 0x0F);
            scenario.fault(f);
        } else {
            flips.push_back({(std::size_t{r[1]} << 16 | std::size_t{r[2]} << 8 | r[3]) % 500000,
                             static_cast<std::uint8_t>(r[4] | 1)});
        }
    }

    radiosim::SimLink radio(scenario);
    std::size_t position = 0;
    static ConfigImage* document = new ConfigImage;
    runSession(radio, *document, false, false, contacts, flips, position);
    runSession(radio, *document, true, calibration, contacts, flips, position);
    return 0;
}
