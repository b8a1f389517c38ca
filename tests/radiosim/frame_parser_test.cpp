// The radio cuts the software's byte stream into frames by the lengths the frames announce,
// whatever pieces the bytes come in.

#include "radiosim/lib/frame_parser.h"

#include <gtest/gtest.h>

#include <random>

namespace cw::radiosim {
namespace {

using Mode = FrameParser::Mode;

// Each value keeps only its low eight bits through the cast, so one list can mix characters, zeros
// and raw byte values such as 0xFF.
Bytes b(std::initializer_list<int> v) {
    Bytes out;
    for (int x : v) out.push_back(static_cast<std::uint8_t>(x));
    return out;
}

// Takes the first vector by value and appends to that copy, so the caller's vectors, such as
// kData3, stay unchanged.
Bytes cat(Bytes a, const Bytes& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// One table row: the mode passed to next, the exact bytes of one whole frame, and the kind,
// address and length the parser must report for it.
struct ParseCase {
    const char* name;
    Mode mode;
    Bytes raw;
    FrameKind kind;
    std::uint32_t address;
    std::uint32_t length;
};

// gtest prints parameters through this overload; printing only the name keeps failure messages to
// the case name rather than a byte dump.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseOne : public ::testing::TestWithParam<ParseCase> {};

// Feeding one byte at a time catches a parser that accepts a frame on a prefix, for instance by
// guessing the kind early or reading a length before it has all of it.
TEST_P(ParseOne, WholeFrameIsRecognisedAndNothingBeforeItsLastByte) {
    const ParseCase& c = GetParam();
    FrameParser p;
    // Every proper prefix leaves the parser waiting.
    for (std::size_t i = 0; i + 1 < c.raw.size(); ++i) {
        p.append(&c.raw[i], 1);
        ASSERT_FALSE(p.next(c.mode)) << "frame handed out after " << i + 1 << " bytes";
    }
    // Only the last byte completes the frame; the parser must then return exactly these bytes and
    // keep nothing pending.
    p.append(&c.raw.back(), 1);
    auto f = p.next(c.mode);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kind, c.kind);
    EXPECT_EQ(f->address, c.address);
    EXPECT_EQ(f->length, c.length);
    EXPECT_EQ(f->raw, c.raw);
    EXPECT_EQ(p.pending(), 0u);
}

// Three data bytes, matching the length of 3 announced in each write case below, so the frame ends
// right after them.
const Bytes kData3 = b({0xAA, 0xBB, 0xCC});

// Expected values follow from the bytes read low byte first: in "read", address bytes FF 0F 01
// give 0x010FFF and length bytes 00 08 give 0x0800 = 2048. In "test read", the address is the
// single byte 42 and the length is 2.
INSTANTIATE_TEST_SUITE_P(
    Frames, ParseOne,
    ::testing::Values(
        ParseCase{"search", Mode::Command, bytesOf("PSEARCH"), FrameKind::Search, 0, 0},
        ParseCase{"passsta", Mode::Command, bytesOf("PASSSTA"), FrameKind::PasswordState, 0, 0},
        ParseCase{"pasword", Mode::Command, bytesOf("PASWORD"), FrameKind::PasswordWord, 0, 0},
        ParseCase{"password", Mode::Command, b({'P', 'W', 'a', 'b', 'c', 0, 0, 0, 0, 0}),
                  FrameKind::Password, 'W', 0},
        ParseCase{"sysinfo", Mode::Command, bytesOf("SYSINFO"), FrameKind::SysInfo, 0, 0},
        ParseCase{"pctestm", Mode::Command, bytesOf("PCTESTM"), FrameKind::TestMode, 0, 0},
        ParseCase{"delete", Mode::Command, bytesOf("DEL-RCD"), FrameKind::DeleteRecords, 0, 0},
        ParseCase{"family", Mode::Command, bytesOf("KTX4471"), FrameKind::FamilyWord, 0, 0},
        ParseCase{"preamble", Mode::Command, b({0xFF, 0xFF, 0xFF, 0xFF, 0x0C}), FrameKind::Preamble,
                  0, 0},
        ParseCase{"info", Mode::Command, b({'V', 0, 0, 0, 16}), FrameKind::InfoQuery, 16, 0},
        ParseCase{"version", Mode::Command, b({'V', 0x01, 0x20, 0x0A, 0x0D}),
                  FrameKind::VersionQuery, 0x120, 0},
        ParseCase{"read", Mode::Command, b({'R', 0xFF, 0x0F, 0x01, 0x00, 0x08}), FrameKind::Read,
                  0x010FFF, 2048},
        ParseCase{"read long", Mode::Command, b({'L', 0x00, 0x00, 0x00, 0x01, 0x10, 0x00}),
                  FrameKind::ReadLong, 0x01000000, 16},
        ParseCase{"read identity", Mode::Command, b({'G', 0x00, 0x00, 0xC0, 0x40, 0x00}),
                  FrameKind::ReadIdentity, 0xC0, 64},
        ParseCase{"identity address", Mode::Command, b({'G', 0x12, 0xF3, 0x45, 0x01, 0x00}),
                  FrameKind::ReadIdentity, 0x12345, 1},
        ParseCase{"write", Mode::Command, cat(b({'W', 0x00, 0x10, 0x20, 3, 0}), kData3),
                  FrameKind::Write, 0x201000, 3},
        ParseCase{"write long", Mode::Command, cat(b({'M', 0x00, 0x08, 0x00, 0x01, 3, 0}), kData3),
                  FrameKind::WriteLong, 0x01000800, 3},
        ParseCase{"write identity", Mode::Command, cat(b({'S', 0x00, 0x00, 0xC0, 3, 0}), kData3),
                  FrameKind::WriteIdentity, 0xC0, 3},
        ParseCase{"step 2", Mode::Command, b({0x02}), FrameKind::HandshakeStep2, 0, 0},
        ParseCase{"ack", Mode::Command, b({0x06}), FrameKind::Ack, 0, 0},
        ParseCase{"test read", Mode::Test, b({'R', 0, 0, 42, 2}), FrameKind::TestRead, 42, 2},
        ParseCase{"test write", Mode::Test, b({'W', 0, 0, 1, 2, 0x2C, 0x01}), FrameKind::TestWrite,
                  1, 2},
        ParseCase{"test store", Mode::Test, b({'S', 0, 0, 7, 1, 0x55}), FrameKind::TestStore, 7, 1},
        ParseCase{"sysinfo in test mode", Mode::Test, bytesOf("SYSINFO"), FrameKind::SysInfo, 0,
                  0}),
    [](const auto& info) {
        // gtest test names allow only letters, digits and underscores, so every other character
        // becomes '_', turning "read long" into "read_long".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A stream of many frames, as a configuration session sends them.
Bytes sessionStream() {
    // Thirteen frames are appended below; the test relies on that count, with the write at index
    // 10 and the read long at index 11.
    Bytes s;
    auto add = [&](const Bytes& f) { s.insert(s.end(), f.begin(), f.end()); };
    add(bytesOf("PSEARCH"));
    add(bytesOf("PASSSTA"));
    add(bytesOf("SYSINFO"));
    add(b({'V', 0, 0, 0, 4}));
    add(b({0x06}));
    add(b({'G', 0, 0, 0, 0, 1}));
    add(b({0xFF, 0xFF, 0xFF, 0xFF, 0x0C}));
    add(bytesOf("KTX4471"));
    add(b({0x02}));
    add(b({0x06}));
    // The header announces a length of 00 08, that is 2048, which the loop supplies; such a long
    // frame makes most cuttings split it over many appends.
    Bytes w = {'W', 0x00, 0x20, 0x01, 0x00, 0x08};
    for (int i = 0; i < 2048; ++i) w.push_back(static_cast<std::uint8_t>(i * 7));
    add(w);
    add(b({'L', 0x00, 0xF8, 0xFF, 0x00, 0x00, 0x08}));
    add(bytesOf("DEL-RCD"));
    return s;
}

// Chunk sizes cycle through cuts, and all complete frames are drained after each append. Every cut
// must be at least one byte, or the loop never advances.
std::vector<Frame> parseInPieces(const Bytes& stream, const std::vector<std::size_t>& cuts) {
    FrameParser p;
    std::vector<Frame> out;
    std::size_t at = 0;
    for (std::size_t i = 0; at < stream.size(); ++i) {
        // The last chunk is clipped to what remains: with 2 bytes left and a cut of 5, n is 2.
        const std::size_t n = std::min(cuts[i % cuts.size()], stream.size() - at);
        p.append(stream.data() + at, n);
        at += n;
        while (auto f = p.next(Mode::Command)) out.push_back(*f);
    }
    return out;
}

TEST(FrameParser, AnyCuttingOfTheStreamGivesTheSameFrames) {
    const Bytes stream = sessionStream();
    // A single cut of the whole size parses everything in one append, giving the reference result.
    const auto whole = parseInPieces(stream, {stream.size()});
    ASSERT_EQ(whole.size(), 13u);
    EXPECT_EQ(whole[10].kind, FrameKind::Write);
    EXPECT_EQ(whole[10].dataSize(), 2048u);
    EXPECT_EQ(whole[11].kind, FrameKind::ReadLong);

    // The fixed seed makes the random cuttings the same on every run, so a failure repeats.
    std::mt19937 rng(7);
    // The stream is 2115 bytes, so the 4095 cut is clipped and delivers it in one append, while
    // {1} and {2} split every frame.
    std::vector<std::vector<std::size_t>> cuttings = {{1}, {2}, {3, 5}, {4095, 1}};
    for (int k = 0; k < 5; ++k) {
        std::vector<std::size_t> cuts;
        // Sizes run from 1 to 300, never zero, as parseInPieces needs.
        for (int i = 0; i < 50; ++i) cuts.push_back(1 + rng() % 300);
        cuttings.push_back(cuts);
    }
    for (const auto& cuts : cuttings) {
        const auto pieces = parseInPieces(stream, cuts);
        ASSERT_EQ(pieces.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(pieces[i].kind, whole[i].kind) << "frame " << i;
            EXPECT_EQ(pieces[i].raw, whole[i].raw) << "frame " << i;
        }
    }
}

// The noise must come back only as Unknown frames, without delaying or eating the search that
// follows it.
TEST(FrameParser, NoiseIsDroppedByteByByteWithoutSwallowingTheNextFrame) {
    FrameParser p;
    // "PX" cannot start any word; 0xFF 0x00 is no preamble; "KTX" then "PSEARCH".
    const Bytes s = cat(cat(b({'P', 'X', 0xFF, 0x00, 0x99}), bytesOf("KTX")), bytesOf("PSEARCH"));
    p.append(s.data(), s.size());
    std::vector<FrameKind> kinds;
    Bytes unknown;
    while (auto f = p.next(Mode::Command)) {
        kinds.push_back(f->kind);
        if (f->kind == FrameKind::Unknown)
            unknown.insert(unknown.end(), f->raw.begin(), f->raw.end());
    }
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.back(), FrameKind::Search);
    // The Unknown bytes, joined in order, must equal exactly the noise, including the partial
    // "KTX". So no byte of PSEARCH was consumed as noise.
    EXPECT_EQ(unknown, cat(b({'P', 'X', 0xFF, 0x00, 0x99}), bytesOf("KTX")));
}

TEST(FrameParser, ModeDecidesHowRWAndSAreRead) {
    // The same five bytes are a complete test-mode read but only part of a memory read.
    const Bytes r = b({'R', 0, 0, 5, 1});
    FrameParser command;
    command.append(r.data(), r.size());
    // In command mode an 'R' frame has six bytes, so after five the parser keeps waiting.
    EXPECT_FALSE(command.next(Mode::Command));
    FrameParser test;
    test.append(r.data(), r.size());
    auto f = test.next(Mode::Test);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kind, FrameKind::TestRead);
}

}  // namespace
}  // namespace cw::radiosim
