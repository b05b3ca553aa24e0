#include "masters/frmAccounts.h"

#include "core/books/LedgerBalances.h"
#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/NewLedgerHandBack.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/clsGridView.h"
#include "masters/AccountChart.h"
#include "masters/AccountList.h"
#include "masters/LedgerStore.h"
#include "masters/OpeningBillGrid.h"
#include "masters/WindowStart.h"
#include "masters/frmAccountsParts.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QColor kLedgerColour(0, 0, 255);

bool filteredChar(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '@' || c == '_' || c == ' ' || c == KeyCodes::vbKeyBack;
}

}  // namespace

using namespace AccountsWindowParts;

frmAccounts::frmAccounts(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAccounts"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1100, 720);
    // Each time it becomes the active window: the whole area, the tax boxes as the company's switch gives them.
    whenActivated(this, [this] {
        sbMaximise(this);
        for (QWidget* w : std::initializer_list<QWidget*>{lblTax1, lblTax2, lblTax3, txtLed(10), txtLed(11), txtLed(14)})
            w->setVisible(gTaxApplicable);
    });

    auto* outer = new QVBoxLayout(this);
    fraSearch = new QGroupBox(this);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    auto* searchRow = new QHBoxLayout(fraSearch);
    cboSType = new QComboBox(fraSearch);
    cboSType->setObjectName(QStringLiteral("cboSType"));
    cboSType->addItems({QStringLiteral("Group Name"), QStringLiteral("Group Under"), QStringLiteral("Ledger Code"),
                        QStringLiteral("Ledger Name"), QStringLiteral("Ledger Under")});
    cboSType->setCurrentIndex(-1);
    txtSearch = new QLineEdit(fraSearch);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(QStringLiteral("Search"), fraSearch);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    // No search kind chosen: the text and the button wait for one, as after Clear.
    txtSearch->setEnabled(false);
    cmdSearch->setEnabled(false);
    searchRow->addWidget(new QLabel(QStringLiteral("Search by"), fraSearch));
    searchRow->addWidget(cboSType);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    outer->addWidget(fraSearch);

    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    sstMain = new QTabWidget(left);
    sstMain->setObjectName(QStringLiteral("sstMain"));
    auto* groupPage = new QWidget(sstMain);
    auto* ledgerPage = new QWidget(sstMain);
    buildGroupPage(groupPage);
    buildLedgerPage(ledgerPage);
    sstMain->addTab(groupPage, QStringLiteral("Account &Group"));
    sstMain->addTab(ledgerPage, QStringLiteral("&Account Ledger"));
    leftLayout->addWidget(sstMain, 1);
    auto* buttons = new QHBoxLayout;
    const struct {
        const char* caption;
        const char* tip;
    } kButtons[] = {{"&Save", "Save data (Alt+S)"},
                    {"&Edit", "Edit data (Alt + E)"},
                    {"&Delete", "Delete data (Alt+ D)"},
                    {"&Clear", "Clear data ( Alt+C)"},
                    {"C&lose", "Close Account Master (Alt+L)"}};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kButtons[i].caption), left);
        b->setObjectName(QStringLiteral("cmdAc"));
        b->setProperty("Index", i);
        b->setToolTip(QString::fromLatin1(kButtons[i].tip));
        b->setAutoDefault(true);
        cmdAc_.append(b);
        buttons->addWidget(b);
    }
    leftLayout->addLayout(buttons);
    auto* right = new QWidget(split);
    buildRightPart(right);
    split->addWidget(left);
    split->addWidget(right);
    outer->addWidget(split, 1);
    wire();
}

frmAccounts::~frmAccounts() = default;

void frmAccounts::buildGroupPage(QWidget* page) {
    auto* grid = new QGridLayout(page);
    txtGp = new QLineEdit(page);
    txtGp->setObjectName(QStringLiteral("txtGp"));
    txtGp->setMaxLength(50);
    txtGp->setToolTip(QStringLiteral("Enter group name"));
    bcUnder = new BCombo(page);
    bcUnder->setObjectName(QStringLiteral("bcUnder"));
    bcUnder->setToolTip(QStringLiteral("Select the group under which you want to create new group"));
    txtUnder = new QLineEdit(page);
    txtUnder->setObjectName(QStringLiteral("txtUnder"));
    txtUnder->setReadOnly(true);
    txtUnder->hide();
    txtUnder->setEnabled(false);
    lblMsg = new QLabel(page);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    grid->addWidget(new QLabel(QStringLiteral("*Group Name"), page), 0, 0);
    grid->addWidget(txtGp, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("*Under"), page), 1, 0);
    grid->addWidget(bcUnder, 1, 1);
    grid->addWidget(txtUnder, 2, 1);
    grid->addWidget(lblMsg, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
}

