/*
 * Builds a Transport and a RadioProtocol on top of one ScriptedLink that runs on a VirtualClock,
 * so tests can script the radio's side and check what the program asked for. The transport's link
 * factory records each LinkRequest and hands out a LinkProxy to the same fixture-owned link, so
 * every reopen reaches the same script. comSettings and usbSettings give the two CommType values
 * that the tests switch between.
 */
#pragma once
// A transport and a protocol over one scripted link in virtual time.

#include <memory>
#include <vector>

#include "link/radio_protocol.h"
#include "link/transport.h"
#include "support/scripted_link.h"

namespace cw::test {

inline LinkSettings comSettings() {
    LinkSettings s;
    s.CommType = 0;
    s.com = 1;
    s.btl = 3;
    return s;
}

inline LinkSettings usbSettings() {
    LinkSettings s;
    s.CommType = 1;
    return s;
}

struct ScriptedRadio {
    // Members are initialised in declaration order, so clock and link already exist when transport
    // takes clock and when the factory below refers to link.
    explicit ScriptedRadio(LinkSettings settings = comSettings(),
                           TransportOptions transportOptions = TransportOptions::mainProgram(),
                           ProtocolOptions protocolOptions = ProtocolOptions::mainProgram())
        : transport(settings, transportOptions, clock), protocol(transport, protocolOptions) {
        // Each open pushes its request first, so a test can check which device was asked for even
        // when the open then fails.
        transport.setLinkFactory([this](const LinkRequest& r) {
            requests.push_back(r);
            return std::make_unique<LinkProxy>(link);
        });
    }

    // Opens the link and forgets the bookkeeping of the open.
    bool open() {
        // OpenPort returns 1 on success. The counters are zeroed afterwards, so later checks count
        // only the opens, closes and purges that follow the test's own actions.
        bool ok = transport.OpenPort() == 1;
        link.opens = 0;
        link.closes = 0;
        link.purges = 0;
        return ok;
    }

    // These three must stay declared before transport and protocol, because the constructor hands
    // them to those members.
    VirtualClock clock;
    ScriptedLink link{clock};
    std::vector<LinkRequest> requests;
    Transport transport;
    RadioProtocol protocol;
};

}  // namespace cw::test
