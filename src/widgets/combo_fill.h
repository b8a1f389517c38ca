#pragma once
// Filling a drop-down list: from a list of texts, from a language list section up to its
// first empty entry, or from a range of numbers. One definition for every page and dialog.

#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;

namespace cw {

// Replaces the entries of `box` with `entries` (GBK texts), in order.
void fillCombo(QComboBox* box, const std::vector<std::string>& entries);

// The widget texts of `entries` (GBK texts), in order.
QStringList comboTexts(const std::vector<std::string>& entries);

// Replaces the entries of `box` with `texts` in one step (the current entry becomes the
// first, as when the entries are added one by one). Lists of kTextListLength entries or more
// are kept as plain texts: drop-downs given the same list share them.
constexpr qsizetype kTextListLength = 64;
void setComboTexts(QComboBox* box, const QStringList& texts);

// Replaces the entries of `box` with entries 0, 1, 2 ... of a language list section up to
// the first empty one, at most `max` of them.
void fillComboFromLanguage(QComboBox* box, std::string_view section, int max = 256);

// Replaces the entries of `box` with the numbers first, first + step, ... up to last.
void fillComboNumbers(QComboBox* box, int first, int last, int step = 1);

}  // namespace cw
