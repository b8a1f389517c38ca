// The calibration dialog in a started program against the simulated radio: fields shown and
// stored from the document's block, lists without a selection keeping their bytes, Read and
// Write, the microphone gains and the write-calibration choice, which a new document clears.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "image/byte_view.h"
#include "link/calibration.h"
#include "link/gui/test_dlg.h"
#include "shell/main_frame.h"
#include "support/service_app.h"
#include "widgets/edit_line.h"
#include "widgets/edit_span.h"
#include "widgets/window_place.h"

namespace {

using cw::CTestDlg;
using cw::kCalibCrystalListId;
using cw::kCalibDivisionRatioId;
using cw::kCalibHighFreqId;
using cw::kCalibLowFreqId;
using cw::kCalibRxCorrectionId;
using cw::kCalibTestRxFreqId;
using cw::kCalibUhfLowPowerId;
using cw::kCalibVoxLevelId;
using cw::radiosim::Bytes;
using cw::radiosim::Fault;
using cw::radiosim::FaultType;
using cw::radiosim::FrameKind;
using cw::radiosim::Scenario;

// Fixture for the calibration dialog: block() points into the document at the calibration block
// and blockBytes copies its kCalibrationSize bytes for comparisons.
class CalibrationDlgTest : public cw::test::ServiceApp {
  protected:
    std::uint8_t* block() const { return doc()->at(cw::kCalibrationAt); }
    Bytes blockBytes() const { return Bytes(block(), block() + cw::kCalibrationSize); }
    static QLineEdit* edit(const CTestDlg& dlg, int id) { return dlg.form().item<QLineEdit>(id); }
    static QComboBox* list(const CTestDlg& dlg, int id) { return dlg.form().item<QComboBox>(id); }
    // Types a text into an edit of the table and leaves it.
    static void commit(const CTestDlg& dlg, int id, const char* typed) {
        // The cast reaches killFocus on the edit base class; emitting it stores the text without
        // moving the real focus.
        auto* e = static_cast<cw::CLineEditBase*>(edit(dlg, id));
        e->setText(QString::fromUtf8(typed));
        emit e->killFocus();
    }
    static void click(const CTestDlg& dlg, int id) {
        dlg.form().item<QAbstractButton>(id)->click();
    }
};

TEST_F(CalibrationDlgTest, ShowsTheDocumentsBlock) {
    start();
    // The low frequency reads as decimal digits with one decimal place: 0x4000 shows "400.0" and,
    // further down, "415.5" stores 0x4155.
    cw::setU16le(block() + 0, 0x4000);  // 400.0
    block()[12] = 5;
    block()[517] = 11;
    const std::uint8_t freq[] = {0x00, 0x25, 0x01, 0x45};
    // Bytes 00 25 01 45 read little-endian as 0x45012500, shown as "450.12500": the test receive
    // frequency has five decimal places.
    std::copy(std::begin(freq), std::end(freq), block() + 48);
    // 1023 selects the last of the 1024 receive correction entries.
    cw::setU16le(block() + 39, 1023);
    CTestDlg dlg(ctx_);
    EXPECT_EQ(edit(dlg, kCalibLowFreqId)->text(), QStringLiteral("400.0"));
    EXPECT_EQ(list(dlg, kCalibDivisionRatioId)->currentText(), QStringLiteral("5"));
    EXPECT_EQ(list(dlg, kCalibCrystalListId)->currentText(), QStringLiteral("26M"));
    EXPECT_EQ(edit(dlg, kCalibTestRxFreqId)->text(), QStringLiteral("450.12500"));
    EXPECT_EQ(list(dlg, kCalibRxCorrectionId)->currentIndex(), 1023);
    EXPECT_EQ(list(dlg, kCalibRxCorrectionId)->count(), 1024);
    // VOX level lists take consecutive ids from kCalibVoxLevelId, so +8 is the ninth level.
    EXPECT_EQ(list(dlg, kCalibVoxLevelId + 8)->count(), 4096);  // VOX level 9
}

TEST_F(CalibrationDlgTest, EditsStoreWhenTheyAreLeft) {
    start();
    CTestDlg dlg(ctx_);
    // 700 is stored as 0x1000 and the edit is rewritten to "100.0".
    commit(dlg, kCalibLowFreqId, "700");
    EXPECT_EQ(cw::u16le(block() + 0), 0x1000);
    EXPECT_EQ(edit(dlg, kCalibLowFreqId)->text(), QStringLiteral("100.0"));
    commit(dlg, kCalibLowFreqId, "415.5");
    EXPECT_EQ(cw::u16le(block() + 0), 0x4155);
    // The highest built-in frequency stores without showing the block again.
    commit(dlg, kCalibHighFreqId, "650");
    // 650 is stored as 0x1000 too, while the edit keeps the typed "650".
    EXPECT_EQ(cw::u16le(block() + 2), 0x1000);
    EXPECT_EQ(edit(dlg, kCalibHighFreqId)->text(), QStringLiteral("650"));
    // A frequency below the lower band limit becomes the limit.
    const int secondTestRx = kCalibTestRxFreqId + 4;
    // The second test receive frequency takes id +4 and sits at offset 52, four bytes after the
    // first at 48.
    commit(dlg, secondTestRx, "100");
    EXPECT_EQ(edit(dlg, secondTestRx)->text(), QStringLiteral("136.00000"));
    // 136.00000 stored in the same little-endian digit form: 0x13600000.
    EXPECT_EQ(cw::u32le(block() + 52), 0x13600000u);
}

TEST_F(CalibrationDlgTest, ListsWithoutASelectionKeepTheirBytes) {
    start();
    // Bytes that match no entry leave their lists with no selection (index -1), as the next checks
    // show.
    block()[517] = 5;  // no crystal entry
    block()[12] = 0;   // no division ratio entry
    cw::setU16le(block() + 256, 0xFFFF);
    block()[22] = 3;
    CTestDlg dlg(ctx_);
    EXPECT_EQ(list(dlg, kCalibCrystalListId)->currentIndex(), -1);
    EXPECT_EQ(list(dlg, kCalibDivisionRatioId)->currentIndex(), -1);
    list(dlg, kCalibUhfLowPowerId)->setCurrentIndex(77);  // the user picks a value
    commit(dlg, kCalibLowFreqId, "400");                  // any store collects every list
    // Unselected lists keep their bytes, while the list the user picked stores its index 77 at
    // byte 22.
    EXPECT_EQ(block()[517], 5);
    EXPECT_EQ(block()[12], 0);
    EXPECT_EQ(cw::u16le(block() + 256), 0xFFFF);
    EXPECT_EQ(block()[22], 77);
}

TEST_F(CalibrationDlgTest, ReadReplacesTheBlockWithTheRadios) {
    start();
    Bytes radioBlock(cw::kCalibrationSize);
    for (std::size_t i = 0; i < radioBlock.size(); ++i)
        radioBlock[i] = static_cast<std::uint8_t>(i * 5 + 1);
    // The simulated radio answers with this calibration block.
    useRadio(Scenario{}.calibration(radioBlock));
    CTestDlg dlg(ctx_);
    click(dlg, CTestDlg::kReadId);
    EXPECT_EQ(blockBytes(), radioBlock);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, text("IDS_PROMPT_READSUCC"));
    EXPECT_EQ(boxes_.shown()[0].caption, text("IDS_PROMPT_READ"));
    EXPECT_EQ(edit(dlg, CTestDlg::kVersionId)->text(), QStringLiteral("SIM V1.00"));
    // The UHF low power list is shown from the block just read.
    EXPECT_EQ(list(dlg, kCalibUhfLowPowerId)->currentIndex(), radioBlock[22]);
}

