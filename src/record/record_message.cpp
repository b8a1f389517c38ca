/*
 * Builds the text of a message box: a small substitution for "%s" and "%%", then the file and the
 * reason on lines of their own, each converted from the system's encoding first.
 */
#include "record/record_message.h"

#include "platform/gbk.h"

namespace cw {

std::string FormatRecordMessage(std::string_view text, std::string_view arg) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Any other '%', or a '%' at the end, is copied unchanged; every "%s" takes the same arg.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
            out += arg;
            ++i;
        } else if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string RecordMessageText(std::string_view languageText, const RecordMessage& m) {
    const std::string file = gbk::systemText(m.file);
    std::string out;
    if (languageText.find("%s") != std::string_view::npos) {
        out = FormatRecordMessage(languageText, file);
    } else {
        out = FormatRecordMessage(languageText, {});
        if (!file.empty()) out += (out.empty() ? "" : "\n") + file;
    }
    const std::string system = gbk::systemText(m.reason);
    std::string reason = system;
    if (m.phrase.find("%s") != std::string::npos)
        reason = FormatRecordMessage(m.phrase, system);
    else if (!m.phrase.empty())
        reason = system.empty() ? m.phrase : m.phrase + ": " + system;
    if (!reason.empty()) out += (out.empty() ? "" : "\n") + reason;
    return out;
}

}  // namespace cw
