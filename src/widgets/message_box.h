#pragma once
// Every message box of the program goes through here: the text and the caption are GBK
// bytes (usually language texts), the buttons and icon are named, and the answer comes
// back as a value. A file path or another text of the system (UTF-8) joins a message through
// gbk::systemText. Tests put a MessageBoxRecorder in place, which records each box and
// answers it without showing anything.
//
//   cw::MessageBoxKey(this, "IDS_EIXT_SAVE", "IDS_PROMPT");              // both by key
//   cw::MessageBoxText(this, g_Setting.GetLangString("IDS_NO_FIND") + " \"" +
//                      gbk::systemText(path) + "\"", g_Setting.sTitle);  // built text
//   if (cw::MessageBoxText(this, text, g_Setting.sTitle, cw::MsgButtons::YesNoCancel,
//                          cw::MsgIcon::Question) == cw::MsgResult::Yes) ...

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace cw {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgResult { Ok, Cancel, Yes, No };

// Shows a modal message box and returns the button pressed (closing the box counts as
// Cancel, or as No / Ok where the box has no Cancel).
MsgResult MessageBoxText(QWidget* parent, std::string_view text, std::string_view caption,
                         MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);

// The same with the text `textKey` and the caption `captionKey` looked up in section
// "String" of the language file (GetLangString). An empty `captionKey` gives the title from
// the settings file (CSetting::sTitle).
MsgResult MessageBoxKey(QWidget* parent, std::string_view textKey, std::string_view captionKey = {},
                        MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);

// One box as it would have been shown.
struct RecordedMessageBox {
    std::string text;     // GBK bytes
    std::string caption;  // GBK bytes
    MsgButtons buttons;
    MsgIcon icon;
};

// While one exists, message boxes are recorded and answered instead of shown: each box
// takes the next queued answer, or, when none is queued, the answer that closing the box
// gives (Ok for an Ok box, No for Yes/No, Cancel otherwise). Not nestable.
class MessageBoxRecorder {
  public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void queueAnswer(MsgResult answer) { answers_.push_back(answer); }
    // Called for each box before it is answered (for example to look at the windows).
    std::function<void(const RecordedMessageBox&)> onShow;

    const std::vector<RecordedMessageBox>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

    MsgResult answer(RecordedMessageBox box);

  private:
    std::deque<MsgResult> answers_;
    std::vector<RecordedMessageBox> shown_;
};

}  // namespace cw
