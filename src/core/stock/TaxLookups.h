#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

class Connection;

// Tax look-ups of one product and the VAT of one voucher line.
//
// Side: 0 the sale side, 1 the purchase side (productslab.purchase).
// VatOn codes: -1 none chosen, 0 MRP, 1 PTR. CessOn codes: -1 none chosen,
// then the positions of the product master's cess-basis list.
//
// Tax slabs: `DatedSlabs` (`core/stock/TaxLookups.h`) reads, in one query for a set of products, the slab
// of each kind valid on a date; of several periods of one kind valid that day only the one that starts
// latest counts. The query joins each product's slab row, once for each kind, to the periods of the slab
// that kind names, found by the slab's key, and tells the kind by its bit (`DatedSlabs::querySql`,
// which a reader may join to a statement of its own and hand the rows to `take`).
//
// The bill-wise allocation (`slabRegister`, report 276) has a column pair per distinct VAT slab rate, a
// product's rate the slab period that starts latest on the document's date (the rule of `DatedSlabs`), and
// a document's cash discount spread once over its products by value; its stored columns follow the rates
// and are replaced whole in one transaction (`ReportSettings::ReplaceColumnRows`) before the viewer opens.
// The CESS register summary has its own settings (407; 142 keeps the VAT register's four columns).

// The product's VatOn (CessOn) code for the side: 0 when it has no productslab
// row for the side, -1 when the stored code is empty. A failure is shown
// (information box, fnAppTitle) and gives what was read so far (0).
qint16 GiveVatOn(const QString& productCode, qint16 side);
qint16 GiveVatOn(Connection& conn, const QString& productCode, qint16 side);
qint16 GiveCessOn(const QString& productCode, qint16 side);
qint16 GiveCessOn(Connection& conn, const QString& productCode, qint16 side);

// The rate of the product's VAT slab valid on `date` (both ends of a period
// included) as text ("12.5"); "0" when no period covers the date. When several
// periods cover it, the one that starts latest wins. A failure is shown
// (information box, fnAppTitle) and gives empty text.
QString GiveVatPer(const QString& productCode, qint16 side, const QDate& date);
QString GiveVatPer(Connection& conn, const QString& productCode, qint16 side, const QDate& date);

// The VAT of a line's free quantity, priced on the product's VAT basis (read by
// GiveVatOn with the side flag: 1 for purchase invoices, returns and
// estimations): MRP for basis 0, PTR for 1, and for -1 the PTR on the purchase
// side or the line's rate on the sale side; 0 for any other basis or while
// gTaxInfo.VatSlabs is off. The taxable value is price x quantity, less the
// discount unless gBlnDiscAfter is on; on the PTR basis a taxable value of 0 or
// below gives 0. The result is rounded to four decimals.
Money sbTaxBreakup(const QString& productCode, qint16 sideFlag, Money mrp, Money ptr, Money rate, Quantity quantity,
                   Money discount, Money vatPercent);
Money sbTaxBreakup(Connection& conn, const QString& productCode, qint16 sideFlag, Money mrp, Money ptr, Money rate,
                   Quantity quantity, Money discount, Money vatPercent);

// The VAT of a line's taxable amount: vatPercent x taxable / 100 to two decimals
// (halves away from zero), or 0 while gTaxInfo.VatSlabs is off.
Money sbTaxBreakupPur(Money vatPercent, Money taxableAmount);

// ---- dated slabs -----------------------------------------------------------------

// The slab kinds of productslab, each the name of its slab-code column, in the
// order the line taxes are worked.
inline const QStringList kSlabKinds = {QStringLiteral("Tax1"),     QStringLiteral("Tax2"),
                                       QStringLiteral("Tax3"),     QStringLiteral("Vat"),
                                       QStringLiteral("Abatment"), QStringLiteral("Surcharge"),
                                       QStringLiteral("Discount"), QStringLiteral("Cess")};
// Every kind's bit (bit k: place k in kSlabKinds).
inline constexpr int kAllSlabKinds = (1 << 8) - 1;

