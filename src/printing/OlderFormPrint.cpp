#include "printing/OlderFormPrint.h"

#include "core/hooks/PrintHook.h"
#include "printing/FieldCatalogue.h"
#include "platform/FlexGrid.h"

#include <QLabel>

namespace {

// The voucher grid's headings as the print's detail band reads them.
const char* const kLineHeadings[] = {"",     "Sl No:", "Code",     "Product", "Batch",    "Qty",       "Free",
                                     "Pack", "Rate",   "Tot. Disc", "MRP",    "Tot. Tax", "Amount",    "CF",
                                     "PurRate", "SalesRate"};
enum LineCol { kMark, kSlNo, kCode, kProduct, kBatch, kQty, kFree, kPack, kRate, kDisc, kMrp, kTotTax, kAmount,
               kCf, kPurRate, kSalesRate, kLineCols };
enum DetailCol { dSlNo, dCode, dProduct, dManufacturer, dExpiry, dGross, dTax1, dTax2, dTax3, dVat, dCess, dPts,
                 kDetailCols };

QString taxCell(const OlderFormPrintTax& t) {
    return QStringLiteral("(%1%) %2").arg(t.rate.trimmed().isEmpty() ? QStringLiteral("0") : t.rate.trimmed(),
                                          t.amount.trimmed().isEmpty() ? QStringLiteral("0.00") : t.amount.trimmed());
}

}  // namespace

OlderFormPrint::OlderFormPrint(const QList<OlderFormPrintLine>& lines, const OlderFormPrintTotals& totals) {
    setObjectName(QStringLiteral("frmOlderFormPrint"));
    flxProd_ = new FlexGrid(this);
    flxProd_->setObjectName(QStringLiteral("flxProd"));
    flxdet_ = new FlexGrid(this);
    flxdet_->setObjectName(QStringLiteral("flxdet"));

    const CatalogueSettings taxes = CatalogueSettings::fromProgramState();
    flxProd_->setCols(kLineCols);
    flxdet_->setCols(kDetailCols);
    const int rows = int(lines.size()) + 1;
    flxProd_->setRows(rows);
    flxdet_->setRows(rows);
    for (int c = 0; c < kLineCols; ++c) flxProd_->setTextMatrix(0, c, QString::fromLatin1(kLineHeadings[c]));
    const QString detailHeadings[kDetailCols] = {
        QStringLiteral("SlNo:"), QStringLiteral("code"), QStringLiteral("Product"), QStringLiteral("Manufacturer"),
        QStringLiteral("Expiry Date"), QStringLiteral("Qty X Rate"), taxes.tax1, taxes.tax2, taxes.tax3,
        QStringLiteral("Vat(Inc.Free)"), QStringLiteral("Cess"), QStringLiteral("PTS")};
    for (int c = 0; c < kDetailCols; ++c) flxdet_->setTextMatrix(0, c, detailHeadings[c]);

    for (int i = 0; i < lines.size(); ++i) {
        const OlderFormPrintLine& l = lines.at(i);
        const int r = i + 1;
        const QString cells[kLineCols] = {l.complete ? QString() : QStringLiteral("x"),
                                          QString::number(r), l.code, l.product, l.batch, l.qty, l.free, l.pack,
                                          l.rate, l.discount, l.mrp, l.totalTax, l.amount, l.cf, l.purRate,
                                          l.salesRate};
        for (int c = 0; c < kLineCols; ++c) flxProd_->setTextMatrix(r, c, cells[c]);
        const QString det[kDetailCols] = {QString::number(r), l.code,       l.product,      l.manufacturer,
                                          l.expiry,           l.gross,      taxCell(l.tax[0]), taxCell(l.tax[1]),
                                          taxCell(l.tax[2]),  taxCell(l.vat), taxCell(l.cess), l.pts};
        for (int c = 0; c < kDetailCols; ++c) flxdet_->setTextMatrix(r, c, det[c]);
    }

    // The footer's totals, by the names the print reads them from.
    const struct {
        const char* name;
        const QString& text;
    } labels[] = {{"txttotamt", totals.total},      {"txtAddDis", totals.cashDiscount},
                  {"lbltaxableamt", totals.taxable}, {"lblnontaxableamt", totals.nonTaxable},
                  {"txttottax", totals.totalTax},   {"txttotdis", totals.totalDiscount},
                  {"txtnettot", totals.net},        {"txtroundamt", totals.roundOff},
                  {"txtgrndtot", totals.grand}};
    for (const auto& l : labels) {
        auto* label = new QLabel(l.text, this);
        label->setObjectName(QString::fromLatin1(l.name));
    }
    hide();
}

bool OlderFormPrint::printOut(QWidget* window, const QList<OlderFormPrintLine>& lines,
                              const OlderFormPrintTotals& totals, const QString& transType) {
    OlderFormPrint standIn(lines, totals);
    return PrintHook::printOut(window, &standIn, transType);
}
