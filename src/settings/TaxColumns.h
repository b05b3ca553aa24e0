#pragma once

#include <QList>
#include <QString>

#include <array>

class Connection;

// The company's eight tax columns (taxmaster, codes 0 to 7) and the report
// columns that follow them and a few other settings (rptdetails rows with
// TaxField -1, found by fld_name across all reports; TaxFlag 1 shows, 0 hides).
// Codes: 0-2 the named taxes, 3 Discount, 4 Surcharge, 5 Abatment, 6 VAT, 7 Cess.
namespace TaxColumns {

struct Row {
    int code = 0;
    QString name;
    bool inUse = false;
};

// What the settings window holds for the tax columns.
struct Choice {
    std::array<QString, 3> names;  // codes 0 to 2, as typed
    std::array<bool, 7> inUse{};   // codes 0 to 6
    bool cess = false;             // code 7
};

// The other settings whose report columns this save flags.
struct ReportFlags {
    bool roundOff = false;    // "Round Off"
    bool vatForFree = false;  // "VatForFree"
    bool salesDue = false;    // "due days"
};

// The stored columns in code order.
QList<Row> stored(Connection& conn);

// The first typed name that would merge two report columns: a name typed twice,
// or the name of a report column (TaxField -1) other than the one this tax
// carries now. Empty when every name is free. Names compare as the server does
// (blanks at the end and case do not count).
QString clashingName(Connection& conn, const Choice& choice);

// Stores the columns inside the caller's transaction: the named taxes' report
// columns renamed, then the flags of "Round Off", "VatForFree", "Total Tax" and
// "due days", the names and in-use flags of codes 0 to 2 with their columns'
// flags, the cess row (created as "CESS" when missing) and its "CESS" flag,
// codes 3 to 6 and the "VAT" flag. Each row is written by its code; a row of
// codes 0 to 6 that is not stored (deleted at another desk since the window
// showed it) fails the save before anything is written (missingColumnsText),
// and is not made again. Statement failures reach the caller.
void save(Connection& conn, const Choice& choice, const ReportFlags& flags);
QString missingColumnsText(const QList<int>& codes);

// The program state that follows a stored choice: the three tax labels (empty
// for a tax not in use), gVatEnabled (Discount), gTaxInfo.VatSlabs (VAT),
// gBlnCess, and gCessLabel from the stored name of code 7.
void applyToProgramState(Connection& conn, const Choice& choice);

}  // namespace TaxColumns
