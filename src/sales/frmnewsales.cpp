#include "sales/frmnewsales.h"

#include "core/books/LedgerBalances.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/controls/OleColor.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
#include "core/stock/StockMovements.h"
#include "core/ui/GridColours.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/GridEditors.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Twips.h"
#include "printing/LayoutChoice.h"
#include "sales/BatchPricing.h"
#include "sales/DosagePrint.h"
#include "sales/EntryRows.h"
#include "sales/LineFigures.h"
#include "sales/ReturnLimits.h"
#include "sales/SalesLineTaxes.h"
#include "sales/SalesLookups.h"
#include "sales/SalesMrp.h"
#include "sales/SalesRounding.h"
#include "sales/SalesTotals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

using namespace KeyCodes;

namespace {

const QString kWidthSection = QStringLiteral("Sales Invoice");
const QString kExpiryText = QStringLiteral("Warning! Click to view Products Expire");
const QString kProdFormat = QStringLiteral(
    "    |^Sl No:|^Code |<Product                          |>Batch       |>Qty     |>Free  |>Pack      |>Rate   "
    "|>Tot. Disc   |>MRP   |>Tot. Tax   |>Amount   ");
const QString kAdjFormat =
    QStringLiteral("^   |>SlNo |<Add/ Less     |<Account                                           |>Amount               ");
const QString kPayFormat = QStringLiteral(
    "    |>SlNo |<Mode Of Payment     |<Credit Card No/Cheque No    |<Type           |<Bank/Cash              "
    "|<Cheque/Exp. Date  |<Authentication/Comment        |>Amount          ");

// Width keys of the product grid's columns 2 to 12.
struct WidthKey {
    int col;
    const char* key;
};
const WidthKey kWidthKeys[] = {{2, "Code"},     {3, "PName"},   {4, "Batch"}, {5, "Quantity"},
                               {6, "Free"},     {7, "Packing"}, {8, "Rate"},  {9, "TotDisc"},
                               {10, "MRP"},     {11, "TotTax"}, {12, "Amount"}};

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    return named(new QLabel(text, parent), name);
}

