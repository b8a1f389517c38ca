/*
 * Runs one read or write of the configuration image between a staging copy and the radio on a
 * worker thread. Worker::run opens the transport, finds and unlocks the radio, queries the ack
 * mode and area addresses, enters program mode, scans each configuration sector's tag byte, then
 * plans and claims block-to-sector mappings. It then moves each mapped block in 2,048-byte chunks,
 * followed by the local contact area. Progress and results go through the atomics of the shared
 * WorkerThreadParam, while the password and message hand-overs use its mutex and condition
 * variable. MakeSessionParam builds that record and the staging copy, and RWSession runs the
 * thread and copies the staging back into the document only after a done status.
 */
#include "link/rw_session.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <utility>

#include "image/byte_view.h"
#include "platform/thread_start.h"
#include "settings/setting.h"

namespace cw {

// ------------------------------------------------------------------------------------------
// Sizes and texts

std::uint32_t LocalContactAreaSize(std::int64_t count, int capacity) {
    // The count is limited to 0..capacity, and a negative capacity counts as 0. From 44 contacts
    // on, every full 44 after the first 44 adds a whole block. Example: 100 contacts gives rest
    // 56, which is 2 blocks plus 12 records; 44 gives exactly one block; 45 gives one block plus
    // one record.
    const std::int64_t n = std::clamp<std::int64_t>(count, 0, std::max(capacity, 0));
    constexpr std::int64_t kPerBlock = 44;
    if (n < kPerBlock)
        return static_cast<std::uint32_t>(kLocalContactHeaderSize + kLocalContactRecordSize * n);
    const std::int64_t rest = n - kPerBlock;
    return static_cast<std::uint32_t>((rest / kPerBlock + 1) * kBlockSize +
                                      (rest % kPerBlock) * kLocalContactRecordSize);
}

int ClampLocalContactCapacity(std::uint32_t reported) {
    // A reported 0 becomes 1,000, and anything above kLocalContactMax becomes kLocalContactMax.
    return static_cast<int>(std::clamp<std::uint32_t>(reported, 1000, kLocalContactMax));
}

// Makes one pass over the text, so a '%' at the end or before any other character is copied
// unchanged. Example: "%d of %d%%" with {5, 9} gives "5 of 9%".
std::string FormatWorkerMessage(std::string_view text, const std::vector<long long>& numbers) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            if (text[i + 1] == 'd') {
                if (next < numbers.size()) out += std::to_string(numbers[next++]);
                ++i;
                continue;
            }
            if (text[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// ------------------------------------------------------------------------------------------
// Staging image

std::optional<StagingImage> StagingImage::copyOf(const ConfigImage& image, std::uint32_t length,
                                                 std::uint32_t room) {
    // Room is at least the length and both stay within IMAGE_SIZE, so the assign below fits in the
    // reserved capacity.
    length = std::min(length, IMAGE_SIZE);
    room = std::clamp(room, length, IMAGE_SIZE);
    StagingImage copy;
    // A refusal here ends with no copy, the same as a failed reserve.
    if (imageRoomRefused()) return std::nullopt;
    try {
        copy.bytes_.reserve(room);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    copy.bytes_.assign(image.at(0), image.at(0) + length);  // within the room: no allocation
    return copy;
}

void StagingImage::grow(std::uint32_t length) {
    // The size is capped at the reserved capacity, so the vector never reallocates and pointers
    // from at() stay valid. A length below the current size changes nothing.
    if (length > bytes_.size()) bytes_.resize(std::min<std::size_t>(length, bytes_.capacity()), 0);
}

void StagingImage::applyTo(ConfigImage& image) const {
    // An empty staging leaves the image untouched; otherwise only its first size() bytes are
    // overwritten.
    if (!bytes_.empty()) std::memcpy(image.at(0), bytes_.data(), bytes_.size());
}

bool StagingImage::matches(const ConfigImage& image) const {
    // An empty staging matches any image.
    return bytes_.empty() || std::memcmp(image.at(0), bytes_.data(), bytes_.size()) == 0;
}

// ------------------------------------------------------------------------------------------
// Hand-overs between the worker and the user-interface thread

void WorkerThreadParam::answerPassword(std::string password) {
    {
        // The password is stored before the status leaves 4, so a worker that sees the running
        // status and then calls password() gets this one.
        std::lock_guard lock(mutex_);
        sPassword_ = std::move(password);
    }
    nStatus.store(kRWRunning);
    changed_.notify_all();
}

void WorkerThreadParam::requestCancel() {
    {
        // The flag is set under the mutex so a waiter that has just found cancelled() false cannot
        // miss the notify that follows.
        std::lock_guard lock(mutex_);
        bCancel.store(1);
    }
    changed_.notify_all();
}

void WorkerThreadParam::cancelPasswordPrompt() {
    requestCancel();
    // Only 4 is changed back to running; a final status the worker has already stored, such as a
    // read failure, is kept.
    int expected = kRWPasswordWanted;
    nStatus.compare_exchange_strong(expected, kRWRunning);
}

void WorkerThreadParam::MessageShown() {
    {
        std::lock_guard lock(mutex_);
        messageShown_ = true;
    }
    changed_.notify_all();
}

bool WorkerThreadParam::WaitForPassword() {
    std::unique_lock lock(mutex_);
    // The status is also written outside the lock (answerPassword stores it after the
    // password), so the wait looks again every millisecond as well as on each notification.
    while (nStatus.load() == kRWPasswordWanted) {
        // The cancel is checked before every wait as well as after the loop, so a cancel that
        // arrives after the status has left 4 still returns false.
        if (cancelled()) return false;
        changed_.wait_for(lock, std::chrono::milliseconds(1));
    }
    return !cancelled();
}

std::string WorkerThreadParam::password() const {
    std::lock_guard lock(mutex_);
    return sPassword_;
}

void WorkerThreadParam::ShowMessage(const WorkerMessage& message) {
    // Without a poster the worker does not wait at all.
    if (!postMessage) return;
    {
        // The flag is reset before posting so an earlier MessageShown cannot release this wait.
        std::lock_guard lock(mutex_);
        messageShown_ = false;
    }
    postMessage(message);
    std::unique_lock lock(mutex_);
    // There is no time-out: only MessageShown or requestCancel, which both set their flag under
    // the mutex, end the wait.
    changed_.wait(lock, [this] { return messageShown_ || cancelled(); });
}

// ------------------------------------------------------------------------------------------
// The worker

namespace {

// Each 4,096-byte block moves as two chunks; sector numbers are addresses shifted right by 12 and
// kept below 256.
constexpr std::uint32_t kChunk = 2048;
constexpr int kSectorSlots = 256;
constexpr int kNoSector = -1;

// Frames of 24-bit addresses reach 0xFFFFFF; above it the 32-bit forms take over.
constexpr bool needsLongForm(std::uint32_t address) {
    return address > 0xFFFFFF;
}

class Worker {
  public:
    // transport_ is declared before protocol_, so it is built first and protocol_ receives a
    // finished transport with the main program's default options.
    explicit Worker(WorkerThreadParam& p)
        : p_(p),
          image_(p.staging),
          transport_(p.link, TransportOptions::mainProgram(), *p.clock),
          protocol_(transport_),
          direction_(p.bWrite ? SessionDirection::Write : SessionDirection::Read),
          running_(p.bWrite ? kRWWriting : kRWReading) {
        if (p.linkFactory) transport_.setLinkFactory(p.linkFactory);
    }

    void run();

  private:
    bool reading() const { return direction_ == SessionDirection::Read; }
    void status(int s) { p_.nStatus.store(s); }
    // Every progress report also sets the status back to reading or writing.
    void progress(int percent) {
        p_.nProgress.store(percent);
        status(running_);
    }
    // Ends the session: link closed, status set, nothing busy.
    void fail(int s) {
        transport_.ClosePort();
        status(s);
        p_.bBusy.store(0);
    }
    // At a cancel check: true (and the session ended, its status kept) when cancelled.
    bool stopOnCancel() {
        // Unlike fail, this keeps whatever status was already there, so a cancelled session ends
        // without a final status.
        if (!p_.cancelled()) return false;
        transport_.ClosePort();
        p_.bBusy.store(0);
        return true;
    }

    bool unlock();
    bool readIdentity();
    bool scanTags();
    bool mapBlocks();
    void repairChannelCount();
    void repairZoneCount();
    bool transferBlocks();
    bool transferLocalContacts();
    void reportTransfer(std::int64_t bytesSoFar);

    WorkerThreadParam& p_;
    StagingImage& image_;
    Transport transport_;
    RadioProtocol protocol_;
    SessionDirection direction_;
    int running_;
    int ackMode_ = 1;
    int firstSector_ = 0;
    int lastSector_ = -1;
    std::uint32_t contactBase_ = 0;
    int capacity_ = kLocalContactMax;
    std::int64_t contactBytes_ = 0;
    std::int64_t total_ = 0;
    int mapped_ = 0;
    std::array<std::uint8_t, kSectorSlots> sectorTags_{};  // the tag bytes as read
    std::array<bool, kSectorSlots> sectorFree_{};          // the byte repeats a lower one
    std::array<int, kLastTransferBlock + 1> blockSectors_{};
};

void Worker::run() {
    // The port never opened, so nothing is closed. portFailure is written before the status that
    // tells the dialog to read it.
    if (transport_.OpenPort() != 1) {
        p_.portFailure = transport_.lastOpenFailure();
        status(kRWPortFailed);
        return;
    }
    if (protocol_.SearchRadio() != 1) {
        fail(kRWNoAnswer);
        return;
    }
    if (!unlock()) return;
    if (protocol_.SendSysInfo() != 1) return fail(kRWReadFailed);
    progress(1);

    InfoReply info;
    // The radio query runs with ack mode 1; its byte 11 gives the ack mode used by every later
    // exchange. Example: '2' gives 2.
    if (protocol_.ReadInfo(info, 1, kInfoRadio) != 1) return fail(kRWReadFailed);
    ackMode_ = info.ackMode();

    if (reading() && !readIdentity()) return fail(kRWReadFailed);

    progress(2);
    if (protocol_.ReadInfo(info, ackMode_, kInfoConfigArea) != 1) return fail(kRWReadFailed);
    // The area's addresses become sector numbers. Example: start 0x010000 and end 0x03FFFF give
    // sectors 16 to 63. The last sector is kept no lower than the first and no higher than 255.
    firstSector_ = static_cast<int>(info.areaStart() >> 12);
    lastSector_ = std::max(static_cast<int>(info.areaEnd() >> 12), firstSector_);
    lastSector_ = std::min(lastSector_, kSectorSlots - 1);

    // The base query failing ends a write with the write-error status and a read with the
    // read error: a read that says "writing failed" would send the user looking elsewhere.
    if (protocol_.ReadInfo(info, ackMode_, kInfoLocalContactBase) != 1)
        return fail(reading() ? kRWReadFailed : kRWWriteFailed);
    // The base is 32 bits wide, so the contact transfers pick the long frame forms above 0xFFFFFF.
    contactBase_ = info.u32(0);

    // A failed capacity query is not a session failure; kLocalContactMax is used instead, and it
    // is still reported through capacityOut.
    capacity_ = protocol_.ReadInfo(info, ackMode_, kInfoLocalContactCapacity) == 1
                    ? ClampLocalContactCapacity(info.u24(0))
                    : kLocalContactMax;
    if (p_.capacityOut) p_.capacityOut->store(capacity_);

    // A write of more local contacts than the radio takes would cut the list short: refuse
    // it before the radio is touched, naming both numbers.
    if (!reading() && p_.bIncludeLocalContacts && p_.nContactCount > capacity_) {
        // This blocks until the box is closed or the session is cancelled; the write is refused
        // either way.
        p_.ShowMessage({"IDS_ERR_LContactCapacity", {p_.nContactCount, capacity_}});
        return fail(kRWWriteFailed);
    }

    // SendPreamble always returns 1, so its result is not checked; it has to come right before
    // StartProgramMode.
    protocol_.SendPreamble();
    if (protocol_.StartProgramMode() != 1) return fail(kRWModeRefused);

    progress(3);
    sectorTags_.fill(0);
    sectorFree_.fill(false);
    p_.bBusy.store(1);
    // On failure or cancel, scanTags and mapBlocks have already closed the port and cleared busy.
    if (!scanTags()) return;
    if (!mapBlocks()) return;
    p_.bBusy.store(0);
    progress(14);

    // Counts out of range would make the radio show garbage; both directions repair them
    // before anything moves.
    repairChannelCount();
    repairZoneCount();

    std::int64_t contacts = 0;
    if (p_.bIncludeLocalContacts) {
        if (reading()) {
            // Only the header is read first; its leading 24-bit little-endian count sets how much
            // of the area follows.
            std::array<std::uint8_t, kLocalContactHeaderSize> header{};
            const auto form = needsLongForm(contactBase_) ? MemoryFrameType::L : MemoryFrameType::R;
            if (protocol_.ReadMemory(contactBase_, ackMode_, form, header) != 1)
                return fail(kRWReadFailed);
            image_.grow(kLocalContactAreaAt + kLocalContactHeaderSize);
            std::memcpy(image_.at(kLocalContactAreaAt), header.data(), header.size());
            contacts = u24le(header.data());
            if (contacts > capacity_) {
                // A count the radio cannot hold: nothing follows, and the list reads empty.
                setU32le(image_.at(kLocalContactCountAt), 0);
                contacts = -1;
            }
        } else {
            contacts = p_.nContactCount;
        }
        // A refused count (-1) reads nothing more. The minimum limits a read to the room that grow
        // could give, and a write to the area MakeSessionParam staged.
        contactBytes_ = contacts < 0 ? 0 : LocalContactAreaSize(contacts, capacity_);
        if (reading()) image_.grow(kLocalContactAreaAt + static_cast<std::uint32_t>(contactBytes_));
        // A write sends what the starter staged: the area of its count, no more.
        contactBytes_ = std::min<std::int64_t>(contactBytes_, image_.size() - kLocalContactAreaAt);
    }

    // total_ is the byte count behind the 15-100% range that reportTransfer fills.
    total_ = static_cast<std::int64_t>(mapped_) * kBlockSize + contactBytes_;
    progress(15);

    if (!transferBlocks()) return;
    if (contactBytes_ > 0 && !transferLocalContacts()) return;

    // Busy is already cleared by the last block or the contact loop's end.
    transport_.ClosePort();
    status(reading() ? kRWReadDone : kRWWriteDone);
}

bool Worker::unlock() {
    const int state = protocol_.QueryPassword(direction_);
    // A failed query ends even a write with the read-error status.
    if (state == -1) {
        fail(kRWReadFailed);
        return false;
    }
    if (state != 2) return true;
    // A refused password prompts again, as often as needed; any other failure, or a cancel while
    // waiting, ends the session with the read-error status.
    for (;;) {
        status(kRWPasswordWanted);
        if (!p_.WaitForPassword()) {
            fail(kRWReadFailed);
            return false;
        }
        const int answer = protocol_.SendPassword(direction_, p_.password());
        if (answer == 1) return true;
        if (answer != kPasswordRefused) {
            fail(kRWReadFailed);
            return false;
        }
    }
}

bool Worker::readIdentity() {
    InfoReply version;
    for (std::size_t i = 0; i < kVersionReplyAt.size(); ++i) {
        // Selectors go 0, 0x10, 0x20, … up to the number of reply slots. byte() reads 0 past the
        // 64-byte payload, so short replies are padded with zeros.
        if (protocol_.ReadVersionInfo(static_cast<int>(i) * 0x10, version, ackMode_) != 1)
            return false;
        std::uint8_t* to = image_.at(kVersionReplyAt[i]);
        for (std::uint32_t k = 0; k < kVersionReplySize; ++k) to[k] = version.byte(k);
    }
    // The identity area is read from address 0 in the G form directly into the staging image.
    return protocol_.ReadMemory(
               0, ackMode_, MemoryFrameType::G,
               std::span<std::uint8_t>(image_.at(kEmbeddedInfoAt), kEmbeddedInfoSize)) == 1;
}

bool Worker::scanTags() {
    for (int s = firstSector_; s <= lastSector_; ++s) {
        std::array<std::uint8_t, 1> tag{};
        // A sector's tag is its last byte. Example: sector 16 with 4,096-byte blocks is read at
        // 0x10FFF.
        const auto at = static_cast<std::uint32_t>(s) * kBlockSize + kBlockSize - 1;
        if (protocol_.ReadMemory(at, ackMode_, MemoryFrameType::R, tag) != 1) {
            fail(kRWReadFailed);
            return false;
        }
        // Only the lowest sector with a tag byte counts; a sector whose byte repeats one read
        // lower (a stale copy, a second erased sector, a second 0) is free. The bytes are
        // kept as read, so block 55's tag 0 is a tag like any other.
        const auto seenBefore =
            std::find(sectorTags_.begin() + firstSector_, sectorTags_.begin() + s, tag[0]);
        sectorTags_[static_cast<std::size_t>(s)] = tag[0];
        sectorFree_[static_cast<std::size_t>(s)] = seenBefore != sectorTags_.begin() + s;
        // Progress runs from 3 to 14 across the range. Example: sectors 16 to 63 at s = 40 give 3
        // + 11·24/47 = 8. A single-sector range reports 14 at once.
        const int scanned =
            lastSector_ == firstSector_
                ? 14
                : 3 + static_cast<int>(11LL * (s - firstSector_) / (lastSector_ - firstSector_));
        progress(scanned);
        if (stopOnCancel()) return false;
    }
    return true;
}

bool Worker::mapBlocks() {
    blockSectors_.fill(kNoSector);
    mapped_ = 0;
    p_.bBusy.store(1);

    // The whole mapping is planned before anything is sent, so a write that cannot place
    // every block it must send is refused with the radio untouched.
    auto tags = sectorTags_;
    auto isFree = sectorFree_;
    std::array<int, kLastTransferBlock + 1> claims{};
    claims.fill(kNoSector);
    const auto sectorHolding = [&](std::uint8_t tag) {
        for (int j = firstSector_; j <= lastSector_; ++j)
            if (!isFree[static_cast<std::size_t>(j)] && tags[static_cast<std::size_t>(j)] == tag)
                return j;
        return kNoSector;
    };
    const auto freeSector = [&] {
        for (int j = firstSector_; j <= lastSector_; ++j)
            if (isFree[static_cast<std::size_t>(j)]) return j;
        return kNoSector;
    };
    for (std::uint32_t b = kFirstTransferBlock; b <= kLastTransferBlock; ++b) {
        if (!isTransferredBlock(b)) continue;
        const std::uint8_t t = BlockTagTable[b];
        *image_.at(blockTagAddress(b)) = t;
        int sector = sectorHolding(t);
        // Only a write claims free sectors, taking the lowest one first; a read leaves unmatched
        // blocks unmapped, and they are skipped.
        if (sector == kNoSector && !reading()) {
            sector = freeSector();
            if (sector != kNoSector) {
                tags[static_cast<std::size_t>(sector)] = t;
                isFree[static_cast<std::size_t>(sector)] = false;
                claims[b] = sector;
            }
        }
        blockSectors_[b] = sector;
    }
    if (!reading()) {
        // Blocks before firstSent may stay unmapped; any later gap refuses the write before a
        // single tag is sent.
        const std::uint32_t firstSent = p_.bWriteCalibration ? kCalibrationBlock : 3;
        for (std::uint32_t b = firstSent; b <= kLastTransferBlock; ++b)
            if (isTransferredBlock(b) && blockSectors_[b] == kNoSector) {
                fail(kRWWriteFailed);
                return false;
            }
    }

    for (std::uint32_t b = kFirstTransferBlock; b <= kLastTransferBlock; ++b) {
        if (!isTransferredBlock(b)) continue;
        if (claims[b] != kNoSector) {
            const std::array<std::uint8_t, 1> tag{BlockTagTable[b]};
            const auto at = static_cast<std::uint32_t>(claims[b]) * kBlockSize + kBlockSize - 1;
            // A claim writes only the one tag byte at the end of the sector, using the 24-bit W
            // form.
            if (protocol_.WriteMemory(at, tag, MemoryFrameType::W) != 1) {
                fail(kRWWriteFailed);
                return false;
            }
            sectorTags_[static_cast<std::size_t>(claims[b])] = tag[0];
            sectorFree_[static_cast<std::size_t>(claims[b])] = false;
        }
        if (blockSectors_[b] != kNoSector) ++mapped_;
        // A read checks for cancel only after mapped blocks; a write checks after every
        // transferred block.
        if ((blockSectors_[b] != kNoSector || !reading()) && stopOnCancel()) return false;
    }
    return true;
}

void Worker::repairChannelCount() {
    std::uint8_t* at = image_.at(kChannelCountAt);
    const int n = u16le(at);
    // Any count outside 1..CHANNEL_CAPACITY becomes 1. Example: 0 or 0xFFFF.
    if (n < 1 || n > CHANNEL_CAPACITY) setU16le(at, 1);
}

void Worker::repairZoneCount() {
    std::uint8_t* at = image_.at(kZoneCountAt);
    // The zone count is a single byte; 0 or anything above kZoneCapacity becomes 1.
    if (*at < 1 || *at > kZoneCapacity) *at = 1;
}

void Worker::reportTransfer(std::int64_t bytesSoFar) {
    // Example: with a total of 163,840 bytes, 81,920 done gives share 50 and reports 15 + 42 = 57.
    // A zero total reports 100.
    const std::int64_t share = total_ > 0 ? bytesSoFar * 100 / total_ : 100;
    progress(static_cast<int>(std::min<std::int64_t>(15 + share * 85 / 100, 100)));
}

bool Worker::transferBlocks() {
    const std::uint32_t first = reading() || p_.bWriteCalibration ? kCalibrationBlock : 3;
    // A transfer starting at block 3 counts one block as already done, so its percentage starts
    // that much higher.
    std::int64_t done = first == kCalibrationBlock ? 0 : kBlockSize;
    for (std::uint32_t b = first; b <= kLastTransferBlock; ++b) {
        if (!isTransferredBlock(b) || blockSectors_[b] == kNoSector) continue;
        p_.bBusy.store(1);
        const auto sectorAt = static_cast<std::uint32_t>(blockSectors_[b]) * kBlockSize;
        for (std::uint32_t offset = 0; offset < kBlockSize; offset += kChunk) {
            // The staging block and the radio sector are addressed at the same offset within the
            // block.
            std::span<std::uint8_t> chunk(image_.at(blockStart(b) + offset), kChunk);
            if (reading()) {
                if (protocol_.ReadMemory(sectorAt + offset, ackMode_, MemoryFrameType::R, chunk) !=
                    1) {
                    fail(kRWReadFailed);
                    return false;
                }
            } else if (protocol_.WriteMemory(sectorAt + offset, chunk, MemoryFrameType::W) != 1) {
                fail(kRWWriteFailed);
                return false;
            }
            reportTransfer(done + offset + kChunk);
            if (stopOnCancel()) return false;
        }
        // A radio may hold counts the pages cannot show; repair them as they arrive.
        if (reading() && b == blockOf(kChannelCountAt)) repairChannelCount();
        if (reading() && b == blockOf(kZoneCountAt)) repairZoneCount();
        done += kBlockSize;
        p_.bBusy.store(0);
    }
    return true;
}

bool Worker::transferLocalContacts() {
    const std::int64_t before = static_cast<std::int64_t>(mapped_) * kBlockSize;
    // Example: 5,000 bytes move as 2,048, 2,048 and 904. The frame form is chosen per chunk
    // because the area can cross 0xFFFFFF.
    for (std::int64_t p = 0; p < contactBytes_; p += kChunk) {
        const auto len =
            static_cast<std::size_t>(std::min<std::int64_t>(kChunk, contactBytes_ - p));
        const std::uint32_t address = contactBase_ + static_cast<std::uint32_t>(p);
        std::span<std::uint8_t> chunk(
            image_.at(kLocalContactAreaAt + static_cast<std::uint32_t>(p)), len);
        if (reading()) {
            const auto form = needsLongForm(address) ? MemoryFrameType::L : MemoryFrameType::R;
            if (protocol_.ReadMemory(address, ackMode_, form, chunk) != 1) {
                fail(kRWReadFailed);
                return false;
            }
        } else {
            const auto form = needsLongForm(address) ? MemoryFrameType::M : MemoryFrameType::W;
            if (protocol_.WriteMemory(address, chunk, form) != 1) {
                fail(kRWWriteFailed);
                return false;
            }
        }
        // Contact progress continues from the byte count of the mapped blocks.
        reportTransfer(before + p + static_cast<std::int64_t>(len));
        if (stopOnCancel()) return false;
    }
    return true;
}

}  // namespace

int RWThreadProc(WorkerThreadParam& p) {
    Worker(p).run();
    return 0;
}

std::string_view RWStatusMessageKey(int status) {
    // Running, password-wanted, progress and done statuses all map to an empty key.
    switch (status) {
        case kRWPortFailed:
            return "IDS_ERR_PORTCONN";
        case kRWNoAnswer:
            return "IDS_ERR_CONNECT";
        case kRWModeRefused:
            return "IDS_ERR_EnterMode";
        case kRWReadFailed:
            return "IDS_ERR_READ";
        case kRWWriteFailed:
            return "IDS_ERR_WRITE";
        default:
            return {};
    }
}

std::unique_ptr<WorkerThreadParam> MakeSessionParam(const ConfigImage& image,
                                                    RWSessionSetup setup) {
    auto p = std::make_unique<WorkerThreadParam>();
    p->sPath = std::move(setup.settingFile);
    p->bWrite = setup.write ? 1 : 0;
    p->bWriteCalibration = setup.writeCalibration ? 1 : 0;
    p->bIncludeLocalContacts = setup.includeLocalContacts ? 1 : 0;
    // A write whose count is above kLocalContactMax stages no area; the worker refuses it anyway,
    // because its capacity never exceeds kLocalContactMax.
    p->nContactCount = u32le(image.at(kLocalContactCountAt));
    p->link = std::move(setup.link);
    p->linkFactory = std::move(setup.linkFactory);
    p->clock = setup.clock ? setup.clock : &systemClock();
    p->postMessage = std::move(setup.postMessage);
    const std::uint32_t blocks = StagingImage::kBlocksEnd;
    const std::uint32_t contacts =
        setup.write && setup.includeLocalContacts && p->nContactCount <= kLocalContactMax
            ? LocalContactAreaSize(p->nContactCount, kLocalContactMax)
            : 0;
    // A read reserves room for the largest area up front, so grow never has to go past this
    // reservation.
    const std::uint32_t room =
        !setup.write && setup.includeLocalContacts
            ? blocks + LocalContactAreaSize(kLocalContactMax, kLocalContactMax)
            : blocks + contacts;
    std::optional<StagingImage> staging = StagingImage::copyOf(image, blocks + contacts, room);
    if (!staging) return nullptr;
    p->staging = std::move(*staging);
    return p;
}

// ------------------------------------------------------------------------------------------
// The thread

RWSession::RWSession(std::unique_ptr<WorkerThreadParam> param) : param_(std::move(param)) {
    // Unless a caller supplied one, the capacity goes to g_Setting.nLContactCapacity.
    if (!param_->capacityOut) param_->capacityOut = &g_Setting.nLContactCapacity;
}

RWSession::~RWSession() {
    // The cancel releases a worker that is waiting for a password or a message, so the join cannot
    // wait on the user.
    cancel();
    join();
}

int RWSession::start() {
    // Any earlier thread is joined first. ended_ is cleared before the thread exists, so running()
    // is true from the moment start returns.
    join();
    ended_.store(false);
    const int error = startThread(thread_, [this] {
        RWThreadProc(*param_);
        ended_.store(true);
    });
    if (error != 0) ended_.store(true);
    return error;
}

void RWSession::join() {
    if (thread_.joinable()) thread_.join();
}

bool RWSession::applyTo(ConfigImage& document) {
    // Joining first means the worker no longer writes the staging. The copy is made only once;
    // later calls return true without copying again.
    join();
    const int s = param_->nStatus.load();
    if (s != kRWReadDone && s != kRWWriteDone) return false;
    if (!applied_) param_->staging.applyTo(document);
    applied_ = true;
    return true;
}

}  // namespace cw
