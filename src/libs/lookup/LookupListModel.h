#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The rows of one look-up list (codes, names, balances), as the pick list shows
// them in report view. The list is kept in ascending order of its key column
// (the first column of the product list, the name column of the ledger list),
// letter case ignored, so that a search by the start of a text is a binary
// search even over a whole product catalogue. A change that breaks the order
// marks the list unsorted; searches then walk it from the top. A row holds its
// cells' texts alone: the key column is compared letter case aside as it
// stands, no folded copy of it kept (a catalogue's codes would be held twice).
class LookupListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kMaxColumns = 3;
    struct Row {
        QString cells[kMaxColumns];
    };

    explicit LookupListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Removes every column and row (and the room the rows took) and makes the given columns.
    void resetColumns(const QStringList& captions);
    QString caption(int column) const { return captions_.value(column); }
    void setCaption(int column, const QString& caption);
    int count() const { return int(rows_.size()); }

    int keyColumn() const { return keyColumn_; }
    void setKeyColumn(int column);

    // Replaces the rows (their keys are made here) and sorts them, the old
    // rows let go of first and the new held in no more room than they take.
    void setRows(QVector<Row> rows);
    QString cell(int row, int column) const { return rows_.at(row).cells[column]; }
    void setCell(int row, int column, const QString& text);
    // Inserts at the place the key gives; returns the row.
    int insertSorted(Row row);
    // Inserts at the top (breaks the order).
    void insertAtTop(Row row);
    void removeAt(int row);

    bool isSorted() const { return sorted_; }
    void sort();
    // Swaps two columns: captions and every row's cells; the list is sorted again.
    void swapColumns(int a, int b);

    // The first row, in list order, whose key column begins with `text`
    // (letter case ignored), or -1.
    int findPrefix(const QString& text) const;
    // The first row, in list order, whose `column` equals `text`, or -1.
    int findExact(int column, const QString& text, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;

private:
    // The order of the key column: its texts case-folded, compared as they stand.
    bool keyLess(const Row& a, const Row& b) const {
        return a.cells[keyColumn_].compare(b.cells[keyColumn_], Qt::CaseInsensitive) < 0;
    }
    void sortRows();
    int lowerBound(const QString& key) const;

    QStringList captions_;
    QVector<Row> rows_;
    int keyColumn_ = 0;
    bool sorted_ = true;
};
