#include "widgets/combo_fill.h"

#include <QComboBox>

#include "settings/lang_list.h"
#include "widgets/qt_text.h"

namespace cw {

void fillCombo(QComboBox* box, const std::vector<std::string>& entries) {
    box->clear();
    for (const std::string& e : entries) box->addItem(qtext(e));
}

void fillComboFromLanguage(QComboBox* box, std::string_view section, int max) {
    fillCombo(box, langItemsUntilEmpty(section, max));
}

void fillComboNumbers(QComboBox* box, int first, int last, int step) {
    fillCombo(box, numberItems(first, last, step));
}

}  // namespace cw
