#pragma once
// The simulated radio on a pseudo-terminal, for end-to-end runs through the real serial
// code: the software opens the terminal's slave side as its serial device. The server keeps
// a slave descriptor of its own open so that the software's close and reopen never hang the
// line up, publishes a stable path (a symbolic link) to the slave, paces its answers to a
// baud rate and can write a transcript line per frame.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "radiosim/lib/engine.h"
#include "radiosim/lib/output_queue.h"

namespace cw::radiosim {

struct PtyOptions {
    std::string linkPath;        // symbolic link to the slave; empty = none
    int baud = 0;                // answers paced to this rate; 0 = no pacing
    std::string transcriptPath;  // one line per frame appended here; empty = none
};

class PtyServer {
  public:
    PtyServer(Engine engine, PtyOptions options);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Opens the pseudo-terminal (raw mode) and publishes the link.
    bool start(std::string& error);
    const std::string& devicePath() const { return device_; }
    // The link when one was asked for, else the device.
    const std::string& publishedPath() const;
    // Serves until stop becomes true (checked at least every 100 ms).
    void run(const std::atomic<bool>& stop);
    const Engine& engine() const { return engine_; }

  private:
    std::int64_t nowUs() const;
    void handleInput(const std::uint8_t* data, std::size_t n);
    void sendDue();
    // When the loop should next wake to hand over arrived bytes, or nothing when none are due.
    std::optional<std::int64_t> nextWakeUs() const;
    void logNewEntries();

    Engine engine_;
    PtyOptions options_;
    OutputQueue out_;
    int master_ = -1;
    int slave_ = -1;
    std::string device_;
    bool linked_ = false;
    std::int64_t startUs_ = 0;
    std::int64_t inLineFreeUs_ = 0;
    Bytes unsent_;
    bool writeBlocked_ = false;  // the terminal's queue was full on the last write
    std::FILE* transcript_ = nullptr;
    std::size_t logged_ = 0;
    std::size_t violationsLogged_ = 0;
};

}  // namespace cw::radiosim