void frmAccounts::buildLedgerPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    sstLed = new QTabWidget(page);
    sstLed->setObjectName(QStringLiteral("sstLed"));
    layout->addWidget(sstLed);
    for (int i = 0; i < 15; ++i) {
        auto* box = new QLineEdit(page);
        box->setObjectName(QStringLiteral("txtLed"));
        box->setProperty("Index", i);
        txtLed_.append(box);
    }
    // Ledger details.
    auto* details = new QWidget(sstLed);
    auto* d = new QGridLayout(details);
    txtLed(0)->hide();
    txtLed(0)->setEnabled(false);
    d->addWidget(txtLed(0), 0, 1);
    d->addWidget(new QLabel(QStringLiteral("*Ledger Name"), details), 1, 0);
    d->addWidget(txtLed(1), 1, 1);
    bcLed = new BCombo(details);
    bcLed->setObjectName(QStringLiteral("bcLed"));
    bcLed->setToolTip(QStringLiteral("Select the group under which you want to create new ledger"));
    d->addWidget(new QLabel(QStringLiteral("*Under"), details), 2, 0);
    d->addWidget(bcLed, 2, 1);
    chkMrchnt = new QCheckBox(QStringLiteral("&Merchant Account"), details);
    chkMrchnt->setObjectName(QStringLiteral("chkMrchnt"));
    chkMrchnt->setToolTip(QStringLiteral("Click, if the ledger is under merchant account"));
    chkMrchnt->hide();
    d->addWidget(chkMrchnt, 3, 1);

    Fropbal = new QGroupBox(QStringLiteral("Opening Balance"), details);
    Fropbal->setObjectName(QStringLiteral("Fropbal"));
    auto* op = new QHBoxLayout(Fropbal);
    txtLedOpen = new NumericText(Fropbal);
    txtLedOpen->setObjectName(QStringLiteral("txtLedOpen"));
    txtLedOpen->setMaxLength(13);
    txtLedOpen->setToolTipText(QStringLiteral("Enter Op. Balance"));
    bcdrcr = new QComboBox(Fropbal);
    bcdrcr->setObjectName(QStringLiteral("bcdrcr"));
    bcdrcr->setToolTip(QStringLiteral("Select Type of Balance"));
    dtpDate = new DatePicker(Fropbal);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCustomFormat(QString::fromLatin1(kDateFormat));
    dtpDate->setToolTip(QStringLiteral("Select Date of opening Balance"));
    txtDrAmt = new QLineEdit(Fropbal);
    txtDrAmt->setObjectName(QStringLiteral("txtDrAmt"));
    txtDrAmt->hide();
    txtCrAmt = new QLineEdit(Fropbal);
    txtCrAmt->setObjectName(QStringLiteral("txtCrAmt"));
    txtCrAmt->hide();
    cmdLedDetails = new QPushButton(QStringLiteral("----"), Fropbal);
    cmdLedDetails->setObjectName(QStringLiteral("cmdLedDetails"));
    op->addWidget(txtLedOpen, 1);
    op->addWidget(bcdrcr);
    op->addWidget(dtpDate);
    op->addWidget(cmdLedDetails);
    d->addWidget(Fropbal, 4, 0, 1, 2);

    frmcredit = new QGroupBox(details);
    frmcredit->setObjectName(QStringLiteral("frmcredit"));
    auto* cr = new QHBoxLayout(frmcredit);
    Label6 = new QLabel(QStringLiteral("Credit Limit"), frmcredit);
    Label6->setObjectName(QStringLiteral("Label6"));
    txtcrlimit = new NumericText(frmcredit);
    txtcrlimit->setObjectName(QStringLiteral("txtcrlimit"));
    txtcrlimit->setMaxLength(13);
    txtcrlimit->setToolTipText(QStringLiteral("Enter Credit Limit Amount"));
    cr->addWidget(Label6);
    cr->addWidget(txtcrlimit, 1);
    d->addWidget(frmcredit, 5, 0, 1, 2);

    fraLedDetails = new QGroupBox(QStringLiteral("Opening Balance Details"), details);
    fraLedDetails->setObjectName(QStringLiteral("fraLedDetails"));
    auto* det = new QVBoxLayout(fraLedDetails);
    cmdBalanceCancel = new QPushButton(QStringLiteral("X"), fraLedDetails);
    cmdBalanceCancel->setObjectName(QStringLiteral("cmdBalanceCancel"));
    det->addWidget(cmdBalanceCancel, 0, Qt::AlignRight);
    flxBalance = new FlexGrid(fraLedDetails);
    flxBalance->setObjectName(QStringLiteral("flxBalance"));
    flxBalance->setMinimumHeight(160);
    det->addWidget(flxBalance, 1);
    dtpDetDate = new DatePicker(flxBalance);
    dtpDetDate->setObjectName(QStringLiteral("dtpDetDate"));
    dtpDetDate->setCustomFormat(QString::fromLatin1(kDateFormat));
    TxtVNo = new QLineEdit(flxBalance);
    TxtVNo->setObjectName(QStringLiteral("TxtVNo"));
    TxtVNo->setToolTip(QStringLiteral("select VNo."));
    cbVtype = new QComboBox(flxBalance);
    cbVtype->setObjectName(QStringLiteral("cbVtype"));
    cbVtype->setToolTip(QStringLiteral("Select a Voucher Type"));
    cbVtype->addItems({QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("SI"), QStringLiteral("SR"),
                       QStringLiteral("BR"), QStringLiteral("BP"), QStringLiteral("CR"), QStringLiteral("CP"),
                       QStringLiteral("JE")});
    cbDetDrCr = new QComboBox(flxBalance);
    cbDetDrCr->setObjectName(QStringLiteral("cbDetDrCr"));
    cbDetDrCr->setToolTip(QStringLiteral("Select Debit/Credit"));
    cbDetDrCr->addItems({QStringLiteral("Dr"), QStringLiteral("Cr")});
    txtDetAmount = new NumericText(flxBalance);
    txtDetAmount->setObjectName(QStringLiteral("txtDetAmount"));
    txtDetAmount->setMaxLength(13);
    txtDetAmount->setToolTipText(QStringLiteral("Enter Amount"));
    for (QWidget* e : std::initializer_list<QWidget*>{dtpDetDate, TxtVNo, cbVtype, cbDetDrCr, txtDetAmount}) e->hide();
    fraLedDetails->hide();
    d->addWidget(fraLedDetails, 6, 0, 1, 2);
    lblLedMsg = new QLabel(details);
    lblLedMsg->setObjectName(QStringLiteral("lblLedMsg"));
    d->addWidget(lblLedMsg, 7, 0, 1, 2);
    d->setRowStretch(8, 1);
    sstLed->addTab(details, QStringLiteral("Ledger De&tails"));

    auto* address = new QWidget(sstLed);
    auto* a = new QGridLayout(address);
    const char* const kAddress[] = {"Contact Person", "Address", "City", "PIN Code", "Phone", "Fax", "Mobile", "E-mail"};
    for (int i = 2; i <= 9; ++i) {
        a->addWidget(new QLabel(QString::fromLatin1(kAddress[i - 2]), address), i - 2, 0);
        a->addWidget(txtLed(i), i - 2, 1);
    }
    a->setRowStretch(8, 1);
    sstLed->addTab(address, QStringLiteral("Add&ress"));

    auto* other = new QWidget(sstLed);
    auto* o = new QGridLayout(other);
    lblTax1 = new QLabel(QStringLiteral("KGST"), other);
    lblTax1->setObjectName(QStringLiteral("lblTax1"));
    lblTax2 = new QLabel(QStringLiteral("CST"), other);
    lblTax2->setObjectName(QStringLiteral("lblTax2"));
    lblTax3 = new QLabel(QStringLiteral("VAT"), other);
    lblTax3->setObjectName(QStringLiteral("lblTax3"));
    o->addWidget(lblTax1, 0, 0);
    o->addWidget(txtLed(10), 0, 1);
    o->addWidget(lblTax2, 1, 0);
    o->addWidget(txtLed(11), 1, 1);
    o->addWidget(new QLabel(QStringLiteral("Drug Licence 1"), other), 2, 0);
    o->addWidget(txtLed(12), 2, 1);
    o->addWidget(new QLabel(QStringLiteral("Drug Licence 2"), other), 3, 0);
    o->addWidget(txtLed(13), 3, 1);
    o->addWidget(lblTax3, 4, 0);
    o->addWidget(txtLed(14), 4, 1);
    o->setRowStretch(5, 1);
    sstLed->addTab(other, QStringLiteral("&Other Info"));
}

