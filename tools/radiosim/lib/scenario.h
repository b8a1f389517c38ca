#pragma once
// A scenario describes one simulated radio: what it answers, what its flash holds and which
// faults it commits. The defaults are a healthy radio whose every configuration block sits in
// its tagged sector, in block order; each setter changes one thing. Build the radio (or an
// engine ready to serve it) with buildRadio() / makeEngine().

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "radiosim/lib/bytes.h"
#include "radiosim/lib/call_records.h"
#include "radiosim/lib/engine.h"
#include "radiosim/lib/fault.h"
#include "radiosim/lib/radio.h"

namespace cw::radiosim {

enum class SectorLayout {
    InOrder,   // blocks 2..55 in increasing order from the first sector of the range
    Shuffled,  // the same blocks spread over the range in a seeded random order
    Empty,     // no block anywhere: every sector erased
};

// What a sector of the configuration range holds.
struct SectorContent {
    enum class What { Erased, Block, Stale, Foreign } what = What::Erased;
    int block = 0;  // Block, Stale: the image block
    std::uint8_t tag = 0xFF;
};

inline constexpr std::uint32_t kLocalContactSize = 92;
inline constexpr std::uint32_t kLocalContactHeader = 16;
inline constexpr std::uint32_t kLocalContactsPerBlock = 44;

class Scenario {
  public:
    Scenario();

    // --- answers ---------------------------------------------------------------------
    Scenario& searchReply(const Bytes& seven);
    // The AckMode the radio works with; also put into byte 11 of InfoId 4 when it has one.
    Scenario& ackDigit(int digit);
    // An information payload exactly as given (short ones included). Explicit payloads win
    // over the ones the other setters make (areas, addresses, capacity).
    Scenario& info(int infoId, const Bytes& payload);
    Scenario& version(int selector, const Bytes& payload);
    // Sets the password and marks it set (0xA5) in the "PASSSTA" answer; empty clears both.
    Scenario& readPassword(const std::string& pw);
    Scenario& writePassword(const std::string& pw);
    // The raw "PASSSTA" state bytes, whatever the passwords.
    Scenario& passwordStates(std::uint8_t writeState, std::uint8_t readState);
    // The family-word handshake: the 8 bytes answering 0x02 and whether 0x06 is answered.
    Scenario& handshake(bool answerStep6, std::optional<Bytes> step2Reply = std::nullopt);
    Scenario& identity(const Bytes& record);  // identity area from address 0
    Scenario& maxReadLength(std::size_t n);

    // --- configuration sectors -------------------------------------------------------
    // The sector range the radio reports with InfoId 10 (start = first * 4,096,
    // end = last * 4,096 + 4,095).
    Scenario& configSectors(std::uint32_t first, std::uint32_t last);
    // The InfoId 10 addresses as given, for ranges a radio should not report.
    Scenario& configAddresses(std::uint32_t start, std::uint32_t end);
    Scenario& layout(SectorLayout l, std::uint32_t seed = 1);
    // Content for image blocks: an image (block b at b * 4,096; only blocks up to 55 are
    // used), or single blocks.
    Scenario& image(const Bytes& image);
    Scenario& blockContent(int block, const Bytes& bytes);
    Scenario& calibration(const Bytes& bytes);  // first 768 bytes of block 2
    // Applied in order after the layout:
    Scenario& duplicate(int block, std::uint32_t sector);  // stale copy, same tag
    Scenario& removeBlock(int block);                      // its sector erased
    Scenario& eraseSector(std::uint32_t sector);
    Scenario& tagSector(std::uint32_t sector, std::uint8_t tag);  // a tag no block uses, say
    Scenario& noFreeSector();  // every erased sector gets a distinct unused tag

    // --- local contacts --------------------------------------------------------------
    // Base (InfoId 15, 32 bits), capacity (InfoId 16) and the count in the header; records
    // are written up to the count or the capacity, whichever is smaller.
    Scenario& localContacts(std::uint32_t base, std::uint32_t capacity, std::uint32_t count);
    // The 16-byte header as the radio keeps it (count bytes included).
    Scenario& localContactHeader(const Bytes& header16);

