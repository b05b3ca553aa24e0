#pragma once

#include <QString>
#include <QStringList>

#include <span>

class Connection;

// One column that can name a master's row by its code: the table, the column,
// what its rows are in a refusal's words ("documents"), and a further
// condition of the program's own that a row must meet (a settings row of one
// name); none when every row counts.
//
// Each master whose rows can be deleted keeps one list of these beside its
// store (`DepotRows::kDepotNamers`, `InsuranceRows::kInsuranceNamers`,
// `AccountChart::kGroupNamers`, `ProductStore::kProductGroupNamers`,
// `ProductStore::kProductNamers`, `DosageStore::kDosageNamers`,
// `DistributorRows::kDistributorNamers`, `TaxSlabStore::kSlabNamers`,
// `MasterNamers` for the code-and-name masters, `kCurrencyNamers` below);
// its delete, and its rename where the code can change, read that list and no
// other, so no row is left naming a code that is not there. The batch and the
// ledger keep theirs (`BatchStore::kBatchNamers`, `LedgerStore::kLedgerNamers`);
// a login's user id is named through `UserAccounts::kLoginNamers`.
// A wholesale rewrite of a master (the built-in chart, the currency list)
// keeps the rows its list names (`namedSql`).
struct CodeNamer {
    const char* table;
    const char* column;
    const char* words;
    const char* where = nullptr;
};

namespace CodeNamers {

// What of the list names the code (their words, in the list's order, each
// once), asked in one statement; empty when nothing does. The code is bound as
// text, trimmed. Rows of `exceptTable` (the master's own table, for a list that
// holds it) are not asked.
QStringList namedBy(Connection& conn, std::span<const CodeNamer> namers, const QString& code,
                    const char* exceptTable = nullptr);

// The same question for many rows at once: an SQL condition, true where
// something of the list names the code in `codeExpr` (a column of the
// statement's own table, qualified by its alias or name, written by the
// program: "h.HeadCode").
// "FALSE" for an empty list.
QString namedSql(std::span<const CodeNamer> namers, const QString& codeExpr, const char* exceptTable = nullptr);

// The words joined for a refusal: "documents, the voucher clipboard".
QString joined(const QStringList& words);

// What can name a currency by its code: documents, ledger postings, held
// bills, cheques received, the exchange rates and the company's own currency.
// The currency list has no store of its own: the on-line refresh (libs/currency)
// and the upgrade's rebuild of the list (company) both keep what this names.
extern const CodeNamer kCurrencyNamers[8];

}  // namespace CodeNamers
