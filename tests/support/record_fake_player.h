#pragma once
// A sound player for tests (CI has no sound device): it records every request, can be told
// to refuse the next opens (with its words, its fault and the file the fault concerns), and
// notes the size of the file it was given when opened.

#include <filesystem>
#include <string>
#include <vector>

#include "record/gui/record_player.h"

namespace cw::test {

class FakeRecordPlayer : public RecordPlayer {
  public:
    struct Log {
        std::vector<std::string> calls;  // "open <path>", "play", "close"
        std::uintmax_t openedSize = 0;   // size of the last file opened
        int refuseOpens = 0;             // the next this many opens fail
        std::string refusal = "device busy";
        PlayerFault fault = PlayerFault::None;  // the reason of a refusal, beside its words
        std::string faultFile;                  // the file that reason concerns
        bool isOpen = false;
    };
    explicit FakeRecordPlayer(Log& log) : log_(log) {}

    bool open(const std::string& wavPath) override {
        log_.calls.push_back("open " + wavPath);
        if (log_.refuseOpens > 0) {
            --log_.refuseOpens;
            log_.isOpen = false;
            return false;
        }
        std::error_code ec;
        log_.openedSize = std::filesystem::file_size(wavPath, ec);
        log_.isOpen = true;
        return true;
    }
    void play() override { log_.calls.push_back("play"); }
    void close() override {
        log_.calls.push_back("close");
        log_.isOpen = false;
    }
    std::string errorText() const override { return log_.refusal; }
    PlayerFault fault() const override { return log_.fault; }
    std::string faultFile() const override { return log_.faultFile; }

  private:
    Log& log_;
};

}  // namespace cw::test
