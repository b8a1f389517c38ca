#pragma once
// CHyEdit: the plain edit of names and other free text. It filters nothing; Enter and Escape
// hand the focus to its owner (else its parent) so that the page commits. Pages limit it by
// encoded bytes with setTextLimit.
//
// CHyTextEdit: the same edit in its multi-line form with a vertical scroll bar (the quick
// text editor). A change that would take its text past the byte limit (a paste, for
// example) is taken back: the last accepted text stays, with the caret at its end. Enter
// and Escape hand the focus on and add no line.

#include <QPlainTextEdit>

#include "widgets/edit_line.h"

namespace cw {

class CHyEdit : public CLineEditBase {
    Q_OBJECT

  public:
    explicit CHyEdit(QWidget* parent = nullptr);
};

// The same edit taking typed digits only (other typed characters are swallowed); a pasted
// text goes in as it is, and the page reads its leading digits.
class CHyDigitEdit : public CHyEdit {
    Q_OBJECT

  public:
    explicit CHyDigitEdit(QWidget* parent = nullptr) : CHyEdit(parent) {}

  protected:
    // Control characters are the edit's own keys (backspace, the clipboard keys).
    bool acceptsChar(char32_t c) const override {
        return c < U' ' || c == U'\x7f' || (c >= U'0' && c <= U'9');
    }
};

class CHyTextEdit : public QPlainTextEdit, public InPlaceEditor {
    Q_OBJECT

  public:
    explicit CHyTextEdit(QWidget* parent = nullptr);

    QWidget* editorWidget() override { return this; }
    void ShowEditor(std::string_view text, const QRect& rect) override;
    std::string editorText() const override { return textBytes(); }

    std::string textBytes() const { return gbkText(toPlainText()); }
    void setTextBytes(std::string_view bytes);
    // At most `bytes` encoded bytes; negative: no limit.
    void setTextLimit(int bytes);

  signals:
    void killFocus();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void emitKillFocus() override { emit killFocus(); }
    void clearEditor() override { setTextBytes({}); }

  private:
    void onTextChanged();

    int limit_ = -1;
    QString accepted_;
    bool reverting_ = false;
};

}  // namespace cw
