#include "printing/VoucherFields.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/hooks/ChargedLines.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/ErrorText.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/clsDays.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"

#include <algorithm>

#include <QLocale>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace VoucherFields {

namespace {

bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

QWidget* control(QWidget* form, const QString& name) {
    if (!form) throw ValueError(QStringLiteral("The print has no window to read %1 from.").arg(name).toStdString());
    if (auto* w = form->findChild<QWidget*>(name)) return w;
    const QList<QWidget*> all = form->findChildren<QWidget*>();
    for (QWidget* w : all)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
    throw ValueError(QStringLiteral("The window %1 has no control %2.").arg(form->objectName(), name).toStdString());
}

QString controlText(QWidget* form, const QString& name) {
    QWidget* w = control(form, name);
    if (auto* d = qobject_cast<DatePicker*>(w)) return printDate(d->Value());
    for (const char* property : {"Text", "text", "currentText"}) {
        const QVariant v = w->property(property);
        if (v.isValid()) return v.toString();
    }
    throw ValueError(QStringLiteral("The control %1 of %2 shows no text.").arg(name, form->objectName()).toStdString());
}

QDate controlDate(QWidget* form, const QString& name) {
    QWidget* w = control(form, name);
    if (auto* d = qobject_cast<DatePicker*>(w)) return d->Value();
    const QVariant v = w->property("date");
    if (v.isValid()) return v.toDate();
    if (const auto d = parseDate(controlText(form, name))) return *d;
    throw ValueError(QStringLiteral("The control %1 of %2 holds no date.").arg(name, form->objectName()).toStdString());
}

FlexGrid& grid(QWidget* form, const QString& name) {
    auto* g = qobject_cast<FlexGrid*>(control(form, name));
    if (!g) throw ValueError(QStringLiteral("The control %1 of %2 is not a grid.").arg(name, form->objectName()).toStdString());
    return *g;
}

QString GiveGridCell(const FlexGrid& g, const QString& heading, int row) {
    if (row < 0 || row >= g.Rows())
        throw ValueError(QStringLiteral("Row %1 lies beyond the grid %2.").arg(row).arg(g.objectName()).toStdString());
    for (int c = 1; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c).trimmed().compare(heading, Qt::CaseInsensitive) == 0) return g.TextMatrix(row, c);
    return QString();
}

Money GetTotTax(Connection& conn, const QString& vno, const QString& vtype, const QString& column) {
    static const char* const columns[] = {"tax", "tax2", "ast", "vatamt", "cessamt"};
    const char* chosen = nullptr;
    for (const char* c : columns)
        if (same(column, c)) chosen = c;
    if (!chosen) throw ValueError(QStringLiteral("%1 is not a tax column of the voucher lines.").arg(column).toStdString());
    const QVariant sum = conn.scalar(QStringLiteral("SELECT SUM(d.%1) FROM TransactionDetail d JOIN TransactionMaster m "
                                                    "ON m.Code = d.Code WHERE m.VNo = ? AND m.TransType = ?")
                                         .arg(QLatin1String(chosen)),
                                     {vno.trimmed(), vtype});
    return sum.isNull() ? Money() : Money::fromVariant(sum).roundedHalfAway(2);
}

QString GiveLookupValue(Connection& conn, const QString& table, const QString& column, const QString& keyColumn,
                        const QString& key) {
    // The only look-up voucher printing makes; nothing else reaches the SQL text.
    if (!same(table, "productbatch") || !same(keyColumn, "pcode") ||
        !(same(column, "salesrate") || same(column, "salesrate2")))
        throw ValueError(QStringLiteral("%1.%2 cannot be looked up.").arg(table, column).toStdString());
    const QVariant v = conn.scalar(QStringLiteral("SELECT %1 FROM productbatch WHERE pcode = ? LIMIT 1")
                                       .arg(same(column, "salesrate") ? QLatin1String("salesrate")
                                                                      : QLatin1String("salesrate2")),
                                   {key});
    return v.isNull() ? QString() : v.toString();
}

QString taxAmountPart(const QString& cell) {
    const QString text = cell.isEmpty() ? QStringLiteral("(0%)0.00") : cell;
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    return close < 0 ? text : text.mid(close + 1);
}

QString voucherWord(const QString& code) {
    static const struct {
        const char *code, *word;
    } words[] = {{"SI", "Sales"},           {"PI", "Purchase"},
                 {"PR", "Purchase Return"}, {"SR", "Sales Return"},
                 {"PE", "Purchase Estimation"}, {"SE", "Sales Estimation"}};
    for (const auto& w : words)
        if (same(code, w.code)) return QString::fromLatin1(w.word);
    return code;
}

QString printDate(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }

