#include "reports/ReportFilters.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

namespace {

using LedgerSql::placeholders;

QString col(const QString& alias, const char* column) { return alias + QLatin1Char('.') + QLatin1String(column); }

// A condition no row meets.
SqlCondition none() { return {QStringLiteral("1 = 0"), {}}; }

} // namespace

SqlWhere& SqlWhere::operator<<(const SqlCondition& c) {
    if (c.isEmpty()) return *this;
    parts_ << c.text;
    values_ << c.values;
    return *this;
}

SqlWhere& SqlWhere::operator<<(const SqlWhere& w) {
    parts_ << w.parts_;
    values_ << w.values_;
    return *this;
}

QString SqlWhere::andText() const {
    QString s;
    for (const QString& p : parts_) s += QStringLiteral(" AND ") + p;
    return s;
}

QString SqlWhere::whereText() const {
    return parts_.isEmpty() ? QString() : QStringLiteral("WHERE ") + parts_.join(QStringLiteral(" AND "));
}

SqlCondition ReportFilters::kindIn(const QString& bill) const {
    if (kinds.isEmpty()) return none();
    SqlCondition c{col(bill, "TransType") + QStringLiteral(" IN (") + placeholders(kinds.size()) + QLatin1Char(')'), {}};
    for (const QString& k : kinds) c.values << k;
    return c;
}

SqlCondition ReportFilters::cancelledIs(const QString& bill) const {
    return {col(bill, "Cancelled") + (cancelled ? QStringLiteral(" <> 0") : QStringLiteral(" = 0")), {}};
}

SqlCondition ReportFilters::dated(const QString& bill) const {
    if (month) return {QStringLiteral("MONTH(") + col(bill, "TransDate") + QStringLiteral(") = ?"), {*month}};
    if (from.isValid() && to.isValid()) return {col(bill, "TransDate") + QStringLiteral(" BETWEEN ? AND ?"), {from, to}};
    if (from.isValid()) return {col(bill, "TransDate") + QStringLiteral(" >= ?"), {from}};
    if (to.isValid()) return {col(bill, "TransDate") + QStringLiteral(" <= ?"), {to}};
    return {};
}

SqlCondition ReportFilters::doctorIs(const QString& bill) const {
    if (doctor.isEmpty()) return {};
    return {col(bill, "DoctCode") + QStringLiteral(" = ?"), {doctor}};
}

SqlCondition ReportFilters::salesmanIs(const QString& bill) const {
    if (salesman.isEmpty()) return {};
    return {col(bill, "Repcode") + QStringLiteral(" = ?"), {salesman}};
}

SqlCondition ReportFilters::areaIs(const QString& bill) const {
    if (area.isEmpty()) return {};
    return {col(bill, "AreaCode") + QStringLiteral(" = ?"), {area}};
}

SqlCondition ReportFilters::depotIs(const QString& bill) const {
    if (!depot) return {};
    return {col(bill, "dcode") + QStringLiteral(" = ?"), {int(*depot)}};
}

SqlCondition ReportFilters::expired(const QString& bill) const {
    if (!expiredReturnsOnly) return {};
    return {col(bill, "DmgVNo") + QStringLiteral(" <> 0"), {}};
}

SqlCondition ReportFilters::replacement(const QString& bill) const {
    if (!replacementOnly) return {};
    return {col(bill, "replacepurchase") + QStringLiteral(" <> 0"), {}};
}

SqlCondition ReportFilters::partyIs(const QString& bill) const {
    const QString ledger = col(bill, partyOnCredit ? "LedCodeCr" : "LedCodeDr");
    switch (party) {
    case PartyChoice::None: return {};
    case PartyChoice::Ledger:
    case PartyChoice::Group: return ledgerIs(ledger);
    case PartyChoice::CashCustomer: return {col(bill, "PName") + QStringLiteral(" = ?"), {cashCustomer}};
    case PartyChoice::CashSupplier:
        return {col(bill, "Supplier") + QStringLiteral(" = ? AND ") + ledger + QStringLiteral(" = 'CA'"), {cashSupplier}};
    }
    return {};
}

SqlCondition ReportFilters::ledgerIs(const QString& ledgerColumn) const {
    if (party == PartyChoice::Ledger) return {ledgerColumn + QStringLiteral(" = ?"), {partyLedger}};
    if (party != PartyChoice::Group) return {};
    if (partyHeads.isEmpty()) return none();
    SqlCondition c{ledgerColumn + QStringLiteral(" IN (SELECT LedCode FROM AccountLedger WHERE HeadCode IN (") +
                       placeholders(partyHeads.size()) + QStringLiteral("))"),
                   {}};
    for (qint16 h : partyHeads) c.values << int(h);
    return c;
}

SqlCondition ReportFilters::voucherNoIs(const QString& bill) const {
    if (!voucherNo) return {};
    return {col(bill, "VNo") + QStringLiteral(" = ?"), {*voucherNo}};
}

SqlCondition ReportFilters::companyIs(const QString& bill) const {
    const QString led = col(bill, "CompanyLed");
    switch (company) {
    case CompanyChoice::None: return {};
    // A bill names no company with an empty code or "0".
    case CompanyChoice::Any: return {led + QStringLiteral(" <> '' AND ") + led + QStringLiteral(" <> '0'"), {}};
    case CompanyChoice::Ledger: return {led + QStringLiteral(" = ?"), {companyLedger}};
    case CompanyChoice::Heads: {
        if (companyHeads.isEmpty()) return none();
        SqlCondition c{led + QStringLiteral(" IN (SELECT LedCode FROM AccountLedger WHERE HeadCode IN (") +
                           placeholders(companyHeads.size()) + QStringLiteral("))"),
                       {}};
        for (qint16 h : companyHeads) c.values << int(h);
        return c;
    }
    }
    return {};
}

