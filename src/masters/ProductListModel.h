#pragma once

#include "core/db/DataTable.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <map>

class Connection;

// The list beside the product window's pages (`dgprod`). It shows either a
// detached table (the groups, a search's finds, a list the Sort pop-up read)
// or every product's code and name ("Code", "Product") in name order.
//
// The products are never held whole: the list counts them once and reads the
// rows a page at a time as the view asks for them, over the name's unique
// index ("ORDER BY pName"): a page next to one held is read from its
// neighbour's first or last name, any other by its place. At most kHeldPages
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

    // Shows the rows of a detached table, its column names as headings.
    void showTable(DataTable rows);
    // Shows every product through `conn`: counted, the first page read. Throws
    // DbException (the list is then empty).
    void showProducts(Connection& conn);
    bool showsProducts() const { return conn_ != nullptr; }

    // A product saved (`added`: a new one) or deleted through the window: the
    // count follows and the held pages go. Only while showsProducts().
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
    void changeCount(int by);

    const int pageRows_;
    DataTable table_;
    Connection* conn_ = nullptr;
    int count_ = 0;
    mutable std::map<int, Page> pages_;
};
