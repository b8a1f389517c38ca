// Every protocol operation against a radio that answers random bytes, at random times:
// each call must end within the sum of its own waits (virtual time), give one of its
// documented results, and never touch memory outside the buffers it was given (the
// sanitizer build checks the last).

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "link_fixture.h"

namespace cw::test {
namespace {

// Answers each write on the link with seeded random bytes, so any failing seed replays the same
// session.
class RandomPeer {
  public:
    explicit RandomPeer(std::uint32_t seed) : rng_(seed) {}

    void operator()(ScriptedLink& link, std::span<const std::uint8_t> written) {
        // pick(4)==0 leaves about one write in four with no answer at all.
        if (pick(4) == 0) return;  // silence
        Bytes reply;
        // Often start like a plausible answer so that deeper checks are reached.
        switch (pick(6)) {
            case 0:
                reply.push_back(kAck);
                break;
            case 1:
                reply.push_back(kNak);
                break;
            case 2:
                // 'V', 0, then a byte from 0 to 69.
                reply.insert(reply.end(), {'V', 0, static_cast<std::uint8_t>(pick(70))});
                break;
            case 3:
                reply.insert(reply.end(),
                             {'P', static_cast<std::uint8_t>(pick(2) ? 0xA5 : 0), 0xA5});
                break;
            case 4:
                // Echoes back at most the first 7 bytes of what was written.
                reply.assign(written.begin(),
                             written.begin() + std::min<std::size_t>(written.size(), 7));
                break;
            default:
                break;
        }
        // About one reply in three gets up to 2,099 random bytes appended. The rest get up to 15.
        std::size_t extra = pick(3) == 0 ? pick(2100) : pick(16);
        while (extra--) reply.push_back(static_cast<std::uint8_t>(pick(256)));
        // Split into a prompt part and a part that may come late, even into a later call.
        std::size_t cut = reply.empty() ? 0 : pick(static_cast<int>(reply.size()) + 1);
        link.answer(std::span<const std::uint8_t>(reply.data(), cut));
        // The remainder is delayed 0 to 2,599 ms of virtual time, which can outlast every wait of
        // the current call and so arrive during a later one.
        if (cut < reply.size())
            link.answer(std::span<const std::uint8_t>(reply.data() + cut, reply.size() - cut),
                        pick(2600));
    }

