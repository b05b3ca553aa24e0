#include "shell/frmGetdetails.h"

#include "core/db/Connection.h"
#include "core/hooks/ChargedLines.h"
#include "core/db/ErrorText.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "shell/FormAccess.h"
#include "shell/SavedVoucherLines.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

const QString frmGetdetails::kFormat = QStringLiteral(
    "^SlNo: |code|<Product                       |<Manufacturer |^Expiry Date |>Qty X Rate |>Tax1        |>Tax2   "
    "|>Tax3   |>Vat(Inc.Free)   |>Cess  |>PTS  |>Surcharge  |>Disc%|>Disc Amt|>Tot Tax   |>Tot Disc|>Amount"
    "|>Vatable Amt (Ex. Free)");

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A member of the calling window read by name: a control's date or text, or a
// property of the window.
QVariant memberValue(QWidget* window, const QString& name) {
    if (!window) throw std::runtime_error("The calling window is not set.");
    if (QWidget* c = FormAccess::control(window, name)) {
        if (auto* d = qobject_cast<QDateEdit*>(c)) return d->date();
        if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
        const QVariant text = c->property("text");
        if (text.isValid()) return text;
    }
    const QVariant v = window->property(name.toLatin1().constData());
    if (!v.isValid()) throw std::runtime_error(("Object doesn't support this property or method: " + name).toStdString());
    return v;
}

}  // namespace

frmGetdetails::frmGetdetails(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmGetdetails"));
    setWindowTitle(QStringLiteral("Sales Details"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 460);

    flxdet = new FlexGrid(this);
    flxdet->setObjectName(QStringLiteral("flxdet"));
    flxdet->setFormatString(kFormat);
    flxdet->setRows(2);
    flxdet->setFixedRows(1);
    flxdet->setFixedCols(1);

    cmdrefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdrefresh->setObjectName(QStringLiteral("cmdrefresh"));
    cmdclose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraTotals"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* totals = new QGridLayout(frame);
    lblamtcaption = makeLabel(frame, "lblamtcaption", QStringLiteral("Amount"));
    lblQty = makeLabel(frame, "lblQty", QStringLiteral("0.00"));
    lbltax1caption = makeLabel(frame, "lbltax1caption", QStringLiteral("Tax1"));
    lblTax1 = makeLabel(frame, "lblTax1", QStringLiteral("0.00"));
    lblvatcaption = makeLabel(frame, "lblvatcaption", QStringLiteral("Vat"));
    lblVat = makeLabel(frame, "lblVat", QStringLiteral("0.00"));
    lblCessCaption = makeLabel(frame, "lblCessCaption", QStringLiteral("Cess"));
    lblCess = makeLabel(frame, "lblCess", QStringLiteral("0.00"));
    lblDiscountcaption = makeLabel(frame, "lblDiscountcaption", QStringLiteral("Discount"));
    lbldisc = makeLabel(frame, "lbldisc", QStringLiteral("0.00"));
    lbltax2caption = makeLabel(frame, "lbltax2caption", QStringLiteral("Tax2"));
    lblTax2 = makeLabel(frame, "lblTax2", QStringLiteral("0.00"));
    lbltax3caption = makeLabel(frame, "lbltax3caption", QStringLiteral("Tax3"));
    lblTax3 = makeLabel(frame, "lblTax3", QStringLiteral("0.00"));
    const QList<QPair<QLabel*, QLabel*>> first = {
        {lblamtcaption, lblQty}, {lbltax1caption, lblTax1}, {lblvatcaption, lblVat}, {lblCessCaption, lblCess}};
    const QList<QPair<QLabel*, QLabel*>> second = {
        {lblDiscountcaption, lbldisc}, {lbltax2caption, lblTax2}, {lbltax3caption, lblTax3}};
    for (int i = 0; i < first.size(); ++i) {
        totals->addWidget(first[i].first, 0, 2 * i);
        totals->addWidget(first[i].second, 0, 2 * i + 1);
    }
    for (int i = 0; i < second.size(); ++i) {
        totals->addWidget(second[i].first, 1, 2 * i);
        totals->addWidget(second[i].second, 1, 2 * i + 1);
    }

    auto* layout = new QGridLayout(this);
    layout->addWidget(flxdet, 0, 0, 1, 4);
    layout->addWidget(cmdrefresh, 1, 0, Qt::AlignTop);
    layout->addWidget(cmdclose, 1, 1, Qt::AlignTop);
    layout->addWidget(frame, 1, 3);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(0, 1);

    connect(cmdrefresh, &QPushButton::clicked, this, [this] {
        loaded_ = false;
        Form_Load();
    });
    connect(cmdclose, &QPushButton::clicked, this, [this] { close(); });
}

void frmGetdetails::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loaded_) Form_Load();
    // Wide enough for the details' columns where the screen allows.
    if (!event->spontaneous()) sbFitGridColumns(this);
}

