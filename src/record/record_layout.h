#pragma once
// The radio's call-record area as the download reads it, decoded from plain bytes.
//
// The area starts at a base B on a 4,096-byte boundary (InfoId 9). Two of the blocks
// B + n * 4,096 (n = 3 to 8) are directories, found by the tag in their last byte: 0xA5 for
// the first, 0xA6 for the second. A directory lists the block numbers of the calls' header
// blocks; each header lists the block numbers of the call's voice blocks. A block number k
// stands for the absolute address k * 4,096; the first number above 0x4080 ends a list.
//
// Every 'R' frame carries a 24-bit address, so a block from 0x1000 on, or a directory tag
// past 0xFFFFFF, cannot be read at all: asking for it would read another block whose echo
// still matches. The download refuses such an address before its frame goes out.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cw {

inline constexpr std::uint32_t kRecordBlockSize = 4096;
inline constexpr std::uint8_t kFirstDirectoryTag = 0xA5;
inline constexpr std::uint8_t kSecondDirectoryTag = 0xA6;
inline constexpr int kFirstDirectorySlot = 3;  // n of B + n * 4,096
inline constexpr int kLastDirectorySlot = 8;
// A directory is read without its last two bytes (4,094 bytes: 2,047 entries).
inline constexpr std::size_t kDirectoryReadSize = 4094;
inline constexpr std::size_t kDirectoryEntries = kDirectoryReadSize / 2;
// The voice list of a header: the pairs at offsets 32 to 4,094.
inline constexpr std::size_t kVoiceListAt = 32;
inline constexpr std::size_t kVoiceListEntries = (kRecordBlockSize - kVoiceListAt) / 2;
// A voice block: coded bytes, then the count of them that are used.
inline constexpr std::size_t kVoiceBytesPerBlock = 4094;
// The largest block number a list holds; anything above ends the list.
inline constexpr std::uint32_t kLastRecordBlockNumber = 0x4080;
// The last address an 'R' frame can carry.
inline constexpr std::uint32_t kLastReadAddress = 0xFFFFFF;

using RecordBlock = std::span<const std::uint8_t, kRecordBlockSize>;

// The record area's base from the first three bytes of the InfoId 9 payload (24-bit
// little-endian), its low 12 bits cleared.
std::uint32_t RecordAreaBase(std::uint32_t reported);

// The address of directory slot n's tag byte (B + n * 4,096 + 4,095) and of the slot's
// first byte; 64-bit so that an address past the frame's reach stays visible.
std::uint64_t DirectoryTagAddress(std::uint32_t base, int n);
std::uint64_t DirectoryAddress(std::uint32_t base, int n);

// The address of header or voice block number k.
std::uint64_t RecordBlockAddress(std::uint32_t blockNumber);

// True when `length` bytes from `address` can be asked for with one 'R' frame.
bool FitsReadFrame(std::uint64_t address, std::size_t length);

// RecordDirectory: the header block numbers of a directory's first 4,094 bytes, in order,
// ending before the first value above 0x4080 (0xFFFF included); at most 2,047.
std::vector<std::uint16_t> DecodeRecordDirectory(std::span<const std::uint8_t> directory);

// CallRecordHeader: one call's header block.
struct CallRecordHeader {
    int nRecordType = 0;         // byte 0, bits 7-4
    int nCallWay = 0;            // byte 0, bits 3-0
    int nCallType = 0;           // byte 1, bits 7-4
    std::int32_t lLocal = 0;     // bytes 2-4
    std::int32_t lOutlying = 0;  // bytes 5-7
    std::string sTime;           // bytes 11-17, "YYYY-MM-DD hh:mm:ss"
    std::int32_t lLength = 0;    // bytes 18-19, tenths of a second
    // The voice block numbers from offset 32, up to the first value above 0x4080.
    std::vector<std::uint16_t> voiceBlocks;
};

CallRecordHeader DecodeCallRecordHeader(RecordBlock header);

// The start time text of a header: century and year, month, day, hour, minute, second as
// the radio stored them, each as a plain number ("%2.2d"; the bytes are not checked, so a
// byte of 100 or more prints all its digits).
std::string FormatRecordTime(RecordBlock header);

// VoiceBlock: the number of valid voice bytes of a voice block (the 16-bit count in its
// last two bytes, at most 4,094).
std::size_t VoiceBlockUsed(RecordBlock voice);

}  // namespace cw