QString printTime(const QTime& t) { return QLocale::c().toString(t, QStringLiteral("hh:mm:ss AP")); }

QString voucherTypeOfSlot(int slot) {
    static const char* const codes[] = {"SI", "SR", "PS", "PI", "PR", "PP"};
    return slot >= 1 && slot <= 6 ? QString::fromLatin1(codes[slot - 1]) : QString();
}

}  // namespace VoucherFields

using namespace VoucherFields;

namespace {

// The rate of a tax cell "(10%) 1.20"; "0" for a cell without one.
QString chargedRate(const QString& cell) {
    const QString t = cell.trimmed();
    const qsizetype close = t.indexOf(QStringLiteral("%)"));
    if (!t.startsWith(QLatin1Char('(')) || close < 0) return QStringLiteral("0");
    const std::optional<Money> rate = Money::parse(t.mid(1, close - 1));
    return rate ? rate->toString() : QStringLiteral("0");
}

// The rate of the details cell under that heading; none when no column has it.
std::optional<QString> detailsRate(const FlexGrid& details, const QString& heading, int row) {
    if (row < 0 || row >= details.Rows()) return std::nullopt;
    for (int c = 1; c < details.Cols(); ++c)
        if (details.TextMatrix(0, c).trimmed().compare(heading, Qt::CaseInsensitive) == 0)
            return chargedRate(details.TextMatrix(row, c));
    return std::nullopt;
}

QString L(const char* s) { return QString::fromLatin1(s); }
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Whether a column of the grid (from column 1) is headed so, as GiveGridCell matches headings.
bool hasHeading(const FlexGrid& g, const QString& heading) {
    for (int c = 1; c < g.Cols(); ++c)
        if (same(g.TextMatrix(0, c).trimmed(), heading)) return true;
    return false;
}

// "MMM/yy" of an expiry cell; a cell that reads as no date prints as it stands.
QString expiryText(const QString& cell) {
    std::optional<QDate> d = parseDate(cell);
    for (const char* f : {"MM/yy", "MM/yyyy", "MMM/yy", "MMM/yyyy", "M/yyyy"}) {
        if (d) break;
        QDate q = QLocale::c().toDate(cell.trimmed(), QString::fromLatin1(f));
        if (q.isValid()) {
            if (q.year() < 1950) q = q.addYears(100);
            d = q;
        }
    }
    return d ? QLocale::c().toString(*d, QStringLiteral("MMM/yy")) : cell;
}

}  // namespace

WindowValues::WindowValues(Connection& conn, QWidget* form, QWidget* form2, const FieldCatalogue& catalogue,
                           Context context)
    : conn_(conn), form_(form), form2_(form2), catalogue_(catalogue), c_(std::move(context)) {}

void WindowValues::note(const QString& text) { notes << text; }

QString WindowValues::companyColumn(const QString& column) {
    if (!company_) {
        // Read once per print; every header label of the company comes from it.
        Recordset rs = conn_.openRecordset(QStringLiteral(
            "SELECT city, Pin, plno, dlno1, DLNO2, kgst, cst, Tax3, Vat, phno, CellNo, email FROM Company LIMIT 1"));
        if (rs.eof()) throw ValueError("The company has no details row.");
        QVariantMap row;
        for (const char* c : {"city", "Pin", "plno", "dlno1", "DLNO2", "kgst", "cst", "Tax3", "Vat", "phno", "CellNo", "email"})
            row.insert(QString::fromLatin1(c).toLower(), rs.value(QString::fromLatin1(c)));
        company_ = row;
    }
    const QVariant v = company_->value(column.toLower());
    return v.isNull() ? QString() : v.toString();
}

bool WindowValues::cashParty(const QString& party) {
    const QString name = party.trimmed();
    if (same(name, "Cash Account")) return true;
    // The company's own cash ledger, by whatever name it goes (a new
    // company's is "Cash"), is a cash bill too.
    const QVariant cash = conn_.scalar(
        QStringLiteral("SELECT l.LedName FROM ParamList p JOIN AccountLedger l ON l.LedCode = p.ParamValue "
                       "WHERE p.ParamType = 4 AND p.ParamName = 'Cash' LIMIT 1"));
    return !cash.isNull() && !name.isEmpty() && same(name, cash.toString().trimmed());
}

