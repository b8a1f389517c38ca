/*
 * Builds the port dialog from a control table, captions it from the language resources, and edits
 * a shared LinkSettings. The link type goes into that LinkSettings as soon as it is picked, while
 * OK stores the type and the chosen serial port in the settings file's "setup" section. The port
 * list is worked out once in the constructor and kept in m_Ports, in the same order as the drop
 * list's rows, so a row index picks its entry. CEditAddr lets only hexadecimal digits through from
 * the keyboard and reads its text back as a 32-bit address.
 */
#include "record/gui/record_port_dlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/profile.h"
#include "record/record_setting.h"
#include "settings/link_settings.h"
#include "widgets/qt_text.h"

namespace cw {
namespace rec {

namespace {

constexpr int kOkId = 1;
constexpr int kCancelId = 2;

using K = ControlKind;
// Drop lists carry kNoText, so the caption loop leaves them alone; the other rows keep their
// built-in caption when the language text is empty.
constexpr ControlSpec kPortControls[] = {
    {CPortDlg::kLinkTypeLabel, K::Label, 0, 0, {12, 16, 90, 22}, "Port type"},
    {CPortDlg::kLinkTypeId, K::DropList, kNoText, 0, {108, 12, 170, 26}},
    {CPortDlg::kPortLabel, K::Label, 0, 0, {12, 50, 90, 22}, "Serial port"},
    {CPortDlg::kPortId, K::DropList, kNoText, 0, {108, 46, 170, 26}},
    {CPortDlg::kClosePortId, K::Button, 0, 0, {12, 88, 120, 26}, "Close port"},
    {kOkId, K::Button, 0, 0, {112, 126, 80, 26}, "OK"},
    {kCancelId, K::Button, 0, 0, {198, 126, 80, 26}, "Cancel"},
};
constexpr DialogTemplate kPortTemplate{CPortDlg::kTemplateId, "Port", 290, 164, kPortControls};

}  // namespace

CPortDlg::CPortDlg(CRecordSetting& setting, LinkSettings& link, QWidget* parent, DeviceRoots roots)
    : QDialog(parent), setting_(setting), link_(link) {
    form_ = buildForm(this, kPortTemplate);
    setFixedSize(kPortTemplate.width, kPortTemplate.height);
    // The caption from the language file (also when empty), then each captioned control.
    setWindowTitle(qtext(setting_.GetLangResource(kTemplateId)));
    for (const Form::Entry& e : form_.entries()) {
        const int textId = e.spec->textId();
        if (textId == kNoText || !e.widget) continue;
        const std::string text = setting_.GetLangResource(textId);
        if (!text.empty()) setControlCaption(e.widget, qtext(text));
    }

    // Row 0 is COM and row 1 USB, so CommType serves directly as the row index.
    list(kLinkTypeId)->addItem(QStringLiteral("COM"));
    list(kLinkTypeId)->addItem(QStringLiteral("USB"));
    list(kLinkTypeId)->setCurrentIndex(link_.CommType);

    // No serial port stays open between the download and the erase, so none is closed here.
    m_Ports = offeredSerialPorts(link_, roots);
    for (const SerialPortEntry& e : m_Ports) list(kPortId)->addItem(qtext(e.label));
    // A port no longer offered shows the first one; only OK stores it.
    const int at = currentSerialPort(m_Ports, link_);
    // Example: at = -1 with three ports shows row 0; with no ports it stays -1 and OnOK keeps the
    // stored port.
    list(kPortId)->setCurrentIndex(at < 0 && !m_Ports.empty() ? 0 : at);

    // Connected only after the lists are filled and set, so the setup above does not write into
    // link_.
    connect(list(kLinkTypeId), &QComboBox::currentIndexChanged, this, &CPortDlg::OnLinkTypeChange);
    connect(form_.item<QPushButton>(kClosePortId), &QPushButton::clicked, this,
            &CPortDlg::OnClosePort);
    auto* ok = form_.item<QPushButton>(kOkId);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CPortDlg::OnOK);
    connect(form_.item<QPushButton>(kCancelId), &QPushButton::clicked, this, &QDialog::reject);
}

QComboBox* CPortDlg::list(int id) const {
    return form_.item<QComboBox>(id);
}

void CPortDlg::OnLinkTypeChange() {
    // At once: Cancel does not take it back.
    link_.CommType = list(kLinkTypeId)->currentIndex();
}

void CPortDlg::OnClosePort() {
    // The download and the erase open the serial port for their exchange and close it when
    // they end, so there is never an idle open port to close.
}

void CPortDlg::OnOK() {
    const std::string& file = setting_.sSettingFile;
    profile::setInt(file, "setup", "CommType", link_.CommType);
    const int at = list(kPortId)->currentIndex();
    // Guards the -1 of an empty list, so com and comdevice are then left unwritten.
    if (at >= 0 && at < static_cast<int>(m_Ports.size())) {
        pointLinkAt(m_Ports[static_cast<std::size_t>(at)], link_);
        profile::setInt(file, "setup", "com", link_.com);
        profile::setString(file, "setup", "comdevice", link_.comdevice);
    }
    accept();
}

}  // namespace rec

// ------------------------------------------------------------------------------------------

CEditAddr::CEditAddr(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kMaxChars);
}

// Example: "1A" gives (0<<4)|1 = 1, then (1<<4)|10 = 26; "1G" gives 16.
std::uint32_t CEditAddr::AddrValueOf(std::string_view text) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < text.size() && i < kMaxChars; ++i) {
        const char c = text[i];
        int d = 0;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        // Eight digits of four bits fill the 32 bits exactly, so the length limit keeps every
        // digit.
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    return v;
}

std::uint32_t CEditAddr::GetAddrValue() const {
    return AddrValueOf(text().toStdString());
}

void CEditAddr::keyPressEvent(QKeyEvent* event) {
    const QString t = event->text();
    // Keys without text, such as arrows, and Backspace reach QLineEdit unchanged.
    if (!t.isEmpty() && event->key() != Qt::Key_Backspace) {
        const QChar c = t.front();
        // A key event carrying more than one character is dropped whole.
        const bool hex = t.size() == 1 && ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') ||
                                           (c >= u'A' && c <= u'F'));
        if (!hex) {
            event->accept();  // dropped
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CEditAddr::focusOutEvent(QFocusEvent* event) {
    // The base handler runs first, so listeners of focusLost find the edit already unfocused.
    QLineEdit::focusOutEvent(event);
    emit focusLost();
}

}  // namespace cw