void frmGetdetails::closeEvent(QCloseEvent* event) {
    totals_ = DetailTotals();
    gDetailsType.clear();
    QWidget::closeEvent(event);
}

void frmGetdetails::keyPressEvent(QKeyEvent* event) {
    int code = KeyCodes::keyCode(event);
    sbKeyNavigate(code, this, KeyCodes::shiftState(event->modifiers()));
    if (code == 0) return;
    QWidget::keyPressEvent(event);
}

FlexGrid* frmGetdetails::callingGrid() const {
    auto* grid = frminv ? qobject_cast<FlexGrid*>(FormAccess::control(frminv, QStringLiteral("flxProd"))) : nullptr;
    if (!grid) throw std::runtime_error("Object doesn't support this property or method: flxProd");
    return grid;
}

QDate frmGetdetails::voucherDate() const {
    const std::optional<QDate> d = variantToDate(memberValue(frminv, QStringLiteral("dtpDate")));
    return d ? *d : QDate();
}

QLabel* frmGetdetails::valueLabel(int tax) const { return tax == 0 ? lblTax1 : tax == 1 ? lblTax2 : lblTax3; }
QLabel* frmGetdetails::captionLabel(int tax) const {
    return tax == 0 ? lbltax1caption : tax == 1 ? lbltax2caption : lbltax3caption;
}

QString frmGetdetails::GetTaxName(int code) {
    return gConn.scalar(QStringLiteral("SELECT taxname FROM taxmaster WHERE taxcode = ?"), {code}).toString();
}

void frmGetdetails::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    try {
        sbCentreForm(this);
        setWindowTitle(GetVoucherName(gDetailsType) + QStringLiteral(" details"));
        FlexGrid* calling = callingGrid();
        flxdet->setRows(calling->Rows());
        for (int c : {1, 12, 15, 16, 17}) flxdet->setColWidth(c, 0);
        for (int c : {5, 11}) flxdet->setColWidth(c, 1000);
        purchaseSide_ = isPurchaseKind(gDetailsType) ? 1 : 0;
        totals_ = DetailTotals();
        settings_ = DetailSettings::current();
        for (int t = 0; t < 3; ++t) {
            const bool shown = !settings_.taxName[t].isEmpty() && settings_.taxApplicable;
            if (shown) flxdet->setTextMatrix(0, 6 + t, settings_.taxName[t]);
            flxdet->setColWidth(6 + t, shown ? 915 : 0);
            valueLabel(t)->setVisible(shown);
            captionLabel(t)->setVisible(shown);
            captionLabel(t)->setText(shown ? settings_.taxName[t] : QString());
        }
        const bool vat = settings_.vatEnabled && settings_.taxApplicable;
        flxdet->setColWidth(DetailColumn::Vat, vat ? 1100 : 0);
        lblVat->setVisible(vat);
        lblvatcaption->setVisible(vat);
        lblvatcaption->setText(vat ? QStringLiteral("Vat") : QString());
        lblVat->setText(QStringLiteral("0"));
        showCessColumn(settings_.cessSwitch && settings_.taxApplicable);
        lblCess->setText(QStringLiteral("0"));
        flxdet->setColWidth(DetailColumn::Manufacturer, settings_.manufacturerSwitch ? 1035 : 0);
        flxdet->setColWidth(DetailColumn::DiscPercent, settings_.discountEnabled ? 1035 : 0);
        flxdet->setColWidth(DetailColumn::DiscAmount, settings_.discountEnabled ? 1035 : 0);
        lbldisc->setVisible(settings_.discountEnabled);
        lblDiscountcaption->setVisible(settings_.discountEnabled);
        lbldisc->setText(QStringLiteral("0"));
        flxdet->setColWidth(DetailColumn::Vatable, settings_.taxApplicable ? 1500 : 0);
        loadLines();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle());
    }
}

