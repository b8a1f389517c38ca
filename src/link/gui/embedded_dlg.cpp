/*
 * Builds the Embedded Data dialog from a fixed control table and keeps its controls in step with
 * the document's embedded identity record. Small tables pair each edit, list and check box with a
 * document getter and setter: a change is stored at once, and ShowEmbeddedInfo then redraws every
 * control from the document. Read runs the service exchanges on the user-interface thread and
 * copies the record into the document; Write copies the record and the chosen files into an
 * EmbeddedUploadTask for an EmbeddedUpload worker. A polling timer watches the worker's status,
 * reports its end and frees the global link-busy flag that Read and Write test.
 */
#include "link/gui/embedded_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <span>

#include "image/dmr_doc.h"
#include "image/embedded_info.h"
#include "link/gui/factory_dlg.h"
#include "link/gui/rw_dlg.h"
#include "link/gui/test2_dlg.h"
#include "link/gui/test_dlg.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "shell/service_dialogs.h"
#include "widgets/combo_fill.h"
#include "widgets/edit_base.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"
#include "widgets/window_lang.h"

namespace cw {

namespace {

using E = CEmbeddedDlg;
// Group ids that the control rows name as their parent.
constexpr int kInfoGroup = E::kGroupId;
constexpr int kOptionGroup = 3020;
constexpr int kEnableGroup = 3021;
constexpr int kPresentGroup = 3022;
constexpr int kUploadGroup = 3023;

// Each group's first row lies this far below the group's top: its title comes first, and the
// frame's top line below it.
constexpr int kGroupTitle = 24;

// Top edges of the groups; the two bit groups share kBitsTop side by side, at x 8 and 382.
constexpr int kInfoTop = 8;
constexpr int kOptionTop = 126;
constexpr int kBitsTop = 188;
constexpr int kUploadTop = 376;

// Check box k of a bit group: two columns of seven.
constexpr QRect bitBox(int groupX, int k) {
    // Example: k = 9 lies in column 1 (x = groupX + 190) on row 2, so its top is 188 + 24 + 44 =
    // 256.
    return {groupX + 10 + (k / 7) * 180, kBitsTop + kGroupTitle + (k % 7) * 22, 176, 20};
}
// The check box of bit k of either set, under the id the set gives it.
constexpr ControlSpec enableBox(int k, const char* caption) {
    // The id comes from the set's own bit table, so the box and the bit it changes stay matched;
    // caption k belongs to bit k, so the captions follow the table's order.
    return {kFunctionEnableBits[k].control,
            ControlKind::CheckBox,
            0,
            kEnableGroup,
            bitBox(8, k),
            caption};
}
constexpr ControlSpec presentBox(int k, const char* caption) {
    return {kFunctionPresentBits[k].control,
            ControlKind::CheckBox,
            0,
            kPresentGroup,
            bitBox(382, k),
            caption};
}

// An edit, a list or a check box on row r of a group whose top is `top`, and the label
// beside one (2 pixels lower, 20 high).
constexpr QRect field(int top, int r, int x, int width, int rowHeight = 28) {
    // Example: row 1 of the information group sits at y = 8 + 24 + 2 + 28 = 62; the upload rows
    // pass a row height of 26 instead of 28.
    return {x, top + kGroupTitle + 2 + r * rowHeight, width, 22};
}
constexpr QRect label(int top, int r, int x, int width) {
    return field(top, r, x, width).adjusted(0, 2, 0, 0);
}

// The upload rows keep a fixed spacing: check box k is kUploadVoiceId + k and its list
// kVoiceListId + 2k, which the constructor and OnWrite compute rather than list.
constexpr ControlSpec kEmbeddedControls[] = {
    {kInfoGroup, ControlKind::GroupBox, 0, 0, {8, kInfoTop, 744, 112}, "Radio information"},
    {3001, ControlKind::Label, 0, kInfoGroup, label(kInfoTop, 0, 16, 100), "Model code"},
    {E::kModelId, ControlKind::Edit, kNoText, kInfoGroup, field(kInfoTop, 0, 120, 250)},
    {3003, ControlKind::Label, 0, kInfoGroup, label(kInfoTop, 1, 16, 100), "Serial number"},
    {E::kSerialId, ControlKind::Edit, kNoText, kInfoGroup, field(kInfoTop, 1, 120, 250)},
    {3005, ControlKind::Label, 0, kInfoGroup, label(kInfoTop, 2, 16, 100), "Host version"},
    {E::kHostVersionId, ControlKind::Edit, kNoText, kInfoGroup, field(kInfoTop, 2, 120, 250)},
    {3007, ControlKind::Label, 0, kInfoGroup, label(kInfoTop, 0, 390, 100), "Dealer code"},
    {E::kDealerId, ControlKind::Edit, kNoText, kInfoGroup, field(kInfoTop, 0, 494, 250)},
    {3011, ControlKind::Label, 0, kInfoGroup, label(kInfoTop, 1, 390, 100), "Hardware code"},
    {E::kHardwareId, ControlKind::Edit, kNoText, kInfoGroup, field(kInfoTop, 1, 494, 250)},
    {E::kAssignedId, ControlKind::CheckBox, 0, kInfoGroup, field(kInfoTop, 2, 390, 354),
     "Assigned to this software"},

    {kOptionGroup, ControlKind::GroupBox, 0, 0, {8, kOptionTop, 744, 56}, "Options"},
    {3030, ControlKind::Label, 0, kOptionGroup, label(kOptionTop, 0, 16, 70), "Language"},
    {E::kLanguageId, ControlKind::DropList, kNoText, kOptionGroup, field(kOptionTop, 0, 90, 150)},
    {3033, ControlKind::Label, 0, kOptionGroup, label(kOptionTop, 0, 256, 90), "Volume knob"},
    {E::kVolumeKnobId, ControlKind::DropList, kNoText, kOptionGroup,
     field(kOptionTop, 0, 350, 130)},
    {3035, ControlKind::Label, 0, kOptionGroup, label(kOptionTop, 0, 496, 70), "Display"},
    {E::kOledId, ControlKind::DropList, kNoText, kOptionGroup, field(kOptionTop, 0, 570, 174)},

    {kEnableGroup, ControlKind::GroupBox, 0, 0, {8, kBitsTop, 370, 182}, "Functions enabled"},
    enableBox(0, "Option A"),
    enableBox(1, "Option B"),
    enableBox(2, "Option C"),
    enableBox(3, "Debug mode"),
    enableBox(4, "Signalling 1"),
    enableBox(5, "Signalling 2"),
    enableBox(6, "Signalling 3"),
    enableBox(7, "Encryption 1"),
    enableBox(8, "Encryption 2"),
    enableBox(9, "Encryption 3"),
    enableBox(10, "Option D"),
    enableBox(11, "Option E"),
    enableBox(12, "Option F"),
    enableBox(13, "Option G"),

    {kPresentGroup,
     ControlKind::GroupBox,
     0,
     0,
     {382, kBitsTop, 370, 182},
     "Functions of the radio"},
    presentBox(0, "Vibration"),
    presentBox(1, "Man down"),
    presentBox(2, "DTMF"),
    presentBox(3, "2-Tone"),
    presentBox(4, "5-Tone"),
    presentBox(5, "Signalling 3"),
    presentBox(6, "Encryption 1"),
    presentBox(7, "Encryption 2"),
    presentBox(8, "Encryption 3"),
    presentBox(9, "Option A"),
    presentBox(10, "Option B"),
    presentBox(11, "Option C"),
    presentBox(12, "Option D"),

    {kUploadGroup, ControlKind::GroupBox, 0, 0, {8, kUploadTop, 744, 158}, "Upload"},
    {E::kUploadIdentityId, ControlKind::CheckBox, 0, kUploadGroup,
     field(kUploadTop, 0, 16, 240, 26), "Identity part"},
    {E::kUploadHardwareId, ControlKind::CheckBox, 0, kUploadGroup,
     field(kUploadTop, 0, 260, 240, 26), "Hardware part"},
    // clang-format off
    {E::kUploadVoiceId, ControlKind::CheckBox, 0, kUploadGroup, field(kUploadTop, 1, 16, 150, 26), "Voice"},
    {E::kVoiceListId, ControlKind::DropList, kNoText, kUploadGroup, field(kUploadTop, 1, 170, 330, 26)},
    {E::kUploadVoiceId + 1, ControlKind::CheckBox, 0, kUploadGroup, field(kUploadTop, 2, 16, 150, 26), "Chinese font"},
    {E::kVoiceListId + 2, ControlKind::DropList, kNoText, kUploadGroup, field(kUploadTop, 2, 170, 330, 26)},
    {E::kUploadVoiceId + 2, ControlKind::CheckBox, 0, kUploadGroup, field(kUploadTop, 3, 16, 150, 26), "Boot picture"},
    {E::kVoiceListId + 4, ControlKind::DropList, kNoText, kUploadGroup, field(kUploadTop, 3, 170, 330, 26)},
    {E::kUploadVoiceId + 3, ControlKind::CheckBox, 0, kUploadGroup, field(kUploadTop, 4, 16, 150, 26), "English font"},
    {E::kVoiceListId + 6, ControlKind::DropList, kNoText, kUploadGroup, field(kUploadTop, 4, 170, 330, 26)},
    // clang-format on

    {E::kProgressId, ControlKind::Progress, kNoText, 0, {8, 542, 744, 18}},
    {E::kStatusId, ControlKind::Label, kNoText, 0, {8, 564, 440, 22}, ""},
    {E::kReadId, ControlKind::Button, 0, 0, {484, 592, 80, 26}, "Read"},
    {E::kWriteId, ControlKind::Button, 0, 0, {574, 592, 80, 26}, "Write"},
    {E::kCancelId, ControlKind::Button, 0, 0, {664, 592, 80, 26}, "Cancel"},
};
constexpr DialogTemplate kEmbeddedTemplate{E::kTemplateId, "Embedded Data", 760, 628,
                                           kEmbeddedControls};

// The text edits, their widths in bytes and whether the radio information page shows them.
struct TextField {
    // The control this row drives.
    int control;
    // The most bytes the edit accepts, counted in GBK.
    int width;
    // When set, a change also refreshes the Information page, which shows the same value.
    bool onInformationPage;
    // Member pointers to the document's accessors for this text, called on doc() by
    // ShowEmbeddedInfo and OnTextChange.
    std::string (CDMRDoc::*get)() const;
    void (CDMRDoc::*set)(std::string_view);
};
const TextField kTextFields[] = {
    {E::kModelId, 64, true, &CDMRDoc::GetModelText, &CDMRDoc::SetModelText},
    {E::kSerialId, 16, true, &CDMRDoc::GetSerialText, &CDMRDoc::SetSerialText},
    {E::kHostVersionId, 16, true, &CDMRDoc::GetFirmwareText, &CDMRDoc::SetFirmwareText},
    {E::kDealerId, 16, false, &CDMRDoc::GetDealerCodeText, &CDMRDoc::SetDealerCodeText},
    {E::kHardwareId, 32, false, &CDMRDoc::GetHardwareIdText, &CDMRDoc::SetHardwareIdText},
};

// The option drop-downs, each with the language list of its entries. An entry stands for one
// value of the option's byte (embedded_info.h).
struct OptionList {
    int control;
    const char* entries;
    int (CDMRDoc::*get)() const;
    void (CDMRDoc::*set)(int);
};
// The entry index is the option's value both ways: ShowEmbeddedInfo selects the getter's value as
// the index, and OnOptionChange passes the selected index to the setter, so the language lists
// must list the values in order.
const OptionList kOptionLists[] = {
    {E::kLanguageId, "Language", &CDMRDoc::GetLanguagePermission, &CDMRDoc::SetLanguagePermission},
    {E::kVolumeKnobId, "VolumeKnob", &CDMRDoc::GetVolumeKnobType, &CDMRDoc::SetVolumeKnobType},
    {E::kOledId, "OLED", &CDMRDoc::GetOledModel, &CDMRDoc::SetOledModel},
};

// The option check boxes.
struct OptionBox {
    int control;
    bool (CDMRDoc::*get)() const;
    void (CDMRDoc::*set)(bool);
};
const OptionBox kOptionBoxes[] = {
    {E::kAssignedId, &CDMRDoc::GetAssignedSoftware, &CDMRDoc::SetAssignedSoftware},
};

// Both feature bit sets, each bit with its check box.
const std::span<const FunctionBit> kBitSets[] = {kFunctionEnableBits, kFunctionPresentBits};

// Searches both sets in turn; null for a control of neither, which OnFunctionBit then leaves
// unstored.
const FunctionBit* functionBit(int control) {
    for (const auto& set : kBitSets)
        for (const FunctionBit& b : set)
            if (b.control == control) return &b;
    return nullptr;
}

// The upload file lists, in the order of their drop-downs (kVoiceListId + 2k).
const FileList& uploadList(int k) {
    // k is 0 to 3 as the constructor and OnWrite use it; any other k falls to the English font
    // list.
    switch (k) {
        case 0:
            return g_Setting.VoiceFiles;
        case 1:
            return g_Setting.ChineseFontFiles;
        case 2:
            return g_Setting.BootPictureFiles;
        default:
            return g_Setting.EnglishFontFiles;
    }
}

// An upload file's name as the file system has it (its bytes are the file system's, not
// GBK); the list keeps them only to show, Write sends the file by its index.
QString fileNameText(const std::string& name) {
    // QFile::decodeName reads the bytes in the file system's local 8-bit encoding.
    return QFile::decodeName(QByteArray::fromStdString(name));
}

}  // namespace

CEmbeddedDlg::CEmbeddedDlg(PageContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    // buildForm creates every control of the template; form_.item finds them by id from then on.
    form_ = buildForm(this, kEmbeddedTemplate);
    setFixedSize(kEmbeddedTemplate.width, kEmbeddedTemplate.height);
    stores_ = std::make_unique<FocusLostStores>(*this, form_.item<QPushButton>(kCancelId));

    // OnInitDialog.
    SetWindowLang(form_);
    for (const OptionList& o : kOptionLists)
        fillComboFromLanguage(form_.item<QComboBox>(o.control), o.entries);
    // Only the identity part starts checked.
    form_.item<QCheckBox>(kUploadIdentityId)->setChecked(true);
    for (int k = 0; k < 4; ++k) {
        auto* box = form_.item<QComboBox>(kVoiceListId + 2 * k);
        box->clear();
        // Entry 0 is the none entry, so entry i + 1 names file i and the list index equals the
        // 1-based file index that ResolveUploadFiles expects.
        box->addItem(qtext(g_Setting.GetLangString("IDS_NONE")));
        const FileList& files = uploadList(k);
        // At most kMaxFiles names are listed, however large nCount is.
        for (int i = 0; i < std::min(files.nCount, FileList::kMaxFiles); ++i)
            box->addItem(fileNameText(files.sName[static_cast<std::size_t>(i)]));
        // The first file is preselected when the list has any; otherwise none.
        box->setCurrentIndex(files.nCount > 0 ? 1 : 0);
    }
    setStatusText({});
    auto* bar = form_.item<QProgressBar>(kProgressId);
    bar->setRange(0, kBarRange);
    bar->setValue(0);
    // ClickFocus lets the group box take focus, which mouseReleaseEvent uses to pull focus off an
    // edit.
    form_.item(kGroupId)->setFocusPolicy(Qt::ClickFocus);

    for (const TextField& f : kTextFields) {
        auto* edit = form_.item<QLineEdit>(f.control);
        // The edit accepts no more text than the record field's width in GBK bytes.
        setGbkLimit(edit, f.width);
        // Stored on editingFinished, that is on Return or when the edit loses focus, not on each
        // keystroke.
        stores_->connectStore(edit, &QLineEdit::editingFinished,
                              [this, id = f.control] { OnTextChange(id); });
    }
    // Qt emits clicked and activated only for user actions, not for setChecked or setCurrentIndex,
    // so ShowEmbeddedInfo's redraws do not feed back into the document.
    for (const auto& set : kBitSets)
        for (const FunctionBit& b : set)
            connect(form_.item<QCheckBox>(b.control), &QCheckBox::clicked, this,
                    [this, id = b.control] { OnFunctionBit(id); });
    for (const OptionList& o : kOptionLists)
        connect(form_.item<QComboBox>(o.control), &QComboBox::activated, this,
                [this, id = o.control] { OnOptionChange(id); });
    for (const OptionBox& o : kOptionBoxes)
        connect(form_.item<QCheckBox>(o.control), &QCheckBox::clicked, this,
                [this, id = o.control] { OnOptionChange(id); });
    for (const Form::Entry& e : form_.entries())
        if (auto* b = qobject_cast<QPushButton*>(e.widget.data())) b->setAutoDefault(false);
    connect(form_.item<QPushButton>(kReadId), &QPushButton::clicked, this, &CEmbeddedDlg::OnRead);
    connect(form_.item<QPushButton>(kWriteId), &QPushButton::clicked, this, &CEmbeddedDlg::OnWrite);
    // Cancel goes through reject, which stops a running upload before the dialog closes.
    connect(form_.item<QPushButton>(kCancelId), &QPushButton::clicked, this, &CEmbeddedDlg::reject);

    // The timer runs for the dialog's whole life, polling the upload's status every kPollMs.
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, &CEmbeddedDlg::OnTimer);
    timer_.start();
    ShowEmbeddedInfo();
}

