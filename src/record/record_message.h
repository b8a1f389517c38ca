#pragma once
// Messages of the call-record program that name a file: a language text, the file and the
// reason. Language texts are bytes in the language's encoding, while paths and the system's
// reasons are in the system's encoding; each part is converted from its own.

#include <string>
#include <string_view>

#include "platform/byte_link.h"

namespace cw {

// A message for the user: the language text of `key`, the file it concerns and the reason.
struct RecordMessage {
    std::string key;
    std::string file;    // a path (system encoding), or empty
    std::string reason;  // the failing step's text ("rename: Permission denied"), or empty
    OpenFailure port{};  // why the link did not open, for the port message
    // The program's own words for the reason, in the language's encoding: "%s" takes the
    // reason, else the reason follows after ": "; empty: the reason alone.
    std::string phrase{};
};

// The language text of a message: "%s" takes `arg`, "%%" is one percent sign.
std::string FormatRecordMessage(std::string_view text, std::string_view arg);

// What a message box shows, in the language's encoding: the language text with "%s" replaced
// by the file (a text without "%s" gets the file on a line of its own), then the reason in the
// words of the phrase on a line of its own. The path and the reason are converted from the
// system's encoding, the phrase is not.
std::string RecordMessageText(std::string_view languageText, const RecordMessage& message);

}  // namespace cw