QString WindowValues::sbCompanyPartyFields(const QString& field, const QString& defaultText) {
    if (field.isEmpty()) return defaultText;
    try {
        const QStringList& h = catalogue_.strHFields;
        auto at = [&](int pos) { return !h.at(pos).isEmpty() && same(field, h.at(pos)); };
        if (at(0)) return c_.companyName;
        if (at(1)) return c_.companyAddress;
        static const char* const companyColumns[] = {"city", "Pin", "plno", "dlno1", "DLNO2", "kgst",
                                                     "cst",  "Tax3", "Vat", "phno",  "CellNo", "email"};
        for (int pos = 2; pos <= 13; ++pos)
            if (at(pos)) return companyColumn(QString::fromLatin1(companyColumns[pos - 2]));

        const QString name = form_ ? form_->objectName() : QString();
        auto text = [&](const char* control) { return controlText(form_, L(control)); };
        auto date = [&](const char* control) { return printDate(controlDate(form_, L(control))); };
        const QString time = printTime(c_.now.time());
        auto party = [&]() { return controlText(form_, L("bcPartyAcc")); };
        // A ledger detail that is NULL prints empty.
        auto ledger = [&](QString (clsAccount::*detail)(const QString&)) {
            clsAccount account(conn_);
            try {
                return (account.*detail)(party());
            } catch (const ConversionError&) {
                return QString();
            }
        };
        using Source = std::function<QString()>;
        struct Entry {
            int pos;
            Source value;
        };
        QList<Entry> entries;
        auto partyEntries = [&](int first) {
            const std::array<QString (clsAccount::*)(const QString&), 8> details{
                &clsAccount::Customertax1,    &clsAccount::Customertax2,    &clsAccount::Customervat,
                &clsAccount::Customerdlno1,   &clsAccount::Customerdlno2,   &clsAccount::CustomerAddress,
                &clsAccount::Customerphoneno, &clsAccount::Customermobile};
            for (int i = 0; i < 8; ++i) entries << Entry{first + i, [&, d = details[i]] { return ledger(d); }};
            entries << Entry{first + 8, [&] { return cashParty(party()) ? L("CASH") : L("CREDIT"); }};
        };
        if (same(name, "frmnewsales")) {
            entries = {{14, [&] { return text("txtBillNo"); }},   {15, [&] { return date("dtpDate"); }},
                       {16, [&] { return text("bcDepot"); }},     {17, [&] { return party(); }},
                       {18, [&] { return text("txtPatName"); }},  {19, [&] { return text("cboDoctor"); }},
                       {20, [&] { return text("bcSalesMan"); }},  {21, [&] { return text("txtRegNo"); }},
                       {22, [&] { return text("txtRmk"); }}};
            partyEntries(23);
            entries << Entry{32, [&] { return text("bcArea"); }} << Entry{33, [&] { return time; }}
                    << Entry{34, [&] { return c_.userId; }} << Entry{35, [&] { return text("txtDueDays"); }};
            if (c_.slot == 1) entries << Entry{36, [&] { return text("txtDCNo"); }};
        } else if (same(name, "frmPOS")) {
            // The counter bill: its number, date, depot, party, doctor and
            // salesman from its own boxes. It holds no area, due days or
            // delivery challan: those print empty, not their own names.
            entries = {{14, [&] { return text("TxtVNo"); }},  {15, [&] { return date("dtpDate"); }},
                       {16, [&] { return text("bcDepot"); }}, {17, [&] { return party(); }},
                       {19, [&] { return text("cboDoctor"); }}, {20, [&] { return text("bcEmp"); }}};
            partyEntries(23);
            entries << Entry{32, [] { return QString(); }} << Entry{33, [&] { return time; }}
                    << Entry{34, [&] { return c_.userId; }} << Entry{35, [] { return QString(); }}
                    << Entry{36, [] { return QString(); }};
        } else if (same(name, "frmNewPurchaseInvoice")) {
            entries = {{14, [&] { return text("TxtVNo"); }}, {15, [&] { return date("dtpDate"); }},
                       {16, [&] { return text("bcDepot"); }}, {17, [&] { return party(); }},
                       {22, [&] { return text("txtRmk"); }}};
            partyEntries(23);
            entries << Entry{32, [&] { return time; }} << Entry{33, [&] { return c_.userId; }}
                    << Entry{34, [&] { return text("txtDueDays"); }} << Entry{35, [&] { return text("bcSuplier"); }};
        } else if (same(name, "frmPurchaseReturn")) {
            // The older purchase return: no due days; the cash supplier's name box.
            entries = {{14, [&] { return text("TxtVNo"); }}, {15, [&] { return date("dtpDate"); }},
                       {16, [&] { return text("bcDepot"); }}, {17, [&] { return party(); }},
                       {22, [&] { return text("txtRmk"); }}};
            partyEntries(23);
            entries << Entry{32, [&] { return time; }} << Entry{33, [&] { return c_.userId; }}
                    << Entry{35, [&] { return text("txtSupplier"); }};
        } else if (same(name, "frmMR") || same(name, "frmDeliveryNote")) {
            entries = {{14, [&] { return text("txtBillNo"); }}, {15, [&] { return date("dtpDate"); }},
                       {16, [&] { return text("bcDepot"); }},   {17, [&] { return text("ncRefNo"); }},
                       {18, [&] { return party(); }},           {19, [&] { return text("txtRmk"); }},
                       {20, [&] { return time; }}};
        } else if (same(name, "frmBankPay") || same(name, "frmCashPay") || same(name, "frmBankRcpt") ||
                   same(name, "frmCashRcpt")) {
            entries = {{14, [&] { return text("TxtVNo"); }},
                       {15, [&] { return date("dtpDate"); }},
                       {16, [&] { return text("bcCashAcc"); }},
                       {17, [&] { return text("txtComment"); }},
                       {18, [&] { return time; }}};
        } else if (same(name, "frmJourEntry")) {
            entries = {{14, [&] { return text("TxtVNo"); }},
                       {15, [&] { return date("dtJourdate"); }},
                       {16, [&] { return text("txtRemark"); }},
                       {17, [&] { return time; }}};
        } else if (same(name, "frmCrNote") || same(name, "frmDbNote")) {
            const bool debit = same(name, "frmDbNote");
            entries = {{14, [&] { return text("TxtVNo"); }},
                       {15, [&] { return date("dtDate"); }},
                       {16, [&, debit] { return text(debit ? "bcPartyAcc" : "bcAcc"); }},
                       {17, [&] { return text("txtRemark"); }},
                       {18, [&] { return time; }}};
        } else if (same(name, "frminwardflow") || same(name, "frmoutwardflow") || same(name, "frmos") ||
                   same(name, "frmshortage") || same(name, "frmexcess") || same(name, "frmdamage")) {
            const bool transfer = same(name, "frminwardflow") || same(name, "frmoutwardflow");
            entries = {{14, [&] { return text("txtBillNo"); }},
                       {15, [&] { return date("dtpDate"); }},
                       {16, [&, transfer] { return text(transfer ? "bcPartyAcc" : "bcDepot"); }},
                       {17, [&] { return text("txtRmk"); }},
                       {18, [&] { return time; }}};
        }
        for (const Entry& e : entries)
            if (at(e.pos)) return e.value();
        return defaultText;
    } catch (const std::exception& e) {
        note(errorText(e));
        return QString();
    }
}

