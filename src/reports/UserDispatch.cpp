#include "reports/UserDispatch.h"

#include "core/numbers/Conversions.h"

namespace UserDispatch {

std::variant<Refusal, UserReportCriteria> choose(const Inputs& in) {
    if (!in.userChosen) return Refusal{QStringLiteral("Select a User"), QStringLiteral("bcUser")};
    const bool sales = in.side == UserSide::Sales;
    const QString side = sales ? QStringLiteral("Sales") : QStringLiteral("Purchase");

    UserReportCriteria c;
    c.side = in.side;
    ReportFilters& f = c.filters;
    f.kinds = sales ? QStringList{QStringLiteral("SI"), QStringLiteral("CS")} : QStringList{QStringLiteral("PI")};
    f.from = in.period.from;
    f.to = in.period.to;
    f.user = in.user.trimmed();
    QString prefix;
    switch (in.tab) {
    case UserTab::Summary:
        c.report = UserReportCriteria::Report::Summary;
        prefix = side + QStringLiteral(" Summary ");
        break;
    case UserTab::Voucher:
        c.report = UserReportCriteria::Report::Vouchers;
        if (in.voucherAll) {
            prefix = QStringLiteral("Detailed %1 Report of all vouchers ").arg(side);
            break;
        }
        {
            const double n = Val(in.voucherNo);
            if (n == 0 || n > 2147483647.0 || n < -2147483648.0)
                return Refusal{QStringLiteral("Enter a valid Voucher number"), QStringLiteral("TxtVNo")};
            f.voucherNo = qint32(n);
        }
        prefix = QStringLiteral("Detailed %1 Report of Voucher No ").arg(side) + in.voucherNo + QLatin1Char(' ');
        // One purchase invoice is listed whatever its date.
        if (!sales) f.from = f.to = QDate();
        break;
    case UserTab::Product:
        c.report = UserReportCriteria::Report::Products;
        if (in.productAll) {
            prefix = side + QStringLiteral(" report of all Product ");
            break;
        }
        if (in.productName.isEmpty())
            return Refusal{sales ? QStringLiteral("Select a product") : QStringLiteral("Select a Product"),
                           QStringLiteral("txtProduct")};
        prefix = side + QStringLiteral(" report of Product ") + in.productName + QLatin1Char(' ');
        f.product = sales ? in.productCode : in.productCode.trimmed();
        break;
    case UserTab::Party:
        if (!in.partyChosen) return Refusal{QStringLiteral("Select a Party"), QStringLiteral("bcParty")};
        f.party = ReportFilters::PartyChoice::Ledger;
        f.partyLedger = in.partyCode;
        // A sale's party is its debit ledger, a purchase's its credit ledger.
        f.partyOnCredit = !sales;
        c.report = in.partySummary ? UserReportCriteria::Report::Summary : UserReportCriteria::Report::Vouchers;
        prefix = side + (in.partySummary ? QStringLiteral(" Summary of ") : QStringLiteral(" Detail of ")) +
                 in.partyName + QLatin1Char(' ');
        break;
    }
    c.heading = prefix + in.period.phrase + QStringLiteral("        User : ") + in.user;
    return c;
}

} // namespace UserDispatch
