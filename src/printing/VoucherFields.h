#pragma once

#include "core/numbers/Money.h"
#include "core/stock/TaxLookups.h"
#include "printing/FieldCatalogue.h"
#include "printing/VoucherPrint.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <stdexcept>

class Connection;
class FlexGrid;
class QWidget;

// Reading a voucher window for its print: controls by name, grid cells by
// column heading, tax totals of the saved voucher and single look-ups.
//
// The print reads the window's controls and grids by object name (`printing/VoucherFields.h`,
// `WindowValues`: text boxes and pick lists by their text, labels by their caption, date pickers by their
// date, `FlexGrid` cells by column heading); a name the window lacks ends the print with a message naming
// it.
namespace VoucherFields {

// A control or grid the calling window lacks, a row beyond its grid, a value
// that is not a number where one is needed: the print ends with this message.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The window's control of that name (exact, else in any case); throws when none.
QWidget* control(QWidget* form, const QString& name);
// The text a control shows: a box's or pick list's text, a label's caption.
QString controlText(QWidget* form, const QString& name);
// A date picker's date.
QDate controlDate(QWidget* form, const QString& name);
FlexGrid& grid(QWidget* form, const QString& name);

// GiveGridCell: the cell of a row under the first column (from column 1) whose
// trimmed heading matches, any case; empty when no column matches.
QString GiveGridCell(const FlexGrid& g, const QString& heading, int row);
// GetTotTax: the total of one tax column (tax, tax2, ast, vatamt, cessamt) over
// the lines of the voucher of that number and type, two decimals.
Money GetTotTax(Connection& conn, const QString& vno, const QString& vtype, const QString& column);
// GiveLookupValue: one column of the first row whose key matches; empty when
// none or NULL. Table and columns come from a fixed list.
QString GiveLookupValue(Connection& conn, const QString& table, const QString& column, const QString& keyColumn,
                        const QString& key);

// The amount of a details tax cell "(5%) 12.50": the text after the first ")",
// blanks kept; an empty cell is "0.00".
QString taxAmountPart(const QString& cell);
// "SI" -> "Sales" and the other voucher words; other codes unchanged.
QString voucherWord(const QString& code);
// "dd/MMM/yyyy" and "hh:mm:ss AM".
QString printDate(const QDate& d);
QString printTime(const QTime& t);
// The voucher type code of slots 1 to 6 ("SI", "SR", "PS", "PI", "PR", "PP").
QString voucherTypeOfSlot(int slot);

}  // namespace VoucherFields

// The values of a voucher print read from the calling window (ThisForm), its
// hidden details window (ThisForm2, for slots 1 to 6 and 22) and the company
// database, for the labels of a layout bound to the slot's field catalogue.
class WindowValues : public VoucherPrint::VoucherValues {
public:
    struct Context {
        int slot = 0;
        CatalogueSettings taxes;
        QString userId;
        QString companyName;
        QString companyAddress;
        QDateTime now;
    };
    WindowValues(Connection& conn, QWidget* form, QWidget* form2, const FieldCatalogue& catalogue, Context context);

    QString header(const layout::Label& l) override;
    int detailRows() override;
    bool skipRow(int row) override;
    QString detail(const layout::Label& l, int row) override;
    int adjustRows() override;
    QString adjust(const layout::Label& l, int row) override;
    QString footer(const layout::Label& l) override;
    QString grand(const layout::Label& l) override;
    int payRows() override;
    QString pay(const layout::Label& l, int row) override;

    // Header values that could not be read print empty; their messages are
    // kept here, one for each failing field, for the window to show after
    // the print.
    QStringList notes;

    // sbCompanyPartyFields: a header field's value, or the default text.
    QString sbCompanyPartyFields(const QString& field, const QString& defaultText);

private:
    // The window, or where it lacks a control of that name the second window
    // when that has one: the stand-in of an older form's print (OlderFormPrint).
    QWidget* holder(const QString& name);
    FlexGrid& voucherGrid();
    FlexGrid& detailsGrid();
    QString gridCell(const QString& heading, int row);
    QString rateOf(const QString& code, const QString& kind);
    QString batchRate(const QString& code, bool second);
    QStringList voucherCodes();
    QString manufacturerCode(const QString& name, bool fromDetails);
    QString companyColumn(const QString& column);
    // "Cash Account" or the company's default cash ledger, in any case.
    bool cashParty(const QString& party);
    QString words(const QString& controlName);
    QString currencyField(const QString& field, bool* matched);
    // A foot's tax total ("Tot<tax>Amt", "TotVAT Amt", "TotCESS Amt"): the sum
    // of that tax over the saved bill's lines, of kind `type` and the number
    // the window's control `numberControl` holds; with `matched` false for
    // any other field.
    QString taxTotalField(const QString& field, const QString& numberControl, const QString& type, bool* matched);
    void note(const QString& text);

    Connection& conn_;
    QWidget* form_;
    QWidget* form2_;
    const FieldCatalogue& catalogue_;
    Context c_;
    std::optional<QVariantMap> company_;
    // Read once per print for every product of the voucher.
    std::optional<DatedSlabs> slabs_;
    std::optional<QHash<QString, std::pair<QVariant, QVariant>>> batchRates_;
    std::optional<QHash<QString, QString>> manufacturerCodes_;
};