QLineEdit* totalBox(QWidget* parent, const char* name) {
    auto* e = named(new QLineEdit(QStringLiteral("0.00"), parent), name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QString number(Money m) { return fnFormatNumber(m); }

// The grid's column widths per its format: one character is 100 twips.
void applyFormatWidths(FlexGrid* grid, const QString& format) {
    const QStringList fields = format.section(QLatin1Char(';'), 0, 0).split(QLatin1Char('|'));
    for (int c = 0; c < fields.size() && c < grid->Cols(); ++c) grid->setColWidth(c, int(fields[c].size()) * 100 + 100);
}

}  // namespace

frmnewsales::frmnewsales(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmnewsales"));
    setWindowTitle(QStringLiteral("Sales Invoice"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    connectEvents();
    // Lines not saved are asked about before the window closes, clears or shows another document.
    UnsavedEntries::watch(this, {[this] {
                                     const QString lines = UnsavedEntries::gridEntries(flxProd, colCode) +
                                                           UnsavedEntries::gridEntries(flxadjust) +
                                                           UnsavedEntries::gridEntries(flxPay);
                                     if (lines.isEmpty()) return QString();
                                     return QStringList{bcPartyAcc->Text(), cboDoctor->currentText(),
                                                        txtPatName->text(), lines}
                                         .join(QLatin1Char('\n'));
                                 },
                                 [this] { CmdSave_Click(); }, [this] { return txtBillNo->Text(); },
                                 [this](const QString& n) { txtBillNo->setText(n); }});
}

bool frmnewsales::GetProdStock(const QString& productCode, qint16 depotCode) {
    return SalesLookups::GetProdStock(gConn, productCode, depotCode);
}

frmnewsales::~frmnewsales() = default;

frmnewsales::LayoutDialog& frmnewsales::layoutDialog() {
    static LayoutDialog dialog = LayoutChoice::standardDialog;
    return dialog;
}

// ---- building ------------------------------------------------------------------------------

void frmnewsales::buildControls() {
    auto* top = new QVBoxLayout(this);

    auto* Frame2 = named(new QGroupBox(this), "Frame2");
    auto* numbers = new QGridLayout(Frame2);
    txtBillNo = named(new NumericText(Frame2), "txtBillNo");
    txtBillNo->setToolTipText(QStringLiteral("Enter Voucher No"));
    txtBillNo->setNoNumberModifiers(true);  // a voucher number stays whole: "12", not "12.00"
    dtpDate = named(new DatePicker(Frame2), "dtpDate");
    dtpDate->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    lblEstNo = label(Frame2, "lblEstNo", QStringLiteral("Estimation No"));
    txtEstNo = named(new QLineEdit(Frame2), "txtEstNo");
    txtEstNo->setToolTip(QStringLiteral(
        "Enter the sales estimation number if the invoice is made against sales estimation"));
    lblDCNo = label(Frame2, "lblDCNo", QStringLiteral("DC No"));
    txtDCNo = named(new QLineEdit(Frame2), "txtDCNo");
    txtDCNo->setToolTip(QStringLiteral("Enter delivery note No to call the corresponding delivery note"));
    lblCancel = label(Frame2, "lblCancel", QStringLiteral("Canceled Bill"));
    lblCancel->hide();
    numbers->addWidget(new QLabel(QStringLiteral("Voucher No"), Frame2), 0, 0);
    numbers->addWidget(txtBillNo, 0, 1);
    numbers->addWidget(new QLabel(QStringLiteral("Date"), Frame2), 0, 2);
    numbers->addWidget(dtpDate, 0, 3);
    numbers->addWidget(lblEstNo, 0, 4);
    numbers->addWidget(txtEstNo, 0, 5);
    numbers->addWidget(lblDCNo, 0, 6);
    numbers->addWidget(txtDCNo, 0, 7);
    numbers->addWidget(lblCancel, 0, 8);
    top->addWidget(Frame2);

    auto* Frame1 = named(new QGroupBox(this), "Frame1");
    auto* party = new QGridLayout(Frame1);
    bcPartyAcc = named(new BCombo(Frame1), "bcPartyAcc");
    bcPartyAcc->setToolTip(QStringLiteral("Select account"));
    cmdNewParty = named(new QPushButton(QStringLiteral("..."), Frame1), "cmdNewParty");
    cmdNewParty->setToolTip(QStringLiteral("New Party Creation"));
    fradrs = named(new QGroupBox(QStringLiteral("Address"), Frame1), "fradrs");
    lbladrsdisply = label(fradrs, "lbladrsdisply", QString());
    (new QVBoxLayout(fradrs))->addWidget(lbladrsdisply);
    // One size for every address (its two lines: address, city), so that a party
    // chosen never resizes the header.
    lbladrsdisply->setText(QStringLiteral("X\nX"));
    fradrs->setFixedSize(lbladrsdisply->fontMetrics().averageCharWidth() * 32, fradrs->sizeHint().height());
    lbladrsdisply->clear();
    fradrs->hide();
    lbldoctor = label(Frame1, "lbldoctor", QStringLiteral("*Doctor Name"));
    cboDoctor = named(new QComboBox(Frame1), "cboDoctor");
    // A doctor is picked or typed; a typed new one is added by the save.
    cboDoctor->setEditable(true);
    cboDoctor->setInsertPolicy(QComboBox::NoInsert);
    lblpatname = label(Frame1, "lblpatname", QStringLiteral("Patient"));
    txtPatName = named(new QLineEdit(Frame1), "txtPatName");
    lblRegNo = label(Frame1, "lblRegNo", QStringLiteral("Reg No."));
    txtRegNo = named(new NumericText(Frame1), "txtRegNo");
    lblduedays = label(Frame1, "lblduedays", QStringLiteral("Due Days"));
    txtDueDays = named(new NumericText(Frame1), "txtDueDays");
    lbldepo = label(Frame1, "lbldepo", QStringLiteral("Depot"));
    bcDepot = named(new BCombo(Frame1), "bcDepot");
    lblsalman = label(Frame1, "lblsalman", QStringLiteral("Sales Man"));
    bcSalesMan = named(new BCombo(Frame1), "bcSalesMan");
    lblarea = label(Frame1, "lblarea", QStringLiteral("Area Name"));
    bcArea = named(new BCombo(Frame1), "bcArea");
    lblcomp = label(Frame1, "lblcomp", QStringLiteral("Company"));
    bcCompany = named(new BCombo(Frame1), "bcCompany");
    txtRmk = named(new QLineEdit(Frame1), "txtRmk");
    party->addWidget(new QLabel(QStringLiteral("* Cash/ Party A/c"), Frame1), 0, 0);
    party->addWidget(bcPartyAcc, 0, 1);
    party->addWidget(cmdNewParty, 0, 2);
    party->addWidget(lblpatname, 0, 3);
    party->addWidget(txtPatName, 0, 4);
    party->addWidget(lblRegNo, 0, 5);
    party->addWidget(txtRegNo, 0, 6);
    party->addWidget(lbldoctor, 1, 0);
    party->addWidget(cboDoctor, 1, 1);
    party->addWidget(lblsalman, 1, 3);
    party->addWidget(bcSalesMan, 1, 4);
    party->addWidget(lbldepo, 1, 5);
    party->addWidget(bcDepot, 1, 6);
    party->addWidget(lblduedays, 2, 0);
    party->addWidget(txtDueDays, 2, 1);
    party->addWidget(lblarea, 2, 3);
    party->addWidget(bcArea, 2, 4);
    party->addWidget(lblcomp, 2, 5);
    party->addWidget(bcCompany, 2, 6);
    party->addWidget(new QLabel(QStringLiteral("Remarks"), Frame1), 3, 0);
    party->addWidget(txtRmk, 3, 1, 1, 6);
    party->addWidget(fradrs, 0, 7, 4, 1);
    top->addWidget(Frame1);

    SSpro = named(new QTabWidget(this), "SSpro");
    auto* details = new QWidget;
    auto* detailsLayout = new QVBoxLayout(details);
    flxProd = named(new FlexGrid(details), "flxProd");
    detailsLayout->addWidget(flxProd, 1);
    auto* detailLabels = new QHBoxLayout;
    lblgetdet = label(details, "lblgetdet", QStringLiteral("&Get Details"));
    lblstkqty = label(details, "lblstkqty", QString());
    lbllstslrate = label(details, "lbllstslrate", QStringLiteral("Last Sales Rate :"));
    lblProductExpiry = label(details, "lblProductExpiry", QStringLiteral("Warning!  Click  to view Products Expire "));
    lblProductExpiry->setStyleSheet(QStringLiteral("color: red"));
    lblstkqty->hide();
    lbllstslrate->hide();
    lblProductExpiry->hide();
    detailLabels->addWidget(lblgetdet);
    detailLabels->addWidget(lblstkqty);
    detailLabels->addWidget(lbllstslrate);
    detailLabels->addStretch();
    detailLabels->addWidget(lblProductExpiry);
    detailsLayout->addLayout(detailLabels);
    lblgetdet->setBuddy(flxProd);  // "&Get Details": Alt+G goes to the grid, the "&" marks the key
    TxtCode = named(new QLineEdit(details), "TxtCode");
    Ntxtqr = named(new NumericText(details), "Ntxtqr");
    Ntxtqr->setNoNumberModifiers(true);
    bcBatch = named(new BCombo(details), "bcBatch");
    cborate = named(new QComboBox(details), "cborate");
    cborate->setEditable(true);
    cborate->setInsertPolicy(QComboBox::NoInsert);
    cborate->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    BCDosage = named(new BCombo(details), "BCDosage");
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(Ntxtqr), static_cast<QWidget*>(bcBatch),
                       static_cast<QWidget*>(cborate), static_cast<QWidget*>(BCDosage)})
        w->hide();
    tmrProductsExpire = named(new QTimer(this), "tmrProductsExpire");
    SSpro->addTab(details, QStringLiteral("Details"));

    auto* adjust = new QWidget;
    (new QVBoxLayout(adjust))->addWidget(flxadjust = named(new FlexGrid(adjust), "flxadjust"));
    cboaddless = named(new QComboBox(adjust), "cboaddless");
    cboaddless->addItems({QStringLiteral("Add"), QStringLiteral("Less")});
    ntxtadamt = named(new NumericText(adjust), "ntxtadamt");
    cboaddless->hide();
    ntxtadamt->hide();
    SSpro->addTab(adjust, QStringLiteral("Adjustments"));

    auto* pay = new QWidget;
    (new QVBoxLayout(pay))->addWidget(flxPay = named(new FlexGrid(pay), "flxPay"));
    BCcom = named(new BCombo(pay), "BCcom");
    txtmis = named(new QLineEdit(pay), "txtmis");
    dtppaydate = named(new DatePicker(pay), "dtppaydate");
    dtppaydate->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    BCcom->hide();
    txtmis->hide();
    dtppaydate->hide();
    SSpro->addTab(pay, QStringLiteral("Payment"));
    top->addWidget(SSpro, 1);

    auto* Frame4 = named(new QGroupBox(this), "Frame4");
    auto* totals = new QGridLayout(Frame4);
    int at = 0;
    auto addTotal = [&](const QString& caption, QLineEdit* box, QLabel* captionLabel = nullptr) {
        QLabel* l = captionLabel ? captionLabel : new QLabel(caption, Frame4);
        totals->addWidget(l, at / 5, (at % 5) * 2);
        totals->addWidget(box, at / 5, (at % 5) * 2 + 1);
        ++at;
    };
    addTotal(QStringLiteral("Gross Amount"), txttotamt = totalBox(Frame4, "txttotamt"));
    addTotal(QStringLiteral("Total Disc."), txttotdis = totalBox(Frame4, "txttotdis"));
    lbltottax = label(Frame4, "lbltottax", QStringLiteral("Total Tax"));
    addTotal(QString(), txttottax = totalBox(Frame4, "txttottax"), lbltottax);
    addTotal(QStringLiteral("Net Total"), txtnettot = totalBox(Frame4, "txtnettot"));
    addTotal(QStringLiteral("Add. Discount"), txtAddDis = totalBox(Frame4, "txtAddDis"));
    txtAddDis->setReadOnly(false);
    addTotal(QStringLiteral("Adjustments"), txttotadj = totalBox(Frame4, "txttotadj"));
    addTotal(QStringLiteral("Round Off"), txtroundamt = totalBox(Frame4, "txtroundamt"));
    addTotal(QStringLiteral("Grand Total"), txtgrndtot = totalBox(Frame4, "txtgrndtot"));
    addTotal(QStringLiteral("Payments"), txtpayamt = totalBox(Frame4, "txtpayamt"));
    lbltaxfree = label(Frame4, "lbltaxfree", QStringLiteral("VAT for free"));
    lblVatTaxforFree = label(Frame4, "lblVatTaxforFree", QStringLiteral("0.00"));
    lbltaxable = label(Frame4, "lbltaxable", QStringLiteral("Taxable Amount:"));
    lbltaxableamt = label(Frame4, "lbltaxableamt", QStringLiteral("0.00"));
    Label3 = label(Frame4, "Label3", QStringLiteral("Non Taxable Amount:"));
    lblnontaxableamt = label(Frame4, "lblnontaxableamt", QStringLiteral("0.00"));
    totals->addWidget(lbltaxfree, 2, 0);
    totals->addWidget(lblVatTaxforFree, 2, 1);
    totals->addWidget(lbltaxable, 2, 2);
    totals->addWidget(lbltaxableamt, 2, 3);
    totals->addWidget(Label3, 2, 4);
    totals->addWidget(lblnontaxableamt, 2, 5);
    fraCur = named(new QGroupBox(QStringLiteral("Currency Conversion"), Frame4), "fraCur");
    CurrencyCvtr_ = named(new CurrencyCvtr(fraCur), "CurrencyCvtr");
    (new QVBoxLayout(fraCur))->addWidget(CurrencyCvtr_);
    totals->addWidget(fraCur, 0, 10, 3, 1);
    top->addWidget(Frame4);

    auto* Frame3 = named(new QGroupBox(this), "Frame3");
    auto* commands = new QHBoxLayout(Frame3);
    chkPrint = named(new QCheckBox(QStringLiteral("Print while saving"), Frame3), "chkPrint");
    commands->addWidget(chkPrint);
    auto button = [&](const char* name, const QString& caption) {
        auto* b = named(new QPushButton(caption, Frame3), name);
        commands->addWidget(b);
        return b;
    };
    CmdSave = button("CmdSave", QStringLiteral("&Save"));
    cmdedit = button("cmdedit", QStringLiteral("&Edit"));
    CmdDelete = button("CmdDelete", QStringLiteral("&Delete"));
    CmdPrint = button("CmdPrint", QStringLiteral("&Print"));
    CmdClear = button("CmdClear", QStringLiteral("&Clear"));
    cmdclose = button("cmdclose", QStringLiteral("C&lose"));
    cmdbalance = button("cmdbalance", QStringLiteral("F2"));
    cmdDosPrint = button("cmdDosPrint", QStringLiteral("Print &Dosage"));
    top->addWidget(Frame3);

    // What the window shows and hides while it is open (the party's address
    // while the party list has the focus, the cancelled mark, the VAT for free)
    // keeps its place: nothing moves under the user when a message box comes
    // and goes or the focus passes through the party list.
    for (QWidget* w : {static_cast<QWidget*>(fradrs), static_cast<QWidget*>(lblCancel),
                       static_cast<QWidget*>(lbltaxfree), static_cast<QWidget*>(lblVatTaxforFree)}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }

    // Grids: one header row, two fixed columns, the header and one line.
    for (FlexGrid* g : {flxProd, flxadjust, flxPay}) {
        g->setRows(2);
        g->setFixedRows(1);
    }
    prepareGrid(flxProd);
    prepareGrid(flxadjust);
    prepareGrid(flxPay);

    cborate->clear();
    for (const BatchPricing::RateType& t : BatchPricing::rateTypes()) {
        cborate->addItem(t.caption, t.code);
        cborate->setItemData(cborate->count() - 1, t.caption, Qt::ToolTipRole);
    }
    // The list shows its entries whole, however narrow the Rate column.
    cborate->view()->setMinimumWidth(cborate->view()->sizeHintForColumn(0) +
                                     2 * cborate->view()->frameWidth() +
                                     cborate->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    cborate->setCurrentIndex(-1);
}

void frmnewsales::prepareGrid(FlexGrid* grid) {
    grid->Clear();
    grid->setRows(2);
    QString format = grid == flxProd ? kProdFormat : grid == flxadjust ? kAdjFormat : kPayFormat;
    if (grid == flxProd && gBlnDosage) format += QStringLiteral("|>DosageCode");
    grid->setFormatString(format);
    grid->setFixedCols(2);
    applyFormatWidths(grid, format);
    grid->setTextMatrix(1, 1, QStringLiteral("1"));
    grid->setTextMatrix(1, 0, QStringLiteral("x"));
    if (grid == flxProd) {
        if (grid->Cols() > colDosage) grid->setColWidth(colDosage, gBlnDosage ? 1500 : 0);
        sbLoadGridWidths();
    }
}

void frmnewsales::connectEvents() {
    // The cell editors cover their cells: a click there is a click on the cell.
    for (QWidget* editor :
         {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(Ntxtqr), static_cast<QWidget*>(cborate),
          static_cast<QWidget*>(ntxtadamt), static_cast<QWidget*>(txtmis)})
        selectOnFirstClick(editor);
    connect(flxProd, &FlexGrid::EnterCell, this, [this] { guarded([this] { flxProd_EnterCell(); }, fnAppTitle()); });
    connect(flxProd, &FlexGrid::LeaveCell, this, [this] { guarded([this] { flxProd_LeaveCell(); }, fnAppTitle()); });
    connect(flxProd, &FlexGrid::Click, this, [this] {
        if (flxProd->isEnabled()) guarded([this] { flxProd_EnterCell(); }, fnAppTitle());
    });
    connect(flxProd, &FlexGrid::Scroll, this, [this] {
        for (QWidget* w : {static_cast<QWidget*>(bcBatch), static_cast<QWidget*>(Ntxtqr),
                           static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(BCDosage),
                           static_cast<QWidget*>(cborate)})
            w->hide();
    });

    connect(ControlEvents::of(TxtCode), &ControlEvents::KeyPress, this, [](int& k) {
        if (k == '\'') k = 0;
    });
    connect(ControlEvents::of(TxtCode), &ControlEvents::KeyDown, this,
            [this](int& k, int& s) { guarded([&] { TxtCode_KeyDown(k, s); }, fnAppTitle()); });
    connect(ControlEvents::of(TxtCode), &ControlEvents::LostFocus, this,
            [this] { guarded([this] { TxtCode_LostFocus(); }, fnAppTitle()); });
    connect(Ntxtqr, &NumericText::KeyDown, this,
            [this](int& k, int& s) { guarded([&] { Ntxtqr_KeyDown(k, s); }, fnAppTitle()); });
    connect(Ntxtqr, &NumericText::LostFocus, this, [this] { guarded([this] { Ntxtqr_LostFocus(); }, fnAppTitle()); });

    // The batch and unit list.
    connect(bcBatch, &BCombo::Click, this, [this] { guarded([this] { batchPicked(); }, fnAppTitle()); });
    connect(bcBatch, &BCombo::Change, this, [this] { guarded([this] { batchPicked(); }, fnAppTitle()); });
    connect(bcBatch, &BCombo::KeyDown, this,
            [this](int& k, int& s) { guarded([&] { editorKeyDown(k, s, true); }, fnAppTitle()); });
    // The batch list is filled whenever it takes the focus over a line's empty list.
    connect(bcBatch, &BCombo::GotFocus, this, [this] {
        guarded(
            [this] {
                if (flxProd->Col() == colBatch && bcBatch->ListCount() == 0 &&
                    !cell(flxProd->Row(), colCode).trimmed().isEmpty() && !returnAgainstInvoice())
                    fillBatchList();
            },
            fnAppTitle());
    });
    connect(bcBatch, &BCombo::KeyPress, this, [this](int& k) {
        if (k == vbKeyReturn) guarded([this] { sbSetUnitRate(); }, fnAppTitle());
    });
    connect(bcBatch, &BCombo::Validate, this, [this](bool&) {
        guarded([this] {
            hideEditor(bcBatch);
            sbSetUnitRate();
        }, fnAppTitle());
    });
    connect(bcBatch, &BCombo::LostFocus, this, [this] {
        guarded([this] {
            if (flxProd->Col() == colPack) setCell(flxProd->Row(), colPack, bcBatch->Text().trimmed());
            hideEditor(bcBatch);
            sbSetUnitRate();
        }, fnAppTitle());
    });

    // The rate box.
    ControlEvents* rateEvents = ControlEvents::of(cborate);
    connect(rateEvents, &ControlEvents::KeyDown, this,
            [this](int& k, int& s) { guarded([&] { editorKeyDown(k, s, false); }, fnAppTitle()); });
    connect(rateEvents, &ControlEvents::KeyPress, this, [this](int& k) {
        if (gRateEdit && cborate->currentText().size() > 15) cborate->setEditText(cborate->currentText().left(14));
        if (!gRateEdit) {
            k = 0;
            return;
        }
        if (k == vbKeyReturn) guarded([this] { sbSetUnitRate(); }, fnAppTitle());
    });
    connect(rateEvents, &ControlEvents::Validate, this, [this](bool&) {
        const QString t = cborate->currentText();
        if (!t.isEmpty() && LineFigures::cellValue(t).isPositive())
            guarded([this] {
                hideEditor(cborate);
                sbSetUnitRate();
            }, fnAppTitle());
    });
    connect(rateEvents, &ControlEvents::LostFocus, this, [this] { guarded([this] { cborate_LostFocus(); }, fnAppTitle()); });
    // A rate type the user chooses prices the batches taken from then on.
    connect(cborate, QOverload<int>::of(&QComboBox::activated), this, [this](int index) { rateType_ = index; });

    connect(BCDosage, &BCombo::KeyDown, this,
            [this](int& k, int& s) { guarded([&] { BCDosage_KeyDown(k, s); }, fnAppTitle()); });

    // Adjustments.
    connect(flxadjust, &FlexGrid::EnterCell, this, [this] { guarded([this] { flxadjust_EnterCell(); }, windowTitle()); });
    connect(flxadjust, &FlexGrid::Click, this, [this] { guarded([this] { flxadjust_EnterCell(); }, windowTitle()); });
    connect(flxadjust, &FlexGrid::LeaveCell, this, [this] { guarded([this] { flxadjust_LeaveCell(); }, fnAppTitle()); });
    connect(flxadjust, &FlexGrid::LostFocus, this, [this] { MarkAdjustRows(); });
    connect(ControlEvents::of(cboaddless), &ControlEvents::KeyDown, this,
            [this](int& k, int& s) { guarded([&] { cboaddless_KeyDown(k, s); }, windowTitle()); });
    connect(ControlEvents::of(cboaddless), &ControlEvents::LostFocus, this, [this] {
        CalcAdjustments();
        cboaddless->hide();
        MarkAdjustRows();
    });
    connect(ntxtadamt, &NumericText::KeyDown, this,
            [this](int& k, int& s) { guarded([&] { ntxtadamt_KeyDown(k, s); }, windowTitle()); });
    // The amount box left by a click elsewhere (Save included): its amount is the row's.
    connect(ntxtadamt, &NumericText::Validate, this, [this](bool&) {
        guarded([this] {
            if (ntxtadamt->isHidden() || flxadjust->Col() != 4 || flxadjust->Row() < 1) return;
            flxadjust->setTextMatrix(flxadjust->Row(), 4, ntxtadamt->Text());
            ntxtadamt->hide();
            CalcAdjustments();
            MarkAdjustRows();
        }, fnAppTitle());
    });

    // Payments.
    connect(flxPay, &FlexGrid::EnterCell, this, [this] { guarded([this] { flxPay_EnterCell(); }, windowTitle()); });
    connect(flxPay, &FlexGrid::Click, this, [this] { guarded([this] { flxPay_EnterCell(); }, windowTitle()); });
    connect(flxPay, &FlexGrid::LeaveCell, this, [this] { guarded([this] { flxPay_LeaveCell(); }, windowTitle()); });
    connect(flxPay, &FlexGrid::Scroll, this, [this] { hidePayEditors(); });
    connect(BCcom, &BCombo::KeyDown, this,
            [this](int& k, int& s) { guarded([&] { BCcom_KeyDown(k, s); }, windowTitle()); });
    connect(dtppaydate, &DatePicker::KeyDown, this,
            [this](int& k, int& s) { guarded([&] { dtppaydate_KeyDown(k, s); }, windowTitle()); });
    connect(ControlEvents::of(txtmis), &ControlEvents::KeyDown, this,
            [this](int& k, int& s) { guarded([&] { txtmis_KeyDown(k, s); }, windowTitle()); });
    connect(ControlEvents::of(txtmis), &ControlEvents::KeyPress, this, [this](int& k) { txtmis_KeyPress(k); });

    // The tab strip: a tab chosen with the mouse opens its grid; Enter on the
    // strip goes to the entry column of the shown tab's grid. The grid's step
    // runs once the tab has changed.
    connect(SSpro->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0 || !SSpro->isTabEnabled(index) || !SSpro->isTabVisible(index)) return;
        QTimer::singleShot(0, this, [this, index] {
            if (SSpro->currentIndex() == index) guarded([this] { SSpro_Click(); }, fnAppTitle());
        });
    });
    connect(ControlEvents::of(SSpro->tabBar()), &ControlEvents::GotFocus, this, [this] { showPaymentTabForParty(); });
    connect(ControlEvents::of(SSpro->tabBar()), &ControlEvents::KeyDown, this, [this](int& k, int& s) {
        if (k != vbKeyReturn || s != 0) return;
        k = 0;
        guarded([this] { tabGridTo(SSpro->currentIndex(), 2); }, fnAppTitle());
    });

    // The bill-number box: Enter goes on; a number no saved document of this
    // kind has readies the window for a new one.
    connect(txtBillNo, &NumericText::KeyDown, this, [this](int& k, int& s) {
        if (k == vbKeyReturn && s == 0) {
            k = 0;
            sbSendTab();
        } else if ((k == vbKeyUp || k == vbKeyDown) && s == 0) {
            // The arrows browse the saved documents, as the spinner beside the box does.
            const bool up = k == vbKeyUp;
            k = 0;
            billNoTyped_ = false;
            guarded([this, up] { up ? udVoucher_UpClick() : udVoucher_DownClick(); }, fnAppTitle());
        }
    });
    connect(txtBillNo, &NumericText::KeyPress, this, [this](int& k) {
        if (k != 0 && k != vbKeyReturn && k != vbKeyTab) billNoTyped_ = true;
    });
    connect(txtBillNo, &NumericText::Validate, this,
            [this](bool&) { guarded([this] { txtBillNo_Validate(); }, fnAppTitle()); });

    // Header: Enter goes to the next field; F9 goes to the product grid from
    // the fields that lead to it; Enter in the remarks goes to the grid.
    const auto header = [this](bool f9ToGrid) {
        return [this, f9ToGrid](int& k, int& s) {
            if (s != 0) return;
            if (k == vbKeyReturn) {
                k = 0;
                sbSendTab();
            } else if (k == vbKeyF1 + 8 /* F9 */ && f9ToGrid && flxProd->isEnabled()) {
                k = 0;
                guarded([this] { toProductGrid(); }, fnAppTitle());
            }
        };
    };
    for (BCombo* list : {bcPartyAcc, bcDepot}) connect(list, &BCombo::KeyDown, this, header(true));
    for (BCombo* list : {bcCompany, bcSalesMan, bcArea}) connect(list, &BCombo::KeyDown, this, header(false));
    for (NumericText* box : {txtRegNo, txtDueDays}) connect(box, &NumericText::KeyDown, this, header(false));
    connect(dtpDate, &DatePicker::KeyDown, this, header(false));
    connect(ControlEvents::of(cboDoctor), &ControlEvents::KeyDown, this, header(true));
    connect(ControlEvents::of(txtPatName), &ControlEvents::KeyDown, this, header(true));
    for (QLineEdit* box : {txtEstNo, txtDCNo})
        connect(ControlEvents::of(box), &ControlEvents::KeyDown, this, header(false));
    connect(ControlEvents::of(txtDCNo), &ControlEvents::Validate, this,
            [this](bool&) { guarded([this] { txtDCNo_Validate(); }, fnAppTitle()); });
    connect(ControlEvents::of(txtEstNo), &ControlEvents::Validate, this,
            [this](bool&) { guarded([this] { txtEstNo_Validate(); }, fnAppTitle()); });
    connect(ControlEvents::of(txtRmk), &ControlEvents::KeyDown, this, [this](int& k, int& s) {
        if (k != vbKeyReturn || s != 0) return;
        k = 0;
        guarded([this] {
            if (SSpro->currentIndex() != 0) SSpro->setCurrentIndex(0);
            if (flxProd->isEnabled()) flxProd->setCol(colCode);
            flxProd_EnterCell();
        }, fnAppTitle());
    });
    // A cash sale has no due days.
    connect(txtDueDays, &NumericText::GotFocus, this, [this] {
        if (bcPartyAcc->Text().toUpper() == QLatin1String("CASH ACCOUNT")) {
            txtDueDays->setText(QStringLiteral("0"));
            sbSendTab();
        }
    });
    connect(bcPartyAcc, &BCombo::GotFocus, this, [this] { fradrs->show(); });
    connect(bcPartyAcc, &BCombo::LostFocus, this, [this] { fradrs->hide(); });
    connect(bcPartyAcc, &BCombo::Click, this, [this] { partyChosen(); });
    connect(bcPartyAcc, &BCombo::Validate, this, [this](bool&) {
        fradrs->hide();
        showPaymentTabForParty();
    });
    ControlEvents* addDisEvents = ControlEvents::of(txtAddDis);
    connect(addDisEvents, &ControlEvents::GotFocus, this, [this] { txtAddDis->selectAll(); });
    connect(addDisEvents, &ControlEvents::KeyPress, this, [this](int& k) {
        if (k == vbKeyReturn && LineFigures::cellValue(txtAddDis->text()).isPositive())
            guarded([this] { txtAddDis_Check(); }, fnAppTitle());
    });
    connect(addDisEvents, &ControlEvents::Validate, this,
            [this](bool&) { guarded([this] { txtAddDis_Check(); }, fnAppTitle()); });
    connect(cmdNewParty, &QPushButton::clicked, this, [this] { cmdNewParty_Click(); });
    connect(cmdbalance, &QPushButton::clicked, this, [this] { cmdbalance_Click(); });
    connect(cmdDosPrint, &QPushButton::clicked, this, [this] { sbPrintDosage(); });
    connect(cmdclose, &QPushButton::clicked, this, [this] { close(); });
    connect(CmdSave, &QPushButton::clicked, this, [this] { CmdSave_Click(); });
    connect(CmdClear, &QPushButton::clicked, this, [this] { CmdClear_Click(); });
    connect(cmdedit, &QPushButton::clicked, this, [this] { cmdedit_Click(); });
    connect(CmdDelete, &QPushButton::clicked, this, [this] { CmdDelete_Click(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    connect(tmrProductsExpire, &QTimer::timeout, this, [this] { tmrProductsExpire_Timer(); });
    lblgetdet->installEventFilter(this);
    lblProductExpiry->installEventFilter(this);
    connect(CurrencyCvtr_, &CurrencyCvtr::ComboClick, this, [this] {
        CurrencyCvtr_->setLocalCurrencyCode(gLocalCurrency);
        CurrencyCvtr_->setLocalCurrencyAmt(LineFigures::cellValue(txtgrndtot->text()));
    });

    // Keys: the window sees every key first (F2, then the shared navigation);
    // F7 acts when it is let go.
    KeyPreview::install(this, [this](int& key, int shift) {
        if (key == vbKeyF2 && shift == 0) cmdbalance_Click();
        sbKeyNavigate(key, this, shift);
    });
    KeyPreview::onRelease(this, vbKeyF1 + 6, [this] { chooseLayout(); }, KeyPreview::Held::NoModifiers);  // F7
}

void frmnewsales::guarded(const std::function<void()>& work, const QString& title) {
    try {
        work();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, title, this);
    }
}

// ---- loading and activation ------------------------------------------------------------------

void frmnewsales::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    mode_ = SalesMode::of(strType);
    guarded([this] {
        gExpiryAlertOn = true;
        dtpDate->setValue(QDate::currentDate());
        loadHeaderLists();
        if (bcPartyAcc->ListCount() > 0) bcPartyAcc->setListIndex(0);
        sbCentreForm(this);
        EnableButtons(true, false, false, false, true);
        QWidget* main = WindowRegistry::mainWindow();
        QObject* accounts = main ? main->findChild<QObject*>(QStringLiteral("mnuAccount")) : nullptr;
        cmdNewParty->setEnabled(accounts && accounts->property("visible").toBool());
        EnableTab(true, true);
        blnViewOnly = false;
        gDetailsType = mode_.type;
        if (mode_.isReturn()) {
            lblEstNo->setText(QStringLiteral("Sales Invoice No:"));
            SSpro->setTabEnabled(2, false);
            lblDCNo->hide();
            txtDCNo->hide();
            cmdNewParty->hide();
        } else if (mode_.isInvoice()) {
            cmdNewParty->show();
        } else {
            SSpro->setTabEnabled(1, false);
            SSpro->setTabEnabled(2, false);
            cmdNewParty->hide();
            for (QWidget* w : {static_cast<QWidget*>(txtEstNo), static_cast<QWidget*>(txtDCNo),
                               static_cast<QWidget*>(lblEstNo), static_cast<QWidget*>(lblDCNo)})
                w->hide();
        }
        sbGetChkSetting(chkPrint, mode_.printKey);
        sbLoadGridWidths();
        txtBillNo->setText(QString::number(SalesLookups::nextVoucherNo(gConn, mode_.type)));
        applyColours();
        blnnewrec = true;
        blnRecFetch = false;
        sbSetDefaultAcc(gConn, this);
        partyChosen();
        lbltaxfree->setVisible(gTaxApplicable);
        lblVatTaxforFree->setVisible(gTaxApplicable);
        // The company's header fields and currency frame stand from the start as
        // every activation shows them, so the first activation (often the one
        // after a message box) moves nothing.
        showHeaderFields();
        showCurrencyFrame();
        for (QWidget* w : {static_cast<QWidget*>(lbltaxable), static_cast<QWidget*>(lbltaxableamt),
                           static_cast<QWidget*>(Label3), static_cast<QWidget*>(lblnontaxableamt)})
            w->hide();
        cmdDosPrint->setVisible(gBlnDosage);
        if (flxProd->Cols() > colDosage) flxProd->setColWidth(colDosage, gBlnDosage ? 1500 : 0);
        sbLoadDosageCodes();
        // New lines are priced by the company's default sales rate type.
        const int rateType = cborate->findText(gDefSalesRate.trimmed(), Qt::MatchFixedString);
        rateType_ = rateType >= 0 ? rateType : 0;
        cborate->setCurrentIndex(rateType_);
    }, fnAppTitle());
    UnsavedEntries::settle(this);
}

void frmnewsales::loadHeaderLists() {
    bcPartyAcc->Clear();
    for (const SalesLookups::CodeName& p : SalesLookups::partyLedgers(gConn)) {
        bcPartyAcc->AddItem(p.name);
        bcPartyAcc->setItemText(bcPartyAcc->NewIndex(), p.code);
        bcPartyAcc->setItemData(bcPartyAcc->NewIndex(), p.itemData);
    }
    loadDoctors();
    sbFillCodeName(gConn, QStringLiteral("area"), QStringLiteral("areacode"), QStringLiteral("areaname"), bcArea, true,
                   QString(), 0);
    loadSMan(bcSalesMan);
    sbFillCodeName(gConn, QStringLiteral("insurance"), QStringLiteral("AccountCode"), QStringLiteral("CompanyName"),
                   bcCompany, true, QStringLiteral("where CompanyType= 'Working' order by CompanyName"), 0);
    loadDepot(bcDepot);
}

// The doctors by name; each entry keeps its doctor's code.
void frmnewsales::loadDoctors() {
    cboDoctor->clear();
    for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT DoctCode, DoctName FROM doctors ORDER BY DoctName"));
         !rs.eof(); rs.moveNext())
        cboDoctor->addItem(rs.text(QStringLiteral("DoctName")), rs.value(QStringLiteral("DoctCode")));
    // Filling the list chooses no doctor for the user.
    cboDoctor->setCurrentIndex(-1);
    cboDoctor->setEditText(QString());
}