    // Uniform over 0..n-1, and n must be at least 1. Operation choice and arguments draw from this
    // same generator, so one seed fixes the whole session.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  private:
    std::mt19937 rng_;
};

// One protocol call to fuzz: its time budget, the set of results it may return, and a runner that
// draws its own random arguments.
struct Operation {
    const char* name;
    std::int64_t budgetMs;  // sum of every wait the operation may take
    std::set<int> results;
    int (*run)(RadioProtocol&, RandomPeer&);
};

MemoryFrameType anyType(RandomPeer& r) {
    static constexpr MemoryFrameType kTypes[] = {MemoryFrameType::R, MemoryFrameType::W,
                                                 MemoryFrameType::G, MemoryFrameType::S,
                                                 MemoryFrameType::L, MemoryFrameType::M};
    return kTypes[r.pick(6)];
}

// Worked totals: SearchRadio 2,002 ms, ReadMemory 5,004 ms and WriteMemory 2,004 ms. SendPreamble
// gets 0 ms and must always return 1.
const std::vector<Operation>& operations() {
    // Waits: search 3 x 500 plus the USB drain (500 and its last 1 ms pause); block read
    // 2,000 + 2,000 + 1,000 for the ACK; block write 1,000 + 1,000; 2 ms per port reopen.
    static const std::vector<Operation> ops = {
        {"SearchRadio",
         1500 + 502,
         {0, 1},
         [](RadioProtocol& p, RandomPeer&) { return p.SearchRadio(); }},
        {"QueryPassword",
         2000,
         {-1, 1, 2},
         [](RadioProtocol& p, RandomPeer& r) {
             return p.QueryPassword(r.pick(2) ? SessionDirection::Read : SessionDirection::Write);
         }},
        {"SendPassword",
         2000,
         {-97, -1, 1},
         [](RadioProtocol& p, RandomPeer& r) {
             // The password is 0 to 11 'x' characters.
             return p.SendPassword(SessionDirection::Read, std::string(r.pick(12), 'x'));
         }},
        {"StartProgramMode",
         3000,
         {-1, 1},
         [](RadioProtocol& p, RandomPeer&) { return p.StartProgramMode(); }},
        {"SendSysInfo",
         1000,
         {-1, 1},
         [](RadioProtocol& p, RandomPeer&) { return p.SendSysInfo(); }},
        {"StartTestMode",
         1000,
         {0, 1},
         [](RadioProtocol& p, RandomPeer&) { return p.StartTestMode(); }},
        {"SendPreamble", 0, {1}, [](RadioProtocol& p, RandomPeer&) { return p.SendPreamble(); }},
        {"ReadInfo",
         3000,
         {-1, 1},
         [](RadioProtocol& p, RandomPeer& r) {
             InfoReply reply;
             return p.ReadInfo(reply, r.pick(4), r.pick(18));
         }},
        {"ReadVersionInfo",
         3000,
         {-1, 1},
         [](RadioProtocol& p, RandomPeer& r) {
             InfoReply reply;
             return p.ReadVersionInfo(r.pick(0x1000), reply, r.pick(4));
         }},
        {"ReadMemory",
         2 + 2000 + 2 + 2000 + 1000,
         {-1, 1},
         [](RadioProtocol& p, RandomPeer& r) {
             // Two buffers in three are 0 to 2,048 bytes long, and the rest up to 6,099 bytes.
             Bytes out(static_cast<std::size_t>(r.pick(3) ? r.pick(2049) : r.pick(6100)));
             // The address is any value below 2^30.
             return p.ReadMemory(static_cast<std::uint32_t>(r.pick(1 << 30)), r.pick(4), anyType(r),
                                 out);
         }},
        {"WriteMemory",
         2 + 1000 + 2 + 1000,
         {-1, 1},
         [](RadioProtocol& p, RandomPeer& r) {
             // The data is 0 to 2,048 bytes, every one 0x77.
             Bytes data(static_cast<std::size_t>(r.pick(2049)), 0x77);
             return p.WriteMemory(static_cast<std::uint32_t>(r.pick(1 << 30)), data, anyType(r));
         }},
        {"ReadTestValue",
         1000,
         {},  // the value itself, or -1: checked below
         [](RadioProtocol& p, RandomPeer& r) { return p.ReadTestValue(r.pick(50)); }},
        {"WriteTestValue",
         1000,
         {0, 1},
         [](RadioProtocol& p, RandomPeer& r) {
             return p.WriteTestValue(r.pick(50), r.pick(70000));
         }},
        {"StoreTestValue",
         1000,
         {0, 1},
         [](RadioProtocol& p, RandomPeer& r) {
             return p.StoreTestValue(r.pick(50), r.pick(70000));
         }},
        {"DeleteRadioRecords",
         1500,
         {0, 1},
         [](RadioProtocol& p, RandomPeer&) { return p.DeleteRadioRecords(); }},
    };
    return ops;
}

// Installs the random peer and makes calls random operations, checking each call's virtual
// duration and result.
void runRandomSession(ScriptedRadio& radio, std::uint32_t seed, int calls) {
    RandomPeer peer(seed);
    radio.link.keepHistory = false;
    radio.link.setPeer(
        [&peer](ScriptedLink& link, std::span<const std::uint8_t> w) { peer(link, w); });
    for (int i = 0; i < calls; ++i) {
        const Operation& op = operations()[static_cast<std::size_t>(
            peer.pick(static_cast<int>(operations().size())))];
        // The clock is virtual, so took is exactly the simulated time of the waits the call made.
        const std::int64_t start = radio.clock.now;
        const int result = op.run(radio.protocol, peer);
        const std::int64_t took = radio.clock.now - start;
        // The seed and call index in the message are enough to replay a failure.
        ASSERT_LE(took, op.budgetMs) << op.name << " call " << i << " seed " << seed;
        // An empty result set means the call returns a value: -1 or anything from 0 to 0xFFFF
        // passes.
        if (op.results.empty())
            ASSERT_TRUE(result == -1 || (result >= 0 && result <= 0xFFFF))
                << op.name << " gave " << result;
        else
            ASSERT_TRUE(op.results.count(result)) << op.name << " gave " << result;
    }
}

// Each seed gets a new radio, so no link state carries over between seeds.
TEST(ProtocolRobustness, RandomAnswersOverASerialLink) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        ScriptedRadio radio;
        // The session only runs once the port is open.
        ASSERT_TRUE(radio.open());
        runRandomSession(radio, seed, 1500);
    }
}

TEST(ProtocolRobustness, RandomAnswersOverUsb) {
    for (std::uint32_t seed : {11u, 12u}) {
        ScriptedRadio radio(usbSettings());
        ASSERT_TRUE(radio.open());
        runRandomSession(radio, seed, 1500);
    }
}

// Both the transport and the protocol use their record-tool options here.
TEST(ProtocolRobustness, RandomAnswersToTheRecordTool) {
    ScriptedRadio radio(comSettings(), TransportOptions::recordTool(),
                        ProtocolOptions::recordTool());
    ASSERT_TRUE(radio.open());
    runRandomSession(radio, 21u, 1500);
}

}  // namespace
}  // namespace cw::test
