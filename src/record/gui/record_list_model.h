#pragma once
// The record list's model: a view over the record table of the settings object. Row i is
// entry i; a cell's text is made when the view asks for it, so a list of 100,000 calls costs
// no more to fill than one of ten.

#include <QAbstractTableModel>

namespace cw {

class CRecordSetting;

class RecordListModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit RecordListModel(const CRecordSetting& setting, QObject* parent = nullptr);

    // Shows the first `rows` entries of the table (0: the list is empty). Every row starts
    // unchecked.
    void setRowCountShown(int rows);
    int rowCountShown() const { return rows_; }

    // The check state of every row at once (the hidden select-all and select-none buttons).
    void setAllChecked(bool checked) { allChecked_ = checked; }
    bool isChecked(int row) const { return row >= 0 && row < rows_ && allChecked_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const CRecordSetting& setting_;
    int rows_ = 0;
    bool allChecked_ = false;
};

}  // namespace cw
