// libFuzzer target: a whole call download against the in-process simulated radio, whose record
// area the input corrupts (bytes written anywhere over the directories, headers and voice
// blocks) and whose frames it makes fail (no reply, NAK, short, late, wrong echo, ...). Time is
// virtual, so time-outs cost nothing. Every download must end with a final state and a closed
// link; one that ended well has a data file that holds every call its rows point into, and
// one that did not leaves the previous rows and data file exactly as they were.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "radiosim/lib/call_records.h"
#include "radiosim/lib/scenario.h"
#include "radiosim/lib/sim_link.h"
#include "record/record_data_file.h"
#include "record/record_download.h"

namespace {

using namespace cw;

// The calls stored before the download: what must survive a download that fails.
const std::vector<CallRecord>& previousRows() {
    static const std::vector<CallRecord> rows = [] {
        CallRecord r;
        r.sTime = "2023-01-01 00:00:00";
        r.lDataLength = 6;
        return std::vector<CallRecord>{r};
    }();
    return rows;
}
constexpr const char* kPreviousData = "before";

// A store in memory, as the download sees it.
struct MemoryStore {
    std::vector<CallRecord> rows = previousRows();
    std::vector<CallRecord> previous;
    bool noted = false;
    bool failCommit = false;

    class Writer final : public RecordRowWriter {
      public:
        explicit Writer(MemoryStore& s) : s_(s) {}
        bool Begin() override { return open_ = true; }
        bool Insert(const CallRecord& c) override {
            if (!open_) return false;
            pending_.push_back(c);
            return true;
        }
        bool ReplaceAndCommit(const std::string&) override {
            if (!open_ || s_.failCommit) return false;
            s_.previous = s_.rows;
            s_.rows = pending_;
            s_.noted = true;
            open_ = false;
            return true;
        }
        bool ForgetPrevious() override {
            s_.previous.clear();
            s_.noted = false;
            return true;
        }
        bool RestorePrevious() override {
            s_.rows = s_.previous;
            s_.noted = false;
            return true;
        }
        void Rollback() override { open_ = false; }
        std::string LastError() const override { return "refused"; }
        bool LastErrorBusy() const override { return false; }

      private:
        MemoryStore& s_;
        std::vector<CallRecord> pending_;
        bool open_ = false;
    };
};

// A folder of its own for the data file (in memory where the system has one).
const std::string& folder() {
    static const std::string dir = [] {
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/record_download_fuzz.XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data())) std::abort();
        return std::string(buf.data());
    }();
    return dir;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool finalState(int s) {
    return s == kRecordDone || s == kRecordFailed || s == kRecordInfoFailed;
}

struct Input {
    const std::uint8_t* p;
    std::size_t n;
    std::uint8_t next() {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    const std::uint8_t shape = in.next();

    // Up to four calls; the base anywhere a radio could report it, edges of the 24-bit frame
    // included.
    std::vector<radiosim::CallRecord> calls(shape & 3);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        calls[i].recordType = in.next() & 0x0F;
        calls[i].callWay = in.next() & 0x0F;
        calls[i].second = in.next() % 60;
        calls[i].voice =
            radiosim::voicePattern(std::size_t{in.next()} * 97, static_cast<std::uint32_t>(i));
        if (in.next() & 1)
            calls[i].usedField = static_cast<std::uint16_t>(in.next() << 8 | in.next());
    }
    static constexpr std::uint32_t kBases[] = {0xA00000, 0x001000, 0xFF0000, 0xFF9000};
    const std::uint32_t base = kBases[(shape >> 2) & 3];
    radiosim::RecordAreaLayout layout;
    layout.firstDirectory = in.next() % 8;
    layout.secondDirectory = in.next() % 8;
    layout.firstDirectoryEntries = in.next() % 5;
    radiosim::Scenario scenario;
    // Only the record area matters here; a small configuration keeps each run quick.
    scenario.configSectors(0x10, 0x10).localContacts(0x00800000, 1, 0);
    scenario.recordArea(base, calls, layout);
    if (shape & 0x10) scenario.ackDigit(1);
    MemoryStore store;
    store.failCommit = (shape & 0x20) != 0 && (shape & 0x40) != 0;

    // Six bytes each: a frame fault, or bytes written over the record area.
    while (in.n >= 6) {
        std::uint8_t r[6];
        for (auto& b : r) b = in.next();
        if (r[0] < 0x60) {
            radiosim::Fault f;
            f.kind = static_cast<radiosim::FrameKind>(r[0] % radiosim::kFrameKindCount);
            f.nth = 1 + r[1] % 40;
            f.times = 1 + (r[0] >> 5);
            f.type = static_cast<radiosim::FaultType>(r[2] % 10);
            f.value = r[3] == 0xFF ? -1 : r[3] * 16 + (r[4] & 0x0F);
            scenario.fault(f);
        } else {
            // Anywhere over the directories and the first blocks after them.
            const std::uint32_t offset =
                (std::uint32_t{r[1]} << 16 | std::uint32_t{r[2]} << 8 | r[3]) % (24 * 4096);
            scenario.poke(base + offset, radiosim::Bytes{r[4], r[5]});
        }
    }

    const std::string dataFile = folder() + "/Data.dat";
    {
        std::ofstream out(dataFile, std::ios::binary | std::ios::trunc);
        out << kPreviousData;
    }

    radiosim::SimLink radio(scenario);
    RecordStatus status;
    RecordDownloadSetup setup;
    setup.link.CommType = 0;
    setup.link.comdevice = "/dev/simulated-radio";
    setup.linkFactory = [&](const LinkRequest&) -> std::unique_ptr<ByteLink> {
        struct Borrowed final : ByteLink {
            explicit Borrowed(ByteLink& l) : l_(l) {}
            bool open() override { return l_.open(); }
            void close() override { l_.close(); }
            bool isOpen() const override { return l_.isOpen(); }
            std::size_t write(const std::uint8_t* d, std::size_t n, int t) override {
                return l_.write(d, n, t);
            }
            std::size_t read(std::uint8_t* b, std::size_t n, int t) override {
                return l_.read(b, n, t);
            }
            void purge() override { l_.purge(); }
            ByteLink& l_;
        };
        return std::make_unique<Borrowed>(radio);
    };
    setup.clock = &radio.clock();
    setup.dataFile = dataFile;
    setup.storeFile = folder() + "/data.db";
    setup.openRows = [&](std::string&) { return std::make_unique<MemoryStore::Writer>(store); };
    RecordDownload download(std::move(setup), status);
    ReadRecordThread(download);

    const int state = status.state.load();
    if (!finalState(state)) __builtin_trap();
    if (radio.isOpen()) __builtin_trap();
    if (store.noted) __builtin_trap();  // a note outlived the download
    if (std::filesystem::exists(RecordDataFile::PendingPath(dataFile))) __builtin_trap();
    const std::string after = readAll(dataFile);
    if (state == kRecordDone) {
        // Every row's voice bytes lie inside the new data file, back to back.
        std::int64_t end = 0;
        for (const CallRecord& r : store.rows) {
            if (r.lDataPosition != end || r.lDataLength < 0) __builtin_trap();
            end += r.lDataLength;
        }
        if (end != static_cast<std::int64_t>(after.size())) __builtin_trap();
    } else {
        if (after != kPreviousData) __builtin_trap();
        if (store.rows.size() != 1 || store.rows[0].sTime != previousRows()[0].sTime)
            __builtin_trap();
    }
    return 0;
}
