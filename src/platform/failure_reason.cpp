/*
 * Builds a failure's reason text: ENOMEM in the language's own words when the file has them,
 * anything else in the system's words converted to GBK.
 */
#include "platform/failure_reason.h"

#include <cerrno>
#include <cstring>

#include "platform/gbk.h"

namespace cw {

std::string FailureReason(int error, std::string_view systemWords, const FailureLangText& lang) {
    if (error == ENOMEM) {
        std::string text = lang("IDS_ERR_NOMEMORY");
        if (!text.empty()) return text;
    }
    return gbk::systemText(systemWords);
}

std::string FailureReason(int error, const FailureLangText& lang) {
    // Where this gives null, the reason becomes "error 7" for error 7.
    const char* text = strerrordesc_np(error);
    return FailureReason(error, text ? std::string(text) : "error " + std::to_string(error), lang);
}

}  // namespace cw
