/*
 * Shows a modal confirmation built from a four-control table: a group box around a masked edit,
 * plus OK and Cancel. makeControl supplies only the edit, and the constructor builds the form,
 * applies the language texts, wires the two buttons and puts focus in the edit. OnOK compares what
 * was typed with the text given at construction before it lets the dialog close.
 */
#include "pages/settings/password_affirm_dlg.h"

#include <QPushButton>

#include "rules/settings/general_rules.h"
#include "shell/page_context.h"
#include "widgets/edit_radio.h"
#include "widgets/window_lang.h"

namespace cw {

namespace {

using K = ControlKind;

constexpr ControlSpec kControls[] = {
    {param::kAffirmGroup, K::GroupBox, 0, 0, {10, 8, 260, 60}, "Enter the password again"},
    {param::kAffirmEdit, K::Custom, kNoText, param::kAffirmGroup, {24, 32, 232, 24}},
    {param::kAffirmOk, K::Button, 0, 0, {100, 80, 80, 26}, "OK"},
    {param::kAffirmCancel, K::Button, 0, 0, {190, 80, 80, 26}, "Cancel"},
};

QWidget* makeControl(const ControlSpec& c, QWidget* host) {
    // Every other control in the table is left to the form builder's own kinds; only the edit is
    // custom.
    if (c.id != param::kAffirmEdit) return nullptr;
    auto* edit = new CRadioEdit(host);
    edit->SetMode(0, param::kPasswordChars, "");  // digits only
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

}  // namespace

const DialogTemplate kPasswordAffirmTemplate{param::kAffirmDialog, "Confirm Password", 280, 116,
                                             kControls};

CPasswordAffirmDlg::CPasswordAffirmDlg(PageContext& ctx, std::string expected, QWidget* parent)
    : QDialog(parent), ctx_(ctx), expected_(std::move(expected)) {
    form_ = buildForm(this, kPasswordAffirmTemplate, makeControl);
    SetWindowLang(form_);
    auto* ok = form_.item<QPushButton>(param::kAffirmOk);
    // Default button, so Enter pressed in the edit runs OnOK.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CPasswordAffirmDlg::OnOK);
    connect(form_.item<QPushButton>(param::kAffirmCancel), &QPushButton::clicked, this,
            &QDialog::reject);
    edit()->setFocus();
}

CRadioEdit* CPasswordAffirmDlg::edit() const {
    return form_.item<CRadioEdit>(param::kAffirmEdit);
}

void CPasswordAffirmDlg::OnOK() {
    // Byte-for-byte comparison: a prefix of the expected text, or an empty entry against a
    // non-empty expected text, does not match.
    if (edit()->textBytes() != expected_) {
        ctx_.messageBoxKey(this, "IDS_ConfirmPasswordErr", {}, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    accept();
}

}  // namespace cw
