#include "purchase/frmNewPurchaseInvoice.h"

#include "core/stock/ExpiryMonths.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/books/LedgerBalances.h"
#include "core/hooks/LookupList.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "core/controls/OleColor.h"
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/Recordset.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
#include "core/stock/StockMovements.h"
#include "core/stock/TaxLookups.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "printing/BarcodeLabels.h"
#include "printing/LayoutChoice.h"
#include "purchase/PurchaseGridLines.h"
#include "purchase/PurchaseParties.h"
#include "core/books/BudgetQuestion.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/db/ErrorText.h"
#include "core/hooks/PrintHook.h"
#include "core/numbers/Rounding.h"
#include "shell/frmGetdetails.h"

#include <QAction>
#include <QApplication>
#include <climits>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QScopeGuard>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace PurchaseGridLines;

namespace {

// The item columns the cell editors open on, in the order Enter walks them.
const QList<int> kEntryColumns = {Code, Batch, Expiry, Qty, Free, Disc, PurRate, SalesRate, Mrp, Packing, Cf};
bool isTextColumn(int c) {
    return c == Code || c == Packing;
}

QLineEdit* totalBox(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setText(QStringLiteral("0.00"));
    return e;
}

frmNewPurchaseInvoice::LayoutChooser& layoutChooser() {
    static frmNewPurchaseInvoice::LayoutChooser c = [](QWidget* parent, const QString& filter,
                                                       const QString& folder) {
        return LayoutChoice::standardDialog(parent, folder, filter, QString());
    };
    return c;
}

int leadingInt(const QString& text) {
    return int(std::clamp<qint64>(qint64(Money::fromLeadingNumber(text).toDouble()), INT_MIN, INT_MAX));
}

void showError(const std::exception& e) {
    MsgBox::show(QString::fromUtf8(e.what()), MsgBox::OkOnly);
}

} // namespace

frmNewPurchaseInvoice::frmNewPurchaseInvoice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmNewPurchaseInvoice"));
    buildUi();
    applyMode();
    // The distributor row shows only while any supplier may be chosen, from the start as at each activation.
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, bcSuplier, cmdSupplier})
        w->setVisible(gBlnAnySupplier);
    if (gConn.isOpen()) FillPickers();
    ApplyColWidths();
    connect(this, &frmNewPurchaseInvoice::showRecordRequested, this, [this] { ShowRecord(false); });
    connect(this, &frmNewPurchaseInvoice::loadReceiptRequested, this, [this] {
        txtPENo->setText(QStringLiteral("0"));
        LoadMR();
        blnGridLocked = false;
    });
    connect(this, &frmNewPurchaseInvoice::loadEstimationRequested, this,
            [this] { LoadViaEstimation(strType_ == QLatin1String("PR") ? QStringLiteral("PI") : QStringLiteral("PP")); });
    EnableTab(false);
    // Entries not saved are asked about before the window closes, clears or shows another document.
    UnsavedEntries::watch(this, {[this] { return entriesText(); }, [this] { CmdSave_Click(); },
                                 [this] { return TxtVNo->text(); }, [this](const QString& n) { TxtVNo->setText(n); }});
}

void frmNewPurchaseInvoice::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (centred_) return;
    centred_ = true;
    sbCentreForm(this);
}

bool frmNewPurchaseInvoice::validgrid(int) const { return true; }

void frmNewPurchaseInvoice::DisableGrid() {
    blnGridLocked = true;
    flxProd->setCursor(Qt::ForbiddenCursor);
}

void frmNewPurchaseInvoice::ProdNewRow() {
    const int row = flxProd->Rows();
    flxProd->setRows(row + 1);
    flxProd->setRow(row);
    flxProd->setTextMatrix(row, SlNo, QString::number(row));
    flxProd->setTextMatrix(row, Mark, QStringLiteral("x"));
    flxProd->setCol(Code);
}

void frmNewPurchaseInvoice::ProdDeleteRow() {
    blnGridLocked = true;
    prodEditorOpen_ = false;
    for (QWidget* editor : std::initializer_list<QWidget*>{TxtCode, dpExpiry, ntxtcomn, bcBatch}) editor->hide();
    blnGridLocked = false;
    const int current = flxProd->Row();
    int back = current == flxProd->Rows() - 1 ? current - 1 : flxProd->TextMatrix(current, SlNo).trimmed().toInt();
    if (flxProd->Rows() != 2) {
        flxProd->RemoveItem(current);
    } else {
        flxProd->setRows(3);
        flxProd->RemoveItem(1);
        flxProd->setCol(Code);
        ++back;
    }
    back = std::clamp(back, 1, flxProd->Rows() - 1);
    flxProd->setRow(back);
    prodEnterCell();
}

void frmNewPurchaseInvoice::EnableTab(bool on) {
    const Qt::FocusPolicy policy = on ? Qt::StrongFocus : Qt::ClickFocus;
    for (QWidget* w : std::initializer_list<QWidget*>{flxadjust, cboaddless, ntxtadamt}) w->setFocusPolicy(policy);
}

namespace {
// The stored width keys of item columns 2 to 15.
const char* const kWidthKeys[] = {"Code",    "PName",     "Batch", "Expiry",  "Quantity", "Free", "Discount",
                                  "PurRate", "SalesRate", "MRP",   "Packing", "CF",       "Tax",  "NetAmt"};
const QString kWidthSection = QStringLiteral("Purchase Invoice");
} // namespace

void frmNewPurchaseInvoice::ApplyColWidths() {
    for (int c = Code; c <= Amount; ++c) {
        const double stored = GiveColWidth(kWidthSection, QString::fromLatin1(kWidthKeys[c - Code]));
        if (stored > 0) flxProd->setColWidth(c, int(stored));
    }
    if (!gPurFree) flxProd->setColWidth(Free, 0);
    if (!gTaxApplicable) {
        flxProd->setColWidth(Tax, 0);
        txttottax->hide();
    }
}

void frmNewPurchaseInvoice::SaveGridLayout() {
    for (int c = Code; c <= Amount; ++c)
        sbSaveColWidths(kWidthSection, QString::fromLatin1(kWidthKeys[c - Code]), flxProd->ColWidth(c));
}

QString frmNewPurchaseInvoice::printSettingKey() const {
    return strType_ == QLatin1String("PR")   ? QStringLiteral("PReturn")
           : strType_ == QLatin1String("PP") ? QStringLiteral("PEstim")
                                             : QStringLiteral("PInvoice");
}

void frmNewPurchaseInvoice::closeEvent(QCloseEvent* e) {
    if (detailsWindow_) detailsWindow_->close();
    try {
        SaveGridLayout();
        sbSaveChkSetting(chkPrint, printSettingKey());
        if (strType_ == QLatin1String("PI")) sbSaveChkSetting(chkBarCode, QStringLiteral("BCPInvoice"));
    } catch (const std::exception& ex) {
        showError(ex);
    }
    QWidget::closeEvent(e);
}

bool frmNewPurchaseInvoice::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(e);
}

void frmNewPurchaseInvoice::Form_Activate() {
    vDate = QDate::currentDate();
    applyCurrency();
    // The supplier's choice stays as the user left it.
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, bcSuplier, cmdSupplier})
        w->setVisible(gBlnAnySupplier);
    const bool notEstimation = strType_ != QLatin1String("PP");
    Label2->setVisible(notEstimation && gBlnPurInvoiceNo);
    txtInvNo->setVisible(notEstimation && gBlnPurInvoiceNo);
    Label11->setVisible(notEstimation && gBlnPurDue);
    txtDueDays->setVisible(notEstimation && gBlnPurDue);
    if (blnSupplierAdded) {
        // A distributor may have been added meanwhile: list it, keeping the choice made.
        blnSupplierAdded = false;
        const int chosen = bcSuplier->ListIndex();
        const QString code = chosen >= 0 ? bcSuplier->ItemText(chosen) : QString();
        try {
            bcSuplier->Clear();
            for (const PurchaseParties::Item& it : PurchaseParties::distributorItems(gConn)) {
                bcSuplier->AddItem(it.name);
                bcSuplier->setItemText(bcSuplier->ListCount() - 1, it.code);
            }
            if (!code.isEmpty()) bcSuplier->setListIndex(bcSuplier->ItemTextIndex(code));
        } catch (const std::exception& ex) {
            showError(ex);
        }
    }
}

void frmNewPurchaseInvoice::applyCurrency() {
    if (!gBlnMultiCurrency) {
        CurrencyCvtr_->hide();
        fraCur->hide();
        return;
    }
    CurrencyCvtr_->show();
    if (gConn.isOpen() && CurrencyCvtr_->ListCount() == 0) {
        try {
            CurrencyCvtr_->Connect(gConn);
        } catch (const std::exception& ex) {
            showError(ex);
        }
    }
    fraCur->show();
}

void frmNewPurchaseInvoice::feedCurrency() {
    CurrencyCvtr_->setLocalCurrencyCode(gLocalCurrency);
    CurrencyCvtr_->setLocalCurrencyAmt(Money::fromLeadingNumber(txtgrndtot->text()));
}

void frmNewPurchaseInvoice::windowKeyDown(int& key, int shift) {
    QWidget* f = QApplication::focusWidget();
    auto within = [f](QWidget* w) { return w && f && (f == w || w->isAncestorOf(f)); };
    if (key == KeyCodes::vbKeyReturn && shift == 0 && f && !qobject_cast<QPushButton*>(f)) {
        // The cell editors, the number boxes and the remarks act on Enter themselves.
        bool own = false;
        for (QWidget* w : std::initializer_list<QWidget*>{bcBatch, TxtCode, dpExpiry, ntxtcomn, cboaddless, txtAccount,
                                                          ntxtadamt, TxtVNo, txtMRNo, txtPENo, txtRmk})
            own = own || within(w);
        if (!own && isAncestorOf(f)) sbSendTab();
    }
    sbKeyNavigate(key, this, shift);
}

void frmNewPurchaseInvoice::jumpToGrid() {
    if (!flxProd->isEnabled()) return;
    if (SSpro->currentIndex() != 0) SSpro->setCurrentIndex(0);
    const int row = std::max(1, flxProd->Row());
    if (blnGridLocked) {
        flxProd->setCol(Code); // a shown document: the cell, no editor
        return;
    }
    flxProd->setFocus();
    moveProd(row, Code);
}

