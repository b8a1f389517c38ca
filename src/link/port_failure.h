#pragma once
// The message shown when the link to the radio does not open. The language text alone ("The
// communication port could not be opened.") leaves the user guessing, so it is followed by the
// device and the system's reason, and for a permission error by what gives a user access.

#include <functional>
#include <string>
#include <string_view>

#include "platform/byte_link.h"

namespace cw {

// Language texts by key ("IDS_..."), as GBK bytes.
using LangText = std::function<std::string(const char* key)>;

// The system's reason for an error number, in English: "Permission denied".
std::string SystemErrorText(int error);

// "IDS_ERR_PORTCONN", then "<device>: <reason>" and, for EACCES or EPERM, the text of
// "IDS_PORT_ACCESS" (the dialout group and the udev rule). A port another program holds
// gives the text of "IDS_PORT_IN_USE" as its reason. GBK bytes: the language texts as they
// are, the device path (the system's UTF-8) converted.
std::string PortFailedMessage(const OpenFailure& failure, const LangText& lang);

}  // namespace cw