QString WindowValues::header(const layout::Label& l) { return sbCompanyPartyFields(l.boundField, l.caption); }

FlexGrid& WindowValues::voucherGrid() {
    const int s = c_.slot;
    if (s == 7 || s == 8 || (s >= 16 && s <= 21)) return grid(form_, L("flxProduct"));
    if (s >= 9 && s <= 12) return grid(form_, L("flxCash"));
    if (s == 13) return grid(form_, L("flxJourEntry"));
    if (s == 14) return grid(form_, L("flxCredit"));
    if (s == 15) return grid(form_, L("flxDebit"));
    return grid(holder(L("flxProd")), L("flxProd"));
}

QWidget* WindowValues::holder(const QString& name) {
    auto has = [&name](QWidget* w) {
        if (w->findChild<QWidget*>(name)) return true;
        const QList<QWidget*> all = w->findChildren<QWidget*>();
        return std::any_of(all.begin(), all.end(),
                           [&](QWidget* c) { return c->objectName().compare(name, Qt::CaseInsensitive) == 0; });
    };
    if (form_ && form2_ && !has(form_) && has(form2_)) return form2_;
    return form_;
}

FlexGrid& WindowValues::detailsGrid() {
    if (!form2_)
        throw ValueError(QStringLiteral("The print of %1 has no details window to read flxdet from.")
                             .arg(form_ ? form_->objectName() : QString())
                             .toStdString());
    return grid(form2_, L("flxdet"));
}

int WindowValues::detailRows() { return std::max(0, voucherGrid().Rows() - 1); }

bool WindowValues::skipRow(int row) { return same(voucherGrid().TextMatrix(row, 0), "X"); }

QString WindowValues::gridCell(const QString& heading, int row) { return GiveGridCell(voucherGrid(), heading, row); }

QStringList WindowValues::voucherCodes() {
    QStringList codes;
    const FlexGrid& g = voucherGrid();
    for (int r = 1; r < g.Rows(); ++r) {
        const QString code = GiveGridCell(g, L("Code"), r).trimmed();
        if (!code.isEmpty() && !codes.contains(code)) codes << code;
    }
    return codes;
}