CEmbeddedDlg::~CEmbeddedDlg() {
    timer_.stop();
    // Cancels a running upload and waits for it (the upload's own destructor).
    upload_.reset();
}

void CEmbeddedDlg::setStatusText(const std::string& text) {
    form_.item<QLabel>(kStatusId)->setText(qtext(text));
}

void CEmbeddedDlg::ShowEmbeddedInfo() {
    const CDMRDoc& d = doc();
    for (const TextField& f : kTextFields)
        form_.item<QLineEdit>(f.control)->setText(qtext((d.*f.get)()));
    for (const auto& set : kBitSets)
        for (const FunctionBit& b : set)
            form_.item<QCheckBox>(b.control)->setChecked(d.GetFunctionBit(b));
    for (const OptionList& o : kOptionLists)
        form_.item<QComboBox>(o.control)->setCurrentIndex((d.*o.get)());
    for (const OptionBox& o : kOptionBoxes)
        form_.item<QCheckBox>(o.control)->setChecked((d.*o.get)());
}

void CEmbeddedDlg::OnTextChange(int control) {
    for (const TextField& f : kTextFields) {
        if (f.control != control) continue;
        (doc().*f.set)(gbkText(form_.item<QLineEdit>(control)->text()));
        ShowEmbeddedInfo();
        // Only the fields that page shows make it refresh.
        if (f.onInformationPage) ctx_.refreshPage(PageId::Information);
        return;
    }
}

