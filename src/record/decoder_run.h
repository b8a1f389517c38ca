#pragma once
// The outside voice decoder turns "temp.bin" (one byte per coded bit) into "temp.dat" (16-bit
// PCM). It is run directly, never through a shell: program path, the fixed argument list
// "-dec temp.bin temp.dat", and the private work folder as its working folder, so no folder
// or file name can change what runs. The run is waited for, with a time limit.

#include <chrono>
#include <string>

namespace cw {

// The decoder program's file name.
inline constexpr const char* kDecoderName = "ambep2";
// How long a decode may take before it counts as failed.
inline constexpr std::chrono::milliseconds kDecoderTimeLimit{60'000};

// Why a decoder cannot be used. The words for each are the program's own and come from the
// language file where the message is put together (decoderFaultKey); `system` holds what the
// system said, if anything ("Permission denied", an exit status, a signal, a duration).
enum class DecoderFault {
    None,
    CannotStart,           // the program could not be started, or cannot be: system's reason
    NotARegularFile,       // the program named is not a regular file
    CannotBeLookedAt,      // the path could not be looked at: system's reason
    FolderNotSearchable,   // the folder named may not be searched: system's reason
    FolderWithoutDecoder,  // the folder named holds no decoder
    StillRunning,          // still running at the time limit (then ended): the limit
    ExitStatus,            // ended with a non-zero exit status: the status
    Signal,                // ended by a signal: the signal
    NotWritten,            // ended well, but wrote no output
    OutputIsFifo,          // its output is not a regular file but ...
    OutputIsSocket,
    OutputIsDevice,
    OutputIsFolder,
    OutputIsSpecial,
};

struct DecoderReason {
    DecoderFault fault = DecoderFault::None;
    std::string system;  // the system's words, in the system's encoding; empty: none
    bool operator==(const DecoderReason&) const = default;
};

// The language key of the program's words for `fault` ("" for None).
const char* decoderFaultKey(DecoderFault fault);

// What the search for the decoder gave: the decoder, or when none was found and the setting
// names one that cannot be run, that one and why.
struct DecoderSearch {
    std::string path;      // the decoder to run; empty when none was found
    std::string named;     // none found: the program (or folder) the setting names, when it
                           // cannot be run; else empty
    DecoderReason reason;  // why it cannot
};

// Where the decoder is: "ambep2" in `programFolder`, else in a folder of `pathVariable` (a
// PATH value; empty entries, which would mean the current folder, are skipped), else
// `decoderSetting` (a program, or a folder holding "ambep2"; relative to `programFolder`).
// Only an executable regular file counts.
DecoderSearch findDecoder(const std::string& programFolder, const std::string& pathVariable,
                          const std::string& decoderSetting);

enum class DecodeError {
    None,
    CannotStart,  // the program could not be started
    TimedOut,     // still running at the time limit (it is then ended)
    Failed,       // ended with a non-zero status or by a signal
    NoOutput,     // ended well but left no regular "temp.dat" (none, a FIFO, a device, ...)
};

struct DecodeResult {
    DecodeError error = DecodeError::None;
    int detail = 0;  // errno when it could not start; exit status or signal when it failed
    std::chrono::microseconds elapsed{0};  // from the start to the observed end
    // What a message names on failure: the decoder program, or for NoOutput its output file;
    // and why.
    std::string file;
    DecoderReason reason;
    bool ok() const { return error == DecodeError::None; }
};

// Deletes "temp.dat" in `workDir`, then runs `decoder` -dec temp.bin temp.dat in `workDir`
// and waits at most `limit` for it.
DecodeResult runDecoder(const std::string& decoder, const std::string& workDir,
                        std::chrono::milliseconds limit);

}  // namespace cw