void frmAccounts::buildRightPart(QWidget* part) {
    auto* layout = new QVBoxLayout(part);
    auto* views = new QHBoxLayout;
    optTree = new QRadioButton(QStringLiteral("Tree"), part);
    optTree->setObjectName(QStringLiteral("optView"));
    optTree->setProperty("Index", 0);
    optList = new QRadioButton(QStringLiteral("List"), part);
    optList->setObjectName(QStringLiteral("optView"));
    optList->setProperty("Index", 1);
    optList->setToolTip(QStringLiteral("ALT + B"));
    views->addWidget(optTree);
    views->addWidget(optList);
    views->addStretch(1);
    layout->addLayout(views);
    trvAc = new QTreeWidget(part);
    trvAc->setObjectName(QStringLiteral("trvAc"));
    trvAc->setHeaderHidden(true);
    trvAc->setContextMenuPolicy(Qt::CustomContextMenu);
    trvAc->setMinimumWidth(320);
    {
        // Ledgers show in the tree's text colour: blue.
        QPalette p = trvAc->palette();
        p.setColor(QPalette::Text, kLedgerColour);
        trvAc->setPalette(p);
    }
    dgAc = new QTableWidget(part);
    dgAc->setObjectName(QStringLiteral("dgAc"));
    dgAc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgAc->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgAc->setSelectionMode(QAbstractItemView::SingleSelection);
    dgAc->setContextMenuPolicy(Qt::CustomContextMenu);
    dgAc->hide();
    layout->addWidget(trvAc, 1);
    layout->addWidget(dgAc, 1);
}