void frmNewPurchaseInvoice::showPartyAddress() {
    const int i = bcPartyAcc->ListIndex();
    if (i < 0) return;
    try {
        if (const auto d = PurchaseParties::ledgerDetails(gConn, bcPartyAcc->ItemText(i)))
            lbladrsdisply->setText(d->address);
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmNewPurchaseInvoice::newLedgerStored(const QString& code, const QString& name) {
    int at = bcPartyAcc->ItemTextIndex(code);
    if (at < 0) {
        bcPartyAcc->AddItem(name);
        at = bcPartyAcc->ListCount() - 1;
        bcPartyAcc->setItemText(at, code);
    }
    bcPartyAcc->setListIndex(at);
    partyLeft();
}

void frmNewPurchaseInvoice::afterNewLedger() {
    activateWindow();
    raise();
    if (txtRmk->isEnabled()) txtRmk->setFocus();
}

void frmNewPurchaseInvoice::applyMenuAvailability() {
    QWidget* main = WindowRegistry::mainWindow();
    // The main window hides the items the user has no right to.
    auto menuShown = [main](const char* name) {
        auto* item = main ? main->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
        return item && item->isVisible();
    };
    newPartyAllowed_ = menuShown("mnuAccount");
    cmdNewParty->setEnabled(newPartyAllowed_ && CmdSave->isEnabled());
    cmdNewProd->setVisible(menuShown("mnuProductBatch"));
    cmdNewParty->setVisible(strType_ == QLatin1String("PI") && menuShown("mnuMaster"));
}

void frmNewPurchaseInvoice::buildUi() {
    auto* top = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    top->addLayout(header);
    header->addWidget(new QLabel(QStringLiteral("Voucher No"), this), 0, 0);
    TxtVNo = new QLineEdit(this);
    TxtVNo->setObjectName(QStringLiteral("TxtVNo"));
    auto* vnoBox = new QHBoxLayout;
    vnoBox->setSpacing(0);
    vnoBox->addWidget(TxtVNo);
    header->addLayout(vnoBox, 0, 1);
    // The up-down beside the number: its two clicks step through the saved documents.
    udVoucher = new QWidget(this);
    udVoucher->setObjectName(QStringLiteral("udVoucher"));
    auto* ud = new QVBoxLayout(udVoucher);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    for (QToolButton** b : {&udVoucherUp, &udVoucherDown}) {
        *b = new QToolButton(udVoucher);
        (*b)->setArrowType(b == &udVoucherUp ? Qt::UpArrow : Qt::DownArrow);
        (*b)->setObjectName(b == &udVoucherUp ? QStringLiteral("udVoucherUp") : QStringLiteral("udVoucherDown"));
        (*b)->setFocusPolicy(Qt::NoFocus);
        (*b)->setFixedHeight(12);
        ud->addWidget(*b);
    }
    vnoBox->addWidget(udVoucher);
    connect(udVoucherUp, &QToolButton::clicked, this, [this] {
        TxtVNo->setEnabled(true);
        stepVoucher(1);
    });
    connect(udVoucherDown, &QToolButton::clicked, this, [this] {
        if (leadingInt(TxtVNo->text()) <= 1) return;
        TxtVNo->setEnabled(true);
        TxtVNo->setFocusPolicy(Qt::ClickFocus); // out of the tab order from now on
        stepVoucher(-1);
    });
    header->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 2);
    dtpDate = new DatePicker(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setValue(QDate::currentDate());
    header->addWidget(dtpDate, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("MR. No"), this), 0, 4);
    txtMRNo = new QLineEdit(this);
    txtMRNo->setObjectName(QStringLiteral("txtMRNo"));
    txtMRNo->setToolTip(QStringLiteral("Enter material receipt no."));
    header->addWidget(txtMRNo, 0, 5);
    lblPE = new QLabel(QStringLiteral("Est. No:"), this);
    lblPE->setObjectName(QStringLiteral("lblPE"));
    header->addWidget(lblPE, 0, 6);
    txtPENo = new QLineEdit(this);
    txtPENo->setObjectName(QStringLiteral("txtPENo"));
    header->addWidget(txtPENo, 0, 7);
    lblCancel = new QLabel(QStringLiteral("Canceled Bill"), this);
    lblCancel->setObjectName(QStringLiteral("lblCancel"));
    lblCancel->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblCancel->hide();
    header->addWidget(lblCancel, 0, 8);

    auto* party = new QGridLayout;
    top->addLayout(party);
    auto pickerRow = [&](int row, const char* caption, BCombo*& picker, const char* name,
                         QPushButton** button, const char* buttonName, const QString& tip) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        if (row == 1) Label5 = label;
        party->addWidget(label, row, 0);
        picker = new BCombo(this);
        picker->setObjectName(QString::fromLatin1(name));
        party->addWidget(picker, row, 1);
        if (button) {
            *button = new QPushButton(QStringLiteral("..."), this);
            (*button)->setObjectName(QString::fromLatin1(buttonName));
            (*button)->setToolTip(tip);
            party->addWidget(*button, row, 2);
        }
    };
    pickerRow(0, "* Cash/ Supplier A/c", bcPartyAcc, "bcPartyAcc", &cmdNewParty, "cmdNewParty",
              QStringLiteral("Click to create a new party"));
    pickerRow(1, "* Distributor", bcSuplier, "bcSuplier", &cmdSupplier, "cmdSupplier", QString());
    pickerRow(2, "Depot", bcDepot, "bcDepot", nullptr, nullptr, QString());
    Label11 = new QLabel(QStringLiteral("Due Days"), this);
    party->addWidget(Label11, 0, 3);
    txtDueDays = new QLineEdit(this);
    txtDueDays->setObjectName(QStringLiteral("txtDueDays"));
    txtDueDays->setToolTip(QStringLiteral("Enter due days"));
    party->addWidget(txtDueDays, 0, 4);
    Label2 = new QLabel(QStringLiteral("Party's Voucher No"), this);
    party->addWidget(Label2, 3, 0);
    txtInvNo = new QLineEdit(this);
    txtInvNo->setObjectName(QStringLiteral("txtInvNo"));
    txtInvNo->setToolTip(QStringLiteral("Enter invoice number"));
    txtInvNo->setMaxLength(15);
    party->addWidget(txtInvNo, 3, 1);
    party->addWidget(new QLabel(QStringLiteral("Remarks"), this), 3, 3);
    txtRmk = new QLineEdit(this);
    txtRmk->setObjectName(QStringLiteral("txtRmk"));
    txtRmk->setToolTip(QStringLiteral("Enter remarks"));
    txtRmk->setMaxLength(255);
    party->addWidget(txtRmk, 3, 4);
    party->addWidget(new QLabel(QStringLiteral("DL No1 :"), this), 1, 3);
    lbldlno1 = new QLabel(QStringLiteral("-"), this);
    lbldlno1->setObjectName(QStringLiteral("lbldlno1"));
    party->addWidget(lbldlno1, 1, 4);
    party->addWidget(new QLabel(QStringLiteral("DL No2 :"), this), 2, 3);
    lbldlno2 = new QLabel(QStringLiteral("-"), this);
    lbldlno2->setObjectName(QStringLiteral("lbldlno2"));
    party->addWidget(lbldlno2, 2, 4);
    fradrs = new QFrame(this);
    fradrs->setObjectName(QStringLiteral("fradrs"));
    static_cast<QFrame*>(fradrs)->setFrameShape(QFrame::Box);
    auto* adrs = new QVBoxLayout(fradrs);
    lbladrsdisply = new QLabel(QStringLiteral("Address"), fradrs);
    lbladrsdisply->setObjectName(QStringLiteral("lbladrsdisply"));
    lbladrsdisply->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    adrs->addWidget(lbladrsdisply);
    party->addWidget(fradrs, 0, 5, 3, 1);
    fradrs->hide();
    cmdNewProd = new QPushButton(QStringLiteral("&New Product"), this);
    cmdNewProd->setObjectName(QStringLiteral("cmdNewProd"));
    cmdNewProd->setToolTip(QStringLiteral("Click to add new products (Alt+N)"));
    party->addWidget(cmdNewProd, 2, 2);
    connect(bcPartyAcc, &BCombo::Validate, this, [this](bool&) { partyLeft(); });
    connect(bcPartyAcc, &BCombo::Click, this, &frmNewPurchaseInvoice::showPartyAddress);
    connect(bcPartyAcc, &BCombo::GotFocus, this, [this] { fradrs->show(); });
    connect(bcPartyAcc, &BCombo::LostFocus, this, [this] { fradrs->hide(); });
    for (BCombo* picker : {bcPartyAcc, bcSuplier, bcDepot})
        connect(picker, &BCombo::KeyDown, this, [this](int& code, int&) {
            if (code == KeyCodes::vbKeyF1 + 7) jumpToGrid();
        });
    // New Party and New Product open their masters, which check their own rights.
    connect(cmdNewParty, &QPushButton::clicked, this, [this] {
        QWidget* accounts = NewLedgerHandBack::open(this, true);
        if (!accounts) {
            MsgBox::show(QStringLiteral("This window is not available."), MsgBox::Information, fnAppTitle(), this);
            return;
        }
        accounts->show();
        accounts->raise();
    });
    connect(cmdSupplier, &QPushButton::clicked, this, [this] {
        blnSupplierAdded = true;
        openMaster(QStringLiteral("frmDistributor"), -1);
    });
    connect(cmdNewProd, &QPushButton::clicked, this,
            [this] { openMaster(QStringLiteral("frmProductBatch"), 1); });

    SSpro = new QTabWidget(this);
    SSpro->setObjectName(QStringLiteral("SSpro"));
    top->addWidget(SSpro, 1);
    auto* prodPage = new QWidget(SSpro);
    auto* prodLayout = new QVBoxLayout(prodPage);
    flxProd = new FlexGrid(prodPage);
    flxProd->setObjectName(QStringLiteral("flxProd"));
    prodLayout->addWidget(flxProd);
    lblgetdet = new QPushButton(QStringLiteral("Get Details"), prodPage);
    lblgetdet->setObjectName(QStringLiteral("lblgetdet"));
    lblgetdet->setFlat(true);
    lblgetdet->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
    auto* under = new QHBoxLayout;
    prodLayout->addLayout(under);
    under->addWidget(lblgetdet, 0, Qt::AlignLeft);
    lblstkqty = new QLabel(prodPage);
    lblstkqty->setObjectName(QStringLiteral("lblstkqty"));
    lbllstslrate = new QLabel(QStringLiteral("Last Purchase Rate : "), prodPage);
    lbllstslrate->setObjectName(QStringLiteral("lbllstslrate"));
    under->addStretch();
    under->addWidget(lblstkqty);
    under->addWidget(lbllstslrate);
    connect(lblgetdet, &QPushButton::clicked, this, &frmNewPurchaseInvoice::lblgetdet_Click);
    SSpro->addTab(prodPage, QStringLiteral("Prod&uct"));
    auto* adjPage = new QWidget(SSpro);
    auto* adjLayout = new QVBoxLayout(adjPage);
    flxadjust = new FlexGrid(adjPage);
    flxadjust->setObjectName(QStringLiteral("flxadjust"));
    adjLayout->addWidget(flxadjust);
    SSpro->addTab(adjPage, QStringLiteral("&Adjustment"));

    // Cell editors, laid over the current cell while it is edited.
    TxtCode = new QLineEdit(prodPage);
    TxtCode->setObjectName(QStringLiteral("TxtCode"));
    bcBatch = new BCombo(prodPage);
    bcBatch->setObjectName(QStringLiteral("bcBatch"));
    bcBatch->hide();
    // Enter (after the list has taken its entry), Shift+Enter and Shift+Delete.
    connect(bcBatch, &BCombo::KeyDown, this, [this](int& code, int& shift) {
        const Qt::KeyboardModifiers mods = shift == 1 ? Qt::ShiftModifier : Qt::NoModifier;
        if (code == 13 || (code == 46 && shift == 1)) {
            const int key = code == 13 ? int(Qt::Key_Return) : int(Qt::Key_Delete);
            code = 0;
            prodEditorKey(key, mods);
        }
    });
    connect(bcBatch, &BCombo::Click, this, &frmNewPurchaseInvoice::batchChosen);
    connect(bcBatch, &BCombo::Validate, this, [this](bool&) { batchValidate(); });
    dpExpiry = new DatePicker(prodPage);
    dpExpiry->setObjectName(QStringLiteral("dpExpiry"));
    dpExpiry->setDisplayFormat(QStringLiteral("MMM/yyyy"));
    ntxtcomn = new NumericText(prodPage);
    ntxtcomn->setObjectName(QStringLiteral("ntxtcomn"));
    ntxtcomn->setNoNumberModifiers(true);
    cboaddless = new QComboBox(adjPage);
    cboaddless->setObjectName(QStringLiteral("cboaddless"));
    cboaddless->addItems({QStringLiteral("Add"), QStringLiteral("Less")});
    txtAccount = new QLineEdit(adjPage);
    txtAccount->setObjectName(QStringLiteral("txtAccount"));
    ntxtadamt = new NumericText(adjPage);
    ntxtadamt->setObjectName(QStringLiteral("ntxtadamt"));
    ntxtadamt->setNoNumberModifiers(true);
    for (QWidget* e :
         std::initializer_list<QWidget*>{TxtCode, ntxtcomn, dpExpiry, cboaddless, txtAccount, ntxtadamt}) {
        e->hide();
        e->installEventFilter(this);
    }
    ntxtcomn->Text1->installEventFilter(this);
    ntxtadamt->Text1->installEventFilter(this);
    connect(ntxtcomn, &NumericText::Change, this, [this] { blnCellEdited = true; });

    auto* totals = new QGridLayout;
    top->addLayout(totals);
    const QList<std::pair<const char*, QLineEdit**>> boxes = {
        {"Gross Amount", &txttotamt}, {"Total Disc.", &txttotdis}, {"Total Tax", &txttottax},
        {"Net Total", &txtnettot},    {"Adjustments", &txttotadj}, {"Add. Discount", &txtAddDis},
        {"Round Off", &txtroundamt},  {"Grand Total", &txtgrndtot}};
    const char* names[] = {"txttotamt", "txttotdis", "txttottax",   "txtnettot",
                           "txttotadj", "txtAddDis", "txtroundamt", "txtgrndtot"};
    for (int i = 0; i < boxes.size(); ++i) {
        totals->addWidget(new QLabel(QString::fromLatin1(boxes[i].first), this), i / 4 * 2, i % 4);
        *boxes[i].second = totalBox(this, names[i]);
        totals->addWidget(*boxes[i].second, i / 4 * 2 + 1, i % 4);
    }
    fraCur = new QGroupBox(QStringLiteral("Currency Conversion"), this);
    fraCur->setObjectName(QStringLiteral("fraCur"));
    auto* cur = new QVBoxLayout(fraCur);
    CurrencyCvtr_ = new CurrencyCvtr(fraCur);
    CurrencyCvtr_->setObjectName(QStringLiteral("CurrencyCvtr"));
    cur->addWidget(CurrencyCvtr_);
    totals->addWidget(fraCur, 0, 4, 4, 1);
    fraCur->hide();
    connect(CurrencyCvtr_, &CurrencyCvtr::ComboClick, this, &frmNewPurchaseInvoice::feedCurrency);
    connect(CurrencyCvtr_, &CurrencyCvtr::Click, this, &frmNewPurchaseInvoice::feedCurrency);
    txtAddDis->setReadOnly(false);
    txtAddDis->clear();
    txtAddDis->installEventFilter(this);
    lbltaxableamt = new QLabel(this);
    lbltaxableamt->setObjectName(QStringLiteral("lbltaxableamt"));
    lblnontaxableamt = new QLabel(this);
    lblnontaxableamt->setObjectName(QStringLiteral("lblnontaxableamt"));
    lbltaxableamt->hide();
    lblnontaxableamt->hide();

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    chkPrint = new QCheckBox(QStringLiteral("Print Bill while sa&ving"), this);
    chkPrint->setObjectName(QStringLiteral("chkPrint"));
    chkBarCode = new QCheckBox(QStringLiteral("Print Barcode &while saving"), this);
    chkBarCode->setObjectName(QStringLiteral("chkBarCode"));
    buttons->addWidget(chkPrint);
    buttons->addWidget(chkBarCode);
    cmdedit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdedit->setObjectName(QStringLiteral("cmdedit"));
    cmdedit->setEnabled(false);
    buttons->addWidget(cmdedit);
    connect(cmdedit, &QPushButton::clicked, this, &frmNewPurchaseInvoice::cmdedit_Click);
    auto button = [&](QPushButton*& b, const char* caption, const char* name, const char* tip) {
        b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        if (tip) b->setToolTip(QString::fromLatin1(tip));
        b->setEnabled(false);
        buttons->addWidget(b);
    };
    button(cmdBarCode, "Ba&rcode", "cmdBarCode", "Print barcode labels (Alt+R)");
    button(cmdBillCancel, "Cancel &Bill", "cmdBillCancel", nullptr);
    button(CmdSave, "&Save", "CmdSave", nullptr);
    button(CmdPrint, "&Print Bill", "CmdPrint", "Print Voucher (Alt+P)");
    CmdSave->setEnabled(true);
    connect(CmdSave, &QPushButton::clicked, this, &frmNewPurchaseInvoice::CmdSave_Click);
    connect(cmdBillCancel, &QPushButton::clicked, this, &frmNewPurchaseInvoice::cmdBillCancel_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmNewPurchaseInvoice::CmdPrint_Click);
    connect(cmdBarCode, &QPushButton::clicked, this, &frmNewPurchaseInvoice::cmdBarCode_Click);
    CmdClear = new QPushButton(QStringLiteral("&Clear"), this);
    CmdClear->setObjectName(QStringLiteral("CmdClear"));
    CmdClear->setToolTip(QStringLiteral("Clear Voucher (Alt+C)"));
    cmdclose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    cmdclose->setToolTip(QStringLiteral("Close the form(Alt+L)"));
    buttons->addStretch();
    buttons->addWidget(CmdClear);
    buttons->addWidget(cmdclose);
    connect(CmdClear, &QPushButton::clicked, this, &frmNewPurchaseInvoice::onClear);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);

    prepare(*flxProd, kItemFormat, DiscType);
    prepare(*flxadjust, kAdjustFormat);
    flxProd->setTextMatrix(1, Mark, QStringLiteral("x"));
    flxadjust->setTextMatrix(1, AdjMark, QStringLiteral("x"));
    TxtVNo->installEventFilter(this);
    txtMRNo->installEventFilter(this);
    txtPENo->installEventFilter(this);
    flxProd->setRow(1);
    flxProd->setCol(Code);
    flxadjust->setRow(1);
    flxadjust->setCol(AddLess);
    connect(flxProd, &FlexGrid::EnterCell, this, &frmNewPurchaseInvoice::prodEnterCell);
    connect(flxProd, &FlexGrid::LeaveCell, this, &frmNewPurchaseInvoice::prodLeaveCell);
    connect(flxProd, &FlexGrid::Click, this, &frmNewPurchaseInvoice::prodEnterCell);
    connect(flxadjust, &FlexGrid::EnterCell, this, &frmNewPurchaseInvoice::adjustEnterCell);
    connect(flxadjust, &FlexGrid::LeaveCell, this, &frmNewPurchaseInvoice::adjustLeaveCell);
    connect(flxadjust, &FlexGrid::Click, this, &frmNewPurchaseInvoice::adjustEnterCell);
    connect(SSpro, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1) {
            adjustEnterCell();
            return;
        }
        // Back on the lines: their Code cell, the adjustment editors put away.
        cboaddless->hide();
        ntxtadamt->hide();
        adjustEditorOpen_ = false;
        if (blnGridLocked) return;
        flxProd->setFocus();
        moveProd(std::max(1, flxProd->Row()), Code);
    });
    connect(txtRmk, &QLineEdit::returnPressed, this, [this] {
        // Enter in the remarks leads into the lines.
        if (!flxProd->isEnabled() || blnGridLocked) return;
        if (SSpro->currentIndex() != 0) SSpro->setCurrentIndex(0);
        flxProd->setFocus();
        moveProd(std::max(1, flxProd->Row()), Code);
    });
    KeyPreview::install(this, [this](int& key, int shift) { windowKeyDown(key, shift); });
    KeyPreview::onRelease(this, KeyCodes::vbKeyF1 + 6, [this] { chooseDefaultLayout(); });  // F7, on its release
}

