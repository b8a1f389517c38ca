// The live tuning panel against the simulated radio: PC test mode, reading, the limits of
// stepping per item, storing, reconnecting after a failed exchange and closing the link.

#include "link/test_values.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/service_sim.h"

namespace {

using namespace cw;
using cw::radiosim::Fault;
using cw::radiosim::FaultType;
using cw::radiosim::FrameKind;
using cw::radiosim::Scenario;
using cw::test::ServiceSim;
using Lines = std::vector<std::string>;

// Builds the fault description that the simulated radio applies to frames of one kind; every call
// here passes nth 1, so the first frame of that kind is the one that fails, and times defaults to
// 1.
Fault fault(FrameKind kind, int nth, FaultType type, int times = 1) {
    Fault f;
    f.kind = kind;
    f.nth = nth;
    f.type = type;
    f.times = times;
    return f;
}

// Members are built in declaration order, so the simulator exists before the transport it hands
// out, and the panel gets both. They are destroyed in reverse, so the panel's destructor runs
// while the transport and simulator are still alive.
struct Panel {
    explicit Panel(const Scenario& s) : sim(s), transport(sim.transport()) {
        panel = std::make_unique<TestValuePanel>(*transport, sim.link.clock());
    }
    ServiceSim sim;
    std::unique_ptr<Transport> transport;
    std::unique_ptr<TestValuePanel> panel;
};

// SelectItem takes a zero-based index, so 6 selects item 7. A null return means no message to
// show. The frame list proves that the first read enters PC test mode once and then only reads.
TEST(TestValuePanel, ReadsTheSelectedItemInTestMode) {
    Panel t(Scenario{}.testItem(1, 300, 300).testItem(7, 99, 99));
    EXPECT_EQ(t.panel->ReadItem(), nullptr);
    EXPECT_TRUE(t.panel->connected());
    EXPECT_EQ(t.panel->value(), 300);
    EXPECT_EQ(t.panel->display(), "300");
    EXPECT_EQ(t.panel->SelectItem(6), nullptr);
    EXPECT_EQ(t.panel->item(), 7);
    EXPECT_EQ(t.panel->display(), "99");
    // One connection: no search, password or handshake before test mode.
    EXPECT_EQ(t.sim.frames(), (Lines{"PCTESTM", "TestRead 1", "TestRead 7"}));
}

// The clock is the simulated link's virtual clock, so the waits advance its time rather than
// sleeping. The checks are lower bounds: at least kStepWaitMs after a read and at least
// kStoreWaitMs after a store.
TEST(TestValuePanel, WaitsAfterEachExchange) {
    Panel t(Scenario{});
    const auto before = t.sim.link.clock().nowMs();
    t.panel->ReadItem();
    EXPECT_GE(t.sim.link.clock().nowMs() - before, TestValuePanel::kStepWaitMs);
    const auto beforeStore = t.sim.link.clock().nowMs();
    t.panel->Store();
    EXPECT_GE(t.sim.link.clock().nowMs() - beforeStore, TestValuePanel::kStoreWaitMs);
}

// Stepping from a value read from the radio: what is sent, and the value afterwards.
struct StepCase {
    const char* name;
    int item;
    // Used as both the live and the stored value the radio starts with.
    std::uint16_t start;
    int direction;  // +1 increase, -1 decrease
    // Whether exactly one TestWrite frame is expected; a step refused at a limit sends none.
    bool sent;
    // Expected afterwards in the panel's value, its display text and the radio's live value alike.
    int after;
};

// Lets gtest print a failing parameter by its case name instead of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class TestValueSteps : public testing::TestWithParam<StepCase> {};

// The panel's index is zero-based while the radio's testItems table is indexed by the item number
// itself, hence c.item - 1 for SelectItem and c.item for the lookup.
TEST_P(TestValueSteps, StaysWithinTheItemsRange) {
    const StepCase& c = GetParam();
    Panel t(Scenario{}.testItem(c.item, c.start, c.start));
    ASSERT_EQ(t.panel->SelectItem(c.item - 1), nullptr);
    ASSERT_EQ(t.panel->value(), c.start);
    c.direction > 0 ? t.panel->Increase() : t.panel->Decrease();
    EXPECT_EQ(t.sim.count(FrameKind::TestWrite), c.sent ? 1 : 0);
    EXPECT_EQ(t.panel->value(), c.after);
    EXPECT_EQ(t.panel->display(), std::to_string(c.after));
    EXPECT_EQ(t.sim.radio().testItems[static_cast<std::size_t>(c.item)].live, c.after);
}

// Item 1 runs up to 65535 (255 steps to 256), item 2 stops at 255, items 5, 55 and 1 do not go
// below 0, and item 42 never changes in either direction. At every limit nothing is sent.
INSTANTIATE_TEST_SUITE_P(Limits, TestValueSteps,
                         testing::Values(StepCase{"WideItemUp", 1, 300, +1, true, 301},
                                         StepCase{"WideItemAtItsTop", 1, 65535, +1, false, 65535},
                                         StepCase{"WideItemPastAByte", 1, 255, +1, true, 256},
                                         StepCase{"ByteItemUp", 2, 254, +1, true, 255},
                                         StepCase{"ByteItemAtItsTop", 2, 255, +1, false, 255},
                                         StepCase{"ByteItemDown", 55, 1, -1, true, 0},
                                         StepCase{"AtZero", 5, 0, -1, false, 0},
                                         StepCase{"WideItemAtZero", 1, 0, -1, false, 0},
                                         StepCase{"FixedItemUp", 42, 0x1234, +1, false, 0x1234},
                                         StepCase{"FixedItemDown", 42, 0x1234, -1, false, 0x1234}),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             // The case name becomes the test's name suffix, so it must stay a
                             // valid identifier.
                             return info.param.name;
                         });

