// The point of sale's controls and wiring, its keys, the grid's set-up, the
// lists, the clearing of a bill, its numbers and the list of saved bills it
// steps through. The bill's lines are frmPOSLines.cpp's; its commands
// frmPOSCommands.cpp's.

#include "sales/frmPOS.h"

#include "core/books/BillBounds.h"
#include "core/books/LedgerBalances.h"
#include "core/controls/FigureEntry.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/ComboPick.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/ListFilling.h"
#include "core/ui/NamedControls.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Twips.h"
#include "sales/frmPOSParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

using namespace PosWindowParts;

namespace {

const QString kCaption = QStringLiteral("POS");

// Every handler shows an unexpected failure's description and leaves the
// window open and usable.
void guarded(QWidget* window, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        window->setEnabled(true);
        MsgBox::show(errorText(e), MsgBox::Information, QString(), window);
    }
}

QLabel* figure(QWidget* parent, const char* name) {
    QLabel* l = namedLabel(parent, name, QStringLiteral("0.00"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

// Keeps the boxes of the entry line over the grid columns they fill: each box
// starts where its column starts and is as wide, whenever the grid or the line
// is resized or shown.
class EntryLineAligner : public QObject {
public:
    EntryLineAligner(FlexGrid* grid, QWidget* line, QList<QPair<QWidget*, int>> boxes)
        : QObject(line), grid_(grid), line_(line), boxes_(std::move(boxes)) {
        grid->installEventFilter(this);
        line->installEventFilter(this);
    }
    void align() {
        const int x0 = grid_->viewport()->mapTo(line_->window(), QPoint(0, 0)).x() - line_->mapTo(line_->window(), QPoint(0, 0)).x();
        for (const auto& [box, col] : boxes_) {
            if (col >= grid_->Cols()) continue;
            int left = 0;
            for (int c = grid_->LeftCol(); c < col; ++c) left += Twips::toPixels(grid_->ColWidth(c));
            for (int c = 0; c < grid_->FixedCols(); ++c) left += Twips::toPixels(grid_->ColWidth(c));
            box->setGeometry(x0 + left, 0, Twips::toPixels(grid_->ColWidth(col)), line_->height());
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest) align();
        return false;
    }

private:
    FlexGrid* grid_;
    QWidget* line_;
    QList<QPair<QWidget*, int>> boxes_;
};

}  // namespace

frmPOS::frmPOS(QWidget* parent) : QWidget(parent, Qt::Window), store_(gConn), holds_(gConn) {
    setObjectName(QStringLiteral("frmPOS"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    KeyPreview::install(this, [this](int& code, int shift) { formKeyDown(code, shift); });
    // A bill's lines not saved are asked about before the window closes, clears or shows another bill.
    UnsavedEntries::watch(this, {[this] {
                                     const QString lines = UnsavedEntries::gridEntries(flxProd, cCode);
                                     if (lines.isEmpty()) return QString();
                                     return bcPartyAcc->Text() + QLatin1Char('\n') + lines;
                                 },
                                 [this] { CmdSave_Click(); }, [this] { return TxtVNo->text(); },
                                 [this](const QString& n) { TxtVNo->setText(n); }});
}

frmPOS::~frmPOS() {
    // The doctor box's line edit loses the focus as the window's children go, after this object's own
    // parts: its handler must not run on them.
    if (cboDoctor) disconnect(cboDoctor->lineEdit(), nullptr, this, nullptr);
}

void frmPOS::buildControls() {
    auto* root = new QVBoxLayout(this);

    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Bill No"), this), 0, 0);
    TxtVNo = namedLineEdit(this, "TxtVNo", 30, QString());
    header->addWidget(TxtVNo, 0, 1);
    udVoucher = new QWidget(this);
    udVoucher->setObjectName(QStringLiteral("udVoucher"));
    auto* ud = new QVBoxLayout(udVoucher);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    udVoucherUp = new QToolButton(udVoucher);
    udVoucherUp->setObjectName(QStringLiteral("udVoucherUp"));
    udVoucherUp->setArrowType(Qt::UpArrow);
    udVoucherDown = new QToolButton(udVoucher);
    udVoucherDown->setObjectName(QStringLiteral("udVoucherDown"));
    udVoucherDown->setArrowType(Qt::DownArrow);
    ud->addWidget(udVoucherUp);
    ud->addWidget(udVoucherDown);
    header->addWidget(udVoucher, 0, 2);
    header->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 3);
    dtpDate = namedDatePicker(this, "dtpDate", QString());
    header->addWidget(dtpDate, 0, 4);
    header->addWidget(new QLabel(QStringLiteral("Party"), this), 1, 0);
    bcPartyAcc = new BCombo(this);
    bcPartyAcc->setObjectName(QStringLiteral("bcPartyAcc"));
    header->addWidget(bcPartyAcc, 1, 1, 1, 2);
    header->addWidget(new QLabel(QStringLiteral("Party Name"), this), 1, 3);
    TxtPName = namedLineEdit(this, "TxtPName", 50, QString());
    header->addWidget(TxtPName, 1, 4);
    header->addWidget(new QLabel(QStringLiteral("Remarks"), this), 2, 0);
    TxtRemarks = namedLineEdit(this, "TxtRemarks", 100, QString());
    header->addWidget(TxtRemarks, 2, 1, 1, 2);
    lbldoctor = namedLabel(this, "lbldoctor", QStringLiteral("Doctor"));
    header->addWidget(lbldoctor, 2, 3);
    cboDoctor = new QComboBox(this);
    cboDoctor->setObjectName(QStringLiteral("cboDoctor"));
    cboDoctor->setEditable(true);
    cboDoctor->setInsertPolicy(QComboBox::NoInsert);
    ComboPick::of(*cboDoctor);  // follows the picks from here on
    header->addWidget(cboDoctor, 2, 4);
    root->addLayout(header);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* general = new QWidget(SSTab1);
    auto* g = new QVBoxLayout(general);
    // The entry line: its boxes stand over the grid's columns (the unit picker,
    // which has no column of its own, over the expiry date's), each under a
    // caption of its own.
    auto* captions = new QWidget(general);
    captions->setObjectName(QStringLiteral("entryCaptions"));
    QList<QPair<QWidget*, int>> captionColumns;
    for (const auto& [text, col] : {std::pair{"Code", 1}, std::pair{"Product Name", 2}, std::pair{"Batch", 3},
                                    std::pair{"Qty", 4}, std::pair{"Rate", 5}, std::pair{"Amount", 6},
                                    std::pair{"Unit", 7}}) {
        auto* caption = new QLabel(QString::fromLatin1(text), captions);
        caption->setObjectName(QStringLiteral("lblEntry") + QString::fromLatin1(text).remove(QLatin1Char(' ')));
        captionColumns.append({caption, col});
    }
    captions->setFixedHeight(captionColumns.first().first->sizeHint().height());
    g->addWidget(captions);
    auto* entry = new QWidget(general);
    entry->setObjectName(QStringLiteral("entryLine"));
    TxtCode = namedLineEdit(entry, "TxtCode", 30, QString());
    bcPrNm = new BCombo(entry);
    bcPrNm->setObjectName(QStringLiteral("bcPrNm"));
    bcBatch = new BCombo(entry);
    bcBatch->setObjectName(QStringLiteral("bcBatch"));
    TxtQty = namedLineEdit(entry, "TxtQty", 10, QString());
    bcpacking = new BCombo(entry);
    bcpacking->setObjectName(QStringLiteral("bcpacking"));
    TxtRate = namedLineEdit(entry, "TxtRate", 13, QString());
    bcRate = new BCombo(entry);
    bcRate->setObjectName(QStringLiteral("bcRate"));
    bcRate->setVisible(false);
    TxtAmount = namedLineEdit(entry, "TxtAmount", 20, QString());
    entry->setFixedHeight(std::max(TxtCode->sizeHint().height(), bcPrNm->sizeHint().height()));
    g->addWidget(entry);
    flxProd = new FlexGrid(general);
    flxProd->setObjectName(QStringLiteral("flxProd"));
    g->addWidget(flxProd, 1);
    new EntryLineAligner(flxProd, entry,
                         {{TxtCode, 1}, {bcPrNm, 2}, {bcBatch, 3}, {TxtQty, 4}, {bcpacking, 7}, {TxtRate, 5},
                          {bcRate, 5}, {TxtAmount, 6}});
    new EntryLineAligner(flxProd, captions, captionColumns);
    auto* below = new QHBoxLayout;
    below->addWidget(new QLabel(QStringLiteral("Bill Discount"), general));
    TxtSplDiscBill = namedLineEdit(general, "TxtSplDiscBill", 13, QString());
    below->addWidget(TxtSplDiscBill);
    below->addWidget(new QLabel(QStringLiteral("%"), general));
    TxtSplDiscPerBill = namedLineEdit(general, "TxtSplDiscPerBill", 6, QString());
    below->addWidget(TxtSplDiscPerBill);
    below->addWidget(new QLabel(QStringLiteral("Qty"), general));
    LblTotalQty = figure(general, "LblTotalQty");
    below->addWidget(LblTotalQty);
    below->addWidget(new QLabel(QStringLiteral("Gross"), general));
    LblGrossTotal = figure(general, "LblGrossTotal");
    below->addWidget(LblGrossTotal);
    LblCurrentStk = namedLabel(general, "LblCurrentStk", QString());
    LblCellInfo = namedLabel(general, "LblCellInfo", QString());
    below->addWidget(LblCurrentStk);
    below->addWidget(LblCellInfo);
    g->addLayout(below);
    SSTab1->addTab(general, QStringLiteral("General"));

    auto* others = new QWidget(SSTab1);
    auto* o = new QGridLayout(others);
    chkUseBarCode = namedCheck(others, "chkUseBarCode", QStringLiteral("Using &Bar Code"), QString());
    chkPrint = namedCheck(others, "chkPrint", QStringLiteral("Print While Sa&ving"), QString());
    o->addWidget(chkUseBarCode, 0, 0);
    o->addWidget(chkPrint, 0, 1);
    o->addWidget(new QLabel(QStringLiteral("Salesman"), others), 1, 0);
    bcEmp = new BCombo(others);
    bcEmp->setObjectName(QStringLiteral("bcEmp"));
    o->addWidget(bcEmp, 1, 1);
    o->addWidget(new QLabel(QStringLiteral("Depot/ Location"), others), 2, 0);
    bcDepot = new BCombo(others);
    bcDepot->setObjectName(QStringLiteral("bcDepot"));
    o->addWidget(bcDepot, 2, 1);
    SSTab1->addTab(others, QStringLiteral("Others"));

    auto* payment = new QWidget(SSTab1);
    auto* p = new QGridLayout(payment);
    bcPayMode = new BCombo(payment);
    bcPayMode->setObjectName(QStringLiteral("bcPayMode"));
    bcBank = new BCombo(payment);
    bcBank->setObjectName(QStringLiteral("bcBank"));
    bcCCType = new BCombo(payment);
    bcCCType->setObjectName(QStringLiteral("bcCCType"));
    txtCCNo = namedLineEdit(payment, "txtCCNo", 30, QString());
    dtpExpDate = namedDatePicker(payment, "dtpExpDate", QString());
    ncPayAmt = new NumericText(payment);
    ncPayAmt->setObjectName(QStringLiteral("ncPayAmt"));
    txtVerfn = namedLineEdit(payment, "txtVerfn", 50, QString());
    const QList<QPair<QString, QWidget*>> payRows = {
        {QStringLiteral("Pay Mode"), bcPayMode}, {QStringLiteral("Bank"), bcBank},
        {QStringLiteral("Card Type"), bcCCType}, {QStringLiteral("Card / Cheque No"), txtCCNo},
        {QStringLiteral("Date"), dtpExpDate},    {QStringLiteral("Amount"), ncPayAmt},
        {QStringLiteral("Verification"), txtVerfn}};
    for (int i = 0; i < payRows.size(); ++i) {
        p->addWidget(new QLabel(payRows[i].first, payment), i, 0);
        p->addWidget(payRows[i].second, i, 1);
    }
    SSTab1->addTab(payment, QStringLiteral("Payment"));
    root->addWidget(SSTab1, 1);

    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("Net Total"), this), 0, 0);
    LblNetTotal = figure(this, "LblNetTotal");
    totals->addWidget(LblNetTotal, 0, 1);
    totals->addWidget(new QLabel(QStringLiteral("Discount"), this), 0, 2);
    LblTotalDisc = figure(this, "LblTotalDisc");
    totals->addWidget(LblTotalDisc, 0, 3);
    totals->addWidget(new QLabel(QStringLiteral("Tax"), this), 0, 4);
    LblTotalTax = figure(this, "LblTotalTax");
    totals->addWidget(LblTotalTax, 0, 5);
    totals->addWidget(new QLabel(QStringLiteral("Amount"), this), 1, 0);
    LblGrantTotal = figure(this, "LblGrantTotal");
    totals->addWidget(LblGrantTotal, 1, 1);
    totals->addWidget(new QLabel(QStringLiteral("Paid"), this), 1, 2);
    TxtPaid = namedLineEdit(this, "TxtPaid", 13, QString());
    totals->addWidget(TxtPaid, 1, 3);
    totals->addWidget(new QLabel(QStringLiteral("Balance"), this), 1, 4);
    LblBalance = namedLabel(this, "LblBalance", QString());
    LblBalance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals->addWidget(LblBalance, 1, 5);
    root->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    CmdSave = namedButton(this, "CmdSave", QStringLiteral("Save        F12"), QString());
    CmdDelete = namedButton(this, "CmdDelete", QStringLiteral("Delete      F7  "), QString());
    CmdPrint = namedButton(this, "CmdPrint", QStringLiteral("Print        F11"), QString());
    CmdClear = namedButton(this, "CmdClear", QStringLiteral("Clear        F8  "), QString());
    CmdRetrive = namedButton(this, "CmdRetrive", QStringLiteral("Retrieve   F10"), QString());
    CmdHold = namedButton(this, "CmdHold", QStringLiteral("Hold         F9  "), QString());
    CmdExit = namedButton(this, "CmdExit", QStringLiteral("Exit          Esc"), QString());
    for (QPushButton* b : {CmdSave, CmdDelete, CmdPrint, CmdClear, CmdRetrive, CmdHold, CmdExit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    // Tab order: the header, the entry line, the bill discount.
    setTabOrder(TxtCode, bcPrNm);
    setTabOrder(bcPrNm, bcBatch);
    setTabOrder(bcBatch, TxtQty);
    setTabOrder(TxtQty, bcpacking);
    setTabOrder(bcpacking, TxtRate);
    setTabOrder(TxtRate, TxtAmount);
    setTabOrder(TxtAmount, TxtSplDiscBill);

    connect(CmdSave, &QPushButton::clicked, this, [this] { guarded(this, [this] { CmdSave_Click(); }); });
    connect(CmdDelete, &QPushButton::clicked, this, [this] { guarded(this, [this] { CmdDelete_Click(); }); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { guarded(this, [this] { CmdPrint_Click(); }); });
    connect(CmdClear, &QPushButton::clicked, this, [this] { guarded(this, [this] { CmdClear_Click(); }); });
    connect(CmdHold, &QPushButton::clicked, this, [this] { guarded(this, [this] { CmdHold_Click(); }); });
    connect(CmdRetrive, &QPushButton::clicked, this, [this] { guarded(this, [this] { CmdRetrive_Click(); }); });
    connect(CmdExit, &QPushButton::clicked, this, [this] { guarded(this, [this] { CmdExit_Click(); }); });
    connect(udVoucherDown, &QToolButton::clicked, this, [this] { guarded(this, [this] { stepBills(-1); }); });
    // "(" and "&" typed in the number box step down and up; they are not typed.
    connect(ControlEvents::of(TxtVNo), &ControlEvents::KeyPress, this, [this](int& ascii) {
        if (ascii != '(' && ascii != '&') return;
        const int direction = ascii == '(' ? -1 : 1;
        ascii = 0;
        guarded(this, [this, direction] { stepBills(direction); });
    });
    connect(udVoucherUp, &QToolButton::clicked, this, [this] { guarded(this, [this] { stepBills(1); }); });

    // The entry line.
    connect(ControlEvents::of(TxtCode), &ControlEvents::Validate, this, [this](bool& cancel) {
        if (TxtCode->text() == lookedUpCode_ && !TxtCode->text().isEmpty()) return;
        codeConfirmed(false);
        cancel = chkUseBarCode->isChecked() && TxtCode->text().isEmpty() && !lookedUpCode_.isEmpty();
    });
    connect(ControlEvents::of(TxtCode), &ControlEvents::GotFocus, this, [this] { TxtCode->selectAll(); });
    connect(bcPrNm, &BCombo::Click, this, [this] {
        const int i = bcPrNm->ListIndex();
        if (i >= 0) guarded(this, [this, i] { GetProductBatches(bcPrNm->ItemText(i)); });
    });
    connect(bcBatch, &BCombo::Click, this, [this] {
        const int i = bcBatch->ListIndex();
        if (i >= 0) guarded(this, [this, i] { GetBatchProduct(bcBatch->ItemText(i)); });
    });
    connect(bcpacking, &BCombo::GotFocus, this, [this] { SelectUnit(TxtCode->text(), bcBatch->Text().trimmed()); });
    connect(bcpacking, &BCombo::KeyDown, this, [this](int& code, int& shift) {
        if (code == KeyCodes::vbKeyLeft && shift == KeyCodes::ShiftMask) {
            code = 0;
            TxtQty->setFocus();
        }
    });
    connect(bcpacking, &BCombo::Validate, this, [this](bool&) { sbSetUnitRate(); });
    // The amount follows every change of the quantity or the rate, also the
    // rounding either box takes when it is left.
    connect(TxtQty, &QLineEdit::textChanged, this, [this] { showEntryAmount(); });
    connect(TxtRate, &QLineEdit::textChanged, this, [this] { showEntryAmount(); });
    connect(ControlEvents::of(TxtQty), &ControlEvents::GotFocus, this, [this] { TxtQty->selectAll(); });
    connect(ControlEvents::of(TxtRate), &ControlEvents::GotFocus, this, [this] { TxtRate->selectAll(); });
    // A quantity or rate whose line or bill no document holds keeps its box, for the clerk to mend.
    connect(ControlEvents::of(TxtQty), &ControlEvents::Validate, this, [this](bool& cancel) {
        if ((cancel = BillBounds::refuseLeaving(TxtQty, entryFigureRefusal(TxtQty), windowTitle()))) return;
        TxtQty->setText(RoundQty(val(TxtQty->text()), true));
    });
    connect(ControlEvents::of(TxtRate), &ControlEvents::Validate, this, [this](bool& cancel) {
        if ((cancel = BillBounds::refuseLeaving(TxtRate, entryFigureRefusal(TxtRate), windowTitle()))) return;
        TxtRate->setText(GiveRound2(val(TxtRate->text()), true));  // an empty box reads 0.00
    });
    connect(bcRate, &BCombo::Validate, this, [this](bool&) {
        if (bcRate->ListIndex() < 0) {
            const bool number = !bcRate->Text().trimmed().isEmpty() && Money::parse(bcRate->Text().trimmed());
            if (gRateEdit ? !number : true) bcRate->setText(QStringLiteral("0"));
            return;
        }
        rateTypeChosen();
    });
    connect(flxProd, &FlexGrid::Click, this, [this] { takeLineBack(false); });
    connect(flxProd, &FlexGrid::DblClick, this, [this] { takeLineBack(true); });
    connect(flxProd, &FlexGrid::KeyDown, this, [this](int& code, int& shift) {
        if (code == KeyCodes::vbKeyDelete && shift == KeyCodes::ShiftMask) {
            code = 0;
            removeLine();
        }
    });

    // Totals, discount, party and payment.
    connect(ControlEvents::of(TxtSplDiscBill), &ControlEvents::Validate, this,
            [this](bool& cancel) { cancel = !billDiscountLeft(); });
    connect(ControlEvents::of(TxtSplDiscPerBill), &ControlEvents::Validate, this, [this](bool&) {
        const Money v = val(TxtSplDiscPerBill->text());
        TxtSplDiscPerBill->setText(v.isZero() ? QString() : v.toString());
        sbApplyBillDiscount();
    });
    connect(TxtPaid, &QLineEdit::textChanged, this, [this] {
        QFont f = TxtPaid->font();
        f.setPointSize(TxtPaid->text().size() < 8 ? 14 : 10);
        TxtPaid->setFont(f);
        showBalance();
    });
    connect(ControlEvents::of(TxtPaid), &ControlEvents::GotFocus, this, [this] { TxtPaid->selectAll(); });
    // The figure boxes select their figure when entered by a click too, and hold one point.
    for (QLineEdit* figure : {TxtQty, TxtRate, TxtSplDiscBill, TxtSplDiscPerBill, TxtPaid}) FigureEntry::install(figure);
    connect(bcPartyAcc, &BCombo::Click, this, [this] { partyChosen(false); });
    connect(bcPartyAcc, &BCombo::Validate, this, [this](bool&) { partyChosen(true); });
    connect(SSTab1, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index == 2) openPaymentTab();
    });
    connect(bcPayMode, &BCombo::KeyDown, this, [this](int& code, int&) {
        if (code == KeyCodes::vbKeyReturn) {
            code = 0;
            const QString mode = bcPayMode->Text();
            guarded(this, [this, mode] {
                if (mode == QLatin1String("Credit Card")) sbFillBankList(QStringLiteral("CC"));
                if (mode == QLatin1String("Cheque")) sbFillBankList(QStringLiteral("CQ"));
            });
            bcBank->setVisible(true);
            bcBank->setEnabled(true);
            bcBank->setFocus();
        }
        if (bcPayMode->Text() != QLatin1String("Credit")) TxtPaid->setText(ncPayAmt->Text());
    });
    connect(bcBank, &BCombo::KeyDown, this, [this](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        if (bcPayMode->Text() == QLatin1String("Credit Card")) {
            bcCCType->setEnabled(true);
            bcCCType->setFocus();
        } else if (bcPayMode->Text() == QLatin1String("Cheque")) {
            txtCCNo->setVisible(true);
            txtCCNo->setEnabled(true);
            txtCCNo->setFocus();
        }
    });
    connect(cboDoctor->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // The doctor picked stays; a typed name of one doctor chooses that doctor.
        const int i = ComboPick::of(*cboDoctor).picked();
        if (i >= 0) ComboPick::of(*cboDoctor).choose(i);
    });
}

// ---- loading, rights and keys --------------------------------------------------------------------

void frmPOS::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    strSalesAcc = QStringLiteral("SA");
    strSalesAccName = QStringLiteral("Sales Account");
    strType = QStringLiteral("SI");
    try {
        sbSetupGrid();
        sbClearBill();
        sbResetEntryLine();
        sbFillLists();
        sbSetGridColours();
        bcRate->Clear();
        const QStringList rates = {QStringLiteral("SalesRate"), QStringLiteral("SalesRate 2"), QStringLiteral("MRP"),
                                   QStringLiteral("PTR")};
        for (int i = 0; i < rates.size(); ++i) {
            bcRate->AddItem(rates[i]);
            bcRate->setItemData(bcRate->NewIndex(), i + 1);
        }
        bcBatch->Clear();
        bcPayMode->Clear();
        const QStringList modes[2] = {{QStringLiteral("Cash"), QStringLiteral("Credit Card"), QStringLiteral("Cheque")},
                                      {QStringLiteral("CA"), QStringLiteral("CC"), QStringLiteral("CQ")}};
        for (int i = 0; i < 3; ++i) {
            bcPayMode->AddItem(modes[0][i]);
            bcPayMode->setItemText(bcPayMode->NewIndex(), modes[1][i]);
        }
        bcCCType->Clear();
        const QStringList cards[2] = {{QStringLiteral("American Express"), QStringLiteral("Master Card"),
                                       QStringLiteral("Visa Card"), QStringLiteral("Discover")},
                                      {QStringLiteral("AE"), QStringLiteral("MC"), QStringLiteral("VC"),
                                       QStringLiteral("DI")}};
        for (int i = 0; i < 4; ++i) {
            bcCCType->AddItem(cards[0][i]);
            bcCCType->setItemText(bcCCType->NewIndex(), cards[1][i]);
        }
        bcPayMode->setText(QStringLiteral("Credit"));
        fnLocateBill(true, QString());
        showGrandTotal(QStringLiteral("0.00"));
        sbFillDoctors();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kProductName, this);
    }
}

