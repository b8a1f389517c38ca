#include "widgets/combo_fill.h"

#include <QComboBox>
#include <QStandardItemModel>

#include "settings/lang_list.h"
#include "widgets/qt_text.h"
#include "widgets/text_list_model.h"

namespace cw {

QStringList comboTexts(const std::vector<std::string>& entries) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& e : entries) texts << qtext(e);
    return texts;
}

void setComboTexts(QComboBox* box, const QStringList& texts) {
    box->clear();
    auto* list = dynamic_cast<TextListModel*>(box->model());
    // A long list replaces the drop-down's own model with a plain list of texts (a short one
    // costs less to add than a model costs to change); a model set by someone else stays,
    // filled entry by entry.
    if (!list && texts.size() >= kTextListLength && box->model()->parent() == box &&
        dynamic_cast<QStandardItemModel*>(box->model())) {
        list = new TextListModel(box);
        box->setModel(list);
    }
    if (list)
        list->append(texts);
    else
        box->addItems(texts);
}

void fillCombo(QComboBox* box, const std::vector<std::string>& entries) {
    setComboTexts(box, comboTexts(entries));
}

void fillComboFromLanguage(QComboBox* box, std::string_view section, int max) {
    fillCombo(box, langItemsUntilEmpty(section, max));
}

void fillComboNumbers(QComboBox* box, int first, int last, int step) {
    fillCombo(box, numberItems(first, last, step));
}

}  // namespace cw
