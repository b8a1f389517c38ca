/*
 * Builds a four-field IPv4 control. Each QLineEdit takes up to three digits, and an edit is
 * reported as fieldChanged only when the user modified that field. The control's own filter
 * watches every field for focus-out and the "." key. Addresses pack the first octet into the top
 * byte; octets() reads an empty field as 0 and caps each at 255.
 */
#include "widgets/edit_ip.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "widgets/edit_base.h"

namespace cw {

CIpAddressCtrl::CIpAddressCtrl(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // One validator, owned by the control, is shared by all four fields.
    auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), this);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) layout->addWidget(new QLabel(".", this));
        auto* f = new QLineEdit(this);
        f->setValidator(digits);
        f->setMaxLength(3);
        f->setAlignment(Qt::AlignCenter);
        f->installEventFilter(this);
        layout->addWidget(f, 1);
        fields_[i] = f;
        // isModified is set only by user edits and reset by setAddress, so text set from code
        // reports nothing; clearing it keeps a repeated editingFinished from reporting the same
        // change twice.
        connect(f, &QLineEdit::editingFinished, this, [this, f, i] {
            if (!f->isModified()) return;
            f->setModified(false);
            emit fieldChanged(static_cast<int>(i));
        });
    }
    // Focusing the control lands in the first field.
    setFocusProxy(fields_[0]);
}

void CIpAddressCtrl::setAddress(std::uint32_t address) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // Example: 0xC0A80001 gives 192, 168, 0, 1, field i taking the byte shifted down by 24,
        // 16, 8 and 0.
        fields_[i]->setText(QString::number((address >> (24 - 8 * i)) & 0xFF));
        fields_[i]->setModified(false);
    }
}

std::array<int, 4> CIpAddressCtrl::octets() const {
    std::array<int, 4> o{};
    for (std::size_t i = 0; i < fields_.size(); ++i)
        o[i] = std::min(fields_[i]->text().toInt(), 255);  // empty: 0
    return o;
}

std::uint32_t CIpAddressCtrl::address() const {
    std::uint32_t a = 0;
    // Each octet is shifted in from the right, so the first ends in the top byte; the cap at 255
    // keeps every octet within its byte.
    for (int octet : octets()) a = (a << 8) | static_cast<std::uint32_t>(octet);
    return a;
}

bool CIpAddressCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // A visit to the menu bar leaves the field's selection as it was.
        auto* e = static_cast<QFocusEvent*>(event);
        const Qt::FocusReason reason = editPartFocusOutReason(*e);
        // The field gets a new event carrying the changed reason instead of the original; with the
        // reason unchanged, the original goes through.
        if (reason != e->reason()) {
            QFocusEvent part(QEvent::FocusOut, reason);
            QCoreApplication::sendEvent(watched, &part);
            return true;
        }
    }
    // "." moves on to the next field, as in the system's address control.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QStringLiteral(".")) {
        // In the last field the "." is still swallowed, so it never reaches the field's text.
        const auto it = std::find(fields_.begin(), fields_.end(), watched);
        if (it != fields_.end() && it + 1 != fields_.end()) {
            (*(it + 1))->setFocus(Qt::TabFocusReason);
            (*(it + 1))->selectAll();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace cw
