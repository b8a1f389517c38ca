#pragma once
// The read/write session: moves the configuration image between a staging image and the
// radio in a worker thread. The radio keeps the image in 4,096-byte flash sectors in no fixed
// order, each naming the image block it holds by a tag in its last byte; the session scans the
// tags of the radio's configuration sectors, maps blocks 2 to 55 to sectors with BlockTagTable
// and moves each mapped block in two 2,048-byte chunks, then the local contact area when asked.
//
// The worker never touches the document. It fills (read) or sends from (write) a staging
// image that the user-interface thread hands it at start, a copy of the part of the document
// a session can move; the UI thread copies it back into the document only when the session
// ended well, so a failed or cancelled session leaves the document as it was.
//
// The worker and the dialog that polls it share one WorkerThreadParam: the status, progress,
// cancel and busy flags are atomics; the radio password goes under a mutex before the status
// is released; everything else is copied in before the thread starts.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "image/config_image.h"
#include "image/layout.h"
#include "link/radio_protocol.h"
#include "link/transport.h"
#include "platform/clock.h"
#include "settings/link_settings.h"

namespace cw {

// Values of WorkerThreadParam::nStatus for a read, a write or an embedded upload.
enum RWStatus : int {
    kRWRunning = 0,         // nothing to show
    kRWPortFailed = 1,      // the link could not be opened
    kRWNoAnswer = 2,        // the radio did not answer the search
    kRWPasswordWanted = 4,  // the dialog prompts and answers with answerPassword()
    kRWModeRefused = 6,     // the family-word handshake failed
    kRWReadFailed = 10,     // shown with the read-error text
    kRWReading = 11,        // progress valid
    kRWWriteFailed = 12,    // shown with the write-error text
    kRWWriting = 13,        // progress valid
    kRWReadDone = 14,
    kRWWriteDone = 15,
};

// Image block -> the tag of the flash sector that holds it, for blocks 2 to 55 (the entries
// of blocks 0, 1, 13 and 36, which never travel by tag, are 0 and unused). Block 55's tag is 0.
// A sector is free when its tag byte repeats one read in a lower sector of the range (a stale
// copy, a second erased sector, a second 0), so block 55's own sector is never taken for
// another block.
inline constexpr std::array<std::uint8_t, kLastTransferBlock + 1> BlockTagTable = [] {
    std::array<std::uint8_t, kLastTransferBlock + 1> t{};
    t[2] = 2;
    t[3] = 22;
    t[4] = 36;
    t[5] = 4;
    t[6] = 69;
    t[7] = 11;
    t[8] = 17;
    t[9] = 5;
    t[10] = 10;
    t[11] = 19;
    t[12] = 18;
    t[14] = 6;
    for (int b = 15; b <= 27; ++b) t[b] = static_cast<std::uint8_t>(b + 8);
    t[28] = 37;
    t[29] = 38;
    t[30] = 39;
    for (int b = 31; b <= 35; ++b) t[b] = static_cast<std::uint8_t>(b + 9);
    t[37] = 63;
    for (int b = 38; b <= 42; ++b) t[b] = static_cast<std::uint8_t>(b + 26);
    for (int b = 43; b <= 50; ++b) t[b] = static_cast<std::uint8_t>(b + 27);
    t[51] = 3;
    t[52] = 80;
    t[53] = 81;
    t[54] = 7;
    t[55] = 0;
    return t;
}();

// Bytes the local contact area takes for `count` contacts (header and records; the records
// are packed 44 to a 4,096-byte block). `count` is first limited to `capacity`.
std::uint32_t LocalContactAreaSize(std::int64_t count, int capacity);

// The radio's local contact capacity from its InfoId 16 answer: at least 1,000, at most
// 500,000.
int ClampLocalContactCapacity(std::uint32_t reported);

// The part of the image a session moves, as a copy: the image from offset 0 up to a length.
// Everything a session moves lies in one prefix of the image: blocks 0 to 55 (version
// replies, identity record and the blocks that travel by tag) end where the local contact
// area starts. A read grows the copy as the local contact area arrives; room for the largest
// area is reserved up front, but only the bytes in use take memory.
class StagingImage {
  public:
    static constexpr std::uint32_t kBlocksEnd = (kLastTransferBlock + 1) * kBlockSize;
    static_assert(kBlocksEnd == kLocalContactAreaAt);

    StagingImage() = default;
    // A copy of the first `length` bytes of `image`, with room for `room` bytes in all;
    // nothing when there is no memory for that room.
    static std::optional<StagingImage> copyOf(const ConfigImage& image, std::uint32_t length,
                                              std::uint32_t room);

    std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }
    std::uint8_t* at(std::uint32_t offset) { return bytes_.data() + offset; }
    const std::uint8_t* at(std::uint32_t offset) const { return bytes_.data() + offset; }
    // Grows to `length` bytes (never beyond the room reserved); the new bytes are zero.
    void grow(std::uint32_t length);
    // Copies the staged bytes over the start of `image`.
    void applyTo(ConfigImage& image) const;
    // True when the staged bytes equal the start of `image`.
    bool matches(const ConfigImage& image) const;

