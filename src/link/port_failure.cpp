#include "link/port_failure.h"

#include <cerrno>
#include <cstring>

#include "platform/gbk.h"

namespace cw {

std::string SystemErrorText(int error) {
    // The C library's own text, not the locale's translation: it has to go into a GBK message
    // whatever language the desktop runs in.
    if (const char* text = strerrordesc_np(error)) return text;
    return "error " + std::to_string(error);
}

std::string PortFailedMessage(const OpenFailure& failure, const LangText& lang) {
    std::string text = lang("IDS_ERR_PORTCONN");
    if (failure.device.empty() && failure.error == 0) return text;
    text += "\n" + gbk::systemText(failure.device);
    if (failure.error == EWOULDBLOCK)
        text += ": " + lang("IDS_PORT_IN_USE");
    else if (failure.error != 0)
        text += ": " + SystemErrorText(failure.error);
    if (failure.error == EACCES || failure.error == EPERM) text += "\n" + lang("IDS_PORT_ACCESS");
    return text;
}

}  // namespace cw
