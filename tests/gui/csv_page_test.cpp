// The CSV buttons every list page that has them shares (pages/common/csv_page.h), once over a
// table of those pages: the export's file dialog, name check, messages and file; the import's
// failures that leave the document alone, the held page, a cancelled dialog; closing the page
// during an import. Every message goes through the page's context. Each page's own results of
// a good import are tested with the page.

#include "pages/common/csv_page.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "csv/channel_csv.h"
#include "csv/dmr_contact_csv.h"
#include "csv/local_contact_csv.h"
#include "image/list_records.h"
#include "pages/channels/dch_view.h"
#include "pages/contacts/dmr_contact_view.h"
#include "pages/contacts/lcontact_view.h"
#include "support/channel_doc_fixture.h"
#include "support/channel_page_fixture.h"
#include "support/doc_fixture.h"
#include "support/patience.h"
#include "support/test_support.h"
#include "widgets/file_dialogs.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace cw::test {
namespace {

struct CsvPageCase {
    const char* name;
    std::unique_ptr<CPageView> (*make)(PageContext&);
    void (*exportCsv)(CPageView&);
    void (*importCsv)(CPageView&);
    bool (*importRunning)(CPageView&);
    void (*fill)(CDMRDoc&);  // a few entries for the file
    std::string (*fileText)(CDMRDoc&);
    const char* englishName;  // the default file name starts with it and "-"
    const char* chineseName;  // the same in the Chinese program (UTF-8, as file names are)
    bool cancelReportsComplete;
};

void PrintTo(const CsvPageCase& c, std::ostream* os) {
    *os << c.name;
}

template <class Page>
CsvPageCase pageCase(const char* name, void (*fill)(CDMRDoc&), std::string (*fileText)(CDMRDoc&),
                     const char* englishName, const char* chineseName, bool cancelReportsComplete) {
    return {
        name,
        [](PageContext& ctx) -> std::unique_ptr<CPageView> { return std::make_unique<Page>(ctx); },
        [](CPageView& p) { static_cast<Page&>(p).OnExportCsv(); },
        [](CPageView& p) { static_cast<Page&>(p).OnImportCsv(); },
        [](CPageView& p) { return static_cast<Page&>(p).importRunning(); },
        fill,
        fileText,
        englishName,
        chineseName,
        cancelReportsComplete};
}

const CsvPageCase kPages[] = {
    pageCase<CDchView>(
        "Channels",
        [](CDMRDoc& d) {
            d.setChannelCount(3);
            for (int i = 0; i < 3; ++i) {
                d.InitChannel(i);
                d.SetChannelName(i, "C" + std::to_string(i + 1));
                d.SetChannelFreqText(i, true, "430.00000");
                d.SetChannelFreqText(i, false, "430.00000");
            }
        },
        [](CDMRDoc& d) { return channelCsvText(d); }, "Channel", "信道", false),
    pageCase<CDMRContactView>(
        "DmrContacts",
        [](CDMRDoc& d) {
            for (int s : {0, 1}) {
                d.setDmrContactSlotUsed(s, true);
                d.SetDmrContactName(s, s ? "Alpha" : "Bravo");
                d.SetDmrContactId(s, s ? 200 : 100);
            }
            d.UpdateDmrContactCount();
            d.RebuildDmrContactIndex();
            d.RebuildDmrContactIdIndex();
        },
        [](CDMRDoc& d) { return dmrContactCsvText(d, dmrContactCsvTexts(g_Setting)); }, "Contact",
        "联系人", true),
    pageCase<CLContactView>(
        "LocalContacts",
        [](CDMRDoc& d) {
            d.SetLocalContactName(0, "c0");
            d.SetLocalContactId(0, 10);
            d.SetLocalContactName(1, "c1");
            d.SetLocalContactId(1, 20);
            setU32le(d.at(kLocalContactCountAt), 2);
        },
        [](CDMRDoc& d) { return localContactCsvText(d, localContactCsvTexts(g_Setting)); },
        "Contact", "联系人", true),
};

// The page context, also noting the text of every message box that goes through it.
class NotingContext : public FakePageContext {
  public:
    using FakePageContext::FakePageContext;
    MsgResult messageBox(QWidget* parent, std::string_view text, std::string_view caption,
                         MsgButtons buttons, MsgIcon icon) override {
        texts.emplace_back(text);
        return FakePageContext::messageBox(parent, text, caption, buttons, icon);
    }
    std::vector<std::string> texts;
};

class CsvPageTest : public ChannelPageTest, public ::testing::WithParamInterface<CsvPageCase> {
  protected:
    void SetUp() override {
        GetParam().fill(*doc);
        page = GetParam().make(context);
        open(page.get());
    }
    void exportCsv() { GetParam().exportCsv(*page); }
    // Runs an import of `path` to its end; the messages shown.
    std::vector<std::string> runImport(const std::string& path) {
        boxes.clear();
        files.queueAnswer(path);
        GetParam().importCsv(*page);
        EXPECT_FALSE(page->isEnabled());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !GetParam().importRunning(*page); }, kPatienceMs));
        EXPECT_TRUE(page->isEnabled());
        EXPECT_EQ(g_Setting.ImportFilePath, path);
        return shown();
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> v;
        for (const RecordedMessageBox& b : boxes.shown()) v.push_back(b.text);
        return v;
    }
    // The last export dialog offered `name`, a hyphen, fourteen digits and ".csv".
    void expectOfferedName(const std::string& name) {
        const std::string offered =
            std::filesystem::path(files.asked().back().folder).filename().string();
        EXPECT_EQ(offered.rfind(name + "-", 0), 0u) << offered;
        EXPECT_EQ(offered.size(), name.size() + 1 + 14 + 4) << offered;
        EXPECT_TRUE(offered.ends_with(".csv")) << offered;
    }
    static std::vector<std::string> texts(std::initializer_list<const char*> keys) {
        std::vector<std::string> v;
        for (const char* k : keys) v.push_back(g_Setting.GetLangString(k));
        return v;
    }

    SettingGuard guard;
    TempDir dir;
    NotingContext context{doc.get()};
    FileDialogAnswerer files;
    MessageBoxRecorder boxes;
    std::unique_ptr<CPageView> page;
};

