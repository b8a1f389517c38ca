#pragma once
// CTestDlg: the calibration dialog (template 253). It shows every field of the calibration
// block (calibration.h) from the document's image, stores each edit at once, reads the block
// from the radio and writes it back on its own, edits the two microphone gains of the
// settings area, and offers the choice to send the block with the next normal write.
//
// The form is built from the field table: one control per field, a label beside it, grouped
// by the part of the radio the values tune. The exchanges run on this thread while the dialog
// waits (wait cursor). A read changes the document only when the whole block arrived.

#include <QDialog>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "image/layout.h"
#include "link/calibration.h"
#include "shell/page_context.h"
#include "widgets/focus_lost_stores.h"
#include "widgets/form_builder.h"

class QComboBox;
class QLineEdit;

namespace cw {

class CDMRDoc;
class CSpanEdit;

class CTestDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 253;
    static constexpr int kFocusId = 3100;  // takes the focus on a click on the background
    static constexpr int kSaveId = 3110;
    static constexpr int kReadId = 3111;
    static constexpr int kWriteId = 3112;
    static constexpr int kWriteCalibrationId = 3113;
    static constexpr int kCancelId = 2;
    static constexpr int kVersionId = kCalibVersionId;
    static constexpr int kInternalMicId = 1616;
    static constexpr int kInternalMicUpDownId = 1617;
    static constexpr int kExternalMicId = 1619;
    static constexpr int kTenthsChars = 5;
    static constexpr int kFreqChars = 9;

    explicit CTestDlg(PageContext& ctx, QWidget* parent = nullptr);

    const Form& form() const { return form_; }

    // Shows every field of the block, the version text and the microphone gains.
    void ShowValues();
    // Stores the selection of every list (except the squelch level, which stores itself);
    // a list without a selection keeps its bytes. Then ShowValues.
    void CollectValues();
    // An edit of the table lost the focus: stores its text.
    void OnStoreField(int control);
    void OnSquelchChange();
    void OnInternalMicChange(int direction);  // 0: the typed text, +1/-1: the up-down
    void OnExternalMicChange();
    void OnSave();
    void OnRead();
    void OnWrite();
    void OnWriteCalibration();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    CDMRDoc& doc() const { return ctx_.doc(); }

    PageContext& ctx_;
    QComboBox* list(const CalibrationField& f) const;
    QLineEdit* edit(const CalibrationField& f) const;

    Form form_;
    // One list per block offset for the list fields.
    std::array<QComboBox*, kCalibrationSize> m_pLists{};
    std::string m_strVersion;
    int m_nAckMode = 1;
    // The edits store through it; the last member (focus_lost_stores.h).
    std::unique_ptr<FocusLostStores> stores_;
};

}  // namespace cw
