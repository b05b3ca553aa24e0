#include "libs/lookup/ClsAccount.h"

#include "core/hooks/OwedListRows.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "libs/lookup/LookupFailure.h"
#include "libs/lookup/LookupListModel.h"
#include "libs/lookup/frmListProduct.h"

#include <QLineEdit>
#include <QTreeView>

#include <limits>

namespace {

bool fitsInt16(long v) { return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max(); }

void requireOpen(Connection* conn) {
    if (!conn || !conn->isOpen())
        throw DbException(DbError{0, QStringLiteral("The connection to the company database is not open."), {}});
}

}  // namespace

QString ClsAccount::balanceText(Money b) {
    if (b.isPositive()) return b.toString(2) + QStringLiteral(" Dr");
    if (b.isNegative()) return QLatin1Char('(') + (-b).toString(2) + QStringLiteral(") Cr");
    return QStringLiteral("0.00");
}

void ClsAccount::Loaditems(const QString& master, const QString& code, const QString& name) {
    frmListProduct* w = frmListProduct::instance();
    LookupListModel* list = w->ledgerList();
    list->resetColumns({QStringLiteral("Ledger Code"), QStringLiteral("Ledger Name"), QStringLiteral("Balance")});
    list->setKeyColumn(1);
    w->setColumnWidth(w->LVLedgerName, 0, 0);
    try {
        requireOpen(conn_);
        // Every ledger with its balance, read by name from AccountLedger, in one query.
        const QString c = Connection::quoteIdentifier(code);
        const QString n = Connection::quoteIdentifier(name);
        const QString sql =
            QStringLiteral("SELECT m.%1, m.%2, a.`Balance`, a.`LedName` IS NOT NULL FROM %3 m "
                           "LEFT JOIN `AccountLedger` a ON a.`LedName` = m.%2 ORDER BY m.%1")
                .arg(c, n, Connection::quoteIdentifier(master));
        const Recordset rs = conn_->openRecordset(sql);
        w->LVLedgerName->hide();
        const DataTable& table = rs.table();
        QVector<LookupListModel::Row> rows;
        rows.reserve(table.rowCount());
        for (int i = 0; i < table.rowCount(); ++i) {
            const QVector<QVariant>& r = table.row(i);
            LookupListModel::Row row;
            row.cells[0] = r.at(0).toString();
            row.cells[1] = r.at(1).toString();
            if (row.cells[0].isEmpty() || row.cells[1].isEmpty()) continue;
            row.cells[2] = Val(r.at(3)) != 0 ? balanceText(Money::fromVariant(r.at(2))) : QString();
            rows.append(std::move(row));
        }
        list->setRows(std::move(rows));
        w->LVLedgerName->show();
    } catch (const std::exception& e) {
        showLookupFailure(e);
    }
}

QString ClsAccount::AccBalance(const QString& name) {
    requireOpen(conn_);
    const std::optional<Money> balance = storedBalance(*conn_, name);
    return balance ? balanceText(*balance) : QString();
}

void ClsAccount::showLedgers(bool lastRow) {
    frmListProduct* w = frmListProduct::instance();
    if (w->isVisible()) return;  // already showing: this call has nothing to do
    w->fraProduct->hide();
    w->fraLedger->show();
    w->txtLedger->clear();
    LookupListModel* list = w->ledgerList();
    if (list->count() == 0) return;
    // The balances as they stand now: any window's posting since the load
    // shows; the names of rows a save's read could not bring are read first.
    if (conn_ && conn_->isOpen()) {
        if (OwedListRows::any()) readOwedListRows(*conn_);
        const QHash<QString, Money> balances = storedBalances(*conn_);
        for (int r = 0; r < list->count(); ++r) {
            const auto b = balances.constFind(list->cell(r, 1));
            if (b != balances.cend() && list->cell(r, 2) != balanceText(*b)) list->setCell(r, 2, balanceText(*b));
        }
    }
    const int row = lastRow ? list->count() - 1 : 0;
    w->highlightRow(w->LVLedgerName, row);
    // The box takes the name of the highlighted ledger (with the balance view,
    // the last ledger that has a name).
    int named = row;
    while (lastRow && named > 0 && list->cell(named, 1).isEmpty()) --named;
    if (!list->cell(named, 1).isEmpty()) {
        w->txtLedger->setText(list->cell(named, 1));
        w->txtLedger->selectAll();
        w->GetColWidth(2);
        w->setWindowWidth(w->listWidth(w->LVLedgerName));
    }
    w->showModally();
}

