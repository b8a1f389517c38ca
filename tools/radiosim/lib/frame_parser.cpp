/*
 * Buffers incoming bytes and cuts complete frames off the front. append adds bytes; next asks
 * measure how many bytes the frame at pos_ needs, hands out that many once all are buffered, and
 * advances pos_. The first byte picks the layout, and the mode passed to each next call decides
 * whether 'R', 'W' and 'S' are read as test frames or memory frames. A byte that starts no frame
 * goes out as a one-byte Unknown frame, so parsing always moves on.
 */
#include "radiosim/lib/frame_parser.h"

#include <array>
#include <cstring>
#include <string_view>

namespace cw::radiosim {
namespace {

struct Word {
    std::string_view text;
    FrameKind kind;
};

constexpr std::array<Word, 7> kWords = {{
    {"PSEARCH", FrameKind::Search},
    {"PASSSTA", FrameKind::PasswordState},
    {"PASWORD", FrameKind::PasswordWord},
    {"PCTESTM", FrameKind::TestMode},
    {"SYSINFO", FrameKind::SysInfo},
    {"KTX4471", FrameKind::FamilyWord},
    {"DEL-RCD", FrameKind::DeleteRecords},
}};

constexpr std::uint8_t kPreamble[5] = {0xFF, 0xFF, 0xFF, 0xFF, 0x0C};

}  // namespace

void FrameParser::append(const std::uint8_t* data, std::size_t n) {
    // When everything buffered has been handed out, the buffer is emptied outright. Otherwise it
    // is compacted only once more than 65536 bytes, and more than half of it, have been consumed,
    // which spreads the cost of the erase over many frames.
    if (pos_ > 0 && pos_ == buf_.size()) {
        buf_.clear();
        pos_ = 0;
    } else if (pos_ > 65536 && pos_ * 2 > buf_.size()) {
        buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(pos_));
        pos_ = 0;
    }
    buf_.insert(buf_.end(), data, data + n);
}

void FrameParser::clear() {
    buf_.clear();
    pos_ = 0;
}

