#pragma once

#include "reports/RegisterRows.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

// The credit-card sales report: the card payments taken on uncancelled sales
// invoices of a period, each joined to its own invoice (type and number), by
// card type or by bank account, for all parties or the invoices of one party,
// with their total. Card numbers show their last four digits only.
//
// Card payments are the Payments rows of mode "CC", the mode the sales
// window's save writes (with the card types "AE", "MC", "VC" and "DI"); rows
// of mode "CR" with the types "AM", "MA", "VI" and "DI", as older company
// files hold them, are read alike. The point-of-sale window keeps no payment
// rows.
namespace CardSalesReport {

// A card type as the type list offers it: its text, the code the list keeps,
// the text of the report's "Card Type" cell and both codes it is stored under.
struct CardType {
    const char* listText;
    const char* code;
    const char* cellText;
    QStringList storedCodes;
};
const QList<CardType>& cardTypes();
// The "Card Type" cell of a stored code; empty for a code of no card type.
QString cardTypeText(const QString& storedCode);
// A card number as the report shows it: its last four digits behind "XXXX"
// (a number of four digits or fewer as it is).
QString maskedCardNumber(const QString& stored);

struct Criteria {
    // The tab shown: by card type (tab 0) or by bank account (tab 1).
    bool byAccount = false;
    QDate from, to;
    // Tab 0: one card type (its list code) and its text; empty: all.
    QString cardType, cardTypeName;
    // Tab 1: one bank ledger and its name; empty: all.
    QString bank, bankName;
    // One party's ledger; empty: all parties.
    QString party;
    // The party option of tab 1 (it decides the report id of the card
    // layout even while tab 0 is shown).
    bool singlePartyOnAccountTab = false;
};

// The report; no rows when no payment matched. Party names from the ledgers.
RegisterReport build(Connection& conn, const Criteria& c);

} // namespace CardSalesReport
