#pragma once
// The line edit under CHyEdit, CFreqEdit, CRadioEdit and CSpanEdit: filters typed characters
// through acceptsChar() (Ctrl+A, select all, is taken before the filter), hands the focus on at
// Enter or Escape (the key then goes on to the edit as usual) and reports losing the focus as
// killFocus(). A visit to the menu bar leaves its selection as it was.

#include <QLineEdit>

#include "widgets/edit_base.h"

namespace cw {

class CLineEditBase : public QLineEdit, public InPlaceEditor {
    Q_OBJECT

  public:
    explicit CLineEditBase(QWidget* parent = nullptr);

    QWidget* editorWidget() override { return this; }
    // Show, enable, move over the cell, set the text, select all of it, take the focus.
    void ShowEditor(std::string_view text, const QRect& rect) override;
    std::string editorText() const override { return gbkText(text()); }

    // The text as GBK bytes, and setting it from GBK bytes.
    std::string textBytes() const { return gbkText(text()); }
    void setTextBytes(std::string_view bytes) { setText(qtext(bytes)); }
    // Limits the text to `bytes` encoded bytes, never half a character.
    void setTextLimit(int bytes) { setGbkLimit(this, bytes); }

  signals:
    void killFocus();

  protected:
    // Whether a typed character may go in; `c` is what typedChar() gives.
    virtual bool acceptsChar(char32_t c) const;
    virtual HandOff handOffKind() const { return HandOff::OwnerParentOrNext; }
    // Lets an accepted key press go into the edit; CRadioEdit capitalises here.
    virtual void insertKey(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }

    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void emitKillFocus() override { emit killFocus(); }
    void clearEditor() override { clear(); }
};

}  // namespace cw
