#pragma once

#include "core/hooks/LookupList.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class Connection;

// The ledger side of the look-up library: every ledger's code, name and balance
// text in memory (the ledger list of the shared window frmListProduct), a pick
// list of ledgers by name with each balance beside it, translation between codes
// and names, and a ledger's balance as text with its debit or credit mark.
//
// Balance text: b > 0 "1250.50 Dr", b < 0 "(75.00) Cr", 0 or none "0.00"; a name
// no ledger has gives empty text. Loading reads every ledger with its balance in
// one query. Look-ups and upkeep match the exact code or name, never the start
// of one. Failures are shown in an information box titled "Corvena", except
// those of AccBalance and MoveMe, which reach the caller.
class ClsAccount : public AccountLookup {
public:
    ClsAccount() = default;

    void setConnection(Connection* conn) override { conn_ = conn; }
    Connection* connection() const { return conn_; }

    void Loaditems(const QString& master, const QString& code, const QString& name) override;
    void Show() override;
    // As Show, with the last ledger highlighted.
    void showBalance() override;
    void Hide() override;
    void AddItem(const QString& code, const QString& name) override;
    void DeleteItem(const QString& code) override;
    void UpdateItem(const QString& code, const QString& name) override;
    void UpdateItemWithBalance(const QString& code, const QString& name, const std::optional<Money>& balance) override;
    QVariant GetSelectedCode() override;
    QVariant GetSelectedName() override;
    // The code of the ledger whose name is exactly `name` (letter case included).
    QVariant GetCode(const QString& name) override;
    // The name of the ledger whose code is `code` (letter case ignored).
    QVariant GetName(const QString& code) override;
    // Throws ConversionError("Overflow") when 2 × w + 10 leaves the 16-bit range.
    void MoveMe(int l, int t, int w) override;
    // Throws DbException when the balance cannot be read.
    QString AccBalance(const QString& name) override;

    // The balance text of a stored balance.
    static QString balanceText(Money balance);

private:
    void showLedgers(bool lastRow);
    // UpdateItem's work, the balance text asked only once the row is found.
    void updateRow(const QString& code, const QString& name, const std::function<QString()>& balanceOf);

    Connection* conn_ = nullptr;
    QVariant lastCode_;
    QVariant lastName_;
};
