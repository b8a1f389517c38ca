#pragma once
// A drop-down's entries as a plain list of texts, filled in one step: a long list costs one
// row insertion rather than an item object per entry, and lists filled from the same texts
// share them. Whatever else is set on an entry (an icon, user data) is kept with it, as the
// drop-down's own model does.

#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>

namespace cw {

class TextListModel : public QAbstractListModel {
  public:
    explicit TextListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // Appends `texts` as one insertion.
    void append(const QStringList& texts);
    const QStringList& texts() const { return texts_; }
    // Whether any entry holds more than its text.
    bool hasOtherRoles() const { return !roles_.isEmpty(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

  private:
    QStringList texts_;
    QList<QMap<int, QVariant>> roles_;  // per row; empty until a role other than the text is set
};

}  // namespace cw
