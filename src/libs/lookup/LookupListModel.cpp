#include "libs/lookup/LookupListModel.h"

#include <algorithm>

LookupListModel::LookupListModel(QObject* parent) : QAbstractTableModel(parent) {}

int LookupListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int LookupListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(captions_.size());
}

QVariant LookupListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= captions_.size()) return {};
    if (role == Qt::DisplayRole) return rows_.at(index.row()).cells[index.column()];
    return {};
}

QVariant LookupListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return captions_.value(section);
    return {};
}

void LookupListModel::resetColumns(const QStringList& captions) {
    beginResetModel();
    captions_ = captions.mid(0, kMaxColumns);
    // The rows' room goes too (clear() keeps it): a list loaded again after
    // its reset never holds the old rows and the new at once.
    QVector<Row>().swap(rows_);
    sorted_ = true;
    endResetModel();
}

void LookupListModel::setCaption(int column, const QString& caption) {
    if (column < 0 || column >= captions_.size()) return;
    captions_[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void LookupListModel::setKeyColumn(int column) {
    keyColumn_ = column;
    sorted_ = rows_.size() < 2;
}

void LookupListModel::setRows(QVector<Row> rows) {
    beginResetModel();
    QVector<Row>().swap(rows_);
    rows_ = std::move(rows);
    rows_.squeeze();
    sortRows();
    endResetModel();
}

void LookupListModel::setCell(int row, int column, const QString& text) {
    rows_[row].cells[column] = text;
    if (column == keyColumn_) sorted_ = false;
    emit dataChanged(index(row, column), index(row, column));
}

void LookupListModel::sortRows() {
    const auto less = [this](const Row& a, const Row& b) { return keyLess(a, b); };
    // Rows usually arrive in order already; sort only when they do not.
    if (!std::is_sorted(rows_.begin(), rows_.end(), less)) std::stable_sort(rows_.begin(), rows_.end(), less);
    sorted_ = true;
}

int LookupListModel::lowerBound(const QString& key) const {
    const auto before = [this](const Row& r, const QString& k) {
        return r.cells[keyColumn_].compare(k, Qt::CaseInsensitive) < 0;
    };
    return int(std::lower_bound(rows_.begin(), rows_.end(), key, before) - rows_.begin());
}

int LookupListModel::insertSorted(Row row) {
    if (!sorted_) {
        // The new row goes in at the top, then the whole list is put in order;
        // the sort is stable, so the new row leads the rows with its key.
        const QString key = row.cells[keyColumn_];
        insertAtTop(std::move(row));
        sort();
        return lowerBound(key);
    }
    const int at = lowerBound(row.cells[keyColumn_]);
    beginInsertRows(QModelIndex(), at, at);
    rows_.insert(at, std::move(row));
    endInsertRows();
    return at;
}

void LookupListModel::insertAtTop(Row row) {
    beginInsertRows(QModelIndex(), 0, 0);
    rows_.prepend(std::move(row));
    endInsertRows();
    sorted_ = rows_.size() < 2;
}

void LookupListModel::removeAt(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    rows_.remove(row);
    endRemoveRows();
}

void LookupListModel::sort() {
    if (sorted_) return;
    emit layoutAboutToBeChanged();
    sortRows();
    emit layoutChanged();
}

void LookupListModel::swapColumns(int a, int b) {
    if (a == b || a < 0 || b < 0 || a >= captions_.size() || b >= captions_.size()) return;
    beginResetModel();
    captions_.swapItemsAt(a, b);
    for (Row& r : rows_) std::swap(r.cells[a], r.cells[b]);
    sortRows();
    endResetModel();
}

int LookupListModel::findPrefix(const QString& text) const {
    const auto begins = [&](int i) { return rows_.at(i).cells[keyColumn_].startsWith(text, Qt::CaseInsensitive); };
    if (sorted_) {
        const int at = lowerBound(text);
        return at < rows_.size() && begins(at) ? at : -1;
    }
    for (int i = 0; i < rows_.size(); ++i)
        if (begins(i)) return i;
    return -1;
}

int LookupListModel::findExact(int column, const QString& text, Qt::CaseSensitivity cs) const {
    if (column < 0 || column >= kMaxColumns) return -1;
    if (column == keyColumn_ && sorted_) {
        for (int at = lowerBound(text);
             at < rows_.size() && rows_.at(at).cells[keyColumn_].compare(text, Qt::CaseInsensitive) == 0; ++at)
            if (rows_.at(at).cells[column].compare(text, cs) == 0) return at;
        return -1;
    }
    for (int i = 0; i < rows_.size(); ++i) {
        const QString& c = rows_.at(i).cells[column];
        if (c.size() == text.size() && c.compare(text, cs) == 0) return i;
    }
    return -1;
}