SqlCondition ReportFilters::userIs(const QString& bill) const {
    if (!user) return {};
    return {col(bill, "UserId") + QStringLiteral(" = ?"), {*user}};
}

ReportFilters ReportFilters::period(const QStringList& kinds, const QDate& from, const QDate& to) {
    ReportFilters f;
    f.kinds = kinds;
    f.from = from;
    f.to = to;
    return f;
}

SqlWhere ReportFilters::bills(const QString& bill, unsigned which) const {
    SqlWhere w;
    if (which & Kinds) w << kindIn(bill);
    if (which & Cancelled) w << cancelledIs(bill);
    if (which & Period) w << dated(bill);
    if (which & Doctor) w << doctorIs(bill);
    if (which & Salesman) w << salesmanIs(bill);
    if (which & Area) w << areaIs(bill);
    if (which & Depot) w << depotIs(bill);
    if (which & Expired) w << expired(bill);
    if (which & Party) w << partyIs(bill);
    if (which & VoucherNo) w << voucherNoIs(bill);
    if (which & Replacement) w << replacement(bill);
    if (which & Company) w << companyIs(bill);
    if (which & User) w << userIs(bill);
    return w;
}

SqlCondition ReportFilters::productIs(const QString& product, DistributorRule rule) const {
    SqlCondition c;
    QStringList parts;
    if (!manufacturer.isEmpty()) {
        parts << col(product, "manfcode") + QStringLiteral(" = ?");
        c.values << manufacturer;
    }
    if (!distributor.isEmpty()) {
        if (rule == DistributorRule::ManufacturerLink && !manufacturer.isEmpty()) {
            parts << QStringLiteral("EXISTS (SELECT 1 FROM ManuDist md WHERE md.ManfCode = ? AND md.DistCode = ?)");
            c.values << manufacturer << distributor;
        } else if (distributorProducts && distributorProducts->size() <= kBoundProducts) {
            if (distributorProducts->isEmpty()) {
                parts << none().text;
            } else {
                parts << col(product, "pCode") + QStringLiteral(" IN (") + placeholders(distributorProducts->size()) +
                             QLatin1Char(')');
                for (const QString& code : *distributorProducts) c.values << code;
            }
        } else {
            parts << col(product, "pCode") +
                         QStringLiteral(" IN (SELECT pd.pcode FROM ProductDistributor pd WHERE pd.distcode = ?)");
            c.values << distributor;
        }
    }
    if (!generic.isEmpty()) {
        parts << col(product, "genericID") + QStringLiteral(" = ?");
        c.values << generic;
    }
    c.text = parts.join(QStringLiteral(" AND "));
    return c;
}

QStringList ReportFilters::productsOfDistributor(Connection& conn, const QString& distributor) {
    QStringList codes;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT pcode FROM ProductDistributor WHERE distcode = ?"),
                                           {distributor});
         !rs.eof(); rs.moveNext())
        codes << rs.value(0).toString();
    return codes;
}

SqlCondition ReportFilters::chosenProduct(const QString& product) const {
    if (this->product) return {col(product, "pCode") + QStringLiteral(" = ?"), {*this->product}};
    if (productName) return {col(product, "pName") + QStringLiteral(" = ?"), {*productName}};
    if (productGroup) return {col(product, "GpCode") + QStringLiteral(" = ?"), {*productGroup}};
    return {};
}

SqlCondition ReportFilters::shelfIs(const QString& product) const {
    if (!shelf) return {};
    return {col(product, "shelfcode") + QStringLiteral(" = ?"), {*shelf}};
}

SqlCondition ReportFilters::hasLine(const QString& bill, bool onlyWithCriteria) const {
    if (onlyWithCriteria && !hasProductCriteria()) return {};
    const SqlCondition p = productIs(QStringLiteral("fp"));
    SqlCondition c{QStringLiteral("EXISTS (SELECT 1 FROM TransactionDetail fd JOIN Product fp ON fp.pCode = fd.PCode "
                                  "WHERE fd.Code = ") +
                       col(bill, "Code") + (p.isEmpty() ? QString() : QStringLiteral(" AND ") + p.text) +
                       QLatin1Char(')'),
                   p.values};
    return c;
}

SqlCondition ReportFilters::cardPaymentIs(const QString& payment) const {
    SqlCondition c;
    QStringList parts;
    if (!cardTypes.isEmpty()) {
        parts << col(payment, "CardType") + QStringLiteral(" IN (") + placeholders(cardTypes.size()) + QLatin1Char(')');
        for (const QString& t : cardTypes) c.values << t;
    }
    if (!cardBank.isEmpty()) {
        parts << col(payment, "Bank") + QStringLiteral(" = ?");
        c.values << cardBank;
    }
    c.text = parts.join(QStringLiteral(" AND "));
    return c;
}

SqlCondition ReportFilters::basisIs(const QString& slab) const {
    if (!basis) return {};
    return {col(slab, basisColumn == BasisColumn::VatOn ? "VatOn" : "CessOn") + QStringLiteral(" = ?"), {int(*basis)}};
}

SqlCondition ReportFilters::slabOf(const QString& line, int side) const {
    const SqlCondition b = basisIs(QStringLiteral("bs"));
    SqlCondition c{QStringLiteral("EXISTS (SELECT 1 FROM productslab bs WHERE bs.pcode = ") + col(line, "PCode") +
                       QStringLiteral(" AND bs.purchase = ?") + (b.isEmpty() ? QString() : QStringLiteral(" AND ") + b.text) +
                       QLatin1Char(')'),
                   {side}};
    c.values << b.values;
    return c;
}
