/*
 * CRadioEdit filters each typed character through radioEditAccepts with its mode and current text
 * and, when set to capitals, retypes a key whose text changes under toUpper as that capital text.
 */
#include "widgets/edit_radio.h"

#include <QKeyEvent>

#include "widgets/edit_filter.h"

namespace cw {

CRadioEdit::CRadioEdit(QWidget* parent) : CLineEditBase(parent) {
    blockPasting(this);
}

void CRadioEdit::SetMode(int mode, int limit, std::string_view text) {
    m_nMode = mode;
    setTextLimit(limit);
    setTextBytes(text);
}

bool CRadioEdit::acceptsChar(char32_t c) const {
    return radioEditAccepts(m_nMode, c, text().toStdString());
}

void CRadioEdit::insertKey(QKeyEvent* e) {
    const QString t = e->text();
    if (upperCase_ && !t.isEmpty() && t != t.toUpper()) {
        // A copy of the key carrying the capital text goes to QLineEdit, and its acceptance is
        // passed back to the original event.
        QKeyEvent upper(e->type(), e->key(), e->modifiers(), t.toUpper(), e->isAutoRepeat(),
                        static_cast<ushort>(e->count()));
        QLineEdit::keyPressEvent(&upper);
        e->setAccepted(upper.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace cw
