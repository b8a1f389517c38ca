#pragma once
// CPortDlg: the "Communication Port" dialog (template 130). The user picks the link (COM or
// USB), the serial port and the COM baud rate. The link settings change as the user picks;
// the baud rate is written to the settings file at once, the link type and port on OK into
// both programs' settings files (Cancel does not undo what was picked).
//
// The port list is made without opening any device (opening one raises its modem lines):
// the real COM ports, then the USB and ACM serial devices, less those another program holds.
// A configured device path that is none of these (a pseudo-terminal, a by-id link) is kept
// as the last entry, so that opening the dialog never loses it.

#include <QDialog>
#include <string>
#include <vector>

#include "platform/com_ports.h"
#include "widgets/form_builder.h"

class QComboBox;

namespace cw {

class CPortDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 130;
    static constexpr int kLinkTypeId = 2195;
    static constexpr int kPortId = 2191;
    static constexpr int kBaudId = 2193;

    explicit CPortDlg(QWidget* parent = nullptr, DeviceRoots roots = {});
    const Form& form() const { return form_; }

    // The entries of the port list, in list order.
    const std::vector<SerialPortEntry>& ports() const { return m_Ports; }

    void SelectCurrent();
    void OnLinkTypeChange();
    void OnPortChange();
    void OnBaudChange();
    void OnOK();

  private:
    QComboBox* list(int id) const;

    Form form_;
    std::vector<SerialPortEntry> m_Ports;
    bool filling_ = false;
};

}  // namespace cw
