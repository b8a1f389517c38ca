// The embedded-data dialog in a started program against the simulated radio: the record's
// fields edited in place, Enter rebuilding the tree, Read, Write with its single upload, its
// refusals and its end messages, and Cancel waiting for the upload.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "image/embedded_info.h"
#include "link/embedded_upload.h"
#include "link/gui/embedded_dlg.h"
#include "shell/main_frame.h"
#include "shell/tree_bar.h"
#include "support/service_app.h"
#include "widgets/qt_text.h"

namespace {

using cw::CEmbeddedDlg;
using cw::radiosim::Bytes;
using cw::radiosim::FrameKind;
using cw::radiosim::Scenario;

// Bytes i*7 + seed, wrapping at 256; different seeds give different contents of the same size,
// such as the plain and Chinese-named voice files.
Bytes pattern(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return b;
}

// Byte-for-byte text form of a buffer for uploadFile, which takes file contents as a string.
std::string asText(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// An option drop-down: the record byte it edits, a byte and the entry that shows it, an entry
// to pick and the byte it stores.
struct OptionRow {
    const char* name;
    int control;
    std::uint32_t at;  // within the record
    std::uint8_t byte;
    // The entry index the list shows for byte.
    int shown;
    int pick;
    // The byte that picking entry pick stores.
    std::uint8_t stored;
};
// Traced: language 0xA3 shows entry 0 and picking 1 stores 0xA5; volume knob 0xA3 shows 2 and
// picking 0 stores 0xA2; display 0xA5 shows 1 and picking 2 stores 0xA7.
const OptionRow kOptionLists[] = {
    {"language", CEmbeddedDlg::kLanguageId, cw::EmbeddedInfo::LanguagePermission, 0xA3, 0, 1, 0xA5},
    {"volume knob", CEmbeddedDlg::kVolumeKnobId, cw::EmbeddedInfo::VolumeKnobType, 0xA3, 2, 0,
     0xA2},
    {"display", CEmbeddedDlg::kOledId, cw::EmbeddedInfo::OledModel, 0xA5, 1, 2, 0xA7},
};

class EmbeddedDlgTest : public cw::test::ServiceApp {
  protected:
    // at is an offset within the record, added to kEmbeddedInfoAt.
    void setRecordByte(std::uint32_t at, std::uint8_t b) const {
        *doc()->at(cw::kEmbeddedInfoAt + at) = b;
    }
    Bytes record() const {
        return Bytes(doc()->at(cw::kEmbeddedInfoAt),
                     doc()->at(cw::kEmbeddedInfoAt) + cw::kEmbeddedInfoSize);
    }
    static void click(const CEmbeddedDlg& dlg, int id) {
        dlg.form().item<QAbstractButton>(id)->click();
    }
    static QLineEdit* edit(const CEmbeddedDlg& dlg, int id) {
        return dlg.form().item<QLineEdit>(id);
    }
};

TEST_F(EmbeddedDlgTest, FieldsAreStoredInTheRecordAtOnce) {
    start();
    // Set before the dialog is built so the edit shows it on opening.
    doc()->SetSerialText("SN-OLD");
    CEmbeddedDlg dlg(ctx_);
    EXPECT_EQ(edit(dlg, CEmbeddedDlg::kSerialId)->text(), QStringLiteral("SN-OLD"));
    // Identity upload starts checked.
    EXPECT_TRUE(dlg.form().item<QCheckBox>(CEmbeddedDlg::kUploadIdentityId)->isChecked());

    edit(dlg, CEmbeddedDlg::kSerialId)->setText(QStringLiteral("SN-NEW"));
    // The edit stores when editing finishes, with no OK button.
    emit edit(dlg, CEmbeddedDlg::kSerialId)->editingFinished();
    EXPECT_EQ(doc()->GetSerialText(), "SN-NEW");
    // The dealer code is a 16-byte field: a longer text is cut to it.
    edit(dlg, CEmbeddedDlg::kDealerId)->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
    emit edit(dlg, CEmbeddedDlg::kDealerId)->editingFinished();
    // The 19 letters typed are cut to 16.
    EXPECT_EQ(doc()->GetDealerCodeText().size(), 16u);

    ASSERT_TRUE(doc()->GetFunctionBit(cw::kHasTwoTone));
    // Clicking a function bit's control flips the bit: two-tone was set and is now cleared.
    click(dlg, cw::kHasTwoTone.control);
    EXPECT_FALSE(doc()->GetFunctionBit(cw::kHasTwoTone));
    const cw::FunctionBit& debugMode = cw::kFunctionEnableBits[3];  // an enable bit
    click(dlg, debugMode.control);
    EXPECT_FALSE(doc()->GetFunctionBit(debugMode));

    auto* oled = dlg.form().item<QComboBox>(CEmbeddedDlg::kOledId);
    oled->setCurrentIndex(0);
    emit oled->activated(0);
    // Display entry 0 stores 0xA3.
    EXPECT_EQ(*doc()->at(cw::kEmbeddedInfoAt + cw::EmbeddedInfo::OledModel), 0xA3);
    click(dlg, CEmbeddedDlg::kAssignedId);
    // The assigned check box stores 0xA5 when checked.
    EXPECT_EQ(*doc()->at(cw::kEmbeddedInfoAt + cw::EmbeddedInfo::AssignedSoftware), 0xA5);
}

TEST_F(EmbeddedDlgTest, OptionControlsShowTheirBytesAndStoreWhatIsPicked) {
    start();
    // Each byte is set before the dialog opens so the lists show them.
    for (const OptionRow& r : kOptionLists) setRecordByte(r.at, r.byte);
    setRecordByte(cw::EmbeddedInfo::AssignedSoftware, 0xA5);
    CEmbeddedDlg dlg(ctx_);
    for (const OptionRow& r : kOptionLists) {
        SCOPED_TRACE(r.name);
        auto* list = dlg.form().item<QComboBox>(r.control);
        EXPECT_EQ(list->currentIndex(), r.shown);
        // The whole record is compared, so only the picked list's byte may change.
        Bytes want = record();
        want[r.at] = r.stored;
        list->setCurrentIndex(r.pick);
        emit list->activated(r.pick);
        EXPECT_EQ(record(), want);
        EXPECT_EQ(list->currentIndex(), r.pick);
    }
    auto* assigned = dlg.form().item<QCheckBox>(CEmbeddedDlg::kAssignedId);
    // 0xA5 shows the box checked; clicking stores 0xA3 and clears it.
    EXPECT_TRUE(assigned->isChecked());
    Bytes want = record();
    want[cw::EmbeddedInfo::AssignedSoftware] = 0xA3;
    click(dlg, CEmbeddedDlg::kAssignedId);
    EXPECT_EQ(record(), want);
    EXPECT_FALSE(assigned->isChecked());
}

TEST_F(EmbeddedDlgTest, OptionListWithoutASelectionStoresNothing) {
    start();
    // A byte outside the known values: storing any entry would change it.
    for (const OptionRow& r : kOptionLists) setRecordByte(r.at, 0x11);
    CEmbeddedDlg dlg(ctx_);
    const Bytes before = record();
    for (const OptionRow& r : kOptionLists) {
        SCOPED_TRACE(r.name);
        auto* list = dlg.form().item<QComboBox>(r.control);
        // Index -1 with activated(-1) leaves every record byte as it was.
        list->setCurrentIndex(-1);
        emit list->activated(-1);
        EXPECT_EQ(record(), before);
    }
}

TEST_F(EmbeddedDlgTest, EnterRebuildsTheTreeAndKeepsTheDialogOpen) {
    start();
    cw::theApp.mainFrame()->ShowDataTree();
    cw::CMyTree* tree = cw::theApp.mainFrame()->treeBar()->tree();
    // Item {7, -1} exists in the tree built from the current document.
    ASSERT_NE(tree->itemOf({7, -1}), nullptr);
    CEmbeddedDlg dlg(ctx_);
    dlg.show();
    click(dlg, cw::kHasTwoTone.control);
    // Toggling two-tone alone leaves the tree as it is.
    EXPECT_NE(tree->itemOf({7, -1}), nullptr) << "a bit alone does not rebuild the tree";
    QTest::keyClick(&dlg, Qt::Key_Return);
    // After Return the rebuilt tree no longer has item {7, -1}, and the dialog stays open.
    EXPECT_EQ(tree->itemOf({7, -1}), nullptr);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(EmbeddedDlgTest, ReadFetchesTheRecordFromTheRadio) {
    Bytes radioRecord = pattern(256, 3);
    // "SN-RADIO" with its terminating zero at offset 0x40, where the dialog reads the serial text.
    std::copy_n("SN-RADIO\0", 9, radioRecord.begin() + 0x40);
    start();
    // The simulated radio answers ReadIdentity with this record.
    useRadio(Scenario{}.identity(radioRecord));
    CEmbeddedDlg dlg(ctx_);
    click(dlg, CEmbeddedDlg::kReadId);
    EXPECT_EQ(record(), radioRecord);
    EXPECT_EQ(edit(dlg, CEmbeddedDlg::kSerialId)->text(), QStringLiteral("SN-RADIO"));
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, text("IDS_PROMPT_READSUCC"));
    EXPECT_EQ(boxes_.shown()[0].caption, text("IDS_PROMPT_READ"));
    // The link is closed after a successful read.
    EXPECT_FALSE(sim_->link.isOpen());
}

TEST_F(EmbeddedDlgTest, FailedReadLeavesTheRecordAndTheControls) {
    start();
    useRadio(Scenario{}.fault(
        cw::test::simFault(FrameKind::ReadIdentity, 1, cw::radiosim::FaultType::NoReply, 0)));
    const Bytes before = record();
    CEmbeddedDlg dlg(ctx_);
    const QString serial = edit(dlg, CEmbeddedDlg::kSerialId)->text();
    click(dlg, CEmbeddedDlg::kReadId);
    EXPECT_EQ(record(), before);
    EXPECT_EQ(edit(dlg, CEmbeddedDlg::kSerialId)->text(), serial);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, text("IDS_ERR_READ"));
    EXPECT_EQ(boxes_.shown()[0].icon, cw::MsgIcon::Error);
}

TEST_F(EmbeddedDlgTest, ReadWhileAnUploadRunsSaysSoAndSendsNothing) {
    start();
    useRadio(Scenario{});
    CEmbeddedDlg dlg(ctx_);
    // The busy flag is set by hand as if an upload were running: Read sends no frame and shows the
    // IDS_PROMPT_WRITE message.
    cw::g_Setting.bLinkBusy.store(1);
    click(dlg, CEmbeddedDlg::kReadId);
    EXPECT_TRUE(sim_->frames().empty());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, text("IDS_PROMPT_WRITE"));
}