void frmNewPurchaseInvoice::setStrType(const QString& type) {
    strType_ = type;
    applyMode();
}

void frmNewPurchaseInvoice::applyMode() {
    const QString t = strType_;
    if (t == QLatin1String("PI"))
        setWindowTitle(QStringLiteral("Purchase Invoice"));
    else if (t == QLatin1String("PR"))
        setWindowTitle(QStringLiteral("Purchase Return"));
    else if (t == QLatin1String("PP"))
        setWindowTitle(QStringLiteral("Purchase Estimation"));
    else
        return;
    gDetailsType = t;
    lblPE->setVisible(t != QLatin1String("PP"));
    txtPENo->setVisible(t != QLatin1String("PP"));
    lblPE->setText(t == QLatin1String("PR") ? QStringLiteral("PI No.") : QStringLiteral("Est. No:"));
    txtMRNo->setVisible(t == QLatin1String("PI"));
    SSpro->setTabEnabled(1, t != QLatin1String("PP"));
    txttotadj->setVisible(t != QLatin1String("PP"));
    const bool invoice = t == QLatin1String("PI");
    chkBarCode->setVisible(invoice);
    try {
        sbGetChkSetting(chkPrint, printSettingKey());
        if (invoice) sbGetChkSetting(chkBarCode, QStringLiteral("BCPInvoice"));
    } catch (const std::exception& e) {
        showError(e);
    }
    const QString section = colourSection(t);
    for (FlexGrid* g : {flxProd, flxadjust}) {
        g->setForeColor(OleColor::toColor(gridColour(section, QStringLiteral("FC"), OleColor::WindowText)));
        g->setBackColor(
            OleColor::toColor(gridColour(section, QStringLiteral("BC"), OleColor::WindowBackground)));
        g->setGridColor(
            OleColor::toColor(gridColour(section, QStringLiteral("Grid"), OleColor::rgb(192, 192, 192))));
    }
    applyMenuAvailability();
    proposeVoucherNumber();
}

void frmNewPurchaseInvoice::proposeVoucherNumber() {
    if (!gConn.isOpen()) return;
    try {
        TxtVNo->setText(QString::number(PurchaseVoucherNumbers::nextVoucherNumber(gConn, strType_)));
        TxtVNo->selectAll();
    } catch (const std::exception& e) {
        showError(e);
    }
}

// ---- item grid -------------------------------------------------------------------

void frmNewPurchaseInvoice::placeOver(FlexGrid* grid, QWidget* editor) {
    Twips::Move(editor, Twips::Left(grid) + grid->CellLeft(), Twips::Top(grid) + grid->CellTop(),
                grid->CellWidth(), grid->CellHeight());
    editor->raise();
    editor->show();
    editor->setFocus();
}

bool frmNewPurchaseInvoice::fromReceiptKeeps(int col) const {
    // A line loaded from a material receipt keeps its product, batch and packing.
    return !Money::fromLeadingNumber(txtMRNo->text()).isZero() &&
           (col == Code || col == Product || col == Batch || col == Packing || col == Cf);
}

void frmNewPurchaseInvoice::prodEnterCell() {
    if (blnGridLocked || flxProd->Row() < 1) return;
    const int row = flxProd->Row(), col = flxProd->Col();
    if (fromReceiptKeeps(col)) return;
    if (flxProd->TextMatrix(row, Code).trimmed().isEmpty())
        flxProd->setTextMatrix(row, Mark, QStringLiteral("x"));
    if (col == Code || col == Product) {
        strOldCode = flxProd->TextMatrix(row, Code);
        blnHadCode = !strOldCode.isEmpty();
    }
    if (col == Product) {
        pickProduct();
        return;
    }
    if (!kEntryColumns.contains(col)) return;
    prodEditorOpen_ = true;
    if (col == Batch) {
        try {
            sbFillBatches(gConn, flxProd->TextMatrix(row, Code).trimmed(), dtpDate->Value(), *bcBatch, false,
                          true);
        } catch (const std::exception& e) {
            showError(e);
        }
        bcBatch->setText(flxProd->TextMatrix(row, Batch));
        batchRow_ = row;
        placeOver(flxProd, bcBatch);
        showLastRate(QString());
    } else if (col == Expiry) {
        const QDate typed = QLocale::c().toDate(flxProd->TextMatrix(row, Expiry), QStringLiteral("MMM/yyyy"));
        dpExpiry->setValue(typed.isValid() ? typed : QDate::currentDate());
        placeOver(flxProd, dpExpiry);
    } else if (isTextColumn(col)) {
        TxtCode->setText(flxProd->TextMatrix(row, col));
        placeOver(flxProd, TxtCode);
        TxtCode->selectAll();
    } else {
        const bool edited = blnCellEdited;
        ntxtcomn->setText(flxProd->TextMatrix(row, col));
        blnCellEdited = edited; // opening the editor types nothing
        if (col == Qty || col == Free) dblOldValue = Quantity::fromLeadingNumber(ntxtcomn->Text());
        placeOver(flxProd, ntxtcomn);
    }
}

void frmNewPurchaseInvoice::pickProduct() {
    const int row = flxProd->Row();
    ProductLookup* list = gProductCache();
    if (!list) return;
    list->MoveMe(int(std::lround(GiveCellLeft(flxProd))), int(std::lround(GiveCellTop(flxProd) - 25)), 915);
    list->Show();
    const QVariant code = list->GetSelectedCode();
    const QVariant name = list->GetSelectedName();
    if (!code.isNull()) flxProd->setTextMatrix(row, Code, code.toString());
    if (!name.isNull()) flxProd->setTextMatrix(row, Product, name.toString());
    if (code.isNull() && name.isNull()) {
        // Esc: the line stays as it was.
        if (CmdSave->isEnabled()) CmdSave->setFocus();
        return;
    }
    prodEditorOpen_ = true; // leaving the cell takes the product
    moveProd(row, Batch);
}

