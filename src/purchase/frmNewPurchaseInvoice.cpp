#include "purchase/frmNewPurchaseInvoice.h"

#include "core/books/BillBounds.h"

#include "core/books/BudgetQuestion.h"
#include "core/books/LedgerBalances.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/FigureEntry.h"
#include "core/controls/NumericText.h"
#include "core/controls/OleColor.h"
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/TaxLookups.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/TabStripKeys.h"
#include "platform/Twips.h"
#include "printing/LayoutChoice.h"
#include "purchase/PurchaseGridLines.h"
#include "purchase/PurchaseParties.h"
#include "purchase/frmNewPurchaseInvoiceParts.h"
#include "shell/frmGetdetails.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

using namespace PurchaseGridLines;
using namespace NewPurchaseInvoiceParts;

namespace {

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


} // namespace

frmNewPurchaseInvoice::frmNewPurchaseInvoice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmNewPurchaseInvoice"));
    // Each time it becomes the active window, also among the main window's.
    whenActivated(this, [this] { Form_Activate(); });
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
        if (stored > 0) flxProd->setColWidth(c, Twips::whole(stored));
    }
    if (!gPurFree) flxProd->setColWidth(Free, 0);
    if (!gTaxApplicable) {
        flxProd->setColWidth(Tax, 0);
        lbltottax->hide();
        txttottax->hide();
    }
}

void frmNewPurchaseInvoice::prepareItemGrid() {
    PurchaseGridLines::prepare(*flxProd, kItemFormat, DiscType);
    ApplyColWidths();
}

void frmNewPurchaseInvoice::SaveGridLayout() {
    for (int c = Code; c <= Amount; ++c)
        sbSaveColWidths(kWidthSection, QString::fromLatin1(kWidthKeys[c - Code]), flxProd->ColWidthSet(c));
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

void frmNewPurchaseInvoice::Form_Activate() {
    vDate = QDate::currentDate();
    applyCurrency();
    // The supplier's choice stays as the user left it: put back to a position
    // remembered earlier (by Get Details, or for a document recalled before),
    // an activation would swap a supplier chosen since for another one
    // unseen, and the save would store that one.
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
        // The cell editors, the number boxes, the remarks and the tab strip act on Enter themselves.
        bool own = false;
        for (QWidget* w : std::initializer_list<QWidget*>{bcBatch, TxtCode, dpExpiry, ntxtcomn, cboaddless, txtAccount,
                                                          ntxtadamt, TxtVNo, txtMRNo, txtPENo, txtRmk,
                                                          SSpro->tabBar()})
            own = own || within(w);
        // A refused additional discount keeps the cursor: Enter tells why and moves nothing.
        if (within(txtAddDis) && addDiscountRefusal()) own = true;
        if (!own && isAncestorOf(f)) sbSendTab();
    }
    sbKeyNavigate(key, this, shift);
}