TEST_F(EmbeddedDlgTest, WriteWithNothingChosenSaysSo) {
    start();  // no upload files: every file list shows only "None"
    useRadio(Scenario{});
    CEmbeddedDlg dlg(ctx_);
    auto* voices = dlg.form().item<QComboBox>(CEmbeddedDlg::kVoiceListId);
    ASSERT_EQ(voices->count(), 1);
    EXPECT_EQ(voices->currentIndex(), 0);
    click(dlg, CEmbeddedDlg::kUploadIdentityId);  // clear
    // The voice upload is checked while its list holds only "None", so nothing is chosen.
    click(dlg, CEmbeddedDlg::kUploadVoiceId);     // checked, but no file to send
    click(dlg, CEmbeddedDlg::kWriteId);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, text("IDS_NoSelected"));
    EXPECT_EQ(boxes_.shown()[0].caption, text("IDS_ERROR"));
    EXPECT_TRUE(sim_->frames().empty());
    // The refusal leaves the busy flag clear.
    EXPECT_EQ(cw::g_Setting.bLinkBusy.load(), 0);
}

TEST_F(EmbeddedDlgTest, WriteClickedTwiceUploadsOnceAndReportsTheEnd) {
    // 4096 + 5000 bytes: only the 5000 after the first 4096 reach flash at 0x200000, as checked
    // below.
    const Bytes voice = pattern(4096 + 5000, 1);
    uploadFile("Voice", "a.enc", asText(voice));
    start();
    useRadio(Scenario{});
    CEmbeddedDlg dlg(ctx_);
    auto* voices = dlg.form().item<QComboBox>(CEmbeddedDlg::kVoiceListId);
    ASSERT_EQ(voices->count(), 2);
    EXPECT_EQ(voices->currentIndex(), 1) << "the first file is chosen";
    click(dlg, CEmbeddedDlg::kUploadVoiceId);
    click(dlg, CEmbeddedDlg::kWriteId);
    // The second click comes while the upload runs and starts nothing new: one Search frame below.
    click(dlg, CEmbeddedDlg::kWriteId);
    // Waits until the upload ends.
    ASSERT_TRUE(finishUpload(dlg));

    EXPECT_EQ(sim_->count(FrameKind::Search), 1);
    // The 5000 voice bytes go out in three Write frames.
    EXPECT_EQ(sim_->count(FrameKind::Write), 3);
    const cw::radiosim::Radio radio = sim_->radio();
    EXPECT_EQ(radio.flash.read(0x200000, 5000), Bytes(voice.begin() + 4096, voice.end()));
    const Bytes sent = record();
    // The identity area's first 0xC0 bytes match the record, so identity upload stays on by
    // default.
    EXPECT_EQ(radio.identity.read(0, 0xC0), Bytes(sent.begin(), sent.begin() + 0xC0));
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, text("IDS_PROMPT_WRITESUCC"));
    EXPECT_EQ(boxes_.shown()[0].caption, text("IDS_PROMPT_WRITE"));
    EXPECT_EQ(dlg.form().item<QLabel>(CEmbeddedDlg::kStatusId)->text().toStdString(),
              text("IDS_PROMPT_WRITESUCC"));
    EXPECT_EQ(cw::g_Setting.bLinkBusy.load(), 0);
    // The chosen file index and the voice check are remembered in the settings.
    EXPECT_EQ(cw::g_Setting.EmbeddedUpload.nVoiceFile, 1);
    EXPECT_EQ(cw::g_Setting.EmbeddedUpload.bVoice, 1);
}

