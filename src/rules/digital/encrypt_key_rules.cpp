// Encryption key rules: IDs, digits by type, the hidden long keys.

#include "rules/digital/encrypt_key_rules.h"

#include <algorithm>
#include <charconv>

#include "image/dmr_doc.h"
#include "image/layout.h"
#include "image/list_codes.h"
#include "image/list_records.h"

namespace cw {

namespace {

using R = EncryptKeyRecord;

// Each byte of the digit field holds two hexadecimal digits, so the longest key is twice the
// field's width in characters; a hidden type-3 key shows that many asterisks.
constexpr int kMaxDigits = static_cast<int>(2 * R::KeyDigits.width);

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The text as a whole decimal number; nothing for any other text.
std::optional<long> wholeNumber(std::string_view text) {
    long v = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts a leading '-' but no '+' or blanks; p != end refuses trailing text, and a
    // number too large for long sets ec, so both give nothing.
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc{} || p != end) return std::nullopt;
    return v;
}

}  // namespace

int encryptKeyType(const CDMRDoc& doc, int i) {
    return get(doc.listRecord(ListId::EncryptKeys, i), R::KeyType);
}

std::string encryptKeyCellText(const CDMRDoc& doc, int i, bool revealed) {
    const int type = encryptKeyType(doc, i);
    // Only type 3 is ever masked; other types show their digits whether revealed or not.
    if (type == 3 && !revealed) return std::string(static_cast<std::size_t>(kMaxDigits), '*');
    return doc.GetEncryptKeyText(i, keyDigitCount(type));
}

CommitMessage commitEncryptKeyId(CDMRDoc& doc, int i, std::string_view text) {
    if (text.empty()) return nullptr;
    const std::optional<long> v = wholeNumber(text);
    if (!v || *v < kKeyIdMin || *v > kKeyIdMax) return "IDS_KeyID_OutRange";
    const int id = static_cast<int>(*v);
    // The uniqueness check runs before the write, so a refused ID leaves the stored one unchanged.
    if (encryptKeyIdTaken(doc, doc.GetEncryptKeyCount(), i, id)) return "IDS_KeyID_Exist";
    set(doc.listRecord(ListId::EncryptKeys, i), R::KeyId, static_cast<std::uint8_t>(id));
    return nullptr;
}

CommitMessage commitEncryptKeyName(CDMRDoc& doc, int i, std::string_view text) {
    // An empty text asks for the default name, which is unique by construction.
    if (!text.empty()) {
        const int count = doc.GetEncryptKeyCount();
        for (int k = 0; k < count; ++k)
            if (k != i && doc.GetEncryptKeyName(k) == text) return "IDS_NAME_EXIST";
    }
    doc.SetEncryptKeyName(i, text);
    return nullptr;
}

void commitEncryptKeyType(CDMRDoc& doc, int i, int position) {
    // A position of -1 (no selection) or one past the last type stores nothing; the stored type is
    // 1-based, so position 0 stores type 1.
    if (position < 0 || position >= kKeyTypeCount) return;
    set(doc.listRecord(ListId::EncryptKeys, i), R::KeyType,
        static_cast<std::uint8_t>(position + 1));
}

bool commitEncryptKeyDigits(CDMRDoc& doc, int i, std::string_view text) {
    if (!std::all_of(text.begin(), text.end(), isHexDigit)) return false;
    // The digit count comes from the type already stored, so a type change must be committed
    // before the digits it should govern.
    const std::size_t n = static_cast<std::size_t>(keyDigitCount(encryptKeyType(doc, i)));
    // With n = 8, "ABC" becomes "00000ABC" and "123456789A" keeps its last eight, "3456789A"; an
    // empty text becomes all zeros.
    std::string digits = text.size() >= n ? std::string(text.substr(text.size() - n))
                                          : std::string(n - text.size(), '0') + std::string(text);
    // The n digits are packed from the start of the key's digit field in the record.
    SetHexDigits(static_cast<int>(n), doc.listRecord(ListId::EncryptKeys, i) + R::KeyDigits.offset,
                 digits);
    return true;
}

}  // namespace cw
