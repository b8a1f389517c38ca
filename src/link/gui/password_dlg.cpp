/*
 * Builds both password prompts from separate control tables, each with a masked edit field of at
 * most eight characters, and wires their OK and Cancel through wireButtons. CInputPasswordDlg
 * admits digits only and simply stores the typed text as GBK bytes in m_sPassword for its caller
 * to pass on. CPasswordDlg admits any characters and compares the text with the code for
 * m_nService from g_Setting. On a match it sets that service's unlock flag before accepting; on a
 * mismatch it shows an error and stays open for another try.
 */
#include "link/gui/password_dlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "settings/setting.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"
#include "widgets/window_lang.h"

namespace cw {

namespace {

constexpr ControlSpec kInputPasswordControls[] = {
    {CInputPasswordDlg::kLabelId, ControlKind::Label, 0, 0, {12, 14, 100, 22}, "Password:"},
    {CInputPasswordDlg::kEditId, ControlKind::Edit, kNoText, 0, {116, 12, 150, 24}},
    {CInputPasswordDlg::kOkId, ControlKind::Button, 0, 0, {100, 52, 80, 26}, "OK"},
    {CInputPasswordDlg::kCancelId, ControlKind::Button, 0, 0, {186, 52, 80, 26}, "Cancel"},
};
constexpr DialogTemplate kInputPasswordTemplate{CInputPasswordDlg::kTemplateId, "Password", 280, 90,
                                                kInputPasswordControls};

constexpr ControlSpec kPasswordControls[] = {
    {CPasswordDlg::kLabelId, ControlKind::Label, 0, 0, {12, 14, 100, 22}, "Password:"},
    {CPasswordDlg::kEditId, ControlKind::Edit, kNoText, 0, {116, 12, 150, 24}},
    {CPasswordDlg::kOkId, ControlKind::Button, 0, 0, {100, 52, 80, 26}, "OK"},
    {CPasswordDlg::kCancelId, ControlKind::Button, 0, 0, {186, 52, 80, 26}, "Cancel"},
};
constexpr DialogTemplate kPasswordTemplate{CPasswordDlg::kTemplateId, "Password", 280, 90,
                                           kPasswordControls};

// OK and Cancel of a built form: OK runs `ok`, Cancel (and Esc, the close box) rejects.
template <class Dialog, class Ok>
void wireButtons(Dialog* dlg, const Form& form, Ok ok) {
    auto* okButton = form.template item<QPushButton>(Dialog::kOkId);
    // Being the default button lets Enter in the edit field press OK.
    okButton->setDefault(true);
    // Using dlg as the connection context drops the connection when the dialog is destroyed, so
    // the lambda's captured this is never called afterwards.
    QObject::connect(okButton, &QPushButton::clicked, dlg, ok);
    QObject::connect(form.template item<QPushButton>(Dialog::kCancelId), &QPushButton::clicked, dlg,
                     &QDialog::reject);
}

}  // namespace

CInputPasswordDlg::CInputPasswordDlg(QWidget* parent) : QDialog(parent) {
    form_ = buildForm(this, kInputPasswordTemplate);
    setFixedSize(kInputPasswordTemplate.width, kInputPasswordTemplate.height);
    SetWindowLang(form_);
    auto* edit = form_.item<QLineEdit>(kEditId);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(kMaxLength);
    // The radio's passwords are digits.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    wireButtons(this, form_, [this] { OnOK(); });
}

void CInputPasswordDlg::OnOK() {
    m_sPassword = gbkText(form_.item<QLineEdit>(kEditId)->text());
    accept();
}

bool ServiceCodeMatches(int service, std::string_view typed) {
    // Any service value other than kServiceEmbedded is checked against the test password; for
    // example, service 5 uses sTestPassword.
    const std::string& code = service == CPasswordDlg::kServiceEmbedded
                                  ? g_Setting.sEmbeddedPassword
                                  : g_Setting.sTestPassword;
    // An empty code in the settings file rejects every entry, the empty one included; otherwise
    // the comparison is byte for byte, so letter case counts.
    return !code.empty() && typed == code;
}

CPasswordDlg::CPasswordDlg(PageContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    form_ = buildForm(this, kPasswordTemplate);
    setFixedSize(kPasswordTemplate.width, kPasswordTemplate.height);
    SetWindowLang(form_);
    // Unlike the radio password prompt, no digit validator is set, since service codes may contain
    // other characters.
    auto* edit = form_.item<QLineEdit>(kEditId);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(kMaxLength);
    wireButtons(this, form_, [this] { OnOK(); });
}

void CPasswordDlg::OnOK() {
    // The text is converted to GBK bytes first, because the settings codes are compared as byte
    // strings.
    if (!ServiceCodeMatches(m_nService, gbkText(form_.item<QLineEdit>(kEditId)->text()))) {
        ctx_.messageBoxKey(this, "IDS_ConfirmPasswordErr");
        return;
    }
    (m_nService == kServiceEmbedded ? g_Setting.bEmbeddedUnlocked : g_Setting.bTestUnlocked) = 1;
    accept();
}

}  // namespace cw