void frmnewsales::loadDepot(BCombo* bcCmb) { sbFillDepot(gConn, bcCmb); }

void frmnewsales::loadSMan(BCombo* bcCmb) {
    try {
        bcCmb->Clear();
        for (const SalesLookups::CodeName& e : SalesLookups::salesmen(gConn)) {
            bcCmb->AddItem(e.name);
            bcCmb->setItemData(bcCmb->NewIndex(), e.itemData);
            bcCmb->setItemText(bcCmb->NewIndex(), e.code);
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
        return;
    }
    selectSMan(bcCmb, gSalesmanParam);
}

void frmnewsales::applyColours() {
    const GridColours::Colours c = GridColours::readGridColours(mode_.caption);
    QList<FlexGrid*> grids{flxProd, flxadjust};
    if (mode_.isInvoice()) grids << flxPay;
    for (FlexGrid* g : grids) {
        g->setForeColor(OleColor::toColor(c.text));
        g->setBackColor(OleColor::toColor(c.back));
        g->setGridColor(OleColor::toColor(c.grid));
    }
}

void frmnewsales::EnableButtons(bool save, bool edit, bool del, bool print, bool clear) {
    CmdSave->setEnabled(save);
    txtEstNo->setEnabled(save);
    txtDCNo->setEnabled(save);
    cmdedit->setEnabled(edit);
    CmdDelete->setEnabled(del);
    CmdPrint->setEnabled(print);
    CmdClear->setEnabled(clear);
}

// The tab shown after a click: only its own grid's editors stay, and its grid
// is entered at the first entry column (the product grid at Qty).
void frmnewsales::SSpro_Click() {
    const int tab = SSpro->currentIndex();
    EnableTab(tab == 1, tab == 2);
    const QList<QWidget*> adjustEditors{cboaddless, ntxtadamt};
    const QList<QWidget*> payEditors{BCcom, txtmis, dtppaydate};
    const QList<QWidget*> productEditors{TxtCode, bcBatch, Ntxtqr};
    QList<QWidget*> hidden;
    if (tab == 0) hidden = adjustEditors + payEditors;
    else if (tab == 1) hidden = productEditors + payEditors;
    else if (tab == 2) hidden = adjustEditors + productEditors;
    for (QWidget* w : hidden) w->hide();
    tabGridTo(tab, tab == 0 ? int(colQty) : 2);
}

// The grid of a tab made current at a column, given the focus, and its cell step run.
void frmnewsales::tabGridTo(int tab, int col) {
    FlexGrid* grid = tab == 0 ? flxProd : tab == 1 ? flxadjust : tab == 2 ? flxPay : nullptr;
    if (!grid || !grid->isEnabled()) return;
    grid->setFocus();
    if (grid->Row() < 1 && grid->Rows() > 1) grid->setRow(1);
    if (grid->Col() != col && col < grid->Cols()) {
        grid->setCol(col);  // the grid's own cell step opens the editor
        return;
    }
    if (grid == flxProd) flxProd_EnterCell();
    else if (grid == flxadjust) flxadjust_EnterCell();
    else flxPay_EnterCell();
}

void frmnewsales::EnableTab(bool adjust, bool pay) {
    for (QWidget* w : {static_cast<QWidget*>(flxadjust), static_cast<QWidget*>(cboaddless),
                       static_cast<QWidget*>(ntxtadamt)})
        w->setFocusPolicy(adjust ? Qt::StrongFocus : Qt::ClickFocus);
    for (QWidget* w : {static_cast<QWidget*>(flxPay), static_cast<QWidget*>(txtmis),
                       static_cast<QWidget*>(dtppaydate)})
        w->setFocusPolicy(pay ? Qt::StrongFocus : Qt::ClickFocus);
}

void frmnewsales::showEvent(QShowEvent* e) {
    if (!loaded_) Form_Load();
    QWidget::showEvent(e);
}

bool frmnewsales::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && loaded_) Form_Activate();
    return QWidget::event(e);
}

