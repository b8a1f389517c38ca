// The list CSV import job with a fake list: the verdict a file earns, the files it cannot
// read, exceptions that must not leave the worker, and that only success is applied, once.

#include "csv/csv_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "image/dmr_doc.h"
#include "platform/safe_file.h"
#include "support/channel_doc_fixture.h"
#include "support/fake_csv_parser.h"
#include "support/patience.h"
#include "support/test_support.h"

namespace {

using namespace cw;
using test::FakeCsvParser;

// One row of the verdict table: the bytes of a file, the status both import entry points must
// return for them, and the values the fake parser must have staged, in order.
struct VerdictCase {
    const char* name;
    std::string data;
    int status;
    std::vector<std::string> staged;
};

// Gives gtest the row's name to print, so a failure names the case instead of dumping binary or
// 100,000-byte data.
void PrintTo(const VerdictCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<VerdictCase> verdictCases() {
    // Every row that completes starts with the line "H". Empty lines and lines whose first cell is
    // not a number ("word", "", "0x") are skipped. A file whose lines are all skipped is
    // wrong-header even though HeaderOnly, with no lines at all, completes. BinaryBody passes an
    // explicit length of 10 so its zero byte stays in the data.
    return {
        {"Lines", "H\r\n1,a\r\n2,b\r\n", kImportComplete, {"a", "b"}},
        {"LoneCrLineEnds", "H\r1,a\r2,b\r", kImportComplete, {"a", "b"}},
        {"LastLineWithoutLineEnd", "H\n1,a\n2,b", kImportComplete, {"a", "b"}},
        {"HeaderOnly", "H\r\n", kImportComplete, {}},
        {"HeaderWithoutLineEnd", "H", kImportComplete, {}},
        {"HeaderAndEmptyLines", "H\r\n\r\n\n\r", kImportComplete, {}},
        {"SkippedLinesBesideAStoredOne", "H\nword,x\n\n0x,y\n3,c\n", kImportComplete, {"c"}},
        {"WrongHeader", "X\n1,a\n", kImportWrongHeader, {}},
        {"EmptyFile", "", kImportWrongHeader, {}},
        {"NoLineStored", "H\nword,x\n,y\n", kImportWrongHeader, {}},
        {"BinaryBody", std::string("H\n\0\x01\xff\xfe,\x80\n\x7f", 10), kImportWrongHeader, {}},
        {"OneLongLineWithoutComma", "H\n" + std::string(100000, '7'), kImportWrongHeader, {}},
    };
}

class CsvImportVerdict : public ::testing::TestWithParam<VerdictCase> {};

// Each row runs twice, once on bytes in memory and once through a real file, so the two entry
// points must agree on both the status and the staged values.
TEST_P(CsvImportVerdict, FromBytesAndFromAFile) {
    const VerdictCase& c = GetParam();
    FakeCsvParser fromBytes;
    EXPECT_EQ(runCsvImportOnBytes(c.data, fromBytes), c.status);
    EXPECT_EQ(fromBytes.staged, c.staged);
    // The parser's end is expected to be reached only when the import completes; a rejected header
    // must not finish the parser.
    EXPECT_EQ(fromBytes.finished, c.status == kImportComplete);

    test::TempDir dir;
    test::writeFile(dir / "list.csv", c.data);
    FakeCsvParser fromFile;
    CsvImportProgress progress;
    EXPECT_EQ(runCsvImport((dir / "list.csv").string(), fromFile, &progress), c.status);
    EXPECT_EQ(fromFile.staged, c.staged);
    // Progress is checked only on success, because a failing import is not required to get to 100
    // percent.
    if (c.status == kImportComplete) {
        EXPECT_EQ(progress.percent.load(), 100);
    }
}

// The last argument names each instance after its row, for example
// Table/CsvImportVerdict.FromBytesAndFromAFile/Lines.
INSTANTIATE_TEST_SUITE_P(Table, CsvImportVerdict, ::testing::ValuesIn(verdictCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Zero bytes still reach the parser's header check, with no line passed to it, and that check is
// what rejects the file.
TEST(CsvImport, AnEmptyFileReachesTheHeaderCheckWithoutALine) {
    FakeCsvParser parser;
    EXPECT_EQ(runCsvImportOnBytes("", parser), kImportWrongHeader);
    EXPECT_TRUE(parser.sawEmptyFile);
}

// Lines far beyond one chunk, with CR LF pairs split across chunk ends.
TEST(CsvImport, ReadsChunkByChunkAndStopsWhenTheListIsFull) {
    // Each added line is one digit plus ",v\r\n", 5 bytes, so chunk ends fall at shifting offsets
    // inside lines and some split a CR from its LF. ++n % 9 + 1 runs 2, 3, …, 9, 1, so no first
    // cell is 0, which would be skipped.
    std::string data = "H\r\n";
    int n = 0;
    while (data.size() < 3 * kCsvChunkBytes + 5) data += std::to_string(++n % 9 + 1) + ",v\r\n";
    test::TempDir dir;
    test::writeFile(dir / "big.csv", data);

    auto counters = std::make_shared<test::FakeCsvCounters>();
    // With room for n + 1 values the list never fills, so every one of the n lines must be staged.
    FakeCsvParser all(counters, n + 1);
    EXPECT_EQ(runCsvImport((dir / "big.csv").string(), all), kImportComplete);
    EXPECT_EQ(static_cast<int>(all.staged.size()), n);

    auto few = std::make_shared<test::FakeCsvCounters>();
    // With room for 5 the import still completes. The shared counters show that no sixth line
    // reached the parser, so reading stopped once the list was full.
    FakeCsvParser full(few, 5);
    EXPECT_EQ(runCsvImport((dir / "big.csv").string(), full), kImportComplete);
    EXPECT_EQ(full.staged.size(), 5u);
    EXPECT_EQ(few->lines.load(), 5);  // nothing after the last line the list can hold
}

// Four paths must give the no-file status: an empty path, a missing file, a directory, and a FIFO
// with no writer, which the import has to refuse rather than wait on.
TEST(CsvImport, FilesThatCannotBeReadAreStatusTen) {
    test::TempDir dir;
    const std::string good = (dir / "good.csv").string();
    test::writeFile(good, "H\n1,a\n");
    const std::string fifo = (dir / "fifo.csv").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    for (const std::string& path :
         {std::string(), (dir / "absent.csv").string(), dir.path().string(), fifo}) {
        FakeCsvParser parser;
        EXPECT_EQ(runCsvImport(path, parser), kImportNoFile) << path;
    }
    // The hook makes exactly one step fail with EIO, so a failure at open alone, and then at read
    // alone, must each give the no-file status.
    for (FileStep failing : {FileStep::Open, FileStep::Read}) {
        setFileFaultHookForTesting([failing](FileStep s) { return s == failing ? EIO : 0; });
        FakeCsvParser parser;
        EXPECT_EQ(runCsvImport(good, parser), kImportNoFile);
    }
    // Clearing the hook keeps the fault from reaching later tests, and the last call shows that
    // the same file imports once no step fails.
    setFileFaultHookForTesting({});
    FakeCsvParser parser;
    EXPECT_EQ(runCsvImport(good, parser), kImportComplete);
}

// A file that changes while it is read, after its first chunk. Fewer bytes than it had when
// it was opened is a file that could not be read to its end: nothing of it may be applied.
struct ChangeCase {
    const char* name;
    // Receives the path and the size of the file as written, so a cut can be placed relative to
    // the size at the time it was opened.
    std::function<void(const std::string& path, std::uintmax_t size)> change;
    int status;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvImportFileChange : public ::testing::TestWithParam<ChangeCase> {};

// The data is at least three chunks long and the fake list holds a million values. Reading would
// therefore go on past the first chunk if the change had no effect.
TEST_P(CsvImportFileChange, WhileItIsRead) {
    std::string data = "H\r\n";
    for (int n = 0; data.size() < 3 * kCsvChunkBytes; ++n)
        data += std::to_string(n % 9 + 1) + ",v\r\n";
    test::TempDir dir;
    const std::string path = (dir / "list.csv").string();
    test::writeFile(path, data);
    FakeCsvParser parser(nullptr, 1000000);
    // The change runs from the parser's first-line callback, on the importing thread, so the file
    // is altered after reading has begun.
    parser.onFirstLine = [&] { GetParam().change(path, data.size()); };
    EXPECT_EQ(runCsvImport(path, parser), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvImportFileChange,
    ::testing::Values(
        ChangeCase{"Unchanged", [](const std::string&, std::uintmax_t) {}, kImportComplete},
        ChangeCase{"CutInTheMiddle",
                   [](const std::string& p, std::uintmax_t size) {
                       // Halving the file drops every chunk after the middle, so the read ends
                       // early and nothing may be applied.
                       ASSERT_EQ(::truncate(p.c_str(), static_cast<off_t>(size / 2)), 0);
                   },
                   kImportNoFile},
        ChangeCase{"CutByOneByte",
                   [](const std::string& p, std::uintmax_t size) {
                       // The data ends in "\r\n", so this cut removes only the final LF. The
                       // import must still report no-file, because any size below the opened one
                       // counts as a file that was not read to its end.
                       ASSERT_EQ(::truncate(p.c_str(), static_cast<off_t>(size - 1)), 0);
                   },
                   kImportNoFile},
        ChangeCase{
            "CutToNothing",
            [](const std::string& p, std::uintmax_t) { ASSERT_EQ(::truncate(p.c_str(), 0), 0); },
            kImportNoFile},
        ChangeCase{"GrownAndReadToItsNewEnd",
                   [](const std::string& p, std::uintmax_t) {
                       // Appending one 5-byte line makes the file larger than when it was opened,
                       // and the import is expected to read it to its new end and complete.
                       std::ofstream(p, std::ios::binary | std::ios::app) << "9,w\r\n";
                   },
                   kImportComplete}),
    [](const auto& info) { return std::string(info.param.name); });

// A bad_alloc thrown while a line is handled and a runtime_error thrown by the header check must
// both come out as the no-file status from both entry points, not as an exception. A fresh parser
// is used for each call.
TEST(CsvImport, NoExceptionLeavesTheImport) {
    test::TempDir dir;
    const std::string path = (dir / "list.csv").string();
    test::writeFile(path, "H\n1,a\n");
    for (auto thrower :
         {FakeCsvParser::Throw::BadAllocInLine, FakeCsvParser::Throw::RuntimeErrorInHeader}) {
        FakeCsvParser parser({}, 100, thrower);
        EXPECT_EQ(runCsvImport(path, parser), kImportNoFile);
        FakeCsvParser again({}, 100, thrower);
        EXPECT_EQ(runCsvImportOnBytes("H\n1,a\n", again), kImportNoFile);
    }
}

// A long staged list: each record where it was put, across blocks made ready meanwhile, and
// again after it was cleared.
TEST(CsvStagedList, KeepsEveryRecordAcrossItsBlocks) {
    // Each record is 1,024 bytes or more, so count spans four full blocks plus 7 records in a
    // fifth.
    struct Record {
        std::uint32_t n;
        char fill[1020];
    };
    using List = CsvStagedList<Record>;
    const std::size_t count = 4 * List::kPerBlock + 7;
    List list;
    // The second round refills the list after clear(), checking that blocks emptied by clearing
    // hold records correctly again.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < count; ++i) {
            // Even indices go through emplace_back and odd ones through push_back, so both ways of
            // appending are checked across block boundaries.
            if (i % 2 == 0) {
                // n is i + 1 rather than i, so a zeroed slot never passes for record 0.
                list.emplace_back().n = static_cast<std::uint32_t>(i + 1);
            } else {
                Record r{};
                r.n = static_cast<std::uint32_t>(i + 1);
                list.push_back(r);
            }
        }
        ASSERT_EQ(list.size(), count);
        // Mismatches are counted and reported once per round instead of producing one failure line
        // per record.
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (list[i].n != i + 1) ++wrong;
        EXPECT_EQ(wrong, 0u) << round;
        list.clear();
        EXPECT_TRUE(list.empty());
    }
}

// --- the job -------------------------------------------------------------------------------

class CsvImportJobTest : public ::testing::Test {
  protected:
    // The digest of the freshly initialised document is the baseline that failed, cancelled and
    // destroyed jobs must leave unchanged.
    void SetUp() override {
        doc_ = std::make_unique<CDMRDoc>();
        doc_->InitDefaults();
        before_ = test::imageDigest(*doc_);
    }
    // Polls as the page's timer does; returns the final status.
    int finishJob(CsvImportJob& job) {
        // The deadline turns a job that never finishes into a failure instead of a hung test. If
        // time runs out, the function returns kImportRunning.
        const auto deadline = std::chrono::steady_clock::now() + test::kPatience;
        int status = kImportRunning;
        // finish is called again and again with the same apply function while the job runs; the
        // tests then count how often that function was actually invoked.
        while ((status = job.finish(apply_)) == kImportRunning &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return status;
    }
    // Starts `job` on a 100,000-line file with a parser that takes 200 us a line, and returns
    // once the worker has parsed a line.
    void startSlowImport(CsvImportJob& job,
                         const std::shared_ptr<test::FakeCsvCounters>& counters) {
        // At 200 us a line, 100,000 lines take about 20 seconds, so the job is certain to still be
        // running when the test cancels or destroys it.
        std::string data = "H\n";
        for (int k = 0; k < 100000; ++k) data += "1,x\n";
        const std::string path = (dir_ / "long.csv").string();
        test::writeFile(path, data);
        job.start(path,
                  std::make_unique<FakeCsvParser>(counters, 1000000, FakeCsvParser::Throw::Never,
                                                  std::chrono::microseconds(200)));
        // Waiting for the first counted line makes sure the worker is really parsing before the
        // caller cancels or drops the job.
        while (counters->lines.load() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // What applying does: the staged values become channel names.
    std::function<void(CsvListParser&)> apply_ = [this](CsvListParser& p) {
        // Counts invocations, so tests can check that apply ran once or not at all.
        ++applied_;
        // The reference dynamic_cast throws std::bad_cast if the job ever hands over a parser that
        // is not the fake. Staged value i becomes the name of channel i.
        const auto& staged = dynamic_cast<FakeCsvParser&>(p).staged;
        for (std::size_t i = 0; i < staged.size(); ++i)
            doc_->SetChannelName(static_cast<int>(i), staged[i]);
    };
    std::unique_ptr<CDMRDoc> doc_;
    std::size_t before_ = 0;
    int applied_ = 0;
    test::TempDir dir_;
};

TEST_F(CsvImportJobTest, SuccessIsAppliedOnce) {
    const std::string path = (dir_ / "good.csv").string();
    test::writeFile(path, "H\n1,First\n2,Second\n");
    CsvImportJob job;
    // With no start, finish reports complete and does not call apply.
    EXPECT_EQ(job.finish(apply_), kImportComplete);  // never started: nothing to apply
    EXPECT_EQ(applied_, 0);

    job.start(path, std::make_unique<FakeCsvParser>());
    EXPECT_EQ(finishJob(job), kImportComplete);
    EXPECT_EQ(applied_, 1);
    EXPECT_EQ(doc_->GetChannelName(1), "Second");
    // The edit made after the one apply has to survive the next finish, which proves that a
    // finished job does not apply its staged names a second time.
    doc_->SetChannelName(1, "Edited");
    EXPECT_EQ(job.finish(apply_), kImportComplete);
    EXPECT_EQ(applied_, 1);
    EXPECT_EQ(doc_->GetChannelName(1), "Edited");
}

// Wrong header, no stored line, a missing file, and a throw while a line is handled must each
// leave the document's digest as it was in SetUp, and apply must never run.
TEST_F(CsvImportJobTest, FailuresLeaveTheDocumentByteIdentical) {
    test::writeFile(dir_ / "wrong.csv", "Not the header\n1,x\n");
    // "x" is not a number, so the only data line is skipped and nothing is stored.
    test::writeFile(dir_ / "nothing.csv", "H\nx,y\n");
    test::writeFile(dir_ / "good.csv", "H\n1,x\n");
    struct Case {
        std::string path;
        FakeCsvParser::Throw thrower;
        int status;
    };
    const Case cases[] = {
        {(dir_ / "wrong.csv").string(), FakeCsvParser::Throw::Never, kImportWrongHeader},
        {(dir_ / "nothing.csv").string(), FakeCsvParser::Throw::Never, kImportWrongHeader},
        {(dir_ / "absent.csv").string(), FakeCsvParser::Throw::Never, kImportNoFile},
        {(dir_ / "good.csv").string(), FakeCsvParser::Throw::BadAllocInLine, kImportNoFile},
    };
    for (const Case& c : cases) {
        CsvImportJob job;
        job.start(c.path, std::make_unique<FakeCsvParser>(nullptr, 100, c.thrower));
        EXPECT_EQ(finishJob(job), c.status) << c.path;
        EXPECT_EQ(test::imageDigest(*doc_), before_) << c.path;
    }
    EXPECT_EQ(applied_, 0);
}

// The job is cancelled once at least one line has been parsed. It must report no-file, stop before
// the last line, apply nothing, and have destroyed its parser by the time the job object goes
// away.
TEST_F(CsvImportJobTest, CancelStopsTheWorkerAndAppliesNothing) {
    auto counters = std::make_shared<test::FakeCsvCounters>();
    {
        CsvImportJob job;
        startSlowImport(job, counters);
        job.cancel();
        EXPECT_EQ(finishJob(job), kImportNoFile);
        EXPECT_LT(counters->lines.load(), 100000);
    }
    EXPECT_TRUE(counters->destroyed.load());
    EXPECT_EQ(applied_, 0);
    EXPECT_EQ(test::imageDigest(*doc_), before_);
}

TEST_F(CsvImportJobTest, DestroyingARunningJobJoinsItsWorker) {
    auto counters = std::make_shared<test::FakeCsvCounters>();
    {
        CsvImportJob job;
        startSlowImport(job, counters);
    }
    // The parser went with the job, so the worker had ended: no line comes after.
    EXPECT_TRUE(counters->destroyed.load());
    // The count is taken once the job is gone and taken again 20 ms later. At 200 us a line, a
    // worker still alive would have added about a hundred lines in that time.
    const int seen = counters->lines.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(counters->lines.load(), seen);
    // Fewer than all lines means the destructor stopped the worker early instead of waiting for it
    // to parse the whole file.
    EXPECT_LT(seen, 100000);
}

}  // namespace
