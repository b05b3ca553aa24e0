#pragma once

#include "core/numbers/Money.h"
#include "core/stock/ChargedTaxes.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// A sales document as the sales window holds it, in plain values: what the
// save, the print and the older sales forms take instead of reading the
// window's controls. The window fills it from its header and grids
// (frmnewsales::document()); only complete lines (no open-row marker) are in it.
//
// A line priced at the MRP rate type whose amount holds its taxes inside (the MRP holding them) books them
// once: the sales account takes the gross less what the amounts hold inside
// (`SalesDocument::taxInAmounts`), so the voucher balances; an invoice drawn from a delivery note prices
// its lines by the same rule as one typed by hand, its quantity counting the note's packs, so a pack
// line's VAT comes from the pack's MRP and Get Details and the print, which work from the MRP cell, tell
// the same VAT) and writes an invoice, return or estimation in one transaction: stock through
// `addInventoryMovement`/`sbUpdateStock` (base quantity Qty × cf + free, the same rule `computeCheckStock`
// and the closing stock read), master and detail rows (the detail rows' values written as their texts into
// one array-bound insert, `executeStrictBatch`, the columns every line leaves unfilled as constants of its
// text), the document's `GeneralLedger` lines, and for invoice payments the receipt vouchers, cheque
// records and `Payments` rows; a cash customer's invoice debits the customer with whatever its payment
// rows leave over, so every voucher balances.
struct SalesDocument {
    struct Line {
        int slNo = 0;
        QString productCode;
        QString batchCode;
        Quantity qty;
        Quantity freeQty;
        QString packing;  // "Single" when the cell was empty
        Money rate;
        Money discount;
        Money mrp;
        Money tax;
        Money amount;
        QString dosageCode;
        // The line's tax breakdown as the line engine worked it out for the
        // window (what its Tot. Tax cell sums).
        Money discPer;
        Money tax1, tax2, tax3;
        Money vatRate, vatAmount;
        Money cessRate, cessAmount;
        // The percents taxes 1 to 3 were charged at (tax1per ... tax3per); none
        // stores null, as for a recalled line saved before they were kept.
        std::optional<Money> taxPercent[3];
        // A line of a recalled document saved again as it was recalled: what it
        // was saved with. Its figures, its MRP among them, are stored as they
        // stand, its cf and its batch's rates as they were stored.
        std::optional<ChargedTaxes> recalled;
        // The base units per unit the line moves, where the window's row holds
        // them (the older forms' cf cell: the batch's as the line was entered,
        // or as a recalled line was saved); 0: the batch's.
        int cf = 0;
        // What the older invoice keeps of a line besides: the AST amount (also
        // its tax3), the rate type's place in the list of four (-1: none) and
        // the batch's sales rate.
        Money astAmount = {}, salesRate = {};
        int rateId = -1;
        // The insurance company's contribution and discount percents the line
        // was priced at (the older invoice and estimation with a company
        // chosen); none stores null.
        std::optional<Money> companyContribPercent = {}, companyDiscPercent = {};
        // An expired line of the older return whose goods are written off again
        // on the return's damage voucher ("DG"): its quantity x cf, not its free units.
        bool damaged = false;
        // What bounds the line's discount where that is not its value
        // (BillBounds::worthBeforeDiscount: an older form's line on the MRP).
        std::optional<Money> worthBeforeDiscount = {};
    };
    struct Adjustment {
        bool add = true;  // "Add", else "Less"
        QString ledgerName;
        Money amount;
    };
    struct Payment {
        QString mode;     // "Cash", "Credit Card", "Cheque"
        QString number;   // card or cheque number
        QString cardType;
        QString bankOrCash;
        QString date;     // cheque date or card expiry, as entered
        QString comment;
        Money amount;
        // The cash or bank ledger's code where the window chose it by code
        // (the older invoice); empty: a cash row goes to "CA", a bank row to
        // the ledger named bankOrCash.
        QString ledgerCode = {};
    };

    // Whose plan the save follows: the sales window's (the sales account takes
    // the gross, and VAT, cess, discount, tax and round-off lines follow), or
    // the older invoice's (the sales account takes the net total less the
    // add/less total, an insurance company owes its contribution, the party
    // the rest; no tax, discount or round-off lines).
    // The older return follows the older invoice's plan with the sides turned:
    // the return account takes the grand total less the add/less total as a
    // debit, the party the grand total as a credit; an "Add" row is a debit.
    // Its expired lines may raise a damage voucher (Line::damaged).
    // The older estimation window's plan: "PS" with the older invoice's
    // columns, and ledger lines that no balance counts (the sales account and
    // the party the grand total less the add/less total, one line per add/less row).
    enum class Form { SalesWindow, OlderInvoice, OlderReturn, OlderEstimation };
    Form form = Form::SalesWindow;

    QString type;  // "SI", "SR", "PS"
    qint64 voucherNo = 0;
    QDate date;
    QString partyCode;
    QString doctorCode;
    QString patientName;
    QString regNo;
    qint32 dueDays = -1;   // below 0: none (a cash sale, or due days not in use)
    qint16 depotCode = 0;
    QString salesmanCode;
    QString areaCode;
    QString companyLedger;
    QString remarks;
    QString estimationNo;  // the document this one was copied from
    QString deliveryNoteNo;
    QString partyName;
    QString typedDoctor;   // a doctor name typed in the list that no doctor has yet
    QString salesAccount;  // the sales ledger; empty: the kind's own ("SA", "SR")
    qint32 regYear = 0;
    qint64 invoiceNo = 0;  // the older return: the sales invoice its goods come back from (RefNo)
    qint64 returnNo = 0;   // a sales return set off against the bill, and its amount
    Money returnAmount;
    Money companyDiscount, companyContribution;  // what the insurance company gives and pays
    // The window's totals.
    Money grossTotal;      // txttotamt; the older invoice: its lines' total (lblNetAmt)
    Money totalDiscount;   // txttotdis
    Money addDiscount;     // txtAddDis
    Money totalTax;        // txttottax
    Money netTotal;        // txtnettot; the older invoice: after the return set-off, rounded where shown so
    Money roundAmount;     // txtroundamt
    QString roundSign;     // "+" rounded up, "-" down
    Money grandTotal;      // txtgrndtot
    Money vatForFree;      // lblVatTaxforFree
    // What the lines' amounts hold of their Tot. Tax inside rather than on top
    // (a line at the MRP rate type, the MRP holding its VAT): gross less
    // discount plus tax less amount, over the lines. The sales account takes
    // the gross less this, so the voucher books each tax once.
    Money taxInAmounts;
    Money exRate = Money::fromUnits(1);
    QString currencyCode;
    QList<Line> lines;
    QList<Adjustment> adjustments;
    QList<Payment> payments;

    // The add/less lines' total: what they add less what they take off.
    Money adjustmentsTotal() const {
        Money total;
        for (const Adjustment& a : adjustments) total += a.add ? a.amount : -a.amount;
        return total;
    }
};
