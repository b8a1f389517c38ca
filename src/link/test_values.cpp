/*
 * Runs the test values dialog's exchanges with the radio. Each action connects on demand through
 * Connect, does one RadioProtocol exchange for the selected item (index_ + 1), then waits for the
 * radio. A failed read, write or store goes through drop, which closes the port and clears the
 * value and display, so the next action opens the link and enters test mode again. Only a failed
 * Connect yields an error key for the caller.
 */
#include "link/test_values.h"

namespace cw {

TestValuePanel::TestValuePanel(Transport& transport, Clock& clock)
    : transport_(transport), clock_(clock), protocol_(transport) {}

TestValuePanel::~TestValuePanel() {
    Close();
}

void TestValuePanel::Close() {
    transport_.ClosePort();
    connected_ = false;
}

void TestValuePanel::drop() {
    // The radio may have left test mode: the next action opens the link again from scratch.
    transport_.ClosePort();
    connected_ = false;
    value_ = 0;
    display_.clear();
}

const char* TestValuePanel::Connect() {
    if (connected_) return nullptr;
    if (transport_.OpenPort() != 1) return "IDS_ERR_PORTCONN";
    if (protocol_.StartTestMode() != 1) {
        // The port is closed so that a radio refusing test mode does not leave the link open while
        // connected_ stays false.
        transport_.ClosePort();
        return "IDS_ERR_TMode";
    }
    connected_ = true;
    return nullptr;
}

const char* TestValuePanel::ReadItem() {
    if (const char* error = Connect()) {
        value_ = 0;
        display_.clear();
        return error;
    }
    const int v = protocol_.ReadTestValue(item());
    // A negative reading means the exchange failed.
    if (v >= 0) {
        value_ = v;
        display_ = std::to_string(v);
    } else {
        drop();
    }
    clock_.sleepMs(kStepWaitMs);
    return nullptr;
}

const char* TestValuePanel::SelectItem(int index) {
    if (index < 0 || index >= kTestItemCount) return nullptr;
    index_ = index;
    return ReadItem();
}

const char* TestValuePanel::step(int delta) {
    const int next = value_ + delta;
    // Out-of-range steps send nothing: item 1 at 65,535 plus 1 gives 65,536, over TestItemMax, so
    // value_ stays.
    if (!TestItemSteppable(item()) || next < 0 || next > TestItemMax(item())) return nullptr;
    // value_ moves before the write; if the write fails, drop sets it back to 0.
    value_ = next;
    const char* error = Connect();
    if (!error && protocol_.WriteTestValue(item(), value_) == 1) {
        display_ = std::to_string(value_);
        clock_.sleepMs(kStepWaitMs);
        return nullptr;
    }
    drop();
    return error;
}

const char* TestValuePanel::Increase() {
    return step(+1);
}
const char* TestValuePanel::Decrease() {
    return step(-1);
}

const char* TestValuePanel::Store() {
    if (const char* error = Connect()) {
        drop();
        return error;
    }
    // A failed store drops the link but still waits and returns null.
    if (protocol_.StoreTestValue(item(), value_) != 1) drop();
    clock_.sleepMs(kStoreWaitMs);
    return nullptr;
}

const char* TestValuePanel::Up() {
    if (index_ <= 0) return nullptr;
    return SelectItem(index_ - 1);
}

const char* TestValuePanel::Down() {
    if (index_ >= kTestItemCount - 1) return nullptr;
    return SelectItem(index_ + 1);
}

}  // namespace cw
