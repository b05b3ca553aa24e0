#pragma once

#include "core/stock/StockMovements.h"

#include <QString>

// The internal issue and internal receipt windows are one window class and one
// save; what sets the two apart is this table, one row per kind.
enum class InternalKind { Issue, Receipt };

struct InternalVoucherType {
    InternalKind kind;
    QString windowName;       // frmOutwardFlow, frmInwardFlow
    QString caption;          // "Internal Issue", "Internal Receipts"
    QString transType;        // TransType, GeneralLedger VType and the ParamList counter name
    InventoryColumn column;   // the Inventory column its lines move
    QString saveSign;         // running stock on save
    QString undoSign;         // running stock when a stored line is undone
    int menuId;               // the menu command that opens it
    QString settingsParam;    // ParamList row (type 4) naming the ledger facing the depot
    QString colourSection;    // user-settings section of the grid colours
    QString printKey;         // key of the print-while-saving box in section "Standard"
    QString widthSection;     // window key of the kept column widths
    int layoutSlot;           // layout row of its print layout
    QString layoutFilter;     // file filter of the layout choice (F7)
    QString depotLabel;       // caption beside the depot list
    int remarksLength;        // longest remark
    int amountLength;         // longest adjustment amount text
    QString itemFormat;       // item grid format string
    QString adjustFormat;     // adjustments grid format string after Clear
    bool purchaseRate;        // a batch's purchase rate is the line rate (else its sales rate)
    bool checksStock;         // the save checks for negative stock
    int negativeTotalTab;     // tab shown when the grand total is below zero
    bool qtyEnterToCode;      // Enter in the quantity editor goes to the next row's code cell
    bool showsAccountBalance; // the adjustment account's balance is shown

    // The ledger debited by the voucher's depot line is the depot's own (issue);
    // the receipt credits it.
    bool depotDebited() const { return kind == InternalKind::Issue; }
};

const InternalVoucherType& internalVoucherType(InternalKind kind);
