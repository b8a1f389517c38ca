#include "widgets/message_box.h"

#include <QMessageBox>

#include "settings/setting.h"
#include "widgets/qt_text.h"

namespace cw {

namespace {

MessageBoxRecorder* g_recorder = nullptr;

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

}  // namespace

MessageBoxRecorder::MessageBoxRecorder() {
    g_recorder = this;
}
MessageBoxRecorder::~MessageBoxRecorder() {
    g_recorder = nullptr;
}

MsgResult MessageBoxRecorder::answer(RecordedMessageBox box) {
    shown_.push_back(std::move(box));
    if (onShow) onShow(shown_.back());
    if (answers_.empty()) return closeAnswer(shown_.back().buttons);
    MsgResult a = answers_.front();
    answers_.pop_front();
    return a;
}

MsgResult MessageBoxText(QWidget* parent, std::string_view text, std::string_view caption,
                         MsgButtons buttons, MsgIcon icon) {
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
    std::string caption =
        captionKey.empty() ? g_Setting.sTitle : g_Setting.GetLangString(captionKey);
    return MessageBoxText(parent, g_Setting.GetLangString(textKey), caption, buttons, icon);
}

}  // namespace cw
