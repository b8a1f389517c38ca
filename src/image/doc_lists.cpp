// The one mechanism every list shares: record places, counts by their read rules, names and
// unique default names, the delete shift. Everything a list differs in comes from its row
// of the list table (list_table.h).

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "image/dmr_doc.h"
#include "image/encodings.h"
#include "platform/gbk_text.h"
#include "settings/setting.h"

namespace cw {

namespace {

// The stored count of a list: a byte, a word or a 32-bit number, as its row says.
UintField countField(const ListSpec& spec) {
    return {spec.countAt, static_cast<std::uint32_t>(spec.countBytes)};
}

// The count of a list that stores no number (fixed, or derived from maps or records);
// nothing for a list that stores one.
std::optional<int> derivedCount(const CDMRDoc& doc, const ListSpec& spec) {
    switch (spec.countRule) {
        case CountRule::Fixed:
            return spec.capacity;
        case CountRule::SlotMap:
            return doc.GetDmrContactCount();
        case CountRule::UsedMap:
            return doc.GetRxGroupListCount();
        case CountRule::KeyIds:
            return doc.GetEncryptKeyCount();
        default:
            return std::nullopt;
    }
}

// The stored name of a record by the fixed-text rule, without copying it.
std::string_view nameView(const ListSpec& spec, const std::uint8_t* record) {
    const std::uint8_t* place = record + spec.nameField.offset;
    std::size_t width = spec.nameField.width;
    if (spec.lengthPrefixed) width = std::min<std::size_t>(place[-1], width);
    return FixedTextView(width, place);
}

// The number n (1..limit) when `name` is exactly the default-name candidate prefix + n,
// else 0. Comparing this way finds, in one pass over the list, every candidate that another
// entry already carries, instead of comparing each candidate with every entry.
int candidateNumber(std::string_view name, std::string_view prefix, int limit) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 9 || digits[0] == '0') return 0;  // "%d" of n >= 1 has no leading 0
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n <= limit ? n : 0;
}

}  // namespace

std::uint8_t* CDMRDoc::listRecord(ListId list, int i) {
    return image_.at(listSpec(list).address(i));
}

const std::uint8_t* CDMRDoc::listRecord(ListId list, int i) const {
    return image_.at(listSpec(list).address(i));
}

int CDMRDoc::listCount(ListId list) {
    const ListSpec& spec = listSpec(list);
    const auto capacity = static_cast<std::uint32_t>(spec.capacity);
    if (const std::optional<int> n = derivedCount(*this, spec)) return *n;
    switch (spec.countRule) {
        case CountRule::LocalContacts:
            return GetLocalContactCount();
        case CountRule::Zdc1200Contacts: {
            const std::uint32_t n = get(image_.data(), countField(spec));
            if (n == 0 || n > capacity) {
                SetZdc1200ContactCount(1);
                return 1;
            }
            return static_cast<int>(n);
        }
        default:
            break;
    }
    const UintField stored = countField(spec);
    const std::uint32_t n = get(image_.data(), stored);
    switch (spec.countRule) {
        case CountRule::RepairedToOne:
            if (n == 0 || n > capacity) {
                set(image_.data(), stored, 1);
                return 1;
            }
            return static_cast<int>(n);
        case CountRule::ReadAsOne:
            return (n == 0 || n > capacity) ? 1 : static_cast<int>(n);
        case CountRule::ZeroRepaired:
            if (n == 0) {
                set(image_.data(), stored, 1);
                return 1;
            }
            return static_cast<int>(std::min(n, capacity));
        default:  // AsStored
            return static_cast<int>(std::min(n, capacity));
    }
}

int CDMRDoc::peekListCount(ListId list) const {
    const ListSpec& spec = listSpec(list);
    const auto capacity = static_cast<std::uint32_t>(spec.capacity);
    if (const std::optional<int> n = derivedCount(*this, spec)) return *n;
    const std::uint32_t n = get(image_.data(), countField(spec));
    switch (spec.countRule) {
        case CountRule::LocalContacts:
            return n > capacity ? 0 : static_cast<int>(n);
        case CountRule::ZeroRepaired:
            return n == 0 ? 1 : static_cast<int>(std::min(n, capacity));
        case CountRule::AsStored:
            return static_cast<int>(std::min(n, capacity));
        default:  // read as 1 when 0 or above the capacity
            return (n == 0 || n > capacity) ? 1 : static_cast<int>(n);
    }
}

