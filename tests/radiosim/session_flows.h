/*
 * Each exchange is scripted on top of TinyClient and returns a Connection-derived result whose
 * failedAt names the first step that failed, or stays empty on success. openSession and
 * configurationRange build the shared opening: search, password, SYSINFO, information queries,
 * program mode, and a scan of one tag byte per sector. From that scan, sectorOf maps each block to
 * the lowest sector carrying its tag. configurationRead and configurationWrite build on this
 * opening, while calibrationRead, upload and recordDownload run openings of their own. In every
 * flow the steps run in order and stop at the first failed call.
 */
#pragma once
// Whole exchanges as the programming software and the call-record tool run them, written
// against TinyClient for the simulated radio's tests: a configuration read and write, a
// calibration read, an embedded upload and a call-record download.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tiny_client.h"

namespace cw::radiosim::test {

// Maps a configuration block to the tag byte it carries, using the explicit pairs first and then
// four offset ranges. For example, block 20 → 28, 29 → 38, 40 → 66 and 45 → 72. Blocks 13 and 36,
// and anything outside 2 to 55, get −1, and every flow skips them.
inline int tagOfBlock(int b) {
    static const std::map<int, int> fixed = {{2, 2},   {3, 22},  {4, 36},  {5, 4},   {6, 69},
                                             {7, 11},  {8, 17},  {9, 5},   {10, 10}, {11, 19},
                                             {12, 18}, {14, 6},  {30, 39}, {37, 63}, {51, 3},
                                             {52, 80}, {53, 81}, {54, 7},  {55, 0}};
    if (b == 13 || b == 36 || b < 2 || b > 55) return -1;
    if (auto it = fixed.find(b); it != fixed.end()) return it->second;
    if (b <= 27) return b + 8;
    if (b <= 35) return b + 9;
    if (b <= 42) return b + 26;
    return b + 27;
}

// Reads width bytes little-endian starting at at, shifting the highest byte in first; bytes past
// the end count as 0. For example, 23 01 A0 with width 3 gives 0xA00123.
inline std::uint32_t le(const Bytes& p, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | (at + i < p.size() ? p[at + i] : 0);
    return v;
}

struct Connection {
    std::string failedAt;  // empty while all went well
    // first and last are sector numbers (address >> 12) taken from information 10.
    std::uint32_t first = 0, last = 0;
    std::uint32_t localBase = 0, localCapacity = 0;
    // The first sector showing a tag keeps it, even 0xFF. Only later repeats get −1, and
    // configurationWrite may claim those.
    std::map<std::uint32_t, int>
        tags;  // sector -> tag as read, -1 when it repeats a lower one (free)
    // Maps a block to the lowest sector whose scanned tag matches the block's tag.
    std::map<int, std::uint32_t> sectorOf;
    std::vector<int> read;  // the tag bytes in sector order

