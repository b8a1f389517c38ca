#pragma once
// The call-record download: a worker thread (ReadRecordThread) that reaches the radio over the
// call-record tool's link, finds its record area, reads both directories, then each call's
// header and voice blocks, and stores the calls: their voice bytes back to back in the data
// file, one row per call in the store.
//
// A download replaces the previous one only when it has stored every call. The voice bytes go
// to a new file beside the data file and the rows into one transaction on a store connection
// of the download's own. At the end the new file is flushed to the disk; the commit then puts
// the new rows in place of the old ones and notes in the store that the new file is to become
// the data file; the new file is renamed over the data file, and only then does the note go.
// Should the rename fail, the old rows come back and the new file is removed. A download that
// fails or is cancelled before its commit rolls the transaction back and removes the new
// file. Whichever step fails, the store and the data file stay a matching pair, and a "list
// all" during the download still shows the previous calls. Should the program die between the
// commit and the end, the note tells the next start which way to finish (data_file_swap.h).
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
#include "record/record_message.h"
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

// The row of a call: its header's fields and the place of its voice bytes in the data file.
CallRecord MakeCallRecord(const CallRecordHeader& header, std::int64_t dataPosition,
                          std::int64_t dataLength);

// Language keys of the download's messages.
inline constexpr const char* kMsgPortFailed = "IDS_ERR_PORTCONN";
inline constexpr const char* kMsgNoRadio = "IDS_ERR_CONNECT";
inline constexpr const char* kMsgReadFailed = "IDS_ERR_READ";
inline constexpr const char* kMsgStoreFailed = "IDS_INIT_DATABASE_FAILED";
inline constexpr const char* kMsgStoreBusy = "IDS_STORE_BUSY";
inline constexpr const char* kMsgStoreWriteFailed = "IDS_STORE_WRITE_FAILED";
inline constexpr const char* kMsgDataFileFailed = "IDS_ERR_DATA_FILE";

// The rows of one download, on a store connection of the download's own, in one transaction
// that replaces the rows of the earlier downloads.
class RecordRowWriter {
  public:
    virtual ~RecordRowWriter() = default;
    virtual bool Begin() = 0;
    virtual bool Insert(const CallRecord& call) = 0;
    // Commits: the earlier rows are replaced by the new ones (and kept aside), and the store
    // notes that the file `pendingName` beside the data file is to become the data file.
    virtual bool ReplaceAndCommit(const std::string& pendingName) = 0;
    // After the commit, the new data file is in place: the note and the earlier rows go.
    virtual bool ForgetPrevious() = 0;
    // After the commit, the new data file could not be put in place: the earlier rows come
    // back and the note goes.
    virtual bool RestorePrevious() = 0;
    // Undoes the transaction (nothing when none is open).
    virtual void Rollback() = 0;
    // The store's text for the last failure.
    virtual std::string LastError() const = 0;
    // The last failure was another program holding the store.
    virtual bool LastErrorBusy() const = 0;
};
// Opens the download's store connection; null (and why in `error`) when it cannot be opened.
using RecordRowWriterFactory = std::function<std::unique_ptr<RecordRowWriter>(std::string& error)>;

// What the dialog hands the download when it starts.
struct RecordDownloadSetup {
    LinkSettings link;
    LinkFactory linkFactory;  // empty: the real serial and USB devices
    Clock* clock = &systemClock();
    std::string dataFile;   // "Data/Data.dat"
    std::string storeFile;  // "Data/data.db", named in the store's messages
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

    // Starts the worker: 0, or why no thread could be had for it (errno-style). The download
    // has then ended failed (kRecordFailed) without a message, the link, the store and the
    // data file untouched.
    int start();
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
