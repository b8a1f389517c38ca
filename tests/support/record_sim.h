#pragma once
// Call-record downloads against the in-process simulated radio: a radio made from a scenario
// with a record area, a stand-in store that keeps its committed rows in memory, a data folder,
// and a driver that runs the download and plays the dialog's part for its messages.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "radiosim/lib/scenario.h"
#include "radiosim/lib/sim_link.h"
#include "record/record_data_file.h"
#include "record/record_download.h"
#include "support/rw_session_harness.h"
#include "support/test_support.h"

namespace cw::test {

// A store that keeps rows in memory: what was committed, and a transaction's rows until it
// commits; after a commit, the earlier rows and the note naming the new data file until the
// download forgets or restores them. It can be told to fail a step.
struct FakeRecordStore {
    std::vector<CallRecord> rows;
    std::vector<CallRecord> previous;
    std::optional<std::string> note;
    bool failOpen = false;
    bool failBegin = false;
    int failInsertAt = -1;  // the insert (counted from 0) that fails
    bool failCommit = false;
    bool failRestore = false;
    bool busy = false;  // failures are another program holding the store
    int inserts = 0;
    int commits = 0;
    int rollbacks = 0;
    // The download's percent when each row was inserted and when it committed.
    const RecordStatus* status = nullptr;
    std::vector<int> percents;

    class Writer final : public RecordRowWriter {
      public:
        explicit Writer(FakeRecordStore& s) : s_(s) {}
        bool Begin() override {
            if (s_.failBegin) return false;
            open_ = true;
            return true;
        }
        bool Insert(const CallRecord& c) override {
            if (!open_) return false;
            if (s_.status) s_.percents.push_back(s_.status->percent.load());
            if (s_.inserts++ == s_.failInsertAt) return false;
            pending_.push_back(c);
            return true;
        }
        bool ReplaceAndCommit(const std::string& pendingName) override {
            if (!open_ || s_.failCommit) return false;
            if (s_.status) s_.percents.push_back(s_.status->percent.load());
            s_.previous = s_.rows;
            s_.rows = pending_;
            s_.note = pendingName;
            ++s_.commits;
            open_ = false;
            return true;
        }
        bool ForgetPrevious() override {
            s_.previous.clear();
            s_.note.reset();
            return true;
        }
        bool RestorePrevious() override {
            if (s_.failRestore) return false;
            s_.rows = s_.previous;
            s_.previous.clear();
            s_.note.reset();
            return true;
        }
        void Rollback() override {
            if (!open_) return;
            pending_.clear();
            ++s_.rollbacks;
            open_ = false;
        }
        std::string LastError() const override {
            return s_.busy ? "begin: database is locked" : "disk I/O error";
        }
        bool LastErrorBusy() const override { return s_.busy; }

      private:
        FakeRecordStore& s_;
        std::vector<CallRecord> pending_;
        bool open_ = false;
    };

    RecordRowWriterFactory factory() {
        return [this](std::string& error) -> std::unique_ptr<RecordRowWriter> {
            if (failOpen) {
                error = "open: unable to open database file";
                return nullptr;
            }
            return std::make_unique<Writer>(*this);
        };
    }
};

// One simulated radio, a data folder and a store; each run() is one download.
struct RecordSim {
    explicit RecordSim(const radiosim::Scenario& s) : radio(s) {
        store.status = &status;
        dataFile = (dir / "Data.dat").string();
    }

    RecordDownloadSetup setup() {
        RecordDownloadSetup st;
        st.link.CommType = 0;
        st.link.comdevice = "/dev/simulated-radio";
        st.linkFactory = [this](const LinkRequest& r) -> std::unique_ptr<ByteLink> {
            requests.push_back(r);
            if (!linkAvailable) return nullptr;
            return std::make_unique<HookedLink>(radio.link, radio.onWrite);
        };
        st.clock = &radio.link.clock();
        st.dataFile = dataFile;
        st.storeFile = (dir / "data.db").string();
        st.openRows = openRows ? openRows : store.factory();
        st.postMessage = [this](const RecordMessage& m) {
            messages.push_back(m);
            // Shown by the dialog later, from its own thread.
            if (download) download->MessageShown();
        };
        return st;
    }

    // Runs one download on this thread to its end; returns the final state.
    int run() {
        status.state.store(kRecordStarting);
        status.percent.store(0);
        download = std::make_unique<RecordDownload>(setup(), status);
        ReadRecordThread(*download);
        return status.state.load();
    }

    std::vector<radiosim::TranscriptEntry> transcript() { return radio.link.transcript(); }
    // The 'R' frames sent, as (address, length).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> reads() {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        for (const auto& e : transcript())
            if (e.kind == radiosim::FrameKind::Read) out.emplace_back(e.address, e.length);
        return out;
    }
    std::vector<std::string> messageKeys() const {
        std::vector<std::string> keys;
        for (const auto& m : messages) keys.push_back(m.key);
        return keys;
    }
    std::vector<std::uint8_t> dataBytes() const { return readBytes(dataFile); }
    bool pendingFileLeft() const {
        return std::filesystem::is_regular_file(RecordDataFile::PendingPath(dataFile));
    }

    SimRadio radio;
    TempDir dir;
    std::string dataFile;
    FakeRecordStore store;
    // When set, the rows go here instead of the stand-in store.
    RecordRowWriterFactory openRows;
    RecordStatus status;
    bool linkAvailable = true;
    std::vector<LinkRequest> requests;
    std::vector<RecordMessage> messages;
    std::unique_ptr<RecordDownload> download;
};

// The voice bytes a call of the scenario leaves in the data file.
inline std::vector<std::uint8_t> storedVoice(const radiosim::CallRecord& c) {
    if (!c.usedField) return c.voice;
    // A used count that is not the true one: each block gives min(used, 4,094) bytes.
    std::vector<std::uint8_t> out;
    const std::size_t used = std::min<std::size_t>(*c.usedField, kVoiceBytesPerBlock);
    for (std::size_t from = 0; from < c.voice.size(); from += kVoiceBytesPerBlock) {
        std::vector<std::uint8_t> block(kVoiceBytesPerBlock, 0xFF);
        const std::size_t n = std::min(kVoiceBytesPerBlock, c.voice.size() - from);
        std::copy_n(c.voice.begin() + static_cast<std::ptrdiff_t>(from), n, block.begin());
        out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(used));
    }
    return out;
}

}  // namespace cw::test
