#pragma once
// Turning a stored call into "temp.wav": its voice bytes unpacked into "temp.bin", the decoder
// run on it into "temp.dat", and that PCM put behind a WAV header. Every step is checked: a
// call that cannot be decoded in full gives an error, never a short or silent file.

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/safe_file.h"
#include "record/decoder_run.h"

namespace cw {

struct WaveJob {
    std::string dataPath;       // the data file, "Data/Data.dat"
    std::int64_t position = 0;  // the call's voice bytes in it
    std::int64_t length = 0;
    std::string workFolder;  // where "temp.bin", "temp.dat" and "temp.wav" are written
    std::string decoder;     // the decoder program; empty: none was found
    std::chrono::milliseconds timeLimit = kDecoderTimeLimit;
};

enum class WaveError {
    None,
    NoWorkFolder,     // the private work folder could not be made
    DataFile,         // the data file could not be opened or read (see file)
    CallLength,       // the call's stored length is more than the whole data file holds
    Unpack,           // "temp.bin" could not be written (see file)
    DecoderNotFound,  // no decoder program anywhere it is looked for
    Decoder,          // the decoder failed (see decode)
    Wave,             // "temp.wav" could not be written (see file)
};

struct WaveResult {
    WaveError error = WaveError::None;
    FileStatus file;              // DataFile, Unpack, Wave
    DecodeResult decode;          // Decoder; on success its elapsed time
    std::uint32_t dataBytes = 0;  // PCM bytes in "temp.wav"
    std::uint32_t lengthMs = 0;   // its playing time
    std::string wavPath;          // the written "temp.wav"
    bool ok() const { return error == WaveError::None; }
};

// Runs every step on the calling thread (it may be a worker: no user interface is touched).
WaveResult makeWaveFile(const WaveJob& job);

}  // namespace cw