void frmPOS::ShowRecord() {
    Form_Load();
    const QString number = TxtVNo->text().trimmed();
    if (number.isEmpty()) return;
    if (!UnsavedEntries::mayRecall(this)) return;
    strVNo = number;
    sbClearBill();
    if (fnShowBill() && !fnLocateBill(false, strVNo)) fnLocateBill(true, strVNo);
    UnsavedEntries::settle(this);
}

void frmPOS::showEvent(QShowEvent* event) {
    Form_Load();
    QWidget::showEvent(event);
}

void frmPOS::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        cboDoctor->setVisible(gBlnDoctor);
        lbldoctor->setVisible(gBlnDoctor);
    }
    QWidget::changeEvent(event);
}

bool frmPOS::allowed(QChar right) {
    return holdsButtonRight(this, right, kCaption);
}

bool frmPOS::usable(QPushButton* b) const { return b->isEnabled() && Forms::visibleFlag(b); }

void frmPOS::formKeyDown(int& code, int) {
    QWidget* focus = QApplication::focusWidget();
    auto in = [focus](QWidget* w) { return focus && (focus == w || w->isAncestorOf(focus)); };
    auto use = [&code](const std::function<void()>& act) {
        code = 0;
        act();
    };
    // The keys that click a button while it can be clicked: F12 Save, F11 Print,
    // F10 Retrieve, F9 Hold, F8 Clear, Escape Exit.
    const std::pair<int, QPushButton*> clicks[] = {{KeyCodes::vbKeyF1 + 11, CmdSave}, {KeyCodes::vbKeyF1 + 10, CmdPrint},
                                                   {KeyCodes::vbKeyF1 + 9, CmdRetrive}, {KeyCodes::vbKeyF1 + 8, CmdHold},
                                                   {KeyCodes::vbKeyF1 + 7, CmdClear},   {KeyCodes::vbKeyEscape, CmdExit}};
    for (const auto& [key, button] : clicks) {
        if (code != key) continue;
        if (usable(button)) use([button] { button->click(); });
        return;
    }
    switch (code) {
    case KeyCodes::vbKeyReturn:
        if (in(dtpDate) || in(dtpExpDate)) return use([this] { focusNextChild(); });
        if (in(TxtCode)) return use([this] { codeConfirmed(true); });
        if (in(TxtRate)) return use([this] { rateEnter(); });
        if (in(bcRate)) return use([this] { rateTypeChosen(); });
        if (in(TxtVNo)) return use([this] { guarded(this, [this] { sbRecallBill(); }); });
        if (in(TxtSplDiscBill)) {
            return use([this] {
                if (billDiscountLeft() && TxtCode->isVisible() && TxtCode->isEnabled()) TxtCode->setFocus();
            });
        }
        if (in(cboDoctor)) {
            return use([this] {
                const int i = ComboPick::of(*cboDoctor).picked();
                if (i >= 0) ComboPick::of(*cboDoctor).choose(i);
                if (TxtRemarks->isEnabled()) TxtRemarks->setFocus();
            });
        }
        if (in(ncPayAmt)) {
            return use([this] {
                if (ncPayAmt->Text().isEmpty()) return;
                SSTab1->setCurrentIndex(0);
                if (usable(CmdSave)) CmdSave->setFocus();
            });
        }
        if (in(bcPayMode) || in(bcBank)) return;  // their own Enter
        if (qobject_cast<QPushButton*>(focus)) return;
        return use([this] { focusNextChild(); });
    case KeyCodes::vbKeyF1 + 6:
        if (bcPartyAcc->isVisible() && bcPartyAcc->isEnabled()) use([this] { bcPartyAcc->setFocus(); });
        return;
    case KeyCodes::vbKeyF4:
        // A debtor's paid box, locked, takes the focus too: it only shows the change due.
        if (TxtPaid->isEnabled()) use([this] { TxtPaid->setFocus(); });
        return;
    case KeyCodes::vbKeyF5:
        return use([this] {
            if (lines_.isEmpty()) return;
            flxProd->setRow(flxProd->Rows() - 1);
            flxProd->setCol(cBatch);
            takeLineBack(true);
        });
    case KeyCodes::vbKeyF1 + 5:
        if (SSTab1->isTabEnabled(2)) use([this] { openPaymentTab(); });
        return;
    case KeyCodes::vbKeyF2:
        if (in(TxtRate)) {
            return use([this] {
                TxtRate->setVisible(false);
                bcRate->setVisible(true);
                bcRate->setFocus();
                bcRate->showList();
            });
        }
        if (TxtCode->isEnabled()) {
            use([this] {
                SSTab1->setCurrentIndex(0);
                TxtCode->setFocus();
            });
        }
        return;
    case KeyCodes::vbKeyF1 + 2:
        if (!lines_.isEmpty() && flxProd->isEnabled()) {
            use([this] {
                flxProd->setRow(flxProd->Rows() - 1);
                flxProd->setFocus();
            });
        }
        return;
    default:
        break;
    }
}

