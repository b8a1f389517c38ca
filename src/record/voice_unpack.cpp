/*
 * Turns a call's packed voice bytes into the decoder's one-byte-per-bit file. writeVoiceBits
 * checks the position and length, opens the data file and creates the bits file. It then reads the
 * span in kVoicePiece pieces through readAtOrZero, expands each piece with unpackVoiceBits and its
 * table, and appends the result. The fault is set before each stage, so an early return reports
 * the stage that failed.
 */
#include "record/voice_unpack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/file_reader.h"
#include "platform/unique_fd.h"

namespace cw {
namespace {

// For every byte value, its eight unpacked bytes in file order (bit 7 first).
constexpr std::array<std::array<std::uint8_t, 8>, 256> kBitTable = [] {
    // Built at compile time; for v = 5 (00000101) the row is 0,0,0,0,0,1,0,1.
    std::array<std::array<std::uint8_t, 8>, 256> t{};
    for (int v = 0; v < 256; ++v)
        for (int b = 0; b < 8; ++b) t[v][b] = static_cast<std::uint8_t>((v >> (7 - b)) & 1);
    return t;
}();

// Reads up to dest.size() bytes at `offset`; what lies past the end of the file stays 0.
int readAtOrZero(int fd, std::int64_t offset, std::span<std::uint8_t> dest) {
    // Zeroing first makes any bytes past the end of the file read as 0. The return value is 0, or
    // the errno of a failed read.
    std::memset(dest.data(), 0, dest.size());
    std::size_t done = 0;
    while (done < dest.size()) {
        const ssize_t n = ::pread(fd, dest.data() + done, dest.size() - done,
                                  static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;  // end of the data file
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

// Copies one eight-byte table row per voice byte, so 3 voice bytes fill 24 bytes of bits.
void unpackVoiceBits(std::span<const std::uint8_t> voice, std::span<std::uint8_t> bits) {
    std::uint8_t* out = bits.data();
    for (std::uint8_t v : voice) {
        std::memcpy(out, kBitTable[v].data(), 8);
        out += 8;
    }
}

FileStatus writeVoiceBits(const std::string& dataPath, std::int64_t position, std::int64_t length,
                          const std::string& binPath,
                          const std::function<void(std::size_t)>& onPiece, VoiceFault* fault) {
    VoiceFault ignored = VoiceFault::None;
    // Without a fault pointer, the stages are written to a local that nothing reads.
    VoiceFault& which = fault ? *fault : ignored;
    which = VoiceFault::DataFile;
    // The last test keeps position + length from overflowing, so every later position + done stays
    // in range.
    if (position < 0 || length < 0 || position > std::numeric_limits<std::int64_t>::max() - length)
        return FileStatus::failure(FileStep::Read, EINVAL);
    int raw = -1;
    if (FileStatus st = openRegularFile(dataPath, raw); !st) return st;
    UniqueFd data(raw);
    struct stat st {};
    if (::fstat(data.get(), &st) != 0) return FileStatus::failure(FileStep::Open, errno);
    if (length > static_cast<std::int64_t>(st.st_size)) {
        which = VoiceFault::LengthBeyondDataFile;
        return FileStatus::failure(FileStep::Read, EINVAL);
    }

    which = VoiceFault::BitsFile;
    // Made anew: whatever stood under the name (a FIFO, a link) is not written through.
    ::unlink(binPath.c_str());
    UniqueFd bin(
        ::open(binPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (bin.get() < 0) return FileStatus::failure(FileStep::Open, errno);

    std::vector<std::uint8_t> voice(kVoicePiece);
    std::vector<std::uint8_t> bits(8 * kVoicePiece);
    for (std::int64_t done = 0; done < length;) {
        // For a length of 10000 the pieces are 4096, 4096 and 1808 bytes.
        const auto piece = static_cast<std::size_t>(
            std::min<std::int64_t>(length - done, static_cast<std::int64_t>(kVoicePiece)));
        if (int e = readAtOrZero(data.get(), position + done, {voice.data(), piece})) {
            which = VoiceFault::DataFile;
            return FileStatus::failure(FileStep::Read, e);
        }
        unpackVoiceBits({voice.data(), piece}, {bits.data(), 8 * piece});
        if (int e = writeAll(bin.get(), {bits.data(), 8 * piece}))
            return FileStatus::failure(FileStep::Write, e);
        if (onPiece) onPiece(piece);
        done += static_cast<std::int64_t>(piece);
    }
    // A failure on close counts as a write failure on the bits file; the fault returns to None
    // only after the close succeeds.
    if (bin.closeChecked() != 0) return FileStatus::failure(FileStep::Write, errno);
    which = VoiceFault::None;
    return {};
}

}  // namespace cw
