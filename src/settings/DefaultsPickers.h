#pragma once

#include "settings/CompanyDefaults.h"

#include <QList>

#include <array>
#include <optional>

class BCombo;
class Connection;
class QRadioButton;
class QTabWidget;
class QWidget;

// The pick lists of the company defaults, as the settings window's defaults
// page and the default settings window show them.
namespace DefaultsPickers {

// Empties the list and adds the items (text shown, key as ItemText).
void fill(BCombo* list, const QList<CompanyDefaults::Item>& items);
// Selects the item whose key is the code; nothing when there is no code.
void selectKey(BCombo* list, const std::optional<QString>& code);
// The cash and bank lists filled and their stored ledgers selected.
void fillLedgers(Connection& conn, BCombo* cash, BCombo* bank);
// The choices the lists show: each list's key (the depot's number) of the item
// whose text it shows; empty (no depot) when it shows no text.
CompanyDefaults::Choice choice(BCombo* cash, BCombo* bank, BCombo* depot, BCombo* salesman, bool automaticStock);

// The tab control SSTab1 of the defaults: "Acc&ounts" (BcCashAccount,
// BcBankAccount), "C&losing Stock" (two options, 0 Automatic and 1 Manual, their
// index in "Index") and "&Inventory" (the depot and salesman lists), with the
// captions and hover texts of both windows that show it.
struct Tabs {
    QTabWidget* tabs = nullptr;
    BCombo* cash = nullptr;
    BCombo* bank = nullptr;
    std::array<QRadioButton*, 2> stock{};
    BCombo* depot = nullptr;
    BCombo* salesman = nullptr;

    // The controls named as the window names them. The depot list, left with
    // its text blank, takes its first depot again.
    static Tabs build(QWidget* parent, const QString& stockName, const QString& depotName,
                      const QString& salesmanName);
    // The fields Tab reaches on the tab in view: the ledger lists, the two
    // options, or the salesman list and the depot list while it is enabled.
    QList<QWidget*> fieldsInView() const;
    // Every field of the three tabs.
    QList<QWidget*> fields() const;
    CompanyDefaults::Choice choice() const;
    // Why the choice can't be stored: a salesman's name typed that several
    // salesmen have (empty when it can be).
    QString refusal() const;
};

}  // namespace DefaultsPickers