void CEmbeddedDlg::OnFunctionBit(int control) {
    // A control of neither set changes nothing, but the form is still redrawn.
    if (const FunctionBit* b = functionBit(control))
        doc().SetFunctionBit(*b, form_.item<QCheckBox>(control)->isChecked());
    ShowEmbeddedInfo();
}

void CEmbeddedDlg::OnOptionChange(int control) {
    CDMRDoc& d = doc();
    for (const OptionList& o : kOptionLists) {
        if (o.control != control) continue;
        // A list without a selection stores nothing.
        if (const int entry = form_.item<QComboBox>(control)->currentIndex(); entry >= 0)
            (d.*o.set)(entry);
    }
    // A check-box option stores its checked state as it is.
    for (const OptionBox& o : kOptionBoxes)
        if (o.control == control) (d.*o.set)(form_.item<QCheckBox>(control)->isChecked());
    ShowEmbeddedInfo();
}

void CEmbeddedDlg::showError(const char* key, const OpenFailure& failure) {
    ctx_.messageBox(this, CRWDlg::linkErrorText(key, failure), g_Setting.GetLangString("IDS_ERROR"),
                    MsgButtons::Ok, MsgIcon::Error);
}

void CEmbeddedDlg::OnRead() {
    // An upload owns the link until it ends; a Read meanwhile says why nothing happens.
    if (g_Setting.bLinkBusy.load()) {
        ctx_.messageBoxKey(this, "IDS_PROMPT_WRITE", "IDS_PROMPT");
        return;
    }
    // A fresh transport for each Read; EnterEmbeddedMode opens it, and after that
    // ReadEmbeddedRecord closes it whatever happens.
    auto transport = CRWDlg::serviceTransport(ctx_);
    if (const char* error = EnterEmbeddedMode(*transport))
        return showError(error, transport->lastOpenFailure());
    std::array<std::uint8_t, kEmbeddedInfoSize> record{};
    if (const char* error = ReadEmbeddedRecord(*transport, record))
        return showError(error, transport->lastOpenFailure());
    // The whole record replaces the document's embedded area, and only after a complete read.
    std::memcpy(doc().at(kEmbeddedInfoAt), record.data(), record.size());
    ctx_.messageBoxKey(this, "IDS_PROMPT_READSUCC", "IDS_PROMPT_READ");
    ShowEmbeddedInfo();
    // Marks the document as holding data before the tree and the views are shown again.
    g_Setting.bDataLoaded = 1;
    ctx_.showDataTree();
    ctx_.updateAllViews();
}

