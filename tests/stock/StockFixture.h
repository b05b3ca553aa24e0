#pragma once

#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/state/ProgramState.h"
#include "support/RecalledVoucherCases.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <deque>

// A company with two products and three batches, no voucher. Each batch holds
// 100 base units of opening stock in depot 1 from 1 April 2000 (its "OS"
// movement, its OPS and running stock agree), so P1 holds 200.
//   P1 "Paracetamol" (maker "Acme Labs"): B1 (bar code 555, sales 12.5, purchase 10),
//                                          B2 (expiry earlier, sales 6, purchase 4)
//   P2 "Zinc Syrup": Z1 (bar code 777, cf 10: sales 200 per pack, purchase 150)
class Connection;
class VoucherEntryWindow;
// Counters II and IR at 0, the settings ledgers TTD and TFD named, every ledger
// balance 0.
void resetInternalVouchers(Connection& conn);

class StockDbTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override;

    static QVariant value(const QString& sql, const QVariantList& params = {});
    static QString text(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toString(); }
    // "product stock|batch stock" of a product batch.
    static QString stockOf(const QString& product, const QString& batch);
    // The sum of one Inventory column over all rows of the batch.
    static QString movedIn(const QString& column, const QString& product, const QString& batch);
    // The batch's opening stock in depot 1 set to `units` base units (its
    // movement, OPS and running stock, and its product's stock): before any
    // voucher moves the batch.
    static void holdOpeningStock(const QString& product, const QString& batch, const QString& units);

private:
    // Amounts count at the company's decimals: the template's 3 while a test runs.
    Restore<qint16> keepDecimals_{gDecimalPlaces};
};

// A stock voucher window's recalled-document case: `reopen` opens the window
// afresh, `enterAndSave` types the voucher and saves it, `shown` reads what the
// window then shows and prints. The voucher is recalled by typing its number,
// 1, and saved again by Edit and Save with no message in `boxes`.
RecalledDocument recalledStockVoucher(const char* what, std::function<VoucherEntryWindow*()> reopen,
                                      std::function<void()> enterAndSave, std::function<QStringList()> shown,
                                      QStringList& boxes);

// The ledger list: each showing picks the next name queued.
class PickingLedgerList : public AccountLookup {
public:
    explicit PickingLedgerList(Connection& c) : conn_(c) {}
    std::deque<QString> picks;
    QStringList updated;
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override {
        selected_.clear();
        if (picks.empty()) return;
        selected_ = picks.front();
        picks.pop_front();
    }
    void showBalance() override {}
    void Hide() override {}
    void AddItem(const QString&, const QString&) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString& code, const QString&) override { updated << code; }
    QVariant GetSelectedCode() override { return selected_.isEmpty() ? QVariant() : GetCode(selected_); }
    QVariant GetSelectedName() override { return selected_.isEmpty() ? QVariant() : QVariant(selected_); }
    QVariant GetCode(const QString& name) override {
        const QVariant v = conn_.scalar(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE LedName = ?"), {name});
        return v.isNull() ? QVariant(QString()) : v;
    }
    QVariant GetName(const QString& code) override {
        const QVariant v = conn_.scalar(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = ?"), {code});
        return v.isNull() ? QVariant(QString()) : v;
    }
    void MoveMe(int, int, int) override {}
    QString AccBalance(const QString&) override { return QString(); }

private:
    Connection& conn_;
    QString selected_;
};
