// The UI side of a list CSV import: the staged list is applied on the UI thread only on
// success and only once; a failed import and a page closed during the import leave the
// document byte-identical, and closing the page joins the worker.

#include "widgets/csv_import_runner.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "image/dmr_doc.h"
#include "support/channel_doc_fixture.h"
#include "support/fake_csv_parser.h"
#include "support/patience.h"
#include "support/shell_gui_env.h"
#include "support/test_support.h"

namespace {

using namespace cw;
using test::FakeCsvParser;

class CsvImportRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::shellQtApp();
        doc_ = std::make_unique<CDMRDoc>();
        doc_->InitDefaults();
        before_ = test::imageDigest(*doc_);
    }
    CsvImportRunner::Apply apply() {
        return [this](CsvListParser& p) {
            ++applied_;
            applyThread_ = std::this_thread::get_id();
            const auto& staged = dynamic_cast<FakeCsvParser&>(p).staged;
            for (std::size_t i = 0; i < staged.size(); ++i)
                doc_->SetChannelName(static_cast<int>(i), staged[i]);
        };
    }
    CsvImportRunner::Finished finished() {
        return [this](int status) { statuses_.push_back(status); };
    }
    std::string longFile() {
        std::string data = "H\n";
        for (int k = 0; k < 100000; ++k) data += "1,x\n";
        test::writeFile(dir_ / "long.csv", data);
        return (dir_ / "long.csv").string();
    }

    std::unique_ptr<CDMRDoc> doc_;
    std::size_t before_ = 0;
    int applied_ = 0;
    std::thread::id applyThread_;
    std::vector<int> statuses_;
    test::TempDir dir_;
};

TEST_F(CsvImportRunnerTest, SuccessIsAppliedOnceOnTheUiThread) {
    test::writeFile(dir_ / "good.csv", "H\r\n1,Alpha\r\n2,Beta\r\n");
    CsvImportRunner runner;
    runner.start((dir_ / "good.csv").string(), std::make_unique<FakeCsvParser>(), apply(),
                 finished());
    EXPECT_TRUE(runner.running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runner.running(); }, test::kPatienceMs));
    EXPECT_EQ(statuses_, std::vector<int>{kImportComplete});
    EXPECT_EQ(applied_, 1);
    EXPECT_EQ(applyThread_, std::this_thread::get_id());
    EXPECT_EQ(doc_->GetChannelName(1), "Beta");
    runner.poll();  // a late tick changes nothing
    EXPECT_EQ(applied_, 1);
    EXPECT_EQ(statuses_.size(), 1u);
}

TEST_F(CsvImportRunnerTest, FailuresAreReportedAndApplyNothing) {
    test::writeFile(dir_ / "wrong.csv", "Other\n1,x\n");
    test::writeFile(dir_ / "none.csv", "H\nno,x\n\x01\x02\n");
    CsvImportRunner runner;
    for (const char* name : {"wrong.csv", "none.csv", "absent.csv"}) {
        runner.start((dir_ / name).string(), std::make_unique<FakeCsvParser>(), apply(),
                     finished());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !runner.running(); }, test::kPatienceMs)) << name;
    }
    EXPECT_EQ(statuses_, (std::vector<int>{kImportWrongHeader, kImportWrongHeader, kImportNoFile}));
    EXPECT_EQ(applied_, 0);
    EXPECT_EQ(test::imageDigest(*doc_), before_);
}

TEST_F(CsvImportRunnerTest, ClosingThePageCancelsAndJoinsTheWorker) {
    auto counters = std::make_shared<test::FakeCsvCounters>();
    auto page = std::make_unique<QWidget>();
    auto* runner = new CsvImportRunner(page.get());
    runner->start(longFile(),
                  std::make_unique<FakeCsvParser>(counters, 1000000, FakeCsvParser::Throw::Never,
                                                  std::chrono::microseconds(200)),
                  apply(), finished());
    ASSERT_TRUE(QTest::qWaitFor([&] { return counters->lines.load() > 0; }, test::kPatienceMs));
    QTest::qWait(30);  // a few ticks while the worker runs
    page.reset();

    // The worker had ended when the page was gone: its parser is destroyed and no line
    // follows.
    EXPECT_TRUE(counters->destroyed.load());
    const int seen = counters->lines.load();
    QTest::qWait(30);  // no line follows meanwhile
    EXPECT_EQ(counters->lines.load(), seen);
    EXPECT_LT(seen, 100000);
    EXPECT_EQ(applied_, 0);
    EXPECT_TRUE(statuses_.empty());
    EXPECT_EQ(test::imageDigest(*doc_), before_);
}

}  // namespace