void CEmbeddedDlg::OnWrite() {
    // The worker frees the link as it ends; until the timer has reported that end, the
    // upload still owns the dialog, so a second click can neither start another upload nor
    // drop the report of the first.
    if (upload_ && upload_->param().nStatus.load() != kRWRunning) return;
    // Claims the link only when it is free (0 becomes 1); when it is already taken, this click
    // does nothing.
    int idle = 0;
    if (!g_Setting.bLinkBusy.compare_exchange_strong(idle, 1)) return;

    EmbeddedUploadChoice& c = g_Setting.EmbeddedUpload;
    // The choice lives in the settings object and is reset first, so nothing of an earlier Write
    // is left in it.
    c = EmbeddedUploadChoice{};
    c.bIdentityPart = form_.item<QCheckBox>(kUploadIdentityId)->isChecked() ? 1 : 0;
    c.bHardwarePart = form_.item<QCheckBox>(kUploadHardwareId)->isChecked() ? 1 : 0;
    int* index[4] = {&c.nVoiceFile, &c.nChineseFontFile, &c.nBootPictureFile, &c.nEnglishFontFile};
    int* flag[4] = {&c.bVoice, &c.bChineseFont, &c.bBootPicture, &c.bEnglishFont};
    // No selection (-1) becomes 0, the none entry, and a part counts as chosen only when its box
    // is checked and a file is selected.
    for (int k = 0; k < 4; ++k) {
        *index[k] = std::max(0, form_.item<QComboBox>(kVoiceListId + 2 * k)->currentIndex());
        *flag[k] = form_.item<QCheckBox>(kUploadVoiceId + k)->isChecked() && *index[k] >= 1 ? 1 : 0;
    }
    // With nothing chosen, the link is handed back before returning, since no worker will free it.
    if (!(c.bIdentityPart || c.bHardwarePart || c.bVoice || c.bChineseFont || c.bBootPicture ||
          c.bEnglishFont)) {
        ctx_.messageBoxKey(this, "IDS_NoSelected", "IDS_ERROR");
        g_Setting.bLinkBusy.store(0);
        return;
    }

    EmbeddedUploadTask task;
    task.transport = CRWDlg::serviceTransport(ctx_);
    // On failure the link is handed back here too, since no worker will be started to clear it.
    if (const char* error = EnterEmbeddedMode(*task.transport)) {
        showError(error, task.transport->lastOpenFailure());
        g_Setting.bLinkBusy.store(0);
        return;
    }
    task.choice = c;
    // The record is copied now, so edits made in the dialog during the upload do not reach it.
    std::memcpy(task.record.data(), doc().at(kEmbeddedInfoAt), task.record.size());
    task.files = ResolveUploadFiles(c, g_Setting);
    task.linkBusy = &g_Setting.bLinkBusy;
    // The last upload has ended (the link was free); its record goes before the new one.
    upload_.reset();
    upload_ = std::make_unique<EmbeddedUpload>(std::move(task));
    // A worker that cannot start ends the upload as a failed one; the timer reports it.
    upload_->start();
}

