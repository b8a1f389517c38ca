#pragma once
// The reason line of a failure message. A lack of memory is said in the user's language; any
// other cause in the system's own words, which name it more exactly than a language text
// could (a thread limit is not a lack of memory, though both stop a thread from starting).

#include <functional>
#include <string>
#include <string_view>

namespace cw {

// Language texts by key, as GBK bytes ("" for a key the language file does not hold).
using FailureLangText = std::function<std::string(const char* key)>;

// The language texts of a settings object (anything with GetLangString); it must outlive the
// lookup.
template <class Settings>
FailureLangText langTextOf(const Settings& settings) {
    return [&settings](const char* key) { return settings.GetLangString(key); };
}

// ENOMEM: the language's "IDS_ERR_NOMEMORY" (the system's words when the language file has no
// such text); any other error: `systemWords` (the system's UTF-8 text, converted to GBK).
std::string FailureReason(int error, std::string_view systemWords, const FailureLangText& lang);

// The same with the system's text for the errno value itself ("Resource temporarily
// unavailable"): the C library's own English text, not the locale's, as it joins a GBK message.
std::string FailureReason(int error, const FailureLangText& lang);

}  // namespace cw
