#pragma once
// A call's coded voice is stored packed, eight bits to a byte, most significant bit first. The
// decoder wants one byte per bit: "temp.bin" holds eight bytes of 0 or 1 for every voice byte.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/safe_file.h"

namespace cw {

// Voice bytes are read and unpacked this many at a time.
inline constexpr std::size_t kVoicePiece = 4096;

// Writes the eight bits of every byte of `voice` into `bits` (bit 7 first), each as 0 or 1.
// `bits` must hold 8 × voice.size() bytes.
void unpackVoiceBits(std::span<const std::uint8_t> voice, std::span<std::uint8_t> bits);

// Which file a failed writeVoiceBits could not use.
enum class VoiceFault {
    None,
    DataFile,              // the data file cannot be opened or read
    LengthBeyondDataFile,  // the call's length alone is more than the whole data file holds
    BitsFile,              // "temp.bin" cannot be made or written
};

// Creates `binPath` anew and fills it with the unpacked bits of the `length` voice bytes at
// `position` of the data file `dataPath`, reading kVoicePiece bytes at a time. Bytes the data
// file does not hold read as 0 (a call that runs past the end of the data file); but a
// length larger than the whole data file cannot belong to it and is refused before anything
// is written. `onPiece`, when set, sees the size of every piece. A missing data file (or one
// that is not a regular file), a negative position or length, or any read or write error is a
// failure; `fault`, when given, says which.
FileStatus writeVoiceBits(const std::string& dataPath, std::int64_t position, std::int64_t length,
                          const std::string& binPath,
                          const std::function<void(std::size_t)>& onPiece = {},
                          VoiceFault* fault = nullptr);

}  // namespace cw