void CEmbeddedDlg::OnTimer() {
    if (!upload_) return;
    WorkerThreadParam& p = upload_->param();
    // The shared status is the only channel from the worker: kRWWriting moves the bar, and each
    // end status is reported once and then set back to kRWRunning, so later ticks ignore it.
    switch (p.nStatus.load()) {
        case kRWWriting: {
            const int progress = p.nProgress.load();
            setStatusText(" " + std::to_string(progress) + "%");
            // The percent is scaled to the bar's range.
            form_.item<QProgressBar>(kProgressId)->setValue(progress * kBarRange / 100);
            return;
        }
        case kRWWriteFailed: {
            // The worker has already stored its end, so the join returns as soon as it leaves;
            // after it, refusal and startError are read without racing the thread.
            upload_->join();
            // Set back so the failure is reported once and so OnWrite accepts a new upload.
            p.nStatus.store(kRWRunning);
            setStatusText(g_Setting.GetLangString("IDS_ERR_WRITE"));
            // A refusal carries a language key and numbers from PlanEmbeddedUpload, such as the
            // file's size and the area it did not fit.
            if (const auto& refusal = upload_->refusal())
                ctx_.messageBox(
                    this,
                    FormatWorkerMessage(g_Setting.GetLangString(refusal->key), refusal->numbers),
                    g_Setting.GetLangString("IDS_ERROR"), MsgButtons::Ok, MsgIcon::Error);
            else if (const int error = upload_->startError())
                // No thread for the worker: the reason goes under the write-error text.
                ctx_.messageBoxFailure(this, "IDS_ERR_WRITE", error);
            else
                showError("IDS_ERR_WRITE");
            g_Setting.bLinkBusy.store(0);
            return;
        }
        // The success is shown both in the status line and in a message box.
        case kRWWriteDone:
            upload_->join();
            p.nStatus.store(kRWRunning);
            setStatusText(g_Setting.GetLangString("IDS_PROMPT_WRITESUCC"));
            ctx_.messageBoxKey(this, "IDS_PROMPT_WRITESUCC", "IDS_PROMPT_WRITE");
            g_Setting.bLinkBusy.store(0);
            return;
        default:
            return;
    }
}