// ---- the spine ------------------------------------------------------------------------------------

void frmPOS::sbSetupGrid() {
    static const char* headers[kCols] = {"SlNo",  "Code",      "Product Name", "Batch", "Qty",     "Rate",
                                         "Amount", "Expiry Date", "TotalTax",  "TotalDisc", "Net Amt", "Trade Disc",
                                         "Trade %", "Packing",  "MRP",          "",      "",        "",
                                         "",        "",         "",             "",      "",        "VAT",
                                         "CESS",    "SplDiscPer", "SplDisc",    "CF"};
    static const int widths[8] = {585, 1200, 3200, 1200, 705, 1200, 1305, 1305};
    flxProd->setCols(kCols);
    flxProd->setRows(1);
    flxProd->setFixedRows(1);
    flxProd->setFixedCols(0);
    for (int c = 0; c < kCols; ++c) {
        flxProd->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
        flxProd->setColWidth(c, c < 8 ? widths[c] : 1);
    }
    flxProd->setTextMatrix(0, cTax1, gTaxLabel1);
    flxProd->setTextMatrix(0, cTax2, gTaxLabel2);
    flxProd->setTextMatrix(0, cTax3, gTaxInfo.Tax3Label);
}

void frmPOS::sbSetGridColours() { applyGridColours({flxProd}, QStringLiteral("Sales Invoice")); }