// An upload folder with a file of a plain name and one of a Chinese name (UTF-8 on disk,
// listed after the plain one): what the chosen file sends, and where.
struct UploadNameRow {
    const char* name;
    const char* folder;
    const char* extension;
    int list;  // k: drop-down kVoiceListId + 2k, check box kUploadVoiceId + k
    const char* chineseTitle;
    std::string chineseFile;
    std::string plainFile;
    std::uint32_t address;
    Bytes sent;  // what the Chinese-named file sends there
};
// Four rows. Voice sends its bytes after the first 4096. The picture text yields 18 bytes: 16
// zeros with byte 3 set to 2, then 0xAB and 0xCD.
std::vector<UploadNameRow> uploadNameRows() {
    const Bytes voice = pattern(4096 + 300, 5);
    const Bytes font = pattern(700, 9);
    const Bytes english = pattern(500, 11);
    Bytes picture(16, 0);
    picture[3] = 2;
    picture.push_back(0xAB);
    picture.push_back(0xCD);
    return {
        {"voice", "Voice", ".enc", 0, "欢迎词", asText(voice), asText(pattern(4096 + 300, 6)),
         0x200000, Bytes(voice.begin() + 4096, voice.end())},
        {"Chinese font", "Hzk", ".hzk", 1, "宋体十六点阵", asText(font), asText(pattern(700, 10)),
         0x300000, font},
        {"boot picture", "PoweronPicture", ".txt", 2, "开机画面",
         "0x00,0x00,0x00,0x02,0x00,\n0xAB,0xCD,\n", "0x00,0x00,0x00,0x02,0x00,\n0x11,0x22,\n",
         0x410000, picture},
        {"English font", "EnglishFont", ".font", 3, "英文字体", asText(english),
         asText(pattern(500, 12)), 0x400000, english},
    };
}

