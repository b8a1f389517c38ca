#include "csv/csv_import.h"

#include <exception>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "platform/file_reader.h"
#include "platform/thread_start.h"

namespace cw {

namespace {

// Hands the lines to the parser: the first one as the header, the others as data, and keeps
// what the verdict needs.
class ImportSink final : public CsvLineSink {
  public:
    ImportSink(CsvListParser& parser, const std::atomic<bool>* cancel)
        : parser_(parser), cancel_(cancel) {}

    // The first bytes of the file, normalised, before its first line is handed over.
    void setHead(std::string head) { head_ = std::move(head); }

    bool line(const CsvLine& line) override {
        if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
            cancelled_ = true;
            return false;
        }
        if (!headerSeen_) {
            headerSeen_ = true;
            headerOk_ = parser_.header(head_, &line);
            return headerOk_;
        }
        if (!line.empty()) ++linesAfterHeader_;
        switch (parser_.line(line)) {
            case CsvLineVerdict::Skipped:
                return true;
            case CsvLineVerdict::Staged:
                ++staged_;
                return true;
            case CsvLineVerdict::StagedLast:
                ++staged_;
                return false;
        }
        return true;
    }

    // After the last line: the status the file earns.
    int verdict() {
        if (cancelled_) return kImportNoFile;
        if (!headerSeen_) headerOk_ = parser_.header(head_, nullptr);
        if (!headerOk_) return kImportWrongHeader;
        // Lines after the header and none of them one the list stores: not this list's file.
        if (linesAfterHeader_ > 0 && staged_ == 0) return kImportWrongHeader;
        parser_.finish();
        return kImportComplete;
    }

  private:
    CsvListParser& parser_;
    const std::atomic<bool>* cancel_;
    std::string head_;
    bool headerSeen_ = false;
    bool headerOk_ = false;
    bool cancelled_ = false;
    std::size_t linesAfterHeader_ = 0;
    std::size_t staged_ = 0;
};

int importFile(const std::string& path, CsvListParser& parser, CsvImportProgress* progress) {
    if (path.empty()) return kImportNoFile;
    FileReader file;
    if (!file.open(path)) return kImportNoFile;
    const std::uint64_t size = file.size();

    CsvReader reader(parser.cellRule());
    ImportSink sink(parser, progress ? &progress->cancel : nullptr);
    std::vector<std::uint8_t> chunk(kCsvChunkBytes);
    std::uint64_t done = 0;
    bool first = true;
    for (;;) {
        if (progress && progress->cancel.load(std::memory_order_relaxed)) return kImportNoFile;
        std::size_t got = 0;
        if (!file.read(std::span(chunk), got)) return kImportNoFile;
        const std::string_view bytes(reinterpret_cast<const char*>(chunk.data()), got);
        if (first) {
            sink.setHead(normalizedHead(bytes, kCsvHeadBytes));
            first = false;
        }
        done += got;
        if (progress && size > 0)
            progress->percent.store(
                static_cast<int>(std::min<std::uint64_t>(done, size) * 100 / size),
                std::memory_order_relaxed);
        if (!reader.feed(bytes, sink)) break;  // the header refused, or the list is full
        if (got < chunk.size()) {
            // The end of the file. One that ends before the size it had when it was opened
            // was cut while it was read: what came in is not the file.
            if (done < size) return kImportNoFile;
            reader.finish(sink);
            break;
        }
    }
    return sink.verdict();
}

}  // namespace

int runCsvImport(const std::string& path, CsvListParser& parser, CsvImportProgress* progress) {
    // Nothing may leave the worker: whatever a parser or an allocation throws ends the
    // import as a file that could not be read.
    try {
        return importFile(path, parser, progress);
    } catch (...) {
        return kImportNoFile;
    }
}

int runCsvImportOnBytes(std::string_view bytes, CsvListParser& parser) {
    try {
        CsvReader reader(parser.cellRule());
        ImportSink sink(parser, nullptr);
        sink.setHead(normalizedHead(bytes, kCsvHeadBytes));
        if (reader.feed(bytes, sink)) reader.finish(sink);
        return sink.verdict();
    } catch (...) {
        return kImportNoFile;
    }
}

// --- the worker ------------------------------------------------------------------------------

CsvImportJob::~CsvImportJob() {
    cancel();
    join();
}

void CsvImportJob::cancel() {
    progress_.cancel.store(true, std::memory_order_relaxed);
}

void CsvImportJob::join() {
    if (worker_.joinable()) worker_.join();
}

int CsvImportJob::start(std::string path, std::unique_ptr<CsvListParser> parser) {
    cancel();
    join();
    parser_ = std::move(parser);
    finished_ = false;
    progress_.cancel.store(false, std::memory_order_relaxed);
    progress_.percent.store(0, std::memory_order_relaxed);
    status_.store(kImportRunning, std::memory_order_release);
    const int refused = startThread(worker_, [this, path = std::move(path)] {
        const int status = runCsvImport(path, *parser_, &progress_);
        // Last act: everything staged is complete before anyone sees a final status.
        status_.store(status, std::memory_order_release);
    });
    if (refused != 0) {
        // Nothing was read. The status only ends the job: the caller says why from the cause.
        parser_.reset();
        finished_ = true;
        status_.store(kImportNoFile, std::memory_order_release);
    }
    return refused;
}

int CsvImportJob::finish(const std::function<void(CsvListParser&)>& apply) {
    const int status = this->status();
    if (status == kImportRunning || finished_) return status;
    join();
    finished_ = true;
    std::unique_ptr<CsvListParser> parser = std::move(parser_);
    if (status == kImportComplete && parser && apply) apply(*parser);
    return status;
}

}  // namespace cw