    // --- upload areas, records, test items -------------------------------------------
    Scenario& uploadArea(int infoId, std::uint32_t start, std::uint32_t end);  // 6, 7, 8
    Scenario& bootPictureAddress(std::uint32_t address);                       // InfoId 14
    Scenario& recordArea(std::uint32_t base, std::vector<CallRecord> calls,
                         RecordAreaLayout layout = {});
    Scenario& testItem(int item, std::uint16_t live, std::uint16_t stored);
    // Raw bytes written into flash after everything else.
    Scenario& poke(std::uint32_t address, const Bytes& bytes);

    // --- behaviour -------------------------------------------------------------------
    Scenario& fault(const Fault& f);
    Scenario& strict(bool on = true);
    Scenario& responseDelayUs(std::int64_t us);
    Scenario& baud(int rate);  // 0 = bytes take no time

    // --- results ---------------------------------------------------------------------
    // Empty when the scenario is consistent, else what is wrong with it.
    std::string problem() const;
    Radio buildRadio() const;
    Engine makeEngine() const;

    const std::vector<Fault>& faults() const { return faults_; }
    bool isStrict() const { return strict_; }
    int baudRate() const { return baud_; }
    std::int64_t responseDelay() const { return responseDelayUs_; }

    // What the builder placed, for tests to compare against.
    std::uint32_t firstSector() const { return configStart_ >> 12; }
    std::uint32_t lastSector() const { return configEnd_ >> 12; }
    std::map<std::uint32_t, SectorContent> sectors() const;
    std::uint32_t sectorOf(int block) const;  // 0 when the block has no sector
    Bytes blockBytes(int block) const;        // the 4,096 bytes kept for the block
    std::uint32_t localContactBase() const { return localBase_; }
    std::uint32_t localContactCount() const { return localCount_; }
    Bytes localContactHeaderBytes() const;
    static Bytes localContactRecord(std::uint32_t i);
    static void writeLocalContactRecord(std::uint32_t i, std::uint8_t* out92);
    // Where contact i lies, counted from the area's base.
    static std::uint32_t localContactOffset(std::uint32_t i);
    const std::vector<CallRecord>& calls() const { return calls_; }
    std::uint32_t recordBase() const { return recordBase_; }

  private:
    struct Op {
        enum class Kind { Duplicate, Remove, Erase, Tag, NoFree } kind;
        int block = 0;
        std::uint32_t sector = 0;
        std::uint8_t tag = 0;
    };

    std::array<std::uint8_t, 7> searchReply_{};
    std::optional<int> ackDigit_;
    std::map<int, Bytes> infoOverrides_;
    std::map<int, Bytes> versions_;
    std::string readPassword_, writePassword_;
    std::optional<std::pair<std::uint8_t, std::uint8_t>> passwordStates_;
    bool answerStep6_ = true;
    Bytes step2Reply_;
    Bytes identity_;
    std::size_t maxReadLength_ = 4096;

    std::uint32_t configStart_ = 0, configEnd_ = 0;
    SectorLayout layout_ = SectorLayout::InOrder;
    std::uint32_t seed_ = 1;
    Bytes image_;
    std::map<int, Bytes> blocks_;
    std::optional<Bytes> calibration_;
    std::vector<Op> ops_;

    std::uint32_t localBase_ = 0, localCapacity_ = 0, localCount_ = 0;
    std::optional<Bytes> localHeader_;

    std::map<int, std::pair<std::uint32_t, std::uint32_t>> areas_;
    std::uint32_t bootPicture_ = 0;
    std::uint32_t recordBase_ = 0;
    std::vector<CallRecord> calls_;
    RecordAreaLayout recordLayout_;
    std::map<int, TestItemValue> testItems_;
    std::vector<std::pair<std::uint32_t, Bytes>> pokes_;

    std::vector<Fault> faults_;
    bool strict_ = false;
    std::int64_t responseDelayUs_ = 1000;
    int baud_ = 0;
};

}  // namespace cw::radiosim
