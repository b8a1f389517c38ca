// A sound module for the tests of record's module loader, built twice: without the player's
// entry point (a broken module), and with it (the mended module). The mended module's player
// refuses every file with a text naming this module, so a test sees which module it got.

#ifdef CW_TEST_MODULE_HAS_PLAYER

#include <string>
#include <string_view>

#include "record/gui/record_player.h"

namespace {

class ModulePlayer final : public cw::RecordPlayer {
  public:
    bool open(const std::string& wavPath) override {
        error_ = "test module player: " + wavPath;
        return false;
    }
    void play() override {}
    void close() override {}
    std::string errorText() const override { return error_; }

  private:
    std::string error_;
};

}  // namespace

static_assert(std::string_view(cw::kSoundModuleEntry) == "cwMakeQtRecordPlayer");

extern "C" __attribute__((visibility("default"))) cw::RecordPlayer* cwMakeQtRecordPlayer() {
    return new ModulePlayer();
}

#else

// Something to load, but no player.
extern "C" __attribute__((visibility("default"))) int cwTestSoundModuleWithoutPlayer() {
    return 0;
}

#endif
