/*
 * Builds a simulated radio from chained setters: each setter records one choice in a private
 * field, and buildRadio turns those fields into the Radio's information payloads, passwords,
 * identity area and flash contents. Setters that compute an InfoId (areas, addresses, capacity,
 * record base) erase any explicit payload for it, and buildRadio applies explicit payloads after
 * the computed ones, so whichever call came last wins. The configuration range is planned by
 * sectors(), which places the tagged blocks and then replays the recorded operations in call
 * order; buildRadio and sectorOf both rebuild that plan. makeEngine wraps the built radio with the
 * strictness, delay and faults.
 */
#include "radiosim/lib/scenario.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "radiosim/lib/block_tags.h"

namespace cw::radiosim {
namespace {

// Image blocks and configuration sectors share one size, so block b of an image starts at b *
// kBlockSize.
constexpr std::size_t kBlockSize = Flash::kSectorSize;
// Only this many bytes of a calibration setting go into block 2; the rest of the block stays as
// built.
constexpr std::size_t kCalibrationSize = 768;
// Caps the records written into flash, whatever the count and capacity say.
constexpr std::uint32_t kMaxLocalContacts = 500000;

// No terminator is added when the text fills all n bytes; e.g. "SIM V1.00" in 16 leaves 7 zeros.
Bytes padded(const std::string& text, std::size_t n) {
    Bytes b(n, 0);
    std::copy_n(text.begin(), std::min(n, text.size()), b.begin());
    return b;
}

// Start at offset 0 and end at offset 4, three bytes each, with bytes 3 and 7 left zero.
Bytes areaPayload(std::uint32_t start, std::uint32_t end) {
    Bytes p(8, 0);
    putLe(&p[0], start, 3);
    putLe(&p[4], end, 3);
    return p;
}

// Filler that differs per block number; e.g. block 2 byte 1 is 74 + 13 = 87, and byte 128 is 74 +
// 1664 + 1 = 1739, stored as 203. Foreign sectors pass 300 and up, away from image block numbers.
Bytes patternBlock(int block) {
    Bytes b(kBlockSize);
    for (std::size_t i = 0; i < kBlockSize; ++i)
        b[i] = static_cast<std::uint8_t>(block * 37 + i * 13 + (i >> 7));
    // Counts the software repairs when they are out of range are kept plausible, so that a
    // block read back equals the block kept.
    if (block == 3) {
        b[0] = 16;
        b[1] = 0;
    }
    if (block == 6) b[0] = 8;
    return b;
}

}  // namespace

Scenario::Scenario() {
    searchReply_ = {'S', 'I', 'M', '0', '0', '0', '1'};
    Bytes info4 = padded("RADIOSIM-IN", 16);
    // Byte 11 carries the AckMode as a digit; '2' agrees with ackDigit_ set below.
    info4[11] = '2';
    infoOverrides_[4] = info4;
    ackDigit_ = 2;
    infoOverrides_[1] = padded("SIM V1.00", 16);
    // Each selector answers with e.g. "SIMVER-010" for 0x10, zero-padded to 16 bytes.
    for (int sel : {0x00, 0x10, 0x20}) {
        char text[17];
        std::snprintf(text, sizeof text, "SIMVER-%03X", sel);
        versions_[sel] = padded(text, 16);
    }
    step2Reply_ = {kAck, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    // Strings are copied without terminators into a zeroed 256-byte area, so the zeros after each
    // one end it.
    identity_ = Bytes(256, 0);
    auto text = [&](std::size_t at, const std::string& s) {
        std::copy(s.begin(), s.end(), identity_.begin() + static_cast<std::ptrdiff_t>(at));
    };
    text(0x00, "SIM-MODEL");
    text(0x40, "SN0000001");
    text(0x50, "V1.00");
    text(0x60, "DEALER");
    text(0xD0, "HW-SIM");

    // Sectors 0x10 to 0x4F, that is 64 sectors covering 0x10000 to 0x4FFFF.
    configSectors(0x10, 0x4F);
    localContacts(0x00800000, 10000, 3);
    uploadArea(6, 0x200000, 0x2FFFFF);
    uploadArea(7, 0x300000, 0x3FFFFF);
    uploadArea(8, 0x400000, 0x40FFFF);
    bootPictureAddress(0x410000);
    recordArea(0xA00000, {});
    // Two-byte items get 0x1200 + n (item 42 gives 0x122A), the others 3n mod 256 (item 55 gives
    // 165); live and stored start equal.
    for (int n = 1; n <= kTestItemCount; ++n) {
        const auto v =
            static_cast<std::uint16_t>(testItemSize(n) == 2 ? 0x1200 + n : (n * 3) & 0xFF);
        testItems_[n] = TestItemValue{v, v};
    }
}

Scenario& Scenario::searchReply(const Bytes& seven) {
    // A shorter input is zero-filled and bytes past the seventh are ignored.
    for (std::size_t i = 0; i < searchReply_.size(); ++i)
        searchReply_[i] = i < seven.size() ? seven[i] : 0;
    return *this;
}

// The digit lands in byte 11 only when InfoId 4 is at least 12 bytes long; with no InfoId 4 the
// subscript adds an empty payload, which buildRadio then reports as is.
Scenario& Scenario::ackDigit(int digit) {
    ackDigit_ = digit;
    Bytes& p = infoOverrides_[4];
    if (p.size() > 11) p[11] = static_cast<std::uint8_t>('0' + digit);
    return *this;
}

Scenario& Scenario::info(int infoId, const Bytes& payload) {
    infoOverrides_[infoId] = payload;
    // Without ackDigit_, buildRadio reads the AckMode from byte 11 of this payload, or uses 0 when
    // the payload has 11 bytes or fewer.
    if (infoId == 4) ackDigit_.reset();  // the digit now follows the payload
    return *this;
}

Scenario& Scenario::version(int selector, const Bytes& payload) {
    versions_[selector] = payload;
    return *this;
}

Scenario& Scenario::readPassword(const std::string& pw) {
    readPassword_ = pw;
    return *this;
}

Scenario& Scenario::writePassword(const std::string& pw) {
    writePassword_ = pw;
    return *this;
}

Scenario& Scenario::passwordStates(std::uint8_t writeState, std::uint8_t readState) {
    passwordStates_ = std::make_pair(writeState, readState);
    return *this;
}

// Leaving step2Reply empty keeps the previous eight bytes.
Scenario& Scenario::handshake(bool answerStep6, std::optional<Bytes> step2Reply) {
    answerStep6_ = answerStep6;
    if (step2Reply) step2Reply_ = *step2Reply;
    return *this;
}

Scenario& Scenario::identity(const Bytes& record) {
    identity_ = record;
    return *this;
}

Scenario& Scenario::maxReadLength(std::size_t n) {
    maxReadLength_ = n;
    return *this;
}

Scenario& Scenario::configSectors(std::uint32_t first, std::uint32_t last) {
    // Shifting turns sector numbers into byte addresses: first 0x10 gives 0x10000, last 0x4F gives
    // 0x4FFFF, the final byte of that sector.
    return configAddresses(first << 12, (last << 12) | 0xFFF);
}

Scenario& Scenario::configAddresses(std::uint32_t start, std::uint32_t end) {
    configStart_ = start;
    configEnd_ = end;
    // Dropping any InfoId 10 override lets the computed range be reported again.
    infoOverrides_.erase(10);
    return *this;
}

Scenario& Scenario::layout(SectorLayout l, std::uint32_t seed) {
    layout_ = l;
    seed_ = seed;
    return *this;
}

// Keeps at most 56 blocks (0 to 55); blocks an image is too short for fall back to the pattern in
// blockBytes.
Scenario& Scenario::image(const Bytes& img) {
    // Only the blocks that live in tagged sectors are kept; the local contact area is not
    // taken from an image.
    image_.assign(img.begin(),
                  img.begin() + static_cast<std::ptrdiff_t>(std::min(img.size(), 56 * kBlockSize)));
    return *this;
}

Scenario& Scenario::blockContent(int block, const Bytes& bytes) {
    blocks_[block] = bytes;
    return *this;
}

Scenario& Scenario::calibration(const Bytes& bytes) {
    calibration_ = bytes;
    return *this;
}

Scenario& Scenario::duplicate(int block, std::uint32_t sector) {
    // Operations are only recorded here; sectors() replays ops_ in call order, so a later erase of
    // the same sector undoes an earlier duplicate.
    ops_.push_back(Op{Op::Kind::Duplicate, block, sector, 0});
    return *this;
}

Scenario& Scenario::removeBlock(int block) {
    ops_.push_back(Op{Op::Kind::Remove, block, 0, 0});
    return *this;
}

Scenario& Scenario::eraseSector(std::uint32_t sector) {
    ops_.push_back(Op{Op::Kind::Erase, 0, sector, 0});
    return *this;
}

Scenario& Scenario::tagSector(std::uint32_t sector, std::uint8_t tag) {
    ops_.push_back(Op{Op::Kind::Tag, 0, sector, tag});
    return *this;
}

Scenario& Scenario::noFreeSector() {
    ops_.push_back(Op{Op::Kind::NoFree, 0, 0, 0});
    return *this;
}

// Erasing InfoIds 15 and 16 lets buildRadio report this base and capacity again.
Scenario& Scenario::localContacts(std::uint32_t base, std::uint32_t capacity, std::uint32_t count) {
    localBase_ = base;
    localCapacity_ = capacity;
    localCount_ = count;
    infoOverrides_.erase(15);
    infoOverrides_.erase(16);
    return *this;
}

Scenario& Scenario::localContactHeader(const Bytes& header16) {
    localHeader_ = header16;
    // Pads with zeros or truncates to 16 bytes.
    localHeader_->resize(kLocalContactHeader, 0);
    return *this;
}

Scenario& Scenario::uploadArea(int infoId, std::uint32_t start, std::uint32_t end) {
    areas_[infoId] = {start, end};
    infoOverrides_.erase(infoId);
    return *this;
}

Scenario& Scenario::bootPictureAddress(std::uint32_t address) {
    bootPicture_ = address;
    infoOverrides_.erase(14);
    return *this;
}

Scenario& Scenario::recordArea(std::uint32_t base, std::vector<CallRecord> calls,
                               RecordAreaLayout layout) {
    recordBase_ = base;
    calls_ = std::move(calls);
    recordLayout_ = layout;
    // Erasing InfoId 9 lets buildRadio report this base again.
    infoOverrides_.erase(9);
    return *this;
}

// Items outside 1..55 are kept here but dropped by buildRadio.
Scenario& Scenario::testItem(int item, std::uint16_t live, std::uint16_t stored) {
    testItems_[item] = TestItemValue{live, stored};
    return *this;
}

// buildRadio writes pokes last, so they overwrite sectors, contacts and records alike.
Scenario& Scenario::poke(std::uint32_t address, const Bytes& bytes) {
    pokes_.emplace_back(address, bytes);
    return *this;
}

Scenario& Scenario::fault(const Fault& f) {
    faults_.push_back(f);
    return *this;
}

Scenario& Scenario::strict(bool on) {
    strict_ = on;
    return *this;
}

Scenario& Scenario::responseDelayUs(std::int64_t us) {
    responseDelayUs_ = us;
    return *this;
}

Scenario& Scenario::baud(int rate) {
    baud_ = rate;
    return *this;
}

// Every sector from first to last starts erased; if lastSector is below firstSector, the plan
// holds the first sector alone. Operations that name sectors outside the range add those sectors
// to the plan.
std::map<std::uint32_t, SectorContent> Scenario::sectors() const {
    std::map<std::uint32_t, SectorContent> plan;
    const std::uint32_t first = firstSector();
    const std::uint32_t last = std::max(first, lastSector());
    for (std::uint32_t s = first; s <= last; ++s) plan[s] = SectorContent{};

    std::vector<std::uint32_t> slots;
    for (std::uint32_t s = first; s <= last; ++s) slots.push_back(s);
    if (layout_ == SectorLayout::Shuffled) {
        // Our own shuffle (xorshift + Fisher-Yates) keeps a seed's layout the same on every
        // library.
        std::uint32_t x = seed_ ? seed_ : 1;
        // Fisher-Yates from the top: slot i-1 swaps with index x % i, which lies in 0..i-1. A seed
        // of 0 is taken as 1 because xorshift never leaves zero.
        for (std::size_t i = slots.size(); i > 1; --i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            std::swap(slots[i - 1], slots[x % i]);
        }
    }
    // Tagged blocks fill slots in order; blocks beyond the slot count get no sector, and unused
    // slots stay erased.
    if (layout_ != SectorLayout::Empty) {
        const auto& blocks = taggedBlocks();
        for (std::size_t i = 0; i < blocks.size() && i < slots.size(); ++i)
            plan[slots[i]] = SectorContent{SectorContent::What::Block, blocks[i],
                                           static_cast<std::uint8_t>(blockTag(blocks[i]))};
    }

    for (const Op& op : ops_) {
        switch (op.kind) {
            case Op::Kind::Duplicate:
                // Overwrites whatever the sector held; the block's real sector stays, so two
                // sectors carry the same tag.
                plan[op.sector] = SectorContent{SectorContent::What::Stale, op.block,
                                                static_cast<std::uint8_t>(blockTag(op.block))};
                break;
            case Op::Kind::Remove:
                // Erases every sector holding the block itself; stale copies stay.
                for (auto& [s, c] : plan)
                    if (c.what == SectorContent::What::Block && c.block == op.block)
                        c = SectorContent{};
                break;
            case Op::Kind::Erase:
                plan[op.sector] = SectorContent{};
                break;
            case Op::Kind::Tag:
                plan[op.sector] = SectorContent{SectorContent::What::Foreign, 0, op.tag};
                break;
            // Collects the tags of all non-erased sectors, then gives each erased sector, in
            // ascending order, the next spare tag not already taken; once the spares run out, the
            // remaining sectors stay erased.
            case Op::Kind::NoFree: {
                std::set<int> taken;
                for (const auto& [s, c] : plan)
                    if (c.what != SectorContent::What::Erased) taken.insert(c.tag);
                std::size_t next = 0;
                const auto& spare = unusedTags();
                for (auto& [s, c] : plan) {
                    if (c.what != SectorContent::What::Erased) continue;
                    while (next < spare.size() && taken.count(spare[next])) ++next;
                    if (next == spare.size()) break;
                    c = SectorContent{SectorContent::What::Foreign, 0,
                                      static_cast<std::uint8_t>(spare[next++])};
                }
                break;
            }
        }
    }
    return plan;
}

// Rebuilds the whole plan on each call and returns the lowest sector that holds the block.
std::uint32_t Scenario::sectorOf(int block) const {
    for (const auto& [s, c] : sectors())
        if (c.what == SectorContent::What::Block && c.block == block) return s;
    return 0;
}

// Content precedence: blockContent, then the image if it reaches the block, then the pattern. The
// result is padded with 0xFF or cut to 4,096 bytes.
Bytes Scenario::blockBytes(int block) const {
    Bytes b;
    if (auto it = blocks_.find(block); it != blocks_.end()) {
        b = it->second;
    } else if (image_.size() >= (static_cast<std::size_t>(block) + 1) * kBlockSize) {
        b.assign(image_.begin() + static_cast<std::ptrdiff_t>(block * kBlockSize),
                 image_.begin() + static_cast<std::ptrdiff_t>((block + 1) * kBlockSize));
    } else {
        b = patternBlock(block);
    }
    b.resize(kBlockSize, 0xFF);
    // Calibration bytes overwrite the start of block 2 whatever its source.
    if (block == 2 && calibration_)
        std::copy_n(calibration_->begin(), std::min(kCalibrationSize, calibration_->size()),
                    b.begin());
    const int tag = blockTag(block);
    // The tag replaces the last byte, even when blockContent supplied one.
    if (tag >= 0) b[kBlockSize - 1] = static_cast<std::uint8_t>(tag);
    return b;
}

// A header set by localContactHeader is returned as given, so its count may disagree with the
// records written; the default holds the count in bytes 0-3.
Bytes Scenario::localContactHeaderBytes() const {
    if (localHeader_) return *localHeader_;
    Bytes h(kLocalContactHeader, 0);
    putLe(h.data(), localCount_, 4);
    return h;
}

// Record i holds "Local i+1" at 0, 1000 + 3i in three bytes at 0x10, i mod 2 at 0x13, "C5-" at
// 0x14 and "City " at 0x1C; e.g. i = 0 gives "Local 1", 1000, 0, "C5-0", "City 0".
void Scenario::writeLocalContactRecord(std::uint32_t i, std::uint8_t* r) {
    // Plain text and numbers, written without printf: a full list is half a million records.
    auto text = [](std::uint8_t* at, const char* prefix, std::uint32_t n) {
        while (*prefix) *at++ = static_cast<std::uint8_t>(*prefix++);
        char digits[10];
        int k = 0;
        // Digits come out least significant first and are copied back in reverse; the do-while
        // still writes "0" for n = 0.
        do digits[k++] = static_cast<char>('0' + n % 10);
        while ((n /= 10) != 0);
        while (k) *at++ = static_cast<std::uint8_t>(digits[--k]);
    };
    std::fill_n(r, kLocalContactSize, 0);
    text(r, "Local ", i + 1);
    putLe(r + 0x10, 1000 + 3 * i, 3);
    r[0x13] = static_cast<std::uint8_t>(i % 2);
    text(r + 0x14, "C5-", i % 1000);
    text(r + 0x1C, "City ", i % 97);
}

Bytes Scenario::localContactRecord(std::uint32_t i) {
    Bytes r(kLocalContactSize);
    writeLocalContactRecord(i, r.data());
    return r;
}

// Block 0 holds the 16-byte header then 44 records, and each later block 44 records from its
// start; e.g. i = 43 gives 3,972, i = 44 gives 4,096, and i = 90 (k = 46) gives 8,192 + 184 =
// 8,376.
std::uint32_t Scenario::localContactOffset(std::uint32_t i) {
    if (i < kLocalContactsPerBlock) return kLocalContactHeader + kLocalContactSize * i;
    const std::uint32_t k = i - kLocalContactsPerBlock;
    return 4096 + (k / kLocalContactsPerBlock) * 4096 +
           (k % kLocalContactsPerBlock) * kLocalContactSize;
}

// Checks only that duplicated or removed blocks have a tag and that the record area can be
// written; the trial write goes into a throwaway Flash.
std::string Scenario::problem() const {
    for (const Op& op : ops_)
        if ((op.kind == Op::Kind::Duplicate || op.kind == Op::Kind::Remove) &&
            blockTag(op.block) < 0)
            return "block " + std::to_string(op.block) + " is never kept in a tagged sector";
    Flash scratch;
    const std::string r = writeRecordArea(scratch, recordBase_, calls_, recordLayout_);
    if (!r.empty()) return r;
    return {};
}

Radio Scenario::buildRadio() const {
    Radio radio;
    radio.searchReply = searchReply_;
    radio.maxReadLength = maxReadLength_;
    radio.handshakeReply = step2Reply_;
    radio.answerHandshakeStep6 = answerStep6_;
    radio.readPassword = readPassword_;
    radio.writePassword = writePassword_;
    // An empty password gives state 0, any other 0xA5; passwordStates then replaces both bytes.
    radio.readPasswordState = readPassword_.empty() ? 0 : kPasswordSet;
    radio.writePasswordState = writePassword_.empty() ? 0 : kPasswordSet;
    if (passwordStates_) {
        radio.writePasswordState = passwordStates_->first;
        radio.readPasswordState = passwordStates_->second;
    }

    // Computed payloads go in first and overrides after, so info() wins for every InfoId whose
    // setter was not called after it.
    radio.info[10] = areaPayload(configStart_, configEnd_);
    Bytes base(4);
    putLe(base.data(), localBase_, 4);
    radio.info[15] = base;
    Bytes cap(4, 0);
    // The base fills all 4 bytes, but the capacity only 3, leaving its top byte zero.
    putLe(cap.data(), localCapacity_, 3);
    radio.info[16] = cap;
    for (const auto& [id, area] : areas_) radio.info[id] = areaPayload(area.first, area.second);
    Bytes boot(4, 0);
    putLe(boot.data(), bootPicture_, 3);
    radio.info[14] = boot;
    Bytes rec(4, 0);
    putLe(rec.data(), recordBase_, 3);
    radio.info[9] = rec;
    for (const auto& [id, payload] : infoOverrides_) radio.info[id] = payload;
    radio.versions = versions_;

    // The subscript adds an empty InfoId 4 when none exists, which then yields AckMode 0 without
    // ackDigit_.
    const Bytes& info4 = radio.info[4];
    // e.g. a byte 11 of '3' gives AckMode 3.
    radio.ackMode = ackDigit_ ? *ackDigit_ : (info4.size() > 11 ? info4[11] - '0' : 0);

    radio.identity.write(0, identity_);

    for (const auto& [s, c] : sectors()) {
        const std::uint64_t at = std::uint64_t{s} * kBlockSize;
        switch (c.what) {
            case SectorContent::What::Erased:
                break;
            case SectorContent::What::Block:
                radio.flash.write(at, blockBytes(c.block));
                break;
            case SectorContent::What::Stale: {
                Bytes b = blockBytes(c.block);
                // Every byte except the tag is XORed with 0x5A, so the copy carries the same tag
                // but differs from the kept block.
                for (std::size_t i = 0; i + 1 < b.size(); ++i) b[i] ^= 0x5A;
                radio.flash.write(at, b);
                break;
            }
            case SectorContent::What::Foreign: {
                Bytes b = patternBlock(300 + c.tag);
                b[kBlockSize - 1] = c.tag;
                radio.flash.write(at, b);
                break;
            }
        }
    }

    // The area is built a 4,096-byte block at a time (header and 44 records, then 44 records
    // per block), bytes after the last record left erased.
    // Records past the capacity are never read (the software takes such a count as 0).
    const std::uint32_t kept = std::min({localCount_, localCapacity_, kMaxLocalContacts});
    Bytes block(kBlockSize);
    // Runs at least once, so the header is written even with no records; e.g. kept = 3 writes 16 +
    // 276 = 292 bytes, kept = 44 fills 4,064, and kept = 45 adds 92 bytes in a second block.
    for (std::uint32_t first = 0, nBlock = 0; first < kept || nBlock == 0; ++nBlock) {
        std::fill(block.begin(), block.end(), 0xFF);
        std::size_t used = 0;
        if (nBlock == 0) {
            const Bytes header = localContactHeaderBytes();
            std::copy(header.begin(), header.end(), block.begin());
            used = kLocalContactHeader;
        }
        for (std::uint32_t k = 0; k < kLocalContactsPerBlock && first < kept; ++k, ++first) {
            writeLocalContactRecord(first, block.data() + used);
            used += kLocalContactSize;
        }
        // Block n lands at base + n * 4,096; only its used bytes are written.
        radio.flash.write(std::uint64_t{localBase_} + std::uint64_t{nBlock} * kBlockSize,
                          block.data(), used);
    }

    // The returned message is not checked here; problem() reports it.
    writeRecordArea(radio.flash, recordBase_, calls_, recordLayout_);
    for (const auto& [n, v] : testItems_)
        if (n >= 1 && n <= kTestItemCount) radio.testItems[static_cast<std::size_t>(n)] = v;
    for (const auto& [address, bytes] : pokes_) radio.flash.write(address, bytes);
    return radio;
}

// The engine serves a radio built from the current settings, so later setter calls do not reach
// it.
Engine Scenario::makeEngine() const {
    Engine engine(buildRadio());
    engine.setStrict(strict_);
    engine.setResponseDelayUs(responseDelayUs_);
    for (const Fault& f : faults_) engine.addFault(f);
    return engine;
}

}  // namespace cw::radiosim
