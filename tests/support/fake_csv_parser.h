#pragma once
// A list parser for testing the CSV import job: the header line is "H", a data line is staged
// when its first cell (ended by a comma) starts with a digit from 1, and the staged values are the
// lines' second cells. It can throw, or be slow, on request; its counters are shared so a
// test still sees them after the job has destroyed the parser.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "csv/csv_import.h"

namespace cw::test {

struct FakeCsvCounters {
    std::atomic<int> lines{0};           // data lines seen
    std::atomic<bool> destroyed{false};  // the parser is gone
};

class FakeCsvParser final : public CsvListParser {
  public:
    enum class Throw { Never, BadAllocInLine, RuntimeErrorInHeader };

    explicit FakeCsvParser(std::shared_ptr<FakeCsvCounters> counters = {}, int capacity = 100,
                           Throw thrower = Throw::Never,
                           std::chrono::microseconds perLine = std::chrono::microseconds(0))
        : counters_(counters ? std::move(counters) : std::make_shared<FakeCsvCounters>()),
          capacity_(capacity),
          throw_(thrower),
          perLine_(perLine) {}
    ~FakeCsvParser() override { counters_->destroyed = true; }

    CsvCellRule cellRule() const override { return {3, 100, 100}; }
    bool header(std::string_view fileHead, const CsvLine* first) override {
        if (throw_ == Throw::RuntimeErrorInHeader) throw std::runtime_error("header");
        sawEmptyFile = first == nullptr;
        return first != nullptr && fileHead.starts_with("H") && first->cell(0) == "H";
    }
    CsvLineVerdict line(const CsvLine& line) override {
        if (++counters_->lines == 1 && onFirstLine) onFirstLine();
        if (perLine_.count() > 0) std::this_thread::sleep_for(perLine_);
        if (throw_ == Throw::BadAllocInLine) throw std::bad_alloc();
        const std::string_view first = line.cell(0);
        if (line.commaCells() == 0 || first.empty() || first[0] < '1' || first[0] > '9')
            return CsvLineVerdict::Skipped;
        staged.emplace_back(line.cell(1));
        return static_cast<int>(staged.size()) == capacity_ ? CsvLineVerdict::StagedLast
                                                            : CsvLineVerdict::Staged;
    }
    void finish() override { finished = true; }

    std::vector<std::string> staged;
    bool sawEmptyFile = false;
    bool finished = false;
    // Runs at the first data line (a test changes the file being read there).
    std::function<void()> onFirstLine;

  private:
    std::shared_ptr<FakeCsvCounters> counters_;
    int capacity_;
    Throw throw_;
    std::chrono::microseconds perLine_;
};

}  // namespace cw::test
