#pragma once
// Read/write sessions against the in-process simulated radio: a radio made from a scenario,
// a session record wired to it, and a driver that plays the dialog's part (polling the
// status, answering password requests, showing messages).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "image/byte_view.h"
#include "image/config_image.h"
#include "link/rw_session.h"
#include "radiosim/lib/scenario.h"
#include "radiosim/lib/sim_link.h"
#include "support/scripted_link.h"

namespace cw::test {

// A ByteLink over the simulated radio that lets a test act on the k-th frame written.
class HookedLink final : public ByteLink {
  public:
    explicit HookedLink(ByteLink& target, std::function<void(std::size_t)> onWrite = {})
        : target_(target), onWrite_(std::move(onWrite)) {}
    bool open() override { return target_.open(); }
    void close() override { target_.close(); }
    bool isOpen() const override { return target_.isOpen(); }
    std::size_t write(const std::uint8_t* d, std::size_t n, int t) override {
        const std::size_t k = target_.write(d, n, t);
        if (onWrite_) onWrite_(++writes_);
        return k;
    }
    std::size_t read(std::uint8_t* b, std::size_t n, int t) override {
        return target_.read(b, n, t);
    }
    void purge() override { target_.purge(); }

  private:
    ByteLink& target_;
    std::function<void(std::size_t)> onWrite_;
    std::size_t writes_ = 0;
};

// One simulated radio and the sessions run against it.
struct SimRadio {
    explicit SimRadio(const radiosim::Scenario& s) : scenario(s), link(s) {}

    // Called with the number of frames written so far, on the worker thread.
    std::function<void(std::size_t)> onWrite;

    RWSessionSetup setup(bool write) {
        RWSessionSetup st;
        st.write = write;
        st.link.CommType = 0;
        st.link.comdevice = "/dev/simulated-radio";
        st.linkFactory = [this](const LinkRequest&) {
            return std::make_unique<HookedLink>(link, onWrite);
        };
        st.clock = &link.clock();
        return st;
    }

    int count(radiosim::FrameKind kind) {
        return link.withEngine([kind](radiosim::Engine& e) { return e.count(kind); });
    }
    int writeFrames() {
        return count(radiosim::FrameKind::Write) + count(radiosim::FrameKind::WriteLong) +
               count(radiosim::FrameKind::WriteIdentity);
    }
    radiosim::Flash flash() {
        return link.withEngine([](radiosim::Engine& e) { return e.radio().flash; });
    }
    void keepRaw(bool on) {
        link.withEngine([on](radiosim::Engine& e) { e.setKeepRaw(on); });
    }

    radiosim::Scenario scenario;
    radiosim::SimLink link;
};

struct SessionOutcome {
    int status = -1;
    int prompts = 0;
    std::vector<WorkerMessage> messages;
    std::vector<int> progress;  // every distinct value seen while polling
};

// Runs a session to its end as the read/write dialog would: answers the k-th password request
// with passwords[k] and cancels when they run out.
inline SessionOutcome driveSession(RWSession& session, std::vector<std::string> passwords = {}) {
    SessionOutcome out;
    WorkerThreadParam& p = session.param();
    session.start();
    while (session.running()) {
        const int progress = p.nProgress.load();
        if (out.progress.empty() || out.progress.back() != progress)
            out.progress.push_back(progress);
        if (p.nStatus.load() == kRWPasswordWanted) {
            if (out.prompts < static_cast<int>(passwords.size())) {
                p.answerPassword(passwords[static_cast<std::size_t>(out.prompts)]);
            } else {
                p.cancelPasswordPrompt();
            }
            ++out.prompts;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    session.join();
    out.status = p.nStatus.load();
    out.progress.push_back(p.nProgress.load());
    return out;
}

// A session record whose messages are "shown" at once and kept in `shown`.
inline std::unique_ptr<WorkerThreadParam> withMessageRecorder(std::unique_ptr<WorkerThreadParam> p,
                                                              std::vector<WorkerMessage>& shown) {
    WorkerThreadParam* raw = p.get();
    p->postMessage = [raw, &shown](const WorkerMessage& m) {
        shown.push_back(m);
        // The dialog answers later, from its own thread.
        std::thread([raw] { raw->MessageShown(); }).detach();
    };
    return p;
}

// A fingerprint of the whole image, for "unchanged" checks without a second 46 MB copy.
inline std::size_t imageDigest(const ConfigImage& image) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(image.data()), ConfigImage::size()));
}

// An image whose every byte of blocks 0 to 55 is a pattern of `seed`, with counts the
// session keeps as they are.
inline ConfigImage patternImage(std::uint32_t seed) {
    ConfigImage image;
    for (std::uint32_t i = 0; i < 56 * kBlockSize; ++i)
        *image.at(i) = static_cast<std::uint8_t>((i * 7 + seed * 131 + (i >> 11) * seed) & 0xFF);
    setU16le(image.at(kChannelCountAt), 100);
    *image.at(kZoneCountAt) = 12;
    setU32le(image.at(kLocalContactCountAt), 0);
    return image;
}

// Puts `count` local contacts (patterned records and the header count) into the image.
inline void putLocalContacts(ConfigImage& image, std::uint32_t count, std::uint32_t seed) {
    setU32le(image.at(kLocalContactCountAt), count);
    for (std::uint32_t i = 4; i < kLocalContactHeaderSize; ++i)
        *image.at(kLocalContactAreaAt + i) = static_cast<std::uint8_t>(seed + i);
    for (std::uint32_t r = 0; r < count; ++r) {
        std::uint8_t* at = image.at(localContactAddress(static_cast<int>(r)));
        for (std::uint32_t k = 0; k < kLocalContactRecordSize; ++k)
            at[k] = static_cast<std::uint8_t>(r * 5 + k * 3 + seed);
    }
}

}  // namespace cw::test
