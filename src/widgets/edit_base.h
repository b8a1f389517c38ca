#pragma once
// What every edit control of the pages shares: the in-place editor contract with a list
// page and its grid, the Enter/Escape hand-off of the focus, the kill-focus notification,
// the limit by encoded (GBK) bytes and the conversion of texts at the widget boundary.
//
// Texts cross this boundary as GBK bytes (std::string); the controls convert to and from
// Qt strings themselves, so that a page never does.

#include <QPointer>
#include <QValidator>
#include <functional>
#include <string>
#include <string_view>

#include "widgets/qt_text.h"

class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QRect;
class QWidget;

namespace cw {

// The character a key press types, as the edit filters see it (see edit_filter.h), or 0
// for a key that types nothing (arrows, Home, Delete, a bare modifier).
char32_t typedChar(const QKeyEvent& e);

// Accepts a text only while its GBK form has at most `limit` bytes and every character has
// a GBK form. A change that would break either is refused as a whole, so a limited editor
// never holds half of a double-byte character and never stores a character as "?".
//
// The limit holds whatever text is shown: a stored text longer than the limit (a 16-byte
// name in a 10-byte edit) is shown whole and may shrink, but no change makes it longer
// than the text it replaces, so nothing typed or pasted is cut silently on commit. The
// validator watches its edit for that (setGbkLimit binds it).
class GbkLimitValidator : public QValidator {
    Q_OBJECT

  public:
    explicit GbkLimitValidator(int limitBytes, QObject* parent = nullptr);
    void setLimit(int limitBytes) { limit_ = limitBytes; }
    int limit() const { return limit_; }
    State validate(QString& input, int& pos) const override;

    // Follows the texts `edit` holds: the last one sets how long a change may make it, and
    // a change Qt lets through although it is refused here is taken back.
    void watch(QLineEdit* edit);

  private:
    bool fits(const QString& text) const;
    void onTextEdited(QLineEdit* edit, const QString& now);

    int limit_;
    QString accepted_;               // the text the edit held after its last change
    std::size_t acceptedBytes_ = 0;  // its GBK length
    bool reverting_ = false;
};

// Sets (or with a negative limit removes) the byte limit of a line edit.
void setGbkLimit(QLineEdit* edit, int limitBytes);

// The reason an edit part is to be told when the focus leaves it for `e`'s. A visit to the menu
// bar is not leaving: it is told the window was deactivated, after which Qt keeps its selection
// (a highlight's fill, a text selected to be typed over), as while its window is inactive. Qt
// drops the selection for every other reason, and the bar gives the focus back without
// selecting anything. Every other reason is passed on as it is.
Qt::FocusReason editPartFocusOutReason(const QFocusEvent& e);

// Makes `w` refuse every way of pasting into it: the paste keys (Ctrl+V, Shift+Insert), the
// context menu, the middle button's selection paste and dropping text on it.
void blockPasting(QWidget* w);

// Whatever holds the keys, a page does not close with an edit in progress: before `page` closes,
// every control on it with an edit in progress (an open cell editor, a typed value in one of the
// page's fields) leaves as a click elsewhere makes it leave, and its page stores the edit on the
// record it was opened on (or refuses it, as on Enter). The page frame's close calls it.
void StoreEditsBeforeGoing(QWidget* page);

// The program destroys `page` (its document replaced, the program ending): no control on it
// judges what it holds. Nothing the program does by itself stores or refuses an edit.
void EndEditsUnjudged(QWidget* page);

// The contract between a list page and one of its hidden controls that it lays over a grid
// cell: show it over the cell with the cell's text, take its text (or list position) when the
// focus leaves it as below, then empty, hide and disable it.
//
// Where the focus may go while the control is open:
// - Leaving it is the focus going to another control of the program: a click or Tab elsewhere,
//   Enter or Escape (to the owner), a dialog or message box of the program, or the program
//   taking it (the control's window keeping no focus widget). The page then stores and
//   closes it.
// - The focus going nowhere while the window keeps the control as its focus widget (the window
//   deactivated: the window manager moving or resizing it, another program's window brought
//   forward) is not leaving: the control has the focus again when the window is active. A
//   window of the program that takes the focus meanwhile makes it leave.
// - The toolkit moving the focus on its own is not leaving either: to the next control while a
//   window around the control is hidden (a page frame hides itself to be restored, maximised,
//   cascaded or tiled), or to the page's frame (a press on its title bar or border). Once that
//   is over the control takes the focus back, or, when it stays unseen (its page minimised),
//   leaves. A page that closes has stored the edit before it goes (see below).
// - A visit to the menu bar is not leaving: while the bar or one of its menus has the keys (a
//   menu opened by a click or by its Alt key, Escape, the arrows between menus) the control
//   stays open, and when the bar lets go the focus is back in it, whether no command was chosen
//   or the command chosen keeps it (Window > Tile). The bar giving the keys to another control
//   (a click elsewhere) or a window of the program taking them is leaving.
// - Its page closing (in any way) is leaving, wherever the keys are meanwhile: the edit is
//   stored first (StoreEditsBeforeGoing). The program stores the edit itself before it hides
//   the pages for a read or destroys them with their document (CDMRApp's StoreEditInProgress).
// - Every leave of the user's judges the control as it stands, whatever it held before and
//   however the focus came back to it (a click or Tab, its window made active again when a
//   dialog or message box of the program closed, the program giving it back after its own
//   work): its page stores the value or refuses it with its message, every time. What the
//   program does by itself judges nothing: it gives the focus back only after its own updates
//   (CDMRApp's StoreEditInProgress and EditFocusReturn, takeFocusBack), and putting a new
//   document's values in place, hiding or destroying the pages and ending never make it leave.
// - Wherever it closes, a control that had the focus (or had it taken as above) hands it to
//   its owner as Enter does, never onward along the page's focus chain: the grid for the
//   controls that have their grid as owner; the page for those that have none (the channel
//   list's name and frequency, the zone, scan list, roaming zone and RX group list names),
//   where the keys change nothing. A language switch closes it with the focus on the grid, or
//   nowhere for a control without a grid owner. Never a button, a box of the page or the menu
//   bar.
class InPlaceEditor {
  public:
    virtual ~InPlaceEditor();