void frmAccounts::wire() {
    for (int i = 0; i < 5; ++i) connect(cmdAc(i), &QPushButton::clicked, this, [this, i] { cmdAc_Click(i); });
    connect(sstMain, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index < 0 || index == sstMain->currentIndex()) return;
        sstMain->setCurrentIndex(index);
        sstMain_Click();
    });

    // Group page.
    connect(txtGp, &QLineEdit::textChanged, this, [this] { sbChkUnder(); });
    connect(bcUnder, &BCombo::Change, this, [this] { sbChkUnder(); });
    connect(bcUnder, &BCombo::Click, this, [this] { sbChkUnder(); });
    connect(ControlEvents::of(txtGp), &ControlEvents::KeyPress, this, [this](int& c) {
        if (c == '\'') c = 0;
        if (c == KeyCodes::vbKeyReturn) {
            c = 0;
            if (bcUnder->isEnabled())
                bcUnder->setFocus();
            else if (cmdAc(0)->isEnabled())
                cmdAc(0)->setFocus();
        }
    });

    // Ledger page.
    for (int i = 0; i < 15; ++i) {
        QLineEdit* box = txtLed(i);
        connect(box, &QLineEdit::textChanged, this, [this] { sbChkUnder(); });
        connect(ControlEvents::of(box), &ControlEvents::GotFocus, box, [box] { box->selectAll(); });
        connect(ControlEvents::of(box), &ControlEvents::KeyPress, this, [this, i](int& c) {
            if (c == '\'') {
                c = 0;
                return;
            }
            if (c == KeyCodes::vbKeyReturn) {
                c = 0;
                if (i == 13) {
                    if (cmdAc(0)->isEnabled()) cmdAc(0)->setFocus();
                } else {
                    sbSendTab();
                }
                return;
            }
            static const QList<int> kFiltered = {0, 1, 2, 4, 5, 9, 10, 11, 14};
            if (kFiltered.contains(i) && !filteredChar(c)) c = 0;
        });
    }
    connect(ControlEvents::of(txtLed(1)), &ControlEvents::Validate, this, [this](bool& cancel) {
        const QString lower = txtLed(1)->text().toLower();
        if (lower == QLatin1String("closing stock") || lower == QLatin1String("closingstock")) {
            message(QStringLiteral("Reserved ledger name can't assign. Try anothe name."));
            cancel = true;
        }
    });
    connect(ControlEvents::of(txtLed(0)), &ControlEvents::Validate, this, [this](bool&) {
        if (!txtLed(0)->text().trimmed().isEmpty()) sbShowLedger();
    });
    connect(bcLed, &BCombo::Click, this, [this] { bcLed_Click(); });
    connect(bcLed, &BCombo::Change, this, [this] { sbChkUnder(); });
    connect(bcLed, &BCombo::KeyPress, this, [this](int& c) {
        if (c == KeyCodes::vbKeyReturn) {
            c = 0;
            sbSendTab();
        }
    });
    connect(bcUnder, &BCombo::KeyPress, this, [](int& c) {
        if (c == KeyCodes::vbKeyReturn) {
            c = 0;
            sbSendTab();
        }
    });
    connect(bcdrcr, qOverload<int>(&QComboBox::activated), this, [this] { bcdrcr_Click(); });
    connect(txtLedOpen, &NumericText::Validate, this, [this](bool& cancel) {
        const Money value = Money::fromLeadingNumber(txtLedOpen->Text());
        if (value >= Money::fromText(QStringLiteral("9999999999.99"))) {
            MsgBox::show(QStringLiteral("Value entered is outside the permitted limit."),
                         MsgBox::OkOnly | MsgBox::Information, kLimitTitle, this);
            cancel = true;
            return;
        }
        if (!value.isZero()) txtLedOpen->setText(fnFormatNumber(value));
        bcdrcr_Click();
    });
    connect(txtcrlimit, &NumericText::Validate, this, [this](bool&) {
        if (!txtcrlimit->Text().trimmed().isEmpty())
            txtcrlimit->setText(fnFormatNumber(Money::fromLeadingNumber(txtcrlimit->Text())));
    });
    connect(dtpDate, &DatePicker::Change, this, [this] {
        if (dtpDate->Value() > QDate::currentDate()) {
            MsgBox::show(QStringLiteral("Date can't exceed ") + formatDate(QDate::currentDate()), MsgBox::OkOnly,
                         fnAppTitle(), this);
            return;
        }
        sbMarkBalanceRows();
        if (fraLedDetails->isVisible()) showOpeningFromBills();
    });
    connect(dtpDate, &DatePicker::LostFocus, this, [this] { dtpDate_LostFocus(); });
    keepTypedInPeriod({dtpDate});
    connect(dtpDate, &DatePicker::KeyDown, this, [this](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        QWidget* next = gBlnChkCredit != 0 ? static_cast<QWidget*>(txtcrlimit) : static_cast<QWidget*>(cmdAc(0));
        const bool open = gBlnChkCredit != 0 ? frmcredit->isVisible() : next->isVisible() && next->isEnabled();
        if (open)
            next->setFocus();
        else
            sbSendTab();
    });
    for (NumericText* box : {txtLedOpen, txtcrlimit})
        connect(box, &NumericText::KeyDown, this, [](int& k, int&) {
            if (k != KeyCodes::vbKeyReturn) return;
            k = 0;
            sbSendTab();
        });
    connect(ControlEvents::of(bcdrcr), &ControlEvents::KeyPress, this, [](int& c) {
        if (c != KeyCodes::vbKeyReturn) return;
        c = 0;
        sbSendTab();
    });
    connect(ControlEvents::of(bcdrcr), &ControlEvents::LostFocus, this, [this] {
        if (fraLedDetails->isVisible()) showOpeningFromBills();
    });
    connect(ControlEvents::of(chkMrchnt), &ControlEvents::KeyPress, this, [](int& c) {
        if (c != KeyCodes::vbKeyReturn) return;
        c = 0;
        sbSendTab();
    });
    connect(cmdLedDetails, &QPushButton::clicked, this, [this] { cmdLedDetails_Click(); });
    connect(cmdBalanceCancel, &QPushButton::clicked, this, [this] { cmdBalanceCancel_Click(); });
    connect(flxBalance, &FlexGrid::EnterCell, this, [this] { flxBalance_EnterCell(); });
    connect(flxBalance, &FlexGrid::LeaveCell, this, [this] { flxBalance_LeaveCell(); });
    connect(flxBalance, &FlexGrid::GotFocus, this, [this] { flxBalance_EnterCell(); });
    connect(flxBalance, &FlexGrid::Scroll, this, [this] { flxBalance_LeaveCell(); });
    connect(dtpDetDate, &DatePicker::KeyDown, this, [this](int& k, int& s) { editorKeyDown(dtpDetDate, k, s); });
    connect(ControlEvents::of(TxtVNo), &ControlEvents::KeyDown, this,
            [this](int& k, int& s) { editorKeyDown(TxtVNo, k, s); });
    connect(ControlEvents::of(cbVtype), &ControlEvents::KeyDown, this,
            [this](int& k, int& s) { editorKeyDown(cbVtype, k, s); });
    connect(ControlEvents::of(cbDetDrCr), &ControlEvents::KeyDown, this,
            [this](int& k, int& s) { editorKeyDown(cbDetDrCr, k, s); });
    connect(txtDetAmount, &NumericText::KeyDown, this, [this](int& k, int& s) { editorKeyDown(txtDetAmount, k, s); });
    connect(txtDetAmount, &NumericText::LostFocus, this, [this] {
        if (flxBalance->Row() > 0 && flxBalance->Col() == 6)
            flxBalance->setTextMatrix(flxBalance->Row(), 6, txtDetAmount->Text());
        sbMarkBalanceRows();
    });

    // The tree and the list.
    connect(trvAc, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { trvAc_NodeClick(item); });
    connect(ControlEvents::of(trvAc), &ControlEvents::KeyPress, this, [this](int&) { trvAc_KeyPress(); });
    connect(trvAc, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) { trvAc_MouseUp(p); });
    connect(optTree, &QRadioButton::clicked, this, [this] { optView_Click(0); });
    connect(optList, &QRadioButton::clicked, this, [this] { optView_Click(1); });
    connect(dgAc, &QTableWidget::cellClicked, this, [this] { dgAc_Pick(true, false); });
    // The list taking the focus (a search's rows, Tab, a click) shows its
    // highlighted row, the ledger page's tabs left as they are, so Enter edits
    // the row highlighted.
    connect(ControlEvents::of(dgAc), &ControlEvents::GotFocus, this, [this] {
        // A list just filled has its first row current, as the list shows it.
        if (dgAc->currentRow() < 0 && dgAc->rowCount() > 0)
            for (int c = 0; c < dgAc->columnCount(); ++c)
                if (!dgAc->isColumnHidden(c)) {
                    dgAc->setCurrentCell(0, c);
                    break;
                }
        dgAc_Show();
    });
    connect(dgAc, &QTableWidget::cellDoubleClicked, this, [this] { dgAc_Pick(true, true); });
    connect(ControlEvents::of(dgAc), &ControlEvents::KeyPress, this, [this](int& c) {
        if (c != KeyCodes::vbKeyReturn) return;
        c = 0;
        if (cmdAc(1)->isEnabled() && Forms::visibleFlag(cmdAc(1))) cmdAc_Click(1);
    });
    // A key that moves the current row shows the row it lands on, so Enter edits
    // the group or ledger highlighted.
    connect(ControlEvents::of(dgAc), &ControlEvents::KeyUp, this, [this](int& k, int&) {
        switch (k) {
        case KeyCodes::vbKeyUp:
        case KeyCodes::vbKeyDown:
        case KeyCodes::vbKeyPageUp:
        case KeyCodes::vbKeyPageDown:
        case KeyCodes::vbKeyHome:
        case KeyCodes::vbKeyEnd:
            dgAc_Pick(true, false);
            break;
        default:
            break;
        }
    });
    connect(dgAc, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QWidget* main = WindowRegistry::mainWindow();
        QMenu* sort = main ? main->findChild<QMenu*>(QStringLiteral("mnupopsort")) : nullptr;
        if (sort && dgAc->currentColumn() < 0) {
            sort->exec(dgAc->viewport()->mapToGlobal(p));
            sbFormatGrid();
        }
    });

    // The search bar.
    connect(cboSType, qOverload<int>(&QComboBox::activated), this, [this] { cboSType_Click(); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
    connect(ControlEvents::of(txtSearch), &ControlEvents::KeyPress, this, [this](int& c) {
        if (c == '\'') c = 0;
        if (c == KeyCodes::vbKeyReturn) {
            c = 0;
            txtSearch_Enter();
        }
    });
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        if (!txtSearch->text().trimmed().isEmpty()) sbSearch();
    });
}

