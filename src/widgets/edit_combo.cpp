#include "widgets/edit_combo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWindow>

#include "settings/setting.h"
#include "widgets/edit_tones.h"
#include "widgets/wheel_policy.h"

namespace cw {

namespace {

bool isEnterOrEscape(const QKeyEvent& e) {
    return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter || e.key() == Qt::Key_Escape;
}

// The window that holds the box's list, while it is shown.
const QWidget* openListOf(const QComboBox& box) {
    const QWidget* list = box.view()->window();
    return list != box.window() && list->isVisible() ? list : nullptr;
}

// While a list is open it holds the pointer and the keyboard, so the window system sends it
// every input made until the program has handled the click or key that closed it: with quick
// input (a double click on another cell right after Escape or Enter, or one whose first press
// closes the list, then typing) the rest reaches the closed list's window, where it went nowhere
// and the cell's editor never had the keys. It goes on as the window system would have sent it:
// the mouse to the window under the pointer, the keys to the window of the focus widget.
class ClosedListInput : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* list = static_cast<QWindow*>(watched);
        if (list->isVisible()) return false;
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: {
                const auto* m = static_cast<QMouseEvent*>(e);
                const QPoint global = m->globalPosition().toPoint();
                const QWidget* under = QApplication::widgetAt(global);
                QWindow* target = under ? under->window()->windowHandle() : nullptr;
                if (!target || target == list) return false;
                const QPointF at = target->mapFromGlobal(global);
                QMouseEvent moved(m->type(), at, at, m->globalPosition(), m->button(), m->buttons(),
                                  m->modifiers(), m->pointingDevice());
                moved.setTimestamp(m->timestamp());
                QCoreApplication::sendEvent(target, &moved);
                return true;
            }
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                const QWidget* focus = QApplication::focusWidget();
                QWindow* target = focus ? focus->window()->windowHandle() : nullptr;
                if (!target || target == list) return false;
                QCoreApplication::sendEvent(target, e);
                return true;
            }
            default:
                return false;
        }
    }
};

// Watches the window of the box's list, once the list has one (from its first opening on).
void passOnAfterClosing(QComboBox& box) {
    QWindow* list = box.view()->window()->windowHandle();
    if (!list || list == box.window()->windowHandle() ||
        list->findChild<ClosedListInput*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    list->installEventFilter(new ClosedListInput(list));
}

}  // namespace

CAddBox::CAddBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
}

const QWidget* CAddBox::openList() const {
    return openListOf(*this);
}

void CAddBox::ShowEditor(std::string_view text, const QRect& rect) {
    focusEntered();
    show();
    setEnabled(true);
    m_strShown = std::string(text);
    SelectComboText(this, m_strShown);
    setGeometry(rect);
    raise();
    setFocus(Qt::OtherFocusReason);
    markChosen(this);  // opened by a click, Enter or F2: the wheel steps it
}

void CAddBox::showPopup() {
    QComboBox::showPopup();
    passOnAfterClosing(*this);
}

void CAddBox::keyPressEvent(QKeyEvent* e) {
    if (isEnterOrEscape(*e)) {
        if (e->key() == Qt::Key_Escape) SelectComboText(this, m_strShown);
        handOffFocus(HandOff::OwnerOrParent);
    }
    QComboBox::keyPressEvent(e);
}

void CAddBox::focusInEvent(QFocusEvent* e) {
    focusEntered();
    QComboBox::focusInEvent(e);
}

void CAddBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    focusLeft(*e);
}

CCodeBox::CCodeBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // The typed text is the value: no completion, and Enter never adds it to the list.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    // Installed after the list's own filter, so it sees the list's keys first.
    view()->installEventFilter(this);
    // Every change of the text passes here: set by a page or a grid, typed, or an entry's.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { followText(); });
}