void frmNewPurchaseInvoice::showLastRate(const QString& batch) {
    const int party = bcPartyAcc->ListIndex();
    try {
        const Money last = GiveLastRate(gConn, strType_, flxProd->TextMatrix(flxProd->Row(), Code),
                                        party < 0 ? QString() : bcPartyAcc->ItemText(party), batch);
        lbllstslrate->setText(QStringLiteral("Last Purchase Rate : ") + last.toString());
        lbllstslrate->show();
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmNewPurchaseInvoice::batchChosen() {
    const QString batch = bcBatch->Text();
    if (batch.isEmpty()) return;
    const int depot = bcDepot->ListIndex();
    try {
        if (depot >= 0) {
            lblstkqty->setText(GiveDepotStock(gConn, flxProd->TextMatrix(flxProd->Row(), Code), batch,
                                              qint16(bcDepot->ItemData(depot)))
                                   .toString());
            lblstkqty->show();
        }
    } catch (const std::exception& e) {
        showError(e);
    }
    showLastRate(batch);
}

void frmNewPurchaseInvoice::batchValidate() {
    const int row = batchRow_;
    if (!blnEditMode || row < 1 || row >= flxProd->Rows() || bcBatch->Text().trimmed().isEmpty()) return;
    try {
        if (findStoredBatch(gConn, flxProd->TextMatrix(row, Code), bcBatch->Text())) return;
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    // A batch typed new into a saved document: the line starts again from nothing.
    for (int c = Qty; c <= Mrp; ++c)
        flxProd->setTextMatrix(row, c, QStringLiteral("0"));
    flxProd->setTextMatrix(row, Packing, QStringLiteral("Single"));
    flxProd->setTextMatrix(row, Cf, QStringLiteral("1"));
    flxProd->setTextMatrix(row, Tax, QStringLiteral("0"));
    flxProd->setTextMatrix(row, Amount, QStringLiteral("0"));
}

void frmNewPurchaseInvoice::ClearItem(int row) {
    for (int c = Batch; c <= LastDiscPct; ++c)
        flxProd->setTextMatrix(row, c, QString());
}

void frmNewPurchaseInvoice::prodLeaveCell() {
    if (blnGridLocked || !prodEditorOpen_) return;
    prodEditorOpen_ = false;
    if (blnSkipLeaveCell) {
        // Left by Up or Down: the cell keeps its text and nothing is checked.
        blnSkipLeaveCell = false;
        for (QWidget* editor : std::initializer_list<QWidget*>{TxtCode, ntxtcomn, bcBatch, dpExpiry}) editor->hide();
        return;
    }
    const int row = flxProd->Row(), col = flxProd->Col();
    if (fromReceiptKeeps(col)) return;
    if (col == Product) {
        // The product picked from the list: a different one starts the line afresh.
        if (blnHadCode && flxProd->TextMatrix(row, Code) != strOldCode) ClearItem(row);
        try {
            GetProdDetails(row);
        } catch (const std::exception& e) {
            showError(e);
        }
        flxProd->setTextMatrix(row, Packing, QStringLiteral("Single"));
        flxProd->setTextMatrix(row, Cf, QStringLiteral("1"));
        recomputeLine(row);
        return;
    }
    const bool linked = !Money::fromLeadingNumber(txtMRNo->text()).isZero() ||
                        !Money::fromLeadingNumber(txtPENo->text()).isZero();
    if ((col == Qty && linked && Quantity::fromLeadingNumber(ntxtcomn->Text()) > dblOldValue) ||
        (col == Free && flxProd->ColWidth(Free) > 15 && !Money::fromLeadingNumber(txtMRNo->text()).isZero() &&
         !quantityAt(*flxProd, row, Free).isZero() &&
         quantityAt(*flxProd, row, Free) < Quantity::fromLeadingNumber(ntxtcomn->Text()))) {
        // No more than the receipt or the source document delivered.
        ntxtcomn->hide();
        MsgBox::show(QStringLiteral("Entered Quantity is Greater than Deliverd Quantity"), MsgBox::OkOnly,
                     windowTitle(), this);
        return;
    }
    QString typed = col == Expiry       ? QLocale::c().toString(dpExpiry->Value(), QStringLiteral("MMM/yyyy"))
                    : col == Batch      ? bcBatch->Text().trimmed()
                    : isTextColumn(col) ? TxtCode->text().trimmed()
                                        : ntxtcomn->Text().trimmed();
    if (col == Batch && typed.isEmpty()) typed = flxProd->TextMatrix(row, Batch).trimmed();
    TxtCode->hide();
    ntxtcomn->hide();
    bcBatch->hide();
    dpExpiry->hide();
    const QString before = flxProd->TextMatrix(row, col);
    if (col == Disc) {
        if (typed.endsWith(QLatin1Char('%'))) {
            // A percentage of the line: the cell keeps the worked amount.
            flxProd->setTextMatrix(row, DiscType, QStringLiteral("0"));
            flxProd->setTextMatrix(row, DiscAmt, typed.chopped(1));
            flxProd->setTextMatrix(row, LastDiscPct, typed.chopped(1));
        } else {
            if (typed.isEmpty())
                flxProd->setTextMatrix(row, Disc, QStringLiteral("0"));
            else if (Money::fromLeadingNumber(typed).isPositive())
                flxProd->setTextMatrix(row, Disc, typed);
            flxProd->setTextMatrix(row, DiscType, QStringLiteral("0"));
            flxProd->setTextMatrix(row, DiscAmt, flxProd->TextMatrix(row, Disc));
            flxProd->setTextMatrix(row, LastDiscPct, QStringLiteral("0"));
        }
        recomputeLine(row);
        return;
    }
    flxProd->setTextMatrix(row, col, typed);
    switch (col) {
    case Code:
        if (blnHadCode && typed != strOldCode) ClearItem(row);
        if (typed != before || flxProd->TextMatrix(row, Product).isEmpty()) acceptProduct(row);
        break;
    case Batch:
        FillBatchDetails(row);
        if (typed.isEmpty()) {
            for (int c : {int(Expiry), int(Free), int(Disc), int(PurRate)})
                flxProd->setTextMatrix(row, c, QString());
        } else {
            for (int c : {int(Free), int(Disc), int(PurRate)})
                if (flxProd->TextMatrix(row, c).trimmed().isEmpty())
                    flxProd->setTextMatrix(row, c, QStringLiteral("0"));
        }
        break;
    case Expiry:
        FillBatchDetails(row); // a stored batch keeps its own expiry
        if (flxProd->TextMatrix(row, Expiry) != before) {
            // A month already past is said when it is entered, not found at the save.
            const QDate month = QLocale::c().toDate(flxProd->TextMatrix(row, Expiry), QStringLiteral("MMM/yyyy"));
            if (month.isValid() && expiryMonthPast(month, QDate::currentDate()))
                MsgBox::show(QStringLiteral("The expiry month ") + flxProd->TextMatrix(row, Expiry) +
                                 QStringLiteral(" is already past."),
                             MsgBox::Information, windowTitle(), this);
        }
        break;
    case Free:
        if (typed.isEmpty()) flxProd->setTextMatrix(row, col, QStringLiteral("0"));
        break;
    case Packing:
        if (typed.isEmpty()) flxProd->setTextMatrix(row, Packing, QStringLiteral("Single"));
        if (flxProd->TextMatrix(row, Packing).toUpper() == QLatin1String("SINGLE")) singleUnitRates(row);
        break;
    case Cf: {
        const Quantity cf = Quantity::fromLeadingNumber(typed);
        if (typed.isEmpty() || cf.isZero() || cf == Quantity(1)) {
            flxProd->setTextMatrix(row, Cf, QStringLiteral("1"));
            flxProd->setTextMatrix(row, Packing, QStringLiteral("Single"));
            singleUnitRates(row);
        }
        break;
    }
    default:
        break;
    }
    if (flxProd->TextMatrix(row, col) != before || col == Code || col == Batch || col == Packing || col == Cf)
        recomputeLine(row);
}

void frmNewPurchaseInvoice::FillBatchDetails(int row) {
    const QString code = flxProd->TextMatrix(row, Code).trimmed();
    const QString batch = flxProd->TextMatrix(row, Batch).trimmed();
    if (code.isEmpty() || batch.isEmpty()) return;
    try {
        Recordset rs =
            gConn.openRecordset(QStringLiteral("SELECT expirydate, purrate, salesrate, MRP, cf, Packing "
                                               "FROM productbatch WHERE pcode = ? AND batchcode = ?"),
                                {code, batch});
        if (rs.eof()) return; // a new batch: the line keeps what is typed
        const QDate expiry = rs.value(QStringLiteral("expirydate")).toDate();
        if (expiry.isValid())
            flxProd->setTextMatrix(row, Expiry, QLocale::c().toString(expiry, QStringLiteral("MMM/yyyy")));
        flxProd->setTextMatrix(row, PurRate, rs.money(QStringLiteral("purrate")).toString(2));
        flxProd->setTextMatrix(row, SalesRate, rs.money(QStringLiteral("salesrate")).toString(2));
        flxProd->setTextMatrix(row, Mrp, rs.money(QStringLiteral("MRP")).toString(2));
        const QString packing = rs.text(QStringLiteral("Packing")).trimmed();
        flxProd->setTextMatrix(row, Packing, packing.isEmpty() ? QStringLiteral("Single") : packing);
        flxProd->setTextMatrix(row, Cf, rs.value(QStringLiteral("cf")).toString());
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmNewPurchaseInvoice::singleUnitRates(int row) {
    QList<PurchaseLine> lines = itemLines(*flxProd);
    const SingleUnitRates r =
        ComputeSingleRate(lines, flxProd->TextMatrix(row, Code), flxProd->TextMatrix(row, Batch));
    if (!r.found) return;
    if (r.purRate) flxProd->setTextMatrix(row, PurRate, r.purRate->roundedHalfAway(2).toString(2));
    if (r.salesRate) flxProd->setTextMatrix(row, SalesRate, r.salesRate->roundedHalfAway(2).toString(2));
    if (r.mrp) flxProd->setTextMatrix(row, Mrp, r.mrp->roundedHalfAway(2).toString(2));
    flxProd->setTextMatrix(row, Cf, QStringLiteral("1"));
}

void frmNewPurchaseInvoice::commitOpenEditors() {
    if (prodEditorOpen_) prodLeaveCell();
    if (adjustEditorOpen_) adjustLeaveCell();
}

void frmNewPurchaseInvoice::acceptProduct(int row) {
    const QString code = flxProd->TextMatrix(row, Code).trimmed();
    if (code.isEmpty()) {
        flxProd->setTextMatrix(row, Product, QString());
        return;
    }
    try {
        const QVariant name =
            gConn.scalar(QStringLiteral("SELECT pName FROM product WHERE pCode = ?"), {code});
        if (!name.isValid() || name.isNull() || name.toString().isEmpty()) {
            // Not a product: the line waits for one (Enter opens the product list).
            flxProd->setTextMatrix(row, Code, QString());
            flxProd->setTextMatrix(row, Product, QString());
            return;
        }
        flxProd->setTextMatrix(row, Product, name.toString());
        if (flxProd->TextMatrix(row, Packing).trimmed().isEmpty()) {
            flxProd->setTextMatrix(row, Packing, QStringLiteral("Single"));
            flxProd->setTextMatrix(row, Cf, QStringLiteral("1"));
        }
        GetProdDetails(row);
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmNewPurchaseInvoice::GetProdDetails(int row) {
    const QString code = flxProd->TextMatrix(row, Code).trimmed();
    const DatedSlabs slabs = purchaseSlabs(gConn, {code}, dtpDate->Value());
    if (const auto d = slabs.find(code, QStringLiteral("Discount"))) {
        flxProd->setTextMatrix(row, DiscType, QStringLiteral("0"));
        flxProd->setTextMatrix(row, DiscAmt, d->rate.toString());
        flxProd->setTextMatrix(row, Disc, d->rate.toString(2) + QLatin1Char('%'));
        flxProd->setTextMatrix(row, LastDiscPct, d->rate.toString(2));
    } else {
        for (int c : {int(DiscType), int(DiscAmt), int(LastDiscPct)})
            flxProd->setTextMatrix(row, c, QStringLiteral("0"));
    }
    const QList<std::pair<const char*, int>> kinds = {
        {"Tax1", Tax1Pct}, {"Tax2", Tax2Pct}, {"Tax3", Tax3Pct}, {"Vat", VatPct}};
    for (const auto& [kind, col] : kinds) {
        const auto s = slabs.find(code, QString::fromLatin1(kind));
        flxProd->setTextMatrix(row, col, s ? s->rate.toString() : QStringLiteral("0"));
    }
    flxProd->setTextMatrix(row, VatOn, QString::number(GiveVatOn(gConn, code, 1)));
}

void frmNewPurchaseInvoice::recomputeLine(int row) {
    PurchaseLine line = itemLine(*flxProd, row);
    const QString code = line.productCode.trimmed();
    if (!code.isEmpty() && !line.batchCode.trimmed().isEmpty() && line.purRate.isPositive()) {
        try {
            const DatedSlabs slabs = purchaseSlabs(gConn, {code}, dtpDate->Value());
            const PurchaseTaxSwitches sw = PurchaseTaxSwitches::fromProgramState();
            if (GiveCategory(gConn, code) == 1) {
                if (ComputeRowTax(gConn, slabs, sw, line)) writeComputed(*flxProd, row, line, false);
            } else {
                const bool fromReceipt = Money::fromLeadingNumber(txtMRNo->text()).isPositive();
                if (ComputeRowTaxOnMrp(gConn, slabs, sw, fromReceipt, line, blnCellEdited, pendingBatchRates))
                    writeComputed(*flxProd, row, line, true);
            }
        } catch (const std::exception& e) {
            showError(e);
        }
    }
    recomputeTotals();
}

void frmNewPurchaseInvoice::recomputeTotals() {
    for (int r = 1; r < flxProd->Rows(); ++r)
        if ((!flxProd->TextMatrix(r, Code).trimmed().isEmpty() ||
             !flxProd->TextMatrix(r, PurRate).trimmed().isEmpty()) &&
            flxProd->TextMatrix(r, Packing).isEmpty())
            flxProd->setTextMatrix(r, Packing, QStringLiteral("Single"));
    const PurchaseTotals t =
        computePurchaseTotals(itemLines(*flxProd), Money::fromLeadingNumber(txttotadj->text()),
                              Money::fromLeadingNumber(txtAddDis->text()));
    for (int r = 1; r < flxProd->Rows(); ++r) {
        if (t.complete[r - 1]) {
            flxProd->setTextMatrix(r, Mark, QString());
            flxProd->setTextMatrix(r, SlNo, QString::number(r));
        } else {
            flxProd->setTextMatrix(r, Mark, QStringLiteral("x"));
        }
    }
    txttotamt->setText(t.gross.toString(2));
    txtnettot->setText(t.net.toString(2));
    txttotdis->setText(t.discount.toString(2));
    txttottax->setText(t.tax.toString(2));
    lblnontaxableamt->setText(t.nonTaxable.toString(2));
    lbltaxableamt->setText(t.taxable.toString(2));
    markAdjustRows();
    fitFigureColumns();
    showGrand();
}

void frmNewPurchaseInvoice::fitFigureColumns() {
    sbFitColumnsToCells(flxProd, {Qty, Free, Disc, PurRate, SalesRate, Mrp, Cf, Tax, Amount});
}

void frmNewPurchaseInvoice::showGrand() {
    const Money net = Money::fromLeadingNumber(txtnettot->text());
    const Money adj = Money::fromLeadingNumber(txttotadj->text());
    const Money disc = Money::fromLeadingNumber(txtAddDis->text());
    if (gRoundOff) {
        const RoundedTotal r = CalcRound(net, adj, disc);
        txtgrndtot->setText(r.grand.toString(2));
        txtroundamt->setText(r.roundOff.toString(2));
        strRoundSign = r.direction;
    } else {
        txtgrndtot->setText((net + adj - disc).roundedHalfAway(2).toString(2));
    }
    // A chosen currency follows the total.
    if (CurrencyCvtr_->isVisibleTo(this) && CurrencyCvtr_->ListIndex() >= 0 && !CurrencyCvtr_->Locked()) {
        feedCurrency();
        CurrencyCvtr_->calculate();
    }
}

void frmNewPurchaseInvoice::moveProd(int row, int col) {
    if (row >= flxProd->Rows()) {
        flxProd->setRows(row + 1);
        flxProd->setTextMatrix(row, Mark, QStringLiteral("x"));
    }
    // One move: the old cell is left once and the new one entered once.
    prodLeaveCell();
    blnGridLocked = true;
    flxProd->setRow(row);
    flxProd->setCol(col);
    blnGridLocked = false;
    prodEnterCell();
}

void frmNewPurchaseInvoice::deleteProdRow() {
    blnGridLocked = true;
    prodEditorOpen_ = false;
    TxtCode->hide();
    ntxtcomn->hide();
    bcBatch->hide();
    dpExpiry->hide();
    const int row = flxProd->Row();
    if (flxProd->Rows() <= 2) {
        flxProd->setRows(3);
        flxProd->RemoveItem(1);
    } else {
        flxProd->RemoveItem(row);
    }
    for (int r = 1; r < flxProd->Rows(); ++r)
        flxProd->setTextMatrix(r, SlNo, QString::number(r));
    flxProd->setRow(std::min(row, flxProd->Rows() - 1));
    flxProd->setCol(Code);
    blnGridLocked = false;
    recomputeTotals();
    prodEnterCell();
}

bool frmNewPurchaseInvoice::prodEditorKey(int key, Qt::KeyboardModifiers mods) {
    const int row = flxProd->Row(), col = flxProd->Col();
    const bool shift = mods == Qt::ShiftModifier;
    const int at = kEntryColumns.indexOf(col);
    if (key == Qt::Key_Delete && shift) {
        deleteProdRow();
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && shift) {
        moveProd(flxProd->Rows(), Code);
        return true;
    }
    // The next or previous entry column that is shown (hidden columns are passed over).
    auto shownFrom = [this](int i, int dir) {
        for (; i >= 0 && i < kEntryColumns.size(); i += dir)
            if (flxProd->ColWidth(kEntryColumns[i]) > 0) return i;
        return -1;
    };
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && col == Code && !TxtCode->text().trimmed().isEmpty()) {
        // A known code goes on to its batch; any other opens the product list.
        prodLeaveCell();
        const bool known = !flxProd->TextMatrix(row, Product).isEmpty();
        moveProd(row, known || flxProd->ColWidth(Product) <= 15 ? int(Batch) : int(Product));
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && col == Batch && !bcBatch->Text().trimmed().isEmpty()) {
        // A stored batch brings its expiry: on to the quantity. A new one needs its expiry month.
        bool stored = false;
        try {
            stored = findStoredBatch(gConn, flxProd->TextMatrix(row, Code), bcBatch->Text()).has_value();
        } catch (const std::exception& e) {
            showError(e);
            return true;
        }
        moveProd(row, stored || flxProd->ColWidth(Expiry) <= 0 ? int(Qty) : int(Expiry));
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && col == Qty &&
        Quantity::fromLeadingNumber(ntxtcomn->Text()).isZero())
        ntxtcomn->setText(QStringLiteral("0.00")); // no quantity reads 0.00
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (const int next = shownFrom(at + 1, 1); next >= 0)
            moveProd(row, kEntryColumns[next]);
        else
            moveProd(row + 1, Code);
        return true;
    }
    if ((col == Batch || col == Expiry) && (key == Qt::Key_Up || key == Qt::Key_Down)) return false;
    // Shift with an arrow in a figure cell goes to the Code cell of the line above or below.
    const int home = shift && !isTextColumn(col) ? int(Code) : col;
    // Up and Down leave the cell unchecked: what its editor holds is not taken.
    const auto moveUnchecked = [this](int toRow, int toCol) {
        blnSkipLeaveCell = true;
        moveProd(toRow, toCol);
        blnSkipLeaveCell = false;
    };
    if (key == Qt::Key_Up) {
        if (row > 1) moveUnchecked(row - 1, home);
        else if (home != col) moveUnchecked(row, home);
        return true;
    }
    if (key == Qt::Key_Down) {
        if (row < flxProd->Rows() - 1) moveUnchecked(row + 1, home);
        else if (home != col) moveUnchecked(row, home);
        return true;
    }
    if (col == Batch || col == Expiry) return false; // the list and the picker use their own keys
    QLineEdit* box = isTextColumn(col) ? TxtCode : ntxtcomn->Text1;
    if (key == Qt::Key_Left && box->cursorPosition() == 0 && !box->hasSelectedText()) {
        if (const int prev = shownFrom(at - 1, -1); prev >= 0) moveProd(row, kEntryColumns[prev]);
        return true;
    }
    if (key == Qt::Key_Right && box->cursorPosition() == box->text().size()) {
        if (const int next = shownFrom(at + 1, 1); next >= 0) moveProd(row, kEntryColumns[next]);
        return true;
    }
    return false;
}

// ---- adjustments grid ------------------------------------------------------------

void frmNewPurchaseInvoice::adjustEnterCell() {
    if (blnGridLocked || flxadjust->Row() < 1) return;
    const int row = flxadjust->Row(), col = flxadjust->Col();
    if (col == AddLess) {
        cboaddless->setCurrentIndex(cboaddless->findText(flxadjust->TextMatrix(row, col)));
        placeOver(flxadjust, cboaddless);
    } else if (col == Account) {
        if (gLedgerCache()) {
            adjustEditorOpen_ = true;
            pickAdjustAccount();
            return;
        }
        txtAccount->setText(flxadjust->TextMatrix(row, col));
        placeOver(flxadjust, txtAccount);
    } else if (col == AdjAmount) {
        ntxtadamt->setText(flxadjust->TextMatrix(row, col));
        placeOver(flxadjust, ntxtadamt);
    } else {
        return;
    }
    adjustEditorOpen_ = true;
}

void frmNewPurchaseInvoice::adjustLeaveCell() {
    if (blnGridLocked || !adjustEditorOpen_) return;
    adjustEditorOpen_ = false;
    const int row = flxadjust->Row(), col = flxadjust->Col();
    if (col == AddLess) {
        flxadjust->setTextMatrix(row, col, cboaddless->currentText());
        cboaddless->hide();
    } else if (col == Account) {
        QString partyCode;
        if (const int p = bcPartyAcc->ListIndex(); p >= 0) partyCode = bcPartyAcc->ItemText(p);
        if (AccountLookup* list = gLedgerCache()) {
            const QVariant name = list->GetSelectedName();
            if (!flxadjust->TextMatrix(row, AddLess).isEmpty() && !name.isNull())
                flxadjust->setTextMatrix(row, col, name.toString());
            const QString code = list->GetSelectedCode().toString();
            // The party's own ledger is never an adjustment account.
            if (!code.isEmpty() && !partyCode.isEmpty() && code == partyCode)
                flxadjust->setTextMatrix(row, col, QString());
        } else {
            const QString typed = txtAccount->text().trimmed();
            txtAccount->hide();
            const bool party = !typed.isEmpty() && bcPartyAcc->ListIndex() >= 0 &&
                               typed.compare(bcPartyAcc->Text().trimmed(), Qt::CaseInsensitive) == 0;
            flxadjust->setTextMatrix(row, col, party ? QString() : typed);
        }
    } else if (col == AdjAmount) {
        flxadjust->setTextMatrix(row, col, fnFormatNumber(ntxtadamt->Text()));
        ntxtadamt->hide();
        ntxtadamt->setText(QStringLiteral("0.00"));
        CalcAdjustTotal();
    }
    markAdjustRows();
}

void frmNewPurchaseInvoice::pickAdjustAccount() {
    AccountLookup* list = gLedgerCache();
    const int row = flxadjust->Row();
    list->MoveMe(int(std::lround(GiveCellLeft(flxadjust))), int(std::lround(GiveCellTop(flxadjust))), 1500);
    list->Show();
    const QVariant code = list->GetSelectedCode();
    const QVariant name = list->GetSelectedName();
    if (!name.isNull()) flxadjust->setTextMatrix(row, Account, name.toString());
    if (code.isNull() && name.isNull()) {
        if (CmdSave->isEnabled()) CmdSave->setFocus();
        return;
    }
    moveAdjust(row, AdjAmount);
}

void frmNewPurchaseInvoice::moveAdjust(int r, int c) {
    if (r >= flxadjust->Rows()) {
        flxadjust->setRows(r + 1);
        flxadjust->setTextMatrix(r, AdjSlNo, QString::number(r));
    }
    adjustLeaveCell();
    blnGridLocked = true;
    flxadjust->setRow(r);
    flxadjust->setCol(c);
    blnGridLocked = false;
    adjustEnterCell();
}

void frmNewPurchaseInvoice::markAdjustRows() {
    const QList<int> marks = ::markAdjustRows(adjustLines(*flxadjust));
    for (int i = 0; i < marks.size(); ++i)
        if (marks[i] >= 0)
            flxadjust->setTextMatrix(i + 1, AdjMark, marks[i] ? QStringLiteral("x") : QString());
}

void frmNewPurchaseInvoice::SumAdjustments() {
    txttotadj->setText(::SumAdjustments(adjustLines(*flxadjust)).toString(2));
}

void frmNewPurchaseInvoice::CalcAdjustTotal() {
    SumAdjustments();
    showGrand();
}

void frmNewPurchaseInvoice::deleteAdjustRow() {
    blnGridLocked = true;
    adjustEditorOpen_ = false;
    for (QWidget* e : std::initializer_list<QWidget*>{cboaddless, txtAccount, ntxtadamt})
        e->hide();
    const int row = flxadjust->Row();
    if (flxadjust->Rows() <= 2) {
        flxadjust->setRows(3);
        flxadjust->RemoveItem(1);
        flxadjust->setCol(AddLess);
    } else {
        flxadjust->RemoveItem(row);
    }
    for (int r = 1; r < flxadjust->Rows(); ++r)
        flxadjust->setTextMatrix(r, AdjSlNo, QString::number(r));
    flxadjust->setRow(std::min(row, flxadjust->Rows() - 1));
    blnGridLocked = false;
    CalcAdjustTotal(); // a deleted row leaves the totals
    markAdjustRows();
    adjustEnterCell();
}

bool frmNewPurchaseInvoice::adjustEditorKey(int key, Qt::KeyboardModifiers mods) {
    const int row = flxadjust->Row(), col = flxadjust->Col();
    const bool shift = mods == Qt::ShiftModifier;
    auto go = [this](int r, int c) { moveAdjust(r, c); };
    if (key == Qt::Key_Delete && shift) {
        deleteAdjustRow();
        return true;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Arrows without Shift choose in the Add/Less list.
    if (col == AddLess && !shift && (key == Qt::Key_Up || key == Qt::Key_Down)) return false;
    if (col == AddLess && shift && key != Qt::Key_Return && key != Qt::Key_Enter) {
        if (key == Qt::Key_Up && row > 1) go(row - 1, col);
        if (key == Qt::Key_Down && row < flxadjust->Rows() - 1) go(row + 1, col);
        return key == Qt::Key_Up || key == Qt::Key_Down;
    }
    if (col == AdjAmount && (enter || key == Qt::Key_Up || key == Qt::Key_Down) &&
        Money::fromLeadingNumber(ntxtadamt->Text()).isZero()) {
        flxadjust->setTextMatrix(row, AdjAmount, QStringLiteral("0.00"));
        return true;
    }
    if (enter && shift) {
        go(flxadjust->Rows(), AddLess);
        return true;
    }
    if (enter) {
        if (col == AddLess && cboaddless->currentIndex() < 0) return true;
        if (col < AdjAmount)
            go(row, col + 1);
        else
            go(row + 1, AddLess);
        return true;
    }
    if (key == Qt::Key_Up && row > 1) {
        go(row - 1, col);
        return true;
    }
    if (key == Qt::Key_Down && row < flxadjust->Rows() - 1) {
        go(row + 1, col);
        return true;
    }
    return key == Qt::Key_Up || key == Qt::Key_Down;
}

// ---- keys, additional discount, clearing -------------------------------------------

bool frmNewPurchaseInvoice::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == txtAddDis && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            addDiscountValidate();
            return true;
        }
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && (watched == txtMRNo || watched == txtPENo)) {
            const qint64 n =
                qint64(Money::fromLeadingNumber(static_cast<QLineEdit*>(watched)->text()).toDouble());
            if (watched == txtMRNo && n > 0)
                emit loadReceiptRequested(n);
            else if (watched == txtPENo && n != 0 && strType_ != QLatin1String("PP"))
                emit loadEstimationRequested(n);
            return true;
        }
        if (watched == TxtVNo && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            acceptTypedNumber();
            return true;
        }
        if (watched == TxtVNo && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            stepVoucher(k->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        // A month typed into the expiry editor is read before the key moves anything.
        if (watched == dpExpiry && dpExpiry->isTyping() &&
            (enter || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Up ||
             k->key() == Qt::Key_Down) &&
            !dpExpiry->commitTyping())
            return true;
        if (editorKey(watched, k->key(), k->modifiers())) return true;
    } else if (event->type() == QEvent::FocusOut && watched == txtAddDis) {
        addDiscountValidate();
    }
    return QWidget::eventFilter(watched, event);
}

bool frmNewPurchaseInvoice::editorKey(QObject* editor, int key, Qt::KeyboardModifiers mods) {
    if (editor == TxtCode || editor == ntxtcomn || editor == ntxtcomn->Text1 || editor == dpExpiry)
        return prodEditorKey(key, mods);
    if (editor == cboaddless || editor == txtAccount || editor == ntxtadamt || editor == ntxtadamt->Text1)
        return adjustEditorKey(key, mods);
    return false;
}

void frmNewPurchaseInvoice::addDiscountValidate() {
    const AdditionalDiscount d =
        parseAdditionalDiscount(txtAddDis->text(), Money::fromLeadingNumber(txtnettot->text()));
    txtAddDis->setText(d.text);
    if (!d.error.isEmpty()) {
        MsgBox::show(d.error, MsgBox::Information, fnAppTitle(), this);
        return;
    }
    showGrand();
}

QString frmNewPurchaseInvoice::entriesText() const {
    bool any = false;
    for (int r = 1; r < flxProd->Rows() && !any; ++r) any = !flxProd->TextMatrix(r, Code).trimmed().isEmpty();
    for (int r = 1; r < flxadjust->Rows() && !any; ++r)
        any = !Money::fromLeadingNumber(flxadjust->TextMatrix(r, AdjAmount)).isZero();
    if (!any) return {};
    return QStringList{bcPartyAcc->Text(), bcSuplier->Text(), txtInvNo->text(), UnsavedEntries::gridEntries(flxProd, Code),
                       UnsavedEntries::gridEntries(flxadjust)}
        .join(QLatin1Char('\n'));
}

qint64 frmNewPurchaseInvoice::nextFreeNumber() {
    try {
        return PurchaseVoucherNumbers::getMaxVNo(gConn, strType_, QStringLiteral("TransactionMaster"),
                                                 QStringLiteral("vno"), QStringLiteral("transtype"));
    } catch (const std::exception& e) {
        showError(e);
        return 0;
    }
}

bool frmNewPurchaseInvoice::stepVoucher(int step) {
    const QString shown = TxtVNo->text();
    const qint64 n = Money::fromLeadingNumber(shown).toDouble();
    bool moved = false;
    if (step > 0) {
        const qint64 nextFree = nextFreeNumber();
        if (nextFree <= 0) return false;
        if (n + 1 >= nextFree) {
            // Past the last saved document: a new one.
            if (!UnsavedEntries::mayRecall(this)) return false;
            ClearFields();
            proposeVoucherNumber();
            moved = true;
        } else {
            moved = acceptVoucherNumber(n + 1);
        }
    } else if (n > 1) {
        moved = acceptVoucherNumber(n - 1);
    }
    if (!moved) TxtVNo->setText(shown);  // an arrow that moved nowhere leaves the number as it was
    TxtVNo->selectAll();
    return moved;
}

void frmNewPurchaseInvoice::acceptTypedNumber() {
    const qint64 n = qint64(Money::fromLeadingNumber(TxtVNo->text()).toDouble());
    const qint64 nextFree = nextFreeNumber();
    if (n > 0 && n < nextFree) {
        if (TxtVNo->isEnabled()) acceptVoucherNumber(n);
    } else if (flxProd->TextMatrix(flxProd->Row(), Mark) == QLatin1String("x") && UnsavedEntries::mayRecall(this)) {
        // Not a saved number: a new document with the next number.
        ClearFields();
        proposeVoucherNumber();
    }
    TxtVNo->selectAll();
}

bool frmNewPurchaseInvoice::acceptVoucherNumber(qint64 n) {
    const qint64 nextFree = nextFreeNumber();
    if (n <= 0 || n >= nextFree) return false;
    if (!UnsavedEntries::mayRecall(this)) return false;
    TxtVNo->setEnabled(true);
    ClearFields();
    TxtVNo->setText(QString::number(n));
    txtMRNo->setText(QStringLiteral("0"));
    billno = qint16(std::clamp<qint64>(n, 0, 32767));
    blnRecFetch = true;
    emit showRecordRequested(n); // the loading side shows the saved document
    return true;
}

void frmNewPurchaseInvoice::ClearFields() {
    blnGridLocked = true;
    recalled_.reset();
    keptLines_.clear();
    prodEditorOpen_ = adjustEditorOpen_ = false;
    for (QWidget* e : std::initializer_list<QWidget*>{TxtCode, ntxtcomn, bcBatch, dpExpiry, cboaddless,
                                                      txtAccount, ntxtadamt})
        e->hide();
    prepare(*flxProd, kItemFormat, DiscType);
    prepare(*flxadjust, kAdjustFormat);
    flxProd->setTextMatrix(1, SlNo, QString());
    flxadjust->setTextMatrix(1, AdjSlNo, QString());
    flxProd->setRow(1);
    flxProd->setCol(Code);
    flxadjust->setRow(1);
    flxadjust->setCol(AddLess);
    for (QLineEdit* b : {txttotamt, txttotdis, txttottax, txtnettot, txttotadj, txtroundamt, txtgrndtot})
        b->setText(QStringLiteral("0.00"));
    txtAddDis->clear();
    txtMRNo->clear();
    txtPENo->clear();
    lbldlno1->clear();
    lbldlno2->clear();
    lblstkqty->clear();
    lbllstslrate->setText(QStringLiteral("Last Purchase Rate : "));
    txtInvNo->clear();
    txtRmk->clear();
    lblCancel->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{TxtVNo, txtMRNo, txtPENo, dtpDate, txtAddDis})
        w->setEnabled(true);
    EnableButtons(true, false, false, false, false);
    bcPartyAcc->setListIndex(-1);
    bcSuplier->setListIndex(-1);
    if (gConn.isOpen()) sbSetDefaultAcc(gConn, this);
    CurrencyCvtr_->setEnabled(true);
    CurrencyCvtr_->setLocked(false);
    if (gBlnMultiCurrency) CurrencyCvtr_->setListIndex(-1);
    partyLeft();
    blnRecFetch = false;
    strRoundSign.clear();
    pendingBatchRates.clear();
    blnCellEdited = false;
    blnEditMode = false;
    blnNewVoucher = true;
    blnGridLocked = false;
    UnsavedEntries::settle(this);
}

void frmNewPurchaseInvoice::onClear() {
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('C'))) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, fnAppTitle(), this);
        return;
    }
    if (!UnsavedEntries::mayLeave(this)) return;
    ClearFields();
    dtpDate->setValue(QDate::currentDate());
    proposeVoucherNumber(); // by the same rule as a new window
    UnsavedEntries::settle(this);
}

