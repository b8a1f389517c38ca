#pragma once
// The wheel over the programs' drop-downs. The toolkit's drop-downs step on the wheel wherever
// the pointer is, and take the focus from it: a page scrolled with the pointer over a drop-down
// would change a stored setting and make the control that had the focus commit. Here a
// drop-down (every QComboBox: plain, editable, the grids' in-place ones, in pages and dialogs)
// steps on the wheel only while it holds the focus, its edit part's or its open list's
// counting as its own; otherwise the wheel goes on to what lies under it, so a page that
// scrolls scrolls, and the focus stays where it was.

class QCoreApplication;

namespace cw {

// From now on every drop-down of `app` follows the rule above.
void installWheelPolicy(QCoreApplication& app);

}  // namespace cw