  private:
    std::vector<std::uint8_t> bytes_;
};

// A message the worker needs shown before it ends: a language key and the numbers that
// replace its "%d" marks in order.
struct WorkerMessage {
    std::string key;
    std::vector<long long> numbers;
};

// Puts a language text together with the numbers of a WorkerMessage: each "%d" takes the next
// number, "%%" is one percent sign, anything else stays as written. Never reads past the list
// (a "%d" without a number is left out), so a language file cannot make it misbehave.
std::string FormatWorkerMessage(std::string_view text, const std::vector<long long>& numbers);

// The record a worker shares with the dialog that started it. One per session: a new session
// never sees the flags of an old one.
class WorkerThreadParam {
  public:
    // ---- shared while the worker runs (the only fields both sides touch) ----
    std::atomic<int> nStatus{kRWRunning};
    std::atomic<int> nProgress{0};
    std::atomic<int> bCancel{0};
    std::atomic<int> bBusy{0};

    // ---- copied in by the starter before the thread runs ----
    std::string sPath;  // the settings-file path (the worker does not read it)
    int bWrite = 0;
    int bWriteCalibration = 0;
    int bIncludeLocalContacts = 0;
    std::int64_t nContactCount = 0;  // a write: the local contacts to send
    LinkSettings link;
    LinkFactory linkFactory;  // empty: the real serial and USB devices
    Clock* clock = &systemClock();
    // Where the radio's local contact capacity goes (the settings object's, by default).
    std::atomic<int>* capacityOut = nullptr;
    // What the worker fills (read) or sends (write); the starter puts in a copy of the
    // document's first bytes and applies it after the worker has ended well.
    StagingImage staging;
    // Asks the user-interface thread to show a message. It must not block: the worker waits
    // in WaitForMessage until the UI calls MessageShown() or the session is cancelled. Empty:
    // messages are not shown.
    std::function<void(const WorkerMessage&)> postMessage;

    // ---- written by the worker before its final status, read after it has ended ----
    OpenFailure portFailure;  // status 1: why the link did not open

    // ---- the hand-overs ----
    // UI: the radio password typed after status 4; then the status returns to running.
    void answerPassword(std::string password);
    // UI: asks the worker to stop at its next check; also releases a worker that waits for a
    // password or a message box.
    void requestCancel();
    // UI: the password prompt was cancelled: stops the worker and takes the status back from
    // 4 to running, unless the worker has already ended with a status of its own.
    void cancelPasswordPrompt();
    // UI: the message box the worker asked for has been closed.
    void MessageShown();
    bool cancelled() const { return bCancel.load() != 0; }

    // Worker: waits while the status is 4; false when cancelled.
    bool WaitForPassword();
    std::string password() const;
    // Worker: posts the message and waits until it is shown or the session is cancelled.
    void ShowMessage(const WorkerMessage& message);

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string sPassword_;
    bool messageShown_ = false;
};

// The worker: the whole session, ending with its status in p.nStatus (nothing when
// cancelled). Always returns 0.
int RWThreadProc(WorkerThreadParam& p);

// The language key of the message the read/write dialog shows for a final status; empty for
// a status that shows none.
std::string_view RWStatusMessageKey(int status);

// What the starter of a session chooses; copied into the session's record.
struct RWSessionSetup {
    bool write = false;
    bool writeCalibration = false;
    bool includeLocalContacts = false;
    std::string settingFile;
    LinkSettings link;
    LinkFactory linkFactory;
    Clock* clock = &systemClock();
    std::function<void(const WorkerMessage&)> postMessage;
};

// A fresh record for one session: the choices copied in, the local contact count taken
// from the image (the image itself is not changed) and a staging copy of what the session
// can move (with the local contact area of that count for a write that includes it). Null
// when there is no memory for the staging copy: no session can start.
std::unique_ptr<WorkerThreadParam> MakeSessionParam(const ConfigImage& image, RWSessionSetup setup);

// Owns one session's record and thread. Destroying it cancels the worker and waits for it.
class RWSession {
  public:
    explicit RWSession(std::unique_ptr<WorkerThreadParam> param);
    ~RWSession();
    RWSession(const RWSession&) = delete;
    RWSession& operator=(const RWSession&) = delete;

    // Starts the worker: 0, or why no thread could be had for it (errno-style; nothing runs
    // then).
    int start();
    void cancel() { param_->requestCancel(); }
    void join();
    bool running() const { return !ended_.load(); }
    WorkerThreadParam& param() { return *param_; }
    // After the worker has ended: copies the staging image into `document` when the session
    // ended well (read or write complete) and returns true. A failed, refused or cancelled
    // session leaves the document byte for byte as it was.
    bool applyTo(ConfigImage& document);

  private:
    std::unique_ptr<WorkerThreadParam> param_;
    std::thread thread_;
    std::atomic<bool> ended_{true};
    bool applied_ = false;
};

}  // namespace cw
