/*
 * Shows message boxes through QMessageBox, or hands each one to the MessageBoxRecorder currently
 * in place. The recorder registers itself in a file-scope pointer on construction and clears it on
 * destruction. MessageBoxText checks that pointer before it builds any widget. MessageBoxKey looks
 * up the text and caption as language strings and defers to MessageBoxText. A box dismissed
 * without a button gets the same answer the recorder gives when nothing is queued.
 */
#include "widgets/message_box.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

#include "settings/setting.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

// The recorder in place, or null; set and cleared by its constructor and destructor.
MessageBoxRecorder* g_recorder = nullptr;

// The answer for a box closed without a button: Ok for Ok, No for YesNo (it has no Cancel), and
// Cancel for OkCancel and YesNoCancel.
MsgResult closeAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgResult::Ok;
        case MsgButtons::YesNo:
            return MsgResult::No;
        default:
            return MsgResult::Cancel;
    }
}

// A message box sizes itself to its text alone; a short text under a longer caption would
// leave the window manager room for only part of the caption. The box is made at least as
// wide as the caption (in the bold face title bars use) plus the title bar's icon and
// buttons.
void makeRoomForCaption(QMessageBox& box, const QString& caption) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    // Leaves the box unchanged when its layout is not a grid or the caption is empty.
    if (!grid || caption.isEmpty()) return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int decoration = 4 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 48;
    const int width = QFontMetrics(titleFont).horizontalAdvance(caption) + decoration;
    // A zero-height spacer in a new bottom row, spanning every column, which only raises the box's
    // minimum width.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

MessageBoxRecorder::MessageBoxRecorder() {
    g_recorder = this;
}
MessageBoxRecorder::~MessageBoxRecorder() {
    g_recorder = nullptr;
}

MsgResult MessageBoxRecorder::answer(RecordedMessageBox box) {
    // Records the box and lets onShow see it, then takes the oldest queued answer first.
    shown_.push_back(std::move(box));
    if (onShow) onShow(shown_.back());
    if (answers_.empty()) return closeAnswer(shown_.back().buttons);
    MsgResult a = answers_.front();
    answers_.pop_front();
    return a;
}

MsgResult MessageBoxText(QWidget* parent, std::string_view text, std::string_view caption,
                         MsgButtons buttons, MsgIcon icon) {
    // Returns before any widget is made, so nothing is shown.
    if (g_recorder)
        return g_recorder->answer({std::string(text), std::string(caption), buttons, icon});

    QMessageBox box(parent);
    box.setText(qtext(text));
    box.setWindowTitle(qtext(caption));
    switch (icon) {
        case MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    makeRoomForCaption(box, box.windowTitle());
    // Escape or the title bar's close button gives none of these buttons, so closeAnswer decides.
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MsgResult::Ok;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        default:
            return closeAnswer(buttons);
    }
}

MsgResult MessageBoxKey(QWidget* parent, std::string_view textKey, std::string_view captionKey,
                        MsgButtons buttons, MsgIcon icon) {
    // An empty caption key falls back to the settings title.
    std::string caption =
        captionKey.empty() ? g_Setting.sTitle : g_Setting.GetLangString(captionKey);
    return MessageBoxText(parent, g_Setting.GetLangString(textKey), caption, buttons, icon);
}

}  // namespace cw
