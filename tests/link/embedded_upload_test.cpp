// The embedded-data exchanges against the simulated radio: waking the radio, reading the
// identity record, and the upload worker's frames for each choice, its area rules, its
// refusals before anything is written, its failures and a cancel after a chunk.

#include "link/embedded_upload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/service_sim.h"
#include "support/test_support.h"

namespace {

using namespace cw;
using cw::radiosim::Bytes;
using cw::radiosim::Fault;
using cw::radiosim::FaultType;
using cw::radiosim::FrameKind;
using cw::radiosim::Scenario;
using cw::test::handshakeFrames;
using cw::test::ServiceSim;
using cw::test::operator+;
using cw::test::wakeFrames;
using Lines = std::vector<std::string>;

// Bytes step by 31 from the seed and gain one more every 256 bytes, so no 256-byte page repeats
// the one before it, and a chunk written at the wrong offset does not match.
Bytes pattern(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 31 + seed + (i >> 8));
    return b;
}

// The record the worker sends, with each byte 0xC3 XOR its index. It is compared byte by byte with
// the scenario's own record to tell sent bytes from kept ones.
std::array<std::uint8_t, kEmbeddedInfoSize> recordPattern() {
    std::array<std::uint8_t, kEmbeddedInfoSize> r{};
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<std::uint8_t>(0xC3 ^ i);
    return r;
}

// The six information queries the worker sends after waking and before any write. The failure
// cases show that the second (6) reads the voice area and the sixth (10) the configuration area.
Lines queryFrames() {
    return {"Info 4", "Info 6", "Info 7", "Info 14", "Info 8", "Info 10"};
}

// Expected write frames for n bytes from address: one per kUploadChunk, with a shorter last frame.
// With the 2048-byte chunks the cancel tests show, 5000 bytes give 2048, 2048 and 904; an n of 0
// gives no frames.
Lines writes(std::uint32_t address, std::size_t n) {
    Lines out;
    for (std::size_t t = 0; t < n; t += kUploadChunk) {
        char line[40];
        std::snprintf(line, sizeof line, "W 0x%X %zu", static_cast<unsigned>(address + t),
                      std::min<std::size_t>(kUploadChunk, n - t));
        out.push_back(line);
    }
    return out;
}

// Upload files made by the test and one simulated radio.
class EmbeddedUploadTest : public testing::Test {
  protected:
    // Writes the bytes into the test's temporary directory and returns the path for an UploadFiles
    // entry.
    std::string file(const std::string& name, const Bytes& bytes) {
        const auto path = dir_.path() / name;
        cw::test::writeFile(path, std::string(bytes.begin(), bytes.end()));
        return path.string();
    }
    std::string textFile(const std::string& name, const std::string& text) {
        const auto path = dir_.path() / name;
        cw::test::writeFile(path, text);
        return path.string();
    }

    // What one worker run leaves behind. The defaults differ from what a finished run should
    // leave, so a field the run never set fails its check.
    struct Run {
        int status = -1;
        std::optional<WorkerMessage> refusal;
        Lines frames;
        int linkBusy = -1;
        int busy = -1;
        bool linkOpen = true;
        int progress = -1;
    };

    // Wakes the radio as the dialog does, then runs the worker on this thread.
    Run upload(ServiceSim& sim, EmbeddedUploadChoice choice, UploadFiles files,
               std::function<void(WorkerThreadParam&)> before = {}) {
        // The task carries the choice, the record pattern, the files and the simulator's
        // transport. The worker reads these and nothing else from the test.
        EmbeddedUploadTask task;
        task.choice = choice;
        task.record = recordPattern();
        task.files = std::move(files);
        task.transport = sim.transport();
        task.linkBusy = &linkBusy_;
        // Set to 1 as the dialog holds the link while the worker runs; every finished run must
        // leave it at 0.
        linkBusy_.store(1);
        // The radio is woken first, as the dialog does, and must report no error. before() may
        // then change the param, for instance to request a cancel, and the worker runs
        // synchronously on this thread.
        EXPECT_EQ(EnterEmbeddedMode(*task.transport), nullptr);
        WorkerThreadParam p;
        if (before) before(p);
        EmbeddedWriteThreadProc(p, task);
        Run r;
        // Everything is read after the worker has returned, including the frames the simulated
        // radio saw.
        r.status = p.nStatus.load();
        r.refusal = task.refusal;
        r.frames = sim.frames();
        r.linkBusy = linkBusy_.load();
        r.busy = p.bBusy.load();
        r.linkOpen = sim.link.isOpen();
        r.progress = p.nProgress.load();
        return r;
    }

