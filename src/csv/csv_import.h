#pragma once
// The import of a list CSV file, the same for every list: a worker reads the file in bounded
// chunks through the one line splitter and lets the list's parser stage records; the UI
// thread polls the worker's status every 20 ms and applies the staged records only when the
// import is complete. Until then the document is never touched, so a wrong file, a file that
// cannot be read, a failed allocation or a closed page leave it exactly as it was.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "csv/csv_reader.h"
#include "platform/page_memory.h"

namespace cw {

// ImportStatus: the worker's result, written once as its last act.
inline constexpr int kImportRunning = 0;
inline constexpr int kImportWrongHeader = 9;  // not a file of this list, or none of its lines
// No name, no such file, or a file that cannot be read to its end (a read error, too little
// memory, or a file that was cut while it was read: fewer bytes than it had when it was
// opened); also a cancelled import.
inline constexpr int kImportNoFile = 10;
inline constexpr int kImportComplete = 14;

// What a line did to the staged list.
enum class CsvLineVerdict : std::uint8_t {
    Skipped,  // not a line the list stores
    Staged,
    StagedLast,  // staged, and the list can hold no more: the reading stops here
};

// One list's reading rules. The parser runs on the worker; it stages records (not the texts
// of the lines) from lookups it was given by copy when it was made, and never touches the
// document. Applying what it staged is the caller's business, on the UI thread.
class CsvListParser {
  public:
    virtual ~CsvListParser() = default;

    virtual CsvCellRule cellRule() const = 0;
    // The file's first line (`first` is null for an empty file). `fileHead` holds the first
    // bytes of the file (normalizedHead, at most kCsvHeadBytes). False: not a file of this
    // list (status 9).
    virtual bool header(std::string_view fileHead, const CsvLine* first) = 0;
    // Every line after the first one, empty lines included.
    virtual CsvLineVerdict line(const CsvLine& line) = 0;
    // After the last line, on the worker.
    virtual void finish() {}
};

// Staged records of a long list: 2 MB blocks of records, so the list grows without copying
// what it holds (a growing vector needs half as much again while it moves) and the blocks can
// take huge pages (filling tens of megabytes of fresh memory page by page costs more than
// reading the file). Once a list outgrows its first block, the next block is made ready on
// another thread while this one fills (the kernel zeroes fresh memory, which costs as much as
// reading the file). Peak memory stays the records themselves plus two blocks.
template <class T>
class CsvStagedList {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
    static constexpr std::size_t kPerBlock = kBlockBytes / sizeof(T);

    CsvStagedList() = default;
    ~CsvStagedList() { dropSpare(); }
    CsvStagedList(const CsvStagedList&) = delete;
    CsvStagedList& operator=(const CsvStagedList&) = delete;

    void push_back(const T& record) {
        if (size_ % kPerBlock == 0) addBlock();
        std::memcpy(&blocks_.back()[size_ % kPerBlock], &record, sizeof(T));
        ++size_;
    }
    // A new record, T{}, made in its place.
    T& emplace_back() {
        if (size_ % kPerBlock == 0) addBlock();
        T* const slot = ::new (&blocks_.back()[size_ % kPerBlock]) T{};
        ++size_;
        return *slot;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return blocks_[i / kPerBlock][i % kPerBlock]; }
    const T& operator[](std::size_t i) const { return blocks_[i / kPerBlock][i % kPerBlock]; }
    void clear() {
        dropSpare();
        blocks_.clear();
        size_ = 0;
    }

  private:
    struct Free {
        void operator()(T* p) const { ::operator delete (p, std::align_val_t{kBlockBytes}); }
    };
    using Block = std::unique_ptr<T[], Free>;

    // Throws std::bad_alloc when memory runs out: the import then ends as status 10.
    static T* newBlock() {
        void* raw = ::operator new (kBlockBytes, std::align_val_t{kBlockBytes});
        const std::span block(static_cast<std::uint8_t*>(raw), kBlockBytes);
        preferHugePages(block);
        backPages(block);
        return static_cast<T*>(raw);
    }
    void addBlock() {
        Block block(takeSpare());
        if (!block) block.reset(newBlock());
        blocks_.push_back(std::move(block));
        if (blocks_.size() >= 2) prepareSpare();
    }
    // The block made ready meanwhile, if there is one. One that could not be made is made
    // again where it is needed, where running out of memory counts.
    T* takeSpare() {
        if (!spare_.valid()) return nullptr;
        try {
            return spare_.get();
        } catch (...) {
            return nullptr;
        }
    }
    void prepareSpare() {
        try {
            spare_ = std::async(std::launch::async, &CsvStagedList::newBlock);
        } catch (...) {
            // No thread to be had: the next block is made when it is needed.
        }
    }
    void dropSpare() {
        if (T* block = takeSpare()) Free{}(block);
    }

    std::vector<Block> blocks_;
    std::future<T*> spare_;
    std::size_t size_ = 0;
};

// How far a running import is, shared between the worker and the UI thread.
struct CsvImportProgress {
    std::atomic<bool> cancel{false};
    std::atomic<int> percent{0};  // of the file's bytes read
};

// The bytes read per chunk.
inline constexpr std::size_t kCsvChunkBytes = 256 * 1024;

// The whole import on the calling thread: open, header, lines, the verdict. A file with lines
// after its header none of which the parser stages (empty lines do not count) is not a file of
// the list: status 9, as a wrong header. Never throws: a failed allocation or any other
// exception from a parser is status 10. `progress` may be null.
int runCsvImport(const std::string& path, CsvListParser& parser,
                 CsvImportProgress* progress = nullptr);

// The same over bytes already in memory (tests, fuzzing); never fails to read.
int runCsvImportOnBytes(std::string_view bytes, CsvListParser& parser);

// The worker: one import at a time. Destroying the job cancels and joins its worker.
class CsvImportJob {
  public:
    CsvImportJob() = default;
    ~CsvImportJob();
    CsvImportJob(const CsvImportJob&) = delete;
    CsvImportJob& operator=(const CsvImportJob&) = delete;

    // Sets the status to running and starts the worker on a copy of the path; the job owns
    // the parser from here. A previous worker is cancelled and joined first. Returns 0, or why
    // the system gave no thread for the worker (an errno value): nothing is then read, the
    // job is finished and nothing will be applied.
    int start(std::string path, std::unique_ptr<CsvListParser> parser);
    int status() const { return status_.load(std::memory_order_acquire); }
    bool running() const { return status() == kImportRunning; }
    int percent() const { return progress_.percent.load(std::memory_order_relaxed); }
    // Asks the worker to stop after its current line; it then ends with status 10.
    void cancel();
    // Waits for the worker (nothing when none runs).
    void join();

    // The end of an import, on the UI thread: once the worker has finished, it is joined and
    // on status 14 `apply` runs with the parser, once; any other outcome applies nothing.
    // Later calls return the same status and apply nothing. Returns the status
    // (kImportRunning while the worker still runs).
    int finish(const std::function<void(CsvListParser&)>& apply);
    bool finished() const { return finished_; }

  private:
    std::thread worker_;
    std::atomic<int> status_{kImportComplete};
    CsvImportProgress progress_;
    std::unique_ptr<CsvListParser> parser_;  // the worker's until it has a final status
    bool finished_ = true;                   // UI thread only
};

}  // namespace cw