TEST_F(EmbeddedDlgTest, UploadListsShowTheFileNamesAndWriteSendsTheChosenFile) {
    const std::vector<UploadNameRow> rows = uploadNameRows();
    for (const UploadNameRow& r : rows) {
        // Each folder gets a plain file named "Welcome" and one named by its Chinese title, with
        // different contents.
        uploadFile(r.folder, std::string("Welcome") + r.extension, r.plainFile);
        uploadFile(r.folder, r.chineseTitle + std::string(r.extension), r.chineseFile);
    }
    start();
    useRadio(Scenario{});
    CEmbeddedDlg dlg(ctx_);
    click(dlg, CEmbeddedDlg::kUploadIdentityId);  // clear: only the files
    for (const UploadNameRow& r : rows) {
        SCOPED_TRACE(r.name);
        auto* files = dlg.form().item<QComboBox>(CEmbeddedDlg::kVoiceListId + 2 * r.list);
        // Each list is "None", the plain name, then the Chinese title, all shown without their
        // extensions.
        ASSERT_EQ(files->count(), 3);
        EXPECT_EQ(files->itemText(0), cw::qtext(text("IDS_NONE")));
        EXPECT_EQ(files->itemText(1).toStdString(), "Welcome");
        EXPECT_EQ(files->itemText(2).toStdString(), r.chineseTitle);

        files->setCurrentIndex(2);
        click(dlg, CEmbeddedDlg::kUploadVoiceId + r.list);
        // Counted before Write so each row checks exactly one new message.
        const std::size_t shown = boxes_.shown().size();
        click(dlg, CEmbeddedDlg::kWriteId);
        ASSERT_TRUE(finishUpload(dlg));
        click(dlg, CEmbeddedDlg::kUploadVoiceId + r.list);  // clear for the next row
        ASSERT_EQ(boxes_.shown().size(), shown + 1);
        EXPECT_EQ(boxes_.shown().back().text, text("IDS_PROMPT_WRITESUCC"));
        // The Chinese-named file's bytes arrive at the row's flash address.
        EXPECT_EQ(sim_->radio().flash.read(r.address, r.sent.size()), r.sent);
    }
    // The last row picked entry 2 in the English font list, and the settings keep it.
    EXPECT_EQ(cw::g_Setting.EmbeddedUpload.nEnglishFontFile, 2);
}