// One failing read: a name for the test output, the radio's scenario and the string key of the
// expected message.
struct ReadFailure {
    const char* name;
    Scenario scenario;
    const char* key;
};

// Prints only the case name in test output.
void PrintTo(const ReadFailure& c, std::ostream* os) {
    *os << c.name;
}

class CalibrationReadFailure : public CalibrationDlgTest,
                               public testing::WithParamInterface<ReadFailure> {};

TEST_P(CalibrationReadFailure, LeavesTheImageUnchanged) {
    start();
    useRadio(GetParam().scenario);
    const Bytes before = blockBytes();
    CTestDlg dlg(ctx_);
    click(dlg, CTestDlg::kReadId);
    EXPECT_EQ(blockBytes(), before);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, text(GetParam().key));
    EXPECT_EQ(boxes_.shown()[0].caption, text("IDS_ERROR"));
    // The link is closed again after the failed read.
    EXPECT_FALSE(sim_->link.isOpen());
}

// Shorthand for simFault with its last argument set to 0.
Fault everyFrom(FrameKind kind, int nth, FaultType type) {
    return cw::test::simFault(kind, nth, type, 0);
}

// Three ways to fail: block 2 removed gives IDS_NoFind_Sector, a short reply to the second read
// frame gives IDS_ERR_READ, and no reply to the first search gives IDS_ERR_CONNECT; each instance
// is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalibrationReadFailure,
    testing::Values(
        ReadFailure{"NoSector", Scenario{}.removeBlock(2), "IDS_NoFind_Sector"},
        ReadFailure{"BlockCutShort",
                    Scenario{}.fault(everyFrom(FrameKind::Read, 2, FaultType::ShortReply)),
                    "IDS_ERR_READ"},
        ReadFailure{"NoAnswer",
                    Scenario{}.fault(everyFrom(FrameKind::Search, 1, FaultType::NoReply)),
                    "IDS_ERR_CONNECT"}),
    [](const testing::TestParamInfo<ReadFailure>& info) { return info.param.name; });

