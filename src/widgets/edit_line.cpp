#include "widgets/edit_line.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>

namespace cw {

CLineEditBase::CLineEditBase(QWidget* parent) : QLineEdit(parent) {}

void CLineEditBase::ShowEditor(std::string_view text, const QRect& rect) {
    focusEntered();
    show();
    setEnabled(true);
    setGeometry(rect);
    raise();
    setText(qtext(text));
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

bool CLineEditBase::acceptsChar(char32_t) const {
    return true;
}

void CLineEditBase::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        handOffFocus(handOffKind());
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Select all is the edit's own key, whatever the filter takes: it would refuse Ctrl+A as
    // the control character it types.
    if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
        e->accept();
        return;
    }
    const char32_t c = typedChar(*e);
    if (c != 0 && !acceptsChar(c)) {
        e->accept();  // swallowed
        return;
    }
    insertKey(e);
}

void CLineEditBase::focusInEvent(QFocusEvent* e) {
    focusEntered();
    QLineEdit::focusInEvent(e);
}

void CLineEditBase::focusOutEvent(QFocusEvent* e) {
    // A visit to the menu bar leaves the selection as it was (the fill of a member highlight).
    QFocusEvent part(QEvent::FocusOut, editPartFocusOutReason(*e));
    QLineEdit::focusOutEvent(&part);
    focusLeft(*e);
}

}  // namespace cw
