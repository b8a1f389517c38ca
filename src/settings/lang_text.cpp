#include "settings/lang_text.h"

#include "platform/gbk_text.h"
#include "settings/ini_file.h"

namespace cw {

namespace {

// Replaces the two-character escapes backslash-n and backslash-t, walking whole characters
// so that a double-byte character whose trail byte is a backslash is never taken apart.
std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (gbk::isLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size()) {
            out += c;
            out += text[++i];
        } else if (c == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) {
            out += text[++i] == 'n' ? '\n' : '\t';
        } else {
            out += c;
        }
    }
    return out;
}

std::string lookUp(const CIniFile& lang, std::string_view section, std::string_view key) {
    char buf[CIniFile::kBufferSize] = {};
    lang.GetString(section, key, buf);
    return buf;
}

}  // namespace

std::string langString(const CIniFile& lang, std::string_view key) {
    return unescape(lookUp(lang, "String", key));
}

std::string langItem(const CIniFile& lang, std::string_view section, int n) {
    return lookUp(lang, section, std::to_string(n));
}

std::string langResource(const CIniFile& lang, int id) {
    return lookUp(lang, "Resource", std::to_string(id));
}

}  // namespace cw
