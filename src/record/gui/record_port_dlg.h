#pragma once
// The call-record program's own link settings dialog (template 287) and the edit class of its
// record-area address field. Both sit behind controls the main window keeps hidden (button
// 1032 and field 1020), as the program has always had them.
//
// CPortDlg: the link type (COM or USB) and the serial port. The link type changes the moment
// it is picked (Cancel does not undo it); OK writes the link type and the port into record's
// settings file. The port list is the main program's: the serial devices found without
// opening any of them (opening one raises its modem lines), less those another program holds;
// a configured device path that is none of these (a pseudo-terminal) is kept as the last
// entry. OK with an empty list leaves the port as it was.
//
// CEditAddr: an edit that takes only hexadecimal digits and backspace from the keyboard.

#include <QDialog>
#include <QLineEdit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com_ports.h"
#include "widgets/form_builder.h"

class QComboBox;

namespace cw {

class CRecordSetting;
struct LinkSettings;

namespace rec {

class CPortDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 287;
    static constexpr int kLinkTypeLabel = 2122;
    static constexpr int kLinkTypeId = 2123;
    static constexpr int kPortLabel = 2103;
    static constexpr int kPortId = 2104;
    static constexpr int kClosePortId = 1100;

    CPortDlg(CRecordSetting& setting, LinkSettings& link, QWidget* parent = nullptr,
             DeviceRoots roots = {});
    const Form& form() const { return form_; }
    const std::vector<SerialPortEntry>& ports() const { return m_Ports; }

    void OnLinkTypeChange();
    void OnClosePort();
    void OnOK();

  private:
    QComboBox* list(int id) const;

    CRecordSetting& setting_;
    LinkSettings& link_;
    Form form_;
    std::vector<SerialPortEntry> m_Ports;
};

}  // namespace rec

// CEditAddr (field 1020 of the main window).
class CEditAddr : public QLineEdit {
    Q_OBJECT

  public:
    static constexpr int kMaxChars = 8;
    explicit CEditAddr(QWidget* parent = nullptr);

    // The first up to 8 characters of the text as hexadecimal digits, the last the lowest; a
    // character that is no hexadecimal digit counts as 0.
    std::uint32_t GetAddrValue() const;
    static std::uint32_t AddrValueOf(std::string_view text);

  signals:
    void focusLost();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace cw