QString WindowValues::manufacturerCode(const QString& name, bool fromDetails) {
    if (!manufacturerCodes_) {
        manufacturerCodes_.emplace();
        const FlexGrid& g = fromDetails ? detailsGrid() : voucherGrid();
        QStringList names;
        for (int r = 1; r < g.Rows(); ++r) {
            const QString n = GiveGridCell(g, L("Manufacturer"), r).trimmed();
            if (!n.isEmpty() && !names.contains(n, Qt::CaseInsensitive)) names << n;
        }
        if (!names.isEmpty()) {
            const QVariantList params(names.cbegin(), names.cend());
            Recordset rs = conn_.openRecordset(
                L("SELECT ManfName, ManfCode FROM manufacturer WHERE ManfName IN (%1)")
                    .arg(LedgerSql::placeholders(names.size())),
                params);
            for (; !rs.eof(); rs.moveNext()) {
                const QString key = rs.value(0).toString().trimmed().toLower();
                if (!manufacturerCodes_->contains(key)) manufacturerCodes_->insert(key, rs.value(1).toString());
            }
        }
    }
    return manufacturerCodes_->value(name.trimmed().toLower());
}

QString WindowValues::rateOf(const QString& code, const QString& kind) {
    if (!slabs_) {
        QDate date = c_.now.date();
        if (form_ && form_->findChild<DatePicker*>(L("dtpDate"))) date = controlDate(form_, L("dtpDate"));
        const bool purchase = c_.slot >= 4 && c_.slot <= 6;
        // One read for every product of the voucher, on its side and date.
        slabs_ = DatedSlabs::load(conn_, voucherCodes(), purchase ? 1 : 0, date);
    }
    const std::optional<DatedSlab> slab = slabs_->find(code.trimmed(), kind);
    return slab ? slab->rate.toString() : L("0");
}

QString WindowValues::batchRate(const QString& code, bool second) {
    if (!batchRates_) {
        batchRates_.emplace();
        const QStringList codes = voucherCodes();
        if (!codes.isEmpty()) {
            const QVariantList params(codes.cbegin(), codes.cend());
            Recordset rs = conn_.openRecordset(
                L("SELECT pcode, salesrate, salesrate2 FROM productbatch WHERE pcode IN (%1)")
                    .arg(LedgerSql::placeholders(codes.size())),
                params);
            for (; !rs.eof(); rs.moveNext()) {
                const QString pcode = rs.value(0).toString().trimmed().toUpper();
                if (!batchRates_->contains(pcode)) batchRates_->insert(pcode, {rs.value(1), rs.value(2)});
            }
        }
    }
    const auto it = batchRates_->constFind(code.trimmed().toUpper());
    if (it == batchRates_->constEnd()) return QString();
    const QVariant v = second ? it->second : it->first;
    return v.isNull() ? QString() : v.toString();
}