    // Records the step and returns false. Flows that return a result write r.fail(...), r, so the
    // comma operator hands back the struct itself.
    bool fail(const char* step) {
        failedAt = step;
        return false;
    }
};

// Search, password, SYSINFO, information 4 and the rest of a programming session's opening.
inline bool openSession(TinyClient& c, Connection& s, char direction,
                        const std::string& password = "") {
    if (!c.search()) return s.fail("search");
    // A negative state ends the session at "password state".
    const int st = c.passwordState(direction);
    if (st < 0) return s.fail("password state");
    // The password is sent only when the state is 2, and any answer but 1 ends the session at
    // "password".
    if (st == 2 && c.password(direction, password) != 1) return s.fail("password");
    if (!c.sysInfo()) return s.fail("sysinfo");
    c.ackMode = 1;
    if (!c.info(4)) return s.fail("info 4");
    return true;
}

// Reads the sector range, the local contact base and the capacity, enters program mode, then scans
// one tag byte per sector.
inline bool configurationRange(TinyClient& c, Connection& s) {
    auto range = c.info(10);
    if (!range || range->size() < 7) return s.fail("info 10");
    s.first = le(*range, 0, 3) >> 12;
    // last is kept between first and 255, so a range ending below first collapses to a single
    // sector.
    s.last = std::min<std::uint32_t>(std::max(s.first, le(*range, 4, 3) >> 12), 255);
    auto base = c.info(15);
    if (!base || base->size() < 4) return s.fail("info 15");
    s.localBase = le(*base, 0, 4);
    auto cap = c.info(16);
    // Without an information 16 reply the capacity is 500000; a reply is clamped, so 0 becomes
    // 1000 and 2000 stays 2000.
    s.localCapacity = cap ? std::clamp<std::uint32_t>(le(*cap, 0, 3), 1000, 500000) : 500000;
    // preamble and programMode come before any 'R' read of flash.
    c.preamble();
    if (!c.programMode()) return s.fail("program mode");
    for (std::uint32_t sec = s.first; sec <= s.last; ++sec) {
        // The tag is the sector's last byte, at (sec << 12) + 4095.
        auto t = c.read('R', (sec << 12) + 4095, 1);
        if (!t) return s.fail("tag scan");
        const int tag = (*t)[0];
        // The search runs before push_back, so only later repeats become −1; the first erased
        // sector keeps 0xFF and counts as taken.
        const bool repeat = std::find(s.read.begin(), s.read.end(), tag) != s.read.end();
        s.read.push_back(tag);
        s.tags[sec] = repeat ? -1 : tag;
    }
    return true;
}

// Gives the local contact area size for n records. Below 44 records the size is 16 + 92n. From 44
// on it is whole 4096-byte blocks plus 92 bytes per record in the last block. For example, 100
// gives 2 × 4096 + 12 × 92 = 9296, and 44 gives exactly 4096.
inline std::uint32_t localAreaSize(std::uint32_t n) {
    if (n < 44) return 16 + 92 * n;
    return ((n - 44) / 44 + 1) * 4096 + ((n - 44) % 44) * 92;
}

struct ReadResult : Connection {
    std::map<int, Bytes> blocks;
    Bytes versions, identity, localArea;
};

inline ReadResult configurationRead(TinyClient& c, bool withLocalContacts = false,
                                    const std::string& pw = "") {
    ReadResult r;
    if (!openSession(c, r, 'R', pw)) return r;
    // The replies for selectors 0x00, 0x10 and 0x20 are concatenated in that order.
    for (int sel : {0x00, 0x10, 0x20}) {
        auto v = c.version(sel);
        if (!v) return r.fail("version"), r;
        r.versions.insert(r.versions.end(), v->begin(), v->end());
    }
    auto id = c.read('G', 0, 256);
    if (!id) return r.fail("identity"), r;
    r.identity = *id;
    if (!configurationRange(c, r)) return r;
    // std::map walks sectors in ascending order, so a block maps to the lowest sector with its
    // tag, and repeat sectors (−1) never match.
    for (int b = 2; b <= 55; ++b) {
        const int t = tagOfBlock(b);
        if (t < 0) continue;
        for (const auto& [sec, tag] : r.tags)
            if (tag == t) {
                r.sectorOf[b] = sec;
                break;
            }
    }
    std::uint32_t n = 0;
    if (withLocalContacts) {
        auto head = c.read(r.localBase, 16);
        if (!head) return r.fail("local header"), r;
        n = le(*head, 0, 3);
        // A count above the capacity is treated as 0, so no local area is read.
        if (n > r.localCapacity) n = 0;
    }
    for (const auto& [b, sec] : r.sectorOf) {
        if (sec == 0) continue;
        Bytes block;
        // Each 4096-byte block is read as two 2048-byte halves.
        for (std::uint32_t off : {0u, 2048u}) {
            auto chunk = c.read('R', (sec << 12) + off, 2048);
            if (!chunk) return r.fail("block"), r;
            block.insert(block.end(), chunk->begin(), chunk->end());
        }
        r.blocks[b] = block;
    }
    if (withLocalContacts && n > 0) {
        const std::uint32_t size = localAreaSize(n);
        // The area is read in 2048-byte chunks with a shorter last one; 9296 bytes take four full
        // chunks and one of 1104.
        for (std::uint32_t p = 0; p < size; p += 2048) {
            auto chunk = c.read(r.localBase + p, std::min<std::uint32_t>(2048, size - p));
            if (!chunk) return r.fail("local contacts"), r;
            r.localArea.insert(r.localArea.end(), chunk->begin(), chunk->end());
        }
    }
    return r;
}

// Writes the given blocks (each 4,096 bytes; the tag is put into the last byte), claiming
// free sectors for blocks the radio has none for, and the local contact area when given.
inline Connection configurationWrite(TinyClient& c, const std::map<int, Bytes>& blocks,
                                     const Bytes& localArea = {}) {
    Connection s;
    if (!openSession(c, s, 'W') || !configurationRange(c, s)) return s;
    // Blocks are walked upward, so a lower block takes a lower free sector.
    for (int b = 2; b <= 55; ++b) {
        const int t = tagOfBlock(b);
        if (t < 0) continue;
        for (const auto& [sec, tag] : s.tags)
            if (tag == t) {
                s.sectorOf[b] = sec;
                break;
            }
        // A block with no sector takes the first −1 sector, and that sector's tag byte is written
        // at once. Setting tag in the map keeps later blocks from claiming the same sector. When
        // no sector is free, the block stays unmapped.
        if (s.sectorOf.count(b)) continue;
        for (auto& [sec, tag] : s.tags)
            if (tag == -1) {
                tag = t;
                if (!c.write('W', (sec << 12) + 4095, Bytes{static_cast<std::uint8_t>(t)}))
                    return s.fail("claim"), s;
                s.sectorOf[b] = sec;
                break;
            }
    }
    for (const auto& [b, data] : blocks) {
        auto it = s.sectorOf.find(b);
        // A block without a sector is skipped silently; the session does not fail.
        if (it == s.sectorOf.end() || it->second == 0) continue;
        Bytes block = data;
        // data needs at least 4096 bytes, and byte 4095 is overwritten with the block's tag.
        block[4095] = static_cast<std::uint8_t>(tagOfBlock(b));
        for (std::uint32_t off : {0u, 2048u})
            if (!c.write('W', (it->second << 12) + off,
                         Bytes(block.begin() + off, block.begin() + off + 2048)))
                return s.fail("block"), s;
    }
    // The local area goes out in 2048-byte chunks from the information 15 base. An empty area
    // sends nothing.
    for (std::uint32_t p = 0; p < localArea.size(); p += 2048) {
        const std::size_t n = std::min<std::size_t>(2048, localArea.size() - p);
        if (!c.write(s.localBase + p, Bytes(localArea.begin() + p, localArea.begin() + p + n)))
            return s.fail("local contacts"), s;
    }
    return s;
}

struct CalibrationResult : Connection {
    Bytes versionText, calibration;
    std::uint32_t sector = 0;
};

// Opens without a password query or information 15 and 16, and keeps the information 1 reply as
// text.
inline CalibrationResult calibrationRead(TinyClient& c) {
    CalibrationResult r;
    if (!c.search()) return r.fail("search"), r;
    if (!c.sysInfo()) return r.fail("sysinfo"), r;
    c.ackMode = 1;
    if (!c.info(4)) return r.fail("info 4"), r;
    auto v = c.info(1);
    if (!v) return r.fail("info 1"), r;
    r.versionText = *v;
    auto range = c.info(10);
    if (!range || range->size() < 7) return r.fail("info 10"), r;
    r.first = le(*range, 0, 3) >> 12;
    r.last = std::min<std::uint32_t>(std::max(r.first, le(*range, 4, 3) >> 12), 255);
    c.preamble();
    if (!c.programMode()) return r.fail("program mode"), r;
    // The scan stops at the first sector tagged 2, block 2's tag. A sector value of 0 stands for
    // none found.
    for (std::uint32_t sec = r.first; sec <= r.last && !r.sector; ++sec) {
        auto t = c.read('R', (sec << 12) + 4095, 1);
        if (!t) return r.fail("tag scan"), r;
        if ((*t)[0] == 2) r.sector = sec;
    }
    if (!r.sector) return r.fail("no calibration sector"), r;
    // Only the first 768 bytes of the sector are read.
    auto cal = c.read('R', r.sector << 12, 768);
    if (!cal) return r.fail("calibration"), r;
    r.calibration = *cal;
    // The last step writes tag 2 back into the same tag byte.
    if (!c.write('W', (r.sector << 12) + 4095, Bytes{2})) return r.fail("tag rewrite"), r;
    return r;
}

struct UploadAreas : Connection {
    std::uint32_t voiceStart = 0, voiceEnd = 0, bootPicture = 0;
};

// Identity parts, then a voice file into the voice area, as the embedded upload sends them.
inline UploadAreas upload(TinyClient& c, const Bytes& identity256, const Bytes& voice) {
    UploadAreas u;
    if (!c.search()) return u.fail("search"), u;
    if (!c.sysInfo()) return u.fail("sysinfo"), u;
    c.ackMode = 1;
    if (!c.info(4)) return u.fail("info 4"), u;
    // Information 6, 7, 14, 8 and 10 are queried in this order, and each must answer, though only
    // 6 and 14 are used.
    std::optional<Bytes> area[5];
    const int ids[5] = {6, 7, 14, 8, 10};
    for (int i = 0; i < 5; ++i)
        if (!(area[i] = c.info(ids[i]))) return u.fail("area query"), u;
    u.voiceStart = le(*area[0], 0, 3);
    u.voiceEnd = le(*area[0], 4, 3);
    u.bootPicture = le(*area[2], 0, 3);
    // identity256 must hold at least 192 bytes. The first 192 go to 'S' address 0 and the rest to
    // 0xC0 (192).
    if (!c.write('S', 0, Bytes(identity256.begin(), identity256.begin() + 192)))
        return u.fail("identity"), u;
    if (!c.write('S', 0xC0, Bytes(identity256.begin() + 192, identity256.end())))
        return u.fail("hardware"), u;
    c.preamble();
    if (!c.programMode()) return u.fail("program mode"), u;
    // The voice goes out in 2048-byte chunks from voiceStart, so 5000 bytes become 2048, 2048 and
    // 904.
    for (std::size_t t = 0; t < voice.size(); t += 2048) {
        const std::size_t n = std::min<std::size_t>(2048, voice.size() - t);
        if (!c.write('W', u.voiceStart + static_cast<std::uint32_t>(t),
                     Bytes(voice.begin() + t, voice.begin() + t + n)))
            return u.fail("voice"), u;
    }
    return u;
}

struct DownloadedCall {
    Bytes header;
    Bytes voice;
};

struct Download : Connection {
    std::vector<DownloadedCall> calls;
};

inline Download recordDownload(TinyClient& c) {
    Download d;
    if (!c.search()) return d.fail("search"), d;
    if (!c.sysInfo()) return d.fail("sysinfo"), d;
    c.ackMode = 1;
    if (!c.info(4)) return d.fail("info 4"), d;
    auto nine = c.info(9);
    if (!nine || nine->size() < 3) return d.fail("info 9"), d;
    // The address is rounded down to a 4096 boundary, so 0xA00123 becomes 0xA00000.
    const std::uint32_t base = le(*nine, 0, 3) & ~0xFFFu;
    c.preamble();
    if (!c.programMode()) return d.fail("program mode"), d;
    int first = 0, second = 0;
    // Blocks 3 to 8 of the area are scanned for tags 0xA5 (first directory) and 0xA6 (second),
    // stopping once both are found. A value of 0 means not found.
    for (int n = 3; n <= 8 && !(first && second); ++n) {
        auto t = c.read('R', base + n * 4096 + 4095, 1);
        if (!t) return d.fail("directory tag"), d;
        if (!first && (*t)[0] == 0xA5) first = n;
        if (!second && (*t)[0] == 0xA6) second = n;
    }
    std::vector<std::uint32_t> headers;
    for (int n : {first, second}) {
        if (!n) continue;
        // 4094 bytes hold 2047 two-byte entries. An entry above 0x4080, such as 0xFFFF, ends the
        // list, and the first directory's headers come before the second's.
        auto dir = c.read('R', base + n * 4096, 4094);
        if (!dir) return d.fail("directory"), d;
        for (std::size_t i = 0; i < 2047; ++i) {
            const std::uint32_t k = le(*dir, 2 * i, 2);
            if (k > 0x4080) break;
            headers.push_back(k);
        }
    }
    for (std::uint32_t k : headers) {
        // Header and voice block numbers are absolute: block k sits at k × 4096, so 0xA09 is at
        // 0xA09000.
        auto h = c.read('R', k * 4096, 4096);
        if (!h) return d.fail("header"), d;
        DownloadedCall call{*h, {}};
        for (std::size_t j = 32; j + 1 < 4096; j += 2) {
            const std::uint32_t vb = le(*h, j, 2);
            if (vb == 0xFFFF || vb > 0x4080) break;
            auto v = c.read('R', vb * 4096, 4096);
            if (!v) return d.fail("voice"), d;
            // The used count comes from the last two bytes, capped at 4094, so 0xFFFF keeps all
            // 4094 bytes.
            const std::uint32_t used = std::min<std::uint32_t>(le(*v, 4094, 2), 4094);
            call.voice.insert(call.voice.end(), v->begin(), v->begin() + used);
        }
        d.calls.push_back(std::move(call));
    }
    return d;
}

}  // namespace cw::radiosim::test
