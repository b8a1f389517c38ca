#include "record/record_download.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/thread_start.h"
#include "record/record_data_file.h"

namespace cw {

CallRecord MakeCallRecord(const CallRecordHeader& h, std::int64_t dataPosition,
                          std::int64_t dataLength) {
    CallRecord r;
    r.lLocal = h.lLocal;
    r.lOutlying = h.lOutlying;
    r.nCallWay = h.nCallWay;
    r.nCallType = h.nCallType;
    r.sTime = h.sTime;
    r.lDataPosition = dataPosition;
    r.lDataLength = dataLength;
    r.lLength = h.lLength;
    r.nRecordType = h.nRecordType;
    return r;
}

TransportOptions RecordTransportOptions() {
    return TransportOptions::recordTool();
}

ProtocolOptions RecordProtocolOptions() {
    return ProtocolOptions::recordTool();
}

// ------------------------------------------------------------------------------------------
// Hand-overs

RecordDownload::RecordDownload(RecordDownloadSetup setup, RecordStatus& status)
    : setup_(std::move(setup)), status_(status) {}

RecordDownload::~RecordDownload() {
    cancel();
    join();
}

int RecordDownload::start() {
    join();
    cancel_.store(false);
    ended_.store(false);
    const int error = startThread(thread_, [this] {
        ReadRecordThread(*this);
        ended_.store(true);
    });
    if (error != 0) {
        // Nothing was opened or written: the download ends failed before its first step.
        status_.state.store(kRecordFailed);
        ended_.store(true);
    }
    return error;
}

void RecordDownload::cancel() {
    {
        std::lock_guard lock(mutex_);
        cancel_.store(true);
    }
    changed_.notify_all();
}

void RecordDownload::join() {
    if (thread_.joinable()) thread_.join();
}

void RecordDownload::MessageShown() {
    {
        std::lock_guard lock(mutex_);
        messageShown_ = true;
    }
    changed_.notify_all();
}

void RecordDownload::ShowMessage(const RecordMessage& message) {
    if (!setup_.postMessage) return;
    {
        std::lock_guard lock(mutex_);
        messageShown_ = false;
    }
    setup_.postMessage(message);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return messageShown_ || cancelled(); });
}

// ------------------------------------------------------------------------------------------
// The worker

namespace {

using Block = std::array<std::uint8_t, kRecordBlockSize>;

class Worker {
  public:
    explicit Worker(RecordDownload& d)
        : d_(d),
          status_(d.status()),
          transport_(d.setup().link, RecordTransportOptions(), *d.setup().clock),
          protocol_(transport_, RecordProtocolOptions()),
          data_(d.setup().dataFile) {
        if (d.setup().linkFactory) transport_.setLinkFactory(d.setup().linkFactory);
    }

    void run();

  private:
    // Ends the download: the transaction undone, the new data file removed, the link closed,
    // then the message (when there is one) and only after it the state.
    void fail(int state, RecordMessage message = {}) {
        if (rows_) rows_->Rollback();
        data_.Discard();
        transport_.ClosePort();
        if (!message.key.empty()) {
            if (!d_.cancelled()) d_.ShowMessage(message);
        }
        status_.state.store(state);
    }
    void failRead() { fail(kRecordFailed, {kMsgReadFailed, {}, {}}); }
    void failStore() {
        const bool busy = rows_ && rows_->LastErrorBusy();
        fail(kRecordFailed, {busy ? kMsgStoreBusy : kMsgStoreWriteFailed, d_.setup().storeFile,
                             rows_ ? rows_->LastError() : std::string()});
    }
    void failDataFile(const FileStatus& why) {
        fail(kRecordFailed, {kMsgDataFileFailed, data_.target(), why.message()});
    }
    void failDataFile() { failDataFile(data_.status()); }
    // Between frames: true (and the download ended) when the dialog asked to stop.
    bool stopped() {
        if (!d_.cancelled()) return false;
        fail(kRecordFailed);
        return true;
    }

    // One 'R' frame of `n` bytes; refused before it is sent when the address is beyond the
    // frame's 24 bits.
    bool read(std::uint64_t address, std::uint8_t* out, std::size_t n) {
        if (!FitsReadFrame(address, n)) return false;
        return protocol_.ReadMemory(static_cast<std::uint32_t>(address), ackMode_,
                                    MemoryFrameType::R, std::span<std::uint8_t>(out, n)) == 1;
    }
    bool findDirectories();
    bool readDirectories();
    bool readCall(std::uint16_t headerBlock);