TEST_F(EmbeddedDlgTest, RefusedUploadNamesItsReason) {
    // 0x10001 bytes, one more than the 64 KB English font area.
    uploadFile("EnglishFont", "big.font", std::string(0x10001, 'x'));
    start();
    useRadio(Scenario{});  // English font area: 64 KB
    CEmbeddedDlg dlg(ctx_);
    click(dlg, CEmbeddedDlg::kUploadIdentityId);  // clear: only the font
    click(dlg, CEmbeddedDlg::kUploadVoiceId + 3);
    click(dlg, CEmbeddedDlg::kWriteId);
    ASSERT_TRUE(finishUpload(dlg));
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text,
              cw::FormatWorkerMessage(text("IDS_ERR_UploadTooLarge"), {0x10001, 0x10000}));
    EXPECT_EQ(dlg.form().item<QLabel>(CEmbeddedDlg::kStatusId)->text().toStdString(),
              text("IDS_ERR_WRITE"));
    EXPECT_EQ(sim_->count(FrameKind::Write), 0);
    EXPECT_EQ(sim_->count(FrameKind::WriteIdentity), 0);
    EXPECT_EQ(cw::g_Setting.bLinkBusy.load(), 0);
}

TEST_F(EmbeddedDlgTest, FailedWakeEndsTheWriteAtOnce) {
    uploadFile("Hzk", "f.hzk", "font");
    start();
    useRadio(
        Scenario{}.fault(cw::test::simFault(FrameKind::SysInfo, 1, cw::radiosim::FaultType::Nak)));
    CEmbeddedDlg dlg(ctx_);
    click(dlg, CEmbeddedDlg::kWriteId);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, text("IDS_ERR_GMode"));
    // No upload object is left after the failed wake, and the busy flag is cleared.
    EXPECT_EQ(dlg.upload(), nullptr);
    EXPECT_EQ(cw::g_Setting.bLinkBusy.load(), 0);
}

TEST_F(EmbeddedDlgTest, CancelReturnsOnlyAfterTheUploadStopped) {
    // About 1 MB after the first 4096 bytes, so the upload is still running when Cancel comes.
    uploadFile("Voice", "big.enc", asText(pattern(4096 + 0x100000, 2)));
    start();
    useRadio(Scenario{});
    auto dlg = std::make_unique<CEmbeddedDlg>(ctx_);
    click(*dlg, CEmbeddedDlg::kUploadVoiceId);
    click(*dlg, CEmbeddedDlg::kWriteId);
    ASSERT_NE(dlg->upload(), nullptr);
    // reject returns only once the upload has stopped.
    dlg->reject();
    EXPECT_FALSE(dlg->upload()->running());
    EXPECT_EQ(dlg->upload()->param().nStatus.load(), cw::kRWRunning) << "cancelled: no message";
    // Fewer Write frames went out than 0x100000 / 2048, so the upload was stopped early.
    EXPECT_LT(sim_->count(FrameKind::Write), 0x100000 / 2048);
    EXPECT_FALSE(sim_->link.isOpen());
    EXPECT_EQ(cw::g_Setting.bLinkBusy.load(), 0);
    dlg.reset();
    // Destroying the dialog shows no late end message either.
    EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
