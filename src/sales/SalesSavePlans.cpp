// A re-save in the plan of the window that stored the document: an older
// form's document saved by the sales window, or the other way round, keeps
// the columns and the ledger lines its own window writes.

#include "sales/SalesSave.h"

#include "core/db/StrictStatements.h"
#include "core/numbers/Formatting.h"
#include "sales/LineFigures.h"
#include "sales/OlderInvoiceFigures.h"
#include "sales/SalesRounding.h"

namespace {
// Whether the window's lines are the stored document's, each as it was recalled.
bool linesAsStored(const SalesDocument& window, const SalesSave::Stored& stored) {
    if (window.lines.size() != stored.lines.size()) return false;
    for (const SalesDocument::Line& l : window.lines)
        if (!l.recalled.has_value()) return false;
    return true;
}
}  // namespace

std::optional<Outcome> SalesSave::saveInStoredPlan(const SalesDocument& doc, bool isNew, Result* result,
                                                   const Stored* recalled) {
    if (isNew || !recalled) return std::nullopt;
    if (!recalled->olderForm && doc.returnNo == 0 && doc.companyContribution.isZero() &&
        doc.form != SalesDocument::Form::SalesWindow)
        return save(inSalesWindowPlan(doc, *recalled, settings_.roundOff), isNew, result, recalled);
    if (recalled->olderForm && doc.form == SalesDocument::Form::SalesWindow) {
        // The sales window prices no insurance company's share: an older
        // form's document carrying one is saved there only with its lines as
        // they were recalled, its company's figures as stored.
        if ((!recalled->companyDiscount.isZero() || !recalled->companyContribution.isZero()) &&
            !linesAsStored(doc, *recalled))
            return Outcome::failure(insuredOlderDocumentText(), saveCaption(doc.type));
        return save(inOlderPlan(doc, *recalled, settings_.roundOff), isNew, result, recalled);
    }
    return std::nullopt;
}


SalesDocument SalesSave::inSalesWindowPlan(const SalesDocument& older, const Stored& stored, bool roundOff) {
    SalesDocument d = older;
    d.form = SalesDocument::Form::SalesWindow;
    const Money adjustTotal = older.adjustmentsTotal();
    Money gross, discounts, taxes, lines;
    const bool asStored = linesAsStored(older, stored);
    for (SalesDocument::Line& l : d.lines) {
        gross += l.rate * l.qty;
        discounts += l.discount;
        taxes += l.tax;
        lines += l.amount;
        // The sales window keeps no rate type and no AST amount apart.
        l.rateId = -1;
        l.astAmount = Money();
    }
    d.grossTotal = LineFigures::cellValue(fnFormatNumber(gross));
    d.totalDiscount = discounts;
    d.totalTax = taxes;
    d.netTotal = lines;
    // The older form's grand total is the lines' total plus the add/less
    // total less its bill discount; the invoice's and estimation's net total
    // that rounded. The older return rounds nothing: its grand total is
    // rounded as the sales window rounds it, when the company rounds.
    d.addDiscount = lines + adjustTotal - older.grandTotal;
    if (older.form == SalesDocument::Form::OlderReturn) {
        const std::optional<SalesRounding::Rounded> r =
            roundOff ? SalesRounding::CalcRound(adjustTotal, lines, d.addDiscount) : std::nullopt;
        d.roundAmount = r ? LineFigures::cellValue(r->roundOff) : Money();
        d.roundSign = r && !d.roundAmount.isZero() ? r->strRoundSign : QString();
        d.grandTotal = r ? LineFigures::cellValue(r->grandTotal) : older.grandTotal;
        // Its registration box keeps a number ("0" for none), its invoice
        // number box the invoice the sales window keeps in the estimation number.
        if (leadingWholeNumber(older.regNo) == leadingWholeNumber(stored.regNo)) d.regNo = stored.regNo;
        if (older.invoiceNo > 0) d.estimationNo = QString::number(older.invoiceNo);
        d.deliveryNoteNo = stored.deliveryNoteNo;
    } else {
        const Money round = older.netTotal - older.grandTotal;
        d.roundAmount = round.abs();
        d.roundSign = round.isPositive() ? QStringLiteral("+") : round.isNegative() ? QStringLiteral("-") : QString();
        d.grandTotal = older.netTotal;
    }
    d.vatForFree = asStored ? stored.vatForFree : Money();
    d.companyDiscount = d.companyContribution = Money();
    d.salesAccount = stored.salesAccount;
    if (d.companyLedger.trimmed().isEmpty()) d.companyLedger = stored.companyLedger;
    if (d.estimationNo.trimmed().isEmpty()) d.estimationNo = stored.estimationNo;
    if (d.deliveryNoteNo.trimmed().isEmpty()) d.deliveryNoteNo = stored.deliveryNoteNo;
    if (d.dueDays < 0 && !stored.dueDays.isNull()) d.dueDays = stored.dueDays.toInt();
    return d;
}

