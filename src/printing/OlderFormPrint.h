#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class FlexGrid;
class QLabel;

// How the older voucher forms (purchase return, the older sales invoice,
// estimation and sales return) print: their grids do not have the columns the
// voucher print reads, so each hands its lines and totals, as texts it shows,
// to one hidden stand-in that holds them in the print's shape: the voucher grid
// "flxProd" (Sl No, code, product, batch, quantities, rate, discount, MRP,
// taxes, amount), the details grid "flxdet" (manufacturer, expiry, gross, each
// tax as "(rate%) amount", PTS) and the footer's totals under the names the
// print reads them by. The print reads the window's header controls by name as
// ever, and whatever the window lacks from the stand-in (WindowValues).
//
// the print (`printing/OlderFormPrint`): the window hands its lines and totals as the texts it shows to a
// hidden stand-in holding them in the voucher print's shape (`flxProd`, `flxdet` with each tax as "(rate%)
// amount", the footer totals by the names the print reads), and prints through
// `PrintHook::printOut(window, standIn, kind)` after the commit. The print (`WindowValues::holder`) reads
// what the window lacks from the stand-in and its header controls from the window; `VoucherPrint::slotFor`
// gives each older form its kind's slot (1 "SI", 2 "SR", 3 "PS", 5 "PR").
struct OlderFormPrintTax {
    QString rate;   // percent, as shown
    QString amount; // as shown
};

struct OlderFormPrintLine {
    bool complete = true; // an incomplete line ("x") is not printed
    QString code, product, manufacturer, batch, expiry, pack;
    QString qty, free, rate, discount, mrp, totalTax, amount;
    QString cf, purRate, salesRate, pts;
    QString gross; // quantity x rate
    OlderFormPrintTax tax[3]; // the company's taxes 1 to 3
    OlderFormPrintTax vat, cess;
};

struct OlderFormPrintTotals {
    QString total, cashDiscount, taxable, nonTaxable, totalTax, totalDiscount, net, roundOff, grand;
};

class OlderFormPrint : public QWidget {
public:
    OlderFormPrint(const QList<OlderFormPrintLine>& lines, const OlderFormPrintTotals& totals);

    FlexGrid* lines() const { return flxProd_; }
    FlexGrid* details() const { return flxdet_; }

    // Prints the window's voucher of that kind ("PR", "SI", "PS", "SR") through
    // PrintHook::printOut with a stand-in holding these lines; false when no
    // print is installed.
    static bool printOut(QWidget* window, const QList<OlderFormPrintLine>& lines,
                         const OlderFormPrintTotals& totals, const QString& transType);

private:
    FlexGrid* flxProd_;
    FlexGrid* flxdet_;
};