std::size_t FrameParser::measure(Mode mode, Frame& f) const {
    const std::uint8_t* p = buf_.data() + pos_;
    const std::size_t have = buf_.size() - pos_;
    const std::uint8_t b0 = p[0];

    // A seven-letter word: wait while the bytes so far still start some word; give up on
    // the first byte as soon as they cannot, so that noise never swallows the next frame.
    auto word = [&]() -> std::size_t {
        // For example, "PSE" is a prefix of a word, so this returns 0 and waits for more bytes.
        // "PXQ" starts no word, so only its 'P' becomes an Unknown frame.
        bool prefix = false;
        for (const Word& w : kWords) {
            const std::size_t k = have < w.text.size() ? have : w.text.size();
            if (std::memcmp(p, w.text.data(), k) != 0) continue;
            if (k == w.text.size()) {
                f.kind = w.kind;
                return w.text.size();
            }
            prefix = true;
        }
        if (prefix) return 0;
        f.kind = FrameKind::Unknown;
        return 1;
    };
    // A frame with a data part whose length sits at header bytes lenAt, lenAt + 1.
    auto withData = [&](FrameKind kind, std::size_t header, std::size_t lenAt) -> std::size_t {
        if (have < header) return 0;
        f.kind = kind;
        // The total is the header plus the length field: a 'W' header whose length field reads 16
        // makes a 22-byte frame.
        f.length = getLe(p + lenAt, 2);
        f.headerSize = header;
        return header + f.length;
    };
    auto testFrame = [&](FrameKind kind, bool hasValue) -> std::size_t {
        if (have < 5) return 0;
        f.kind = kind;
        f.address = p[3];
        f.length = p[4];
        f.headerSize = 5;
        return hasValue ? 5 + f.length : 5;
    };

    switch (b0) {
        case 'P':
            if (have < 2) return 0;
            // A password frame is always 10 bytes; next checks whether all of them have arrived.
            if (p[1] == 'R' || p[1] == 'W') {
                f.kind = FrameKind::Password;
                f.address = p[1];
                return 10;
            }
            return word();
        case 'S':
            if (have < 2) return 0;
            // 'S' followed by 'Y' can only start a word, so it is tested as one before any of the
            // write layouts.
            if (p[1] == 'Y') return word();
            if (mode == Mode::Test) return testFrame(FrameKind::TestStore, true);
            // An identity address is byte 1 shifted left by 12, plus the low nibble of byte 2
            // shifted left by 8, plus byte 3. Bytes 01 23 45 give 0x1345.
            if (have >= 4) f.address = (std::uint32_t{p[1]} << 12) | ((p[2] & 0x0Fu) << 8) | p[3];
            return withData(FrameKind::WriteIdentity, 6, 4);
        case 'K':
        case 'D':
            return word();
        case 'V':
            if (have < 5) return 0;
            // A version query is recognised by its trailing 0A 0D. Failing that, three zero bytes
            // mark an information query, and any other 'V' frame becomes five bytes of Unknown.
            if (p[3] == 0x0A && p[4] == 0x0D) {
                f.kind = FrameKind::VersionQuery;
                f.address = ((p[1] & 0x0Fu) << 8) | p[2];
            } else if (p[1] == 0 && p[2] == 0 && p[3] == 0) {
                f.kind = FrameKind::InfoQuery;
                f.address = p[4];
            } else {
                f.kind = FrameKind::Unknown;
            }
            return 5;
        case 'R':
            if (mode == Mode::Test) return testFrame(FrameKind::TestRead, false);
            if (have < 6) return 0;
            f.kind = FrameKind::Read;
            f.address = getLe(p + 1, 3);
            f.length = getLe(p + 4, 2);
            return 6;
        case 'L':
            if (have < 7) return 0;
            f.kind = FrameKind::ReadLong;
            f.address = getLe(p + 1, 4);
            f.length = getLe(p + 5, 2);
            return 7;
        case 'G':
            if (have < 6) return 0;
            f.kind = FrameKind::ReadIdentity;
            f.address = (std::uint32_t{p[1]} << 12) | ((p[2] & 0x0Fu) << 8) | p[3];
            f.length = getLe(p + 4, 2);
            return 6;
        case 'W':
            if (mode == Mode::Test) return testFrame(FrameKind::TestWrite, true);
            if (have >= 4) f.address = getLe(p + 1, 3);
            return withData(FrameKind::Write, 6, 4);
        case 'M':
            if (have >= 5) f.address = getLe(p + 1, 4);
            return withData(FrameKind::WriteLong, 7, 5);
        case 0xFF: {
            const std::size_t k = have < 5 ? have : 5;
            // Bytes that match the preamble so far wait for more; at the first mismatch only one
            // byte is dropped, as Unknown.
            if (std::memcmp(p, kPreamble, k) != 0) {
                f.kind = FrameKind::Unknown;
                return 1;
            }
            if (k < 5) return 0;
            f.kind = FrameKind::Preamble;
            return 5;
        }
        case 0x02:
            f.kind = FrameKind::HandshakeStep2;
            return 1;
        case 0x06:
            f.kind = FrameKind::Ack;
            return 1;
        default:
            f.kind = FrameKind::Unknown;
            return 1;
    }
}

std::optional<Frame> FrameParser::next(Mode mode) {
    if (pending() == 0) return std::nullopt;
    Frame f;
    const std::size_t need = measure(mode, f);
    // Nothing is consumed here, so on the next call the same bytes are measured again, possibly in
    // a different mode.
    if (need == 0 || pending() < need) return std::nullopt;
    f.raw.assign(buf_.begin() + static_cast<std::ptrdiff_t>(pos_),
                 buf_.begin() + static_cast<std::ptrdiff_t>(pos_ + need));
    pos_ += need;
    return f;
}

}  // namespace cw::radiosim
