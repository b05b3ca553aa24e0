#include "masters/ProductListModel.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace {

const QStringList& productCaptions() {
    static const QStringList captions{QStringLiteral("Code"), QStringLiteral("Product")};
    return captions;
}

}  // namespace

ProductListModel::ProductListModel(QObject* parent, int pageRows)
    : QAbstractTableModel(parent), pageRows_(std::max(1, pageRows)) {}

int ProductListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return conn_ ? count_ : table_.rowCount();
}

int ProductListModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return conn_ ? int(productCaptions().size()) : table_.columnCount();
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return text(index.row(), index.column());
}

QVariant ProductListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return conn_ ? productCaptions().value(section) : table_.columnName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QModelIndexList ProductListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                        Qt::MatchFlags flags) const {
    if (!conn_) return QAbstractTableModel::match(start, role, value, hits, flags);
    const int column = start.column();
    const QString wanted = value.toString();
    const Qt::MatchFlags how = flags & Qt::MatchTypeMask;
    if (descending_ || column != (byCode_ ? 0 : 1) || role != Qt::DisplayRole || wanted.isEmpty() ||
        (how != Qt::MatchStartsWith && how != Qt::MatchFixedString) || hits == 0)
        return {};
    const QString key = byCode_ ? QStringLiteral("pCode") : QStringLiteral("pName");
    try {
        const int row =
            conn_->scalar(QStringLiteral("SELECT COUNT(*) FROM product WHERE ") + key + QStringLiteral(" < ?"), {wanted})
                .toInt();
        if (row >= count_) return {};
        // The found row's page, when not held, read from the text on the index
        // both ways rather than counted to again.
        const int number = row / pageRows_;
        if (pages_.find(number) == pages_.end()) {
            Page p;
            const QString select = QStringLiteral("SELECT pCode, pName FROM product WHERE ") + key;
            for (Recordset rs = conn_->openRecordset(select + QStringLiteral(" < ? ORDER BY ") + key +
                                                         QStringLiteral(" DESC LIMIT ?"),
                                                     {wanted, row % pageRows_});
                 !rs.eof(); rs.moveNext()) {
                p.codes.prepend(rs.value(0).toString());
                p.names.prepend(rs.value(1).toString());
            }
            for (Recordset rs = conn_->openRecordset(select + QStringLiteral(" >= ? ORDER BY ") + key +
                                                         QStringLiteral(" LIMIT ?"),
                                                     {wanted, pageRows_ - row % pageRows_});
                 !rs.eof(); rs.moveNext()) {
                p.codes << rs.value(0).toString();
                p.names << rs.value(1).toString();
            }
            hold(number, std::move(p));
        }
        const QString found = text(row, column);
        const bool holds = how == Qt::MatchStartsWith ? found.startsWith(wanted, Qt::CaseInsensitive)
                                                      : found.compare(wanted, Qt::CaseInsensitive) == 0;
        if (!holds) return {};
        return {index(row, column)};
    } catch (const std::exception&) {
        return {};
    }
}

void ProductListModel::showTable(DataTable rows) {
    beginResetModel();
    conn_ = nullptr;
    count_ = 0;
    pages_.clear();
    table_ = std::move(rows);
    endResetModel();
}

void ProductListModel::showProducts(Connection& conn) {
    beginResetModel();
    table_ = DataTable();
    pages_.clear();
    conn_ = nullptr;
    count_ = 0;
    byCode_ = descending_ = false;
    try {
        const int counted = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM product")).toInt();
        conn_ = &conn;
        count_ = counted;
        if (count_ > 0) readPage(0);
    } catch (...) {
        conn_ = nullptr;
        count_ = 0;
        pages_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void ProductListModel::sortProducts(bool byCode, bool descending) {
    if (!conn_) return;
    beginResetModel();
    byCode_ = byCode;
    descending_ = descending;
    pages_.clear();
    try {
        if (count_ > 0) readPage(0);
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

void ProductListModel::changeCount(int by) {
    if (!conn_) return;
    beginResetModel();
    count_ = std::max(0, count_ + by);
    byCode_ = descending_ = false;
    pages_.clear();
    endResetModel();
}

QString ProductListModel::text(int row, int column) const {
    if (row < 0 || column < 0) return {};
    if (!conn_) return table_.value(row, column).toString();
    if (row >= count_ || column > 1) return {};
    const Page& p = page(row / pageRows_);
    const int at = row % pageRows_;
    const QStringList& cells = column == 0 ? p.codes : p.names;
    return at < cells.size() ? cells.at(at) : QString();
}

int ProductListModel::heldRows() const {
    int n = 0;
    for (const auto& [number, p] : pages_) n += int(p.codes.size());
    return n;
}

const ProductListModel::Page& ProductListModel::page(int number) const {
    const auto held = pages_.find(number);
    if (held != pages_.end()) return held->second;
    try {
        readPage(number);
    } catch (const std::exception&) {
        // A page the server would not give shows empty; showProducts reads it again.
        pages_[number] = Page{};
    }
    return pages_.at(number);
}

void ProductListModel::readPage(int number) const {
    // The page before, held whole, or the page after give where this one
    // starts or ends on the key's index; any other page is read by its place.
    const QString key = byCode_ ? QStringLiteral("pCode") : QStringLiteral("pName");
    const QString order = QStringLiteral(" ORDER BY ") + key + (descending_ ? QStringLiteral(" DESC") : QString());
    const QString against = QStringLiteral(" ORDER BY ") + key + (descending_ ? QString() : QStringLiteral(" DESC"));
    const QString select = QStringLiteral("SELECT pCode, pName FROM product");
    const auto keys = [this](const Page& p) -> const QStringList& { return byCode_ ? p.codes : p.names; };
    const auto before = pages_.find(number - 1);
    const auto after = pages_.find(number + 1);
    Page p;
    const auto take = [&p](Recordset rs, bool backward) {
        for (; !rs.eof(); rs.moveNext()) {
            if (backward) {
                p.codes.prepend(rs.value(0).toString());
                p.names.prepend(rs.value(1).toString());
            } else {
                p.codes << rs.value(0).toString();
                p.names << rs.value(1).toString();
            }
        }
    };
    if (before != pages_.end() && before->second.codes.size() == pageRows_) {
        take(conn_->openRecordset(select + QStringLiteral(" WHERE ") + key + (descending_ ? QStringLiteral(" < ?") : QStringLiteral(" > ?")) + order +
                                      QStringLiteral(" LIMIT ?"),
                                  {keys(before->second).last(), pageRows_}),
             false);
    } else if (after != pages_.end() && !after->second.codes.isEmpty()) {
        take(conn_->openRecordset(select + QStringLiteral(" WHERE ") + key + (descending_ ? QStringLiteral(" > ?") : QStringLiteral(" < ?")) +
                                      against + QStringLiteral(" LIMIT ?"),
                                  {keys(after->second).first(), pageRows_}),
             true);
    } else {
        take(conn_->openRecordset(select + order + QStringLiteral(" LIMIT ? OFFSET ?"),
                                  {pageRows_, qlonglong(number) * pageRows_}),
             false);
    }
    hold(number, std::move(p));
}

void ProductListModel::hold(int number, Page page) const {
    pages_[number] = std::move(page);
    while (int(pages_.size()) > kHeldPages) {
        auto farthest = pages_.begin();
        if (std::abs(std::prev(pages_.end())->first - number) > std::abs(farthest->first - number))
            farthest = std::prev(pages_.end());
        pages_.erase(farthest);
    }
}