    RecordDownload& d_;
    RecordStatus& status_;
    Transport transport_;
    RadioProtocol protocol_;
    RecordDataFile data_;
    std::unique_ptr<RecordRowWriter> rows_;
    int ackMode_ = 1;
    std::uint32_t base_ = 0;
    int first_ = 0;
    int second_ = 0;
    std::vector<std::uint16_t> headers_;
    Block block_{};
    Block voice_{};
};

void Worker::run() {
    if (transport_.OpenPort() != 1)
        return fail(kRecordFailed, {kMsgPortFailed, {}, {}, transport_.lastOpenFailure()});
    if (stopped()) return;
    if (protocol_.SearchRadio() != 1) return fail(kRecordFailed, {kMsgNoRadio, {}, {}});
    if (stopped()) return;
    if (protocol_.SendSysInfo() != 1) return failRead();
    if (stopped()) return;

    InfoReply info;
    // A failed radio query ends without a message of its own.
    if (protocol_.ReadInfo(info, 1, kInfoRadio) != 1) return fail(kRecordInfoFailed);
    ackMode_ = info.ackMode();
    if (stopped()) return;
    if (protocol_.ReadInfo(info, ackMode_, kInfoRecordArea) != 1) return failRead();
    base_ = RecordAreaBase(info.u24(0));
    d_.setBaseAddress(base_);
    if (stopped()) return;

    protocol_.SendPreamble();
    if (protocol_.StartProgramMode() != 1) return failRead();
    if (stopped()) return;

    // The rows go into a transaction of their own; the calls stored before stay visible (and
    // stay, should this download fail) until the very end.
    std::string openError;
    if (d_.setup().openRows) rows_ = d_.setup().openRows(openError);
    if (!rows_) return fail(kRecordFailed, {kMsgStoreFailed, d_.setup().storeFile, openError});
    if (!rows_->Begin()) return failStore();
    status_.percent.store(0);
    status_.state.store(kRecordReading);

    if (!findDirectories()) return;
    if (!readDirectories()) return;

    if (!data_.Create()) return failDataFile();
    const std::size_t count = headers_.size();
    for (std::size_t r = 0; r < count; ++r) {
        if (!readCall(headers_[r])) return;
        status_.percent.store(static_cast<int>(std::min<std::size_t>(100 * r / count, 100)));
    }

    // Only now does the download replace the previous one: the new file on the disk, the old
    // rows replaced by the new ones together with a note naming the new file, the new file
    // renamed over the old, the note gone.
    if (!data_.Finish()) return failDataFile();
    const std::string pendingName = std::filesystem::path(data_.pending()).filename().string();
    if (!rows_->ReplaceAndCommit(pendingName)) return failStore();
    if (!data_.Install()) {
        const FileStatus why = data_.status();
        // The previous download comes back. Should the store refuse that too, its note keeps
        // naming the new file, and the next start puts it in place.
        if (rows_->RestorePrevious())
            data_.Discard();
        else
            data_.Leave();
        return failDataFile(why);
    }
    // The store and the data file match now; a note left behind is cleared at the next start.
    rows_->ForgetPrevious();
    status_.percent.store(100);
    transport_.ClosePort();
    status_.state.store(kRecordDone);
}

bool Worker::findDirectories() {
    for (int n = kFirstDirectorySlot; n <= kLastDirectorySlot && !(first_ && second_); ++n) {
        if (stopped()) return false;
        std::uint8_t tag = 0;
        if (!read(DirectoryTagAddress(base_, n), &tag, 1)) {
            failRead();
            return false;
        }
        if (!first_ && tag == kFirstDirectoryTag) first_ = n;
        if (!second_ && tag == kSecondDirectoryTag) second_ = n;
    }
    return true;
}

bool Worker::readDirectories() {
    for (int n : {first_, second_}) {
        if (!n) continue;
        if (stopped()) return false;
        if (!read(DirectoryAddress(base_, n), block_.data(), kDirectoryReadSize)) {
            failRead();
            return false;
        }
        const auto entries =
            DecodeRecordDirectory(std::span<const std::uint8_t>(block_.data(), kDirectoryReadSize));
        headers_.insert(headers_.end(), entries.begin(), entries.end());
    }
    return true;
}

bool Worker::readCall(std::uint16_t headerBlock) {
    if (stopped()) return false;
    if (!read(RecordBlockAddress(headerBlock), block_.data(), kRecordBlockSize)) {
        failRead();
        return false;
    }
    const CallRecordHeader header = DecodeCallRecordHeader(block_);
    const std::int64_t position = data_.size();
    for (std::uint16_t k : header.voiceBlocks) {
        if (stopped()) return false;
        if (!read(RecordBlockAddress(k), voice_.data(), kRecordBlockSize)) {
            failRead();
            return false;
        }
        const std::size_t used = VoiceBlockUsed(voice_);
        if (!data_.Append(std::span<const std::uint8_t>(voice_.data(), used))) {
            failDataFile();
            return false;
        }
    }
    if (!rows_->Insert(MakeCallRecord(header, position, data_.size() - position))) {
        failStore();
        return false;
    }
    return true;
}

}  // namespace

int ReadRecordThread(RecordDownload& download) {
    Worker(download).run();
    return 0;
}

}  // namespace cw