TEST_F(CalibrationDlgTest, WriteSendsTheCollectedBlock) {
    start();
    const Scenario scenario;
    useRadio(scenario);
    CTestDlg dlg(ctx_);
    list(dlg, kCalibUhfLowPowerId)->setCurrentIndex(9);
    click(dlg, CTestDlg::kWriteId);
    // Write first collects the lists into the block: index 9 lands in byte 22.
    EXPECT_EQ(block()[22], 9);
    // The calibration block lives in block 2's sector; its flash address is the sector number
    // times kBlockSize.
    const std::uint32_t at = scenario.sectorOf(2) * cw::kBlockSize;
    EXPECT_EQ(sim_->radio().flash.read(at, cw::kCalibrationSize), blockBytes());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, text("IDS_PROMPT_WRITESUCC"));
    EXPECT_EQ(boxes_.shown()[0].caption, text("IDS_PROMPT_WRITE"));
}

TEST_F(CalibrationDlgTest, MicrophoneGainsKeepTheOtherBits) {
    start();
    *doc()->at(cw::kMicGainAt) = 0xC5;
    CTestDlg dlg(ctx_);
    auto* updown = dlg.form().item<cw::CUpDown>(CTestDlg::kInternalMicUpDownId);
    updown->upButton()->click();
    // One step up raises the low nibble only: 0xC5 becomes 0xC6.
    EXPECT_EQ(*doc()->at(cw::kMicGainAt), 0xC6);
    auto* external = list(dlg, CTestDlg::kExternalMicId);
    EXPECT_EQ(external->count(), 4);
    external->setCurrentIndex(2);
    emit external->activated(2);
    // External entry 2 adds 0x20: 0xC6 becomes 0xE6, with the internal gain untouched.
    EXPECT_EQ(*doc()->at(cw::kMicGainAt), 0xE6);
    auto* internal = static_cast<cw::CLineEditBase*>(edit(dlg, CTestDlg::kInternalMicId));
    internal->setText(QStringLiteral("40"));
    emit internal->killFocus();
    // 40 is clamped to 15, so the low nibble becomes F and the high bits stay E.
    EXPECT_EQ(*doc()->at(cw::kMicGainAt), 0xEF) << "the gain stays within 0 to 15";
}