QString WindowValues::detail(const layout::Label& l, int row) {
    const QString& f = l.boundField;
    if (f.isEmpty()) return l.caption;
    const bool purchaseOrSales = c_.slot >= 1 && c_.slot <= 6;
    // The journal's field list names its serial number "SlNo", the others "Sl No".
    static const struct {
        const char *field, *column;
    } plain[] = {{"Sl No", "Sl No:"},   {"SlNo", "Sl No:"},        {"Code", "Code"},          {"Product", "Product"},
                 {"Batch", "Batch"},    {"Qty", "Qty"},            {"Free", "Free"},
                 {"Pack", "Pack"},      {"Packing", "Packing"},    {"Rate", "Rate"},  {"Disc Amt", "Tot. Disc"},
                 {"MRP", "MRP"},        {"Tot Tax", "Tot. Tax"},   {"Amount", "Amount"}};
    // The purchase grid has no "Tot. Disc": its line discount stands in its own "Disc Amt".
    if (same(f, "Disc Amt") && !hasHeading(voucherGrid(), L("Tot. Disc")) && hasHeading(voucherGrid(), L("Disc Amt")))
        return gridCell(L("Disc Amt"), row);
    // The point-of-sale grid heads these columns in its own words; a grid
    // without the usual heading is read under its own, so that a bill prints
    // its products and serial numbers. Its serial numbers stand in its first
    // column ("SlNo"), which no heading look-up reads.
    static const struct {
        const char *column, *posColumn;
    } posHeadings[] = {{"Product", "Product Name"}, {"Pack", "Packing"}, {"Tot. Disc", "TotalDisc"},
                       {"Tot. Tax", "TotalTax"}};
    for (const auto& p : plain) {
        if (!same(f, p.field)) continue;
        const FlexGrid& g = voucherGrid();
        if (same(L(p.column), "Sl No:") && !hasHeading(g, L(p.column)) && g.Cols() > 0 &&
            same(g.TextMatrix(0, 0).trimmed(), "SlNo")) {
            if (row < 0 || row >= g.Rows())
                throw ValueError(QStringLiteral("Row %1 lies beyond the grid %2.").arg(row).arg(g.objectName()).toStdString());
            return g.TextMatrix(row, 0);
        }
        for (const auto& h : posHeadings)
            if (same(L(p.column), h.column) && !hasHeading(g, L(h.column)) && hasHeading(g, L(h.posColumn)))
                return gridCell(L(h.posColumn), row);
        return gridCell(L(p.column), row);
    }
    if (same(f, "Net Rate")) {
        const QString amountText = gridCell(L("Amount"), row);
        const QString qtyText = gridCell(L("Qty"), row).trimmed();
        const std::optional<Money> amount = Money::parse(amountText.trimmed().isEmpty() ? L("0") : amountText.trimmed());
        const std::optional<Quantity> qty = Quantity::parse(qtyText.isEmpty() ? L("0") : qtyText);
        if (!amount || !qty)
            throw ValueError(QStringLiteral("Row %1 of the voucher has no number for the amount or the quantity (%2, %3).")
                                 .arg(row)
                                 .arg(amountText, qtyText)
                                 .toStdString());
        // A line of quantity 0 has no rate; it prints 0. The rate is rounded
        // once, at the company's decimals (1010.50 / 101 is 10.00, not 10.01).
        if (qty->isZero()) return fnFormatNumber(Money());
        return fnFormatNumber(amount->dividedHalfAway(Money::fromRaw(qty->raw()), std::clamp(int(gDecimalPlaces), 0, 4)));
    }
    if (same(f, "Sales Rate2") || same(f, "Sales Rate1")) {
        // A saved line prints the batch's rate it was saved beside; any other
        // line the product's batch's as it stands.
        const bool second = same(f, "Sales Rate2");
        if (const auto* lines = dynamic_cast<const ChargedLines*>(form_))
            if (const std::optional<ChargedTaxes> c = lines->chargedTaxes(row))
                if (const std::optional<Money>& kept = second ? c->salesRate2 : c->salesRate) return fnFormatNumber(*kept);
        return fnFormatNumber(batchRate(gridCell(L("Code"), row), second));
    }
    if (same(f, "Manufacturer") || same(f, "Manfcode")) {
        // A point-of-sale grid has no maker column; its details window has.
        const bool fromDetails =
            purchaseOrSales || (c_.slot == 22 && form2_ && !hasHeading(voucherGrid(), L("Manufacturer")));
        const QString name = fromDetails ? GiveGridCell(detailsGrid(), L("Manufacturer"), row) : gridCell(L("Manufacturer"), row);
        return same(f, "Manufacturer") ? name : manufacturerCode(name, fromDetails).left(4);
    }
    if (same(f, "Expiry"))
        return expiryText(purchaseOrSales ? GiveGridCell(detailsGrid(), L("Expiry Date"), row) : gridCell(L("Expiry Date"), row));
    if (same(f, "Gross Amount")) return GiveGridCell(detailsGrid(), L("Qty X Rate"), row);
    const CatalogueSettings& t = c_.taxes;
    const struct {
        QString field, kind, column;
    } rates[] = {{t.tax1 + L("%"), L("Tax1"), t.tax1},        {t.tax2 + L("%"), L("Tax2"), t.tax2},
                 {t.tax3 + L("%"), L("Tax3"), t.tax3},        {L("VAT%"), L("VAT"), L("Vat(Inc.Free)")},
                 {L("CESS%"), L("CESS"), L("CESS")},          {L("Disc %"), L("Discount"), L("Disc%")}};
    // Where the details window (of the sales, purchase and point-of-sale
    // windows) has the rate's column, a line prints the rate
    // its own cell holds: the line's calculation, or for a recalled line what
    // it was charged (a line charged no cess, whose basis names none or whose
    // base is 0, prints a cess rate of 0). Else the slab's rate on the voucher date.
    for (const auto& r : rates) {
        if (!same(f, r.field)) continue;
        if ((purchaseOrSales || c_.slot == 22) && form2_)
            if (const std::optional<QString> rate = detailsRate(detailsGrid(), r.column, row)) return *rate;
        return rateOf(gridCell(L("Code"), row), r.kind);
    }
    const struct {
        QString field, column;
    } amounts[] = {{t.tax1 + L("Amt"), t.tax1}, {t.tax2 + L("Amt"), t.tax2}, {t.tax3 + L("Amt"), t.tax3},
                   {L("VAT Amt"), L("Vat(Inc.Free)")}, {L("CESS Amt"), L("CESS")}};
    for (const auto& a : amounts)
        if (same(f, a.field)) return taxAmountPart(GiveGridCell(detailsGrid(), a.column, row));
    if (same(f, "PTS") || same(f, "PTR"))
        return purchaseOrSales ? GiveGridCell(detailsGrid(), L("PTS"), row) : gridCell(f, row);
    if (same(f, "Towards Voucher")) return voucherWord(gridCell(L("TVtype"), row));
    if (same(f, "Towards V Type")) return voucherWord(gridCell(L("Towards V Type"), row));
    static const struct {
        const char *field, *column;
    } others[] = {{"CF", "CF"},
                  {"PurRate", "PurRate"},
                  {"SalesRate", "SalesRate"},
                  {"Account", "Account"},
                  {"VNo", "VNo"},
                  {"Voucher No", "TVNo"},
                  {"Narration", "Narration"},
                  {"Remarks", "Remarks"},
                  {"Debit", "Debit"},
                  {"Credit", "Credit"},
                  {"Comment", "Comment"},
                  {"Chq No", "Cheque No"},
                  {"Chq Date", "Cheque Date"},
                  {"Chq Clear Date", "ClrDate"},
                  {"Party Amount", "Party Amount"}};
    for (const auto& o : others)
        if (same(f, o.field)) return gridCell(L(o.column), row);
    return l.caption;
}

