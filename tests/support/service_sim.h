#pragma once
// The service exchanges (embedded data, calibration, test values) against the in-process
// simulated radio: a transport that reaches the radio, and the radio's transcript as short
// lines ("Info 6", "W 0x200000 2048") for exact frame-order checks.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "link/transport.h"
#include "radiosim/lib/scenario.h"
#include "radiosim/lib/sim_link.h"
#include "support/scripted_link.h"

namespace cw::test {

struct ServiceSim {
    explicit ServiceSim(const radiosim::Scenario& s) : scenario(s), link(s) {}

    LinkSettings settings() const {
        LinkSettings st;
        st.CommType = 0;
        st.comdevice = "/dev/simulated-radio";
        return st;
    }
    // Hands the transport a link onto the one simulated radio (the radio outlives every open).
    LinkFactory factory() {
        return [this](const LinkRequest&) { return std::make_unique<LinkProxy>(link); };
    }
    std::unique_ptr<Transport> transport() {
        auto t =
            std::make_unique<Transport>(settings(), TransportOptions::mainProgram(), link.clock());
        t->setLinkFactory(factory());
        return t;
    }

    // The frames the radio received, one short line each; acknowledge bytes left out.
    std::vector<std::string> frames() const {
        std::vector<std::string> out;
        for (const auto& e : link.transcript()) {
            using K = radiosim::FrameKind;
            if (e.kind == K::Ack) continue;
            std::string line(radiosim::kindName(e.kind));
            char extra[48];
            switch (e.kind) {
                case K::InfoQuery:
                    line += " " + std::to_string(e.address);
                    break;
                case K::Read:
                case K::ReadLong:
                case K::ReadIdentity:
                case K::Write:
                case K::WriteLong:
                case K::WriteIdentity:
                    std::snprintf(extra, sizeof extra, " 0x%X %u", e.address, e.length);
                    line += extra;
                    break;
                case K::TestRead:
                case K::TestWrite:
                case K::TestStore:
                    line += " " + std::to_string(e.address);
                    break;
                default:
                    break;
            }
            out.push_back(line);
        }
        return out;
    }
    int count(radiosim::FrameKind kind) {
        return link.withEngine([kind](radiosim::Engine& e) { return e.count(kind); });
    }
    radiosim::Radio radio() {
        return link.withEngine([](radiosim::Engine& e) { return e.radio(); });
    }

    radiosim::Scenario scenario;
    radiosim::SimLink link;
};

// A fault on the nth frame of a kind and the `times` - 1 after it (0: every one from nth on).
inline radiosim::Fault simFault(radiosim::FrameKind kind, int nth, radiosim::FaultType type,
                                int times = 1) {
    radiosim::Fault f;
    f.kind = kind;
    f.nth = nth;
    f.times = times;
    f.type = type;
    return f;
}

// The frames of waking the radio for a service exchange.
inline std::vector<std::string> wakeFrames() {
    return {"PSEARCH", "SYSINFO"};
}
// The family-word handshake after the preamble.
inline std::vector<std::string> handshakeFrames() {
    return {"Preamble", "KTX4471", "Step02", "Step06"};
}

inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace cw::test
