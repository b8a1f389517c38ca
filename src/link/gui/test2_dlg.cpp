/*
 * Runs the test values dialog: every button, every item pick and every arrow key goes through
 * `exchange`, which calls one `TestValuePanel` method on this thread. Once the call returns,
 * `exchange` refreshes the value label and shows an error box when the call returned a language
 * key. The dialog owns the `Transport` made by `CRWDlg::serviceTransport` and the panel built on
 * it. The transport is created first, and the panel is closed on `done` and destroyed explicitly
 * in the destructor.
 */
#include "link/gui/test2_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "link/gui/rw_dlg.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "widgets/combo_fill.h"
#include "widgets/message_box.h"
#include "widgets/window_lang.h"

namespace cw {

namespace {

// Everything lies inside the frame, which takes the focus on a click on the background.
constexpr int kFrame = CTest2Dlg::kFocusFrameId;
constexpr ControlSpec kTest2Controls[] = {
    {kFrame, ControlKind::GroupBox, kNoText, 0, {8, 4, 344, 150}, ""},
    {CTest2Dlg::kItemLabelId, ControlKind::Label, 0, kFrame, {20, 22, 80, 22}, "Item:"},
    {CTest2Dlg::kItemListId, ControlKind::DropList, kNoText, kFrame, {104, 20, 236, 24}},
    {CTest2Dlg::kValueLabelId, ControlKind::Label, 0, kFrame, {20, 58, 80, 22}, "Value:"},
    {CTest2Dlg::kValueId, ControlKind::Label, kNoText, kFrame, {104, 58, 120, 22}, ""},
    {CTest2Dlg::kReadId, ControlKind::Button, 0, kFrame, {20, 112, 74, 26}, "Read"},
    {CTest2Dlg::kDecreaseId, ControlKind::Button, 0, kFrame, {100, 112, 74, 26}, "-"},
    {CTest2Dlg::kIncreaseId, ControlKind::Button, 0, kFrame, {180, 112, 74, 26}, "+"},
    {CTest2Dlg::kStoreId, ControlKind::Button, 0, kFrame, {260, 112, 80, 26}, "Store"},
};
constexpr DialogTemplate kTest2Template{CTest2Dlg::kTemplateId, "Test Values", 360, 162,
                                        kTest2Controls};

}  // namespace

CTest2Dlg::CTest2Dlg(PageContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    form_ = buildForm(this, kTest2Template);
    setFixedSize(kTest2Template.width, kTest2Template.height);

    // The panel takes `*transport_` by reference, so the transport must exist before the panel is
    // made.
    transport_ = CRWDlg::serviceTransport(ctx);
    panel_ = std::make_unique<TestValuePanel>(*transport_, CRWDlg::clock(ctx));

    // OnInitDialog.
    SetWindowLang(form_);
    auto* list = form_.item<QComboBox>(kItemListId);
    // Item 0 is shown, but nothing is read from the radio until the user picks an item or presses
    // Read, so the value label starts empty.
    fillComboFromLanguage(list, "Test2Item");
    list->setCurrentIndex(0);
    form_.item<QLabel>(kValueId)->clear();
    form_.item(kFocusFrameId)->setFocusPolicy(Qt::ClickFocus);

    // `activated` fires only on a user pick, not on `setCurrentIndex`. The constructor and the
    // arrow-key handler can therefore set the index without starting a second exchange.
    connect(list, &QComboBox::activated, this, &CTest2Dlg::OnItemChange);
    connect(form_.item<QPushButton>(kIncreaseId), &QPushButton::clicked, this,
            &CTest2Dlg::OnIncrease);
    connect(form_.item<QPushButton>(kDecreaseId), &QPushButton::clicked, this,
            &CTest2Dlg::OnDecrease);
    connect(form_.item<QPushButton>(kStoreId), &QPushButton::clicked, this, &CTest2Dlg::OnStore);
    connect(form_.item<QPushButton>(kReadId), &QPushButton::clicked, this, &CTest2Dlg::ReadItem);
    // With `autoDefault` off, Enter presses no button. The filter is installed on every control
    // and on the dialog itself, so an arrow key is caught wherever the focus is.
    for (const Form::Entry& e : form_.entries()) {
        if (auto* button = qobject_cast<QPushButton*>(e.widget.data()))
            button->setAutoDefault(false);
        if (e.widget) e.widget->installEventFilter(this);
    }
    installEventFilter(this);
}

CTest2Dlg::~CTest2Dlg() {
    // The panel closes the link before its transport goes.
    panel_.reset();
}

void CTest2Dlg::done(int result) {
    // PC test mode is left behind with the dialog: nothing else keeps the link open.
    panel_->Close();
    QDialog::done(result);
}

template <class F>
void CTest2Dlg::exchange(F f) {
    // The call runs synchronously; grabbing the mouse keeps clicks from reaching other controls
    // meanwhile. The cursor and the grab are released before any message box, so the box can be
    // used.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grabMouse();
    const char* error = f();
    releaseMouse();
    QApplication::restoreOverrideCursor();
    // The value is refreshed even when the call failed, so the label shows whatever the panel
    // holds afterwards.
    showValue();
    // `error` is a language key; `linkErrorText` adds the device and the reason only for a port
    // that did not open.
    if (error)
        ctx_.messageBox(this, CRWDlg::linkErrorText(error, transport_->lastOpenFailure()),
                        g_Setting.GetLangString("IDS_ERROR"), MsgButtons::Ok, MsgIcon::Error);
}

void CTest2Dlg::showValue() {
    form_.item<QLabel>(kValueId)->setText(QString::fromStdString(panel_->display()));
}

void CTest2Dlg::ReadItem() {
    exchange([this] { return panel_->ReadItem(); });
}

void CTest2Dlg::OnItemChange() {
    const int index = form_.item<QComboBox>(kItemListId)->currentIndex();
    exchange([this, index] { return panel_->SelectItem(index); });
}

void CTest2Dlg::OnIncrease() {
    exchange([this] { return panel_->Increase(); });
}

void CTest2Dlg::OnDecrease() {
    exchange([this] { return panel_->Decrease(); });
}

void CTest2Dlg::OnStore() {
    exchange([this] { return panel_->Store(); });
}

bool CTest2Dlg::eventFilter(QObject* watched, QEvent* event) {
    // Everything other than a key press goes on to Qt unchanged.
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return QDialog::eventFilter(watched, event);
    // Moving the focus to the frame takes it off whichever control had it. Returning true below
    // keeps that control (for example the item list, which would change its own selection) from
    // seeing the arrow.
    form_.item(kFocusFrameId)->setFocus();
    auto* list = form_.item<QComboBox>(kItemListId);
    switch (key) {
        case Qt::Key_Left:
            OnDecrease();
            break;
        case Qt::Key_Right:
            OnIncrease();
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Up and Down go through the panel, which chooses the new item. The list follows
            // `panel_->index()` only while that index is within the list's count; otherwise the
            // list stays as it was.
            exchange([this, key] { return key == Qt::Key_Up ? panel_->Up() : panel_->Down(); });
            if (panel_->index() < list->count()) list->setCurrentIndex(panel_->index());
            break;
    }
    // The focus frame does nothing with the key itself.
    return true;
}

}  // namespace cw
