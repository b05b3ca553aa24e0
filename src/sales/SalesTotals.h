#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"
#include "sales/SalesAdjustments.h"
#include "sales/SalesLine.h"
#include "sales/SalesRounding.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class Connection;

// What the totals read besides the lines.
struct SalesTotalsInput {
    QDate billDate;
    bool salesFree = false;     // free quantities are entered
    bool vatForFree = false;    // VAT is charged on free quantities
    bool discAfter = false;     // the discount is given after tax
    bool roundOff = false;      // the grand total is rounded
    bool dosageColumn = false;  // the grid has the dosage column
    Money adjustments;          // the Adjustments box
    Money addDiscount;          // the Add. Discount box
    bool blnNoLineEntered = false;
    QString partyName;          // the party pick list's text (adjustment rows naming it are not posted)
    // The free quantity's VAT of the lines of a recalled document still as
    // recalled, by their place in the list: what they were saved with.
    QHash<int, Money> keptFreeVat;
};

// The boxes of the window's foot after a totalling.
struct SalesTotals {
    QString txttotamt, txttotdis, txttottax, txtnettot, txtgrndtot;
    std::optional<QString> txtroundamt;       // set when the rounding ran
    QString strRoundSign;                     // with txtroundamt
    std::optional<QString> lblVatTaxforFree;
    QString lbltaxableamt, lblnontaxableamt;
    Money dblGrossAmt, dblDiscAmt, dblTaxAmt, dblNetAmt, dblVatForFree;
    Money dbltaxable, dblnontaxable;
    bool cmdbalanceEnabled = false;
};

// The window totals recomputed from every line of the product grid; the lines'
// markers (and empty packings of the non-medicine totals) and the add/less rows'
// markers are rewritten in place.
class SalesTotalsCalc {
public:
    // Both passes add up the VAT of the free quantities as each line's Tot. Tax
    // holds it: what the line engine (SalesLineTaxes) charges the line, a
    // recalled line's as kept; the save books the same figure.
    // Non-medicine totals: the taxable value Qty x Rate less the discount (not
    // with the discount after tax).
    static Outcome ProdShowCross(Connection& conn, QList<SalesLine>& lines, QList<AdjustRow>& adjustRows,
                                 const SalesTotalsInput& input, SalesTotals& out);
    // Medicine totals: an untaxed line's value counts
    // its free quantity; a taxed line's taxable value comes from its MRP less the
    // VAT of the product's slab valid on the bill date, times the taxed quantity.
    static Outcome MedicineProdShowCross(Connection& conn, QList<SalesLine>& lines, QList<AdjustRow>& adjustRows,
                                         const SalesTotalsInput& input, SalesTotals& out);

    // Marks a line "x" when its Amount is 0 or a cell from Code to the fourth
    // column from the end is empty; an empty Free or Tot. Disc counts as 0 and
    // marks nothing.
    static void markLine(SalesLine& line, bool dosageColumn);
    // The cell that makes markLine mark a line: the first empty cell from Code
    // on, else (Amount 0) Qty when it is 0, else Amount; -1 for a complete line.
    static int faultColumn(const SalesLine& line, bool dosageColumn);

private:
    static Outcome totals(Connection& conn, QList<SalesLine>& lines, QList<AdjustRow>& adjustRows,
                          const SalesTotalsInput& input, SalesTotals& out, bool medicine);
};
