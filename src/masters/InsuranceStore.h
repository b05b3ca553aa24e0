#pragma once

#include "core/db/DataTable.h"
#include "core/db/Outcome.h"
#include "core/db/CodeNamers.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// One discount row of a company: the product group's code, the company
// contribution and the discount as typed (read by their leading number).
struct DiscountLine {
    QString groupCode;
    QString contribution;
    QString discount;
    int companyId = 0;  // the company the row belongs to (inherited rows: one above)
    int row = 0;        // the grid row it was typed on (for messages); 0 read back
};

// A company as the insurance window holds it, texts trimmed.
struct CompanyEntry {
    int id = 0;               // 0 for a new company
    QString name;
    QString type;             // "Insurance" or "Working"
    QString address;
    QString tel;
    int insuranceId = 0;      // the company's insurance company; 0 none
    QString accountCode;      // the account it holds now (empty for a new company)
    QString loadedType;       // the type it was loaded with (empty for a new company)
    QString accountName;      // the name its account bears
    QList<DiscountLine> discounts;  // its own rows
};

// The reads and saves of the insurance company window. Every value is bound;
// reads throw on a server failure.
namespace InsuranceRows {

inline const QString kTitle = QStringLiteral("Insurance Company");
inline const QString kInsurance = QStringLiteral("Insurance");
inline const QString kWorking = QStringLiteral("Working");
// The heads a company's account stands under when it names no insurance company.
constexpr int kInsuranceHead = 61;
constexpr int kWorkingHead = 62;

// The companies of the search option (0 all, by name; 1 working, 2 insurance
// companies whose name begins with the text), with their insurance company's
// name: CompanyID, CompanyName, CompanyType, companyaddress, tel, InsuranceID,
// AccountCode, InsuranceCompany.
DataTable search(Connection& conn, int option, const QString& text);
// The insurance companies a company may name: every one but the company itself
// and the companies below it (0: every one). Name and id each.
QList<QPair<QString, int>> insurers(Connection& conn, int companyId);
// The ids of every company below the company, each once (looping data ends).
QList<int> dependentIds(Connection& conn, int companyId);
// The company's own discount rows, then those inherited up its chain of
// insurance companies; a group already listed is not repeated, and a company
// met again ends the walk.
QList<DiscountLine> discountChain(Connection& conn, int companyId);
// The product groups by name: name and code.
QList<QPair<QString, QString>> productGroups(Connection& conn);
// The name the company's account bears: its head's name (insurance company;
// "Insurance Companies" when it has none) or its ledger's.
QString accountName(Connection& conn, const QString& type, const QString& accountCode);

// A new company whose name (with that type) or account name is taken.
bool isCompanyExisting(Connection& conn, const QString& name, const QString& type, const QString& accountName);
// Every column that can name a company by its id: the companies insured
// under it. Its own discount rows go with it. The id never changes, so the
// delete reads this list, and for the company's account the account's own
// list: a working company's ledger LedgerStore::namedAnywhere, an insurance
// company's head AccountChart::kGroupNamers (its own row aside), and a
// document naming it as its company ledger.
extern const CodeNamer kInsuranceNamers[1];

// Whether anything names the company (kInsuranceNamers) or its account.
bool isCompanyReferred(Connection& conn, int companyId, const QString& type, const QString& accountCode);

// A change of type refused because something names the company or its account.
inline const QString kTypeKeptText =
    QStringLiteral("The company's type can't be changed: its account is in use. Nothing was saved.");

// Why the company's own discount rows may not be saved: a "Company
// Contribution" or "Discount" per cent outside 0 to 100 (BillBounds). The sales
// windows put the discount into a line's Disc.% and take the contribution off
// what the customer pays, so past 100 either gives the line or the customer's
// share a figure below nothing. The grid refuses it when its cell is left, the
// save again before anything is written.
std::optional<QString> discountsRefusal(const QList<DiscountLine>& discounts);

// Saves the company, its account (head or ledger, replaced when the type
// changes, refused with kTypeKeptText while isCompanyReferred) and its own discount rows in one transaction; new ids and codes are
// taken inside it. `savedId` gets the company's id. The ledger look-up list
// follows the ledger after the commit.
Outcome save(Connection& conn, const CompanyEntry& entry, int* savedId = nullptr);
// Deletes the company, its discount rows and its account in one transaction;
// refused while it is referred to.
Outcome remove(Connection& conn, int companyId, const QString& type, const QString& accountCode);

}  // namespace InsuranceRows
