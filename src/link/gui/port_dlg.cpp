/*
 * Builds the link, port and baud-rate dialog from a fixed control table and keeps `linkSettings()`
 * in step with every pick. The constructor fills the three drop lists, then `SelectCurrent` shows
 * the current settings and may repair them. Changes the user makes reach `OnLinkTypeChange`,
 * `OnPortChange` and `OnBaudChange`, which write straight into `linkSettings()`. `m_Ports` is the
 * bridge between a port-list index and the device it names, so it must stay in the same order as
 * the list.
 */
#include "link/gui/port_dlg.h"

#include <QComboBox>
#include <QPushButton>

#include "platform/profile.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "widgets/qt_text.h"
#include "widgets/window_lang.h"

namespace cw {

namespace {

constexpr int kOkId = 1;
constexpr int kCancelId = 2;

// Each rectangle is x, y, width, height: the labels sit at x 12 and their drop lists at x 108, one
// row every 34 units (12, 46, 80).
constexpr ControlSpec kPortControls[] = {
    {2190, ControlKind::Label, 0, 0, {12, 16, 90, 22}, "Link"},
    {CPortDlg::kLinkTypeId, ControlKind::DropList, kNoText, 0, {108, 12, 170, 26}},
    {2192, ControlKind::Label, 0, 0, {12, 50, 90, 22}, "Port"},
    {CPortDlg::kPortId, ControlKind::DropList, kNoText, 0, {108, 46, 170, 26}},
    {2194, ControlKind::Label, 0, 0, {12, 84, 90, 22}, "Baud rate"},
    {CPortDlg::kBaudId, ControlKind::DropList, kNoText, 0, {108, 80, 170, 26}},
    {kOkId, ControlKind::Button, 0, 0, {112, 122, 80, 26}, "OK"},
    {kCancelId, ControlKind::Button, 0, 0, {198, 122, 80, 26}, "Cancel"},
};
constexpr DialogTemplate kPortTemplate{CPortDlg::kTemplateId, "Communication Port", 290, 160,
                                       kPortControls};

// The baud list's index, not its text, is what `link.btl` holds, so this order fixes what a stored
// `btl` means: 3 is 115200.
constexpr const char* kBaudTexts[] = {"9600",   "38400",  "57600", "115200",
                                      "256000", "512000", "921600"};

}  // namespace

CPortDlg::CPortDlg(QWidget* parent, DeviceRoots roots) : QDialog(parent) {
    form_ = buildForm(this, kPortTemplate);
    setFixedSize(kPortTemplate.width, kPortTemplate.height);
    SetWindowLang(form_);

    filling_ = true;
    list(kLinkTypeId)->addItem(QStringLiteral("COM"));
    list(kLinkTypeId)->addItem(QStringLiteral("USB"));

    // No serial port is open between sessions, so there is nothing to close first.
    const LinkSettings& link = linkSettings();
    // The port list is built from the settings and the device roots without opening any port.
    m_Ports = offeredSerialPorts(link, roots);
    for (const auto& e : m_Ports) list(kPortId)->addItem(qtext(e.label));
    for (const char* b : kBaudTexts) list(kBaudId)->addItem(QString::fromLatin1(b));
    // `btl` is used directly as an index into `kBaudTexts`.
    list(kBaudId)->setCurrentIndex(link.btl);
    filling_ = false;

    SelectCurrent();

    // Each handler checks `filling_` because `SelectCurrent` sets these indices itself, and those
    // changes must not be written back as user picks.
    connect(list(kLinkTypeId), &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) OnLinkTypeChange();
    });
    connect(list(kPortId), &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) OnPortChange();
    });
    connect(list(kBaudId), &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) OnBaudChange();
    });
    auto* ok = form_.item<QPushButton>(kOkId);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CPortDlg::OnOK);
    connect(form_.item<QPushButton>(kCancelId), &QPushButton::clicked, this, &QDialog::reject);
}

QComboBox* CPortDlg::list(int id) const {
    return form_.item<QComboBox>(id);
}

void CPortDlg::SelectCurrent() {
    LinkSettings& link = linkSettings();
    filling_ = true;
    // `CommType` 0 shows COM at index 0; any other value shows USB at index 1. The port and baud
    // lists are enabled only for COM.
    const bool com = link.CommType == 0;
    list(kLinkTypeId)->setCurrentIndex(com ? 0 : 1);
    list(kPortId)->setEnabled(com);
    // With no ports, index -1 shows nothing, and the port number and device are cleared in the
    // settings.
    if (m_Ports.empty()) {
        // No port: a COM session then fails to open, as it must.
        list(kPortId)->setCurrentIndex(-1);
        link.com = 0;
        link.comdevice.clear();
    } else {
        // If the configured port is not in the list (-1), the first entry is adopted and written
        // into the settings. The settings therefore always name a listed port whenever one exists.
        int at = currentSerialPort(m_Ports, link);
        if (at < 0) {
            at = 0;
            pointLinkAt(m_Ports[0], link);
        }
        list(kPortId)->setCurrentIndex(at);
    }
    list(kBaudId)->setEnabled(com);
    list(kBaudId)->setCurrentIndex(link.btl);
    filling_ = false;
}

void CPortDlg::OnLinkTypeChange() {
    // The list index is stored as the type (0 COM, 1 USB). `SelectCurrent` then re-enables the
    // lists and re-picks the port for the new type.
    linkSettings().CommType = list(kLinkTypeId)->currentIndex();
    SelectCurrent();
}

void CPortDlg::OnPortChange() {
    // The index is -1 when the list shows nothing; the bounds check keeps that case and any stray
    // index out of `m_Ports`.
    const int at = list(kPortId)->currentIndex();
    if (at >= 0 && at < static_cast<int>(m_Ports.size()))
        pointLinkAt(m_Ports[static_cast<std::size_t>(at)], linkSettings());
}

void CPortDlg::OnBaudChange() {
    // Only the main settings file gets the baud rate here; `OnOK` writes it there again.
    linkSettings().btl = list(kBaudId)->currentIndex();
    profile::setInt(g_Setting.sSettingFile, "setup", "btl", linkSettings().btl);
}

void CPortDlg::OnOK() {
    const LinkSettings& link = linkSettings();
    // The link type, port number and device go to both the main and the record settings files; the
    // baud rate goes only to the main file.
    for (const std::string* file : {&g_Setting.sSettingFile, &g_Setting.sRecordSettingFile}) {
        profile::setInt(*file, "setup", "CommType", link.CommType);
        profile::setInt(*file, "setup", "com", link.com);
        profile::setString(*file, "setup", "comdevice", link.comdevice);
    }
    profile::setInt(g_Setting.sSettingFile, "setup", "btl", link.btl);
    accept();
}

}  // namespace cw