void frmnewsales::Form_Activate() {
    guarded([this] {
        gDetailsType = mode_.type;
        // The control reads the currencies over the company connection; it is
        // never handed the connection text with its password. Once per window,
        // so a chosen currency stays chosen across activations.
        if (gBlnMultiCurrency && !currencyConnected_) {
            CurrencyCvtr_->Connect(gConn);
            currencyConnected_ = true;
        }
        showCurrencyFrame();
        showHeaderFields();
        showPaymentTabForParty();
        lbltaxfree->hide();
        lblVatTaxforFree->hide();
        if (blnPartyAdded) {
            bcPartyAcc->setEnabled(true);
            bcPartyAcc->setFocus();
            blnPartyAdded = false;
        }
        sbCheckExpiry();
    }, fnAppTitle());
}

void frmnewsales::showCurrencyFrame() {
    CurrencyCvtr_->setVisible(gBlnMultiCurrency);
    fraCur->setVisible(gBlnMultiCurrency);
}

void frmnewsales::showHeaderFields() {
    const bool estimation = mode_.isEstimation();
    auto show = [](QWidget* field, QWidget* caption, bool on) {
        field->setVisible(on);
        caption->setVisible(on);
    };
    show(cboDoctor, lbldoctor, !estimation && gBlnDoctor);
    show(bcCompany, lblcomp, gBlnInsurance);
    show(txtPatName, lblpatname, !estimation && gBlnPatient);
    show(bcArea, lblarea, gBlnArea);
    show(bcSalesMan, lblsalman, gBlnSalesman);
    show(txtDueDays, lblduedays, mode_.isInvoice() && gBlnSalesDue);
    show(txtRegNo, lblRegNo, !estimation && gBlnRegNo);
    show(bcDepot, lbldepo, gBlnDepot);
}

QString frmnewsales::partyCode() const {
    return bcPartyAcc->ItemText(bcPartyAcc->ListTextIndex(bcPartyAcc->Text()));
}

// The Payment tab serves parties on credit; the cash ledger pays at once. A
// shown text that names no ledger counts as no party, and the tab stays.
void frmnewsales::showPaymentTabForParty() {
    SSpro->setTabVisible(2, partyCode() != QLatin1String("CA"));
}

void frmnewsales::partyChosen() {
    const QString code = partyCode();
    if (code.isEmpty()) return;
    guarded([&] {
        if (const std::optional<QString> address = SalesLookups::partyAddress(gConn, code))
            lbladrsdisply->setText(*address);
    }, fnAppTitle());
}

void frmnewsales::lblgetdet_Click() {
    try {
        QWidget* details = WindowRegistry::window(QStringLiteral("frmGetdetails"));
        if (!details) return;
        details->setProperty("frminv", QVariant::fromValue<QObject*>(this));
        gDetailsType = mode_.type;
        RightsHook::actUnderOpener(details, this);
        details->show();
        details->raise();
        details->activateWindow();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly, QString(), this);
    }
}

// A new customer is added in the account master, which hands the stored ledger back.
void frmnewsales::cmdNewParty_Click() {
    QWidget* accounts = NewLedgerHandBack::open(this, false);
    if (!accounts) return;
    blnNewParty = true;
    accounts->show();
    accounts->raise();
}

void frmnewsales::newLedgerStored(const QString& code, const QString& name) {
    int at = bcPartyAcc->ItemTextIndex(code);
    if (at < 0) {
        bcPartyAcc->AddItem(name);
        at = bcPartyAcc->NewIndex();
        bcPartyAcc->setItemText(at, code);
    }
    bcPartyAcc->setListIndex(at);
    blnNewParty = false;
    blnPartyAdded = true;
    partyChosen();
}

void frmnewsales::afterNewLedger() {
    activateWindow();
    raise();
    if (blnPartyAdded) {
        bcPartyAcc->setEnabled(true);
        bcPartyAcc->setFocus();
        blnPartyAdded = false;
        showPaymentTabForParty();
    }
}

// The additional discount: an amount, or a percentage of the net total; the
// grand total follows.
void frmnewsales::txtAddDis_Check() {
    const SalesRounding::AddDiscount d =
        SalesRounding::checkAddDiscount(txtAddDis->text(), LineFigures::cellValue(txtnettot->text()));
    if (d.percentTwice) {
        MsgBox::show(SalesRounding::percentTwiceMessage(), MsgBox::Information, fnAppTitle(), this);
        if (txtAddDis->isEnabled()) txtAddDis->setFocus();
        return;
    }
    txtAddDis->setText(d.text);
    showFoot();
}

void frmnewsales::cmdbalance_Click() {
    if (!cmdbalance->isEnabled()) return;
    QWidget* calculator = WindowRegistry::window(QStringLiteral("FrmBalanceCalculator"));
    if (!calculator) return;
    cmdbalance->setEnabled(false);
    if (auto* bill = calculator->findChild<QLineEdit*>(QStringLiteral("TxtBillAmount")))
        bill->setText(fnFormatNumber(txtgrndtot->text()));
    calculator->setWindowModality(Qt::ApplicationModal);
    calculator->show();
}

void frmnewsales::closeEvent(QCloseEvent* e) {
    if (loaded_) {
        sbSaveGridWidths();
        sbSaveChkSetting(chkPrint, mode_.printKey);
        if (QWidget* details = WindowRegistry::existingWindow(QStringLiteral("frmGetdetails"))) details->close();
    }
    tmrProductsExpire->stop();
    QWidget::closeEvent(e);
}

bool frmnewsales::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == lblgetdet) lblgetdet_Click();
        if (watched == lblProductExpiry) lblProductExpiry_Click();
    }
    return QWidget::eventFilter(watched, e);
}

// ---- widths --------------------------------------------------------------------------------------

