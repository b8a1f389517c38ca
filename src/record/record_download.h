#pragma once
// The call-record download: a worker thread (ReadRecordThread) that reaches the radio over the
// call-record tool's link, finds its record area, reads both directories, then each call's
// header and voice blocks, and stores the calls: their voice bytes back to back in the data
// file, one row per call in the store.
//
// A download replaces the previous one only when it has stored every call. The voice bytes go
// to a new file beside the data file and the rows into one transaction on a store connection
// of the download's own; at the end the old rows are deleted, the transaction committed and the
// new file renamed over the data file. A download that fails or is cancelled at any step rolls
// the transaction back and removes the new file, so the store and the data file stay exactly
// as they were, and a "list all" during the download still shows the previous calls.
//
// The worker and the dialog share RecordStatus (atomics) and nothing else; the dialog polls it.
// A message the worker needs shown goes to the user-interface thread, and the worker waits for
// it to be closed before it sets its final state. Cancelling (closing the program) stops the
// worker before its next frame and releases it from a message wait.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "link/radio_protocol.h"
#include "link/transport.h"
#include "platform/clock.h"
#include "record/call_record.h"
#include "record/record_layout.h"
#include "settings/link_settings.h"

namespace cw {

// States of RecordStatus::state.
enum RecordState : int {
    kRecordStarting = 0,     // set before the worker starts; nothing to show
    kRecordNotFound = 2,     // known to the dialog; no download sets it
    kRecordReading = 3,      // radio reached: percent valid
    kRecordDone = 4,         // every call stored
    kRecordFailed = 5,       // a step failed (its message has been shown) or cancelled
    kRecordInfoFailed = 12,  // the radio information query failed; no message
};

// The status block shared by the download and the dialog.
struct RecordStatus {
    std::atomic<int> state{kRecordStarting};
    std::atomic<int> percent{0};
};

// A message for the user (caption "IDS_ERROR", stop icon): the language text of `key` with
// "%s" replaced by `arg`; without a key, `arg` as it is (an error text of the store). A link
// that did not open carries why in `port`.
struct RecordMessage {
    std::string key;
    std::string arg;
    OpenFailure port;
};

// The language text of a message: "%s" takes `arg`, "%%" is one percent sign.
std::string FormatRecordMessage(std::string_view text, std::string_view arg);

// The row of a call: its header's fields and the place of its voice bytes in the data file.
CallRecord MakeCallRecord(const CallRecordHeader& header, std::int64_t dataPosition,
                          std::int64_t dataLength);

// Language keys of the download's messages.
inline constexpr const char* kMsgPortFailed = "IDS_ERR_PORTCONN";
inline constexpr const char* kMsgNoRadio = "IDS_ERR_CONNECT";
inline constexpr const char* kMsgReadFailed = "IDS_ERR_READ";
inline constexpr const char* kMsgStoreFailed = "IDS_INIT_DATABASE_FAILED";
inline constexpr const char* kMsgDataFileFailed = "IDS_ERR_DATA_FILE";

// The rows of one download, on a store connection of the download's own, in one transaction
// that replaces the rows of the earlier downloads.
class RecordRowWriter {
  public:
    virtual ~RecordRowWriter() = default;
    virtual bool Begin() = 0;
    virtual bool Insert(const CallRecord& call) = 0;
    // Commits: the earlier rows are gone and the new ones stored, both at once.
    virtual bool ReplaceAndCommit() = 0;
    // Undoes the transaction (nothing when none is open).
    virtual void Rollback() = 0;
    // The store's text for the last failure.
    virtual std::string LastError() const = 0;
};
// Opens the download's store connection; null when it cannot be opened.
using RecordRowWriterFactory = std::function<std::unique_ptr<RecordRowWriter>()>;

// What the dialog hands the download when it starts.
struct RecordDownloadSetup {
    LinkSettings link;
    LinkFactory linkFactory;  // empty: the real serial and USB devices
    Clock* clock = &systemClock();
    std::string dataFile;  // "Data/Data.dat"
    RecordRowWriterFactory openRows;
    // Asks the user-interface thread to show a message; must not block. The download waits
    // until MessageShown() or a cancel. Empty: messages are not shown.
    std::function<void(const RecordMessage&)> postMessage;
};

// The call-record tool's link variant: the serial port always at 115,200 baud, USB product
// 5781 or 5780, input drained before the search on both link kinds, no resend of a block frame
// and no reopening of the port, the 500 ms waits of the handshake.
TransportOptions RecordTransportOptions();
ProtocolOptions RecordProtocolOptions();

// One download: its thread and the hand-overs with the dialog.
class RecordDownload {
  public:
    RecordDownload(RecordDownloadSetup setup, RecordStatus& status);
    // Cancels the worker and waits for it.
    ~RecordDownload();
    RecordDownload(const RecordDownload&) = delete;
    RecordDownload& operator=(const RecordDownload&) = delete;

    void start();
    // Stops the worker before its next frame (and out of a message wait).
    void cancel();
    void join();
    bool running() const { return !ended_.load(); }

    // UI: the message the worker asked for has been closed.
    void MessageShown();

    // The record area's base once the radio has reported it, else -1.
    std::int64_t baseAddress() const { return base_.load(); }

    // ---- worker side ----
    bool cancelled() const { return cancel_.load(); }
    // Posts the message and waits until it is shown or the download is cancelled.
    void ShowMessage(const RecordMessage& message);
    RecordStatus& status() { return status_; }
    const RecordDownloadSetup& setup() const { return setup_; }
    void setBaseAddress(std::uint32_t base) { base_.store(base); }

  private:
    RecordDownloadSetup setup_;
    RecordStatus& status_;
    std::thread thread_;
    std::atomic<bool> ended_{true};
    std::atomic<bool> cancel_{false};
    std::atomic<std::int64_t> base_{-1};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool messageShown_ = false;
};

// The download itself, on the calling thread; ends with the final state in the status block.
// Always returns 0.
int ReadRecordThread(RecordDownload& download);

}  // namespace cw
