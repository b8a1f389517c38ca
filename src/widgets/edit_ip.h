#pragma once
// CIpAddressCtrl: the IPv4 address control, four octet fields of up to three digits side by
// side. An empty field reads as 0 and a number above 255 as 255. When the user has changed a
// field and leaves it (to another field, by "." or by the focus going elsewhere), the control
// reports fieldChanged; setting the address from code reports nothing.

#include <QWidget>
#include <array>
#include <cstdint>

class QLineEdit;

namespace cw {

class CIpAddressCtrl : public QWidget {
    Q_OBJECT

  public:
    explicit CIpAddressCtrl(QWidget* parent = nullptr);

    // IPM_SETADDRESS / IPM_GETADDRESS: the first octet in the top byte.
    void setAddress(std::uint32_t address);
    std::uint32_t address() const;
    // The four octets, first octet first.
    std::array<int, 4> octets() const;

    QLineEdit* field(int i) const { return fields_[static_cast<std::size_t>(i)]; }

  signals:
    // IPN_FIELDCHANGED: field `i` was changed by the user.
    void fieldChanged(int i);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::array<QLineEdit*, 4> fields_{};
};

}  // namespace cw