void frmPOS::sbFillLists() {
    bcPrNm->Clear();
    Recordset products = gConn.openRecordset(QStringLiteral("SELECT PCode, PName FROM product"));
    for (; !products.eof(); products.moveNext()) {
        bcPrNm->AddItem(products.text(QStringLiteral("PName")));
        bcPrNm->setItemText(bcPrNm->NewIndex(), products.text(QStringLiteral("PCode")));
    }
    // The parties: the ledgers under head 9, then those under head 11.
    sbFillLedgerBlocks(gConn, bcPartyAcc,
                       {{.heads = {9}, .itemData = 0, .codesTrimmed = true},
                        {.heads = {11}, .itemData = 1, .codesTrimmed = true}});
    sbFillCodeName(gConn, QStringLiteral("employee"), QStringLiteral("empid"), QStringLiteral("empname"), bcEmp, true,
                   QStringLiteral("where SalesMan = 1"), 0);
    sbFillDepot(gConn, bcDepot);
    sbFillLedgerBlocks(gConn, bcBank, {{.heads = {10, 59}, .itemData = 0, .codesTrimmed = true}});
    sbSetDefaultAcc(gConn, this);
}

void frmPOS::sbFillDoctors() {
    cboDoctor->clear();
    arrDoctCode.clear();
    Recordset rs = gConn.openRecordset(QStringLiteral("SELECT DoctCode, DoctName FROM doctors "
                                                      "ORDER BY DoctName, DoctCode"));
    for (; !rs.eof(); rs.moveNext()) {
        cboDoctor->addItem(rs.text(QStringLiteral("DoctName")));
        arrDoctCode << rs.text(QStringLiteral("DoctCode")).trimmed();
    }
    cboDoctor->setCurrentIndex(-1);
}