TEST_P(CsvPageTest, ExportCancelledRefusedWrittenOrFailed) {
    const CsvPageCase& c = GetParam();
    exportCsv();  // cancelled: nothing written
    EXPECT_EQ(shown(), c.cancelReportsComplete ? texts({"IDS_ExportComplete"}) : texts({}));
    // The dialog was offered the list's name, a hyphen, fourteen digits and ".csv".
    expectOfferedName(c.englishName);
    EXPECT_EQ(files.asked().at(0).title, g_Setting.GetLangString("IDS_SaveExcel"));

    boxes.clear();
    files.queueAnswer((dir / "list.CSV").string());
    exportCsv();
    EXPECT_EQ(shown(), texts({"IDS_FileNameError"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "list.CSV"));

    boxes.clear();
    files.queueAnswer((dir / "list.csv").string());
    exportCsv();
    EXPECT_EQ(shown(), texts({"IDS_ExportComplete"}));
    EXPECT_EQ(readFile(dir / "list.csv"), c.fileText(*doc));

    // The message names the file as the system names it.
    boxes.clear();
    const std::string nowhere = (dir / "没有文件夹" / "list.csv").string();
    files.queueAnswer(nowhere);
    exportCsv();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(qtext(shown()[0]).contains(QString::fromStdString(nowhere))) << shown()[0];
    EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Error);

    EXPECT_EQ(context.texts.size(), c.cancelReportsComplete ? 4u : 3u);
}

TEST_P(CsvPageTest, TheOfferedNameIsTheListsNameInTheProgramsLanguage) {
    const CsvPageCase& c = GetParam();
    struct Restore {
        ~Restore() { g_Setting.LangReader.Open((sourceDir() / "data" / "lang_en.lng").string()); }
    } restore;
    g_Setting.LangReader.Open((sourceDir() / "data" / "lang_cn.lng").string());
    exportCsv();
    expectOfferedName(c.chineseName);
}

