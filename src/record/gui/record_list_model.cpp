/*
 * Presents the settings object's record table to a Qt table view without copying it:
 * setRowCountShown picks how many leading entries are visible, and data and headerData turn a row
 * and column into centered text through the record-column helpers, reading entries by index.
 */
#include "record/gui/record_list_model.h"

#include "record/record_columns.h"
#include "record/record_setting.h"
#include "widgets/qt_text.h"

namespace cw {

RecordListModel::RecordListModel(const CRecordSetting& setting, QObject* parent)
    : QAbstractTableModel(parent), setting_(setting) {}

void RecordListModel::setRowCountShown(int rows) {
    beginResetModel();
    // Kept within the table: asking for 50 rows of a 30-entry table shows 30, and a negative count
    // shows none. The reset also drops any select-all check.
    rows_ = std::clamp(rows, 0, setting_.Records.count());
    allChecked_ = false;
    endResetModel();
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int RecordListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRecordColumnCount;
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    return qtext(
        recordCellText(setting_, setting_.Records[index.row()], index.row(), index.column()));
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    return qtext(recordColumnHeader(setting_, section));
}

}  // namespace cw