int frmPOS::GiveDoctorIndex(const QString& text, bool beginningOnly) const {
    const QString wanted = text.toUpper();
    for (int i = 0; i < cboDoctor->count(); ++i) {
        QString row = cboDoctor->itemText(i).toUpper();
        if (beginningOnly) row = row.left(wanted.size());
        if (row == wanted) return i;
    }
    return -1;
}

void frmPOS::sbClearBill() {
    blnRetrieved = false;
    recalled_.reset();
    taken_.reset();
    blnNew = true;
    flxProd->setEnabled(true);
    flxProd->setRows(1);
    lines_.clear();
    TxtVNo->setText(GiveNextVNo());
    dtpDate->setValue(QDate::currentDate());
    bcPartyAcc->setText(QString());
    for (QLineEdit* e : {TxtPName, TxtRemarks, TxtSplDiscPerBill, TxtSplDiscBill}) e->clear();
    bcpacking->setText(QString());
    for (QLabel* l : {LblTotalQty, LblGrossTotal, LblNetTotal, LblTotalDisc, LblTotalTax})
        l->setText(QStringLiteral("0.00"));
    cboDoctor->setEnabled(true);
    cboDoctor->setCurrentIndex(-1);
    cboDoctor->setEditText(QString());
    showGrandTotal(QStringLiteral("0.00"));
    TxtPaid->clear();
    LblBalance->clear();
    bcEmp->setText(QString());
    bcDepot->setText(QString());
    LblCurrentStk->clear();
    LblCellInfo->clear();
    bcPayMode->setText(QStringLiteral("Credit"));
    if (bcBank->ListCount() > 0) bcBank->setListIndex(0);
    txtCCNo->clear();
    txtVerfn->clear();
    bcCCType->setText(QString());
    dtpExpDate->setValue(QDate::currentDate());
    ncPayAmt->setText(QStringLiteral("0.00"));
    totals_ = PosTotals();
    discountApplied_ = Money();
    sbResetEntryLine();
    sbSetButtons();
    UnsavedEntries::settle(this);
}

