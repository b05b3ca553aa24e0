#pragma once

#include "core/stock/StockMovements.h"

#include <QString>

// The three stock adjustment vouchers share one window and one save; what sets
// them apart is this table, one row per voucher type.
enum class StockAdjustKind { Damage, Excess, Shortage };

struct StockAdjustType {
    StockAdjustKind kind;
    QString windowName;      // frmDamage, frmExcess, frmShortage
    QString caption;         // also the user-settings section of colours, widths and the print box
    QString transType;       // TransType, GeneralLedger VType and the ParamList counter name
    InventoryColumn column;  // the Inventory column its lines move
    QString saveSign;        // running stock on save: "-" takes away, "+" adds
    QString undoSign;        // running stock when a stored line is undone
    int menuId;              // the menu command that opens it
    QString gridTag;         // entry-column rule of the item grid
    int layoutSlot;          // layout row of its print layout
    QString layoutFilter;    // file filter of the layout choice (F7)
    bool purchaseRate;       // the line rate is the batch's purchase rate (else its sales rate)
    bool bonusInAmount;      // a line's bonus per cent comes off its amount
    QString unsavedRowsEnd;  // end of the first line of the unsaved-rows question
    QString printTip;        // tool tip of the print-on-save box
    QString remarksTip;      // tool tip of the remarks box
    QString resetSecondLine; // second line of the column-width reset message
    bool enterOnPrintBoxTabs;// Enter on the print-on-save box moves on
    bool clearKeepsColumn;   // Clear leaves the grid's current column as it was
    bool widthsAtEveryClear; // stored widths are applied at every Clear (else once at load)
    QString deleteTitle;     // title of the delete question
    bool typedLookupAlways;  // the typed-code look-up runs even when the text equals the Code cell
    int lookupListWidth;     // width (twips) of the product list opened on the Product cell; 0: the cell's
    int numberLength;        // most characters of the number box, the remarks and the code box; 0: no limit
    int remarksLength;
    int codeLength;
    QString designFormat;    // the item grid's headings and design widths, as the window opens

    // Line amount: quantity times rate, less the bonus per cent where the type
    // takes it, at the company's decimals (lineAmount).
    Money lineAmount(Quantity qty, Money rate, Money bonusPercent) const;
    // The same at `decimals` places.
    Money lineAmount(Quantity qty, Money rate, Money bonusPercent, int decimals) const;
};

const StockAdjustType& stockAdjustType(StockAdjustKind kind);
// The type of a window name (frmDamage, frmExcess, frmShortage); null for any other.
const StockAdjustType* stockAdjustTypeOfWindow(const QString& windowName);
