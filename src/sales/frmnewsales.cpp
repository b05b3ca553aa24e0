#include "sales/frmnewsales.h"

#include "core/books/BillBounds.h"

#include "core/books/LedgerBalances.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/FigureEntry.h"
#include "core/controls/NumericText.h"
#include "core/controls/OleColor.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/DetailsWindow.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/ComboPick.h"
#include "core/ui/GridColours.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/GridEditors.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/TabStripKeys.h"
#include "platform/Twips.h"
#include "printing/LayoutChoice.h"
#include "sales/BatchPricing.h"
#include "sales/DosagePrint.h"
#include "sales/EntryRows.h"
#include "sales/LineFigures.h"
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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

using namespace KeyCodes;

namespace {

// Sets a box's text for a new document. A box that already shows that text,
// untouched since it was set (the cursor at its end, nothing selected, nothing
// to undo or redo, not marked modified), is left alone: setting it again would
// change nothing but lay its text out anew.
void showText(QLineEdit* box, const QString& text) {
    if (box->text() == text && box->inputMask().isEmpty() && !box->hasSelectedText() &&
        box->cursorPosition() == text.size() && !box->isUndoAvailable() && !box->isRedoAvailable() &&
        !box->isModified())
        return;
    box->setText(text);
}

// Empties a box for a new document; an empty one is left alone (emptying it
// again would only lay it out anew: there is nothing to take away, nor to
// keep for an undo).
void emptyText(QLineEdit* box) {
    if (box->text().isEmpty() && box->inputMask().isEmpty()) return;
    box->clear();
}

// Enables a button once the watched window hides, then goes.
class EnableWhenHidden : public QObject {
public:
    EnableWhenHidden(QObject* watched, QWidget* button) : QObject(watched), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Hide) {
            if (button_) button_->setEnabled(true);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> button_;
};

// The Save button painted up with the window it leaves, not apart before it.
// Qt paints a released button at once, before its click runs (the button,
// and the frame and window under it, painted and flushed then and there);
// Save's click then clears the window for the next bill, and the window is
// painted again. While the release that clicks is handled the button's own
// updates wait: the first turn of the event loop after it (or inside it: a
// message box, a question) shows the button up with the rest of the window,
// so the screen shows the same as before, painted once.
class ReleasePaintedWithWindow : public QObject {
public:
    explicit ReleasePaintedWithWindow(QAbstractButton* button) : QObject(button), button_(button) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != button_ || !button_->isDown() || !button_->updatesEnabled()) return false;
        const bool release =
            (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) ||
            (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space &&
             !static_cast<QKeyEvent*>(e)->isAutoRepeat());
        if (!release) return false;
        button_->setUpdatesEnabled(false);
        QMetaObject::invokeMethod(
            this, [this] { button_->setUpdatesEnabled(true); }, Qt::QueuedConnection);
        return false;
    }

private:
    QAbstractButton* button_;  // the parent: this goes with it
};

const QString kWidthSection = QStringLiteral("Sales Invoice");
const QString kExpiryText = QStringLiteral("Warning! Click to view Products Expire");
const QString kProdFormat = QStringLiteral(
    "    |^Sl No:|^Code |<Product                          |>Batch       |>Qty     |>Free  |>Pack      |>Rate   "
    "|>Tot. Disc   |>MRP   |>Tot. Tax   |>Amount   ");
const QString kAdjFormat =
    QStringLiteral("^   |>SlNo |<Add/ Less     |<Account                                           |>Amount               ");
// The payment grid's captions set its widths; its columns keep the grid's
// general alignment (figures right, other text left).
const QString kPayFormat = QStringLiteral(
    "^   |SlNo  |Mode Of Payment|Credit Card No/Cheque No           |Type                          "
    "|Bank/Cash                          |Cheque/Exp. Date|Authentication/Comment                    |Amount     ;|x");

