#pragma once
// The embedded-data exchanges: waking the radio for a service exchange, reading its identity
// and feature record, and the upload worker (EmbeddedWriteThreadProc) that sends the chosen
// parts of that record and the chosen voice, font and boot-picture files into the radio's
// upload areas in 2,048-byte chunks.
//
// The worker never touches the document: the identity record goes to it as a copy taken when
// the user pressed Write. Before anything is written it reads every chosen file and checks
// it against the area the radio reported, so a file that cannot fit, an address beyond the
// 24-bit frames or an unreadable file ends the upload before the radio is changed.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "image/layout.h"
#include "link/radio_protocol.h"
#include "link/rw_session.h"
#include "link/transport.h"
#include "settings/setting.h"

namespace cw {

inline constexpr std::uint32_t kUploadChunk = 2048;
inline constexpr std::uint32_t kUploadAreaMax = 0x100000;  // 1 MiB
inline constexpr std::uint32_t kVoiceHeaderSize = 4096;    // not sent
inline constexpr std::uint32_t kLast24BitAddress = 0xFFFFFF;

// A flash area from an information reply (InfoId 6, 7, 8): start at payload bytes 0-2, end at
// 4-6, the end included. An end below the start becomes the start and an end at or beyond
// start + 1 MiB becomes start + 1 MiB - 1, so an area holds 1 to 1,048,576 bytes.
struct UploadArea {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t size() const { return end - start + 1; }
};
UploadArea UploadAreaFrom(const InfoReply& reply);

// What the radio reported before an upload.
struct UploadAreas {
    UploadArea voice;
    UploadArea chineseFont;
    UploadArea englishFont;
    std::uint32_t bootPicture = 0;
};

// The four upload files, in the order they are sent.
enum class UploadPart { Voice, ChineseFont, BootPicture, EnglishFont };
inline constexpr std::array<UploadPart, 4> kUploadOrder = {
    UploadPart::Voice, UploadPart::ChineseFont, UploadPart::BootPicture, UploadPart::EnglishFont};

// The chosen files' paths (empty: that part is not sent), resolved from the choice and the
// settings object's file lists when Write is pressed.
struct UploadFiles {
    std::array<std::string, 4> path;  // by UploadPart
    std::string& operator[](UploadPart part) { return path[static_cast<std::size_t>(part)]; }
    const std::string& operator[](UploadPart part) const {
        return path[static_cast<std::size_t>(part)];
    }
};
// File index k (k >= 1) names entry k - 1 of the list; 0, a cleared flag or an index past
// the list chooses nothing.
UploadFiles ResolveUploadFiles(const EmbeddedUploadChoice& choice, const CSetting& setting);

// One write target of the upload: the bytes and the radio address they go to.
struct UploadItem {
    UploadPart part;
    std::uint32_t address = 0;
    std::vector<std::uint8_t> bytes;
};

// The checked upload: the items to send (parts with nothing to send are left out), or the
// message that refuses it.
struct UploadPlan {
    std::vector<UploadItem> items;
    std::optional<WorkerMessage> refusal;
};

// Reads the chosen files and checks them against the areas:
// - voice: the file after its 4,096-byte header (a file of 4,096 bytes or less sends
//   nothing); fonts: the whole file (an empty file sends nothing); both must fit their area;
// - boot picture: the bytes its text describes (boot_picture.h), at the reported address;
// - nothing may reach past address 0xFFFFFF, the last the 24-bit write frame can name.
// A file that cannot be read refuses the upload too.
UploadPlan PlanEmbeddedUpload(const UploadFiles& files, const UploadAreas& areas);

// Opens the link and wakes the radio for a service exchange ("PSEARCH", "SYSINFO"); no
// password and no preamble. Returns null with the link open, or the language key of the
// error (the link then closed).
const char* EnterEmbeddedMode(Transport& transport);

// After EnterEmbeddedMode: the radio information (for the AckMode) and one identity-area read
// of the whole record. Returns null with `record` filled, or the error key; the link is
// closed either way, and `record` is only written on success.
const char* ReadEmbeddedRecord(Transport& transport,
                               std::array<std::uint8_t, kEmbeddedInfoSize>& record);

// Everything the upload worker works from, handed over when it starts.
struct EmbeddedUploadTask {
    EmbeddedUploadChoice choice;
    // The record as it was when Write was pressed; the 'S' writes send its two parts.
    std::array<std::uint8_t, kEmbeddedInfoSize> record{};
    UploadFiles files;
    // Open, the radio woken by EnterEmbeddedMode; the worker closes it at every end.
    std::unique_ptr<Transport> transport;
    // Cleared by the worker at every end (the settings object's, by default).
    std::atomic<int>* linkBusy = nullptr;
    // Set by the worker before it ends with status 12 when it refused the upload.
    std::optional<WorkerMessage> refusal;
};

// The worker: ends with p.nStatus 15 (done), 12 (failed or refused) or 0 (cancelled after a
// chunk), the link closed, bBusy and the link-busy flag cleared. Returns 0.
int EmbeddedWriteThreadProc(WorkerThreadParam& p, EmbeddedUploadTask& task);

// Owns one upload's record, task and thread. Destroying it cancels the worker and waits.
class EmbeddedUpload {
  public:
    explicit EmbeddedUpload(EmbeddedUploadTask task);
    ~EmbeddedUpload();
    EmbeddedUpload(const EmbeddedUpload&) = delete;
    EmbeddedUpload& operator=(const EmbeddedUpload&) = delete;

    // Starts the worker. When no thread can be had the upload ends at once as a failed one
    // (status 12, the link closed, the link-busy flag cleared) and the cause is returned
    // (errno-style; 0: started).
    int start();
    void cancel() { param_.requestCancel(); }
    void join();
    bool running() const { return !ended_.load(); }
    WorkerThreadParam& param() { return param_; }
    // After the worker has ended: the refusal it reported, if any.
    const std::optional<WorkerMessage>& refusal() const { return task_.refusal; }
    // Why the last start found no thread for the worker; 0 when it did.
    int startError() const { return startError_; }

  private:
    WorkerThreadParam param_;
    EmbeddedUploadTask task_;
    std::thread thread_;
    std::atomic<bool> ended_{true};
    int startError_ = 0;
};

}  // namespace cw
