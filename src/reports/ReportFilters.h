#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class Connection;

// One condition of a query's WHERE clause: its text, with a "?" for each value,
// and the values bound in that order. Empty text: no condition.
struct SqlCondition {
    QString text;
    QVariantList values;
    bool isEmpty() const { return text.isEmpty(); }
};

// The conditions of one query, joined by AND, with their values in order.
class SqlWhere {
public:
    SqlWhere& operator<<(const SqlCondition& c);
    SqlWhere& operator<<(const SqlWhere& w);
    // " AND c1 AND c2" for a WHERE clause begun already; empty when none.
    QString andText() const;
    // "WHERE c1 AND c2"; empty when none.
    QString whereText() const;
    const QVariantList& values() const { return values_; }
    bool isEmpty() const { return parts_.isEmpty(); }

private:
    QStringList parts_;
    QVariantList values_;
};

// The criteria of a report over trading documents (transactionmaster rows,
// "bills", their transactiondetail lines and the lines' products), as a
// report window's criteria lists set them, and the conditions they make.
// Each condition is rendered for the table alias the query gives the bill,
// line or product, so the same criteria serve every query of every register;
// a criterion left unset makes no condition. Values are always bound: nothing
// the user picked or typed reaches the SQL text, and no list of values is
// pasted (the distributor's products and an account group's ledgers are
// sub-queries on their tables, or the products a window read bound one by one;
// a group's heads are bound one by one).
//
//   SqlWhere w;
//   w << f.bills("Bus", ReportFilters::Standard | ReportFilters::People) << f.hasLine("Bus");
//   conn.openRecordset("SELECT ... FROM TransactionMaster Bus ... WHERE 1 = 1" + w.andText(), w.values());
//
// What it holds: the kinds, the cancelled choice, the period (or a month of
// any year), depot, doctor, salesman, area, expired-item returns, replacement
// purchases, manufacturer, distributor, generic name and shelf, the party (a
// ledger, an account group's heads, a cash customer's name, a cash purchase's
// supplier, debit or credit side; `ledgerIs` renders it on any ledger-code
// column), a voucher number, the login that saved the bill (`UserId`), one
// product (by code, or the products of one name) or a product group. A
// query asks it for the conditions it applies (`bills(alias, flags)`,
// `productIs`, `chosenProduct`, `hasLine`), collected in a SqlWhere. No
// register writes a criterion's condition itself: a criterion the set lacks
// is added here, for every report.
//
// - A company's bills are those whose `CompanyLed` names it (`company`: any
//   company, one ledger, or the ledgers of an insurance group and the groups
//   below it, as a sub-query with bound codes); an insurer's name comes from
//   the `Insurance` table by equal names.
// - Card payments are `Payments` rows joined to their own invoice (type and
//   number), `cardTypes`/`cardBank` choosing them: the sales window writes
//   mode "CC" with "AE", "MC", "VC", "DI" (SalesSave::cardTypeCode), older
//   company files "CR" with "AM", "MA", "VI", "DI", both read alike; a POS
//   bill paid by card writes its own row (mode "CC"), so the credit card sales
//   list it beside the invoices. A card number shows only its last four digits.
// - `period` gives the filters of the standing bills of some kinds over a period.
// Tests stand on tests/reports/ReportWindowFixture (messages recorded, windows
// and viewers closed, the administrator's login), the product list
// tests/reports/ProductNames.h, and tests/reports/MonthBook: one month of mixed
// trading saved through the stores' own saves, over which every register,
// summary and tax report is held to the party postings and the ledgers'
// movements.
struct ReportFilters {
    // The bill criteria bills() renders, by flag.
    enum Criterion : unsigned {
        Kinds = 1u << 0,      // TransType in kinds
        Cancelled = 1u << 1,  // cancelled bills, or the standing ones
        Period = 1u << 2,     // TransDate from..to, both included
        Doctor = 1u << 3,
        Salesman = 1u << 4,
        Area = 1u << 5,
        Depot = 1u << 6,
        Expired = 1u << 7,    // expired-item returns only (a damage voucher number)
        Party = 1u << 8,      // the party, account group or cash customer
        VoucherNo = 1u << 9,
        Replacement = 1u << 10,  // replacement purchases only
        Company = 1u << 11,      // the working company the sales invoice is billed to
        User = 1u << 12,         // the login that saved the bill (UserId)
        Standard = Kinds | Cancelled | Period,
        People = Doctor | Salesman | Area,
        AllBill = (1u << 13) - 1,
    };

    // CashSupplier: a cash purchase (or return) whose party side is the cash
    // ledger "CA" and whose supplier (the bill's distributor code) is chosen.
    enum class PartyChoice { None, Ledger, Group, CashCustomer, CashSupplier };
    // Which product criteria: the manufacturer and the distributor's product
    // list, or (the product-wise registers) the manufacturer and, with both,
    // the manufacturer's link to the distributor.
    enum class DistributorRule { Products, ManufacturerLink };
    // The company a sales invoice is billed to (its CompanyLed): any company,
    // one working company's ledger, or a ledger filed in one of the heads (an
    // insurance company's group and the groups below it).
    enum class CompanyChoice { None, Any, Ledger, Heads };

