#pragma once
// What `record` needs of a sound player: open one WAV file, play it from the start, close it
// (so the file is no longer held), and the reason when opening failed. Playing runs on by
// itself; nobody waits for it. The program uses the Qt Multimedia player; tests put in a fake
// that records what it is asked.

#include <memory>
#include <string>

namespace cw {

class RecordPlayer {
  public:
    virtual ~RecordPlayer() = default;
    // Opens `wavPath` (closing whatever was open); false when it cannot be played.
    virtual bool open(const std::string& wavPath) = 0;
    virtual void play() = 0;
    // Stops and lets go of the file; harmless when nothing is open.
    virtual void close() = 0;
    // Why the last open failed, in the player's own words (UTF-8).
    virtual std::string errorText() const = 0;
};

// The player built on Qt Multimedia. It lives in the sound module (kSoundModule, beside the
// program or in the "Record" folder beside it), loaded at the first call so that the program
// starts without Qt Multimedia; when the module cannot be loaded, the player returned fails
// every open and says why.
std::unique_ptr<RecordPlayer> makeQtRecordPlayer();

// The sound module's file name and its entry point, an extern "C" function that returns a new
// player owned by the caller.
inline constexpr const char* kSoundModule = "record-sound.so";
inline constexpr const char* kSoundModuleEntry = "cwMakeQtRecordPlayer";

}  // namespace cw