void CEmbeddedDlg::OnOK() {
    // Return shows the data tree and leaves the dialog open.
    ctx_.showDataTree();
}

void CEmbeddedDlg::keyPressEvent(QKeyEvent* e) {
    // Return and Enter go to OnOK; every other key, Escape included, gets the dialog's usual
    // handling, so Escape still reaches reject.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        OnOK();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CEmbeddedDlg::mouseReleaseEvent(QMouseEvent* e) {
    // A left click on empty dialog space gives the group box focus, so an edit that had it loses
    // focus and stores its text through editingFinished.
    if (e->button() == Qt::LeftButton) form_.item(kGroupId)->setFocus(Qt::MouseFocusReason);
    QDialog::mouseReleaseEvent(e);
}

void CEmbeddedDlg::reject() {
    // The timer stops first: the dialog is closing, and an upload's end is no longer reported.
    timer_.stop();
    if (upload_) {
        // The worker looks at the cancel after each chunk; wait until it has stopped.
        upload_->cancel();
        upload_->join();
    }
    QDialog::reject();
}

void RegisterServiceDialogs(PageContext& ctx) {
    ServiceDialogs& d = serviceDialogs();
    // Each dialog is modal and lives only while exec runs; the lambdas hold ctx by reference, so
    // ctx must outlive the registered callbacks.
    d.embedded = [&ctx](QWidget* parent) {
        CEmbeddedDlg dlg(ctx, parent);
        dlg.exec();
    };
    d.test = [&ctx](QWidget* parent) {
        CTestDlg dlg(ctx, parent);
        dlg.exec();
    };
    d.test2 = [&ctx](QWidget* parent) {
        CTest2Dlg dlg(ctx, parent);
        dlg.exec();
    };
    d.factory = [](QWidget* parent, int& option1, int& option2) {
        CFactoryDlg dlg(parent, option1, option2);
        // A cancelled factory dialog leaves both options as they were and returns false.
        if (dlg.exec() != QDialog::Accepted) return false;
        option1 = dlg.m_nOption1;
        option2 = dlg.m_nOption2;
        return true;
    };
}

}  // namespace cw
