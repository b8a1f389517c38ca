/*
 * Holds the in-place text editors: CHyTextEdit keeps accepted_ as the last text that fits the byte
 * limit and encodes exactly in GBK. onTextChanged either adopts the new text or puts accepted_
 * back. reverting_ marks its own setPlainText calls so that check is skipped for them. Enter and
 * Escape hand the focus on instead of editing.
 */
#include "widgets/edit_hy.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTextCursor>

#include "platform/gbk.h"

namespace cw {

CHyEdit::CHyEdit(QWidget* parent) : CLineEditBase(parent) {}

CHyTextEdit::CHyTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &CHyTextEdit::onTextChanged);
}

void CHyTextEdit::setTextBytes(std::string_view bytes) {
    // accepted_ is set first so a later refused change falls back to these bytes; the limit is not
    // checked here.
    accepted_ = qtext(bytes);
    reverting_ = true;
    setPlainText(accepted_);
    reverting_ = false;
}

void CHyTextEdit::setTextLimit(int bytes) {
    limit_ = bytes;
}

void CHyTextEdit::ShowEditor(std::string_view text, const QRect& rect) {
    focusEntered();
    show();
    setEnabled(true);
    setGeometry(rect);
    raise();
    setTextBytes(text);
    selectAll();
    ensureCursorVisible();
    setFocus(Qt::OtherFocusReason);
}

void CHyTextEdit::onTextChanged() {
    if (reverting_) return;
    const QString now = toPlainText();
    bool exact = true;
    // exact turns false when a character has no GBK form, and such text is refused even when short
    // enough.
    const std::string bytes = gbk::toGbk(now.toStdString(), &exact);
    // Example: with limit 10, a paste making 12 GBK bytes puts accepted_ back and moves the caret
    // to its end.
    if (exact && (limit_ < 0 || bytes.size() <= static_cast<std::size_t>(limit_))) {
        accepted_ = now;
        return;
    }
    reverting_ = true;
    setPlainText(accepted_);
    reverting_ = false;
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
}

void CHyTextEdit::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        handOffFocus(HandOff::OwnerParentOrNext);
        // Returning before the base handler keeps Enter from adding a line.
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void CHyTextEdit::focusInEvent(QFocusEvent* e) {
    focusEntered();
    QPlainTextEdit::focusInEvent(e);
}

void CHyTextEdit::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    focusLeft(*e);
}

}  // namespace cw