// The radio starts with live 0x1234 and stored 0. Store copies the live value into the stored one
// even for item 42, which stepping leaves untouched. Index 41 selects item 42.
TEST(TestValuePanel, FixedItemIsStoredLikeAnyOther) {
    Panel t(Scenario{}.testItem(42, 0x1234, 0));
    t.panel->SelectItem(41);
    EXPECT_EQ(t.panel->Store(), nullptr);
    EXPECT_EQ(t.sim.radio().testItems[42].stored, 0x1234);
    EXPECT_EQ(t.sim.frames().back(), "TestStore 42");
}

// Steps change only the radio's live value: stored stays 10 after two increases and becomes 12
// only after Store.
TEST(TestValuePanel, StoreKeepsTheSteppedValueInTheRadio) {
    Panel t(Scenario{}.testItem(9, 10, 10));
    t.panel->SelectItem(8);
    t.panel->Increase();
    t.panel->Increase();
    EXPECT_EQ(t.sim.radio().testItems[9].stored, 10);
    EXPECT_EQ(t.panel->Store(), nullptr);
    EXPECT_EQ(t.sim.radio().testItems[9].stored, 12);
    EXPECT_TRUE(t.panel->connected());
}

// The first TestWrite is refused. The panel shows no message, forgets its value and closes the
// link. The next Increase reopens the link once and sends test mode again. It then steps from the
// emptied value 0 to 1, not from the radio's 50.
TEST(TestValuePanel, RefusedStepEmptiesTheDisplayAndTheNextStepReconnects) {
    Panel t(Scenario{}.testItem(3, 50, 50).fault(fault(FrameKind::TestWrite, 1, FaultType::Nak)));
    t.panel->SelectItem(2);
    EXPECT_EQ(t.panel->Increase(), nullptr) << "a refused step shows no message";
    EXPECT_FALSE(t.panel->connected());
    EXPECT_EQ(t.panel->value(), 0);
    EXPECT_EQ(t.panel->display(), "");
    EXPECT_FALSE(t.sim.link.isOpen());
    const int opens = t.sim.link.openCount();

    EXPECT_EQ(t.panel->Increase(), nullptr);
    EXPECT_EQ(t.sim.link.openCount(), opens + 1);
    EXPECT_EQ(t.sim.count(FrameKind::TestMode), 2);
    EXPECT_TRUE(t.panel->connected());
    EXPECT_EQ(t.panel->display(), "1");
}

