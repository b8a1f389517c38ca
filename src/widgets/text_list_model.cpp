/*
 * Serves a flat list model from a QStringList, with a per-row role map created only once a role
 * other than the text is set. The display and edit roles both read and write the text, and every
 * other role goes to the map. Each insertion or removal keeps the map as long as the text list
 * whenever the map exists. These changes are wrapped in the begin and end calls that views rely
 * on.
 */
#include "widgets/text_list_model.h"

namespace cw {

namespace {

bool isText(int role) {
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

}  // namespace

void TextListModel::append(const QStringList& texts) {
    // An empty list is skipped, since it would give an insertion range whose last row precedes its
    // first. Example: 3 rows plus 2 texts inserts rows 3..4.
    if (texts.isEmpty()) return;
    const auto first = static_cast<int>(texts_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(texts.size()) - 1);
    if (texts_.isEmpty())
        texts_ = texts;  // shared with the caller's list until either changes
    else
        texts_ += texts;
    // Pads the role map with empty rows so it stays aligned with the texts.
    if (!roles_.isEmpty()) roles_.resize(texts_.size());
    endInsertRows();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    // Rows out of range give an invalid QVariant.
    if (!index.isValid() || index.row() >= texts_.size()) return {};
    if (isText(role)) return texts_.at(index.row());
    if (roles_.isEmpty()) return {};
    return roles_.at(index.row()).value(role);
}

bool TextListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= texts_.size()) return false;
    if (isText(role)) {
        texts_[index.row()] = value.toString();
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    // Clearing a role with no map needs nothing; setting one creates the map, sized to every row.
    if (roles_.isEmpty()) {
        if (!value.isValid()) return true;
        roles_.resize(texts_.size());
    }
    if (value.isValid())
        roles_[index.row()].insert(role, value);
    else
        roles_[index.row()].remove(role);
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags TextListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool TextListModel::insertRows(int row, int count, const QModelIndex& parent) {
    // A row equal to the size appends at the end. A valid parent is refused because the list is
    // flat.
    if (parent.isValid() || count <= 0 || row < 0 || row > texts_.size()) return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    texts_.insert(row, count, QString());
    if (!roles_.isEmpty()) roles_.insert(row, count, {});
    endInsertRows();
    return true;
}

bool TextListModel::removeRows(int row, int count, const QModelIndex& parent) {
    // The whole range must lie inside the list, otherwise nothing is removed.
    if (parent.isValid() || count <= 0 || row < 0 || row + count > texts_.size()) return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    texts_.remove(row, count);
    if (!roles_.isEmpty()) roles_.remove(row, count);
    endRemoveRows();
    return true;
}

}  // namespace cw