    // Holds the upload files for the test's lifetime; linkBusy_ is the flag the worker clears when
    // it gives up the link.
    cw::test::TempDir dir_;
    std::atomic<int> linkBusy_{0};
};

// --- frames for each choice --------------------------------------------------------------

struct ChoiceCase {
    const char* name;
    // Which record halves and which of the four files a case chooses.
    bool identity, hardware, voice, chineseFont, bootPicture, englishFont;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class UploadChoices : public EmbeddedUploadTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(UploadChoices, SendsExactlyTheChosenPartsInOrder) {
    // Identity and hardware parts go as 'S' frames, 192 bytes at 0 and 64 bytes at 0xC0, before
    // the handshake. Files follow in a fixed order: voice, Chinese font, boot picture, then
    // English font, so the boot picture goes before the English font even though its address is
    // higher.
    const ChoiceCase& c = GetParam();
    // The default simulated radio: voice at 0x200000, Chinese font 0x300000, English font
    // 0x400000, boot picture 0x410000.
    ServiceSim sim(Scenario{});
    const Bytes voiceData = pattern(5000, 1);
    const Bytes chinese = pattern(4096, 2);
    const Bytes english = pattern(100, 3);
    // A voice file is a kVoiceHeaderSize header followed by data; only the data after the header
    // is written to the voice area.
    Bytes voiceFile = pattern(kVoiceHeaderSize, 9);
    voiceFile.insert(voiceFile.end(), voiceData.begin(), voiceData.end());
    // Boot-picture text of comma-separated hex bytes. It is sent as 19 bytes: a 16-byte header
    // whose byte 3 is 3, then the three bytes 0x11, 0x22 and 0x33, as the check at the end spells
    // out.
    const std::string picture = "0x00,0x00,0x00,0x03,0x00,\n0x11,0x22,0x33,\n";

    EmbeddedUploadChoice choice;
    choice.bIdentityPart = c.identity;
    choice.bHardwarePart = c.hardware;
    UploadFiles files;
    if (c.voice) files[UploadPart::Voice] = file("a.enc", voiceFile);
    if (c.chineseFont) files[UploadPart::ChineseFont] = file("a.hzk", chinese);
    if (c.bootPicture) files[UploadPart::BootPicture] = textFile("a.txt", picture);
    if (c.englishFont) files[UploadPart::EnglishFont] = file("a.font", english);

    const Run r = upload(sim, choice, files);
    EXPECT_EQ(r.status, kRWWriteDone);
    EXPECT_FALSE(r.refusal);
    EXPECT_EQ(r.linkBusy, 0);
    EXPECT_EQ(r.busy, 0);
    EXPECT_FALSE(r.linkOpen);

    Lines expected = wakeFrames() + queryFrames();
    if (c.identity) expected.push_back("S 0x0 192");
    if (c.hardware) expected.push_back("S 0xC0 64");
    expected = expected + handshakeFrames();
    if (c.voice) expected = expected + writes(0x200000, voiceData.size());
    if (c.chineseFont) expected = expected + writes(0x300000, chinese.size());
    // The boot picture goes to 0x410000 as 16 header bytes plus 3 picture bytes.
    if (c.bootPicture) expected = expected + writes(0x410000, 19);
    if (c.englishFont) expected = expected + writes(0x400000, english.size());
    EXPECT_EQ(r.frames, expected);

    const radiosim::Radio radio = sim.radio();
    const auto record = recordPattern();
    const Bytes identity = radio.identity.read(0, kEmbeddedInfoSize);
    // The record as a fresh scenario builds it, for the bytes no part should change.
    const Bytes original = Scenario{}.buildRadio().identity.read(0, kEmbeddedInfoSize);
    // Bytes below 0xC0 come from the identity part and the rest from the hardware part. Each byte
    // must equal the sent record only when its part was chosen, and otherwise keep the original.
    for (std::size_t i = 0; i < kEmbeddedInfoSize; ++i) {
        const bool sent = i < 0xC0 ? c.identity : c.hardware;
        ASSERT_EQ(identity[i], sent ? record[i] : original[i]) << "record byte " << i;
    }
    if (c.voice) {
        EXPECT_EQ(radio.flash.read(0x200000, voiceData.size()), voiceData);
    }
    if (c.chineseFont) {
        EXPECT_EQ(radio.flash.read(0x300000, chinese.size()), chinese);
    }
    if (c.englishFont) {
        EXPECT_EQ(radio.flash.read(0x400000, english.size()), english);
    }
    if (c.bootPicture) {
        Bytes sent(19, 0);
        sent[3] = 3;
        sent[16] = 0x11, sent[17] = 0x22, sent[18] = 0x33;
        EXPECT_EQ(radio.flash.read(0x410000, 19), sent);
    }
}

// No part, each part alone, and all six together.
INSTANTIATE_TEST_SUITE_P(
    Choices, UploadChoices,
    testing::Values(ChoiceCase{"Nothing", false, false, false, false, false, false},
                    ChoiceCase{"IdentityPart", true, false, false, false, false, false},
                    ChoiceCase{"HardwarePart", false, true, false, false, false, false},
                    ChoiceCase{"Voice", false, false, true, false, false, false},
                    ChoiceCase{"ChineseFont", false, false, false, true, false, false},
                    ChoiceCase{"BootPicture", false, false, false, false, true, false},
                    ChoiceCase{"EnglishFont", false, false, false, false, false, true},
                    ChoiceCase{"Everything", true, true, true, true, true, true}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST_F(EmbeddedUploadTest, AcknowledgesRepliesWhenTheRadioAsksForIt) {
    // ackDigit(1) makes the radio ask for acknowledgements, and strict() records any reply left
    // unacknowledged as a violation.
    ServiceSim sim(Scenario{}.ackDigit(1).strict());
    EmbeddedUploadChoice choice;
    choice.bHardwarePart = 1;
    const Run r = upload(sim, choice, {});
    EXPECT_EQ(r.status, kRWWriteDone);
    // Six information replies, each acknowledged.
    EXPECT_EQ(sim.count(FrameKind::Ack), 6);
    EXPECT_TRUE(sim.link.violations().empty());
}

// --- areas ---------------------------------------------------------------------------------

struct AreaCase {
    // The start and end as the radio reports them, and the size the rule must give.
    const char* name;
    std::uint32_t start, end;
    std::uint32_t size;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class UploadAreaRule : public testing::TestWithParam<AreaCase> {};

// The reply's bytes 0 to 2 hold the start and bytes 4 to 6 the end, low byte first. The size is
// end minus start plus one, at least 1 and at most 0x100000. So 0x200000 to 0x20FFFF gives
// 0x10000, an end below the start gives 1, and an end of 0x300000, which would give 0x100001, is
// capped at 0x100000.
TEST_P(UploadAreaRule, HoldsOneByteToOneMebibyte) {
    InfoReply reply;
    reply.length = 7;
    const AreaCase& c = GetParam();
    for (int i = 0; i < 3; ++i) {
        reply.payload[i] = static_cast<std::uint8_t>(c.start >> (8 * i));
        reply.payload[4 + i] = static_cast<std::uint8_t>(c.end >> (8 * i));
    }
    const UploadArea a = UploadAreaFrom(reply);
    EXPECT_EQ(a.start, c.start);
    EXPECT_EQ(a.size(), c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, UploadAreaRule,
    testing::Values(AreaCase{"Ordinary", 0x200000, 0x20FFFF, 0x10000},
                    AreaCase{"EndBelowStart", 0x200000, 0x1FFFFF, 1},
                    AreaCase{"EndEqualsStart", 0x200000, 0x200000, 1},
                    AreaCase{"ExactlyOneMebibyte", 0x200000, 0x2FFFFF, 0x100000},
                    AreaCase{"EndAtTheCap", 0x200000, 0x300000, 0x100000},
                    AreaCase{"EndFarBeyond", 0x000000, 0xFFFFFF, 0x100000}),
    [](const testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

// Area 7 holds the Chinese font. An end below its start leaves a one-byte area, so a one-byte file
// is written, and a two-byte file is refused with the file size and area size, 2 and 1, as the
// message numbers.
TEST_F(EmbeddedUploadTest, AreaEndingBelowItsStartTakesOneByte) {
    ServiceSim sim(Scenario{}.uploadArea(7, 0x300000, 0x2FFF00));
    EmbeddedUploadChoice choice;
    UploadFiles files;
    files[UploadPart::ChineseFont] = file("one.hzk", {0x42});
    Run r = upload(sim, choice, files);
    EXPECT_EQ(r.status, kRWWriteDone);
    EXPECT_EQ(r.frames.back(), "W 0x300000 1");

    ServiceSim sim2(Scenario{}.uploadArea(7, 0x300000, 0x2FFF00));
    files[UploadPart::ChineseFont] = file("two.hzk", {0x42, 0x43});
    r = upload(sim2, choice, files);
    EXPECT_EQ(r.status, kRWWriteFailed);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->key, "IDS_ERR_UploadTooLarge");
    EXPECT_EQ(r.refusal->numbers, (std::vector<long long>{2, 1}));
}

// --- sizes: what fits is sent whole, one byte more is refused before anything is written --

struct SizeCase {
    const char* name;
    UploadPart part;
    std::size_t fileSize;  // the whole file
    std::size_t sent;      // bytes written, when accepted
    bool refused;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class UploadSizes : public EmbeddedUploadTest, public testing::WithParamInterface<SizeCase> {};

// Areas of 0x3000 bytes for both fonts and the voice, so the sizes stay small.
Scenario smallAreas() {
    return Scenario{}
        .uploadArea(6, 0x200000, 0x202FFF)
        .uploadArea(7, 0x300000, 0x302FFF)
        .uploadArea(8, 0x400000, 0x402FFF);
}

TEST_P(UploadSizes, SendOrRefuse) {
    const SizeCase& c = GetParam();
    ServiceSim sim(smallAreas());
    EmbeddedUploadChoice choice;
    // The identity part is chosen so that a refusal must also hold back its 'S' frame, which shows
    // that the size checks come before any write.
    choice.bIdentityPart = 1;  // would be written first, if anything were
    UploadFiles files;
    const Bytes bytes = pattern(c.fileSize, 7);
    files[c.part] = file("upload.bin", bytes);
    const Run r = upload(sim, choice, files);
    if (c.refused) {
        EXPECT_EQ(r.status, kRWWriteFailed);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->key, "IDS_ERR_UploadTooLarge");
        EXPECT_EQ(r.frames, wakeFrames() + queryFrames()) << "nothing may be written";
        EXPECT_FALSE(r.linkOpen);
        EXPECT_EQ(r.linkBusy, 0);
        return;
    }
    EXPECT_EQ(r.status, kRWWriteDone);
    // Base address of the chosen part's area in smallAreas(); any part other than voice and
    // Chinese font takes the English font's address.
    const std::uint32_t at = c.part == UploadPart::Voice         ? 0x200000
                             : c.part == UploadPart::ChineseFont ? 0x300000
                                                                 : 0x400000;
    Lines expected =
        wakeFrames() + queryFrames() + Lines{"S 0x0 192"} + handshakeFrames() + writes(at, c.sent);
    EXPECT_EQ(r.frames, expected);
    // The voice header is skipped both in what is sent and in what the flash must hold.
    const std::size_t skip = c.part == UploadPart::Voice ? kVoiceHeaderSize : 0;
    if (c.sent > 0) {
        EXPECT_EQ(sim.radio().flash.read(at, c.sent),
                  Bytes(bytes.begin() + static_cast<long>(skip), bytes.end()));
    }
}

// Voice sizes count the 4096-byte header: 4096 + 0x3000 sends 0x3000, 4096 sends nothing, and 4097
// sends 1 byte.
INSTANTIATE_TEST_SUITE_P(
    Sizes, UploadSizes,
    testing::Values(
        SizeCase{"FontExactlyItsArea", UploadPart::ChineseFont, 0x3000, 0x3000, false},
        SizeCase{"FontOneByteTooLarge", UploadPart::ChineseFont, 0x3001, 0, true},
        SizeCase{"EnglishFontOneByteTooLarge", UploadPart::EnglishFont, 0x3001, 0, true},
        SizeCase{"EmptyFontSendsNothing", UploadPart::EnglishFont, 0, 0, false},
        // The voice header is never sent: only what follows it must fit.
        SizeCase{"VoiceDataExactlyItsArea", UploadPart::Voice, 4096 + 0x3000, 0x3000, false},
        SizeCase{"VoiceDataOneByteTooLarge", UploadPart::Voice, 4096 + 0x3001, 0, true},
        SizeCase{"VoiceOfOnlyAHeaderSendsNothing", UploadPart::Voice, 4096, 0, false},
        SizeCase{"VoiceOneByteAfterItsHeader", UploadPart::Voice, 4097, 1, false}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// The voice file is only a header, so it has nothing to write, and the English font is still
// written afterwards. With no choice made, no 'S' frame is sent either.
TEST_F(EmbeddedUploadTest, NothingToSendForOnePartGoesOnWithTheNext) {
    ServiceSim sim(smallAreas());
    UploadFiles files;
    files[UploadPart::Voice] = file("short.enc", pattern(4096, 1));
    files[UploadPart::EnglishFont] = file("f.font", pattern(10, 2));
    const Run r = upload(sim, {}, files);
    EXPECT_EQ(r.status, kRWWriteDone);
    EXPECT_EQ(r.frames, wakeFrames() + queryFrames() + handshakeFrames() + writes(0x400000, 10));
}

TEST_F(EmbeddedUploadTest, UploadReachingPastTheLast24BitAddressIsRefused) {
    // The areas' 24-bit ends keep the files inside the frames' reach; the boot picture has no
    // area: its address and length alone decide. 16 header bytes from 0xFFFFF8 would reach
    // 0x1000007, which the 24-bit write frame would wrap to the bottom of the flash.
    ServiceSim sim(Scenario{}.bootPictureAddress(0xFFFFF8));
    UploadFiles picture;
    // An empty text file still produces a 16-byte header, which is what reaches past the top here.
    picture[UploadPart::BootPicture] = textFile("p.txt", "");
    Run r = upload(sim, {}, picture);
    EXPECT_EQ(r.status, kRWWriteFailed);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->key, "IDS_ERR_UploadAddress");
    EXPECT_EQ(r.frames, wakeFrames() + queryFrames());

    // Up to and including 0xFFFFFF is fine.
    ServiceSim sim2(Scenario{}.bootPictureAddress(0xFFFFF0));
    // 0xFFFFF0 plus 16 ends exactly at 0x1000000, so the last byte written is 0xFFFFFF and the
    // upload is accepted.
    r = upload(sim2, {}, picture);
    EXPECT_EQ(r.status, kRWWriteDone);
    EXPECT_EQ(r.frames.back(), "W 0xFFFFF0 16");
}

TEST_F(EmbeddedUploadTest, OversizeBootPictureIsRefused) {
    ServiceSim sim(Scenario{});
    UploadFiles files;
    // Bytes 3 and 4, 0xF1 and 0xFF, read low byte first, ask for 0xFFF1 = 65,521 picture bytes,
    // which is refused before any write.
    files[UploadPart::BootPicture] = textFile("big.txt", "0x00,0x00,0x00,0xF1,0xFF,\n");  // 65,521
    const Run r = upload(sim, {}, files);
    EXPECT_EQ(r.status, kRWWriteFailed);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->key, "IDS_ERR_BootPictureSize");
    EXPECT_EQ(r.frames, wakeFrames() + queryFrames());
}

TEST_F(EmbeddedUploadTest, FileGoneSinceStartUpIsRefused) {
    ServiceSim sim(Scenario{});
    EmbeddedUploadChoice choice;
    choice.bIdentityPart = 1;
    UploadFiles files;
    // The path names a file that was never created. The worker refuses with IDS_ERR_UploadFile
    // after its queries and before the identity part.
    files[UploadPart::ChineseFont] = (dir_.path() / "removed.hzk").string();
    const Run r = upload(sim, choice, files);
    EXPECT_EQ(r.status, kRWWriteFailed);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->key, "IDS_ERR_UploadFile");
    EXPECT_EQ(r.frames, wakeFrames() + queryFrames());
}

// --- failures ------------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    Fault fault;
    std::size_t framesSent;  // frames the radio saw, counting the one that failed
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class UploadFailures : public EmbeddedUploadTest,
                       public testing::WithParamInterface<FailureCase> {};

// Worked counts: a lost first query stops at 3 frames (2 wake + 1), and the configuration query at
// 8. A refused identity part stops at 9, and the unanswered hardware part at 11, which is 10
// frames plus its resend. The family word fails as the 12th frame, the second of the handshake. A
// refused second chunk ends at 16 = 10 + 4 + 2, without a resend.
TEST_P(UploadFailures, EndWithTheWriteErrorAndTheLinkClosed) {
    ServiceSim sim(Scenario{}.fault(GetParam().fault));
    EmbeddedUploadChoice choice;
    choice.bIdentityPart = 1;
    choice.bHardwarePart = 1;
    UploadFiles files;
    files[UploadPart::ChineseFont] = file("f.hzk", pattern(5000, 4));
    const Run r = upload(sim, choice, files);
    EXPECT_EQ(r.status, kRWWriteFailed);
    EXPECT_FALSE(r.refusal);
    EXPECT_FALSE(r.linkOpen);
    EXPECT_EQ(r.linkBusy, 0);
    EXPECT_EQ(r.busy, 0);
    EXPECT_EQ(r.frames.size(), GetParam().framesSent);
}

// Times 0 hits every frame of the kind from the nth on, so a resent frame fails too; a positive
// times limits how many frames are hit.
Fault fault(FrameKind kind, int nth, FaultType type, int times = 0) {
    Fault f;
    f.kind = kind;
    f.nth = nth;
    f.type = type;
    f.times = times;
    return f;
}

// 2 wake, 6 queries, 2 'S', 4 handshake, 3 chunks = 17 frames when all goes well. A frame
// without any answer is sent a second time before it counts as failed (block writes only).
INSTANTIATE_TEST_SUITE_P(
    Steps, UploadFailures,
    testing::Values(
        FailureCase{"RadioInformation", fault(FrameKind::InfoQuery, 1, FaultType::NoReply), 3},
        FailureCase{"VoiceArea", fault(FrameKind::InfoQuery, 2, FaultType::NoReply), 4},
        FailureCase{"ShortAreaReply", fault(FrameKind::InfoQuery, 3, FaultType::ShortPayload, 1),
                    5},
        FailureCase{"ConfigurationArea", fault(FrameKind::InfoQuery, 6, FaultType::NoReply), 8},
        FailureCase{"IdentityPartRefused", fault(FrameKind::WriteIdentity, 1, FaultType::Nak), 9},
        FailureCase{"HardwarePartUnanswered",
                    fault(FrameKind::WriteIdentity, 2, FaultType::NoReply), 11},
        FailureCase{"FamilyWord", fault(FrameKind::FamilyWord, 1, FaultType::Nak), 12},
        FailureCase{"SecondChunk", fault(FrameKind::Write, 2, FaultType::Nak), 16}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// --- cancel --------------------------------------------------------------------------------

// Cancels as soon as the radio has received the first file chunk.
class CancellingLink final : public ByteLink {
  public:
    // p_ refers to the test's pointer itself, so the param can be set after the link is made;
    // until then the pointer is null and no cancel is asked.
    CancellingLink(radiosim::SimLink& sim, WorkerThreadParam*& p) : sim_(sim), p_(p) {}
    bool open() override { return sim_.open(); }
    void close() override { sim_.close(); }
    bool isOpen() const override { return sim_.isOpen(); }
    // A frame longer than 6 bytes that starts with 'W' is a file chunk. The cancel is requested
    // before the chunk is passed on, so it is already set while the worker is still sending that
    // chunk.
    std::size_t write(const std::uint8_t* d, std::size_t n, int t) override {
        if (n > 6 && d[0] == 'W' && p_) p_->requestCancel();
        return sim_.write(d, n, t);
    }
    std::size_t read(std::uint8_t* b, std::size_t n, int t) override { return sim_.read(b, n, t); }
    void purge() override { sim_.purge(); }

  private:
    radiosim::SimLink& sim_;
    WorkerThreadParam*& p_;
};

TEST_F(EmbeddedUploadTest, CancelStopsAfterTheChunkInProgress) {
    ServiceSim sim(Scenario{});
    // The voice has three chunks after its header and an English font follows, yet only the first
    // chunk may be written. A cancel leaves the status at kRWRunning, but the busy flags are still
    // cleared and the link closed.
    WorkerThreadParam* param = nullptr;
    EmbeddedUploadTask task;
    task.transport = sim.transport();
    task.transport->setLinkFactory(
        [&](const LinkRequest&) { return std::make_unique<CancellingLink>(sim.link, param); });
    task.files[UploadPart::Voice] = file("v.enc", pattern(4096 + 3 * kUploadChunk, 5));
    task.files[UploadPart::EnglishFont] = file("f.font", pattern(100, 6));
    task.linkBusy = &linkBusy_;
    linkBusy_.store(1);
    ASSERT_EQ(EnterEmbeddedMode(*task.transport), nullptr);
    WorkerThreadParam p;
    param = &p;
    EmbeddedWriteThreadProc(p, task);
    EXPECT_EQ(p.nStatus.load(), kRWRunning) << "a cancel ends without a message";
    EXPECT_EQ(p.bBusy.load(), 0);
    EXPECT_EQ(linkBusy_.load(), 0);
    EXPECT_FALSE(sim.link.isOpen());
    EXPECT_EQ(sim.count(FrameKind::Write), 1);
    EXPECT_EQ(sim.frames().back(), "W 0x200000 2048");
}

TEST_F(EmbeddedUploadTest, CancelBeforeTheFirstChunkTakesEffectAfterIt) {
    ServiceSim sim(Scenario{});
    EmbeddedUploadChoice choice;
    choice.bIdentityPart = 1;
    UploadFiles files;
    files[UploadPart::ChineseFont] = file("f.hzk", pattern(5000, 4));
    // A cancel already set when the worker starts is acted on only after the first chunk. The
    // queries, the 'S' frame and the handshake all go out, then one 2048-byte chunk.
    const Run r = upload(sim, choice, files, [](WorkerThreadParam& p) { p.requestCancel(); });
    EXPECT_EQ(r.status, kRWRunning);
    EXPECT_EQ(r.frames, (wakeFrames() + queryFrames() + Lines{"S 0x0 192"} + handshakeFrames() +
                         Lines{"W 0x300000 2048"}));

    // With no file chosen there is no chunk to stop after: the upload runs to its end.
    ServiceSim sim2(Scenario{});
    const Run r2 = upload(sim2, choice, {}, [](WorkerThreadParam& p) { p.requestCancel(); });
    EXPECT_EQ(r2.status, kRWWriteDone);
}

TEST_F(EmbeddedUploadTest, ThreadedUploadReportsProgressAndEnds) {
    ServiceSim sim(Scenario{});
    EmbeddedUploadTask task;
    task.transport = sim.transport();
    task.files[UploadPart::ChineseFont] = file("f.hzk", pattern(5 * kUploadChunk, 4));
    task.linkBusy = &linkBusy_;
    linkBusy_.store(1);
    ASSERT_EQ(EnterEmbeddedMode(*task.transport), nullptr);
    // start() runs the worker on its own thread and join() waits for it. The finished run must
    // report progress 100, done, and the link flag cleared.
    EmbeddedUpload upload(std::move(task));
    upload.start();
    upload.join();
    EXPECT_FALSE(upload.running());
    EXPECT_EQ(upload.param().nStatus.load(), kRWWriteDone);
    EXPECT_EQ(upload.param().nProgress.load(), 100);
    EXPECT_EQ(linkBusy_.load(), 0);
}

// --- waking the radio and reading the record -----------------------------------------------

struct WakeCase {
    const char* name;
    std::function<void(ServiceSim&)> arrange;
    const char* error;
};

void PrintTo(const WakeCase& c, std::ostream* os) {
    *os << c.name;
}

class WakeRadio : public testing::TestWithParam<WakeCase> {};

// A successful wake leaves the link open for the worker that follows and sends only the wake
// frames. Any failure closes the link and names the failed step.
TEST_P(WakeRadio, OpensSearchesAndWakes) {
    ServiceSim sim(Scenario{});
    GetParam().arrange(sim);
    auto transport = sim.transport();
    const char* error = EnterEmbeddedMode(*transport);
    if (!GetParam().error) {
        EXPECT_EQ(error, nullptr);
        EXPECT_TRUE(sim.link.isOpen());
        EXPECT_EQ(sim.frames(), wakeFrames()) << "no password and no preamble";
        return;
    }
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error, GetParam().error);
    EXPECT_FALSE(sim.link.isOpen());
}

// Each failing case breaks one step of the wake: the port, the search or the system-information
// frame.
INSTANTIATE_TEST_SUITE_P(
    Steps, WakeRadio,
    testing::Values(WakeCase{"Answers", [](ServiceSim&) {}, nullptr},
                    WakeCase{"PortMissing", [](ServiceSim& s) { s.link.setAvailable(false); },
                             "IDS_ERR_PORTCONN"},
                    WakeCase{"NoSearchAnswer",
                             [](ServiceSim& s) {
                                 s.link.withEngine([](radiosim::Engine& e) {
                                     e.addFault(fault(FrameKind::Search, 1, FaultType::NoReply));
                                 });
                             },
                             "IDS_ERR_CONNECT"},
                    WakeCase{"SysInfoRefused",
                             [](ServiceSim& s) {
                                 s.link.withEngine([](radiosim::Engine& e) {
                                     e.addFault(fault(FrameKind::SysInfo, 1, FaultType::Nak));
                                 });
                             },
                             "IDS_ERR_GMode"}),
    [](const testing::TestParamInfo<WakeCase>& info) { return info.param.name; });

// Reads the record with one query (4) and one 256-byte 'G' read from 0, acknowledging replies as
// asked, and closes the link afterwards.
TEST(ReadEmbeddedRecord, FetchesTheWholeRecordAndClosesTheLink) {
    ServiceSim sim(Scenario{}.identity(pattern(256, 8)).ackDigit(1).strict());
    auto transport = sim.transport();
    ASSERT_EQ(EnterEmbeddedMode(*transport), nullptr);
    std::array<std::uint8_t, kEmbeddedInfoSize> record{};
    EXPECT_EQ(ReadEmbeddedRecord(*transport, record), nullptr);
    EXPECT_EQ(Bytes(record.begin(), record.end()), pattern(256, 8));
    EXPECT_FALSE(sim.link.isOpen());
    EXPECT_EQ(sim.frames(), (wakeFrames() + Lines{"Info 4", "G 0x0 256"}));
    EXPECT_TRUE(sim.link.violations().empty());
}

TEST(ReadEmbeddedRecord, FailedReadLeavesTheRecordAsItWas) {
    for (FrameKind kind : {FrameKind::InfoQuery, FrameKind::ReadIdentity}) {
        // A short reply to either the query or the record read fails with IDS_ERR_READ. The record
        // must keep its 0x77 fill, so nothing partial is copied, and the link is closed.
        ServiceSim sim(Scenario{}.fault(fault(kind, 1, FaultType::ShortReply, 0)));
        auto transport = sim.transport();
        ASSERT_EQ(EnterEmbeddedMode(*transport), nullptr);
        std::array<std::uint8_t, kEmbeddedInfoSize> record;
        record.fill(0x77);
        EXPECT_STREQ(ReadEmbeddedRecord(*transport, record), "IDS_ERR_READ");
        for (std::uint8_t b : record) ASSERT_EQ(b, 0x77);
        EXPECT_FALSE(sim.link.isOpen());
    }
}

// --- choosing files ------------------------------------------------------------------------

TEST(ResolveUploadFiles, IndexNamesTheFileOfItsListOnlyWhenChosen) {
    // Indexes are 1-based, so nVoiceFile 2 picks sPath[1]. A file is named only when its flag is
    // set and its index falls inside the list's nCount; otherwise the part gets an empty path.
    CSetting s;
    s.VoiceFiles.nCount = 2;
    s.VoiceFiles.sPath[0] = "/v/a.enc";
    s.VoiceFiles.sPath[1] = "/v/b.enc";
    s.BootPictureFiles.nCount = 1;
    s.BootPictureFiles.sPath[0] = "/p/a.txt";
    EmbeddedUploadChoice c;
    c.nVoiceFile = 2;
    c.bVoice = 1;
    c.nBootPictureFile = 1;  // flag clear: not chosen
    c.nEnglishFontFile = 1;  // flag set, but the list is empty
    c.bEnglishFont = 1;
    const UploadFiles f = ResolveUploadFiles(c, s);
    EXPECT_EQ(f[UploadPart::Voice], "/v/b.enc");
    EXPECT_EQ(f[UploadPart::BootPicture], "");
    EXPECT_EQ(f[UploadPart::EnglishFont], "");
    EXPECT_EQ(f[UploadPart::ChineseFont], "");
    c.nVoiceFile = 3;  // past the list
    EXPECT_EQ(ResolveUploadFiles(c, s)[UploadPart::Voice], "");
}

}  // namespace