// ---- frame --------------------------------------------------------------------------

void frmAccounts::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Load();
}

void frmAccounts::closeEvent(QCloseEvent* event) {
    // A window closed without a stored ledger hands nothing back.
    blnNewParty_ = false;
    blnNewSup_ = false;
    partyCaller_.clear();
    QWidget::closeEvent(event);
}

void frmAccounts::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    // The window answers to the rights of the Accounts command however it was opened.
    RightsHook::actUnder(this, kMenuId);
    startCatalogueWindow(this, [this](int& code, int shift) { onKey(code, shift); });
    trapped(this, [this] {
        lblMsg->clear();
        lblLedMsg->clear();
        blnLedEdit = false;
        blnGpEdit = false;
        SbCboFill();
        sstMain->setCurrentIndex(0);
        sstLed->setEnabled(false);
        sbList();
        optTree->setChecked(true);
        sbNodeAdd();
        txtLed(0)->setText(GiveNextLedCode(gConn));
        lblTax1->setText(gTaxName1);
        lblTax2->setText(gTaxName2);
        txtLed(10)->setToolTip(QStringLiteral("Enter ") + gTaxName1);
        txtLed(11)->setToolTip(QStringLiteral("Enter ") + gTaxName2);
        for (QWidget* w :
             std::initializer_list<QWidget*>{lblTax1, lblTax2, lblTax3, txtLed(10), txtLed(11), txtLed(14)})
            w->setVisible(gTaxApplicable);
        bcdrcr->clear();
        bcdrcr->addItems({QStringLiteral("Debit"), QStringLiteral("Credit")});
        Fropbal->setVisible(gBlnOpBal);
        cmdLedDetails->setVisible(gBlnBillOpBal);
        frmcredit->setVisible(gBlnChkCredit == 1);
        gridView_ = std::make_unique<clsGridView>();
        gridView_->setGrid(flxBalance);
        flxBalance->setCols(7);
        flxBalance->setFixedRows(1);
        flxBalance->setFixedCols(2);
        flxBalance->setFormatString(QStringLiteral(
            "  |^SlNo|^ Date                    |>V No       |^ V Type|^Dr/Cr |> Amount            "));
        flxBalance->setRows(2);
        flxBalance->setTextMatrix(1, 1, QStringLiteral("1"));
        if (gPeriodFrom.isValid()) dtpDetDate->setValue(gPeriodFrom);
        dtpDate->setValue(GivePeriodDate(QDate::currentDate()));
        sbClsGp();
    });
}