TEST_F(CalibrationDlgTest, EnterDoesNotCloseTheDialog) {
    start();
    CTestDlg dlg(ctx_);
    dlg.show();
    // Return in an edit and Enter on the dialog itself are both tried.
    QTest::keyClick(edit(dlg, kCalibLowFreqId), Qt::Key_Return);
    QTest::keyClick(&dlg, Qt::Key_Enter);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(CalibrationDlgTest, WriteCalibrationChoiceLastsUntilTheDocumentIsReplaced) {
    start();
    {
        // Each dialog lives in its own scope, so the second one opens after the first is destroyed
        // and shows the choice from g_Setting.
        CTestDlg dlg(ctx_);
        click(dlg, CTestDlg::kWriteCalibrationId);
        EXPECT_EQ(cw::g_Setting.bWriteCalibration, 1);
    }
    {
        CTestDlg dlg(ctx_);
        EXPECT_TRUE(dlg.form().item<QCheckBox>(CTestDlg::kWriteCalibrationId)->isChecked());
    }
    // File New replaces the document (the changed image is not saved): the choice was made
    // for the radio of the old document and goes with it.
    boxes_.queueAnswer(cw::MsgResult::No);
    // The No queued above answers the question File New asks, so the document is replaced without
    // a blocking dialog.
    cw::theApp.OnFileNew();
    EXPECT_EQ(cw::g_Setting.bWriteCalibration, 0);
}

// Over the main window on a screen smaller than its form (the test screen is): the dialog
// takes what the screen holds with its frame, opens with its title bar on the screen and
// scrolls to its last controls; a click on the background still puts the focus on the frame.
TEST_F(CalibrationDlgTest, FitsASmallerScreenAndScrollsToItsLastControls) {
    start();
    // Opened over the main window, which it is placed against.
    CTestDlg dlg(ctx_, cw::theApp.mainFrame());
    const QRect available = dlg.screen()->availableGeometry();
    // Precondition: on a screen large enough for the dialog the fitting would not be exercised.
    ASSERT_FALSE(cw::FitsArea(dlg.size(), available, cw::kAssumedFrame));
    dlg.show();
    // Lets the placement done on showing take effect before the geometry is read.
    QCoreApplication::processEvents();
    // The dialog's geometry with kAssumedFrame added around it must lie within the available area,
    // which keeps the title bar on the screen.
    EXPECT_TRUE(available.contains(dlg.geometry().marginsAdded(cw::kAssumedFrame)));
    auto* scroller = dlg.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(scroller, nullptr);
    // After scrolling to each of the last controls with no margins, its whole rectangle must lie
    // inside the scroll area's viewport.
    for (int id : {CTestDlg::kVersionId, CTestDlg::kWriteCalibrationId, CTestDlg::kSaveId}) {
        QWidget* w = dlg.form().item(id);
        scroller->ensureWidgetVisible(w, 0, 0);
        EXPECT_TRUE(scroller->viewport()->rect().contains(
            QRect(w->mapTo(scroller->viewport(), QPoint()), w->size())))
            << id;
    }
    QWidget* frame = dlg.form().item(CTestDlg::kFocusId);
    edit(dlg, kCalibLowFreqId)->setFocus();
    // Scrolled back to the top so the point (4, 4) of the frame is on screen for the click.
    scroller->ensureVisible(0, 0);
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(4, 4));
    // The click takes the focus away from the edit it was given.
    EXPECT_EQ(dlg.focusWidget(), frame);
}

}  // namespace
