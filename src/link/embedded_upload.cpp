/*
 * Turns the radio's information replies into bounded upload areas, turns the chosen file indexes
 * into paths, and checks every chosen file against its area in an UploadPlan before anything is
 * written. It also holds the two service exchanges that run on the user-interface thread: entering
 * embedded mode and reading the identity record. The upload itself runs in UploadWorker on a
 * worker thread. It asks the radio for its areas, makes the plan, writes the chosen record parts
 * in 'S' frames, enters program mode and sends each planned item in 'W' frames, reporting through
 * the WorkerThreadParam it shares with the dialog. Every end of an upload goes through endUpload,
 * and EmbeddedUpload owns the thread that runs the worker.
 */
#include "link/embedded_upload.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

#include "image/embedded_info.h"
#include "link/boot_picture.h"
#include "platform/thread_start.h"

namespace cw {

// ------------------------------------------------------------------------------------------
// Areas and files

UploadArea UploadAreaFrom(const InfoReply& reply) {
    UploadArea a{reply.areaStart(), reply.areaEnd()};
    // Raising the end to the start first keeps the unsigned end - start below from wrapping.
    if (a.end < a.start) a.end = a.start;
    // Example: start 0x200000 and end 0x350000 are 0x150000 apart, at least 1 MiB, so the end
    // becomes 0x2FFFFF and size() is 0x100000; an end of 0x1FFFFF became the start above, and that
    // area holds one byte.
    if (a.end - a.start >= kUploadAreaMax) a.end = a.start + kUploadAreaMax - 1;
    return a;
}

UploadFiles ResolveUploadFiles(const EmbeddedUploadChoice& choice, const CSetting& setting) {
    UploadFiles files;
    // Index k (the list's entry 0 is the none entry) picks sPath[k - 1]; a cleared flag, 0, or an
    // index past nCount or past the array's capacity gives an empty path, which PlanEmbeddedUpload
    // skips.
    auto pick = [](int flag, int index, const FileList& list) -> std::string {
        if (!flag || index < 1 || index > list.nCount || index > FileList::kMaxFiles) return {};
        return list.sPath[static_cast<std::size_t>(index - 1)];
    };
    files[UploadPart::Voice] = pick(choice.bVoice, choice.nVoiceFile, setting.VoiceFiles);
    files[UploadPart::ChineseFont] =
        pick(choice.bChineseFont, choice.nChineseFontFile, setting.ChineseFontFiles);
    files[UploadPart::BootPicture] =
        pick(choice.bBootPicture, choice.nBootPictureFile, setting.BootPictureFiles);
    files[UploadPart::EnglishFont] =
        pick(choice.bEnglishFont, choice.nEnglishFontFile, setting.EnglishFontFiles);
    return files;
}

namespace {

// The bytes of a file from `offset` on, at most `limit` of them (more means: too large).
// False when the file cannot be read.
bool readFileBytes(const std::string& path, std::uint64_t offset, std::uint64_t limit,
                   std::vector<std::uint8_t>& out, std::uint64_t& total) {
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    total = size;
    out.clear();
    // A file no longer than the offset, or with more than `limit` bytes after it, is not read: out
    // stays empty and total carries the size, so the caller tells nothing-to-send from too-large
    // by total alone. Example: a 4,000-byte voice file with offset 4,096 returns true and reads
    // nothing.
    if (size <= offset || size - offset > limit) return true;  // the caller judges the size
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(static_cast<std::streamoff>(offset));
    out.resize(static_cast<std::size_t>(size - offset));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Fewer bytes than the size reported just before counts as a file that cannot be read.
    return static_cast<std::uint64_t>(in.gcount()) == out.size();
}

bool readWholeText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

WorkerMessage unreadable() {
    return {"IDS_ERR_UploadFile", {}};
}
WorkerMessage tooLarge(std::uint64_t bytes, std::uint32_t area) {
    // The two numbers fill the message's placeholders: the bytes that would be sent, then the
    // area's size.
    return {"IDS_ERR_UploadTooLarge",
            {static_cast<long long>(bytes), static_cast<long long>(area)}};
}
WorkerMessage pastAddressRange() {
    return {"IDS_ERR_UploadAddress", {}};
}

bool reachesPast24Bits(std::uint32_t address, std::size_t bytes) {
    // The last byte sent is address + bytes - 1, summed in 64 bits so it cannot wrap. Example:
    // 0xFFF800 with 2,048 bytes ends at 0xFFFFFF and passes; 2,049 bytes would end at 0x1000000
    // and refuse.
    return bytes > 0 && std::uint64_t{address} + bytes - 1 > kLast24BitAddress;
}

}  // namespace

UploadPlan PlanEmbeddedUpload(const UploadFiles& files, const UploadAreas& areas) {
    UploadPlan plan;
    // A refusal drops every item planned so far, so a refused plan never carries part of the
    // upload.
    auto refuse = [&plan](WorkerMessage m) {
        plan.items.clear();
        plan.refusal = std::move(m);
        return plan;
    };
    // kUploadOrder fixes the order of the items and so the order in which the worker sends them.
    for (UploadPart part : kUploadOrder) {
        const std::string& path = files[part];
        if (path.empty()) continue;
        UploadItem item{part, 0, {}};
        if (part == UploadPart::BootPicture) {
            std::string text;
            if (!readWholeText(path, text)) return refuse(unreadable());
            BootPicture picture = ParseBootPictureText(text);
            // Any status but Ok refuses, with the largest data size a boot picture may hold as the
            // message's number.
            if (picture.status != BootPicture::Status::Ok)
                return refuse(
                    {"IDS_ERR_BootPictureSize", {static_cast<long long>(kBootPictureMaxData)}});
            item.address = areas.bootPicture;
            item.bytes = std::move(picture.bytes);
        } else {
            const UploadArea& area = part == UploadPart::Voice         ? areas.voice
                                     : part == UploadPart::ChineseFont ? areas.chineseFont
                                                                       : areas.englishFont;
            // The voice file's header stays behind; only what follows it must fit.
            const std::uint64_t skip = part == UploadPart::Voice ? kVoiceHeaderSize : 0;
            std::uint64_t total = 0;
            // The area's size is the read limit, so an oversized file is never loaded into memory;
            // the check below finds it from total.
            if (!readFileBytes(path, skip, area.size(), item.bytes, total))
                return refuse(unreadable());
            // Example: a 5,000-byte voice file sends 904 bytes; one of 4,096 bytes or less sends 0
            // and is dropped below.
            const std::uint64_t toSend = total > skip ? total - skip : 0;
            if (toSend > area.size()) return refuse(tooLarge(toSend, area.size()));
            item.address = area.start;
        }
        // A part with nothing to send is left out of the plan rather than sent empty.
        if (item.bytes.empty()) continue;
        if (reachesPast24Bits(item.address, item.bytes.size())) return refuse(pastAddressRange());
        plan.items.push_back(std::move(item));
    }
    return plan;
}

// ------------------------------------------------------------------------------------------
// Service exchanges on the user-interface thread

const char* EnterEmbeddedMode(Transport& transport) {
    // OpenPort and the protocol calls report success as 1. Each failure after the port opened
    // closes it again, so the caller closes the link only after a success.
    if (transport.OpenPort() != 1) return "IDS_ERR_PORTCONN";
    RadioProtocol protocol(transport);
    if (protocol.SearchRadio() != 1) {
        transport.ClosePort();
        return "IDS_ERR_CONNECT";
    }
    if (protocol.SendSysInfo() != 1) {
        transport.ClosePort();
        return "IDS_ERR_GMode";
    }
    return nullptr;
}

const char* ReadEmbeddedRecord(Transport& transport,
                               std::array<std::uint8_t, kEmbeddedInfoSize>& record) {
    RadioProtocol protocol(transport);
    InfoReply info;
    std::array<std::uint8_t, kEmbeddedInfoSize> arrived{};
    // Ack mode 1 is used for the first request; the mode the radio reports in that reply is then
    // used for the memory read.
    const bool ok = protocol.ReadInfo(info, 1, kInfoRadio) == 1 &&
                    protocol.ReadMemory(0, info.ackMode(), MemoryFrameType::G, arrived) == 1;
    // The port closes whether or not the reads succeeded; the record is copied out only on
    // success, so a failed read leaves the caller's array as it was.
    transport.ClosePort();
    if (!ok) return "IDS_ERR_READ";
    record = arrived;
    return nullptr;
}

// ------------------------------------------------------------------------------------------
// The worker

namespace {

// Runs one upload on the worker thread from its task. It shares only the WorkerThreadParam
// (status, progress, cancel, busy) and the link-busy flag with the dialog.
class UploadWorker {
  public:
    UploadWorker(WorkerThreadParam& p, EmbeddedUploadTask& task)
        : p_(p), task_(task), protocol_(*task.transport) {}