bool frmNewPurchaseInvoice::enterShownGrid() {
    if (SSpro->currentIndex() == 1) {
        if (!flxadjust->isEnabled()) return false;
        flxadjust->setFocus();
        // A shown document: the grid, no editor.
        if (!blnGridLocked) moveAdjust(std::max(1, flxadjust->Row()), AddLess);
        return true;
    }
    if (!flxProd->isEnabled()) return false;
    flxProd->setFocus();
    if (!blnGridLocked) moveProd(std::max(1, flxProd->Row()), Code);
    return true;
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
    connect(udVoucherDown, &QToolButton::clicked, this, [this] { stepVoucher(-1); });
    header->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 2);
    dtpDate = new DatePicker(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setValue(QDate::currentDate());
    header->addWidget(dtpDate, 0, 3);
    lblMRNo = new QLabel(QStringLiteral("MR. No"), this);
    lblMRNo->setObjectName(QStringLiteral("lblMRNo"));
    header->addWidget(lblMRNo, 0, 4);
    txtMRNo = new QLineEdit(this);
    txtMRNo->setObjectName(QStringLiteral("txtMRNo"));
    txtMRNo->setToolTip(QStringLiteral("Enter material receipt no."));
    header->addWidget(txtMRNo, 0, 5);
    lblMRNo->setBuddy(txtMRNo);
    lblPE = new QLabel(QStringLiteral("Est. No:"), this);
    lblPE->setObjectName(QStringLiteral("lblPE"));
    header->addWidget(lblPE, 0, 6);
    txtPENo = new QLineEdit(this);
    txtPENo->setObjectName(QStringLiteral("txtPENo"));
    header->addWidget(txtPENo, 0, 7);
    lblPE->setBuddy(txtPENo);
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
        label->setBuddy(picker);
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
    Label11->setBuddy(txtDueDays);
    Label2 = new QLabel(QStringLiteral("Party's Voucher No"), this);
    party->addWidget(Label2, 3, 0);
    txtInvNo = new QLineEdit(this);
    txtInvNo->setObjectName(QStringLiteral("txtInvNo"));
    txtInvNo->setToolTip(QStringLiteral("Enter invoice number"));
    txtInvNo->setMaxLength(15);
    party->addWidget(txtInvNo, 3, 1);
    Label2->setBuddy(txtInvNo);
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
    // Enter (after the list has taken its entry), Left and Right, Shift+Enter,
    // Shift+Up, Shift+Down and Shift+Delete go through the editors' keys; Up
    // and Down step the list.
    connect(bcBatch, &BCombo::KeyDown, this, [this](int& code, int& shift) {
        const Qt::KeyboardModifiers mods = shift == 1 ? Qt::ShiftModifier : Qt::NoModifier;
        const int key = code == 13                ? int(Qt::Key_Return)
                        : code == 37              ? int(Qt::Key_Left)
                        : code == 39              ? int(Qt::Key_Right)
                        : code == 38 && shift == 1 ? int(Qt::Key_Up)
                        : code == 40 && shift == 1 ? int(Qt::Key_Down)
                        : code == 46 && shift == 1 ? int(Qt::Key_Delete)
                                                   : 0;
        if (key == 0 || (shift != 0 && shift != 1)) return; // with Ctrl or Alt nothing moves
        code = 0;
        prodEditorKey(key, mods);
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
    // Every other way out of the figure box (a click on another cell or
    // control, Tab) refuses a figure no document holds as its keys do: told,
    // the focus stays in the box over its cell with what was typed, and the
    // click goes nowhere.
    connect(ntxtcomn, &NumericText::Validate, this, [this](bool& cancel) {
        if (!ntxtcomn->isVisible() || !prodEditorOpen_ || blnGridLocked) return;
        if (figureRefused(flxProd->Row(), flxProd->Col(), ntxtcomn->Text())) cancel = true;
    });

    auto* totals = new QGridLayout;
    top->addLayout(totals);
    const QList<std::pair<const char*, QLineEdit**>> boxes = {
        {"Gross Amount", &txttotamt}, {"Total Disc.", &txttotdis}, {"Total Tax", &txttottax},
        {"Net Total", &txtnettot},    {"Adjustments", &txttotadj}, {"Add. Discount", &txtAddDis},
        {"Round Off", &txtroundamt},  {"Grand Total", &txtgrndtot}};
    const char* names[] = {"txttotamt", "txttotdis", "txttottax",   "txtnettot",
                           "txttotadj", "txtAddDis", "txtroundamt", "txtgrndtot"};
    for (int i = 0; i < boxes.size(); ++i) {
        auto* label = new QLabel(QString::fromLatin1(boxes[i].first), this);
        totals->addWidget(label, i / 4 * 2, i % 4);
        *boxes[i].second = totalBox(this, names[i]);
        FigureEntry::install(*boxes[i].second);  // the Add. Discount entered by a click takes its figure whole
        totals->addWidget(*boxes[i].second, i / 4 * 2 + 1, i % 4);
        label->setBuddy(*boxes[i].second);
        if (boxes[i].second == &txttotadj) {
            Label9 = label;
            Label9->setObjectName(QStringLiteral("Label9"));
        } else if (boxes[i].second == &txttottax) {
            lbltottax = label;
            lbltottax->setObjectName(QStringLiteral("lbltottax"));
        }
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

    prepareItemGrid();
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
    connect(flxProd, &FlexGrid::LeaveCell, this, [this] { prodLeaveCell(); });
    // A scroll that takes the line's cell out of view puts its editor away
    // holding what was typed (the grid keeps it), the focus staying with the
    // grid; a click elsewhere then takes it through the cell's leave, as a key
    // or Save does.
    connect(flxProd, &FlexGrid::Scroll, this, [this] {
        if (!focusInShown({TxtCode, ntxtcomn, bcBatch, dpExpiry}, QApplication::focusWidget())) return;
        QTimer::singleShot(0, this, [this] {
            if (flxProd->holdsScrolledEditors() && flxProd->isEnabled() && !flxProd->hasFocus()) flxProd->setFocus();
        });
    });
    connect(flxProd, &FlexGrid::LostFocus, this, [this] {
        if (!flxProd->holdsScrolledEditors()) return;
        flxProd->dropScrolledEditors();
        prodLeaveCell();
    });
    connect(flxProd, &FlexGrid::Click, this, &frmNewPurchaseInvoice::prodEnterCell);
    connect(flxadjust, &FlexGrid::EnterCell, this, &frmNewPurchaseInvoice::adjustEnterCell);
    connect(flxadjust, &FlexGrid::LeaveCell, this, &frmNewPurchaseInvoice::adjustLeaveCell);
    connect(flxadjust, &FlexGrid::Click, this, &frmNewPurchaseInvoice::adjustEnterCell);
    connect(SSpro, &QTabWidget::currentChanged, this, [this](int page) {
        // The adjustments: their Add/Less cell, whichever cell they were left at.
        if (page == 1) {
            enterShownGrid();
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
    // Enter or Tab on the tab strip: the shown page's grid at its first entry
    // column (a grid switched off lets Tab move on).
    TabStripKeys::onEnterOrTab(SSpro->tabBar(), [this] { return enterShownGrid(); });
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
    lblMRNo->setVisible(t == QLatin1String("PI"));
    txtMRNo->setVisible(t == QLatin1String("PI"));
    SSpro->setTabEnabled(1, t != QLatin1String("PP"));
    Label9->setVisible(t != QLatin1String("PP"));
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
        // The look-up lists' rows a save or a cancel owes ride with the read.
        TxtVNo->setText(QString::number(PurchaseVoucherNumbers::nextVoucherNumber(gConn, strType_, OwedRows::Take)));
        TxtVNo->selectAll();
    } catch (const std::exception& e) {
        showError(e);
    }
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
        if (enter && (watched == txtMRNo || watched == txtPENo || watched == TxtVNo)) {
            numberBoxLeft(static_cast<QLineEdit*>(watched));
            return true;
        }
        if (watched == TxtVNo && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            stepVoucher(k->key() == Qt::Key_Up ? 1 : -1);
            // The box keeps the focus (a document shown puts it on its command),
            // so the next arrow shows the next one.
            if (TxtVNo->isEnabled() && TxtVNo->isVisible()) TxtVNo->setFocus();
            return true;
        }
        // A month typed into the expiry editor is read before the key moves anything.
        if (watched == dpExpiry && dpExpiry->isTyping() &&
            (enter || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Up ||
             k->key() == Qt::Key_Down) &&
            !dpExpiry->commitTyping())
            return true;
        if (editorKey(watched, k->key(), k->modifiers())) return true;
    } else if (event->type() == QEvent::FocusOut && ControlEvents::windowClosing(static_cast<QWidget*>(watched))) {
        // Focus lost as the window closes leaves no box: nothing is taken or checked.
    } else if (event->type() == QEvent::FocusOut && (watched == txtMRNo || watched == txtPENo || watched == TxtVNo) &&
               static_cast<QLineEdit*>(watched)->isModified() &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // A number typed and left by Tab or a click is taken as Enter takes it.
        numberBoxLeft(static_cast<QLineEdit*>(watched));
    } else if (event->type() == QEvent::FocusOut && watched == txtAddDis &&
               // A message box or a pop-up taking the focus is no leaving of the box.
               static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (!addDiscountValidate() && txtAddDis->isEnabled()) txtAddDis->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void frmNewPurchaseInvoice::numberBoxLeft(QLineEdit* box) {
    box->setModified(false);
    if (box == TxtVNo) {
        acceptTypedNumber();
        return;
    }
    const qint64 n = qint64(Money::fromLeadingNumber(box->text()).toDouble());
    if (box == txtMRNo && n > 0)
        emit loadReceiptRequested(n);
    else if (box == txtPENo && n != 0 && strType_ != QLatin1String("PP"))
        emit loadEstimationRequested(n);
}

bool frmNewPurchaseInvoice::editorKey(QObject* editor, int key, Qt::KeyboardModifiers mods) {
    if (editor == TxtCode || editor == ntxtcomn || editor == ntxtcomn->Text1 || editor == dpExpiry)
        return prodEditorKey(key, mods);
    if (editor == cboaddless || editor == txtAccount || editor == ntxtadamt || editor == ntxtadamt->Text1)
        return adjustEditorKey(key, mods);
    return false;
}

bool frmNewPurchaseInvoice::addDiscountValidate() {
    const Money net = Money::fromLeadingNumber(txtnettot->text());
    const AdditionalDiscount d = parseAdditionalDiscount(txtAddDis->text(), net);
    txtAddDis->setText(d.text);
    if (!d.error.isEmpty()) {
        // A second "%": said, and the box keeps the focus and its text.
        MsgBox::show(d.error, MsgBox::Information, fnAppTitle(), this);
        return false;
    }
    if (BillBounds::refuseLeaving(txtAddDis, addDiscountRefusal(), fnAppTitle())) return false;
    showGrand();
    return true;
}

std::optional<QString> frmNewPurchaseInvoice::addDiscountRefusal() const {
    const Money net = Money::fromLeadingNumber(txtnettot->text());
    const AdditionalDiscount d = parseAdditionalDiscount(txtAddDis->text(), net);
    if (!d.error.isEmpty()) return std::nullopt;
    return BillBounds::discount(QStringLiteral("Add. Discount"), Money::fromLeadingNumber(d.text),
                                net + Money::fromLeadingNumber(txttotadj->text()));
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
        // A step down, by the up-down or the Down arrow, takes the number box
        // out of the tab order from now on.
        TxtVNo->setEnabled(true);
        TxtVNo->setFocusPolicy(Qt::ClickFocus);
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
    pricedLines_.clear();
    prodEditorOpen_ = adjustEditorOpen_ = false;
    for (QWidget* e : std::initializer_list<QWidget*>{TxtCode, ntxtcomn, bcBatch, dpExpiry, cboaddless,
                                                      txtAccount, ntxtadamt})
        e->hide();
    prepareItemGrid();
    prepare(*flxadjust, kAdjustFormat);
    flxProd->setTextMatrix(1, SlNo, QString());
    flxadjust->setTextMatrix(1, AdjSlNo, QString());
    flxProd->setRow(1);
    flxProd->setCol(Code);
    flxadjust->setRow(1);
    flxadjust->setCol(AddLess);
    for (QLineEdit* b : {txttotamt, txttotdis, txttottax, txtnettot, txttotadj, txtroundamt, txtgrndtot})
        b->setText(QStringLiteral("0.00"));
    // A new document is made from no receipt or estimation, with no discount and no due days.
    txtAddDis->setText(QStringLiteral("0.00"));
    txtMRNo->setText(QStringLiteral("0"));
    txtPENo->setText(QStringLiteral("0"));
    txtDueDays->setText(QStringLiteral("0"));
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
    showGridStarts(this);
    blnGridLocked = false;
    UnsavedEntries::settle(this);
}

void frmNewPurchaseInvoice::onClear() {
    if (!holdsButtonRight(this, QLatin1Char('C'), fnAppTitle())) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    // The next number by the same rule as a new window (the document maximum
    // alone would pass over a numbering start chosen for the type), the focus
    // on it, as after a save.
    clearForNext();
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
    WindowRegistry::loadOnce(w);
    if (tab >= 0)
        if (auto* tabs = w->findChild<QTabWidget*>()) tabs->setCurrentIndex(tab);
    // A child window of the main window, as the menu opens it.
    MainWindowParts::showChildWindow(w);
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
    if (!holdsButtonRight(this, QLatin1Char('E'), fnAppTitle())) return;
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