void frmPOS::sbResetEntryLine() {
    TxtCode->clear();
    lookedUpCode_.clear();
    bcpacking->setText(QString());
    bcPrNm->setText(QString());
    bcBatch->setText(QString());
    TxtQty->setText(QStringLiteral("1"));
    TxtRate->clear();
    TxtAmount->clear();
    entryPacking_.clear();
    entryBatchCf_ = 1;
    if (flxProd->Rows() > 1) flxProd->setTopRow(flxProd->Rows() - 1);
    blnRowEdit = false;
}

void frmPOS::sbSetButtons() {
    CmdSave->setEnabled(blnNew);
    CmdHold->setEnabled(blnNew);
    CmdRetrive->setEnabled(blnNew);
    CmdPrint->setEnabled(!blnNew);
    CmdDelete->setEnabled(!blnNew);
}

QString frmPOS::GiveNextVNo() {
    try {
        const QString next = store_.nextNumber();
        if (next.isEmpty()) throw DbException(DbError{0, QStringLiteral("The \"SI\" counter is missing."), QString()});
        return next;
    } catch (const DbException& e) {
        MsgBox::show(QStringLiteral("Error While Generating Next VNo\n") + numberedErrorText(e),
                     MsgBox::Information, windowTitle(), this);
        return QString();
    }
}