// A read with no reply and a refused store each drop the connection. Only the read after the
// failed read re-enters test mode, giving two TestMode frames in all: the failed store does not
// reconnect by itself.
TEST(TestValuePanel, FailedReadOrStoreDropsTheConnection) {
    Panel t(Scenario{}
                .fault(fault(FrameKind::TestRead, 1, FaultType::NoReply))
                .fault(fault(FrameKind::TestStore, 1, FaultType::Nak)));
    EXPECT_EQ(t.panel->ReadItem(), nullptr);
    EXPECT_FALSE(t.panel->connected());
    EXPECT_EQ(t.panel->display(), "");
    EXPECT_EQ(t.panel->ReadItem(), nullptr);
    EXPECT_TRUE(t.panel->connected());
    EXPECT_EQ(t.panel->Store(), nullptr);
    EXPECT_FALSE(t.panel->connected());
    EXPECT_EQ(t.panel->value(), 0);
    EXPECT_EQ(t.sim.count(FrameKind::TestMode), 2);
}

// The two failures return message keys: an unavailable port gives IDS_ERR_PORTCONN. A wrong first
// byte in the test-mode reply gives IDS_ERR_TMode, closes the link before any step is written,
// and, being injected once, lets the next Store reconnect and succeed.
TEST(TestValuePanel, ConnectionErrors) {
    {
        Panel t(Scenario{});
        t.sim.link.setAvailable(false);
        EXPECT_STREQ(t.panel->ReadItem(), "IDS_ERR_PORTCONN");
        EXPECT_FALSE(t.panel->connected());
        EXPECT_EQ(t.panel->display(), "");
    }
    {
        Panel t(Scenario{}.fault(fault(FrameKind::TestMode, 1, FaultType::WrongFirstByte)));
        EXPECT_STREQ(t.panel->Increase(), "IDS_ERR_TMode");
        EXPECT_FALSE(t.sim.link.isOpen()) << "test mode refused: the link is closed";
        EXPECT_EQ(t.sim.count(FrameKind::TestWrite), 0);
        EXPECT_STREQ(t.panel->Store(), nullptr) << "the refusal was once";
    }
}

// Index 53 is item 54, and item 55 is the last. Up at the first item and Down at the last send no
// read and keep the item. A move that does happen reads the new item.
TEST(TestValuePanel, ArrowKeysStopAtTheFirstAndLastItem) {
    Panel t(Scenario{});
    EXPECT_EQ(t.panel->Up(), nullptr);
    EXPECT_EQ(t.panel->index(), 0);
    EXPECT_EQ(t.sim.count(FrameKind::TestRead), 0) << "Up at item 1 does nothing";
    t.panel->SelectItem(53);
    t.panel->Down();
    EXPECT_EQ(t.panel->item(), 55);
    const int reads = t.sim.count(FrameKind::TestRead);
    t.panel->Down();
    EXPECT_EQ(t.panel->item(), 55);
    EXPECT_EQ(t.sim.count(FrameKind::TestRead), reads);
    t.panel->Up();
    EXPECT_EQ(t.panel->item(), 54);
    EXPECT_EQ(t.sim.frames().back(), "TestRead 54");
}

// Index 3 is item 4. Index 55 would be item 56, past the radio's last, so the call returns null,
// sends no frame and leaves item 4 selected.
TEST(TestValuePanel, ItemsPastTheRadiosLastAreIgnored) {
    // A language list longer than the radio's 55 items: choosing a 56th entry sends nothing
    // and keeps the item shown.
    Panel t(Scenario{});
    t.panel->SelectItem(3);
    const auto frames = t.sim.frames();
    EXPECT_EQ(t.panel->SelectItem(55), nullptr);
    EXPECT_EQ(t.panel->item(), 4);
    EXPECT_EQ(t.sim.frames(), frames);
}

// Resetting the pointer runs only the panel's destructor. The transport and simulator remain, so
// the closed link shows the panel itself closes it.
TEST(TestValuePanel, TheLinkIsClosedWhenThePanelEnds) {
    Panel t(Scenario{});
    t.panel->ReadItem();
    ASSERT_TRUE(t.sim.link.isOpen());
    t.panel.reset();
    EXPECT_FALSE(t.sim.link.isOpen());
}

}  // namespace
