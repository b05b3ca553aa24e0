#pragma once

#include "core/db/DataTable.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <map>

class Connection;

// The list beside the product window's pages (`dgprod`). It shows either a
// detached table (the groups, a search's finds, a list the Sort pop-up read)
// or every product's code and name ("Code", "Product") in name order, or,
// once sorted (the Sort pop-up), in the order of either column, either way.
//
// The products are never held whole: the list counts them once and reads the
// rows a page at a time as the view asks for them, over the name's unique
// index ("ORDER BY pName", or the key pCode): a page next to one held is read
// from its neighbour's first or last key, any other by its place. At most kHeldPages
// pages are kept; the one farthest from the page read last goes first. A
// product saved or deleted in the window changes the count by its one row and
// lets the held pages go, so that only the rows on the screen are read again.
class ProductListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPageRows = 256;
    static constexpr int kHeldPages = 16;

    explicit ProductListModel(QObject* parent = nullptr, int pageRows = kPageRows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The view's type-ahead. Over the products it never walks the rows: a text
    // the start of the column the list is in ascending order of finds the
    // first row holding it through the index (the rows before it counted);
    // any other column or order finds nothing.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

    // Shows the rows of a detached table, its column names as headings.
    void showTable(DataTable rows);
    // Shows every product through `conn` in name order: counted, the first
    // page read. Throws DbException (the list is then empty).
    void showProducts(Connection& conn);
    bool showsProducts() const { return conn_ != nullptr; }
    // The products shown in the order of their code (`byCode`) or name,
    // descending or not; the held pages go and the first is read. Only while
    // showsProducts(). Throws DbException.
    void sortProducts(bool byCode, bool descending);

    // A product saved (`added`: a new one) or deleted through the window: the
    // count follows, the held pages go and the list is in name order again.
    // Only while showsProducts().
    void productAdded() { changeCount(+1); }
    void productChanged() { changeCount(0); }
    void productRemoved() { changeCount(-1); }

    // The text of a cell ("" outside the list); a page not held is read.
    QString text(int row, int column) const;
    // The product rows held now (at most kHeldPages pages).
    int heldRows() const;

private:
    struct Page {
        QStringList codes;
        QStringList names;
    };
    const Page& page(int number) const;
    void readPage(int number) const;
    // Keeps a page read, letting the farthest go past kHeldPages.
    void hold(int number, Page page) const;
    void changeCount(int by);

    const int pageRows_;
    DataTable table_;
    Connection* conn_ = nullptr;
    int count_ = 0;
    bool byCode_ = false;
    bool descending_ = false;
    mutable std::map<int, Page> pages_;
};
