#include "link/gui/port_dlg.h"

#include <QComboBox>
#include <QPushButton>
#include <filesystem>
#include <system_error>

#include "platform/profile.h"
#include "settings/link_settings.h"
#include "settings/setting.h"
#include "widgets/qt_text.h"
#include "widgets/window_lang.h"

namespace cw {

namespace {

constexpr int kOkId = 1;
constexpr int kCancelId = 2;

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

constexpr const char* kBaudTexts[] = {"9600",   "38400",  "57600", "115200",
                                      "256000", "512000", "921600"};

bool sameDevice(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code ec1, ec2;
    const auto ca = std::filesystem::canonical(a, ec1);
    const auto cb = std::filesystem::canonical(b, ec2);
    return !ec1 && !ec2 && ca == cb;
}

// The entry the settings point at: the device path when one is set, else COM n.
bool isCurrent(const SerialPortEntry& e, const LinkSettings& link) {
    if (!link.comdevice.empty()) return sameDevice(e.device, link.comdevice);
    return e.com != 0 && e.com == link.com;
}

// Points the settings at an entry: a COM port by its number, any other device by its path.
void pointAt(const SerialPortEntry& e, LinkSettings& link) {
    if (e.com != 0) {
        link.com = e.com;
        link.comdevice.clear();
    } else {
        link.comdevice = e.device;
    }
}

}  // namespace

CPortDlg::CPortDlg(QWidget* parent, DeviceRoots roots) : QDialog(parent) {
    form_ = buildForm(this, kPortTemplate);
    setFixedSize(kPortTemplate.width, kPortTemplate.height);
    SetWindowLang(form_);

    filling_ = true;
    list(kLinkTypeId)->addItem(QStringLiteral("COM"));
    list(kLinkTypeId)->addItem(QStringLiteral("USB"));

    // No serial port is open between sessions, so there is nothing to close first.
    m_Ports = listSerialPorts(roots);
    const LinkSettings& link = linkSettings();
    if (!link.comdevice.empty()) {
        bool listed = false;
        for (const auto& e : m_Ports) listed = listed || sameDevice(e.device, link.comdevice);
        std::error_code ec;
        if (!listed && std::filesystem::exists(link.comdevice, ec))
            m_Ports.push_back({link.comdevice, 0, link.comdevice});
    }
    for (const auto& e : m_Ports) list(kPortId)->addItem(qtext(e.label));
    for (const char* b : kBaudTexts) list(kBaudId)->addItem(QString::fromLatin1(b));
    list(kBaudId)->setCurrentIndex(link.btl);
    filling_ = false;

    SelectCurrent();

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
    const bool com = link.CommType == 0;
    list(kLinkTypeId)->setCurrentIndex(com ? 0 : 1);
    list(kPortId)->setEnabled(com);
    if (m_Ports.empty()) {
        // No port: a COM session then fails to open, as it must.
        list(kPortId)->setCurrentIndex(-1);
        link.com = 0;
        link.comdevice.clear();
    } else {
        int at = -1;
        for (std::size_t i = 0; i < m_Ports.size() && at < 0; ++i)
            if (isCurrent(m_Ports[i], link)) at = static_cast<int>(i);
        if (at < 0) {
            at = 0;
            pointAt(m_Ports[0], link);
        }
        list(kPortId)->setCurrentIndex(at);
    }
    list(kBaudId)->setEnabled(com);
    list(kBaudId)->setCurrentIndex(link.btl);
    filling_ = false;
}

void CPortDlg::OnLinkTypeChange() {
    linkSettings().CommType = list(kLinkTypeId)->currentIndex();
    SelectCurrent();
}

void CPortDlg::OnPortChange() {
    const int at = list(kPortId)->currentIndex();
    if (at >= 0 && at < static_cast<int>(m_Ports.size()))
        pointAt(m_Ports[static_cast<std::size_t>(at)], linkSettings());
}

void CPortDlg::OnBaudChange() {
    linkSettings().btl = list(kBaudId)->currentIndex();
    profile::setInt(g_Setting.sSettingFile, "setup", "btl", linkSettings().btl);
}

void CPortDlg::OnOK() {
    const LinkSettings& link = linkSettings();
    for (const std::string* file : {&g_Setting.sSettingFile, &g_Setting.sRecordSettingFile}) {
        profile::setInt(*file, "setup", "CommType", link.CommType);
        profile::setInt(*file, "setup", "com", link.com);
        profile::setString(*file, "setup", "comdevice", link.comdevice);
    }
    profile::setInt(g_Setting.sSettingFile, "setup", "btl", link.btl);
    accept();
}

}  // namespace cw