void frmnewsales::sbLoadGridWidths() {
    try {
        for (const WidthKey& k : kWidthKeys) {
            if (k.col >= flxProd->Cols()) continue;
            if (k.col == colFree && !gSalesFree) {
                flxProd->setColWidth(colFree, 0);
                continue;
            }
            if (k.col == colTax && !gTaxApplicable) {
                flxProd->setColWidth(colTax, 0);
                continue;
            }
            const int stored = int(GiveColWidth(kWidthSection, QString::fromLatin1(k.key)));
            if (stored != 0) flxProd->setColWidth(k.col, stored);
        }
        txttottax->setVisible(gTaxApplicable);
        lbltottax->setVisible(gTaxApplicable);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

void frmnewsales::sbSaveGridWidths() {
    try {
        for (const WidthKey& k : kWidthKeys) {
            if (k.col >= flxProd->Cols()) continue;
            if (k.col == colFree && !gSalesFree) continue;
            if (k.col == colTax && !gTaxApplicable) continue;
            sbSaveColWidths(kWidthSection, QString::fromLatin1(k.key), flxProd->ColWidth(k.col));
        }
        if (gBlnDosage && flxProd->Cols() > colDosage)
            sbSaveColWidths(kWidthSection, QStringLiteral("DosageCode"), flxProd->ColWidth(colDosage));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

// ---- expiry warning ----------------------------------------------------------------------------

void frmnewsales::sbCheckExpiry() {
    if (SalesLookups::anyBatchExpiredBefore(gConn, QDate::currentDate()) && gExpiryAlertOn) {
        tmrProductsExpire->start(1000);
        lblProductExpiry->show();
    } else {
        tmrProductsExpire->stop();
        lblProductExpiry->hide();
    }
}

void frmnewsales::tmrProductsExpire_Timer() {
    lblProductExpiry->setText(lblProductExpiry->text().isEmpty() ? kExpiryText : QString());
}

void frmnewsales::lblProductExpiry_Click() {
    if (!lblProductExpiry->text().isEmpty()) {
        tmrProductsExpire->stop();
        gExpiryAlertOn = false;
        if (QWidget* expiry = WindowRegistry::window(QStringLiteral("frmExpiry"))) {
            RightsHook::actUnderOpener(expiry, this);
            expiry->show();
        }
    } else {
        if (QWidget* expiry = WindowRegistry::window(QStringLiteral("frmExpiry"))) expiry->hide();
        tmrProductsExpire->stop();
    }
}

// ---- F7: the print layout of the window's kind ---------------------------------------------------

void frmnewsales::chooseLayout() {
    LayoutChoice(this, mode_.layoutSlot, mode_.layoutFilter, windowTitle()).choose(layoutDialog(), &layoutChoice_);
}

// ---- product grid ------------------------------------------------------------------------------

QString frmnewsales::cell(int row, int col) const {
    return col < flxProd->Cols() && row < flxProd->Rows() ? flxProd->TextMatrix(row, col) : QString();
}

void frmnewsales::setCell(int row, int col, const QString& text) {
    if (col < flxProd->Cols() && row < flxProd->Rows()) flxProd->setTextMatrix(row, col, text);
}

bool frmnewsales::returnAgainstInvoice() const {
    return mode_.isReturn() && LineFigures::cellValue(txtEstNo->text()).isPositive();
}

bool frmnewsales::fromDeliveryNote() const { return !LineFigures::cellValue(txtDCNo->text()).isZero(); }

void frmnewsales::placeOver(QWidget* editor, bool withHeight) {
    FlexGrid* grid = qobject_cast<FlexGrid*>(editor->parentWidget()->findChild<FlexGrid*>());
    if (!grid) return;
    const QPoint origin = grid->pos();
    const int left = Twips::toPixels(grid->CellLeft());
    const int top = Twips::toPixels(grid->CellTop());
    const int width = Twips::toPixels(grid->CellWidth());
    const int height = withHeight ? Twips::toPixels(grid->CellHeight()) : editor->height();
    editor->setGeometry(origin.x() + left, origin.y() + top, width, height);
    editor->raise();
}

// A list or box is hidden by disabling it, hiding it and enabling it again, so
// the focus does not stay on it.
void frmnewsales::hideEditor(QWidget* editor) {
    editor->setEnabled(false);
    editor->hide();
    editor->setEnabled(true);
}

void frmnewsales::flxProd_EnterCell() {
    if (blnViewOnly) return;
    const int row = flxProd->Row();
    const bool againstInvoice = returnAgainstInvoice();
    switch (flxProd->Col()) {
    case colCode:
        if (againstInvoice) {
            flxProd->setCol(colQty);
            return;
        }
        TxtCode->setText(cell(row, colCode));
        placeOver(TxtCode);
        TxtCode->show();
        codeBoxRow_ = row;
        if (TxtCode->isVisible() && TxtCode->isEnabled()) TxtCode->setFocus();
        break;
    case colProduct: {
        if (againstInvoice) return;
        if (ProductLookup* list = gProductCache()) {
            const QString typed = cell(row, colCode).trimmed();
            const QString known = typed.isEmpty() ? QString() : list->GetName(typed).toString();
            if (known == cell(row, colProduct)) {
                list->MoveMe(int(GiveCellLeft(flxProd)), int(GiveCellTop(flxProd)) - 25, 915);
                // A typed text that is no product's code shows the products it
                // names, or says there are none; only a pick made here is taken.
                const bool unknown = !typed.isEmpty() && known.isEmpty();
                if (!list->ShowMatching(unknown ? typed : QString())) {
                    if (unknown) {
                        tell(QStringLiteral("No product's code or name holds \"%1\".").arg(typed), nullptr);
                        flxProd->setCol(colCode);
                        return;
                    }
                } else if (list->GetSelectedCode().isNull()) {
                    // Esc: a typed text goes back to the code box, no product taken.
                    if (unknown) {
                        flxProd->setCol(colCode);
                        return;
                    }
                } else {
                    setCell(row, colCode, list->GetSelectedCode().toString());
                    const QVariant name = list->GetSelectedName();
                    if (!name.isNull()) setCell(row, colProduct, name.toString());
                }
            }
        }
        flxProd->setCol(colBatch);
        break;
    }
    case colBatch: {
        if (againstInvoice) return;
        batchOnEntry_ = cell(row, colBatch);
        placeOver(bcBatch);
        bcBatch->setEnabled(true);
        bcBatch->show();
        lblstkqty->setText(QString());
        lblstkqty->show();
        lbllstslrate->setText(QStringLiteral("Last Sales Rate : "));
        lbllstslrate->show();
        fillBatchList();
        const int at = bcBatch->ListTextIndex(cell(row, colBatch));
        if (!cell(row, colBatch).isEmpty()) bcBatch->setListIndex(at);
        const Money last = mode_.isInvoice()
                               ? GiveLastRate(gConn, mode_.type, cell(row, colCode), partyCode(), QString())
                               : Money();
        lbllstslrate->setText(QStringLiteral("Last Sales Rate : ") + LineFigures::plainText(last));
        bcBatch->setFocus();
        break;
    }
    case colQty:
        placeOver(Ntxtqr);
        Ntxtqr->setText(cell(row, colQty));
        dblQtyOnEntry = LineFigures::cellValue(Ntxtqr->Text());
        Ntxtqr->setEnabled(true);
        Ntxtqr->show();
        Ntxtqr->setFocus();
        break;
    case colFree:
        if (gSalesFree) {
            Ntxtqr->setText(LineFigures::freeEditorText(cell(row, colFree)));
            dblQtyOnEntry = LineFigures::cellValue(Ntxtqr->Text());
            placeOver(Ntxtqr);
            Ntxtqr->setEnabled(true);
            Ntxtqr->show();
            Ntxtqr->setFocus();
        } else if (bcBatch->isVisible()) {
            bcBatch->hide();
        }
        break;
    case colPack:
        if (againstInvoice) return;
        placeOver(bcBatch);
        bcBatch->setEnabled(true);
        bcBatch->show();
        SelectUnit(cell(row, colCode), cell(row, colBatch));
        if (LineFigures::cellValue(cell(row, colPack)).isZero() && bcBatch->ListCount() > 0 &&
            (cell(row, colPack).isEmpty() || bcBatch->ListTextIndex(cell(row, colPack)) < 0))
            bcBatch->setListIndex(0);
        else if (bcBatch->ListTextIndex(cell(row, colPack)) >= 0)
            bcBatch->setListIndex(bcBatch->ListTextIndex(cell(row, colPack)));
        bcBatch->setFocus();
        break;
    case colRate:
        if (againstInvoice) return;
        placeOver(cborate, false);
        // Wide enough for a rate type's whole name (a narrow box shows only its end).
        cborate->resize(std::max(cborate->width(), cborate->minimumSizeHint().width()), cborate->height());
        cborate->show();
        cborate->setEnabled(true);
        cborate->setEditText(LineFigures::plainText(LineFigures::cellValue(cell(row, colRate))));
        cborate->setFocus();
        break;
    case colDisc:
        if (againstInvoice) return;
        Ntxtqr->setText(cell(row, colDisc));
        placeOver(Ntxtqr);
        Ntxtqr->show();
        Ntxtqr->setEnabled(true);
        Ntxtqr->setFocus();
        break;
    case colDosage:
        if (againstInvoice) return;
        if (flxProd->ColWidth(colDosage) > 0) {
            placeOver(BCDosage, false);
            BCDosage->show();
        }
        if (flxProd->Col() == colDosage && BCDosage->isVisible() && BCDosage->isEnabled()) BCDosage->setFocus();
        BCDosage->setText(cell(row, colDosage).trimmed());
        break;
    default:
        break;
    }
    if (flxProd->Col() != colCode) {
        ProdShowCross();
    } else if (cell(flxProd->Row(), colCode).isEmpty()) {
        QCoreApplication::processEvents();
        codeBoxRow_ = flxProd->Row();
        TxtCode->show();
        TxtCode->setFocus();
    }
}

void frmnewsales::fillBatchList() {
    const QString product = cell(flxProd->Row(), colCode);
    if (!blnnewrec)
        sbFillBatches(gConn, product, dtpDate->Value(), *bcBatch, false, true);
    else if (mode_.isReturn())
        sbFillBatches(gConn, product, dtpDate->Value(), *bcBatch, true, true);
    else
        sbFillBatches(gConn, product, dtpDate->Value(), *bcBatch, false, !gBlnHideNoStock);
}

void frmnewsales::flxProd_LeaveCell() {
    if (blnViewOnly) return;
    const int row = flxProd->Row();
    const int col = flxProd->Col();
    intLastCol = col;
    const bool againstInvoice = returnAgainstInvoice();
    if (fromDeliveryNote() && (col == colCode || col == colProduct || col == colBatch || col == colPack)) return;
    switch (col) {
    case colCode:
        // In a return against an invoice the line's product is the invoice's: the
        // code box never opened, and its old text must not reach the cell.
        if (againstInvoice) break;
        if (!cell(row, colCode).isEmpty() && TxtCode->text().isEmpty()) TxtCode->setText(cell(row, colCode));
        setCell(row, colCode, TxtCode->text());
        TxtCode->hide();
        codeBoxRow_ = -1;
        break;
    case colProduct:
        // The pick went into the line as the cell was entered; the list's last
        // outcome, which may be another line's, is not taken again here.
        if (againstInvoice)
            setCell(row, colProduct,
                    SalesLookups::productName(gConn, cell(row, colCode)).value_or(QString()));
        break;
    case colBatch:
        if (againstInvoice) return;
        hideEditor(bcBatch);
        lblstkqty->hide();
        lbllstslrate->hide();
        takeBatch(row, bcBatch->Text());
        bcBatch->Clear();
        break;
    case colQty:
        if (fromDeliveryNote() && exceedsDelivered(Ntxtqr->Text())) break;
        // A click on another cell takes a returned quantity only within what the invoice left.
        if (returnAgainstInvoice()) holdQuantityToLimits(row, col);
        setCell(row, colQty, LineFigures::quantityCell(Ntxtqr->Text(), cell(row, colQty)));
        Ntxtqr->hide();
        break;
    case colFree:
        if (gSalesFree && returnAgainstInvoice()) holdQuantityToLimits(row, col);
        if (gSalesFree && !(fromDeliveryNote() && exceedsDelivered(Ntxtqr->Text())))
            if (const std::optional<QString> v = LineFigures::freeCell(Ntxtqr->Text())) setCell(row, colFree, *v);
        Ntxtqr->hide();
        break;
    case colPack:
        hideEditor(bcBatch);
        if (!againstInvoice) {
            setCell(row, colPack, bcBatch->Text());
            FillMRP();
            // The rate follows the unit: a rate type gives its rate for the unit, a
            // rate that is one of the batch's own is re-expressed per unit or pack.
            if (chosenRateType() >= 0) {
                rateRule();
            } else if (const auto batch = BatchPricing::readBatch(gConn, cell(row, colCode), cell(row, colBatch).trimmed())) {
                const QString rate = BatchPricing::unitRateText(cell(row, colRate), cell(row, colPack), *batch);
                if (!rate.isEmpty()) setCell(row, colRate, fnFormatNumber(rate));
            }
        }
        break;
    case colRate:
        if (!againstInvoice) rateRule();
        cborate->hide();
        break;
    case colDisc: {
        if (againstInvoice) {
            // The discount of a returned line is the invoice's; the box never opened.
            Ntxtqr->hide();
            break;
        }
        const std::optional<Money> disc =
            LineFigures::discount(Ntxtqr->Text(), cell(row, colRate), cell(row, colQty));
        if (!disc) {
            MsgBox::show(QStringLiteral("Type mismatch"), MsgBox::Information, fnAppTitle(), this);
            Ntxtqr->hide();
            return;
        }
        setCell(row, colDisc, number(*disc));
        Ntxtqr->hide();
        break;
    }
    case colDosage:
        if (againstInvoice) break;
        setCell(row, colDosage, BCDosage->Text().trimmed());
        hideEditor(BCDosage);
        break;
    default:
        break;
    }
    if (!cell(row, colCode).isEmpty() && !cell(row, colBatch).isEmpty()) calcRow(row);
}

bool frmnewsales::exceedsDelivered(const QString& typed) {
    if (!LineFigures::exceedsDelivered(typed, dblQtyOnEntry)) return false;
    MsgBox::show(QStringLiteral("Entered Quantity is Greater than Deliverd Quantity"), MsgBox::OkOnly, windowTitle(),
                 this);
    return true;
}

int frmnewsales::chosenRateType() const {
    const int i = cborate->findText(cborate->currentText(), Qt::MatchExactly);
    return i;
}

void frmnewsales::rateRule() {
    const int row = flxProd->Row();
    const QString text = cborate->currentText();
    const int type = chosenRateType();
    const Money typed = LineFigures::cellValue(text);
    if (typed.isZero() && type < 0) {
        if (cborate->count() > 0) {
            cborate->setCurrentIndex(0);
            cborate->setEditText(cborate->itemText(0));
        }
        return;
    }
    if (!typed.isZero()) {
        setCell(row, colRate, number(typed));
        return;
    }
    const Money rate = BatchPricing::GetBatchRate(gConn, cborate->itemData(type).toString(), cell(row, colCode),
                                                  cell(row, colBatch).trimmed(), cell(row, colPack).trimmed());
    setCell(row, colRate, number(rate));
}

void frmnewsales::cborate_LostFocus() {
    const QString text = cborate->currentText();
    const int type = chosenRateType();
    const bool numeric = Money::parse(text.trimmed()).has_value();
    if (gRateEdit) {
        if (type < 0 && !numeric) cborate->setEditText(QStringLiteral("0"));
    } else if (numeric || type < 0) {
        cborate->setEditText(QStringLiteral("0"));
    }
    if (type < 0) return;
    const int row = flxProd->Row();
    const Money rate = BatchPricing::GetBatchRate(gConn, cborate->itemData(type).toString(), cell(row, colCode),
                                                  cell(row, colBatch).trimmed(), cell(row, colPack).trimmed());
    setCell(row, colRate, number(rate));
    FillMRP();
    hideEditor(cborate);
}

void frmnewsales::sbSetUnitRate() {
    const int row = flxProd->Row();
    const auto batch = BatchPricing::readBatch(gConn, cell(row, colCode), cell(row, colBatch));
    if (!batch) return;
    const QString unit = bcBatch->Text().trimmed();
    if (unit.isEmpty()) return;
    cborate->setEditText(BatchPricing::unitRateText(cborate->currentText(), unit, *batch));
}

void frmnewsales::FillMRP() {
    const int row = flxProd->Row();
    SalesLine line = lineAt(row);
    const Outcome out = SalesMrp::FillRowMRP(gConn, line);
    putLine(row, line);
    out.show(this);
}

void frmnewsales::SelectUnit(const QString& productCode, const QString& batchCode) {
    bcBatch->Clear();
    try {
        const auto batch = BatchPricing::readBatch(gConn, productCode, batchCode);
        if (!batch) return;
        for (const QString& unit : BatchPricing::unitsOf(*batch)) bcBatch->AddItem(unit);
        bcBatch->setListIndex(0);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

void frmnewsales::takeBatch(int row, const QString& batch) {
    const bool priced = cell(row, colBatch) == batch && !LineFigures::cellValue(cell(row, colRate)).isZero();
    setCell(row, colBatch, batch);
    // The rate box shows a line's own rate while its Rate cell is edited; a batch
    // newly taken is priced by the window's rate type all the same.
    if (!priced && chosenRateType() < 0 && rateType_ >= 0 && rateType_ < cborate->count()) {
        cborate->setCurrentIndex(rateType_);
        cborate->setEditText(cborate->itemText(rateType_));
    }
    if (!blnnewrec) rateRule();
    cborate_LostFocus();
    FillMRP();
}

void frmnewsales::batchPicked() {
    if (!bcBatch->isVisible()) return;
    const int row = flxProd->Row();
    const int col = flxProd->Col();
    const QString shown = bcBatch->Text();
    // A line that held no batch when its batch cell opened loses what a pick
    // there gave it once the text is cleared.
    if (shown.isEmpty() && batchOnEntry_.isEmpty() && col == colBatch) {
        setCell(row, colBatch, QString());
        for (int c = colPack; c < flxProd->Cols(); ++c) setCell(row, c, QString());
    }
    lblstkqty->setText(QString());
    if (col != colBatch) return;
    if (!bcDepot->Text().isEmpty()) {
        const Quantity stock = GiveDepotStock(gConn, cell(row, colCode), shown,
                                              qint16(bcDepot->ItemData(bcDepot->ListIndex())));
        lblstkqty->setText(stock.toString());
    }
    const Money last = mode_.isInvoice() ? GiveLastRate(gConn, mode_.type, cell(row, colCode), partyCode(), shown)
                                         : Money();
    lbllstslrate->setText(QStringLiteral("Last Sales Rate : ") + LineFigures::plainText(last));
    // A batch picked from the list (by Enter, the arrows, its typed name or the
    // mouse) prices the line at once; choosing again the batch the line holds
    // changes nothing.
    if (bcBatch->ListIndex() < 0 || shown == cell(row, colBatch) || returnAgainstInvoice() || fromDeliveryNote() ||
        cell(row, colCode).trimmed().isEmpty())
        return;
    takeBatch(row, shown);
    calcRow(row);
    ProdShowCross();
}

SalesLine frmnewsales::lineAt(int row) const {
    SalesLine line;
    for (int c = colMark; c < flxProd->Cols() && c <= colDosage; ++c) line.setCell(c, cell(row, c));
    return line;
}

// The cell of row r the user must fill in before the line can be saved (Code
// when the row holds no product), or -1 for a complete line.
int frmnewsales::lineFault(int row) const {
    if (cell(row, colCode).trimmed().isEmpty()) return colCode;
    return SalesTotalsCalc::faultColumn(lineAt(row), gSalesFree, flxProd->Cols() > colDosage);
}

void frmnewsales::putLine(int row, const SalesLine& line) {
    for (int c = colMark; c < flxProd->Cols() && c <= colDosage; ++c)
        if (cell(row, c) != line.cell(c)) setCell(row, c, line.cell(c));
}

QList<AdjustRow> frmnewsales::adjustRows() const {
    QList<AdjustRow> rows;
    for (int r = 1; r < flxadjust->Rows(); ++r)
        rows.append({flxadjust->TextMatrix(r, 0), flxadjust->TextMatrix(r, 1), flxadjust->TextMatrix(r, 2),
                     flxadjust->TextMatrix(r, 3), flxadjust->TextMatrix(r, 4)});
    return rows;
}

void frmnewsales::putAdjustRows(const QList<AdjustRow>& rows) {
    for (int i = 0; i < rows.size() && i + 1 < flxadjust->Rows(); ++i)
        flxadjust->setTextMatrix(i + 1, 0, rows[i].marker);
}

// Prices a line from its product's tax slabs valid on the bill date: the
// medicine way (VAT within the MRP) unless the product is a non-medicine item.
void frmnewsales::calcRow(int row) {
    if (row < 1 || row >= flxProd->Rows()) return;
    SalesLine line = lineAt(row);
    SalesLineContext context;
    context.billDate = dtpDate->Value();
    const int type = chosenRateType();
    if (type >= 0) context.rateTypeCode = cborate->itemData(type).toString();
    context.rateTypeText = cborate->currentText();
    SalesLineTaxes taxes(gConn, SalesTaxSettings::current(), context);
    const Outcome out = taxes.calculate(line, GiveCategory(gConn, line.code.trimmed()));
    putLine(row, line);
    out.show(this, fnAppTitle());
}

void frmnewsales::ProdShowCross() {
    QList<SalesLine> lines;
    for (int r = 1; r < flxProd->Rows(); ++r) lines.append(lineAt(r));
    QList<AdjustRow> adjust = adjustRows();
    SalesTotalsInput in;
    in.billDate = dtpDate->Value();
    in.salesFree = gSalesFree;
    in.vatForFree = gBlnVatForFree;
    in.discAfter = gBlnDiscAfter;
    in.roundOff = gRoundOff;
    in.dosageColumn = flxProd->Cols() > colDosage;
    in.adjustments = LineFigures::cellValue(txttotadj->text());
    in.addDiscount = LineFigures::cellValue(txtAddDis->text());
    in.blnNoLineEntered = blnNoLineEntered;
    in.partyName = bcPartyAcc->Text();
    // A recalled line still as recalled keeps the free quantity's VAT it was
    // saved with: what its Tot. Tax holds beside its other taxes.
    for (int r = 1; r < flxProd->Rows(); ++r)
        if (const std::optional<ChargedTaxes> kept = chargedTaxes(r)) {
            const ChargedTaxes& c = *kept;
            in.keptFreeVat.insert(r - 1, c.total - c.tax[0] - c.tax[1] - c.tax[2] - c.vatAmount - c.cessAmount);
        }
    const QString code = flxProd->Row() >= 1 ? cell(flxProd->Row(), colCode).trimmed() : QString();
    const bool medicine = !code.isEmpty() && GiveCategory(gConn, code) != 1;
    SalesTotals t;
    const Outcome out = medicine ? SalesTotalsCalc::MedicineProdShowCross(gConn, lines, adjust, in, t)
                                 : SalesTotalsCalc::ProdShowCross(gConn, lines, adjust, in, t);
    for (int r = 1; r < flxProd->Rows() && r - 1 < lines.size(); ++r) putLine(r, lines[r - 1]);
    putAdjustRows(adjust);
    txttotamt->setText(t.txttotamt);
    txttotdis->setText(t.txttotdis);
    txttottax->setText(t.txttottax);
    txtnettot->setText(t.txtnettot);
    txtgrndtot->setText(t.txtgrndtot);
    if (t.txtroundamt) {
        txtroundamt->setText(*t.txtroundamt);
        strRoundSign = t.strRoundSign;
    }
    if (t.lblVatTaxforFree) lblVatTaxforFree->setText(*t.lblVatTaxforFree);
    lbltaxableamt->setText(t.lbltaxableamt);
    lblnontaxableamt->setText(t.lblnontaxableamt);
    dbltaxable = t.dbltaxable.toDouble();
    dblnontaxable = t.dblnontaxable.toDouble();
    cmdbalance->setEnabled(t.cmdbalanceEnabled);
    out.show(this, fnAppTitle());
}

// The grand total after its parts changed: rounded when rounding is on.
void frmnewsales::showFoot() {
    const SalesRounding::Foot f =
        SalesRounding::foot(LineFigures::cellValue(txttotadj->text()), LineFigures::cellValue(txtnettot->text()),
                            LineFigures::cellValue(txtAddDis->text()), gRoundOff, txtgrndtot->text());
    txtgrndtot->setText(f.grandTotal);
    if (f.roundOff) {
        txtroundamt->setText(*f.roundOff);
        strRoundSign = f.strRoundSign;
    }
}

void frmnewsales::txtBillNo_Validate() {
    // Only a number typed counts; passing through the box changes nothing.
    if (!billNoTyped_) return;
    billNoTyped_ = false;
    const qint64 typed = qint64(LineFigures::cellValue(txtBillNo->Text()).toDouble());
    const qint64 next = SalesLookups::nextVoucherNo(gConn, mode_.type);
    if (typed <= 0 || typed >= next) {
        // The focus is already on its way to the next field.
        if (cell(flxProd->Row(), colMark) == QLatin1String("x") && UnsavedEntries::mayRecall(this)) ResetVoucher(false);
        return;
    }
    // A saved number is shown.
    if (!UnsavedEntries::mayRecall(this)) return;
    bcBatch->hide();
    ShowRecord(false);
    blnRecFetch = true;
}

// Readies the window for a new document under the number typed: every entry,
// total and grid emptied, the header back to its defaults. The adjustments and
// payments are emptied too, so no grand total carries the previous document's.
void frmnewsales::ResetVoucher(bool takeFocus) {
    keptLines_.clear();
    txtEstNo->clear();
    blnRecFetch = false;
    TxtCode->hide();
    TxtCode->clear();
    codeBoxRow_ = -1;
    BCDosage->hide();
    BCDosage->setText(QString());
    Ntxtqr->setText(QStringLiteral("0"));
    Ntxtqr->hide();
    bcBatch->hide();
    cborate->hide();
    cboaddless->hide();
    ntxtadamt->hide();
    hidePayEditors();
    txtDCNo->clear();
    lblstkqty->setText(QString());
    lbllstslrate->setText(QString());
    SSpro->setCurrentIndex(0);
    billno = 0;
    txtRegNo->setText(QStringLiteral("0"));
    dtpDate->setValue(QDate::currentDate());
    vDate = dtpDate->Value();
    txtDueDays->setText(QStringLiteral("0"));
    for (BCombo* list : {bcSalesMan, bcArea, bcCompany}) list->setText(QString());
    for (QWidget* w : {static_cast<QWidget*>(flxProd), static_cast<QWidget*>(flxadjust),
                       static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(flxPay)})
        w->setEnabled(true);
    for (FlexGrid* grid : {flxProd, flxadjust, flxPay}) {
        grid->setRows(2);
        for (int c = 0; c < grid->Cols(); ++c) grid->setTextMatrix(1, c, QString());
        grid->setTextMatrix(1, 0, QStringLiteral("x"));
        grid->setTextMatrix(1, 1, QStringLiteral("1"));
        grid->setRow(1);
    }
    // Shrinking the grid moved it to row 1 and may have opened the code box there
    // with that row's old code: the row is empty now, and so is the box.
    TxtCode->clear();
    const QString zero = number(Money());
    for (QLineEdit* box : {txtnettot, txttotamt, txttotdis, txtAddDis, txttottax, txtgrndtot, txttotadj, txtpayamt,
                           txtroundamt})
        box->setText(zero);
    strRoundSign.clear();
    for (QLabel* l : {lblnontaxableamt, lbltaxableamt, lblVatTaxforFree}) l->setText(QStringLiteral("0.00"));
    dbltaxable = 0;
    dblnontaxable = 0;
    txtRmk->clear();
    txtAddDis->setReadOnly(false);
    txtPatName->clear();
    if (gDefaultDepot > 0) sbSelectItemData(bcDepot, gDefaultDepot);
    selectSMan(bcSalesMan, gSalesmanParam);
    cboDoctor->setCurrentIndex(-1);
    cborate->setEnabled(true);
    lblCancel->hide();
    for (const char* name : {"Frame1", "Frame2"})
        if (QWidget* f = findChild<QWidget*>(QLatin1String(name))) f->setEnabled(true);
    EnableButtons(true, false, false, false, true);
    vnoedit = false;
    blnViewOnly = false;
    blnnewrec = true;
    blnNoLineEntered = true;
    cmdbalance->setEnabled(false);
    sbSetDefaultAcc(gConn, this);
    partyChosen();
    if (takeFocus) txtBillNo->setFocus();
    UnsavedEntries::settle(this);
}

// F9 from the header: the code cell of the current line, its editor opened.
void frmnewsales::toProductGrid() {
    if (SSpro->currentIndex() != 0) SSpro->setCurrentIndex(0);
    flxProd->setCol(colCode);
    flxProd_EnterCell();
}

// Moves the product grid's current column; a column outside the grid's entry columns is no move.
void frmnewsales::goCol(int col) {
    if (col >= 2 && col < flxProd->Cols()) flxProd->setCol(col);
}

void frmnewsales::addLineAtEnd(FlexGrid* grid) {
    grid->setRows(grid->Rows() + 1);
    grid->setTextMatrix(grid->Rows() - 1, 1, QString::number(grid->Rows() - 1));
    grid->setTextMatrix(grid->Rows() - 1, 0, QStringLiteral("x"));
}

// Removes the current line; the only line is replaced by an empty one. The
// serial numbers follow the rows again.
void frmnewsales::deleteLine(FlexGrid* grid, int colAfter) {
    if (grid->Rows() == 2) {
        grid->setRows(3);
        grid->RemoveItem(1);
        grid->setTextMatrix(1, 0, QStringLiteral("x"));
        grid->setCol(colAfter);
    } else {
        grid->RemoveItem(grid->Row());
    }
    for (int r = 1; r < grid->Rows(); ++r) grid->setTextMatrix(r, 1, QString::number(r));
}

void frmnewsales::editorKeyDown(int& key, int shift, bool fromBatchList) {
    const int row = flxProd->Row();
    const int col = flxProd->Col();
    if (shift == 0) {
        if (key == vbKeyReturn) {
            key = 0;
            // A line goes on from its batch only with a batch: the list drops
            // down to choose one (the first to expire highlighted, so Enter
            // takes it), or says the product has none to sell.
            if (fromBatchList && col == colBatch && bcBatch->Text().trimmed().isEmpty() &&
                !cell(row, colCode).trimmed().isEmpty()) {
                if (bcBatch->ListCount() == 0) fillBatchList();
                if (bcBatch->ListCount() > 0)
                    bcBatch->showList(0);
                else
                    tell(QStringLiteral("The product has no batch to sell."), bcBatch);
                return;
            }
            goCol(col + 1);
            if (fromBatchList) FillMRP();
        } else if (key == vbKeyRight) {
            key = 0;
            goCol(col + 1);
        } else if (key == vbKeyLeft) {
            key = 0;
            goCol(col == colPack ? (gSalesFree ? colFree : colQty) : col - 1);
        }
        return;
    }
    if (shift != ShiftMask) return;
    switch (key) {
    case vbKeyReturn:
        key = 0;
        addLineAtEnd(flxProd);
        flxProd->setRow(row + 1);
        goCol(colCode);
        break;
    case vbKeyLeft:
        key = 0;
        goCol(col - 1);
        break;
    case vbKeyUp:
        key = 0;
        if (row > 1) flxProd->setRow(row - 1);
        break;
    case vbKeyRight:
        if (col == colRate) return;
        key = 0;
        goCol(col + 1);
        break;
    case vbKeyDown:
        key = 0;
        if (row < flxProd->Rows() - 1) flxProd->setRow(row + 1);
        break;
    case vbKeyDelete:
        deleteLine(flxProd, colCode);
        flxProd_EnterCell();
        break;
    default:
        break;
    }
}

// The code box: Enter takes the product of the typed code and goes on to its
// batch (an unknown or empty code opens the product list); Shift+Enter adds a
// line; Shift+Delete deletes the line.
void frmnewsales::TxtCode_KeyDown(int& key, int shift) {
    const int row = flxProd->Row();
    if (key == vbKeyReturn && shift == ShiftMask) {
        key = 0;
        setCell(row, colCode, TxtCode->text());
        addLineAtEnd(flxProd);
        flxProd->setRow(flxProd->Rows() - 1);
        flxProd->setCol(colCode);
        return;
    }
    if (key == vbKeyDelete && shift == ShiftMask) {
        key = 0;
        TxtCode->clear();
        deleteLine(flxProd, colCode);
        flxProd_EnterCell();
        return;
    }
    if (shift != 0 && shift != ShiftMask) return;
    switch (key) {
    case vbKeyLeft:
        key = 0;
        goCol(flxProd->Col() - 1);
        return;
    case vbKeyRight:
        key = 0;
        goCol(flxProd->Col() + 1);
        return;
    case vbKeyUp: {
        key = 0;
        if (row <= 1) return;
        const QString typed = TxtCode->text();
        flxProd->setRow(row - 1);
        // Shift+Up keeps the typed code; Up shows the code of the line above.
        TxtCode->setText(shift == ShiftMask ? typed : cell(row - 1, colCode));
        codeBoxRow_ = row - 1;
        TxtCode->show();
        TxtCode->setFocus();
        return;
    }
    case vbKeyDown:
        key = 0;
        if (row < flxProd->Rows() - 1) flxProd->setRow(row + 1);
        codeBoxRow_ = flxProd->Row();
        TxtCode->show();
        TxtCode->setFocus();
        return;
    default:
        break;
    }
    if (key != vbKeyReturn || shift != 0) return;
    key = 0;
    const QString code = TxtCode->text().trimmed();
    const std::optional<QString> name = code.isEmpty() ? std::nullopt : SalesLookups::productName(gConn, code);
    if (!name) {
        flxProd->setCol(colProduct);
        return;
    }
    TxtCode->setText(code);
    setCell(row, colCode, code);
    setCell(row, colProduct, *name);
    flxProd->setCol(colBatch);
}

// The code box losing the focus to another control: while the grid stands on the
// Code column of the row the box was opened for, the typed code goes into that
// cell; the box then shuts. A box left open over another row (its text is that
// row's) writes nothing.
void frmnewsales::TxtCode_LostFocus() {
    if (!TxtCode->isVisible()) return;
    // As on leaving the cell, an emptied box does not wipe the line's code.
    if (flxProd->Col() == colCode && flxProd->Row() == codeBoxRow_ && !TxtCode->text().isEmpty())
        setCell(codeBoxRow_, colCode, TxtCode->text());
    codeBoxRow_ = -1;
    hideEditor(TxtCode);
}

// The quantity box: Enter goes on to the next entry column. In an invoice drawn
// from a delivery note, no more than was delivered.
void frmnewsales::Ntxtqr_KeyDown(int& key, int shift) {
    const int col = flxProd->Col();
    // An invoice drawn from a delivery note: no key is handled while the box is over what was delivered.
    if ((col == colQty || col == colFree) && fromDeliveryNote() && exceedsDelivered(Ntxtqr->Text())) {
        Ntxtqr->setFocus();
        return;
    }
    if (shift != 0 && shift != ShiftMask) return;
    if (key == vbKeyDelete) {
        if (shift == ShiftMask) deleteLine(flxProd, colCode);
        for (int r = 1; r < flxProd->Rows(); ++r) setCell(r, colSlNo, QString::number(r));
        flxProd_EnterCell();
        return;
    }
    if (key == vbKeyLeft || key == vbKeyRight || key == vbKeyUp || key == vbKeyDown) {
        quantityArrow(key, col);
        return;
    }
    if (key != vbKeyReturn) return;
    key = 0;
    const int row = flxProd->Row();
    if ((col == colQty || col == colFree) && returnAgainstInvoice()) {
        // A return takes back no more of a batch than the invoice delivered and
        // earlier returns left.
        GetReturnLimits(cell(row, colBatch));
        const Quantity typed = Quantity::fromLeadingNumber(Ntxtqr->Text());
        const Quantity limit = col == colQty ? dblRetQtyLimit : dblRetFreeLimit;
        if (typed > limit) {
            MsgBox::show(ReturnLimits::overLimitMessage(), MsgBox::OkOnly, windowTitle(), this);
            Ntxtqr->setText(limit.toString());
            if (col == colFree) setCell(row, colFree, limit.toString());
            Ntxtqr->setFocus();
            return;
        }
    }
    if (col == colQty || col == colFree) blnNoLineEntered = false;
    if (col == colQty) {
        flxProd->setCol(gSalesFree ? colFree : returnAgainstInvoice() ? colDisc : colPack);
        if (returnAgainstInvoice() && !gSalesFree) {
            // The returned line's other cells are the invoice's: on to the next line's quantity.
            if (row < flxProd->Rows() - 1) flxProd->setRow(row + 1);
            flxProd->setCol(colQty);
        }
    } else if (col == colFree) {
        if (returnAgainstInvoice()) {
            if (row < flxProd->Rows() - 1) flxProd->setRow(row + 1);
            flxProd->setCol(colQty);
        } else {
            flxProd->setCol(colPack);
        }
    } else if (col == colDisc) {
        if (flxProd->Cols() > colDosage && flxProd->ColWidth(colDosage) > 0) {
            flxProd->setCol(colDosage);
        } else {
            if (row == flxProd->Rows() - 1) addLineAtEnd(flxProd);
            flxProd->setRow(row + 1);
            flxProd->setCol(colCode);
        }
    }
}

// The arrows in the quantity box. The key never reaches the box. An empty or
// zero box holds the cursor on the Qty cell (Down also on Free, or any column
// when the box is empty) and writes "0.00" into the cell.
void frmnewsales::quantityArrow(int& key, int col) {
    const int k = key;
    key = 0;
    const int row = flxProd->Row();
    const bool empty = Ntxtqr->Text().isEmpty();
    const bool blank = empty || LineFigures::cellValue(Ntxtqr->Text()).isZero();
    const bool hold = k == vbKeyDown ? (empty || (blank && (col == colQty || col == colFree)))
                                     : (col == colQty && blank);
    if (hold) {
        setCell(row, col, QStringLiteral("0.00"));
        return;
    }
    switch (k) {
    case vbKeyLeft: {
        int to = col - 1;
        if (to == colQty) --to;
        goCol(to);
        break;
    }
    case vbKeyRight:
        goCol(col == colQty ? (gSalesFree ? colFree : colPack) : col + 1);
        break;
    case vbKeyUp:
        if (row > 1) flxProd->setRow(row - 1);
        return;
    case vbKeyDown:
        if (row < flxProd->Rows() - 1) flxProd->setRow(row + 1);
        return;
    default:
        return;
    }
    if (cell(row, colQty).isEmpty()) setCell(row, colQty, QStringLiteral("0"));
}

// The limits of a batch of the invoice the return refers to (txtEstNo). A
// batch or invoice that cannot be found gives 0; the header, the grid and Save
// are then open again, so the line can be corrected or the return saved without it.
void frmnewsales::GetReturnLimits(const QString& batchCode) {
    const auto invoice = qint64(LineFigures::cellValue(txtEstNo->text()).toDouble());
    const ReturnLimit limit =
        ReturnLimits::GetReturnLimits(gConn, invoice, cell(flxProd->Row(), colCode).trimmed(),
                                      batchCode.trimmed(), blnnewrec ? std::nullopt : recalledCode_);
    dblRetQtyLimit = limit.dblRetQtyLimit;
    dblRetFreeLimit = limit.dblRetFreeLimit;
    if (!limit.soldOnInvoice) {
        for (const char* name : {"Frame1", "Frame2"})
            if (QWidget* f = findChild<QWidget*>(QLatin1String(name))) f->setEnabled(true);
        flxProd->setEnabled(true);
        CmdSave->setEnabled(true);
    }
}

// Holds the quantity box of the Qty or Free cell to its line's limits, whatever
// way the box is left: an invoice drawn from a delivery note takes no more than
// was delivered (the box goes back to what the cell holds), a return against an
// invoice no more than the invoice left to return (the box takes that limit).
// Each refusal is shown. False when the box was over a limit.
bool frmnewsales::holdQuantityToLimits(int row, int col) {
    if (col != colQty && col != colFree) return true;
    if (fromDeliveryNote() && exceedsDelivered(Ntxtqr->Text())) {
        Ntxtqr->setText(col == colFree ? LineFigures::freeEditorText(cell(row, col)) : cell(row, col));
        return false;
    }
    if (!returnAgainstInvoice()) return true;
    GetReturnLimits(cell(row, colBatch));
    const Quantity limit = col == colQty ? dblRetQtyLimit : dblRetFreeLimit;
    if (Quantity::fromLeadingNumber(Ntxtqr->Text()) <= limit) return true;
    MsgBox::show(ReturnLimits::overLimitMessage(), MsgBox::OkOnly, windowTitle(), this);
    Ntxtqr->setText(limit.toString());
    return false;
}

// The quantity box loses the focus (a click elsewhere, Tab): the Qty it holds,
// within the line's limits, goes into the cell as "0.00"; an empty Qty cell
// reads "0". Free and the discount are taken when the grid leaves their cell.
// Nothing to do when the grid's own cell step closed the box.
void frmnewsales::Ntxtqr_LostFocus() {
    if (Ntxtqr->isHidden()) return;
    const int row = flxProd->Row();
    const int col = flxProd->Col();
    intLastCol = col;
    if (row >= 1 && row < flxProd->Rows()) {
        holdQuantityToLimits(row, col);
        if (col == colQty) {
            const Money typed = LineFigures::cellValue(Ntxtqr->Text());
            if (typed.isPositive()) setCell(row, colQty, typed.toString(2));
        }
        if (cell(row, colQty).isEmpty()) setCell(row, colQty, QStringLiteral("0"));
    }
    Ntxtqr->hide();
}

void frmnewsales::BCDosage_KeyDown(int& key, int shift) {
    const int row = flxProd->Row();
    if (key == vbKeyReturn && (shift == 0 || shift == ShiftMask)) {
        key = 0;
        if (row == flxProd->Rows() - 1) addLineAtEnd(flxProd);
        flxProd->setRow(row + 1);
        flxProd->setCol(colCode);
        return;
    }
    if (key == vbKeyLeft && shift == 0) {
        flxProd->setCol(flxProd->Col() - 1);
        return;
    }
    if (shift != ShiftMask) return;
    if (key == vbKeyLeft) {
        flxProd->setCol(flxProd->Col() - 4);
    } else if (key == vbKeyUp) {
        key = 0;
        if (row > 1) flxProd->setRow(row - 1);
        BCDosage->setFocus();
    } else if (key == vbKeyDown) {
        key = 0;
        if (row < flxProd->Rows() - 1) flxProd->setRow(row + 1);
        BCDosage->setFocus();
    } else if (key == vbKeyDelete) {
        deleteLine(flxProd, colDosage);
        flxProd_EnterCell();
    }
}

void frmnewsales::sbLoadDosageCodes() {
    BCDosage->Clear();
    try {
        for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT DosageCode FROM tbldosage")); !rs.eof();
             rs.moveNext())
            BCDosage->AddItem(rs.text(QStringLiteral("DosageCode")));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly, QString(), this);
    }
}

void frmnewsales::sbPrintDosage() {
    // A print of the document: the window's Print right, at the moment it runs.
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('P'))) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, windowTitle(), this);
        return;
    }
    if (flxProd->Rows() < 2) return;
    QList<DosagePrint::Line> lines;
    for (int r = 1; r < flxProd->Rows(); ++r)
        lines.append({cell(r, colCode), cell(r, colProduct), cell(r, colDosage)});
    (void)DosagePrint::print(gConn, lines, gDosLang, gPrinterPort, windowTitle(), this).show(this, fnAppTitle());
}

