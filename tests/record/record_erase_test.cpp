// Erasing the radio's call records over the call-record tool's link, against the in-process
// simulated radio.

#include "record/record_erase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/record_sim.h"

namespace cw {
namespace {

using radiosim::Fault;
using radiosim::FaultType;
using radiosim::FrameKind;
using radiosim::Scenario;

// One row of the table below: the faults the simulated radio injects, whether the link factory
// yields a link at all, and what the erase must end with, counted from the simulator's frames and
// its radio state.
struct EraseCase {
    const char* name;
    std::vector<Fault> faults;
    bool linkAvailable;
    RecordEraseOutcome outcome;
    int searches;            // "PSEARCH" frames
    int deletes;             // "DEL-RCD" frames
    int erasures;            // carried out by the radio
    bool linkOpen;           // after the steps, before the caller closes it
    // Measured from the time of the last Search frame in the transcript to the clock's time when
    // the steps are done.
    std::int64_t minWaitMs;  // virtual time spent after the search, at least
};

// Makes gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const EraseCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds a fault on the nth frame of one kind; the silence and search_unanswered cases pass times
// 0 and expect every try of that frame kind to go unanswered.
Fault on(FrameKind kind, int nth, FaultType type, int times = 1) {
    Fault f;
    f.kind = kind;
    f.nth = nth;
    f.times = times;
    f.type = type;
    return f;
}

class RecordErase : public testing::TestWithParam<EraseCase> {};

// Runs EraseRadioRecords once against the simulated radio, then checks the outcome, the frames
// sent, the erasures the radio made, whether the transport is still open and how long it waited
// after the search.
TEST_P(RecordErase, SearchThenUpToThreeTries) {
    const EraseCase& c = GetParam();
    Scenario sc;
    // The radio holds two default call records at record area 0xA00000, so an erasure has
    // something to remove.
    sc.recordArea(0xA00000, std::vector<radiosim::CallRecord>(2)).strict();
    for (const Fault& f : c.faults) sc.fault(f);
    radiosim::SimLink link(sc);
    LinkSettings settings;
    settings.comdevice = "/dev/simulated-radio";
    Transport transport(settings, RecordTransportOptions(), link.clock());
    // A null link stands for a port that cannot be opened; port_does_not_open then expects
    // PortFailed and not a single frame.
    transport.setLinkFactory([&](const LinkRequest&) -> std::unique_ptr<ByteLink> {
        if (!c.linkAvailable) return nullptr;
        return std::make_unique<test::HookedLink>(link);
    });

    // Stays 0 when no Search frame was sent, so the wait check then spans the whole run; those
    // cases expect a 0 ms wait, which always holds.
    std::int64_t searchDoneUs = 0;
    const RecordEraseOutcome outcome = EraseRadioRecords(transport);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(link.engine().count(FrameKind::Search), c.searches);
    EXPECT_EQ(link.engine().count(FrameKind::DeleteRecords), c.deletes);
    EXPECT_EQ(link.engine().radio().recordErasures, c.erasures);
    EXPECT_EQ(transport.isOpen(), c.linkOpen);
    // Later Search frames overwrite earlier ones, so this keeps the time of the last search.
    for (const auto& e : link.transcript())
        if (e.kind == FrameKind::Search) searchDoneUs = e.atUs;
    // In the silence case 1500 ms means the clock must have moved on at least 1,500,000 µs after
    // the search, over the three unanswered deletes.
    EXPECT_GE(link.clock().nowUs() - searchDoneUs, c.minWaitMs * 1000);
    // Every breach of the radio's rules the simulator records fails the test with its own message.
    for (const auto& v : link.violations()) ADD_FAILURE() << formatViolation(v);
}

// acknowledged: one search, one DEL-RCD, one erasure; nak_then_ack: the first DEL-RCD is refused
// and the second is carried out, so two deletes and one erasure; silence: three deletes, none
// erased, link left open; search_unanswered: three searches, no delete, link closed;
// port_does_not_open: nothing sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordErase,
    testing::Values(
        EraseCase{"acknowledged", {}, true, RecordEraseOutcome::Erased, 1, 1, 1, true, 0},
        EraseCase{"nak_then_ack",
                  {on(FrameKind::DeleteRecords, 1, FaultType::Nak)},
                  true,
                  RecordEraseOutcome::Erased,
                  1,
                  2,
                  1,
                  true,
                  0},
        EraseCase{"silence",
                  {on(FrameKind::DeleteRecords, 1, FaultType::NoReply, 0)},
                  true,
                  RecordEraseOutcome::NotAcknowledged,
                  1,
                  3,
                  0,
                  true,
                  1500},
        EraseCase{"search_unanswered",
                  {on(FrameKind::Search, 1, FaultType::NoReply, 0)},
                  true,
                  RecordEraseOutcome::NoRadio,
                  3,
                  0,
                  0,
                  false,
                  0},
        EraseCase{
            "port_does_not_open", {}, false, RecordEraseOutcome::PortFailed, 0, 0, 0, false, 0}),
    [](const auto& i) { return std::string(i.param.name); });

// Each outcome maps to a text and caption resource ID; only Erased is checked to be no error, and
// a failed port uses the generic error caption.
TEST(RecordErase, MessagesOfTheOutcomes) {
    const auto ok = RecordEraseMessageOf(RecordEraseOutcome::Erased);
    EXPECT_STREQ(ok.text, "IDS_DEL_RCD_SUCC");
    EXPECT_STREQ(ok.caption, "IDS_DEL_RCD");
    EXPECT_FALSE(ok.error);
    EXPECT_STREQ(RecordEraseMessageOf(RecordEraseOutcome::NotAcknowledged).text, "IDS_DEL_RCD_ERR");
    EXPECT_STREQ(RecordEraseMessageOf(RecordEraseOutcome::NoRadio).text, "IDS_ERR_CONNECT");
    EXPECT_STREQ(RecordEraseMessageOf(RecordEraseOutcome::PortFailed).text, "IDS_ERR_PORTCONN");
    EXPECT_STREQ(RecordEraseMessageOf(RecordEraseOutcome::PortFailed).caption, "IDS_ERROR");
}

// Erases the radio's three records, then runs a full record download over the same simulator and
// expects it to finish with no rows and no data bytes.
TEST(RecordErase, ANewDownloadThenFindsNoRecord) {
    Scenario sc;
    sc.recordArea(0xA00000, std::vector<radiosim::CallRecord>(3)).strict();
    test::RecordSim sim(sc);
    {
        LinkSettings settings;
        settings.comdevice = "/dev/simulated-radio";
        // The transport lives only within this block, so it is gone before sim.run() drives the
        // same simulated link.
        Transport transport(settings, RecordTransportOptions(), sim.radio.link.clock());
        transport.setLinkFactory(
            [&](const LinkRequest&) { return std::make_unique<test::HookedLink>(sim.radio.link); });
        ASSERT_EQ(EraseRadioRecords(transport), RecordEraseOutcome::Erased);
    }
    EXPECT_EQ(sim.run(), kRecordDone);
    EXPECT_TRUE(sim.store.rows.empty());
    EXPECT_TRUE(sim.dataBytes().empty());
}

}  // namespace
}  // namespace cw