// The slab period of one kind that applies to a product on a date.
struct DatedSlab {
    Money rate;
    // The product's cess basis as stored (productslab.CessOn); empty reads as 0.
    // -1 (no basis chosen) stays -1 and charges no cess (cessBase).
    qint16 cessOn = 0;
};

// What a line's cess can be charged on.
struct CessBases {
    Money net;     // the line's value after a discount taken before tax
    Money tax[3];  // taxes 1 to 3
    Money vat;     // the VAT of the charged quantity
    Money freeVat; // the VAT of the free quantity, where the line charges it

    // A medicine line's: its VAT alone (no net value, no taxes 1 to 3).
    static CessBases vatOnly(Money vat) { return CessBases{Money(), {Money(), Money(), Money()}, vat, Money()}; }
};

// The one cess rule of a line: the amount a cess of basis `cessOn`
// (productslab.CessOn) is charged on. 0 the net value, 1 to 3 tax 1 to 3 (each
// only while the net value is above 0), 4 the VAT with the VAT of the free
// quantity (only while the VAT is above 0).
// -1 (no basis chosen) and any other code: no cess. A medicine line passes no
// net value and no taxes, so only basis 4 charges it.
std::optional<Money> cessBase(qint16 cessOn, const CessBases& bases);
// The cess of a line: rate % of cessBase, or 0 when the basis charges none.
Money lineCess(Money rate, qint16 cessOn, const CessBases& bases);

// The slabs of a set of products valid on one date: a period applies when it
// starts on or before the date and ends on or after it. Of several periods of
// one kind valid on the date only one counts, the one that starts latest (the
// higher SlNo on a tie).
class DatedSlabs {
public:
    // One query for all the codes (trimmed) and every kind. Throws DbException.
    static DatedSlabs load(Connection& conn, const QStringList& productCodes, qint16 side, const QDate& date);

    // The slab of the kind (one of kSlabKinds, any letter case) for the product.
    std::optional<DatedSlab> find(const QString& productCode, const QString& kind) const;
    // Each slab the product has, with its kind's place in kSlabKinds, in that
    // order: what find gives for each kind, the product's key made once.
    QList<std::pair<int, DatedSlab>> ofProduct(const QString& productCode) const;
    // Takes in the slabs of another load (of other products).
    void merge(const DatedSlabs& other) { slabs_.insert(other.slabs_); }

    // The one query behind load, for a reader that joins it to a statement of
    // its own: a row for each of `codes` product codes and period valid on
    // the date that its slab row names, once for each kind it stands in for
    // the product, with the columns pcode, kind (bit k for its place k in
    // kSlabKinds), Rate, CessOn, StartDate and SlNo. Its values are
    // queryValues'. The server finds each row's periods by their slab's key.
    // `kinds` (bits as above) keeps the rows of those kinds alone.
    static QString querySql(qsizetype codes, int kinds = kAllSlabKinds);
    static QVariantList queryValues(const QStringList& codes, qint16 side, const QDate& date);
    // The same periods of every kind, with each of the codes' slab rows once
    // more beside them as kind 0, its period's columns (d) NULL: one read of
    // productslab gives the periods and what a reader asks of the slab row
    // itself. `columns` is the select list, over p (the slab row), k.kind and
    // d (the period); its values are queryValues'. The periods are found by
    // their slab's key here too.
    static QString queryWithRowsSql(qsizetype codes, const QString& columns);
    // Takes in one row of that query, for each kind of `kinds` (bit k: place k
    // in kSlabKinds); of several periods of a kind the one that starts latest
    // counts (the higher SlNo on a tie).
    void take(const QString& productCode, int kinds, const QVariant& rate, const QVariant& cessOn,
              const QDate& startDate, int slNo);

private:
    struct Period {
        DatedSlab slab;
        QDate start;
        int slNo = 0;
    };
    QHash<QString, Period> slabs_;  // "pcode|kind" (lower case)
};
