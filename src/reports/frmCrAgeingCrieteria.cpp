#include "reports/frmCrAgeingCrieteria.h"

#include "core/books/LedgerBalances.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"

namespace {

const QString kReportTip = QStringLiteral("Select to view the creditor ageing report");

}  // namespace

frmCrAgeingCrieteria::frmCrAgeingCrieteria(QWidget* parent)
    : AgeingCriteriaWindow(
          Side{AgeingSide::Creditors, "frmCrAgeingCrieteria", QStringLiteral("Creditor's Ageing"),
               QStringLiteral("Creditor Account"), kReportTip, QStringLiteral("Creditor Group"),
               QStringLiteral("Select to view the credit group ageing report"), kReportTip,
               QStringLiteral("Select a creditor account"), QStringLiteral("Select credit group account"), 6,
               QStringLiteral("Select"), QStringLiteral("Select number of periods"), QStringLiteral("Select a Ledger "),
               QStringLiteral("Select a Creditor Group"), QStringLiteral("Invalid Period entry."), true, true},
          parent) {}

Money frmCrAgeingCrieteria::PurchaseAdjust(const QString& invoiceNo) {
    return GiveVoucherAdj(gConn, QStringLiteral("PI"), toInt32(Val(invoiceNo)));
}