frmNewPurchaseInvoice::LayoutChooser frmNewPurchaseInvoice::setLayoutChooser(LayoutChooser chooser) {
    LayoutChooser previous = layoutChooser();
    layoutChooser() = std::move(chooser);
    return previous;
}

void frmNewPurchaseInvoice::chooseDefaultLayout() {
    const bool invoice = strType_ == QLatin1String("PI"), ret = strType_ == QLatin1String("PR");
    const QString filter = invoice ? QStringLiteral("Purchase Invoice &    (*.piz)|*.piz")
                           : ret   ? QStringLiteral("Purchase Return &    (*.prz)|*.prz")
                                   : QStringLiteral("Purchase Estimation &    (*.pez)|*.pez");
    const int slot = invoice ? 4 : ret ? 5 : 6;
    LayoutChoice(this, slot, filter, windowTitle())
        .choose([](QWidget* window, const QString& folder, const QString& offered, const QString&) {
            return layoutChooser()(window, offered, folder);
        });
}

void frmNewPurchaseInvoice::FillPickers() {
    auto fill = [](BCombo* picker, const QList<PurchaseParties::Item>& items) {
        picker->Clear();
        for (const PurchaseParties::Item& it : items) {
            picker->AddItem(it.name);
            picker->setItemText(picker->ListCount() - 1, it.code);
            picker->setItemData(picker->ListCount() - 1, it.data);
        }
    };
    try {
        fill(bcPartyAcc, PurchaseParties::partyItems(gConn));
        fill(bcSuplier, PurchaseParties::distributorItems(gConn));
        if (bcPartyAcc->ListCount() > 0) bcPartyAcc->setListIndex(0);
        sbFillDepot(gConn, bcDepot);
        // The company's default cash ledger, when it names one.
        sbSetDefaultAcc(gConn, this);
    } catch (const std::exception& e) {
        showError(e);
    }
    partyLeft();
}