// ---- adjustments ---------------------------------------------------------------------------------

void frmnewsales::moveIn(FlexGrid* grid, int row, int col) {
    if (col < 2 || col >= grid->Cols() || row < 1 || row >= grid->Rows()) return;
    if (row != grid->Row()) grid->setRow(row);
    if (col != grid->Col()) grid->setCol(col);
}

void frmnewsales::flxadjust_EnterCell() {
    if (blnViewOnly) return;
    const int row = flxadjust->Row();
    switch (flxadjust->Col()) {
    case 2:
        placeOver(cboaddless, false);
        cboaddless->show();
        cboaddless->setCurrentIndex(cboaddless->findText(flxadjust->TextMatrix(row, 2)));
        cboaddless->setFocus();
        break;
    case 3: {
        AccountLookup* list = gLedgerCache();
        if (!list) {
            CmdSave->setFocus();
            break;
        }
        list->MoveMe(int(GiveCellLeft(flxadjust)), int(GiveCellTop(flxadjust)), 1500);
        list->Show();
        const QVariant code = list->GetSelectedCode();
        const QVariant name = list->GetSelectedName();
        if (!name.isNull()) flxadjust->setTextMatrix(row, 3, name.toString());
        if (!code.isNull() || !name.isNull())
            flxadjust->setCol(4);
        else
            CmdSave->setFocus();
        break;
    }
    case 4:
        placeOver(ntxtadamt);
        ntxtadamt->show();
        ntxtadamt->setText(flxadjust->TextMatrix(row, 4));
        ntxtadamt->setFocus();
        break;
    default:
        break;
    }
}