// Width keys of the product grid's columns 2 to 12.
struct WidthKey {
    int col;
    const char* key;
};
const WidthKey kWidthKeys[] = {{2, "Code"},     {3, "PName"},   {4, "Batch"}, {5, "Quantity"},
                               {6, "Free"},     {7, "Packing"}, {8, "Rate"},  {9, "TotDisc"},
                               {10, "MRP"},     {11, "TotTax"}, {12, "Amount"}};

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
    // Each time it becomes the active window, also among the main window's.
    whenActivated(this, [this] {
        if (loaded_) Form_Activate();
    });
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
    // One row, left to right.
    const QList<QWidget*> numbersRow = {new QLabel(QStringLiteral("Voucher No"), Frame2), txtBillNo,
                                        new QLabel(QStringLiteral("Date"), Frame2),       dtpDate,
                                        lblEstNo, txtEstNo, lblDCNo, txtDCNo, lblCancel};
    for (int c = 0; c < numbersRow.size(); ++c) numbers->addWidget(numbersRow[c], 0, c);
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
    cboDoctor = named(new QComboBox(Frame1), "cboDoctor");
    // A doctor is picked or typed; a typed new one is added by the save.
    cboDoctor->setEditable(true);
    cboDoctor->setInsertPolicy(QComboBox::NoInsert);
    ComboPick::of(*cboDoctor);  // follows the picks from here on
    txtPatName = named(new QLineEdit(Frame1), "txtPatName");
    txtRegNo = named(new NumericText(Frame1), "txtRegNo");
    txtDueDays = named(new NumericText(Frame1), "txtDueDays");
    bcDepot = named(new BCombo(Frame1), "bcDepot");
    bcSalesMan = named(new BCombo(Frame1), "bcSalesMan");
    bcArea = named(new BCombo(Frame1), "bcArea");
    bcCompany = named(new BCombo(Frame1), "bcCompany");
    txtRmk = named(new QLineEdit(Frame1), "txtRmk");
    party->addWidget(new QLabel(QStringLiteral("* Cash/ Party A/c"), Frame1), 0, 0);
    party->addWidget(bcPartyAcc, 0, 1);
    party->addWidget(cmdNewParty, 0, 2);
    // The captioned boxes of the header, each caption left of its box, in three rows.
    const struct {
        QLabel*& caption;
        const char* name;
        const char* text;
        QWidget* box;
        int row;
        int col;
        const char* tip;
    } captioned[] = {
        {lblpatname, "lblpatname", "Patient", txtPatName, 0, 3, "Enter patient name"},
        {lblRegNo, "lblRegNo", "Reg No.", txtRegNo, 0, 5, "Enter registration No."},
        {lbldoctor, "lbldoctor", "*Doctor Name", cboDoctor, 1, 0, "Select doctor name"},
        {lblsalman, "lblsalman", "Sales Man", bcSalesMan, 1, 3, "Select salesman"},
        {lbldepo, "lbldepo", "Depot", bcDepot, 1, 5, "Select depot"},
        {lblduedays, "lblduedays", "Due Days", txtDueDays, 2, 0, "Enter due days for the party to pay the bill"},
        {lblarea, "lblarea", "Area Name", bcArea, 2, 3, "Select area name"},
        {lblcomp, "lblcomp", "Company", bcCompany, 2, 5, "Select company name"},
    };
    // A number box shows its tip over its inner text box.
    const auto tipOf = [](QWidget* box, const char* tip) {
        if (auto* text = dynamic_cast<TextBoxControl*>(box)) text->setToolTipText(QString::fromLatin1(tip));
        else box->setToolTip(QString::fromLatin1(tip));
    };
    for (const auto& c : captioned) {
        c.caption = label(Frame1, c.name, QString::fromLatin1(c.text));
        party->addWidget(c.caption, c.row, c.col);
        party->addWidget(c.box, c.row, c.col + 1);
        tipOf(c.box, c.tip);
    }
    tipOf(dtpDate, "Select date");
    tipOf(txtRmk, "Add remarks");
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
    // A scroll puts the line's editor away holding what was typed (the grid
    // keeps it), the focus staying with the grid: the cell takes it when it is
    // left, by a key, a click elsewhere or Save.
    connect(flxProd, &FlexGrid::Scroll, this, [this] {
        const std::initializer_list<QWidget*> editors{bcBatch, Ntxtqr, TxtCode, BCDosage, cborate};
        const bool editing = focusInShown(editors, QApplication::focusWidget());
        hideAll(editors);
        if (editing && flxProd->isEnabled()) flxProd->setFocus();
    });
    // Save leaves the cell itself, and stops on a figure the leave refuses:
    // the focus going to it leaves the editor a scroll put away to Save.
    connect(flxProd, &FlexGrid::LostFocus, this, [this] {
        if (QApplication::focusWidget() == CmdSave) return;
        guarded([this] { takeScrolledEditor(); }, fnAppTitle());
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
    // Every other way out of the figure boxes (a click on another cell or
    // control, Tab) refuses a figure no document holds as their keys do: told,
    // the focus stays in the box over its cell with what was typed, and the
    // click goes nowhere.
    connect(Ntxtqr, &NumericText::Validate, this, [this](bool& cancel) {
        if (!Ntxtqr->isVisible()) return;
        guarded([&] { cancel = figureRefused(flxProd->Row(), flxProd->Col(), Ntxtqr->Text()); }, fnAppTitle());
    });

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
    connect(bcBatch, &BCombo::Validate, this, [this](bool& cancel) {
        guarded([&] {
            if (refusesBatchText()) {
                cancel = true;
                return;
            }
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
    // The box holds a rate type's name or a typed rate: a rate entered by a
    // click or a double click is taken whole, and never holds a second point
    // (no rate type's name holds one).
    FigureEntry::install(cborate->lineEdit());
    connect(rateEvents, &ControlEvents::KeyPress, this, [this](int& k) {
        if (gRateEdit && cborate->currentText().size() > 15) cborate->setEditText(cborate->currentText().left(14));
        if (!gRateEdit || (k == '.' && FigureEntry::secondPoint(*cborate->lineEdit()))) {
            k = 0;
            return;
        }
        if (k == vbKeyReturn) guarded([this] { sbSetUnitRate(); }, fnAppTitle());
    });
    connect(rateEvents, &ControlEvents::Validate, this, [this](bool& cancel) {
        if (cborate->isVisible() && flxProd->Col() == colRate) {
            guarded([&] { cancel = figureRefused(flxProd->Row(), colRate, cborate->currentText()); }, fnAppTitle());
            if (cancel) return;
        }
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

    // The tab strip: a tab chosen with the mouse opens its grid; Enter or Tab
    // on the strip goes to the entry column of the shown tab's grid (a grid
    // that is disabled lets Tab move on). The grid's step runs once the tab
    // has changed.
    connect(SSpro->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0 || !SSpro->isTabEnabled(index) || !SSpro->isTabVisible(index)) return;
        QTimer::singleShot(0, this, [this, index] {
            if (SSpro->currentIndex() == index) guarded([this] { SSpro_Click(); }, fnAppTitle());
        });
    });
    connect(ControlEvents::of(SSpro->tabBar()), &ControlEvents::GotFocus, this, [this] { showPaymentTabForParty(); });
    TabStripKeys::onEnterOrTab(SSpro->tabBar(), [this] {
        bool entered = false;
        guarded([&] { entered = tabGridTo(SSpro->currentIndex(), 2); }, fnAppTitle());
        return entered;
    });

    // The bill-number box: Enter goes on; a number no saved document of this
    // kind has readies the window for a new one.
    connect(txtBillNo, &NumericText::KeyDown, this, [this](int& k, int& s) {
        if (k == vbKeyReturn && s == 0) {
            k = 0;
            sbSendTab();
        } else if ((k == vbKeyUp || k == vbKeyDown) && s == 0) {
            // The arrows browse the saved documents, as the spinner beside the box does;
            // the box keeps the focus (a document shown puts it on its command), so
            // the next arrow shows the next one.
            const bool up = k == vbKeyUp;
            k = 0;
            billNoTyped_ = false;
            guarded([this, up] { up ? udVoucher_UpClick() : udVoucher_DownClick(); }, fnAppTitle());
            if (txtBillNo->isEnabled() && txtBillNo->isVisible()) txtBillNo->setFocus();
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
    FigureEntry::install(txtAddDis);  // entered by a click too
    connect(addDisEvents, &ControlEvents::KeyPress, this, [this](int& k) {
        if (k != vbKeyReturn || !LineFigures::cellValue(txtAddDis->text()).isPositive()) return;
        bool refused = false;
        guarded([this, &refused] { refused = !txtAddDis_Check(); }, fnAppTitle());
        // A refused discount keeps the cursor in the box.
        if (refused) k = 0;
    });
    connect(addDisEvents, &ControlEvents::Validate, this, [this](bool& cancel) {
        guarded([this, &cancel] { cancel = !txtAddDis_Check(); }, fnAppTitle());
    });
    connect(cmdNewParty, &QPushButton::clicked, this, [this] { cmdNewParty_Click(); });
    connect(cmdbalance, &QPushButton::clicked, this, [this] { cmdbalance_Click(); });
    connect(cmdDosPrint, &QPushButton::clicked, this, [this] { sbPrintDosage(); });
    connect(cmdclose, &QPushButton::clicked, this, [this] { close(); });
    connect(CmdSave, &QPushButton::clicked, this, [this] { CmdSave_Click(); });
    new ReleasePaintedWithWindow(CmdSave);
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
        // The change calculator waits for a bill above 0, as after Clear.
        cmdbalance->setEnabled(false);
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
    for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT DoctCode, DoctName FROM doctors "
                                                           "ORDER BY DoctName, DoctCode"));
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
bool frmnewsales::tabGridTo(int tab, int col) {
    FlexGrid* grid = tab == 0 ? flxProd : tab == 1 ? flxadjust : tab == 2 ? flxPay : nullptr;
    if (!grid || !grid->isEnabled()) return false;
    grid->setFocus();
    if (grid->Row() < 1 && grid->Rows() > 1) grid->setRow(1);
    if (grid->Col() != col && col < grid->Cols()) {
        grid->setCol(col);  // the grid's own cell step opens the editor
        return true;
    }
    if (grid == flxProd) flxProd_EnterCell();
    else if (grid == flxadjust) flxadjust_EnterCell();
    else flxPay_EnterCell();
    return true;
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
    return bcPartyAcc->ItemText(bcPartyAcc->PickedIndex());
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
        const auto read = addressesRead_.constFind(code);
        if (const std::optional<QString> address =
                read != addressesRead_.constEnd() ? *read : SalesLookups::partyAddress(gConn, code))
            lbladrsdisply->setText(*address);
        addressShownFor_ = code;
    }, fnAppTitle());
}

void frmnewsales::lblgetdet_Click() { DetailsWindow::open(this, mode_.type); }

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

// With the new party chosen, the entry goes on at the first header field after
// it that the company shows: the area, the doctor, the registration number, the
// due days, else the delivery-note number.
void frmnewsales::afterNewLedger() {
    activateWindow();
    raise();
    if (!blnPartyAdded) return;
    blnPartyAdded = false;
    bcPartyAcc->setEnabled(true);
    showPaymentTabForParty();
    for (QWidget* next : {static_cast<QWidget*>(bcArea), static_cast<QWidget*>(cboDoctor),
                          static_cast<QWidget*>(txtRegNo), static_cast<QWidget*>(txtDueDays)})
        if (Forms::visibleFlag(next)) {
            next->setFocus();
            return;
        }
    txtDCNo->setFocus();
}

// The additional discount: an amount, or a percentage of the net total; the
// grand total follows.
bool frmnewsales::txtAddDis_Check() {
    const Money net = LineFigures::cellValue(txtnettot->text());
    const SalesRounding::AddDiscount d = SalesRounding::checkAddDiscount(txtAddDis->text(), net);
    if (d.percentTwice) {
        MsgBox::show(SalesRounding::percentTwiceMessage(), MsgBox::Information, fnAppTitle(), this);
        if (txtAddDis->isEnabled()) txtAddDis->setFocus();
        return true;
    }
    txtAddDis->setText(d.text);
    if (BillBounds::refuseLeaving(txtAddDis,
                                  BillBounds::discount(QStringLiteral("Add. Discount"), LineFigures::cellValue(d.text),
                                                       net + LineFigures::cellValue(txttotadj->text())),
                                  fnAppTitle())) {
        txtAddDis->selectAll();
        return false;
    }
    showFoot();
    return true;
}

void frmnewsales::cmdbalance_Click() {
    if (!cmdbalance->isEnabled()) return;
    QWidget* calculator = WindowRegistry::window(QStringLiteral("FrmBalanceCalculator"));
    if (!calculator) return;
    cmdbalance->setEnabled(false);
    if (auto* bill = calculator->findChild<QLineEdit*>(QStringLiteral("TxtBillAmount")))
        bill->setText(fnFormatNumber(txtgrndtot->text()));
    // The calculator is shown modally; once it closes, the button (and F2) works again.
    calculator->installEventFilter(new EnableWhenHidden(calculator, cmdbalance));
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
            const int stored = Twips::whole(GiveColWidth(kWidthSection, QString::fromLatin1(k.key)));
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
            sbSaveColWidths(kWidthSection, QString::fromLatin1(k.key), flxProd->ColWidthSet(k.col));
        }
        if (gBlnDosage && flxProd->Cols() > colDosage)
            sbSaveColWidths(kWidthSection, QStringLiteral("DosageCode"), flxProd->ColWidthSet(colDosage));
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

// Each tick blinks the warning: its text comes back in a light red, then goes.
void frmnewsales::tmrProductsExpire_Timer() {
    if (lblProductExpiry->text().isEmpty()) {
        lblProductExpiry->setStyleSheet(QStringLiteral("color: rgb(255, 128, 128)"));
        lblProductExpiry->setText(kExpiryText);
    } else {
        lblProductExpiry->setText(QString());
    }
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

SalesLookups::SentNewDocumentReads frmnewsales::sendNextBillReads(OwedListRowsRead* lists, bool afterCommit) {
    return SalesLookups::sendNewDocumentReads(
        gConn, defaultAccountTarget(this).paramName, mode_.type,
        bcPartyAcc->ItemText(bcPartyAcc->ListTextIndex(QStringLiteral("Cash Account"))), lists, afterCommit);
}

// Readies the window for a new document under the number typed: every entry,
// total and grid emptied, the header back to its defaults. The adjustments and
// payments are emptied too, so no grand total carries the previous document's.
void frmnewsales::ResetVoucher(bool takeFocus, std::optional<qint64>* nextNumber) {
    // The default party, the addresses it may show and the next number in one
    // read, with the look-up lists' rows owed: sent first and taken once
    // the window is cleared, for the party "Cash Account" names (the party
    // box shows it by then; read again for the one it shows otherwise).
    // After a save the read went with its commit already.
    std::optional<SalesLookups::SentNewDocumentReads> sentReads;
    std::exception_ptr sendFailed;
    OwedListRowsRead ownLists;
    OwedListRowsRead* lists = &ownLists;
    std::optional<ReadAfterSave> afterSave = std::exchange(readAfterSave_, std::nullopt);
    if (afterSave) {
        sentReads = std::move(afterSave->reads);
        lists = afterSave->lists.get();
    } else {
        try {
            sentReads = sendNextBillReads(&ownLists, false);
        } catch (const std::exception&) {
            sendFailed = std::current_exception();
        }
    }
    keptLines_.clear();
    totalsMemo_.clear();
    keepsFreeGoods_ = false;
    emptyText(txtEstNo);
    blnRecFetch = false;
    TxtCode->hide();
    emptyText(TxtCode);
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
    emptyText(txtDCNo);
    // The batch cell's stock and last rate go with its list.
    lblstkqty->setText(QString());
    lblstkqty->hide();
    lbllstslrate->setText(QString());
    lbllstslrate->hide();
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
    // The grids are emptied without a word to the window: shrinking one moves it
    // to row 1, and the cells it would leave and enter hold the last document's
    // lines, which no editor may take up again (nor price, nor show in an editor
    // over the empty row) while they go.
    for (FlexGrid* grid : {flxProd, flxadjust, flxPay}) {
        const QSignalBlocker quiet(grid);
        grid->setRows(2);
        grid->setRowKey(1, QString());
        for (int c = 0; c < grid->Cols(); ++c) grid->setTextMatrix(1, c, QString());
        grid->setTextMatrix(1, 0, QStringLiteral("x"));
        grid->setTextMatrix(1, 1, QStringLiteral("1"));
        grid->setRow(1);
    }
    const QString zero = number(Money());
    for (QLineEdit* box : {txtnettot, txttotamt, txttotdis, txtAddDis, txttottax, txtgrndtot, txttotadj, txtpayamt,
                           txtroundamt})
        showText(box, zero);
    strRoundSign.clear();
    for (QLabel* l : {lblnontaxableamt, lbltaxableamt, lblVatTaxforFree}) l->setText(QStringLiteral("0.00"));
    dbltaxable = 0;
    dblnontaxable = 0;
    emptyText(txtRmk);
    txtAddDis->setReadOnly(false);
    // The party goes back to "Cash Account"; the company's default party, if
    // it names one, is chosen below and shows its address.
    bcPartyAcc->setText(QStringLiteral("Cash Account"));
    emptyText(txtPatName);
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
    // The grids show their start while the server answers: nothing below
    // moves their rows or cells.
    showGridStarts({flxProd, flxadjust, flxPay});
    // Choosing the default party shows its address (the list's Click); it is
    // read again only for a party that choice did not show.
    addressShownFor_.reset();
    std::optional<SalesLookups::NewDocumentReads> reads;
    try {
        if (sendFailed) std::rethrow_exception(sendFailed);
        if (sentReads->shownParty == partyCode()) {
            reads = sentReads->take();
        } else {
            sentReads.reset();
            reads = SalesLookups::newDocumentReads(gConn, defaultAccountTarget(this).paramName, mode_.type,
                                                   partyCode(), lists);
        }
    } catch (const std::exception& e) {
        // The lists' rows stay owed: the next read takes them, or the list itself before it shows.
        Outcome::failure(e, kProductName, MsgBox::Information).show();
    }
    if (reads) {
        lists->apply();
        addressesRead_ = reads->addresses;
        if (nextNumber) *nextNumber = reads->nextVoucherNo;
        sbSetDefaultAcc(this, reads->defaultParty);
    }
    if (addressShownFor_ != partyCode()) partyChosen();
    addressShownFor_.reset();
    addressesRead_.clear();
    if (takeFocus) txtBillNo->setFocus();
    UnsavedEntries::settle(this);
}
