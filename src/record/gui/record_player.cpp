#include "record/gui/record_player.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/paths.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

using MakePlayer = RecordPlayer* (*)();

// Stands in for the player when the sound module cannot be loaded: nothing opens, and the
// reason is the fault every open gives.
class MissingPlayer final : public RecordPlayer {
  public:
    explicit MissingPlayer(SoundModuleError reason) : reason_(std::move(reason)) {}
    bool open(const std::string&) override { return false; }
    void play() override {}
    void close() override {}
    std::string errorText() const override { return reason_.system; }
    PlayerFault fault() const override { return reason_.fault; }
    std::string faultFile() const override { return reason_.file; }
    bool moduleMissing() const override { return true; }

  private:
    SoundModuleError reason_;
};

// Loads the sound module: its entry point, or null with `error` set. A module once loaded
// stays for the rest of the run (its players and Qt's media objects may outlive any caller);
// one that could not be loaded is looked for again at the next call.
MakePlayer loadSoundModule(SoundModuleError& error) {
    static MakePlayer make = nullptr;
    if (make) return make;
    const fs::path folder = programDir();
    // Beside record; a program of the folder above (chanwright's folder holds "Record") finds
    // it in "Record".
    std::error_code ec;
    for (const fs::path& path : {folder / kSoundModule, folder / "Record" / kSoundModule}) {
        if (!fs::is_regular_file(path, ec)) continue;
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            error = {PlayerFault::ModuleCannotLoad, path.string(), why ? why : ""};
            return nullptr;
        }
        make = reinterpret_cast<MakePlayer>(::dlsym(handle, kSoundModuleEntry));
        if (!make) {
            error = {PlayerFault::ModuleHasNoPlayer, path.string(), {}};
            // Let go of it: while it is open, dlopen of this path gives the same object back,
            // and a mended module copied in would not be seen before a restart.
            ::dlclose(handle);
        }
        return make;
    }
    error = {PlayerFault::ModuleNotFound, (folder / kSoundModule).string(), {}};
    return nullptr;
}

SoundModuleLoader& loaderForTesting() {
    static SoundModuleLoader loader;
    return loader;
}

}  // namespace

const char* playerFaultKey(PlayerFault fault) {
    switch (fault) {
        case PlayerFault::None:
            return "";
        case PlayerFault::NoOutputDevice:
            return "IDS_NO_AUDIO_DEVICE";
        case PlayerFault::CannotPlay:
            return "IDS_SOUND_CANNOT_PLAY";
        case PlayerFault::ModuleNotFound:
            return "IDS_SOUND_MODULE_NOT_FOUND";
        case PlayerFault::ModuleCannotLoad:
            return "IDS_SOUND_MODULE_LOAD_FAILED";
        case PlayerFault::ModuleHasNoPlayer:
            return "IDS_SOUND_MODULE_NO_PLAYER";
    }
    return "";
}

std::unique_ptr<RecordPlayer> makeQtRecordPlayer() {
    SoundModuleError error;
    if (const SoundModuleLoader& load = loaderForTesting()) {
        if (std::unique_ptr<RecordPlayer> player = load(error)) return player;
    } else if (MakePlayer make = loadSoundModule(error)) {
        return std::unique_ptr<RecordPlayer>(make());
    }
    return std::make_unique<MissingPlayer>(error);
}

void setSoundModuleLoaderForTesting(SoundModuleLoader loader) {
    loaderForTesting() = std::move(loader);
}

}  // namespace cw