void frmnewsales::flxadjust_LeaveCell() {
    if (blnViewOnly) return;
    const int row = flxadjust->Row();
    switch (flxadjust->Col()) {
    case 2:
        flxadjust->setTextMatrix(row, 2, cboaddless->currentText());
        cboaddless->hide();
        cboaddless->setCurrentIndex(-1);
        MarkAdjustRows();
        break;
    case 3: {
        AccountLookup* list = gLedgerCache();
        const QVariant code = list ? list->GetSelectedCode() : QVariant();
        if (!flxadjust->TextMatrix(row, 2).isEmpty() && list) {
            const QVariant name = list->GetSelectedName();
            if (!name.isNull()) flxadjust->setTextMatrix(row, 3, name.toString());
        }
        MarkAdjustRows();
        // An adjustment never goes to the bill's own party.
        if (!code.toString().isEmpty() && !partyCode().isEmpty() && code.toString() == partyCode())
            flxadjust->setTextMatrix(row, 3, QString());
        break;
    }
    case 4:
        flxadjust->setTextMatrix(row, 4, fnFormatNumber(ntxtadamt->Text()));
        ntxtadamt->hide();
        ntxtadamt->setEnabled(true);
        ntxtadamt->setText(QStringLiteral("0.00"));
        CalcAdjustments();
        MarkAdjustRows();
        break;
    default:
        break;
    }
}

void frmnewsales::cboaddless_KeyDown(int& key, int shift) {
    if (key == vbKeyReturn) {
        if (cboaddless->currentIndex() < 0) {
            key = 0;
            return;
        }
        moveIn(flxadjust, flxadjust->Row(), flxadjust->Col() + 1);
    }
    if (shift != ShiftMask) return;
    const int row = flxadjust->Row();
    const int col = flxadjust->Col();
    switch (key) {
    case vbKeyReturn:
        MarkAdjustRows();
        addLineAtEnd(flxadjust);
        moveIn(flxadjust, row + 1, 2);
        key = 0;
        break;
    case vbKeyLeft:
        moveIn(flxadjust, row, col - 1);
        key = 0;
        break;
    case vbKeyRight:
        moveIn(flxadjust, row, col + 1);
        key = 0;
        break;
    case vbKeyUp:
        moveIn(flxadjust, row - 1, col);
        key = 0;
        break;
    case vbKeyDown:
        moveIn(flxadjust, row + 1, col);
        key = 0;
        break;
    case vbKeyDelete:
        deleteLine(flxadjust, 2);
        flxadjust_EnterCell();
        break;
    default:
        break;
    }
}

// The add/less amount box. An empty or zero amount holds the cursor and writes
// "0.00" into the cell; otherwise Enter goes to the next row's Add/Less (a new
// row after the last), Left to the account, Up and Down change the row.
void frmnewsales::ntxtadamt_KeyDown(int& key, int shift) {
    if (shift != 0 && shift != ShiftMask) return;
    const int row = flxadjust->Row();
    if (key == vbKeyDelete && shift == ShiftMask) {
        deleteLine(flxadjust, 2);
        flxadjust_EnterCell();
        return;
    }
    if (key != vbKeyReturn && key != vbKeyLeft && key != vbKeyUp && key != vbKeyDown) return;
    if (ntxtadamt->Text().isEmpty() || LineFigures::cellValue(ntxtadamt->Text()).isZero()) {
        flxadjust->setTextMatrix(row, 4, QStringLiteral("0.00"));
        return;
    }
    switch (key) {
    case vbKeyReturn:
        if (shift == ShiftMask || row == flxadjust->Rows() - 1) {
            addLineAtEnd(flxadjust);
            moveIn(flxadjust, shift == ShiftMask ? row + 1 : flxadjust->Rows() - 1, 2);
        } else {
            moveIn(flxadjust, row + 1, 2);
        }
        break;
    case vbKeyLeft:
        moveIn(flxadjust, row, 3);
        break;
    case vbKeyUp:
        if (row > 1) moveIn(flxadjust, row - 1, 4);
        break;
    case vbKeyDown:
        if (row < flxadjust->Rows() - 1) moveIn(flxadjust, row + 1, 4);
        break;
    default:
        break;
    }
}

