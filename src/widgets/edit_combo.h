#pragma once
// The two drop-down controls of the pages and the list helpers.
//
// CAddBox: a drop-down list laid over a grid cell. ShowEditor selects the entry whose text
// equals the cell's; Escape selects that entry again, so Escape commits the value the list
// was opened with. The page commits the selected position; with no selection it stores
// nothing.
//
// CCodeBox: an editable drop-down for a CTCSS or DCS code, its edit part limited to 5
// characters. Escape puts back the text it was opened with. Its entry is the one whose text
// equals the box's, case ignored, none when no entry does, whoever set the text (a page, a
// grid, the user typing); following the text commits nothing and never changes it. The list
// opens on that entry and the steps of the closed box (wheel, Up, Down) go from it; from none
// a step down goes to the first entry and a step up goes nowhere. Enter on a list with no
// entry highlighted closes it and leaves the text.
//
// Both hand the focus to their owner (else their parent) on Enter and Escape and report
// losing the focus as killFocus(). Their own list counts as part of them while it is open:
// opening it, choosing in it and closing it report nothing. Input that reaches the list's
// window after it closed goes on to where it was meant (see passOnAfterClosing).

#include <QComboBox>
#include <string>
#include <string_view>

#include "widgets/edit_base.h"

namespace cw {

class CAddBox : public QComboBox, public InPlaceEditor {
    Q_OBJECT

  public:
    explicit CAddBox(QWidget* parent = nullptr);

    QWidget* editorWidget() override { return this; }
    void ShowEditor(std::string_view text, const QRect& rect) override;
    std::string editorText() const override { return gbkText(currentText()); }
    int editorSelection() const override { return currentIndex(); }
    bool isListEditor() const override { return true; }
    void showPopup() override;

    // Adds an entry given as GBK bytes.
    void addItemBytes(std::string_view text) { addItem(qtext(text)); }

    std::string m_strShown;

  signals:
    void killFocus();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    const QWidget* openList() const override;
    void emitKillFocus() override { emit killFocus(); }
    void clearEditor() override {}  // the entries stay; the page refills them when it opens
};

class CCodeBox : public QComboBox, public InPlaceEditor {
    Q_OBJECT

  public:
    static constexpr int kMaxChars = 5;

    explicit CCodeBox(QWidget* parent = nullptr);

    QWidget* editorWidget() override { return this; }
    void ShowEditor(std::string_view text, const QRect& rect) override;
    std::string editorText() const override { return gbkText(currentText()); }
    void showPopup() override;

    std::string m_strShown;

  signals:
    void killFocus();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    const QWidget* openList() const override;
    void emitKillFocus() override { emit killFocus(); }
    void clearEditor() override { setEditText(QString()); }

  private:
    bool handleKey(QKeyEvent* e);
    void followText();
};

// Selects entry 0, then the first entry whose text is exactly `text` (GBK bytes, case-
// sensitive); a text found nowhere leaves entry 0 selected.
void SelectComboText(QComboBox* combo, std::string_view text);

// Empties the box and fills it with the "IDS_NONE" text, the 50 CTCSS tones, the 104 DCS
// codes with "N" and the 104 with "I": 259 entries.
void FillToneList(QComboBox* combo);

// The text of a window as GBK bytes.
std::string GetWindowTextString(const QWidget* window);

}  // namespace cw