void frmGetdetails::showCessColumn(bool shown) {
    flxdet->setColWidth(DetailColumn::Cess, shown ? 1000 : 0);
    lblCess->setVisible(shown);
    lblCessCaption->setVisible(shown);
    lblCessCaption->setText(shown ? QStringLiteral("Cess") : QString());
}

void frmGetdetails::loadLines() {
    FlexGrid* calling = callingGrid();
    const bool purchase = purchaseSide_ == 1;
    // A line of a recalled document still as recalled shows what it was charged.
    const auto* recalled = dynamic_cast<const ChargedLines*>(frminv.data());
    const std::optional<ChargedLines::LineColumns> columns = recalled ? recalled->lineColumns() : std::nullopt;
    QList<VoucherLine> lines;
    for (int row = 1; row < calling->Rows(); ++row) {
        VoucherLine line = columns ? VoucherLine::fromGrid(*calling, row, *columns)
                                   : VoucherLine::fromGrid(*calling, row, purchase);
        if (line.productCode.isEmpty()) break;
        lines << line;
    }
    LineTaxDetails details(gConn, settings_, gDetailsType, voucherDate());
    details.prefetch(lines);
    const int nameColumn = columns ? columns->name : 3;
    for (int i = 0; i < lines.size(); ++i) {
        const int row = i + 1;
        flxdet->setTextMatrix(row, DetailColumn::SlNo, QString::number(row));
        flxdet->setTextMatrix(row, DetailColumn::Code, lines[i].productCode);
        flxdet->setTextMatrix(row, DetailColumn::Product, calling->TextMatrix(row, nameColumn));
        const std::optional<ChargedTaxes> charged = recalled ? recalled->chargedTaxes(row) : std::nullopt;
        applyLine(row, charged ? details.charged(lines[i], *charged) : details.load(lines[i]));
    }
}

void frmGetdetails::loadLine(const QString& productCode, int row, bool medicine) {
    try {
        const VoucherLine line = VoucherLine::fromGrid(*callingGrid(), row, purchaseSide_ == 1);
        LineTaxDetails details(gConn, settings_, gDetailsType, voucherDate());
        VoucherLine named = line;
        named.productCode = productCode;
        applyLine(row, medicine ? details.LoadDetMedicine(named) : details.LoadDet(named));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle());
    }
}

void frmGetdetails::LoadDet(const QString& productCode, int row) { loadLine(productCode, row, false); }
void frmGetdetails::LoadDetMedicine(const QString& productCode, int row) { loadLine(productCode, row, true); }

void frmGetdetails::applyLine(int row, const LineDetails& line) {
    for (auto it = line.cells.constBegin(); it != line.cells.constEnd(); ++it) flxdet->setTextMatrix(row, it.key(), it.value());
    totals_ += line.totals;
    for (int c : {15, 16, 17}) flxdet->setColWidth(c, 0);
    if (!line.medicine) showTaxColumns();
    showTotals();
    showCommonColumns();
    if (line.medicine) flxdet->setColWidth(DetailColumn::Vatable, settings_.taxApplicable ? 1500 : 0);
    if (!line.error.isEmpty()) MsgBox::show(line.error, MsgBox::Information, fnAppTitle());
}

