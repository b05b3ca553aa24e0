#include "reports/SalesDispatch.h"

#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"

namespace SalesDispatch {

Choice choose(const Options& o, bool taxApplicable, bool returns) {
    const auto pick = [returns](const char* sales, const char* ret) {
        return QString::fromLatin1(returns ? ret : sales);
    };
    Choice c;
    switch (o.tab) {
    case SalesTab::Summary:
        c.reg = o.billWise ? Register::BillSummary : Register::DaySummary;
        c.heading = pick("Sales Summary ", "Sales Return Summary ");
        break;
    case SalesTab::Voucher:
        c.reg = Register::Vouchers;
        c.heading = o.singleVoucher ? pick("Detailed Sales report of Voucher ", "Detailed Sales Return report of Voucher ") +
                                          o.voucherNo
                                    : pick("Detailed Sales report of all Vouchers ",
                                           "Detailed Sales Return report of all Vouchers ");
        break;
    case SalesTab::Product:
        c.reg = Register::Products;
        c.heading = o.productChosen
                        ? pick("Sales report of Product ", "Sales Return Report of Product ") + o.productName +
                              QLatin1Char(' ')
                        : pick("Sales report of all Products ", "Sales return report of all Products ");
        break;
    case SalesTab::Party:
        c.reg = o.partyDetail ? Register::Vouchers : Register::BillSummary;
        c.heading = (o.partyDetail ? pick("Sales Details of ", "Sales Return Details of ")
                                   : pick("Sales Summary of ", "Sales Return Summary of ")) +
                    o.partyName + QLatin1Char(' ');
        break;
    case SalesTab::Counter:
        if (o.counterDetail) {
            c.reg = Register::Vouchers;
            c.counterKinds = true;
            c.heading = QStringLiteral("Counter Sales Detail ");
        } else {
            c.reg = !o.counterDayWise ? Register::CounterBills
                    : taxApplicable   ? Register::CounterDaysTax
                                      : Register::CounterDays;
            c.heading = QStringLiteral("Counter Sales Summary");
        }
        break;
    }
    return c;
}

int failureIcon(Register r) { return r == Register::Products ? MsgBox::NoIcon : MsgBox::Information; }

QString failureTitle(Register r) {
    return r == Register::BillSummary || r == Register::Products ? fnAppTitle() : QString();
}

} // namespace SalesDispatch