int WindowValues::adjustRows() { return std::max(0, grid(form_, L("flxadjust")).Rows() - 1); }

QString WindowValues::adjust(const layout::Label& l, int row) {
    for (const char* f : {"SlNo", "Add/ Less", "Account", "Amount"})
        if (same(l.boundField, f)) return GiveGridCell(grid(form_, L("flxadjust")), l.boundField, row);
    return l.caption;
}

int WindowValues::payRows() { return std::max(0, grid(form_, L("flxPay")).Rows() - 1); }

QString WindowValues::pay(const layout::Label& l, int row) {
    // "Amount" is among the payment fields too: a payment line prints its amount.
    // Two fields are captioned otherwise in the payment grids: the sales
    // window's "Credit Card No/Cheque No" and "Cheque/Exp. Date"; a grid
    // without the field's own caption is read under the other.
    static const struct {
        const char *field, *otherHeading;
    } fields[] = {{"Mode Of Payment", nullptr},
                  {"CreditCard/Cheque No", "Credit Card No/Cheque No"},
                  {"Type", nullptr},
                  {"Bank/Cash", nullptr},
                  {"Cheque/Exp.Date", "Cheque/Exp. Date"},
                  {"Authentication/Comment", nullptr},
                  {"Amount", nullptr}};
    for (const auto& f : fields) {
        if (!same(l.boundField, f.field)) continue;
        const FlexGrid& g = grid(form_, L("flxPay"));
        if (f.otherHeading && !hasHeading(g, l.boundField) && hasHeading(g, L(f.otherHeading)))
            return GiveGridCell(g, L(f.otherHeading), row);
        return GiveGridCell(g, l.boundField, row);
    }
    return l.caption;
}

QString WindowValues::words(const QString& controlName) {
    const QString text = controlText(holder(controlName), controlName).trimmed();
    const std::optional<Money> amount = Money::parse(text);
    if (!amount)
        throw ValueError(QStringLiteral("%1 holds no amount to write in words (%2).").arg(controlName, text).toStdString());
    return clsDays().sbConvertoWords(*amount);
}

QString WindowValues::currencyField(const QString& field, bool* matched) {
    *matched = true;
    if (same(field, "Currency") || same(field, "Conv. Rate") || same(field, "Conv. Total")) {
        auto* cvtr = qobject_cast<CurrencyCvtr*>(control(form_, L("CurrencyCvtr")));
        if (!cvtr) throw ValueError("The control CurrencyCvtr is not a currency converter.");
        if (same(field, "Currency")) return cvtr->List(cvtr->ListIndex());
        if (same(field, "Conv. Rate")) return Money::fromDouble(cvtr->ConvertionRate()).toString();
        return fnFormatNumber(cvtr->conversionAmount());
    }
    *matched = false;
    return QString();
}

QString WindowValues::taxTotalField(const QString& field, const QString& numberControl, const QString& type,
                                    bool* matched) {
    const CatalogueSettings& t = c_.taxes;
    const struct {
        QString field;
        const char* column;
    } totals[] = {{L("Tot") + t.tax1 + L("Amt"), "tax"}, {L("Tot") + t.tax2 + L("Amt"), "tax2"},
                  {L("Tot") + t.tax3 + L("Amt"), "ast"},  {L("TotVAT Amt"), "vatamt"},
                  {L("TotCESS Amt"), "cessamt"}};
    for (const auto& x : totals)
        if (same(field, x.field)) {
            *matched = true;
            return GetTotTax(conn_, controlText(form_, numberControl), type, L(x.column)).toString();
        }
    *matched = false;
    return QString();
}

