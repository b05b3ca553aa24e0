#include "reports/ReportDrill.h"

#include "core/db/Connection.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Conversions.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/MsgBox.h"

#include <QMetaObject>
#include <QVariant>
#include <QWidget>

namespace ReportDrill {

namespace {

bool in(int id, std::initializer_list<int> ids) {
    for (int i : ids)
        if (i == id) return true;
    return false;
}

bool between(int id, int lo, int hi) { return id >= lo && id <= hi; }

bool isDate(const QString& text) { return parseDate(text).has_value(); }

// "SI - 12": the type is the first two characters, the number the trimmed text
// after the first "-" (the whole cell, trimmed, when it has none).
struct Split {
    QString type;
    QString number;
};
Split splitVoucher(const QString& cell) {
    const int dash = cell.indexOf(QLatin1Char('-'));
    return {cell.left(2).toUpper(), (dash >= 0 ? cell.mid(dash + 1) : cell).trimmed()};
}

struct Kind {
    const char* type;
    const char* window;
    const char* modeProperty;
    const char* caption;
    const char* numberBox;
    int menuId;
};

// Every document type a drill opens, its window and the menu item whose right it needs.
const Kind kKinds[] = {
    {"SI", "frmnewsales", "strType", "Sales Invoice", "txtBillNo", 22},
    {"SR", "frmnewsales", "strType", "Sales Return", "txtBillNo", 23},
    {"PS", "frmnewsales", "strType", "Sales Estimation", "txtBillNo", 134},
    {"PI", "frmNewPurchaseInvoice", "strType", "Purchase Invoice", "TxtVNo", 19},
    {"PR", "frmNewPurchaseInvoice", "strType", "Purchase Return", "TxtVNo", 20},
    {"PP", "frmNewPurchaseInvoice", "strType", "Purchase Estimation", "TxtVNo", 136},
    {"CP", "frmCashPay", "strTransType", "Cash Payment", "TxtVNo", 13},
    {"BP", "frmCashPay", "strTransType", "Bank Payment", "TxtVNo", 16},
    {"CR", "frmCashRcpt", "strTransType", "Cash Receipt", "TxtVNo", 14},
    {"BR", "frmCashRcpt", "strTransType", "Bank Receipt", "TxtVNo", 17},
    {"JE", "frmJourEntry", "", "", "TxtVNo", 28},
    {"CN", "frmCrNote", "", "", "TxtVNo", 29},
    {"DR", "frmDbNote", "", "", "TxtVNo", 30},
    {"JP", "frmJournalPro", "", "", "TxtVNo", 31},
    {"CS", "frmCounterSales", "", "Counter Sales", "TxtVNo", 101},
    {"DN", "frmDeliveryNote", "", "", "txtBillNo", 107},
    {"MR", "frmMR", "", "", "txtBillNo", 106},
    {"OS", "frmOS", "", "", "txtBillNo", 33},
    {"EX", "frmExcess", "", "", "txtBillNo", 35},
    {"SH", "frmShortage", "", "", "txtBillNo", 34},
    {"DG", "frmDamage", "", "", "txtBillNo", 36},
    {"ST", "frmStockTransfer", "", "", "txtBillNo", 121},
    // A sales invoice billed at the point of sale: see pointOfSaleRoute.
    {"POS", "frmPOS", "", "", "TxtVNo", 206},
};

const Kind* kindOf(const QString& type) {
    for (const Kind& k : kKinds)
        if (type.compare(QLatin1String(k.type), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

// The document of that type and number in its own window, mode and caption.
std::optional<Target> documentOf(const QString& type, const QString& number) {
    const Kind* k = kindOf(type);
    if (!k) return std::nullopt;
    Target t;
    t.type = QString::fromLatin1(k->type);
    t.window = QString::fromLatin1(k->window);
    t.modeProperty = QString::fromLatin1(k->modeProperty);
    if (!t.modeProperty.isEmpty()) t.mode = t.type;
    t.caption = QString::fromLatin1(k->caption);
    t.numberBox = QString::fromLatin1(k->numberBox);
    t.number = number;
    return t;
}

}  // namespace

namespace {

// A register whose layout has an id of its own (the id it shares with
// another report stores that report's columns) drills as the id it shares:
// the simple balance sheet 403 as the sales register detail 8, the negative
// and the re-order stock lists 404 and 405 as the cash payment and receipt
// reports 38 and 39, the patient return summary 408 as 149, the plain detail
// register 409 as 167 and the product-wise return register 413 as 312.
int sharedReportId(int reportId) {
    switch (reportId) {
    case 403: return 8;
    case 404: return 38;
    case 405: return 39;
    case 408: return 149;
    case 409: return 167;
    case 413: return 312;
    default: return reportId;
    }
}

}  // namespace

Drill drillFor(int reportId) {
    const int id = sharedReportId(reportId);
    if (in(id, {1, 2, 4, 5})) return Drill::Ledgers;
    if (id == 6) return Drill::DayBook;
    if (between(id, 7, 11) || in(id, {15, 17}) || between(id, 19, 21) ||
        in(id, {77, 85, 149, 191, 204, 205, 220, 250, 300}))
        return Drill::SalesSummary;
    if (between(id, 22, 28) || in(id, {65, 86}) || between(id, 88, 93) || in(id, {111, 112}) ||
        between(id, 221, 223) || in(id, {264, 314, 315, 319}))
        return Drill::PurchaseDetail;
    if (between(id, 34, 40)) return Drill::Journal;
    if (in(id, {42, 43, 44, 47, 173})) return Drill::ForLedger;
    if (id == 51) return Drill::TrialBalance;
    if (id == 52) return Drill::ProfitAndLoss;
    if (in(id, {53, 265})) return Drill::BalanceSheet;
    if (in(id, {78, 81})) return Drill::SalesInvoiceDetail;
    if (between(id, 193, 195)) return Drill::ForLedgerWithName;
    return Drill::None;
}

int menuIdOfType(const QString& type) {
    const Kind* k = kindOf(type);
    return k ? k->menuId : -1;
}

std::optional<Target> ledgerRow(const QString& voucherCell) {
    const QString type2 = voucherCell.left(2).leftJustified(2, QLatin1Char(' '));
    if (type2 == QLatin1String("0 ")) return std::nullopt;
    const Split s = splitVoucher(voucherCell);
    if (s.number.isEmpty()) return std::nullopt;
    // Opening-balance journals and the inventory documents have no ledger drill.
    static const QStringList opened{"SI", "SR", "PI", "PR", "CP", "CR", "BP", "BR", "JE", "CN", "DR"};
    if (!opened.contains(s.type)) return std::nullopt;
    std::optional<Target> t = documentOf(s.type, s.number);
    // The ledger statements refuse a sales invoice in words of their own.
    if (t && s.type == QLatin1String("SI")) t->refusal = kNoRightText + QLatin1Char(' ');
    return t;
}

std::optional<Target> dayBookRow(const QString& typeName, const QString& number) {
    if (number.trimmed().isEmpty()) return std::nullopt;
    static const struct {
        const char* name;
        const char* type;
    } names[] = {
        {"JOURNAL PROPER", "JP"}, {"SALES INVOICE", "SI"},   {"SALES RETURN", "SR"}, {"PURCHASE INVOICE", "PI"},
        {"PURCHASE RETURN", "PR"}, {"CASH PAYMENT", "CP"},   {"CASH RECEIPT", "CR"}, {"BANK PAYMENT", "BP"},
        {"BANK RECEIPT", "BR"},    {"JOURNAL ENTRY", "JE"},  {"CREDIT NOTE", "CN"},  {"DEBIT NOTE", "DR"},
    };
    const QString upper = typeName.toUpper();
    for (const auto& n : names)
        if (upper == QLatin1String(n.name)) {
            std::optional<Target> t = documentOf(QString::fromLatin1(n.type), number.trimmed());
            // Cash vouchers keep the caption their mode gives them.
            if (t && (t->type == QLatin1String("CP") || t->type == QLatin1String("CR"))) t->caption.clear();
            return t;
        }
    return std::nullopt;
}

std::optional<Target> journalRow(int reportId, const QString& voucherCell, const QString& dateCell) {
    if (!voucherCell.contains(QLatin1Char('-'))) return std::nullopt;
    const Split s = splitVoucher(voucherCell);
    if (s.number.isEmpty() || !isDate(dateCell)) return std::nullopt;
    switch (sharedReportId(reportId)) {
    case 34: return documentOf(QStringLiteral("JE"), s.number);
    case 35: return documentOf(QStringLiteral("DR"), s.number);
    case 36: return documentOf(QStringLiteral("CN"), s.number);
    case 37: return documentOf(QStringLiteral("JP"), s.number);
    case 38: return documentOf(s.type == QLatin1String("CP") ? QStringLiteral("CP") : QStringLiteral("BP"), s.number);
    case 39: return documentOf(s.type == QLatin1String("CR") ? QStringLiteral("CR") : QStringLiteral("BR"), s.number);
    case 40: return documentOf(s.type == QLatin1String("BP") ? QStringLiteral("BP") : QStringLiteral("BR"), s.number);
    default: return std::nullopt;
    }
}

std::optional<Target> salesSummaryRow(int reportId, int gridRow, const QString& field0, const QString& field3,
                                      bool counterSalesReport) {
    const bool counterTest = in(reportId, {76, 85, 191, 250});
    if (counterTest && (counterSalesReport || field3.left(4).compare(QLatin1String("[CS]"), Qt::CaseInsensitive) == 0))
        return std::nullopt;
    const Split s = splitVoucher(field0);
    if (gridRow < 4 || s.number.isEmpty()) return std::nullopt;
    // The registers whose bill rows open their bill (field 0 "SI - 12",
    // "CS - 5"); a row of any other register the drill serves opens nothing.
    if (!in(reportId, {14, 76, 85, 167, 250})) return std::nullopt;
    if (!in(menuIdOfType(s.type), {22, 23, 134, 20, 101})) return std::nullopt;
    std::optional<Target> t = documentOf(s.type, s.number);
    if (t) {
        t->showRecordArg = false;
        t->focusNumberBox = t->type == QLatin1String("CS");
    }
    return t;
}

std::optional<Target> purchaseRow(const QString& field0) {
    const Split s = splitVoucher(field0);
    if (s.number.isEmpty()) return std::nullopt;
    if (!in(menuIdOfType(s.type), {19, 20, 136})) return std::nullopt;
    return documentOf(s.type, s.number);
}

std::optional<Target> salesInvoiceDetailRow(const QString& field0, const QString& field1, const QString& field3) {
    if (field3.left(4).compare(QLatin1String("[CS]"), Qt::CaseInsensitive) == 0) return std::nullopt;
    if (field0.trimmed().isEmpty() || !isDate(field1)) return std::nullopt;
    // The bill opens as a sales invoice: a window left in return or estimation
    // mode must not look the number up among those.
    std::optional<Target> t = documentOf(QStringLiteral("SI"), field0.trimmed());
    if (t) t->showRecordArg = false;
    return t;
}

std::optional<Target> documentRow(DocumentDrill drill, int reportId, int option, const QString& field0,
                                  const QString& field1) {
    using D = DocumentDrill;
    if (drill == D::SalesOrder) return std::nullopt;
    QString number = field0.trimmed();
    QString date = field1;
    if (drill == D::DNMRUBSum && in(reportId, {148, 196})) {
        number = field1.trimmed();
        date = field0;
    }
    if (drill == D::Shortage || drill == D::Damage) number = splitVoucher(field0).number;
    if (number.isEmpty()) return std::nullopt;
    if (drill == D::Damage) {
        if (!number.at(0).isDigit() || number.toDouble() == 0) return std::nullopt;
    } else if (!isDate(date)) {
        return std::nullopt;
    }

    // The document of a type, in another window or number box where the drill names one.
    auto doc = [&](const char* type, const char* window = nullptr, const char* box = nullptr) {
        std::optional<Target> t = documentOf(QString::fromLatin1(type), number);
        if (t && window) t->window = QString::fromLatin1(window);
        if (t && box) t->numberBox = QString::fromLatin1(box);
        return t;
    };
    auto salesWindow = [&](const char* type) {
        std::optional<Target> t = doc(type);
        if (t) t->showRecordArg = false;
        return t;
    };
    switch (drill) {
    case D::DNMRUBSum: return reportId == 148 ? doc("DN") : doc("MR");
    case D::StockTransfer: return doc("ST");
    case D::SalesReturn:
        if (reportId == 9) return doc("SR");
        if (reportId == 26) {
            // The return the row names: ShowRecord(true) would load the invoice
            // in the window's reference box instead.
            std::optional<Target> t = doc("PR", "frmPurchaseReturn", "TxtVNo");
            if (t) {
                t->modeProperty.clear();
                t->mode.clear();
                t->showRecordArg = false;
            }
            return t;
        }
        return std::nullopt;
    case D::SalesEstimate: {
        std::optional<Target> t = doc("PS", "frmSalesEstimation");
        if (t) {
            t->modeProperty.clear();
            t->mode.clear();
        }
        return t;
    }
    case D::DNote:
        if (reportId == 12) return doc("DN");
        if (reportId == 30) return doc("MR");
        return std::nullopt;
    case D::Shortage:
        if (reportId == 13) return doc("SH");
        if (in(reportId, {32, 33})) return doc("EX");
        return std::nullopt;
    case D::Damage:
    case D::DamageDetail: return doc("DG");
    case D::SalesReturnDetail:
        if (option == 1) return salesWindow("SR");
        if (option == 2) return salesWindow("PS");
        return std::nullopt;
    case D::DNoteDetail: return doc("DN");
    case D::ShortageDetail: return doc("SH");
    case D::OS: return doc("OS");
    case D::PurchaseEstimate: return doc("PP");
    case D::PurReturnDetail:
        if (option == 1) return doc("PR");
        if (option == 3) return doc("MR");
        if (option == 5) return doc("OS");
        return std::nullopt;
    case D::SalesOrder: break;
    }
    return std::nullopt;
}

std::optional<VoucherNumberParts> splitVNo(Connection& conn, const QString& fullNumber, const QString& type) {
    const QString t = type.toUpper();
    QString sql;
    QVariantList params{fullNumber.trimmed()};
    if (t == "SI" || t == "PR" || t == "DN" || t == "PS") {
        sql = QStringLiteral("select prefix, suffix from transactionmaster where VNo = ? and issuetype = ? limit 1");
        params << t;
    } else if (t == "PI" || t == "SR" || t == "MR" || t == "PP") {
        sql = QStringLiteral("select prefix, suffix from transactionmaster where VNo = ? and rcpttype = ? limit 1");
        params << t;
    } else if (t == "SV") {
        sql = QStringLiteral("select prefix, suffix from serviceissue where VNo = ? limit 1");
    } else if (t == "CP" || t == "CR" || t == "BR" || t == "BP") {
        sql = QStringLiteral("select prefix, suffix from generalledger where VNo = ? and VType = ? limit 1");
        params << t;
    } else {
        return std::nullopt;
    }
    try {
        const Recordset rs = conn.openRecordset(sql, params);
        if (rs.eof()) return std::nullopt;
        bool okP = false;
        bool okS = false;
        const int prefix = rs.value(0).isNull() ? 0 : rs.value(0).toInt(&okP);
        const int suffix = rs.value(1).isNull() ? 0 : rs.value(1).toInt(&okS);
        if ((!rs.value(0).isNull() && !okP) || (!rs.value(1).isNull() && !okS) || prefix < 0 || suffix < 0)
            return std::nullopt;
        VoucherNumberParts parts;
        parts.full = QString(fullNumber).replace(QStringLiteral("\\\\"), QStringLiteral("\\")).trimmed();
        parts.prefix = parts.full.left(prefix);
        parts.suffix = suffix > 0 ? parts.full.right(suffix) : QString();
        const qsizetype rest = parts.full.size() - parts.prefix.size() - parts.suffix.size();
        parts.number = rest > 0 ? parts.full.mid(parts.prefix.size(), rest) : QString();
        return parts;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int giveDisplayColumn(Connection& conn, int reportId, int field) {
    const Recordset rs = conn.openRecordset(
        QStringLiteral("select disppos from rptdetails where rpt_id = ? and fld_posi = ?"), {reportId, field + 1});
    if (rs.eof()) return 0;
    bool ok = false;
    const int pos = rs.value(0).toInt(&ok);
    return ok && pos >= 1 ? pos - 1 : 0;
}

AccountCell readAccountCell(const QString& cell) {
    const QString name = cell.trimmed();
    return {name.size() == cell.size(), name};
}

bool finalAccountsCellDrills(Drill drill, int row, int col) {
    switch (drill) {
    case Drill::TrialBalance: return col == 1 && row >= 5;
    case Drill::ProfitAndLoss:
    case Drill::BalanceSheet: return row >= 4;
    default: return false;
    }
}

QString accountCode(Connection& conn, const AccountCell& cell) {
    if (cell.name.isEmpty()) return QString();
    const Recordset rs =
        cell.group ? conn.openRecordset(QStringLiteral("select HeadCode from AccountHead where HeadName = ? limit 1"),
                                        {cell.name})
                   : conn.openRecordset(QStringLiteral("select LedCode from AccountLedger where LedName = ? limit 1"),
                                        {cell.name});
    return rs.eof() ? QString() : rs.value(0).toString();
}

Target pointOfSaleRoute(Connection& conn, const Target& target) {
    if (target.type != QLatin1String("SI") || target.window != QLatin1String("frmnewsales") ||
        target.number.trimmed().isEmpty())
        return target;
    const bool pos =
        conn.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM transactionmaster WHERE TransType = 'SI' AND VNo = ?"
                                   " AND POS = 1)"),
                    {target.number.trimmed()})
            .toInt() != 0;
    if (!pos) return target;
    std::optional<Target> t = documentOf(QStringLiteral("POS"), target.number.trimmed());
    if (!t) return target;
    t->refusal = target.refusal;
    return *t;
}

QString notAvailableMessage(const QString& window) {
    return QStringLiteral("This document cannot be opened here: its window (%1) is not part of this program yet.")
        .arg(window);
}

Opened open(const Target& target, QWidget* viewer, const QString& title) {
    const int menuId = menuIdOfType(target.type);
    if (menuId < 0 || !RightsHook::holdsMenu(menuId)) {
        MsgBox::show(target.refusal.isEmpty() ? kNoRightText : target.refusal, MsgBox::Information, title, viewer);
        return Opened::Refused;
    }
    if (!WindowRegistry::isRegistered(target.window)) {
        MsgBox::show(notAvailableMessage(target.window), MsgBox::Information, title, viewer);
        return Opened::NotAvailable;
    }
    QWidget* w = WindowRegistry::window(target.window);
    if (!w) {
        MsgBox::show(notAvailableMessage(target.window), MsgBox::Information, title, viewer);
        return Opened::NotAvailable;
    }
    // The mode is read when the window loads, so it is set first.
    if (!target.modeProperty.isEmpty()) w->setProperty(target.modeProperty.toUtf8().constData(), target.mode);
    WindowRegistry::loadOnce(w);
    MainWindowParts::showChildWindow(w);
    // A window holding entries not saved asks before the voucher is shown over them.
    if (!UnsavedEntries::mayLeave(w)) return Opened::Refused;
    RightsHook::subfnPrev(w, menuId);
    if (!target.caption.isEmpty()) w->setWindowTitle(target.caption);
    QWidget* box = w->findChild<QWidget*>(target.numberBox);
    if (box) {
        if (box->metaObject()->indexOfProperty("Text") >= 0)
            box->setProperty("Text", target.number);
        else
            box->setProperty("text", target.number);
    }
    const QMetaObject* mo = w->metaObject();
    if (mo->indexOfMethod("ShowRecord(bool)") >= 0)
        QMetaObject::invokeMethod(w, "ShowRecord", Qt::DirectConnection, Q_ARG(bool, target.showRecordArg));
    else if (mo->indexOfMethod("ShowRecord()") >= 0)
        QMetaObject::invokeMethod(w, "ShowRecord", Qt::DirectConnection);
    if (box && target.focusNumberBox) box->setFocus();
    return Opened::Opened;
}

}  // namespace ReportDrill