    void run();

  private:
    enum class End { Done, Failed, Cancelled };
    void finish(End end);
    bool queryAreas(UploadAreas& areas);
    bool writeRecordPart(const ByteField& part);
    // Sends the bytes in 2,048-byte chunks; false when a write failed or a cancel stopped it
    // (cancelled_ tells which).
    bool send(const UploadItem& item);

    WorkerThreadParam& p_;
    EmbeddedUploadTask& task_;
    RadioProtocol protocol_;
    // Set from the radio's first information reply; every later request uses it.
    int ackMode_ = 1;
    // Lets run tell finish whether send stopped for a cancel or for a failed write.
    bool cancelled_ = false;
};

// Every end of an upload: the link closed, the status, the link and the worker free.
void endUpload(WorkerThreadParam& p, EmbeddedUploadTask& task, int status) {
    // The link closes and the status is stored before the busy flags clear, so a reader that finds
    // the link free already sees the final status.
    if (task.transport) task.transport->ClosePort();
    p.nStatus.store(status);
    if (task.linkBusy) task.linkBusy->store(0);
    p.bBusy.store(0);
}

void UploadWorker::finish(End end) {
    // A cancel ends with kRWRunning, the status the dialog's timer does nothing for, so a
    // cancelled upload reports neither success nor failure.
    endUpload(p_, task_,
              end == End::Done     ? kRWWriteDone
              : end == End::Failed ? kRWWriteFailed
                                   : kRWRunning);
}

bool UploadWorker::queryAreas(UploadAreas& areas) {
    InfoReply info;
    if (protocol_.ReadInfo(info, 1, kInfoRadio) != 1) return false;
    // Every later request in this exchange uses the ack mode the radio reported here.
    ackMode_ = info.ackMode();
    // The order the radio has always been asked in.
    if (protocol_.ReadInfo(info, ackMode_, kInfoVoiceArea) != 1) return false;
    areas.voice = UploadAreaFrom(info);
    if (protocol_.ReadInfo(info, ackMode_, kInfoChineseFontArea) != 1) return false;
    areas.chineseFont = UploadAreaFrom(info);
    if (protocol_.ReadInfo(info, ackMode_, kInfoBootPicture) != 1) return false;
    // The boot picture has only a start address (payload bytes 0-2), no area; its size is limited
    // by the boot picture parser instead.
    areas.bootPicture = info.u24(0);
    if (protocol_.ReadInfo(info, ackMode_, kInfoEnglishFontArea) != 1) return false;
    areas.englishFont = UploadAreaFrom(info);
    // Asked as the radio expects; the answer is not needed.
    return protocol_.ReadInfo(info, ackMode_, kInfoConfigArea) == 1;
}

bool UploadWorker::writeRecordPart(const ByteField& part) {
    // The part is taken from the task's copy of the record at the same offset it has in the
    // radio's record, so the radio gets the bytes as they were when Write was pressed.
    return protocol_.WriteMemory(
               part.offset,
               std::span<const std::uint8_t>(task_.record.data() + part.offset, part.width),
               MemoryFrameType::S) == 1;
}

bool UploadWorker::send(const UploadItem& item) {
    const std::size_t n = item.bytes.size();
    // Example: 5,000 bytes go out as 2,048, 2,048 and 904 to address, address + 2,048 and address
    // + 4,096, with progress 40, 81 and 100.
    for (std::size_t t = 0; t < n; t += kUploadChunk) {
        const std::size_t c = std::min<std::size_t>(kUploadChunk, n - t);
        if (protocol_.WriteMemory(static_cast<std::uint32_t>(item.address + t),
                                  std::span<const std::uint8_t>(item.bytes.data() + t, c),
                                  MemoryFrameType::W) != 1)
            return false;
        // Progress is the share of this item's bytes, not of the whole upload, so it starts again
        // at each item.
        p_.nProgress.store(static_cast<int>(std::min<std::uint64_t>(100, (t + c) * 100ull / n)));
        p_.nStatus.store(kRWWriting);
        // A cancel is seen only between chunks, after a chunk has been written and its progress
        // reported.
        if (p_.cancelled()) {
            cancelled_ = true;
            return false;
        }
    }
    return true;
}

void UploadWorker::run() {
    // Raised before the first radio request; only endUpload clears it.
    p_.bBusy.store(1);
    UploadAreas areas;
    if (!queryAreas(areas)) return finish(End::Failed);

    // Everything that could refuse the upload is settled before the radio is written.
    UploadPlan plan = PlanEmbeddedUpload(task_.files, areas);
    if (plan.refusal) {
        task_.refusal = std::move(plan.refusal);
        return finish(End::Failed);
    }

    // The record parts go before program mode is entered; a failure in either ends the upload
    // before any file is sent.
    if (task_.choice.bIdentityPart && !writeRecordPart(EmbeddedInfo::IdentityPart))
        return finish(End::Failed);
    if (task_.choice.bHardwarePart && !writeRecordPart(EmbeddedInfo::HardwarePart))
        return finish(End::Failed);

    // The preamble's result is not checked; StartProgramMode decides whether the upload goes on.
    protocol_.SendPreamble();
    if (protocol_.StartProgramMode() != 1) return finish(End::Failed);

    // The first item that fails or is cancelled ends the upload, and the items after it are not
    // sent.
    for (const UploadItem& item : plan.items)
        if (!send(item)) return finish(cancelled_ ? End::Cancelled : End::Failed);

    finish(End::Done);
}

}  // namespace

int EmbeddedWriteThreadProc(WorkerThreadParam& p, EmbeddedUploadTask& task) {
    // Without a link there is nothing to close and no worker to run: the status and the link-busy
    // flag are set here, and bBusy is never raised.
    if (!task.transport) {
        p.nStatus.store(kRWWriteFailed);
        if (task.linkBusy) task.linkBusy->store(0);
        return 0;
    }
    UploadWorker(p, task).run();
    return 0;
}

EmbeddedUpload::EmbeddedUpload(EmbeddedUploadTask task) : task_(std::move(task)) {
    // A task that names no flag gets the settings object's, which is the one the dialog tests
    // before Read and Write.
    if (!task_.linkBusy) task_.linkBusy = &g_Setting.bLinkBusy;
}

EmbeddedUpload::~EmbeddedUpload() {
    // Cancel comes before join, so the wait ends once the worker reaches its next cancel check or
    // its end.
    cancel();
    join();
}

int EmbeddedUpload::start() {
    // An earlier worker is joined first, so thread_ holds no running thread when startThread fills
    // it.
    join();
    // Cleared before the thread exists, so running() reports the new upload from the start; the
    // lambda sets it again after the worker returns.
    ended_.store(false);
    startError_ = startThread(thread_, [this] {
        EmbeddedWriteThreadProc(param_, task_);
        ended_.store(true);
    });
    if (startError_ != 0) {
        // No worker: the upload ends as a failed one would, the link closed and free.
        endUpload(param_, task_, kRWWriteFailed);
        ended_.store(true);
    }
    return startError_;
}

void EmbeddedUpload::join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace cw