QString SalesSave::insuredOlderDocumentText() {
    return QStringLiteral(
        "This bill carries an insurance company's share. Edit it in the sales invoice window it was made in.");
}

SalesDocument SalesSave::inOlderPlan(const SalesDocument& window, const Stored& stored, bool roundOff) {
    SalesDocument d = window;
    d.form = d.type == QLatin1String("SR")   ? SalesDocument::Form::OlderReturn
             : d.type == QLatin1String("PS") ? SalesDocument::Form::OlderEstimation
                                             : SalesDocument::Form::OlderInvoice;
    const Money adjustTotal = window.adjustmentsTotal();
    Money lines;
    const bool asStored = linesAsStored(window, stored);
    for (int i = 0; i < d.lines.size(); ++i) {
        SalesDocument::Line& l = d.lines[i];
        lines += l.amount;
        // The older forms keep the AST amount apart too.
        l.astAmount = l.tax3;
        if (!l.recalled.has_value() || i >= stored.lines.size()) continue;
        // A line standing as stored keeps its whole tax as stored, its rate
        // type, its batch's rate and the insurance company's shares it was
        // priced at.
        l.tax = l.recalled->total;
        const StoredLine& s = stored.lines.at(i);
        l.rateId = s.rateId;
        if (s.salesRate) l.salesRate = *s.salesRate;
        l.companyContribPercent = s.companyContribPercent;
        l.companyDiscPercent = s.companyDiscPercent;
    }
    d.grossTotal = lines;
    // The sales window's bill discount is the older forms' cash discount.
    d.totalDiscount = window.addDiscount;
    d.addDiscount = stored.addDiscount;
    d.grandTotal = OlderInvoiceFigures::grandTotal(lines, adjustTotal, window.addDiscount);
    d.roundAmount = Money();
    d.roundSign.clear();
    // The return set off and the company's figures, which the sales window has
    // no field for, stay as stored while every line does.
    d.returnNo = stored.returnNo;
    d.returnAmount = stored.returnAmount;
    d.companyDiscount = asStored ? stored.companyDiscount : Money();
    d.companyContribution = asStored ? stored.companyContribution : Money();
    // The older invoice's and estimation's net total is the grand total less
    // the return set off, rounded as they round it; the older return's its
    // grand total.
    const Money net = d.grandTotal - d.returnAmount;
    d.netTotal = d.form == SalesDocument::Form::OlderReturn ? d.grandTotal
                 : roundOff                                  ? OlderInvoiceFigures::roundedNet(net)
                                                             : net;
    d.salesAccount = stored.salesAccount;
    // The older forms keep "0" for no company.
    if (d.companyLedger.trimmed().isEmpty() && stored.companyLedger != QLatin1String("0"))
        d.companyLedger = stored.companyLedger;
    if (d.form == SalesDocument::Form::OlderReturn) d.invoiceNo = leadingWholeNumber(stored.deliveryNoteNo);
    return d;
}
