/*
 * Builds the 44-byte WAV header for the decoder's 16-bit mono 8 kHz PCM, then writes it ahead of a
 * byte-for-byte copy of the PCM file. writeWavFile sizes the header from an fstat of the already
 * open PCM file and copies exactly that many bytes, so the header and the body agree.
 * saveWavFileAs copies the finished file to a chosen name through replaceFile.
 */
#include "record/wav_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/file_reader.h"
#include "platform/unique_fd.h"

namespace cw {
namespace {

void putLe(std::uint8_t* at, std::uint32_t value, int bytes) {
    // Writes the low byte first; the value 36 over 4 bytes gives 24 00 00 00 in hex.
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::array<std::uint8_t, kWavHeaderSize> wavHeader(std::uint32_t dataBytes) {
    constexpr std::uint32_t kRate = 8000;
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBits = 16;
    // Two bytes per sample frame give a byte rate of 8000 × 2 = 16000. One second of PCM (16000
    // bytes) therefore gives a RIFF size of 16036, because 36 counts the header bytes after the
    // RIFF size field (44 − 8).
    constexpr std::uint32_t kAlign = kChannels * kBits / 8;
    std::array<std::uint8_t, kWavHeaderSize> h{};
    auto text = [&](std::size_t at, const char(&s)[5]) {
        for (int i = 0; i < 4; ++i) h[at + i] = static_cast<std::uint8_t>(s[i]);
    };
    text(0, "RIFF");
    putLe(&h[4], dataBytes + 36, 4);
    text(8, "WAVE");
    text(12, "fmt ");
    putLe(&h[16], 16, 4);  // size of the format chunk
    putLe(&h[20], 1, 2);   // PCM
    putLe(&h[22], kChannels, 2);
    putLe(&h[24], kRate, 4);
    putLe(&h[28], kRate * kAlign, 4);
    putLe(&h[32], kAlign, 2);
    putLe(&h[34], kBits, 2);
    text(36, "data");
    putLe(&h[40], dataBytes, 4);
    return h;
}

FileStatus writeWavFile(const std::string& pcmPath, const std::string& wavPath,
                        std::uint32_t& dataBytes) {
    dataBytes = 0;
    // The decoder's output: whatever it left under the name, only a regular file is read.
    int raw = -1;
    if (FileStatus opened = openRegularFile(pcmPath, raw); !opened) return opened;
    UniqueFd pcm(raw);
    struct stat st {};
    if (::fstat(pcm.get(), &st) != 0) return FileStatus::failure(FileStep::Open, errno);
    // The RIFF size field must hold the PCM length + 36.
    if (st.st_size > static_cast<off_t>(UINT32_MAX - 36))
        return FileStatus::failure(FileStep::Read, EFBIG);
    const auto size = static_cast<std::uint32_t>(st.st_size);

    ::unlink(wavPath.c_str());
    // The old wavPath is unlinked first, and O_EXCL with O_NOFOLLOW then refuses to write through
    // anything recreated under the name.
    UniqueFd wav(
        ::open(wavPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (wav.get() < 0) return FileStatus::failure(FileStep::Open, errno);
    const auto header = wavHeader(size);
    if (int e = writeAll(wav.get(), header)) return FileStatus::failure(FileStep::Write, e);

    // Copy exactly the length the header promises, even if the file changes meanwhile.
    std::vector<std::uint8_t> buf(64 * 1024);
    std::uint32_t done = 0;
    while (done < size) {
        // want never exceeds what is left, so done stops exactly at size and the body never
        // exceeds the length in the header.
        const std::size_t want = std::min<std::size_t>(buf.size(), size - done);
        const ssize_t n = ::read(pcm.get(), buf.data(), want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileStatus::failure(FileStep::Read, errno);
        }
        if (n == 0) return FileStatus::failure(FileStep::Read, EIO);  // shrank under us
        if (int e = writeAll(wav.get(), {buf.data(), static_cast<std::size_t>(n)}))
            return FileStatus::failure(FileStep::Write, e);
        done += static_cast<std::uint32_t>(n);
    }
    if (wav.closeChecked() != 0) return FileStatus::failure(FileStep::Write, errno);
    // dataBytes stays 0 on every failure and is set only after the file is closed.
    dataBytes = size;
    return {};
}

FileStatus saveWavFileAs(const std::string& wavPath, const std::string& target) {
    struct stat st {};
    if (::stat(wavPath.c_str(), &st) != 0) return FileStatus::failure(FileStep::Open, errno);
    // The buffer is sized from the stat. When readFileInto reports fewer bytes than that, nothing
    // is written to target.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    if (FileStatus r = readFileInto(wavPath, bytes, got); !r) return r;
    if (got != bytes.size()) return FileStatus::failure(FileStep::Read, EIO);
    return replaceFile(target, bytes);
}

}  // namespace cw
