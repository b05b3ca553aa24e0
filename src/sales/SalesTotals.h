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
class SalesTotalsMemo;

// What the totals read besides the lines.
//
// The foot's VAT for free is the sum of the lines' as the engine works them
// out (SalesTotalsCalc prices each line with free goods through
// SalesLineTaxes, a recalled line's as kept, `ChargedTaxes::freeVat`; the
// window keeps a SalesTotalsMemo, so a recompute prices only the lines whose
// cells changed), both totalling passes alike; the document takes the same
// sum (`vatforfree`), which the save books with the VAT whatever the switches
// say now. A line's amount is made of what its row shows: its gross
// (`lineAmount` of rate x quantity, which the foot's gross also adds up), less
// its Tot. Disc as shown, plus its Tot. Tax as shown, so a discount on half a
// paisa never tips the amount the other way from the books. A line is
// complete only with a rate above 0 and an amount (`faultColumn`, the rule
// that also marks lines).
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
    // The figures of the lines the last totalling of this invoice read, kept
    // for the next; none: every line that needs them is read.
    SalesTotalsMemo* memo = nullptr;
};

// What the totals take of each line from the server, kept between the
// totallings of one invoice (the window's, a recompute each time a cell is
// left): the VAT of its free quantity as the line engine works it out and
// the VAT rate of its product's slab valid on the bill date, by the line's
// figure cells. A recompute then reads and prices only the lines whose cells
// changed, in time flat in the invoice's length but for the sum over its
// lines. A figure stands while its line's cells stand, as the cells
// themselves do: a slab edited meanwhile counts from the line's next entry
// (or the next document: the window clears its memo for each). A change of
// the bill date or of a switch the engine prices by starts it afresh; it
// holds no more lines than twice the invoice's.
class SalesTotalsMemo {
public:
    void clear() {
        context_.clear();
        lines_.clear();
    }

private:
    friend class SalesTotalsCalc;
    struct Figures {
        Money freeVat;                 // SalesLineTaxes::freeVatOf, when VAT is charged on free goods
        std::optional<Money> vatRate;  // the product's VAT slab valid on the bill date
    };
    QString context_;
    QHash<QString, Figures> lines_;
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
    // holds it: what the line engine (SalesLineTaxes::freeVatOf) charges the
    // line, a recalled line's as kept; the save books the same figure. What
    // the engine and the taxed medicines' slabs ask of the server is read in
    // one statement, whatever the invoice's length, and with a memo
    // (SalesTotalsInput::memo) for the lines whose cells changed alone.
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