QString WindowValues::footer(const layout::Label& l) {
    const QString& f = l.boundField;
    if (f.isEmpty()) return l.caption;
    const int s = c_.slot;
    bool matched = false;
    if (s >= 1 && s <= 6) {
        static const struct {
            const char *field, *control;
        } shown[] = {{"Total Amount", "txttotamt"},         {"Cash Disc", "txtAddDis"},
                     {"Taxable Amount", "lbltaxableamt"},   {"Non Taxable Amount", "lblnontaxableamt"},
                     {"Total Tax", "txttottax"},            {"Total Discount", "txttotdis"},
                     {"Net Amount", "txtnettot"},           {"Round Off", "txtroundamt"},
                     {"Remarks", "txtRmk"}};
        for (const auto& x : shown)
            if (same(f, x.field)) return controlText(holder(L(x.control)), L(x.control));
        const QString total =
            taxTotalField(f, s <= 3 ? L("txtBillNo") : L("TxtVNo"), voucherTypeOfSlot(s), &matched);
        if (matched) return total;
        const QString cur = currencyField(f, &matched);
        if (matched) return cur;
    } else if (s == 22) {
        // The counter bill's foot from its own figures: the lines' amounts, the
        // bill discount, the totals of tax and of discount. A counter layout
        // has no grand footer: its net amount is the bill's amount to pay,
        // after the bill discount and the rounding.
        auto figure = [&](const char* name) { return fnFormatNumber(controlText(form_, L(name))); };
        if (same(f, "Total Amount")) return figure("LblGrossTotal");
        if (same(f, "Cash Disc")) return figure("TxtSplDiscBill");
        if (same(f, "Total Tax")) return figure("LblTotalTax");
        if (same(f, "Total Discount")) return figure("LblTotalDisc");
        if (same(f, "Net Amount")) return figure("LblGrantTotal");
        if (same(f, "Remarks")) return controlText(form_, L("TxtRemarks"));
        if (same(f, "Round Off")) {
            // What the rounding of the grand total added or took off, as the
            // sales bill prints it (its size): grand - (net - bill discount).
            auto amount = [&](const char* name) {
                const QString t = controlText(form_, L(name)).trimmed();
                const std::optional<Money> m = Money::parse(t.isEmpty() ? L("0") : t);
                if (!m) throw ValueError(QStringLiteral("%1 holds no amount (%2).").arg(L(name), t).toStdString());
                return *m;
            };
            return fnFormatNumber(
                (amount("LblGrantTotal") - (amount("LblNetTotal") - amount("TxtSplDiscBill"))).abs());
        }
        const QString total = taxTotalField(f, L("TxtVNo"), L("SI"), &matched);
        if (matched) return total;
        // The counter keeps no taxable and untaxed parts of its bill.
        if (same(f, "Taxable Amount") || same(f, "Non Taxable Amount")) return QString();
    } else if (s == 7 || s == 8) {
        if (same(f, "Total Amount")) return fnFormatNumber(controlText(form_, L("lblNetAmt")));
        if (same(f, "Discount")) return fnFormatNumber(controlText(form_, L("txtCashDisc")));
        if (same(f, "Grand Total")) return fnFormatNumber(controlText(form_, L("lblGrandTotAmt")));
        if (same(f, "GT in Words")) return words(L("lblGrandTotAmt"));
        const QString cur = currencyField(f, &matched);
        if (matched) return cur;
    } else if (s >= 9 && s <= 15) {
        const QString cur = currencyField(f, &matched);
        if (matched) return cur;
    } else if (s >= 16 && s <= 21) {
        if (same(f, "Total Amount")) return controlText(form_, L("lblNetAmt"));
        if (same(f, "GT in Words")) return words(L("lblNetAmt"));
    }
    return l.caption;
}

QString WindowValues::grand(const layout::Label& l) {
    const QString& f = l.boundField;
    if (f.isEmpty()) return l.caption;
    if (same(f, "Time")) return printTime(c_.now.time());
    if (same(f, "Date")) return printDate(c_.now.date());
    if (same(f, "Logged User")) return c_.userId;
    // Only the sales and purchase windows carry the grand total.
    if (c_.slot >= 1 && c_.slot <= 6) {
        if (same(f, "Grand Total")) return controlText(holder(L("txtgrndtot")), L("txtgrndtot"));
        if (same(f, "GT in Words")) return words(L("txtgrndtot"));
    }
    // The counter bill's grand total stands in its amount to pay.
    if (c_.slot == 22) {
        if (same(f, "Grand Total")) return fnFormatNumber(controlText(form_, L("LblGrantTotal")));
        if (same(f, "GT in Words")) return words(L("LblGrantTotal"));
    }
    return l.caption;
}