    QStringList kinds;            // TransType values ("SI", "CS")
    QDate from, to;               // Period; an invalid date sets no bound
    bool cancelled = false;       // cancelled bills (Cancelled <> 0), else the standing ones
    std::optional<qint16> depot;  // dcode
    QString doctor;               // DoctCode; empty: none
    QString salesman;             // Repcode
    QString area;                 // AreaCode
    bool expiredReturnsOnly = false;
    bool replacementOnly = false; // replacepurchase <> 0
    std::optional<int> month;     // Period: the month (1 to 12) of any year, in place of from..to
    QString manufacturer;         // the product's manfcode
    QString distributor;          // a product ProductDistributor links to it (distcode)
    // The distributor's products as a report window read them at Show
    // (productsOfDistributor), bound as values in place of the sub-query on
    // ProductDistributor; a list past kBoundProducts codes takes the sub-query.
    std::optional<QStringList> distributorProducts;
    static constexpr qsizetype kBoundProducts = 20000;
    static QStringList productsOfDistributor(Connection& conn, const QString& distributor);
    QString generic;              // the product's genericID

    PartyChoice party = PartyChoice::None;
    QString partyLedger;          // Ledger: the party's LedCode
    QList<qint16> partyHeads;     // Group: the group's heads (itself and all below it)
    QString cashCustomer;         // CashCustomer: the name typed on the bill (PName)
    QString cashSupplier;         // CashSupplier: the bill's Supplier (a distributor code)
    bool partyOnCredit = false;   // the party is the bill's credit ledger (returns)

    CompanyChoice company = CompanyChoice::None;
    QString companyLedger;        // Ledger: the working company's LedCode
    QList<qint16> companyHeads;   // Heads: the groups whose ledgers count

    // Card payments (Payments rows of a bill): the card type codes, either
    // family of codes ("AE" or "AM" for American Express); empty: any card. The
    // bank ledger the payment went to; empty: any.
    QStringList cardTypes;
    QString cardBank;

    std::optional<qint32> voucherNo;
    std::optional<QString> user;         // the bill's UserId
    std::optional<QString> product;      // one product's code (empty: one nobody has)
    std::optional<QString> productName;  // the products of one name (a company may hold two of one name)
    std::optional<QString> productGroup; // the product's GpCode
    std::optional<QString> shelf;        // the product's shelfcode

    // The tax basis of the tax registers: the products whose slab row
    // (productslab) of a side has the chosen VatOn or CessOn code; none chosen
    // ("ALL"): every product with a slab row of that side.
    enum class BasisColumn { VatOn, CessOn };
    BasisColumn basisColumn = BasisColumn::VatOn;
    std::optional<qint16> basis;

    // The bills of `kinds` dated from..to, the standing ones.
    static ReportFilters period(const QStringList& kinds, const QDate& from, const QDate& to);

    // ---- conditions on the bill --------------------------------------------------------
    SqlCondition kindIn(const QString& bill) const;
    SqlCondition cancelledIs(const QString& bill) const;
    SqlCondition dated(const QString& bill) const;
    SqlCondition doctorIs(const QString& bill) const;
    SqlCondition salesmanIs(const QString& bill) const;
    SqlCondition areaIs(const QString& bill) const;
    SqlCondition depotIs(const QString& bill) const;
    SqlCondition expired(const QString& bill) const;
    SqlCondition replacement(const QString& bill) const;
    SqlCondition partyIs(const QString& bill) const;
    // The party choice of a ledger or an account group on any ledger-code
    // column (a ledger line's LedCode, a ledger's own code): no condition for
    // the other choices.
    SqlCondition ledgerIs(const QString& ledgerColumn) const;
    SqlCondition voucherNoIs(const QString& bill) const;
    SqlCondition companyIs(const QString& bill) const;
    SqlCondition userIs(const QString& bill) const;
    // The bill criteria of `which`, in the order of the flags.
    SqlWhere bills(const QString& bill, unsigned which) const;

    // ---- conditions on the product and the lines -----------------------------------------
    // The manufacturer, distributor and generic name criteria on a product alias.
    SqlCondition productIs(const QString& product, DistributorRule rule = DistributorRule::Products) const;
    // The product choice: one product (by code, else by name), or a product group.
    SqlCondition chosenProduct(const QString& product) const;
    // The shelf the product is kept on.
    SqlCondition shelfIs(const QString& product) const;
    bool hasProductCriteria() const { return !manufacturer.isEmpty() || !distributor.isEmpty() || !generic.isEmpty(); }
    // The bill has a line whose product exists and meets productIs (every bill
    // with such a line when there is no product criterion; with
    // `onlyWithCriteria` no condition at all then).
    SqlCondition hasLine(const QString& bill, bool onlyWithCriteria = false) const;

    // ---- conditions on a bill's card payment ---------------------------------------------
    SqlCondition cardPaymentIs(const QString& payment) const;
    // ---- the tax basis -------------------------------------------------------------------------
    // The basis on a productslab alias (no condition for "ALL").
    SqlCondition basisIs(const QString& slab) const;
    // The line's product has a slab row of `side` (0 sales, 1 purchase) of the
    // chosen basis.
    SqlCondition slabOf(const QString& line, int side) const;
};
