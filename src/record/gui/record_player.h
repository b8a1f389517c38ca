#pragma once
// What `record` needs of a sound player: open one WAV file, play it from the start, close it
// (so the file is no longer held), and the reason when opening failed. Playing runs on by
// itself; nobody waits for it. The program uses the Qt Multimedia player; tests put in a fake
// that records what it is asked.

#include <functional>
#include <memory>
#include <string>

namespace cw {

// Why a player could not open a file, when the reason is one the program words itself: the
// words come from the language file where the message is put together (playerFaultKey), never
// from the sound module. The player's or the system's own words (errorText) and the file the
// fault concerns (faultFile) follow them.
enum class PlayerFault {
    None,               // no fault of the program's own: the player's words (errorText) alone
    NoOutputDevice,     // the system has no sound output device
    CannotPlay,         // the sound file was refused, with the player's words if it gave any
    ModuleNotFound,     // no sound module where the program looks for it
    ModuleCannotLoad,   // the sound module (or a library it needs) cannot be loaded
    ModuleHasNoPlayer,  // the sound module lacks the player's entry point
};

// The language key of the program's words for `fault` ("" for None).
const char* playerFaultKey(PlayerFault fault);

class RecordPlayer {
  public:
    virtual ~RecordPlayer() = default;
    // Opens `wavPath` (closing whatever was open); false when it cannot be played.
    virtual bool open(const std::string& wavPath) = 0;
    virtual void play() = 0;
    // Stops and lets go of the file; harmless when nothing is open.
    virtual void close() = 0;
    // Why the last open failed, in the player's own words (UTF-8); empty when it has none
    // beside its fault.
    virtual std::string errorText() const = 0;
    // The program's own reason for the last failed open, if it has one.
    virtual PlayerFault fault() const { return PlayerFault::None; }
    // The file that reason concerns (system encoding), or empty.
    virtual std::string faultFile() const { return {}; }
    // True for the stand-in of a sound module that could not be loaded: a new player may
    // find the module (its missing libraries installed meanwhile).
    virtual bool moduleMissing() const { return false; }
};

// The player built on Qt Multimedia. It lives in the sound module (kSoundModule, beside the
// program or in the "Record" folder beside it), loaded at the first call so that the program
// starts without Qt Multimedia; when the module cannot be loaded, the player returned fails
// every open, says why (its fault, the module's path and the system's words) and is
// moduleMissing(), and the next call looks for the module again.
std::unique_ptr<RecordPlayer> makeQtRecordPlayer();

// Why the sound module could not be had: the fault, the module's path and the system's words.
struct SoundModuleError {
    PlayerFault fault = PlayerFault::None;
    std::string file;
    std::string system;
};

// Tests put in their own loader of the sound module (a module once loaded stays for the run,
// so the real one cannot be made to fail again): a player, or null with the reason in `error`.
// An empty loader returns to the real one.
using SoundModuleLoader = std::function<std::unique_ptr<RecordPlayer>(SoundModuleError& error)>;
void setSoundModuleLoaderForTesting(SoundModuleLoader loader);

// The sound module's file name and its entry point, an extern "C" function that returns a new
// player owned by the caller.
inline constexpr const char* kSoundModule = "record-sound.so";
inline constexpr const char* kSoundModuleEntry = "cwMakeQtRecordPlayer";

}  // namespace cw
