#pragma once
// Fitting a form to its texts. The templates place every control at a fixed rectangle, but a
// caption's length depends on the language and a drop-down's on its entries. After the texts
// change, the form is laid out again from its template: a grid's columns widen to their
// texts (grid_ctrl.h), a control grows by what it lacks to show its caption, its longest
// entry or its columns, and the controls right of or below it move along
// by the same amount, so the columns and rows of the template stay aligned (the group boxes
// around them grow too). A control marked as the form's stretch control (a list page's grid)
// then takes whatever room the host has beyond the fitted size.
//
// buildForm installs this on every form: it runs when a caption or a list of a shown form
// changes, when the host is shown with texts changed since the last fit, and when a host with
// a stretch control is resized. fitForm runs it at once. Each drop-down's widest entry is
// measured again only when its entries or its font change. A
// control that its page has moved or sized itself is left where the page put it, and so are
// the controls the template makes hidden (in-cell editors the page shows over a grid).
//
// A dialog over a window whose fitted form, with its window frame, is larger than the
// available area of the screen it opens on takes what the area holds and shows its form in a
// scroll area, every control at its place on the scrolled page; it opens centred in the area,
// its title bar on the screen. A dialog that fits keeps its form on itself.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace cw {

class Form;

// The pixels a control lacks to show all of its caption (labels, with their lines wrapped;
// buttons, check boxes, radio buttons, group box titles), its longest entry (drop-down
// lists) or every column of a grid with its header and the texts on the screen, at its
// present size. Zero in both directions when everything fits; other controls always fit.
QSize captionShortfall(const QWidget* w);

// Lays the form out again from its template (see above).
void fitForm(const Form& form);
// The same, with a dialog sized for the area `available` with `frame` around it instead of its
// screen's available area, until its next fit (a change of its texts, or its next show).
void fitFormIn(const Form& form, const QRect& available, const QMargins& frame);

// Marks the control that grows with its host beyond the fitted size (one per form). A grid
// marked so scrolls the columns a smaller host leaves no room for: its columns count toward
// the form's preferred size, not its minimum.
void setStretchControl(QWidget* w);

// The size at which the form shows everything whole, its stretch control's columns included
// (its minimum size before the first fit or when it has nothing more to show).
QSize preferredFormSize(const QWidget* host);

// Makes the form fit itself from now on (buildForm does this for every form).
void installFormFit(const Form& form);

}  // namespace cw
