#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <QVector>

#include <functional>
#include <string>
#include <vector>

// The rows of one look-up list (codes, names, balances), as the pick list shows
// them in report view. The list is kept in ascending order of its key column
// (the first column of the product list, the name column of the ledger list),
// letter case ignored, so that a search by the start of a text is a binary
// search even over a whole product catalogue. A change that breaks the order
// marks the list unsorted; searches then walk it from the top.
//
// The rows are held compactly: every row's cells lie in one UTF-8 block, each
// cell its byte length then its bytes, and a row is the offset of its first
// cell in the block with the pairs of bytes it holds (a product of a code and
// a name takes some 45 bytes). No folded copy of a key is kept: keys are
// compared letter case aside as they stand, bytes folded as ASCII where both
// texts are ASCII, QString's case-insensitive comparison for the rest, so the
// order is QString's.
//
// A filter narrows what the view sees to the rows whose code or name holds a
// text: the view's rows are then the matching rows alone, in list order. Every
// row number of this class's own interface (cell, findPrefix, ...) is a row of
// the whole list; viewRow and listRow turn one into the other.
class LookupListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kMaxColumns = 3;
    // One row as it is handed in (setRows, insertSorted).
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

    // Replaces the rows and sorts them, the old rows let go of first and the
    // new held in no more room than they take.
    void setRows(QVector<Row> rows);
    // The same a row at a time, as a query hands them over: beginRows lets go
    // of the old rows, appendRow adds one at the end, endRows sorts the list
    // and gives back the room the block did not need. `expected` reserves
    // room for that many rows (0: unknown).
    void beginRows(int expected = 0);
    void appendRow(const QString& first, const QString& second = QString(), const QString& third = QString());
    // The same of two cells given as their UTF-8 bytes (a query's raw text), the third empty.
    void appendRowUtf8(QByteArrayView first, QByteArrayView second);
    void endRows();
    // Room for `rows` rows in all (between beginRows and endRows).
    void reserveRows(int rows) { if (rows > 0) rows_.reserve(std::size_t(rows)); }

    QString cell(int row, int column) const;
    // The `keep` cells of `column` that `width` (a cell's UTF-8 bytes to its
    // drawn width, near enough to rank them) ranks widest, widest first, for
    // the caller to measure exactly: the rows are read as they are held, and a
    // QString is made only of the cells kept.
    QStringList widestCells(int column, const std::function<int(QByteArrayView)>& width, int keep) const;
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

    // ---- the filter ------------------------------------------------------------------
    // Shows the view only the rows whose first or second column holds `text`
    // (letter case ignored); an empty text shows every row again. Returns the
    // first row shown (a list row), -1 when none is. A change of the rows'
    // number or order (insert, remove, sort, reset) shows every row again.
    //
    // The filter finds its rows as the view comes to them: setFilter looks
    // through the list until it has a page of matching rows (or to the end),
    // and the view's fetchMore, as it is scrolled down to the last of them,
    // looks on for the next page. A text that nearly every row holds is thus
    // answered as fast as a rare one, and the view and the filter hold nothing
    // for the rows not reached.
    int setFilter(const QString& text);
    bool isFiltered() const { return filtered_; }
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Whether the filter shows list row `row` (reached yet or not).
    bool rowShown(int row) const;
    // The view's row of a list row (-1 when the filter hides it or the view
    // has not reached it yet), and the list row of a view's row (-1 when
    // there is none).
    int viewRow(int row) const;
    int listRow(int viewRow) const;
    // The first list row at or after `row` that the filter shows, or -1.
    int firstShownFrom(int row) const;
    // The view's row of list row `row`, the filter's look brought on through
    // it first; -1 when the filter hides it.
    int revealRow(int row);
    // The list row `step` rows of the view from list row `row` (the first
    // row shown when `row` is -1 and `step` is forward), looking on past the
    // last row reached when stepping forward; -1 when there is none.
    int stepShown(int row, int step);
    // How many rows the filter shows in all, reached yet or not (every row
    // without a filter): the rows not looked at yet are counted, holding
    // nothing, once, when it is first asked.
    int shownCount() const;
    // Looks on until the view holds `viewRows` rows (or the filter's last).
    void revealViewRows(int viewRows);

private:
    struct Text {
        const char* p;
        int n;
    };
    // A row: its offset in the block, the top bit of the low word marking a
    // row with a byte beyond ASCII (a block past 2 GB is refused,
    // std::length_error); the high word the pairs of neighbouring bytes its
    // first two cells hold (every bit for a row beyond ASCII), so that the
    // filter passes over the rows that cannot hold its text without reading them.
    using Entry = quint64;
    static constexpr quint32 kWide = 0x80000000u;
    static constexpr quint32 kOffset = 0x7fffffffu;
    static Entry entryAt(const std::string& block, std::size_t at, bool wide);

    Text text(int row, int column) const;
    Entry append(const QByteArray* cells);
    Entry append(const QString* cells);
    int rowBytes(int row) const;
    void dropRowBytes(int row);
    void compactIfSparse();
    void clearFilterForChange();
    bool keyLess(Entry a, Entry b) const;
    void sortRows();
    int lowerBound(const QByteArray& key) const;

    QStringList captions_;
    std::string block_;
    std::vector<Entry> rows_;
    std::size_t unused_ = 0;  // bytes of the block no row points at any more
    int keyColumn_ = 0;
    bool sorted_ = true;
    bool matches(std::size_t row) const;
    bool holdsFilter(std::size_t row) const;  // matches, the pairs of bytes aside
    // Looks on from the first row not yet looked at, until `matches` more
    // rows are shown or list row `through` is passed (or the end).
    void lookOn(std::size_t matches, int through, bool inReset);

    bool filtered_ = false;
    QString filterText_;
    QByteArray filterFolded_;  // the text folded, when it is ASCII
    bool filterAscii_ = false;
    int filterAnchor_ = -1;
    quint32 filterPairs_ = 0;  // the pairs of bytes of the folded text (none beyond ASCII)
    std::size_t looked_ = 0;  // the list rows the filter has looked at, from the top
    std::vector<int> shown_;  // the rows looked at that the filter shows, ascending
    mutable int shownTotal_ = -1;  // shownCount, once counted
};