void frmNewPurchaseInvoice::ShowPartyDLNo() {
    const int i = bcPartyAcc->ListIndex();
    if (i < 0) return;
    try {
        if (const auto d = PurchaseParties::ledgerDetails(gConn, bcPartyAcc->ItemText(i))) {
            lbldlno1->setText(d->dlNo1);
            lbldlno2->setText(d->dlNo2);
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

void frmNewPurchaseInvoice::partyLeft() {
    ShowPartyDLNo();
    const int i = bcPartyAcc->ListIndex();
    txtDueDays->setEnabled(i < 0 || PurchaseParties::takesDueDays(bcPartyAcc->ItemText(i)));
}

void frmNewPurchaseInvoice::openMaster(const QString& window, int tab) {
    QWidget* w = WindowRegistry::window(window);
    if (!w) {
        MsgBox::show(QStringLiteral("This window is not available."), MsgBox::Information, fnAppTitle(),
                     this);
        return;
    }
    RightsHook::actUnderOpener(w, this);
    if (tab >= 0)
        if (auto* tabs = w->findChild<QTabWidget*>()) tabs->setCurrentIndex(tab);
    w->show();
    w->raise();
    w->activateWindow();
}

void frmNewPurchaseInvoice::EnableButtons(bool save, bool edit, bool cancel, bool print, bool barcode) {
    CmdSave->setEnabled(save);
    cmdBillCancel->setEnabled(cancel);
    CmdPrint->setEnabled(print);
    cmdBarCode->setEnabled(barcode);
    cmdedit->setEnabled(edit);
    cmdNewProd->setEnabled(save);
    for (QWidget* w : std::initializer_list<QWidget*>{bcPartyAcc, bcSuplier, bcDepot, cmdSupplier, txtDueDays,
                                                      txtInvNo, txtRmk})
        w->setEnabled(save);
    cmdNewParty->setEnabled(save && newPartyAllowed_);
}

void frmNewPurchaseInvoice::cmdedit_Click() {
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('E'))) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, fnAppTitle(), this);
        return;
    }
    blnNewVoucher = false;
    blnRecFetch = false;
    blnEditMode = true;
    flxadjust->setEnabled(true);
    TxtVNo->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{txtMRNo, txtPENo, dtpDate, txtAddDis})
        w->setEnabled(true);
    CurrencyCvtr_->setEnabled(true);
    CurrencyCvtr_->setLocked(false);
    blnGridLocked = false;
    EnableButtons(true, false, false, false, false);
    partyLeft(); // the due days follow the party again
    QList<int> rows;
    for (int r = 1; r < flxProd->Rows(); ++r)
        rows << r;
    GetNProdDetails(rows);
    bcPartyAcc->setFocus();
}

void frmNewPurchaseInvoice::GetNProdDetails(const QList<int>& rows) {
    QStringList codes;
    for (int r : rows)
        if (!flxProd->TextMatrix(r, Code).trimmed().isEmpty())
            codes << flxProd->TextMatrix(r, Code).trimmed();
    if (codes.isEmpty()) return;
    try {
        const DatedSlabs slabs = purchaseSlabs(gConn, codes, dtpDate->Value());
        const QList<std::pair<const char*, int>> kinds = {
            {"Tax1", Tax1Pct}, {"Tax2", Tax2Pct}, {"Tax3", Tax3Pct}, {"Vat", VatPct}};
        for (int r : rows)
            for (const auto& [kind, col] : kinds)
                if (const auto s =
                        slabs.find(flxProd->TextMatrix(r, Code).trimmed(), QString::fromLatin1(kind)))
                    flxProd->setTextMatrix(r, col, s->rate.toString());
    } catch (const std::exception& e) {
        showError(e);
    }
}

