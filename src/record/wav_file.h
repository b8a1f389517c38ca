#pragma once
// The decoder writes bare PCM ("temp.dat": 16-bit mono samples, 8,000 a second); players and
// other programs want a WAV file, so "temp.wav" is that PCM behind the canonical 44-byte header.

#include <array>
#include <cstdint>
#include <string>

#include "platform/safe_file.h"

namespace cw {

inline constexpr std::size_t kWavHeaderSize = 44;

// The RIFF WAVE header for `dataBytes` bytes of 16-bit mono PCM at 8,000 samples a second:
// RIFF size = dataBytes + 36, data size = dataBytes. Sizes above 32 bits do not fit a WAV file.
std::array<std::uint8_t, kWavHeaderSize> wavHeader(std::uint32_t dataBytes);

// How long `dataBytes` of that PCM play, in milliseconds: 16 bytes a millisecond.
inline std::uint32_t playbackLengthMs(std::uint32_t dataBytes) {
    return dataBytes / 16;
}

// Writes `wavPath` anew: the header, then the bytes of `pcmPath` unchanged. `dataBytes`
// receives the PCM length. A missing PCM file, one too large for a WAV file, or any read or
// write error is a failure.
FileStatus writeWavFile(const std::string& pcmPath, const std::string& wavPath,
                        std::uint32_t& dataBytes);

// Save As: replaces (or creates) `target` with a copy of `wavPath` through a temporary file
// beside it and a rename, so a failed save reports its step and leaves an old `target` whole.
FileStatus saveWavFileAs(const std::string& wavPath, const std::string& target);

}  // namespace cw