bool frmAccounts::allowed(QChar letter) {
    return holdsButtonRight(this, letter, kCaption);
}

int frmAccounts::message(const QString& text, int style, const QString& title) {
    return MsgBox::show(text, style == 0 ? MsgBox::OkOnly | MsgBox::Information : style,
                        title.isEmpty() ? kCaption : title, this);
}

bool frmAccounts::ledgerPage() const { return sstMain->currentIndex() == 1; }

void frmAccounts::onKey(int& code, int shift) {
    constexpr int kAlt = 4;
    if (shift == kAlt) {
        if (code == KeyCodes::vbKeyA + ('B' - 'A')) {
            const bool was = optList->isChecked();
            optList->setChecked(true);
            optView_Click(1);
            if (!was) code = 0;
            return;
        }
        if (code == KeyCodes::vbKeyA + ('E' - 'A') && !optTree->isChecked()) {
            optTree->setChecked(true);
            optView_Click(0);
            code = 0;
            return;
        }
        if (code == KeyCodes::vbKeyUp || code == KeyCodes::vbKeyDown) {
            sbTreeExpand(code == KeyCodes::vbKeyDown);
            code = 0;
            return;
        }
    }
    // A tab control takes the focus on its tab bar: Enter there is Enter on the tabs.
    const auto onTabs = [this](QTabWidget* tabs) {
        QWidget* f = focusWidget();
        return f && (f == tabs || f == tabs->tabBar());
    };
    if (code == KeyCodes::vbKeyReturn && onTabs(sstLed)) {
        sstLed_Enter();
        code = 0;
        return;
    }
    if (code == KeyCodes::vbKeyReturn && onTabs(sstMain)) {
        sbSendTab();
        code = 0;
        return;
    }
    sbKeyNavigate(code, this, shift);
}