void frmnewsales::MarkAdjustRows() {
    QList<AdjustRow> rows = adjustRows();
    SalesAdjustments::MarkAdjustRows(rows, bcPartyAcc->Text());
    putAdjustRows(rows);
}

void frmnewsales::CalcAdjustments() {
    QList<AdjustRow> rows = adjustRows();
    txttotadj->setText(number(SalesAdjustments::CalcAdjustments(rows, bcPartyAcc->Text())));
    putAdjustRows(rows);
    showFoot();
}

// ---- payments ------------------------------------------------------------------------------------

void frmnewsales::hidePayEditors() {
    BCcom->hide();
    txtmis->hide();
    dtppaydate->hide();
}

void frmnewsales::flxPay_EnterCell() {
    if (blnViewOnly) return;
    hidePayEditors();
    const int row = flxPay->Row();
    const int col = flxPay->Col();
    const QString text = flxPay->TextMatrix(row, col);
    auto openList = [&](const QStringList& items) {
        BCcom->Clear();
        for (const QString& i : items) BCcom->AddItem(i);
        BCcom->setListIndex(BCcom->ListTextIndex(text));
        if (BCcom->ListIndex() < 0) BCcom->setText(text);
        placeOver(BCcom, false);
        BCcom->show();
        BCcom->setFocus();
    };
    const QString mode = flxPay->TextMatrix(row, 2);
    switch (col) {
    case 2:
        openList({QStringLiteral("Cash"), QStringLiteral("Cheque"), QStringLiteral("Credit Card")});
        break;
    case 4:
        // Only a card has a type: any other row goes on to its Bank/Cash.
        if (!EntryRows::isCardMode(mode)) {
            flxPay->setCol(5);
            return;
        }
        openList({QStringLiteral("American Express"), QStringLiteral("Discover"),
                  QStringLiteral("Master Card"), QStringLiteral("Visa")});
        break;
    case 5: {
        QStringList ledgers;
        for (const SalesLookups::CodeName& l : SalesLookups::payLedgers(gConn, EntryRows::isCashMode(mode)))
            ledgers << l.name;
        openList(ledgers);
        break;
    }
    case 6: {
        const QDate d = QDate::fromString(text, QStringLiteral("dd/MMM/yyyy"));
        dtppaydate->setValue(d.isValid() ? d : dtpDate->Value());
        placeOver(dtppaydate);
        dtppaydate->show();
        dtppaydate->setFocus();
        break;
    }
    default:
        if (col < 2) break;
        txtmis->setText(text);
        placeOver(txtmis);
        txtmis->show();
        txtmis->setFocus();
        break;
    }
}

void frmnewsales::flxPay_LeaveCell() {
    if (blnViewOnly) return;
    const int row = flxPay->Row();
    const int col = flxPay->Col();
    if (BCcom->isVisible() && (col == 2 || col == 4 || col == 5)) flxPay->setTextMatrix(row, col, BCcom->Text());
    else if (dtppaydate->isVisible() && col == 6)
        flxPay->setTextMatrix(row, col, dtppaydate->Value().toString(QStringLiteral("dd/MMM/yyyy")));
    else if (txtmis->isVisible() && col >= 2)
        flxPay->setTextMatrix(row, col, col == 8 ? number(LineFigures::cellValue(txtmis->text())) : txtmis->text());
    hidePayEditors();
    CheckPayRow();
}

// The payment grid's text editor moves through the grid; the grid's own cell
// steps take its text into the cell left and open the next cell's editor.
void frmnewsales::txtmis_KeyDown(int& key, int shift) {
    if (shift != 0 && shift != ShiftMask) return;
    const int row = flxPay->Row();
    const int col = flxPay->Col();
    const int lastRow = flxPay->Rows() - 1;
    const int lastCol = flxPay->Cols() - 1;
    // The column first, then the row: the cell left gets the editor's text once.
    const auto moveTo = [this](int r, int c) {
        if (c >= 2 && c < flxPay->Cols() && c != flxPay->Col()) flxPay->setCol(c);
        if (r >= 1 && r < flxPay->Rows() && r != flxPay->Row()) flxPay->setRow(r);
    };
    switch (key) {
    case vbKeyReturn:
        key = 0;
        if (shift == ShiftMask) {
            moveTo(row + 1, col + 1);
        } else if (col == lastCol) {
            if (row == lastRow) addLineAtEnd(flxPay);
            flxPay->setTextMatrix(row + 1, 1, QString::number(row + 1));
            moveTo(row + 1, 2);
        } else {
            moveTo(row, col + 1);
        }
        break;
    case vbKeyLeft:
        key = 0;
        if (shift == 0 || col != 2) moveTo(row, col - 1);
        break;
    case vbKeyRight:
        key = 0;
        if (col != lastCol) moveTo(row, col + 1);
        break;
    case vbKeyUp:
        key = 0;
        if (row > 1) moveTo(row - 1, col);
        break;
    case vbKeyDown:
        key = 0;
        if (row < lastRow) moveTo(row + 1, col);
        break;
    case vbKeyDelete:
        if (shift != ShiftMask) break;
        key = 0;
        hidePayEditors();
        deleteLine(flxPay, 2);
        flxPay_EnterCell();
        CheckPayRow();
        break;
    default:
        break;
    }
}

// The amount column takes digits, "-", ".", the space and control keys only.
void frmnewsales::txtmis_KeyPress(int& key) {
    if (flxPay->Col() != 8) return;
    if ((key >= 33 && key <= 44) || key == 47 || (key >= 58 && key <= 126)) key = 0;
}

void frmnewsales::CheckPayRow() {
    const QList<PayRow> rows = markedPayRows();
    for (int r = 1; r < flxPay->Rows() && r - 1 < rows.size(); ++r) flxPay->setTextMatrix(r, 0, rows[r - 1].cells.value(0));
    txtpayamt->setText(number(SalesPayments::GetPayTotal(rows)));
}

namespace {

EntryRows::Payment paymentAt(const FlexGrid* grid, int r) {
    return {grid->TextMatrix(r, 2), grid->TextMatrix(r, 3), grid->TextMatrix(r, 4),
            grid->TextMatrix(r, 5), grid->TextMatrix(r, 6), grid->TextMatrix(r, 8)};
}

} // namespace

QString frmnewsales::payRowsMissing() const {
    QString text;
    for (int r = 1; r < flxPay->Rows(); ++r) {
        bool entered = false;
        for (int c = 2; c <= 8 && !entered; ++c)
            entered = !flxPay->TextMatrix(r, c).trimmed().isEmpty();
        const EntryRows::Payment p = paymentAt(flxPay, r);
        const QStringList missing = EntryRows::paymentMissing(p);
        if (!entered || missing.isEmpty()) continue;
        QString list = missing.join(QStringLiteral(", "));
        if (missing.size() > 1)
            list.replace(list.lastIndexOf(QStringLiteral(", ")), 2, QStringLiteral(" and "));
        text +=
            QStringLiteral("Row %1%2 needs %3.\n")
                .arg(r)
                .arg(p.mode.trimmed().isEmpty() ? QString()
                                                : QStringLiteral(" (") + p.mode.trimmed() + QLatin1Char(')'),
                     list);
    }
    return text;
}

// The payment rows with their marks as CheckPayRow gives them, without writing into the grid.
QList<PayRow> frmnewsales::markedPayRows() const {
    QList<PayRow> rows;
    for (int r = 1; r < flxPay->Rows(); ++r) {
        const EntryRows::Payment p = paymentAt(flxPay, r);
        PayRow row;
        for (int c = 0; c <= 8; ++c) row.cells << flxPay->TextMatrix(r, c);
        row.cells[0] = EntryRows::paymentComplete(p) ? QString() : QStringLiteral("x");
        rows.append(row);
    }
    return rows;
}

bool frmnewsales::VerifyPayGrid(QString& strRows, bool& blnAnyComplete) {
    const QList<PayRow> rows = markedPayRows();
    const bool ok =
        SalesPayments::VerifyPayGrid(rows, LineFigures::cellValue(txtgrndtot->text()), strRows, blnAnyComplete);
    if (!ok) MsgBox::show(SalesPayments::payOverBillMessage(), MsgBox::Information, windowTitle(), this);
    return ok;
}

void frmnewsales::BCcom_KeyDown(int& key, int shift) {
    const int row = flxPay->Row();
    const int col = flxPay->Col();
    if (key == vbKeyReturn && shift == 0) {
        // A cash row asks for its cash ledger and then its amount; a cheque for
        // its number, bank and date; a card for its number, type, bank and expiry.
        const bool cash = EntryRows::isCashMode(col == 2 ? BCcom->Text() : flxPay->TextMatrix(row, 2));
        if (cash && col == 2)
            moveIn(flxPay, row, 5);
        else if (cash && col == 5)
            moveIn(flxPay, row, 8);
        else
            moveIn(flxPay, row, col + 1);
        key = 0;
        return;
    }
    if (shift != ShiftMask) return;
    switch (key) {
    case vbKeyReturn:
        // As in the adjustments list: a new line at the end, the lines below stay.
        addLineAtEnd(flxPay);
        moveIn(flxPay, row + 1, 2);
        break;
    case vbKeyRight:
        moveIn(flxPay, row, col + 1);
        break;
    case vbKeyLeft:
        if (col != 2) moveIn(flxPay, row, col - 1);
        break;
    case vbKeyUp:
        moveIn(flxPay, row - 1, col);
        break;
    case vbKeyDown:
        moveIn(flxPay, row + 1, col);
        break;
    case vbKeyDelete:
        deleteLine(flxPay, 2);
        flxPay_EnterCell();
        CheckPayRow();
        break;
    default:
        break;
    }
}

void frmnewsales::dtppaydate_KeyDown(int& key, int shift) {
    const int row = flxPay->Row();
    const int col = flxPay->Col();
    if (key == vbKeyReturn && shift == 0) {
        moveIn(flxPay, row, col + 1);
        return;
    }
    if (shift != ShiftMask) return;
    switch (key) {
    case vbKeyReturn:
        moveIn(flxPay, row + 1, col);
        break;
    case vbKeyLeft:
        moveIn(flxPay, row, col - 1);
        break;
    case vbKeyRight:
        moveIn(flxPay, row, col + 1);
        break;
    case vbKeyUp:
        moveIn(flxPay, row - 1, col);
        break;
    case vbKeyDown:
        moveIn(flxPay, row + 1, col);
        CheckPayRow();
        break;
    default:
        break;
    }
}

// ---- the document --------------------------------------------------------------------------------

SalesDocument frmnewsales::document() const {
    SalesDocument d;
    d.type = mode_.type;
    d.voucherNo = LineFigures::cellValue(txtBillNo->Text()).toString().toLongLong();
    d.date = dtpDate->Value();
    d.partyCode = partyCode();
    d.patientName = txtPatName->text();
    d.regNo = txtRegNo->Text();
    d.dueDays = qint32(LineFigures::cellValue(txtDueDays->Text()).toString().toLongLong());
    d.depotCode = qint16(bcDepot->ItemData(bcDepot->ListTextIndex(bcDepot->Text())));
    d.salesmanCode = bcSalesMan->ItemText(bcSalesMan->ListTextIndex(bcSalesMan->Text()));
    d.areaCode = bcArea->ItemText(bcArea->ListTextIndex(bcArea->Text()));
    d.companyLedger = bcCompany->ItemText(bcCompany->ListTextIndex(bcCompany->Text()));
    d.doctorCode = cboDoctor->currentIndex() >= 0 ? cboDoctor->currentData().toString() : QString();
    d.remarks = txtRmk->text();
    d.estimationNo = txtEstNo->text();
    d.deliveryNoteNo = txtDCNo->text();
    for (int r = 1; r < flxProd->Rows(); ++r) {
        if (lineFault(r) >= 0) continue;
        SalesDocument::Line l;
        l.slNo = r;
        l.productCode = cell(r, colCode);
        l.batchCode = cell(r, colBatch);
        l.qty = Quantity::fromLeadingNumber(cell(r, colQty));
        l.freeQty = Quantity::fromLeadingNumber(cell(r, colFree));
        l.packing = cell(r, colPack).trimmed().isEmpty() ? QStringLiteral("Single") : cell(r, colPack);
        l.rate = LineFigures::cellValue(cell(r, colRate));
        l.discount = LineFigures::cellValue(cell(r, colDisc));
        l.mrp = LineFigures::cellValue(cell(r, colMrp));
        l.tax = LineFigures::cellValue(cell(r, colTax));
        l.amount = LineFigures::cellValue(cell(r, colAmount));
        l.dosageCode = cell(r, colDosage);
        d.lines.append(l);
    }
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, 0).isEmpty()) continue;
        d.adjustments.append({flxadjust->TextMatrix(r, 2).compare(QLatin1String("Add"), Qt::CaseInsensitive) == 0,
                              flxadjust->TextMatrix(r, 3), LineFigures::cellValue(flxadjust->TextMatrix(r, 4))});
    }
    for (int r = 1; r < flxPay->Rows(); ++r) {
        if (!flxPay->TextMatrix(r, 0).isEmpty()) continue;
        d.payments.append({flxPay->TextMatrix(r, 2), flxPay->TextMatrix(r, 3), flxPay->TextMatrix(r, 4),
                           flxPay->TextMatrix(r, 5), flxPay->TextMatrix(r, 6), flxPay->TextMatrix(r, 7),
                           LineFigures::cellValue(flxPay->TextMatrix(r, 8))});
    }
    return d;
}
