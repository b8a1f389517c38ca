#pragma once
// The simulated radio on a pseudo-terminal, served from a thread of the test: the code under
// test opens device() like any serial port.

#include <atomic>
#include <string>
#include <thread>

#include "radiosim/lib/pty_server.h"
#include "radiosim/lib/scenario.h"

namespace cw::test {

class PtyRadio {
  public:
    explicit PtyRadio(const radiosim::Scenario& scenario)
        : server_(scenario.makeEngine(), radiosim::PtyOptions{"", scenario.baudRate(), ""}) {
        std::string error;
        ok_ = server_.start(error);
        if (ok_) thread_ = std::thread([this] { server_.run(stop_); });
    }
    ~PtyRadio() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    bool ok() const { return ok_; }
    const std::string& device() const { return server_.devicePath(); }

  private:
    radiosim::PtyServer server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    bool ok_ = false;
};

}  // namespace cw::test