void frmAccounts::sstLed_Enter() {
    auto take = [](QWidget* w) {
        if (w->isEnabled() && w->isVisible()) {
            w->setFocus();
            return true;
        }
        return false;
    };
    switch (sstLed->currentIndex()) {
    case 0: take(txtLed(1)); break;
    case 1: take(txtLed(2)); break;
    default:
        if (!take(txtLed(10))) take(txtLed(12));
    }
}

void frmAccounts::cmdAc_Click(int index) {
    static const QChar kLetters[] = {QLatin1Char('S'), QLatin1Char('E'), QLatin1Char('D'), QLatin1Char('C')};
    if (index >= 0 && index <= 3 && !allowed(kLetters[index])) return;
    runCommand(index);
}

void frmAccounts::runCommand(int index) {
    trapped(this, [&] {
        switch (index) {
        case 0: {
            if (fraLedDetails->isVisible()) showOpeningFromBills();
            if (!ledgerPage()) {
                sbSaveGroup();
                closingSteps(false);
                return;
            }
            if (blnLedEdit && gBlnCrLimit != 0) {
                Money limit = Money::fromLeadingNumber(txtcrlimit->Text());
                if (Label6->text() == QLatin1String("Credit Limit")) limit = -limit;
                if (ChkLedgerLimit(txtLed(0)->text(), limit)) {
                    sstLed->setCurrentIndex(0);
                    txtcrlimit->setFocus();
                    return;
                }
            }
            const bool stored = sbSaveLedger();
            if (!stored) return;
            bcdrcr->setCurrentIndex(1);
            bcdrcr_Click();
            dtpDate->setValue(
                GivePeriodDate(QDate::currentDate()));
            if (blnNewParty_ || blnNewSup_) {
                QPointer<QWidget> caller = partyCaller_;
                blnNewParty_ = false;
                blnNewSup_ = false;
                partyCaller_.clear();
                Forms::unload(this);
                if (auto* back = dynamic_cast<NewLedgerHandBack*>(caller.data())) back->afterNewLedger();
                return;
            }
            closingSteps(false);
            return;
        }
        case 1: {
            strUnderCode = QStringLiteral("-1");
            const bool deleteWasOn = cmdAc(2)->isEnabled();
            if (!ledgerPage()) {
                txtGp->setEnabled(true);
                if (!blnBuiltIn) {
                    bcUnder->setEnabled(true);
                    strUnderCode = QString::number(pickedCode(bcUnder));
                }
                blnGpEdit = true;
                blnLedEdit = false;
                txtGp->setFocus();
                const bool linked = LedgerStore::fnIsPartyLedger(gConn, QString::number(intHeadCode));
                bcUnder->setEnabled(!linked && !blnBuiltIn);
                bcUnder->setTabStop(!linked);
            } else {
                sbEnableOpBal(true);
                blnDetLocked = false;
                strUnderCode = QString::number(pickedCode(bcLed));
                sbLedUnLock();
                blnLedEdit = true;
                blnGpEdit = false;
                if (sstLed->currentIndex() != 0)
                    txtLed(2)->setFocus();
                else
                    txtLed(1)->setFocus();
                const bool linked = LedgerStore::fnIsPartyLedger(gConn, txtLed(0)->text().trimmed());
                if (linked) bcLed->setEnabled(false);
                else if (!blnBuiltIn) bcLed->setEnabled(true);
                bcLed->setTabStop(!linked);
            }
            txtcrlimit->setEnabled(deleteWasOn);
            cmdAc(0)->setEnabled(true);
            cmdAc(1)->setEnabled(false);
            cmdAc(2)->setEnabled(false);
            closingSteps(true);
            return;
        }
        case 2:
            if (ledgerPage()) {
                if (LedgerStore::fnIsPartyLedger(gConn, txtLed(0)->text().trimmed())) {
                    message(QStringLiteral("Account with reference cannot be deleted"));
                    return;
                }
                sbDeleteLedger();
            } else {
                sbDeleteGroup();
            }
            closingSteps(false);
            return;
        case 3:
            if (!ledgerPage()) {
                sbClsGp();
            } else if (!blnSearching) {
                sbClsLed();
                cmdBalanceCancel_Click();
            }
            gridView_->ClearGrid(2);
            flxBalance->setRow(1);
            for (QWidget* w : std::initializer_list<QWidget*>{txtLedOpen, dtpDate, bcdrcr, txtcrlimit})
                w->setEnabled(true);
            SbCboFill();
            bcdrcr->setCurrentIndex(0);
            Fropbal->setVisible(gBlnOpBal);
            cmdLedDetails->setVisible(gBlnBillOpBal);
            dtpDate->setValue(
                GivePeriodDate(QDate::currentDate()));
            txtLedOpen->setText(QString());
            txtDrAmt->clear();
            txtCrAmt->clear();
            lblLedMsg->clear();
            blnGpEdit = false;
            blnLedEdit = false;
            closingSteps(false);
            if (!ledgerPage() && txtGp->isVisible()) txtGp->setFocus();
            return;
        case 4:
            Forms::unload(this);
            return;
        default:
            return;
        }
    });
}