void frmPOS::sbCaptureHeader() {
    strVNo = TxtVNo->text();
    strSalesman = chosenCode(bcEmp);
    // The bill's depot is the one chosen, or 1.
    const int d = bcDepot->ListIndex();
    intDCode = d >= 0 && bcDepot->ItemData(d) > 0 ? qint16(bcDepot->ItemData(d)) : qint16(1);
}

QString frmPOS::chosenCode(BCombo* list) const {
    const int i = list->ListIndex();
    return i >= 0 ? list->ItemText(i).trimmed() : QString();
}

bool frmPOS::fnLocateBill(bool reopen, const QString& billNo) {
    try {
        // A list read again stands on its first bill.
        if (reopen) {
            bills_ = store_.billNumbers();
            billPos_ = 0;
        }
        if (billNo.trimmed().isEmpty()) {
            billPos_ = int(bills_.size());
        } else {
            const int from = billPos_ < bills_.size() ? 0 : int(bills_.size());
            billPos_ = int(bills_.size());
            for (int i = from; i < bills_.size(); ++i)
                if (QString::number(bills_[i]) == billNo.trimmed()) {
                    billPos_ = i;
                    break;
                }
        }
        return billPos_ < bills_.size();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e) + QStringLiteral("\nError while navigation"), MsgBox::Exclamation, kProductName, this);
        billPos_ = int(bills_.size());
        return false;
    }
}

std::optional<ChargedTaxes> frmPOS::chargedTaxes(int gridRow) const {
    if (gridRow < 1 || gridRow > lines_.size()) return std::nullopt;
    const PosLine& l = lines_[gridRow - 1];
    ChargedTaxes c;
    for (int i = 0; i < 3; ++i) {
        c.taxPercent[i] = l.taxPct[i];
        c.tax[i] = l.tax[i];
    }
    c.vatPercent = l.vatPct;
    c.vatAmount = l.vat;
    c.cessPercent = l.cessPct;
    c.cessAmount = l.cess;
    c.discPercent = l.tradePct;
    c.discount = l.tradeDisc;
    c.total = l.totalTax;
    c.cf = l.cf;
    c.salesRate = l.salesRate;
    c.salesRate2 = l.salesRate2;
    c.ptr = l.ptr;
    return c;
}

std::optional<ChargedLines::LineColumns> frmPOS::lineColumns() const {
    return LineColumns{cCode, cName, cBatch, cQty, -1, cPacking, cRate, cTradeDisc, cMrp, cAmount};
}
