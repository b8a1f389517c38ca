#pragma once
// CSpanEdit: a numeric edit paired with an up-down control (CUpDown). The page sets the
// range, step, special value and text and the wrap flag (public members, in stored units);
// the display operations set the kind and the special flag; the step operations read the
// text, compute the new stored value, show it and return it. The arithmetic itself is in
// settings/span_step.h.
//
// Typed characters: backspace, "-" and the digits; "." in kinds 1 and 2 once; A-F in kind 3.
// The clipboard keys are swallowed; the context menu stays, so a pasted text can get in,
// and validation (direction 0) decides what it becomes. Enter and Escape hand the focus to
// the owner or parent.
//
// The page limits what may be typed with setTextLimit, never with QLineEdit's maximum length:
// that one also cuts a value the page shows, so a stored value outside the field's range
// ("1005" in a three-character field) would show cut and leaving the field would store the
// cut number. A stored value is shown as stored and brought into range only when the user
// leaves or steps the field.

#include <QWidget>
#include <functional>

#include "settings/span_step.h"
#include "widgets/edit_line.h"

class QToolButton;

namespace cw {

class CSpanEdit : public CLineEditBase, public SpanSettings {
    Q_OBJECT

  public:
    explicit CSpanEdit(QWidget* parent = nullptr);

    void SetInt(int specialOn, int value);
    void SetTenths(int value, int specialOn);
    void SetMs(int value);

    // direction +1 up, -1 down, 0 validate the typed text.
    int StepInt(int direction);
    int StepTenths(int direction);
    int StepMs();

  protected:
    bool acceptsChar(char32_t c) const override;
    HandOff handOffKind() const override { return HandOff::OwnerOrParent; }
};

// The up-down control beside a CSpanEdit: two arrow buttons that repeat while held. Each
// press emits stepped(+1) for the up arrow and stepped(-1) for the down arrow.
class CUpDown : public QWidget {
    Q_OBJECT

  public:
    explicit CUpDown(QWidget* parent = nullptr);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

  signals:
    void stepped(int direction);

  private:
    QToolButton* up_;
    QToolButton* down_;
};

// The display form of a spin field.
enum class SpanForm { Int, Tenths, Ms };

// Binds a page's spin field: when the edit loses the focus its typed text is validated;
// each press of the up-down steps the value (the up arrow raises it; a thousandths field
// has no steps). Either way the edit shows the result and `store` writes it into the image.
void bindSpinField(CSpanEdit* edit, CUpDown* updown, SpanForm form,
                   std::function<void(int value)> store);

}  // namespace cw