void frmAccounts::closingSteps(bool edit) {
    if (!blnSearching) {
        cboSType->setCurrentIndex(-1);
        intSearchType = -1;
        txtSearch->clear();
        txtSearch->setEnabled(false);
        cmdSearch->setEnabled(false);
    }
    if (!edit && !blnSearching) sbList();
}

void frmAccounts::sstMain_Click() {
    trapped(this, [this] {
        if (!ledgerPage()) {
            if (!recordPicked_) runCommand(3);
            if (txtGp->text().trimmed().isEmpty()) {
                cmdAc(1)->setEnabled(false);
                cmdAc(2)->setEnabled(false);
            }
            sstLed->setEnabled(false);
        } else {
            if (!recordPicked_) runCommand(3);
            if (txtLed(0)->text().trimmed().isEmpty()) {
                cmdAc(1)->setEnabled(false);
                cmdAc(2)->setEnabled(false);
            }
            sstLed->setEnabled(true);
            if (focusWidget() != trvAc) sstLed->setFocus();
            sstLed->setCurrentIndex(0);
        }
        recordPicked_ = false;
        if (optList->isChecked()) sbList();
    });
}

void frmAccounts::sbClsGp() {
    strUnderCode = QStringLiteral("-1");
    txtGp->setEnabled(true);
    txtGp->clear();
    blnBuiltIn = false;
    bcUnder->setEnabled(true);
    bcUnder->setTabStop(true);
    bcUnder->setListIndex(-1);
    txtUnder->hide();
    for (int i = 0; i < 3; ++i) cmdAc(i)->setEnabled(false);
    lblMsg->clear();
    if (txtGp->isVisible()) txtGp->setFocus();
}

void frmAccounts::sbClsLed() {
    strUnderCode = QStringLiteral("-1");
    blnBuiltIn = false;
    blnLedBuiltIn = false;
    sbLedUnLock();
    txtLed(0)->setEnabled(true);
    bcLed->setTabStop(bcLed->isEnabled());
    bcLed->setListIndex(-1);
    chkMrchnt->hide();
    sbEnableOpBal(true);
    for (QLineEdit* box : txtLed_) box->clear();
    blnDetLocked = false;
    for (int i = 0; i < 3; ++i) cmdAc(i)->setEnabled(false);
    sstLed->setCurrentIndex(0);
    txtcrlimit->setText(QString());
    frmcredit->hide();
    txtLedOpen->setText(QString());
    txtLed(0)->setText(GiveNextLedCode(gConn));
    if (txtLed(1)->isEnabled() && txtLed(1)->isVisible()) txtLed(1)->setFocus();
}

void frmAccounts::SbCboFill() {
    Recordset rs = gConn.openRecordset(QStringLiteral("select HeadCode,HeadName from AccountHead order by HeadName"));
    if (rs.eof()) return;
    bcUnder->Clear();
    bcLed->Clear();
    for (int n = 0; !rs.eof(); rs.moveNext(), ++n) {
        const QString name = rs.text(QStringLiteral("HeadName"));
        const qint32 code = rs.value(0).toInt();
        bcUnder->AddItem(name);
        bcLed->AddItem(name);
        bcUnder->setItemData(n, code);
        bcLed->setItemData(n, code);
        bcUnder->setItemText(n, QString::number(code));
        bcLed->setItemText(n, QString::number(code));
    }
}

qint16 frmAccounts::pickedCode(BCombo* list) const {
    const int i = list->ListTextIndex(list->Text().trimmed());
    return i < 0 ? qint16(-1) : qint16(list->ItemData(i));
}

void frmAccounts::selectCode(BCombo* list, qint32 code) {
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->ItemData(i) == code) {
            list->setListIndex(i);
            return;
        }
    list->setListIndex(-1);
}

void frmAccounts::startNewParty(QWidget* caller, bool supplier) {
    Form_Load();
    RightsHook::actUnder(this, kMenuId);
    // Inside the main window's MDI area, in front.
    MainWindowParts::showChildWindow(this);
    sstMain->setCurrentIndex(1);
    sstMain_Click();
    sstLed->setCurrentIndex(0);
    bcLed->setText(supplier ? QStringLiteral("Sundry Creditors") : QStringLiteral("Sundry Debtors"));
    bcLed->setListIndex(bcLed->ListTextIndex(bcLed->Text()));
    if (txtLed(1)->isEnabled() && txtLed(1)->isVisible()) txtLed(1)->setFocus();
    partyCaller_ = caller;
    if (supplier)
        blnNewSup_ = true;
    else
        blnNewParty_ = true;
}

void frmAccounts::handBack(const QString& code, const QString& name) {
    if (!(blnNewParty_ || blnNewSup_)) return;
    if (auto* back = dynamic_cast<NewLedgerHandBack*>(partyCaller_.data())) back->newLedgerStored(code, name);
}