    virtual QWidget* editorWidget() = 0;
    // Shows the control over `rect` (in the coordinates of its parent widget) holding
    // `text`, everything selected, and gives it the focus.
    virtual void ShowEditor(std::string_view text, const QRect& rect) = 0;
    // The text to commit (GBK bytes).
    virtual std::string editorText() const = 0;
    // For a drop-down list: the selected position, -1 for none. -1 for other editors.
    virtual int editorSelection() const { return -1; }
    virtual bool isListEditor() const { return false; }
    // Empties, hides and disables the control; the focus it had goes to its owner.
    void CloseEditor();

    // The window that takes the focus on Enter or Escape (the parent when none is set).
    void setFocusOwner(QWidget* owner) { owner_ = owner; }
    QWidget* focusOwner() const { return owner_; }

    // Called once when the focus leaves the control as the class comment says (a drop-down's
    // own list counts as part of it while it is open), not when it only goes away for a while
    // (the window deactivated, the toolkit's own moves, a visit to the menu bar), and once when
    // its page goes with an edit in progress (StoreEditsBeforeGoing). A list page commits from
    // here.
    void setKillFocusHandler(std::function<void()> handler) { killFocus_ = std::move(handler); }

    // Its page goes: an edit in progress (the control has had the focus since it last left)
    // leaves now, as a click elsewhere makes it leave, wherever the keys are. Keys the menu bar
    // took from it come back first, so that they end where the same close leaves them with the
    // focus in the control.
    void leaveWithPage();
    // The program gives the focus back after it judged the edit and did its own work (the
    // save question answered, the new document's values in place). Giving it back judges
    // nothing; the control is in an edit again, and the user's next leave judges it as it
    // stands.
    void takeFocusBack();
    // The program destroys the control's page: whatever it holds is not judged, now or as the
    // focus leaves it on the way.
    void endUnjudged() {
        killReported_ = true;
        away_ = Away::No;
    }

  protected:
    enum class HandOff { OwnerOrParent, OwnerParentOrNext };
    // Moves the focus to the owner, else the parent, when that window can take it; with
    // OwnerParentOrNext, to the next window in focus order when neither can.
    void handOffFocus(HandOff how);
    // The controls call these from their focus events.
    void focusEntered() {
        // Back while its own judgement is being shown (its window made active again when the
        // refusal's message box closes): the leave that is being judged goes on, no new edit
        // begins.
        if (judging_) return;
        killReported_ = false;
        away_ = Away::No;
    }
    void focusLeft(const QFocusEvent& e);
    // A window of its own that is part of the control while it is shown: a drop-down's list,
    // which takes the focus while it is open. Null for the other controls.
    virtual const QWidget* openList() const { return nullptr; }
    // Emits the control's own killFocus() signal.
    virtual void emitKillFocus() = 0;
    virtual void clearEditor() = 0;

  private:
    // Why the focus is away without having left (see the class comment).
    enum class Away { No, Deactivated, TakenByToolkit, MenuBar };

    // Whether `w` is the control, a child of it or a part of its open list.
    bool holds(const QWidget* w);
    // Whether the control's window keeps its focus widget in the control.
    bool keepsWindowFocus();
    Away awayReason(const QWidget* now);
    void goAway(Away why);
    // The focus moved while it was away.
    void focusMovedWhileAway(QWidget* now);
    // After the toolkit took the focus: back into the control when it is seen, else it leaves.
    void settleTakenFocus();
    void reportLeft();

    QWidget* owner_ = nullptr;
    std::function<void()> killFocus_;
    bool killReported_ = true;  // no edit in progress until the control has the focus
    bool judging_ = false;      // its page stores or refuses what it holds
    Away away_ = Away::No;
    QPointer<QObject> watch_;  // follows the focus while it is away; made on first need
};

}  // namespace cw
