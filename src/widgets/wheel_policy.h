#pragma once
// The wheel over the programs' drop-downs and date and time fields. The toolkit's drop-downs
// and date and time edits step on the wheel wherever the pointer is, and take the focus from
// it: a page scrolled with the pointer over one would change a stored setting, and a dialog
// that opens with the focus on a drop-down would change it under a wheel nobody meant for it.
//
// Here such a control (every QComboBox: plain, editable, the grids' in-place ones, in pages
// and dialogs; every QDateTimeEdit) steps on the wheel only while it holds the focus and the
// user chose it: pressed the mouse on it, moved the focus to it with Tab or Shift+Tab, or
// typed a key into it. That is judged by the input itself, never by the reason the focus came
// with: a dialog that opens, or a button that is disabled while it has the focus, hands the
// focus on with the Tab reason too. The choice holds until the focus moves to another control
// of the same window; the control's open list and a message box are windows of their own and
// leave it. Otherwise the wheel goes on to what lies under the control, so a page that
// scrolls scrolls, and the focus stays where it was.

class QCoreApplication;
class QWidget;

namespace cw {

// From now on every drop-down and date or time field of `app` follows the rule above.
void installWheelPolicy(QCoreApplication& app);

// `control` was chosen by the user without any of the input above reaching it: an in-place
// editor that a click, Enter or F2 on a grid cell opened. It holds the choice as a control
// clicked into would.
void markChosen(QWidget* control);

}  // namespace cw
