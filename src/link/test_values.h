#pragma once
// The live tuning exchange behind the test values dialog: the radio in PC test mode, one
// tuning item chosen, its value read, stepped (each step sent at once so the effect can be
// measured on the air) and finally stored in the radio. Nothing here touches the document.
//
// The panel keeps the dialog's state (connected, item index, value, display text) and runs
// on the thread of its caller, waiting after each exchange as the radio needs. A failed
// exchange drops the connection; the next action connects again. The link is closed when
// the panel ends, so that it is never left open behind the dialog.

#include <string>

#include "link/radio_protocol.h"
#include "link/transport.h"
#include "platform/clock.h"

namespace cw {

// Tuning items 1 to 55. Items 1 and 42 carry two bytes; item 1 ranges 0 to 65,535, every
// other item 0 to 255; item 42 is shown and stored but never stepped.
inline constexpr int kTestItemCount = 55;
inline constexpr int kFixedTestItem = 42;
constexpr int TestItemMax(int item) {
    return item == 1 ? 65535 : 255;
}
constexpr bool TestItemSteppable(int item) {
    return item != kFixedTestItem;
}

class TestValuePanel {
  public:
    static constexpr int kStepWaitMs = 200;
    static constexpr int kStoreWaitMs = 500;

    TestValuePanel(Transport& transport, Clock& clock);
    ~TestValuePanel();
    TestValuePanel(const TestValuePanel&) = delete;
    TestValuePanel& operator=(const TestValuePanel&) = delete;

    // Each operation returns the language key of an error box to show ("IDS_ERR_PORTCONN",
    // "IDS_ERR_TMode"), or null. Only connecting shows errors; a failed read, step or store
    // just empties the display and drops the connection.

    // Opens the link and enters PC test mode unless already connected.
    const char* Connect();
    // Reads and shows the selected item's value.
    const char* ReadItem();
    // The selection moved to entry `index` (item index + 1): reads it.
    const char* SelectItem(int index);
    const char* Increase();
    const char* Decrease();
    const char* Store();
    // The arrow keys Up and Down: the neighbouring item, read at once. Nothing happens at
    // item 1 (Up) or item 55 (Down).
    const char* Up();
    const char* Down();
    // Closes the link (the dialog ends).
    void Close();

    bool connected() const { return connected_; }
    int index() const { return index_; }
    int item() const { return index_ + 1; }
    int value() const { return value_; }
    // The value display: the value as "%d", or empty.
    const std::string& display() const { return display_; }

  private:
    void drop();
    const char* step(int delta);

    Transport& transport_;
    Clock& clock_;
    RadioProtocol protocol_;
    bool connected_ = false;
    int index_ = 0;
    int value_ = 0;
    std::string display_;
};

}  // namespace cw