void CDMRDoc::setListCount(ListId list, int count) {
    const ListSpec& spec = listSpec(list);
    const auto n = static_cast<std::uint32_t>(std::clamp(count, 0, spec.capacity));
    switch (spec.countRule) {
        case CountRule::RepairedToOne:
        case CountRule::ReadAsOne:
        case CountRule::ZeroRepaired:
        case CountRule::AsStored:
        case CountRule::LocalContacts:
            set(image_.data(), countField(spec), n);
            break;
        case CountRule::Zdc1200Contacts:
            SetZdc1200ContactCount(count);
            break;
        default:
            break;  // derived from maps or records
    }
}

std::string CDMRDoc::listName(ListId list, int i) const {
    const ListSpec& spec = listSpec(list);
    if (spec.nameField.width == 0) return {};
    return std::string(nameView(spec, listRecord(list, i)));
}

void CDMRDoc::setListName(ListId list, int i, std::string_view text) {
    const ListSpec& spec = listSpec(list);
    if (spec.nameField.width == 0) return;
    const std::string name = text.empty() ? uniqueDefaultName(list, i) : std::string(text);
    std::uint8_t* place = listRecord(list, i) + spec.nameField.offset;
    if (spec.lengthPrefixed) {
        // The length byte tells how much of the text is kept: never more than the field
        // holds, and never half a double-byte character.
        const std::size_t kept = gbk::wholeCharPrefix(name, spec.nameField.width);
        std::memset(place, 0, spec.nameField.width);
        place[-1] = static_cast<std::uint8_t>(kept);
    }
    SetFixedText(name, spec.nameField.width, place);
}

std::string CDMRDoc::uniqueDefaultName(ListId list, int i) {
    const ListSpec& spec = listSpec(list);
    const DefaultName& rule = spec.defaultName;
    if (!rule.key) return {};
    std::string prefix = g_Setting.GetLangString(rule.key);
    if (rule.blank) prefix += ' ';
    const auto candidate = [&prefix](int n) { return prefix + std::to_string(n); };
    const int own = i + 1;
    if (!rule.search) return candidate(own);

    int bound = rule.bound;
    if (rule.boundRule == NameBound::ListCount) bound = listCount(list);
    if (rule.boundRule == NameBound::RadioCapacity) bound = g_Setting.nLContactCapacity;
    bound = std::max(bound, 1);

    // Which candidate numbers the other entries' names already carry.
    const int limit = std::max(bound, own);
    std::vector<char> taken(static_cast<std::size_t>(limit) + 1, 0);
    const auto mark = [&](int e) {
        if (e == i) return;
        if (int n = candidateNumber(nameView(spec, listRecord(list, e)), prefix, limit))
            taken[static_cast<std::size_t>(n)] = 1;
    };
    switch (rule.scope) {
        case NameScope::CountedEntries: {
            const int count = listCount(list);
            for (int e = 0; e < count; ++e) mark(e);
            break;
        }
        case NameScope::UsedSlots:
            for (int s = 0; s < spec.capacity; ++s)
                if (isDmrContactSlotUsed(s)) mark(s);
            break;
        case NameScope::AllRecords:
            for (int e = 0; e < spec.capacity; ++e) mark(e);
            break;
    }

    if (rule.ownNumberFirst && !taken[static_cast<std::size_t>(own)]) return candidate(own);
    for (int n = 1; n <= bound; ++n)
        if (!taken[static_cast<std::size_t>(n)]) return candidate(n);
    // Every number is taken: the last candidate, a duplicate.
    return candidate(bound);
}

void CDMRDoc::copyNextListRecord(ListId list, int i) {
    std::memmove(listRecord(list, i), listRecord(list, i + 1), listSpec(list).recordSize);
}

}  // namespace cw