void frmGetdetails::showTotals() {
    lblTax1->setText(totals_.tax1.toString(2));
    lblTax2->setText(totals_.tax2.toString(2));
    lblTax3->setText(totals_.tax3.toString(2));
    lbldisc->setText(totals_.discount.toString(2));
    lblVat->setText(totals_.vat.toString(2));
    lblQty->setText(totals_.amount.toString(2));
    lblCess->setText(totals_.cess.toString(2));
}

// The tax columns after a line with taxes 1 to 3: shown while a tax is enabled
// or has a total.
void frmGetdetails::showTaxColumns() {
    const Money DetailTotals::*taxTotals[3] = {&DetailTotals::tax1, &DetailTotals::tax2, &DetailTotals::tax3};
    for (int t = 0; t < 3; ++t) {
        const bool shown = settings_.taxApplicable && (!settings_.taxName[t].isEmpty() || !(totals_.*taxTotals[t]).isZero());
        if (shown) {
            const QString name = GetTaxName(t);
            flxdet->setTextMatrix(0, 6 + t, name);
            captionLabel(t)->setText(name);
        } else {
            captionLabel(t)->clear();
        }
        flxdet->setColWidth(6 + t, shown ? 915 : 0);
        valueLabel(t)->setVisible(shown);
        captionLabel(t)->setVisible(shown);
    }
}

// The VAT, manufacturer and discount columns after each line.
void frmGetdetails::showCommonColumns() {
    const bool vat = settings_.taxApplicable && (!totals_.vat.isZero() || settings_.vatEnabled);
    flxdet->setColWidth(DetailColumn::Vat, vat ? 1100 : 0);
    lblVat->setVisible(vat);
    lblvatcaption->setVisible(vat);
    lblvatcaption->setText(vat ? QStringLiteral("Vat") : QString());
    flxdet->setColWidth(DetailColumn::Manufacturer, settings_.manufacturerSwitch ? 1035 : 0);
    flxdet->setColWidth(DetailColumn::DiscPercent, settings_.discountEnabled ? 1035 : 0);
    flxdet->setColWidth(DetailColumn::DiscAmount, settings_.discountEnabled ? 1035 : 0);
    lbldisc->setVisible(settings_.discountEnabled);
    lblDiscountcaption->setVisible(settings_.discountEnabled);
}

void frmGetdetails::LoadRecord() {
    try {
        totals_ = DetailTotals();
        const QString billNo = memberValue(frminv, QStringLiteral("billno")).toString();
        const std::optional<QDate> date = variantToDate(memberValue(frminv, QStringLiteral("vDate")));
        const SavedVoucherLines saved = SavedVoucherLines::load(gConn, settings_, billNo, gDetailsType,
                                                                date ? *date : QDate(), purchaseSide_);
        if (saved.found) {
            flxdet->setRows(int(saved.rows.size()) + 1);
            // The saved lines alone: nothing of the lines the window showed before.
            for (int r = 1; r < flxdet->Rows(); ++r)
                for (int c = 0; c < flxdet->Cols(); ++c) flxdet->setTextMatrix(r, c, QString());
            for (int i = 0; i < saved.rows.size(); ++i)
                for (auto it = saved.rows[i].constBegin(); it != saved.rows[i].constEnd(); ++it)
                    flxdet->setTextMatrix(i + 1, it.key(), it.value());
            for (auto it = saved.headings.constBegin(); it != saved.headings.constEnd(); ++it)
                flxdet->setTextMatrix(0, it.key(), it.value());
            for (int c : {14, 15, 16}) flxdet->setColWidth(c, 0);
        }
        totals_ = saved.totals;
        showTotals();
        showTaxColumns();
        showCessColumn(!totals_.cess.isZero() || settings_.cessSwitch);
        showCommonColumns();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle());
    }
}