// The dialogs start in the folder of the last CSV file chosen while it exists, else in the
// folder of the last configuration file, else at home; never in the working folder.
TEST_P(CsvPageTest, TheDialogsStartInTheLastCsvFolder) {
    namespace fs = std::filesystem;
    for (const char* sub : {"radios", "lists", "gone"}) fs::create_directories(dir / sub);
    g_Setting.sBinDir = (dir / "radios").string();
    files.queueAnswer((dir / "gone" / "a.csv").string());
    exportCsv();
    fs::remove_all(dir / "gone");
    exportCsv();  // cancelled
    EXPECT_EQ(fs::path(files.asked().back().folder).parent_path(), dir / "radios");

    files.queueAnswer((dir / "lists" / "b.csv").string());
    exportCsv();
    exportCsv();  // cancelled
    EXPECT_EQ(fs::path(files.asked().back().folder).parent_path(), dir / "lists");
    GetParam().importCsv(*page);  // cancelled
    EXPECT_EQ(files.asked().back().folder, (dir / "lists").string());

    // An import's file counts too.
    files.queueAnswer((dir / "radios" / "absent.csv").string());
    GetParam().importCsv(*page);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !GetParam().importRunning(*page); }, kPatienceMs));
    exportCsv();  // cancelled
    EXPECT_EQ(fs::path(files.asked().back().folder).parent_path(), dir / "radios");

    fs::remove_all(dir / "radios");
    exportCsv();  // cancelled
    EXPECT_EQ(fs::path(files.asked().back().folder).parent_path().string(),
              QDir::homePath().toStdString());
}

TEST_P(CsvPageTest, AFailedImportLeavesTheDocumentAndACancelledOneStartsNothing) {
    writeFile(dir / "wrong.csv", "Nummer,Name\r\n1,X,\r\n");
    const std::size_t before = imageDigest(*doc);
    EXPECT_EQ(runImport((dir / "wrong.csv").string()), texts({"IDS_INVALIDFILE"}));
    EXPECT_EQ(runImport((dir / "absent.csv").string()), texts({"IDS_csv_INVALIDFILE"}));
    EXPECT_EQ(imageDigest(*doc), before);
    EXPECT_EQ(context.updates, 0);
    EXPECT_EQ(context.texts.size(), 2u);

    GetParam().importCsv(*page);  // the dialog cancelled
    EXPECT_TRUE(files.asked().back().title.empty()) << "the system's own title";
    EXPECT_FALSE(GetParam().importRunning(*page));
    EXPECT_TRUE(page->isEnabled());
}

TEST_P(CsvPageTest, AGoodImportIsReportedAndEveryPageSetUpAgain) {
    const std::string path = (dir / "good.csv").string();
    writeFile(path, GetParam().fileText(*doc));
    EXPECT_EQ(runImport(path), texts({"IDS_ImportComplete"}));
    EXPECT_EQ(context.updates, 1);
    EXPECT_EQ(context.texts, shown());
}

TEST_P(CsvPageTest, ClosingThePageDuringAnImportLeavesTheDocument) {
    // The page's own file with its rows many times over, so that the worker is still busy.
    const std::string text = GetParam().fileText(*doc);
    const std::size_t rows = text.find('\n') + 1;
    std::string big = text;
    for (int k = 0; k < 20000; ++k) big += text.substr(rows);
    writeFile(dir / "big.csv", big);
    const std::size_t before = imageDigest(*doc);
    files.queueAnswer((dir / "big.csv").string());
    GetParam().importCsv(*page);
    page.reset();
    QTest::qWait(50);  // nothing of the import reaches the document or a box meanwhile
    EXPECT_EQ(imageDigest(*doc), before);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(context.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(ListPages, CsvPageTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<CsvPageCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace cw::test