void ClsAccount::Show() {
    try {
        showLedgers(false);
    } catch (const std::exception& e) {
        showLookupFailure(e);
    }
}

void ClsAccount::showBalance() {
    try {
        showLedgers(true);
    } catch (const std::exception& e) {
        showLookupFailure(e);
    }
}

void ClsAccount::Hide() {
    frmListProduct* w = frmListProduct::instance();
    w->SaveColWidth(2);
    w->hide();
}

void ClsAccount::AddItem(const QString& code, const QString& name) {
    try {
        LookupListModel::Row row;
        row.cells[0] = code;
        row.cells[1] = name;
        row.cells[2] = QStringLiteral("0.00");
        frmListProduct::instance()->ledgerList()->insertSorted(std::move(row));
    } catch (const std::exception& e) {
        showLookupFailure(e);
    }
}

void ClsAccount::DeleteItem(const QString& code) {
    try {
        frmListProduct* w = frmListProduct::instance();
        const int row = w->ledgerList()->findExact(0, code);
        if (row < 0) return;
        // A hidden list is highlighted as it is shown; only a shown one is moved here.
        if (w->isVisible()) w->highlightRow(w->LVLedgerName, row);
        w->ledgerList()->removeAt(row);
    } catch (const std::exception& e) {
        showLookupFailure(e);
    }
}

void ClsAccount::UpdateItem(const QString& code, const QString& name) {
    updateRow(code, name, [&] { return AccBalance(name); });
}

void ClsAccount::UpdateItemWithBalance(const QString& code, const QString& name, const std::optional<Money>& balance) {
    updateRow(code, name, [&] { return balance ? balanceText(*balance) : QString(); });
}

void ClsAccount::updateRow(const QString& code, const QString& name, const std::function<QString()>& balanceOf) {
    try {
        frmListProduct* w = frmListProduct::instance();
        LookupListModel* list = w->ledgerList();
        const int row = list->findExact(0, code);
        if (row < 0) return;
        // A hidden list is highlighted as it is shown; only a shown one is moved here.
        if (w->isVisible()) w->highlightRow(w->LVLedgerName, row);
        const QString balance = balanceOf();
        // The list is not put in order again until the next load.
        list->setCell(row, 1, name);
        list->setCell(row, 2, balance);
    } catch (const std::exception& e) {
        showLookupFailure(e);
    }
}

QVariant ClsAccount::GetSelectedCode() {
    lastCode_ = frmListProduct::instance()->SelectedCode;
    return lastCode_;
}

QVariant ClsAccount::GetSelectedName() {
    lastName_ = frmListProduct::instance()->SelectedName;
    return lastName_;
}

QVariant ClsAccount::GetCode(const QString& name) {
    if (name.trimmed().isEmpty()) return QString(QLatin1String(""));
    LookupListModel* list = frmListProduct::instance()->ledgerList();
    const int row = list->findExact(1, name);
    if (row < 0 || list->cell(row, 1) != name) return QString(QLatin1String(""));
    return list->cell(row, 0);
}

QVariant ClsAccount::GetName(const QString& code) {
    if (code.trimmed().isEmpty()) return QString(QLatin1String(""));
    LookupListModel* list = frmListProduct::instance()->ledgerList();
    const int row = list->findExact(0, code);
    return row < 0 ? QString(QLatin1String("")) : list->cell(row, 1);
}

void ClsAccount::MoveMe(int l, int t, int w) {
    const long listWidth = 2L * w + 10;
    if (!fitsInt16(l) || !fitsInt16(t) || !fitsInt16(w) || !fitsInt16(listWidth))
        throw ConversionError(QStringLiteral("Overflow"));
    frmListProduct* f = frmListProduct::instance();
    f->moveTo(l, t);
    f->setColumnWidth(f->LVLedgerName, 1, w);
    f->setColumnWidth(f->LVLedgerName, 2, w);
    f->setListWidth(f->LVLedgerName, double(listWidth));
    f->setWindowWidth(double(listWidth));
}
