/*
 * Builds the factory options dialog from a fixed control table and locks both check boxes and OK
 * behind the access code. Each edit of the code field compares the typed text with the factory
 * code from the settings file, and a match enables the three controls. OK copies the two boxes
 * into m_nOption1 and m_nOption2 as 0 or 1 and accepts. Cancel rejects and leaves both members at
 * the values the constructor received.
 */
#include "link/gui/factory_dlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "settings/setting.h"
#include "widgets/qt_text.h"
#include "widgets/window_lang.h"

namespace cw {

namespace {

constexpr ControlSpec kFactoryControls[] = {
    {CFactoryDlg::kLabelId, ControlKind::Label, 0, 0, {12, 14, 110, 22}, "Access code:"},
    {CFactoryDlg::kCodeId, ControlKind::Edit, kNoText, 0, {126, 12, 150, 24}},
    {CFactoryDlg::kOption1Id,
     ControlKind::CheckBox,
     0,
     0,
     {12, 48, 264, 22},
     "Write Serial Number"},
    {CFactoryDlg::kOption2Id, ControlKind::CheckBox, 0, 0, {12, 74, 264, 22}, "Write MAC Address"},
    {CFactoryDlg::kOkId, ControlKind::Button, 0, 0, {110, 108, 80, 26}, "OK"},
    {CFactoryDlg::kCancelId, ControlKind::Button, 0, 0, {196, 108, 80, 26}, "Cancel"},
};
constexpr DialogTemplate kFactoryTemplate{CFactoryDlg::kTemplateId, "Factory", 290, 146,
                                          kFactoryControls};

}  // namespace

bool FactoryCodeMatches(std::string_view typed) {
    // Without the empty check, a settings file with no factory code would unlock the options as
    // soon as the field was cleared, because empty text equals an empty code.
    return !g_Setting.sFactoryCode.empty() && typed == g_Setting.sFactoryCode;
}

CFactoryDlg::CFactoryDlg(QWidget* parent, int option1, int option2)
    : QDialog(parent), m_nOption1(option1), m_nOption2(option2) {
    form_ = buildForm(this, kFactoryTemplate);
    setFixedSize(kFactoryTemplate.width, kFactoryTemplate.height);
    // OnInitDialog.
    SetWindowLang(form_);
    // The field is masked and takes at most kCodeLength (8) characters; the validator refuses any
    // non-digit, typed or pasted.
    auto* code = form_.item<QLineEdit>(kCodeId);
    code->setEchoMode(QLineEdit::Password);
    code->setMaxLength(kCodeLength);
    code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), code));
    auto* box1 = form_.item<QCheckBox>(kOption1Id);
    auto* box2 = form_.item<QCheckBox>(kOption2Id);
    auto* ok = form_.item<QPushButton>(kOkId);
    // Any nonzero argument shows as checked, so an opener value of 2 comes back from OK as 1.
    box1->setChecked(option1 != 0);
    box2->setChecked(option2 != 0);
    // Disabled rather than hidden, so the options the opener passed stay visible but cannot be
    // changed before the code matches.
    for (QWidget* w :
         {static_cast<QWidget*>(box1), static_cast<QWidget*>(box2), static_cast<QWidget*>(ok)})
        w->setEnabled(false);
    ok->setDefault(true);
    connect(code, &QLineEdit::textChanged, this, &CFactoryDlg::OnPasswordChange);
    connect(ok, &QPushButton::clicked, this, &CFactoryDlg::OnOK);
    connect(form_.item<QPushButton>(kCancelId), &QPushButton::clicked, this, &QDialog::reject);
}

void CFactoryDlg::OnPasswordChange() {
    // Only ever unlocks: changing the text after a match keeps the options open.
    if (!FactoryCodeMatches(gbkText(form_.item<QLineEdit>(kCodeId)->text()))) return;
    for (int id : {kOption1Id, kOption2Id, kOkId}) form_.item(id)->setEnabled(true);
}

void CFactoryDlg::OnOK() {
    // Enter reaches OK even while it is locked; only an unlocked OK confirms.
    if (!form_.item(kOkId)->isEnabled()) return;
    // The members change only here, which is why Cancel hands back exactly what the opener passed.
    m_nOption1 = form_.item<QCheckBox>(kOption1Id)->isChecked() ? 1 : 0;
    m_nOption2 = form_.item<QCheckBox>(kOption2Id)->isChecked() ? 1 : 0;
    accept();
}

}  // namespace cw