// ---- saving side ---------------------------------------------------------------------

namespace {

// An expiry cell ("MMM/yyyy", or "MMM/yy" as a recall shows it) as a day of its month.
QDate expiryOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    QDate d = QLocale::c().toDate(t, QStringLiteral("MMM/yyyy"));
    if (!d.isValid()) {
        d = QLocale::c().toDate(t, QStringLiteral("MMM/yy"));
        if (d.isValid() && d.year() < 2000) d = d.addYears(100);
    }
    return d;
}

bool noRight(QWidget* w, QChar right, const QString& title) {
    if (RightsHook::windowHoldsButton(w, right)) return false;
    MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, title, w);
    return true;
}

} // namespace

namespace {

// The cells that tell a recalled line unchanged.
constexpr std::initializer_list<int> kFigureCells = {Code, Batch, Expiry, Qty,    Free, Disc, PurRate,
                                                     SalesRate, Mrp, Packing, Cf, Tax, Amount};

}  // namespace

std::optional<ChargedTaxes> frmNewPurchaseInvoice::chargedTaxes(int gridRow) const {
    return keptLines_.charged(*flxProd, gridRow, kFigureCells);
}

PurchaseDocument frmNewPurchaseInvoice::document(const QList<int>& leftOut) const {
    PurchaseDocument d;
    d.type = strType_;
    d.number = leadingInt(TxtVNo->text());
    d.date = dtpDate->Value();
    const int depot = bcDepot->ListIndex();
    d.depot = depot < 0 ? qint16(-1) : qint16(bcDepot->ItemData(depot));
    const int party = bcPartyAcc->ListIndex();
    d.partyCode = party < 0 ? QString() : bcPartyAcc->ItemText(party);
    d.partyName = bcPartyAcc->Text().trimmed();
    const int supplier = bcSuplier->ListIndex();
    d.supplierCode = supplier < 0 ? QString() : bcSuplier->ItemText(supplier);
    d.invoiceNo = txtInvNo->text();
    d.mrNo = std::max(0, leadingInt(txtMRNo->text()));
    d.sourceNo = std::max(0, leadingInt(txtPENo->text()));
    if (txtDueDays->isEnabled()) d.dueDays = leadingInt(txtDueDays->text());
    d.remarks = txtRmk->text();
    d.total = Money::fromLeadingNumber(txttotamt->text());
    d.net = Money::fromLeadingNumber(txtnettot->text());
    d.grand = Money::fromLeadingNumber(txtgrndtot->text());
    d.discountTotal = Money::fromLeadingNumber(txttotdis->text());
    d.addDiscount = Money::fromLeadingNumber(txtAddDis->text());
    d.totalTax = Money::fromLeadingNumber(txttottax->text());
    d.roundOff = Money::fromLeadingNumber(txtroundamt->text());
    d.roundSign = strRoundSign;
    for (int r = 1; r < flxProd->Rows(); ++r) {
        if (!flxProd->TextMatrix(r, Mark).isEmpty() || leftOut.contains(r)) continue;
        const PurchaseLine l = itemLine(*flxProd, r);
        PurchaseDocLine dl;
        dl.gridRow = r;
        dl.productCode = l.productCode;
        dl.batchCode = l.batchCode;
        dl.expiry = expiryOf(flxProd->TextMatrix(r, Expiry));
        dl.qty = l.quantity;
        dl.freeQty = l.freeQuantity;
        dl.discount = l.discount;
        dl.purRate = l.purRate;
        dl.salesRate = l.salesRate;
        dl.mrp = l.mrp;
        dl.packing = flxProd->TextMatrix(r, Packing);
        dl.cf = l.cf;
        dl.tax = l.tax;
        dl.amount = l.amount;
        dl.cells = VoucherLine::fromGrid(*flxProd, r, true);
        dl.charged = chargedTaxes(r);
        d.lines << dl;
    }
    // The adjustment accounts by name, in one query.
    QStringList names;
    QList<int> rows;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        const AdjustmentLine a{flxadjust->TextMatrix(r, AddLess), flxadjust->TextMatrix(r, Account).trimmed(),
                               moneyAt(*flxadjust, r, AdjAmount)};
        if (!flxadjust->TextMatrix(r, AdjMark).isEmpty() || !a.isComplete()) continue;
        rows << r;
        if (!names.contains(a.account)) names << a.account;
    }
    QHash<QString, QString> codes;
    if (!names.isEmpty()) {
        QString marks = QStringLiteral("?");
        for (int i = 1; i < names.size(); ++i)
            marks += QStringLiteral(", ?");
        QVariantList params;
        for (const QString& n : names)
            params << n;
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT LedName, LedCode FROM accountledger WHERE LedName IN (") + marks +
                QStringLiteral(") ORDER BY LedCode"),
            params);
        for (; !rs.eof(); rs.moveNext())
            if (!codes.contains(rs.text(QStringLiteral("LedName"))))
                codes.insert(rs.text(QStringLiteral("LedName")), rs.text(QStringLiteral("LedCode")));
    }
    for (int r : rows) {
        const QString name = flxadjust->TextMatrix(r, Account).trimmed();
        d.adjustments << PurchaseAdjustment{flxadjust->TextMatrix(r, AddLess), name, codes.value(name),
                                            moneyAt(*flxadjust, r, AdjAmount)};
    }
    d.pendingRates = pendingBatchRates;
    // A currency chosen in the converter: its rate and code go with the document.
    if (gBlnMultiCurrency && CurrencyCvtr_->ListIndex() >= 0) {
        d.exRate = CurrencyCvtr_->conversionRate();
        d.currencyCode = CurrencyCvtr_->ItemText(CurrencyCvtr_->ListIndex());
    }
    return d;
}

void frmNewPurchaseInvoice::clearForNext() {
    ClearFields();
    dtpDate->setValue(QDate::currentDate());
    proposeVoucherNumber();
    UnsavedEntries::settle(this);
    if (TxtVNo->isEnabled()) TxtVNo->setFocus();
}

void frmNewPurchaseInvoice::CmdSave_Click() {
    const QString caption = windowTitle();
    if (noRight(this, QLatin1Char('S'), caption)) return;
    commitOpenEditors();
    try {
        const int number = leadingInt(TxtVNo->text());
        if (number > 0 && !blnEditMode && IsVoucher(gConn, number, strType_)) {
            MsgBox::show(QStringLiteral("Only New Invoice or Edited Invoice Can be saved ...!"), MsgBox::OkOnly,
                         QString(), this);
            // A shown saved document is cleared; typed entries under a taken number are kept.
            if (blnGridLocked) clearForNext();
            TxtVNo->setEnabled(true);
            TxtVNo->setFocus();
            TxtVNo->selectAll();
            return;
        }
        // The rows the save leaves out are not marked in the grid: a refused save changes nothing there.
        const QList<int> notSaved = purchaseRowsNotSaved(*flxProd);
        if (!notSaved.isEmpty()) {
            QStringList list;
            for (int r : notSaved)
                list << QString::number(r);
            if (MsgBox::show(QStringLiteral("The row[s] ") + list.join(QLatin1Char(',')) +
                                 QStringLiteral(" can't be saved.\r\n Do you want to continue?"),
                             MsgBox::YesNo | MsgBox::Question, caption, this) != MsgBox::Yes)
                return;
        }
        const PurchaseDocument doc = document(notSaved);
        const bool firstMarked = flxProd->TextMatrix(1, Mark) == QLatin1String("x") || notSaved.contains(1);
        QDate latest = QDate::currentDate();
        if (gBlnDayClosing && voucherDateAfterClosing(latest, QDateTime::currentDateTime()) != latest)
            latest = latest.addDays(1);
        if (const auto refusal = checkPurchase(gConn, doc, blnNewVoucher, gBlnAnySupplier, firstMarked, latest)) {
            MsgBox::show(refusal->message, MsgBox::Information, refusal->captionTitle ? caption : fnAppTitle(), this);
            if (refusal->focus == QLatin1String("flxProd")) {
                flxProd->setRow(1);
                flxProd->setCol(Code);
            }
            if (auto* w = findChild<QWidget*>(refusal->focus); w && w->isEnabled()) w->setFocus();
            return;
        }
        clsAccount accounts(gConn);
        const bool cashParty = accounts.GiveGrpCode(doc.partyName, 1) == QLatin1String("11");
        PartyQuestions questions;
        questions.party = doc.partyCode;
        questions.credit = cashParty ? CreditSide::None : CreditSide::Credit;
        questions.creditAmount = doc.grand;
        questions.budgetAmount = doc.grand;
        questions.date = doc.date;
        questions.budgetSetting = gExceedBudget;
        if (!partyAllowsSave(gConn, accounts, questions, caption, this)) return;

        QApplication::setOverrideCursor(Qt::WaitCursor);
        int saved = 0;
        const Outcome out = PurchaseStore(gConn).save(doc, blnNewVoucher, caption, &saved,
                                                      !blnNewVoucher && recalled_ ? &*recalled_ : nullptr);
        QApplication::restoreOverrideCursor();
        if (!out.ok()) {
            // The window keeps every entry, and an edited document stays in edit mode.
            out.show(this, caption);
            return;
        }
        TxtVNo->setText(QString::number(saved));
        billno = qint16(std::clamp(saved, 0, 32767));
        vDate = doc.date;
        // Printing waits until the document is committed.
        if (chkPrint->isChecked()) printDocument();
        if (strType_ == QLatin1String("PI") && chkBarCode->isChecked()) cmdBarCode_Click();
        try {
            sbRefreshLedgerList(gConn, doc.partyCode, false);
        } catch (const std::exception& e) {
            showError(e);
        }
        blnEditMode = false;
        clearForNext();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle(), this);
    }
}

void frmNewPurchaseInvoice::printDocument() {
    frmGetdetails details;
    details.frminv = this;
    gDetailsType = strType_;
    details.Form_Load();
    PrintHook::printOut(this, &details, strType_);
}

void frmNewPurchaseInvoice::CmdPrint_Click() {
    if (noRight(this, QLatin1Char('P'), windowTitle())) return;
    printDocument();
}

// Bar-code labels go through the label designer, reached by name.
void frmNewPurchaseInvoice::cmdBarCode_Click() {
    if (noRight(this, QLatin1Char('P'), windowTitle())) return;
    printBarcodeLabels(this, windowTitle());
}

void frmNewPurchaseInvoice::lblgetdet_Click() {
    intSupplierIndex = qint16(bcSuplier->ListIndex());
    try {
        QWidget* details = WindowRegistry::window(QStringLiteral("frmGetdetails"));
        if (!details) return;
        detailsWindow_ = details;
        details->setProperty("frminv", QVariant::fromValue<QObject*>(this));
        gDetailsType = strType_;
        RightsHook::actUnderOpener(details, this);
        details->show();
        details->raise();
        details->activateWindow();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly, QString(), this);
    }
}

void frmNewPurchaseInvoice::fillAdjustments(const QList<StoredPurchaseAdjustment>& adjustments) {
    prepare(*flxadjust, kAdjustFormat);
    flxadjust->setEnabled(true);
    int row = 1;
    for (const StoredPurchaseAdjustment& a : adjustments) {
        if (row >= flxadjust->Rows()) flxadjust->setRows(row + 1);
        flxadjust->setTextMatrix(row, AdjMark, QString());
        flxadjust->setTextMatrix(row, AdjSlNo, QString::number(row));
        flxadjust->setTextMatrix(row, AddLess, a.kind);
        flxadjust->setTextMatrix(row, Account, a.ledName);
        flxadjust->setTextMatrix(row, AdjAmount, a.amount.toString(2));
        ++row;
    }
    SumAdjustments();
}

