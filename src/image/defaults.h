#pragma once
// What a new configuration image holds. CDMRDoc::InitDefaults writes it (defaults.cpp); the
// per-record writers it uses are the same ones the pages' Add commands call, so an added entry
// looks like a default one.

#include <string>

namespace cw {

class Clock;

// Today's date as the image keeps it in ProgramDate ("%Y-%m-%d", local time).
std::string programDateText(Clock& clock);

// Digits a key of type 1 holds; the configured default key is packed up to this many.
inline constexpr int kDefaultKeyDigits = 14;

}  // namespace cw