void CCodeBox::followText() {
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int now = currentIndex();
    // A code typed in lower case is that code: the entries are compared without case.
    if (now >= 0 && itemText(now).compare(text, Qt::CaseInsensitive) == 0) return;
    const int entry = findText(text, Qt::MatchFixedString);
    if (entry == now) return;
    if (entry >= 0 && itemText(entry) == text) {
        setCurrentIndex(entry);  // the entry's text is the text: Qt leaves it alone
        return;
    }
    // Qt writes the entry's text into the edit part, and empties it for no entry: the text as
    // typed and the cursor are put back before anyone hears of it, until a step replaces them.
    // A text just changed has nothing selected.
    const int cursor = edit->cursorPosition();
    {
        const QSignalBlocker quietBox(this);
        const QSignalBlocker quietEdit(edit);
        setCurrentIndex(entry);
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
    emit currentIndexChanged(entry);
}

const QWidget* CCodeBox::openList() const {
    return openListOf(*this);
}

void CCodeBox::ShowEditor(std::string_view text, const QRect& rect) {
    focusEntered();
    show();
    setEnabled(true);
    setGbkLimit(lineEdit(), kMaxChars);
    setEditText(qtext(text));
    m_strShown = std::string(text);
    lineEdit()->selectAll();
    setGeometry(rect);
    raise();
    setFocus(Qt::OtherFocusReason);
    markChosen(this);  // opened by a click, Enter or F2: the wheel steps it
}

void CCodeBox::showPopup() {
    QComboBox::showPopup();
    passOnAfterClosing(*this);
    // Qt opens the list on the box's entry, which follows the text, so Enter keeps the value.
    // With no entry, the list taking the focus highlights its first row ("None"), where Enter
    // would erase the text: it opens on nothing instead, at its top.
    QAbstractItemView* list = view();
    if (currentIndex() >= 0 || !list->isVisible()) return;
    list->selectionModel()->clear();
    list->scrollToTop();
}

bool CCodeBox::handleKey(QKeyEvent* e) {
    if (!isEnterOrEscape(*e)) return false;
    if (e->key() == Qt::Key_Escape) setEditText(qtext(m_strShown));
    handOffFocus(HandOff::OwnerOrParent);
    return false;  // the key goes on as usual
}

bool CCodeBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched == view() && e->type() == QEvent::ShortcutOverride) {
        // Qt's list ignores Enter while no entry is highlighted and would stay open; it
        // closes, and the text stays as typed.
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !view()->currentIndex().isValid()) {
            hidePopup();
            key->accept();
            return true;
        }
    }
    if (watched == lineEdit()) {
        // The box is normally the focus proxy of its edit part and sees these itself; when
        // the edit part has the focus of its own, they are caught here.
        if (e->type() == QEvent::FocusIn) {
            focusEntered();
        } else if (e->type() == QEvent::FocusOut) {
            focusLeft(*static_cast<QFocusEvent*>(e));
        }
    }
    return QComboBox::eventFilter(watched, e);
}

void CCodeBox::keyPressEvent(QKeyEvent* e) {
    // Keys the edit part does not take (Enter, Escape) come up to the box in any case.
    handleKey(e);
    QComboBox::keyPressEvent(e);
}

void CCodeBox::focusInEvent(QFocusEvent* e) {
    focusEntered();
    QComboBox::focusInEvent(e);
}

void CCodeBox::focusOutEvent(QFocusEvent* e) {
    // The box hands the event to its edit part: a visit to the menu bar leaves the text
    // selected as it was, so that typing replaces it as before the visit.
    QFocusEvent part(QEvent::FocusOut, editPartFocusOutReason(*e));
    QComboBox::focusOutEvent(&part);
    focusLeft(*e);
}

void SelectComboText(QComboBox* combo, std::string_view text) {
    if (combo->count() == 0) return;
    combo->setCurrentIndex(0);
    // The conversion is one-to-one, so equal texts are equal bytes.
    const QString wanted = qtext(text);
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == wanted) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void FillToneList(QComboBox* combo) {
    combo->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(kToneListTones + 1));
    items << qtext(g_Setting.GetLangString("IDS_NONE"));
    for (std::size_t k = 0; k < kToneListTones; ++k)
        items << QString::fromLatin1(toneListText(k).c_str());
    combo->addItems(items);
}

std::string GetWindowTextString(const QWidget* window) {
    if (auto* e = qobject_cast<const QLineEdit*>(window)) return gbkText(e->text());
    if (auto* c = qobject_cast<const QComboBox*>(window)) return gbkText(c->currentText());
    if (auto* b = qobject_cast<const QAbstractButton*>(window)) return gbkText(b->text());
    if (auto* l = qobject_cast<const QLabel*>(window)) return gbkText(l->text());
    return gbkText(window->windowTitle());
}

}  // namespace cw