void frmNewPurchaseInvoice::ShowRecord(bool) {
    const auto shown = qScopeGuard([this] { UnsavedEntries::settle(this); });
    const int number = leadingInt(TxtVNo->text());
    std::optional<StoredPurchase> s;
    try {
        s = PurchaseStore(gConn).recall(strType_, number);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle(), this);
        return;
    }
    if (!s) {
        const bool fetched = blnRecFetch;
        ClearFields();
        blnRecFetch = fetched;
        txtMRNo->setText(QStringLiteral("0"));
        if (TxtVNo->isEnabled()) TxtVNo->setFocus();
        return;
    }
    const QString vno = TxtVNo->text();
    const bool vnoEnabled = TxtVNo->isEnabled(), fetched = blnRecFetch;
    ClearFields();
    recalled_ = s;
    TxtVNo->setText(vno);
    TxtVNo->setEnabled(vnoEnabled);
    blnRecFetch = fetched;
    try {
        dtpDate->setValue(s->date.isValid() ? s->date : QDate::currentDate());
        vDate = dtpDate->Value();
        billno = qint16(std::clamp(number, 0, 32767));
        txtInvNo->setText(s->invoiceNo);
        txtPENo->setText(QString::number(s->sourceNo));
        sbSelectItemData(bcDepot, s->depot);
        bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(s->partyCode));
        if (strType_ == QLatin1String("PI")) ShowPartyDLNo();
        bcSuplier->setListIndex(s->supplierCode.isEmpty() ? -1 : bcSuplier->ItemTextIndex(s->supplierCode));
        intSupplierIndex = qint16(bcSuplier->ListIndex());
        txtRmk->setText(s->remarks);
        txtDueDays->setText(s->dueDays);
        txtnettot->setText(s->net.toString(2));
        txttotdis->setText(s->discountTotal.toString(2));
        txtMRNo->setText(s->mrNo);
        txtAddDis->setText(s->addDiscount.toString(2));
        txttottax->setText(s->totalTax.toString(2));

        prepare(*flxProd, kItemFormat, DiscType);
        Money gross, taxable, nonTaxable;
        QList<int> rows;
        for (int i = 0; i < s->lines.size(); ++i) {
            const StoredPurchaseLine& l = s->lines[i];
            const int r = i + 1;
            if (r >= flxProd->Rows()) flxProd->setRows(r + 1);
            rows << r;
            flxProd->setTextMatrix(r, Mark, QString());
            flxProd->setTextMatrix(r, SlNo, QString::number(l.slNo));
            flxProd->setTextMatrix(r, Code, l.productCode);
            flxProd->setTextMatrix(r, Product, l.productName);
            flxProd->setTextMatrix(r, Batch, l.batchCode);
            if (l.batchFound)
                flxProd->setTextMatrix(r, Expiry,
                                       QLocale::c().toString(l.expiry.isValid() ? l.expiry : QDate::currentDate(),
                                                             QStringLiteral("MMM/yy")));
            flxProd->setTextMatrix(r, Qty, l.qty.toString());
            if (gPurFree) flxProd->setTextMatrix(r, Free, l.freeQty.toString());
            flxProd->setTextMatrix(r, Packing, l.packing);
            flxProd->setTextMatrix(r, PurRate, l.rate.toString(2));
            flxProd->setTextMatrix(r, Disc, l.discount.toString(2));
            flxProd->setTextMatrix(r, SalesRate, l.salesRate.toString(2));
            flxProd->setTextMatrix(r, Mrp, l.mrp.toString(2));
            flxProd->setTextMatrix(r, Cf, l.cf.toString());
            flxProd->setTextMatrix(r, Tax, l.tax.toString(2));
            flxProd->setTextMatrix(r, Amount, l.amount.toString(2));
            flxProd->setTextMatrix(r, VatPct, l.vat.isZero() ? QStringLiteral("0") : l.vat.toString(2));
            flxProd->setTextMatrix(r, VatAmt, l.vat.isZero() ? QStringLiteral("0") : l.vatAmt.toString(2));
            flxProd->setTextMatrix(r, DiscType, QStringLiteral("0"));
            flxProd->setTextMatrix(r, DiscAmt, l.discount.toString());
            flxProd->setTextMatrix(r, LastDiscPct, QStringLiteral("0"));
            gross += l.rate * l.qty;
            (l.tax.isZero() ? nonTaxable : taxable) += l.rate * l.qty - l.discount;
        }
        // The tax percentages valid on the document's date.
        GetNProdDetails(rows);
        for (int i = 0; i < s->lines.size(); ++i) {
            const StoredPurchaseLine& l = s->lines[i];
            const int r = i + 1;
            if (l.tax1.isZero()) flxProd->setTextMatrix(r, Tax1Pct, QStringLiteral("0"));
            if (l.tax2.isZero()) flxProd->setTextMatrix(r, Tax2Pct, QStringLiteral("0"));
            if (l.tax3.isZero()) flxProd->setTextMatrix(r, Tax3Pct, QStringLiteral("0"));
            flxProd->setTextMatrix(r, VatPct, l.vat.isZero() ? QStringLiteral("0") : l.vat.toString(2));
            flxProd->setTextMatrix(r, VatOn, QString::number(GiveVatOn(gConn, l.productCode.trimmed(), 1)));
            // The percents it was charged at, where the line keeps them.
            for (int k = 0; k < 3; ++k)
                if (l.charged.taxPercent[k])
                    flxProd->setTextMatrix(r, Tax1Pct + k, l.charged.taxPercent[k]->toString());
            keptLines_.add(*flxProd, r, kFigureCells, l.charged);
        }
        fitFigureColumns();
        txttotamt->setText(gross.toString(2));
        lblnontaxableamt->setText(nonTaxable.toString(2));
        lbltaxableamt->setText(taxable.toString(2));
        txtroundamt->setText(s->roundOff.toString(2));
        // Saved again, the document books its round-off the way it was rounded.
        strRoundSign = s->roundSign;
        const Money grand = GiveRoundStep(s->net - s->addDiscount, s->roundOff);
        fillAdjustments(s->adjustments);
        txtgrndtot->setText((grand + Money::fromLeadingNumber(txttotadj->text())).toString(2));
        // The currency the document was saved in, at the rate it was saved with.
        const int currency = gBlnMultiCurrency && !s->currencyCode.isEmpty()
                                 ? CurrencyCvtr_->ItemTextIndex(s->currencyCode)
                                 : -1;

        blnGridLocked = true;
        if (s->cancelled) {
            lblCancel->show();
            EnableButtons(false, false, false, false, false);
            CmdClear->setFocus();
        } else {
            lblCancel->hide();
            for (QWidget* w : std::initializer_list<QWidget*>{txtMRNo, txtPENo, dtpDate, txtAddDis})
                w->setEnabled(false);
            CurrencyCvtr_->setEnabled(false);
            EnableButtons(false, true, true, true, true);
            if (ChkEditLock(gConn, QLocale::c().toString(vDate, QStringLiteral("dd/MMM/yyyy")),
                            QDate::currentDate())) {
                cmdBillCancel->setEnabled(false);
                cmdedit->setEnabled(false);
                CmdClear->setFocus();
            }
        }
        if (gBlnMultiCurrency) {
            CurrencyCvtr_->setListIndex(currency);
            if (currency >= 0) {
                // Kept through an edit of the totals, until a currency is picked.
                CurrencyCvtr_->keepRecalledRate(s->exRate);
                feedCurrency();
                if (s->exRate.isPositive())
                    CurrencyCvtr_->setConversionAmt(CurrencyCvtr_->localAmount().dividedHalfAway(s->exRate, 3));
            }
            CurrencyCvtr_->setLocked(true);
        }
        if (cmdedit->isVisible() && cmdedit->isEnabled()) cmdedit->setFocus();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle(), this);
    }
}

void frmNewPurchaseInvoice::cmdBillCancel_Click() {
    const QString caption = windowTitle();
    if (noRight(this, QLatin1Char('D'), caption)) return;
    if (dayClosingLocks()) {
        MsgBox::show(QStringLiteral("User has no right to delete this voucher"), MsgBox::Information, caption, this);
        cmdBillCancel->setFocus();
        return;
    }
    if (MsgBox::show(QStringLiteral("Do you want to Cancel the current Bill?"),
                     MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, caption, this) != MsgBox::Yes)
        return;
    const int party = bcPartyAcc->ListIndex();
    const QString partyCode = party < 0 ? QString() : bcPartyAcc->ItemText(party);
    QStringList products;
    const Outcome out = PurchaseStore(gConn).cancel(strType_, leadingInt(TxtVNo->text()), &products,
                                                    recalled_ ? &*recalled_ : nullptr);
    if (out.ok()) {
        try {
            if (!products.isEmpty()) sbLoadProductInfo(gConn, products.join(QStringLiteral("','")), false);
            if (!partyCode.isEmpty()) sbRefreshLedgerList(gConn, partyCode, false);
        } catch (const std::exception& e) {
            showError(e);
        }
    } else {
        out.show(this);
    }
    clearForNext();
}

// ---- loading from a material receipt, an estimation or an invoice ----------------------

void frmNewPurchaseInvoice::fillLoadedLines(const QList<StoredPurchaseLine>& lines, bool fromReceipt) {
    prepare(*flxProd, kItemFormat, DiscType);
    flxProd->setTextMatrix(1, Mark, QStringLiteral("x"));
    int row = 1;
    for (const StoredPurchaseLine& l : lines) {
        if (row >= flxProd->Rows()) flxProd->setRows(row + 1);
        flxProd->setTextMatrix(row, SlNo, QString::number(l.slNo));
        flxProd->setTextMatrix(row, Code, l.productCode);
        flxProd->setTextMatrix(row, Product, l.productName);
        flxProd->setTextMatrix(row, Batch, l.batchCode);
        if (l.batchFound) {
            flxProd->setTextMatrix(row, Expiry,
                                   QLocale::c().toString(l.expiry.isValid() ? l.expiry : QDate::currentDate(),
                                                         QStringLiteral("MMM/yyyy")));
            flxProd->setTextMatrix(row, SalesRate, l.batchSalesRate.toString(2));
        }
        flxProd->setTextMatrix(row, Qty, l.qty.toString());
        if (gPurFree) flxProd->setTextMatrix(row, Free, l.freeQty.toString());
        flxProd->setTextMatrix(row, Disc, l.discount.toString(2));
        flxProd->setTextMatrix(row, PurRate, l.rate.toString(2));
        if (!fromReceipt) flxProd->setTextMatrix(row, Mrp, l.mrp.toString(2));
        flxProd->setTextMatrix(row, Packing,
                               l.packingNull && fromReceipt ? QStringLiteral("Single") : l.packing);
        flxProd->setTextMatrix(row, Cf, l.cf.toString());
        flxProd->setTextMatrix(row, Tax, l.tax.toString(2));
        flxProd->setTextMatrix(row, Amount, l.amount.toString(2));
        // A line of single units is priced at the batch's rate of one unit.
        if (l.packing.trimmed().compare(QStringLiteral("Single"), Qt::CaseInsensitive) == 0 ||
            (l.packingNull && fromReceipt)) {
            if (const auto b = findStoredBatch(gConn, l.productCode, l.batchCode); b && b->cf.isPositive())
                flxProd->setTextMatrix(row, PurRate, (b->purRate / b->cf).roundedHalfAway(2).toString(2));
        }
        if (!l.productCode.trimmed().isEmpty() && !l.batchCode.trimmed().isEmpty()) {
            GetProdDetails(row);
            recomputeLine(row);
        }
        ++row;
    }
    recomputeTotals();
}

void frmNewPurchaseInvoice::LoadMR() {
    const int m = leadingInt(txtMRNo->text());
    try {
        const auto src = PurchaseStore(gConn).source(QStringLiteral("MR"), m);
        if (!src) {
            // A cancelled receipt is not loaded either.
            MsgBox::show(QStringLiteral("No MR with this no:") + QString::number(m) + QStringLiteral(" found"),
                         MsgBox::Information, fnAppTitle(), this);
            txtMRNo->setText(QStringLiteral("0"));
            return;
        }
        sbSelectItemData(bcDepot, src->depot);
        bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(src->partyCode));
        partyLeft();
        txtRmk->setText(src->remarks);
        txtnettot->setText(src->amountText);
        txtgrndtot->setText(src->amount.toString());
        fillLoadedLines(src->lines, true);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle(), this);
    }
}

void frmNewPurchaseInvoice::LoadViaEstimation(const QString& src) {
    const int e = leadingInt(txtPENo->text());
    try {
        const auto s = PurchaseStore(gConn).source(src, e);
        if (!s) {
            MsgBox::show((strType_ == QLatin1String("PR") ? QStringLiteral("No Purchase invoice with this No:")
                                                          : QStringLiteral("No Purchase Estimation with this No:")) +
                             QString::number(e) + QStringLiteral(" found"),
                         MsgBox::Information, fnAppTitle(), this);
            txtPENo->setText(QStringLiteral("0"));
            return;
        }
        txtInvNo->setText(s->invoiceNo);
        sbSelectItemData(bcDepot, s->depot);
        bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(s->partyCode));
        partyLeft();
        bcSuplier->setListIndex(s->supplierCode.isEmpty() ? -1 : bcSuplier->ItemTextIndex(s->supplierCode));
        txtRmk->setText(s->remarks);
        txtDueDays->setText(s->dueDays);
        txtnettot->setText(s->amount.toString(2));
        txttottax->setText(s->totalTax.toString(2));
        txttotdis->setText(s->cashDisc.toString(2));
        // A return does not take over the invoice's receipt: it gives its goods back.
        txtMRNo->setText(strType_ == QLatin1String("PR") ? QStringLiteral("0") : s->mrNo);
        txtAddDis->setText(s->addDiscount.toString(2));
        txtgrndtot->setText((Money::fromLeadingNumber(txttotadj->text()) + s->amount - s->addDiscount).toString(2));
        fillLoadedLines(s->lines, false);
        fillAdjustments(s->adjustments);
        // The grand total follows the adjustments now in the grid, none included.
        CalcAdjustTotal();
    } catch (const std::exception& ex) {
        MsgBox::show(errorText(ex), MsgBox::Information, fnAppTitle(), this);
    }
}
