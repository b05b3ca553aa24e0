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
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/clsGridView.h"
#include "masters/AccountChart.h"
#include "masters/AccountList.h"
#include "masters/LedgerStore.h"
#include "masters/OpeningBillGrid.h"
#include "masters/WindowStart.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <QSet>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <functional>

namespace {

const QString kCaption = AccountChart::kTitle;
const QString kBuiltInMessage = QStringLiteral("Permission denied to Edit or Delete Builtin accounts");
const QColor kGroupColour(255, 0, 0);
const QColor kLedgerColour(0, 0, 255);
const QColor kCutGroupColour(247, 159, 194);
const QColor kCutLedgerColour(131, 154, 250);
constexpr int kKeyRole = Qt::UserRole;

// True while the node carries a cut colour.
bool markedAsCut(const QTreeWidgetItem* item) {
    const QBrush b = item->foreground(0);
    return b.style() != Qt::NoBrush && (b.color() == kCutGroupColour || b.color() == kCutLedgerColour);
}

// A node's own colour: red for a group; a ledger takes the tree's text colour, blue.
void paintNode(QTreeWidgetItem* item, int kind) {
    if (kind == 1)
        item->setForeground(0, kGroupColour);
    else
        item->setForeground(0, QBrush());
}


QString codeOfKey(const QString& key) { return key.mid(5).trimmed(); }

bool filteredChar(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '@' || c == '_' || c == ' ' || c == KeyCodes::vbKeyBack;
}

// Runs `work`, showing a failure's description titled with the window's caption.
template <typename F>
void trapped(QWidget* w, F&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kCaption, w);
    }
}

}  // namespace

frmAccounts::frmAccounts(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAccounts"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1100, 720);
    whenActivated(this, [this] { sbMaximise(this); });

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
                         MsgBox::OkOnly | MsgBox::Information, fnAppTitle(), this);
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
    connect(dtpDate, &DatePicker::KeyDown, this, [this](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        dtpDate->setValue(GivePeriodDate(dtpDate->Value()));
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
    connect(dgAc, &QTableWidget::cellDoubleClicked, this, [this] { dgAc_Pick(true, true); });
    connect(ControlEvents::of(dgAc), &ControlEvents::KeyPress, this, [this](int& c) {
        if (c != KeyCodes::vbKeyReturn) return;
        c = 0;
        if (cmdAc(1)->isEnabled() && Forms::visibleFlag(cmdAc(1))) cmdAc_Click(1);
    });
    connect(ControlEvents::of(dgAc), &ControlEvents::KeyUp, this, [this](int& k, int&) {
        if (k == KeyCodes::vbKeyUp || k == KeyCodes::vbKeyDown) dgAc_Pick(true, false);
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

void frmAccounts::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    for (QWidget* w : std::initializer_list<QWidget*>{lblTax1, lblTax2, lblTax3, txtLed(10), txtLed(11), txtLed(14)})
        w->setVisible(gTaxApplicable);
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
    if (RightsHook::windowHoldsButton(this, letter)) return true;
    message(RightsHook::kNoRightMessage);
    return false;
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
    if (code == KeyCodes::vbKeyReturn && focusWidget() == sstLed) {
        sstLed_Enter();
        code = 0;
        return;
    }
    if (code == KeyCodes::vbKeyReturn && focusWidget() == sstMain) {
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

// ---- groups -------------------------------------------------------------------------

void frmAccounts::sbChkUnder() {
    const bool ledger = ledgerPage();
    const QString name = ledger ? txtLed(1)->text() : txtGp->text();
    BCombo* list = ledger ? bcLed : bcUnder;
    QLabel* line = ledger ? lblLedMsg : lblMsg;
    const QString text = ledger ? QStringLiteral("Can not create Group\\Ledger under ")
                                : QStringLiteral("Cannot create Group\\Ledger under ");
    if (ledger && (blnLedBuiltIn || (!blnLedEdit && !txtLed(1)->isEnabled()))) return;
    if (!ledger && !txtGp->isEnabled()) return;
    const QString shown = list->Text().trimmed();
    if (name.trimmed().isEmpty() || shown.isEmpty() || list->ListTextIndex(list->Text()) < 0) {
        cmdAc(0)->setEnabled(false);
        return;
    }
    const qint32 code = list->ItemData(list->ListTextIndex(list->Text()));
    if (AccountChart::isClosedHead(code) && !(blnBuiltIn && (ledger ? blnLedEdit : blnGpEdit))) {
        cmdAc(0)->setEnabled(false);
        line->setText(text + list->Text());
        line->show();
    } else {
        cmdAc(0)->setEnabled(true);
        if (line->text().startsWith(text)) line->clear();
    }
}

void frmAccounts::sbShowGroup() {
    trapped(this, [this] {
        if (blnBuiltIn) {
            txtUnder->setText(QStringLiteral("Accounts"));
            txtUnder->show();
        } else {
            SbCboFill();
            const std::optional<AccountChart::Group> g = AccountChart::readGroup(gConn, intHeadCode);
            if (!g) {
                message(QStringLiteral("Unable to locate the record..."));
                return;
            }
            txtGp->setText(g->name);
            if (g->under != 0) {
                blnBuiltIn = g->builtIn;
                if (!blnBuiltIn) {
                    arrBranch = AccountChart::branch(gConn, intHeadCode);
                    for (int i = bcUnder->ListCount() - 1; i >= 0; --i)
                        if (arrBranch.contains(qint16(bcUnder->ItemData(i)))) bcUnder->RemoveItem(i);
                }
                selectCode(bcUnder, g->under);
                txtUnder->setVisible(blnBuiltIn);
                txtUnder->setText(bcUnder->Text().trimmed());
            } else {
                txtUnder->setText(QStringLiteral("Accounts"));
                txtUnder->show();
                bcUnder->setListIndex(-1);
                blnBuiltIn = true;
            }
        }
        txtGp->setEnabled(false);
        bcUnder->setEnabled(false);
        if (blnBuiltIn) {
            lblMsg->setText(kBuiltInMessage);
            for (int i = 0; i < 3; ++i) cmdAc(i)->setEnabled(false);
        } else {
            lblMsg->clear();
            cmdAc(0)->setEnabled(false);
            cmdAc(1)->setEnabled(true);
            cmdAc(2)->setEnabled(true);
        }
    });
}

void frmAccounts::sbSaveGroup() {
    const QString name = txtGp->text().trimmed();
    const qint16 under = pickedCode(bcUnder);
    if (name.isEmpty() || bcUnder->Text().trimmed().isEmpty() || (under < 0 && !(blnGpEdit && blnBuiltIn))) {
        message(QStringLiteral("Unable to Save data. Improper input..."));
        return;
    }
    qint16 code = intHeadCode;
    const bool keepParent = blnGpEdit && blnBuiltIn;
    const Outcome out = AccountChart::saveGroup(gConn, blnGpEdit, intHeadCode, name, under, keepParent, &code);
    if (!out.show(this, kCaption)) {
        if (txtGp->isEnabled()) txtGp->setFocus();
        return;
    }
    intHeadCode = code;
    if (dgAc->isVisible()) {
        sbList();
    } else if (blnGpEdit && !keepParent && strUnderCode != QLatin1String("-1") && strUnderCode.toInt() != under) {
        SbTreeAlter(strUnderCode, QString::number(code), name, 3, 1);
        SbTreeAlter(QString::number(under), QString::number(code), name, 1, 1);
        sbNodeAdjust(QString::number(code));
    } else {
        SbTreeAlter(QString::number(under), QString::number(code), name, blnGpEdit ? 2 : 1, 1);
    }
    blnGpEdit = false;
    blnBuiltIn = false;
    sbClsGp();
    SbCboFill();
}

void frmAccounts::sbDeleteGroup() {
    const QString refusal = AccountChart::deleteRefusal(gConn, intHeadCode);
    if (!refusal.isEmpty()) {
        message(refusal);
        return;
    }
    if (message(QStringLiteral("Do you want to Delete the current Group?"),
                MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2) != MsgBox::Yes)
        return;
    const QString name = txtGp->text().trimmed();
    const Outcome out = AccountChart::deleteGroup(gConn, intHeadCode);
    if (!out.show(this, kCaption)) return;
    blnGpEdit = false;
    blnLedEdit = false;
    if (dgAc->isVisible()) sbList();
    // The tree keeps in step whichever view is shown.
    SbTreeAlter(QString(), QString::number(intHeadCode), name, 3, 1);
    sbClsGp();
    SbCboFill();
}

// ---- ledgers ------------------------------------------------------------------------

void frmAccounts::sbLedLock() {
    for (QLineEdit* box : txtLed_) box->setEnabled(false);
    bcLed->setEnabled(false);
    txtLedOpen->setEnabled(false);
}

void frmAccounts::sbLedUnLock() {
    for (int i = 1; i < 15; ++i) txtLed(i)->setEnabled(true);
    if (!blnBuiltIn) bcLed->setEnabled(true);
    if (chkMrchnt->isVisible()) chkMrchnt->setEnabled(true);
}

void frmAccounts::sbEnableOpBal(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtLedOpen, dtpDate, bcdrcr, txtcrlimit, dtpDetDate, TxtVNo,
                                                      cbVtype, cbDetDrCr, txtDetAmount}) {
        w->setEnabled(on);
        w->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void frmAccounts::sbShowLedger() {
    trapped(this, [this] {
        const std::optional<LedgerStore::Shown> s = LedgerStore::readLedger(gConn, txtLed(0)->text().trimmed());
        if (!s) return;
        const LedgerStore::Ledger& l = s->ledger;
        for (int i = 0; i < bcLed->ListCount(); ++i)
            if (bcLed->ItemData(i) == l.head) {
                bcLed->setListIndex(i);
                break;
            }
        chkMrchnt->setChecked(false);
        chkMrchnt->hide();
        if (AccountChart::branch(gConn, 10).contains(l.head)) {
            chkMrchnt->show();
            chkMrchnt->setChecked(l.flag);
            chkMrchnt->setEnabled(false);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{txtLedOpen, dtpDate, bcdrcr, txtcrlimit}) w->setEnabled(false);
        blnDetLocked = true;
        txtLedOpen->setText(QString());
        dtpDate->setValue(GivePeriodDate(QDate::currentDate()));
        bcdrcr->setCurrentIndex(0);
        const QString values[] = {QString(),   l.name,  l.cperson, l.address, l.city,  l.pinCode, l.phoneNo, l.faxNo,
                                  l.cellPhone, l.email, l.kgst,    l.cst,     l.dlno, l.dlno2,   l.vatNo};
        for (int i = 1; i < 15; ++i) txtLed(i)->setText(values[i]);
        // The caption follows the ledger's group, so that an edit stores the limit with its own sign.
        Label6->setText(AccountChart::branch(gConn, 24).contains(l.head) ? QStringLiteral("Credit Limit")
                                                                         : QStringLiteral("Debit Limit"));
        const Money limit = l.crlimit.abs();
        txtcrlimit->setText(limit.isZero() ? QStringLiteral("0") : fnFormatNumber(limit));
        frmcredit->setVisible(gBlnChkCredit == 1);
        blnLedBuiltIn = s->builtIn;
        cmdAc(0)->setEnabled(false);
        fraLedDetails->hide();
        // Bills typed for another ledger never go with this one.
        if (gridView_) {
            gridView_->ClearGrid(2);
            flxBalance->setRow(1);
        }
        if (blnLedBuiltIn) {
            lblLedMsg->setText(kBuiltInMessage);
            cmdAc(1)->setEnabled(false);
            cmdAc(2)->setEnabled(false);
        } else {
            lblLedMsg->clear();
            cmdAc(1)->setEnabled(true);
            cmdAc(2)->setEnabled(true);
        }
        sbLedLock();
        if (s->hasOpening) {
            dtpDate->setValue(s->openingDate.isValid() ? s->openingDate : QDate::currentDate());
            if (s->openingNet.isPositive()) {
                txtLedOpen->setText(s->openingNet.toString(2));
                bcdrcr->setCurrentIndex(0);
            } else if (s->openingNet.isNegative()) {
                txtLedOpen->setText((-s->openingNet).toString(2));
                bcdrcr->setCurrentIndex(1);
            } else {
                txtLedOpen->setText(QStringLiteral("0.00"));
                bcdrcr->setCurrentIndex(-1);
            }
        }
        bcdrcr_Click();
    });
}

bool frmAccounts::sbSaveLedger() {
    LedgerStore::SaveRequest r;
    r.isEdit = blnLedEdit;
    r.restricted = blnLedEdit && blnBuiltIn;
    LedgerStore::Ledger& l = r.ledger;
    l.code = txtLed(0)->text();
    l.name = txtLed(1)->text();
    l.head = bcLed->Text().trimmed().isEmpty() ? qint16(-1) : pickedCode(bcLed);
    l.cperson = txtLed(2)->text();
    l.address = txtLed(3)->text();
    l.city = txtLed(4)->text();
    l.pinCode = txtLed(5)->text();
    l.phoneNo = txtLed(6)->text();
    l.faxNo = txtLed(7)->text();
    l.cellPhone = txtLed(8)->text();
    l.email = txtLed(9)->text();
    l.kgst = txtLed(10)->text();
    l.cst = txtLed(11)->text();
    l.dlno = txtLed(12)->text();
    l.dlno2 = txtLed(13)->text();
    l.vatNo = txtLed(14)->text();
    l.flag = chkMrchnt->isChecked();
    r.merchantVisible = Forms::visibleFlag(chkMrchnt);
    if (!Forms::visibleFlag(frmcredit)) txtcrlimit->setText(QStringLiteral("0"));
    const Money limit = Money::fromLeadingNumber(txtcrlimit->Text());
    l.crlimit = Forms::visibleFlag(frmcredit) && Label6->text() == QLatin1String("Credit Limit") ? -limit : limit;
    if (!Forms::visibleFlag(frmcredit)) l.crlimit = Money();
    if (!txtDrAmt->text().trimmed().isEmpty()) r.debit = Money::fromLeadingNumber(txtDrAmt->text());
    if (!txtCrAmt->text().trimmed().isEmpty()) r.credit = Money::fromLeadingNumber(txtCrAmt->text());
    r.openingDate = dtpDate->Value();
    r.today = QDate::currentDate();

    // The bill-wise opening bills: questions are asked before the save starts.
    if (gridView_ && !blnDetLocked) {
        flxBalance_LeaveCell();
        sbMarkBalanceRows();
        const QStringList marked = OpeningBillGrid::markedSerials(*flxBalance);
        const bool onlyEmptyRow = flxBalance->Rows() == 2 && marked.size() == 1;
        if (!onlyEmptyRow) {
            if (!marked.isEmpty() &&
                MsgBox::show(QStringLiteral("The following row[s] (") + marked.join(QLatin1Char(',')) +
                                 QStringLiteral(") cannot be Saved\r\nDo you want to Continue ?"),
                             MsgBox::YesNo | MsgBox::Information, fnAppTitle(), this) != MsgBox::Yes)
                return false;
            r.bills = OpeningBillGrid::completeRows(*flxBalance);
        }
    }

    LedgerStore::Field field = LedgerStore::Field::None;
    QString code;
    const Outcome out = LedgerStore::saveLedger(gConn, r, &code, &field);
    if (!out) {
        out.show(this);
        if (field == LedgerStore::Field::Email) sstLed->setCurrentIndex(1);
        if (field == LedgerStore::Field::Name && txtLed(1)->isEnabled()) txtLed(1)->setFocus();
        return false;
    }
    const QString name = l.name.trimmed();
    if (!r.isEdit || r.restricted) handBack(code, name);
    if (r.restricted) blnBuiltIn = false;
    sbRefreshLedgerCache(code, !r.isEdit);
    if (dgAc->isVisible()) sbList();
    const QString group = QString::number(r.restricted ? pickedCode(bcLed) : l.head);
    if (!r.isEdit) {
        SbTreeAlter(group, code, name, 1, 2);
    } else if (strUnderCode == QLatin1String("-1") || strUnderCode.toInt() == l.head || r.restricted) {
        SbTreeAlter(group, code, name, 2, 2);
    } else {
        SbTreeAlter(strUnderCode, code, name, 3, 2);
        SbTreeAlter(group, code, name, 1, 2);
    }
    if (!r.isEdit) sbClsLed();
    SbCboFill();
    cmdBalanceCancel_Click();
    blnLedEdit = false;
    if (!(blnNewParty_ || blnNewSup_)) runCommand(3);
    return true;
}

void frmAccounts::sbRefreshLedgerCache(const QString& code, bool isNew) {
    AccountLookup* cache = gLedgerCache();
    if (!cache) return;
    trapped(this, [&] {
        const QString name = gConn.scalar(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = ?"), {code})
                                 .toString();
        if (isNew) cache->AddItem(code, name);
        cache->UpdateItem(code, name);
    });
}

void frmAccounts::sbDeleteLedger() {
    const QString code = txtLed(0)->text().trimmed();
    const QString refusal = LedgerStore::deleteRefusal(gConn, code);
    if (!refusal.isEmpty()) {
        message(refusal);
        return;
    }
    if (message(QStringLiteral("Do you want to Delete the current Ledger?"),
                MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2) != MsgBox::Yes)
        return;
    const Outcome out = LedgerStore::deleteLedger(gConn, code);
    if (!out.show(this, kCaption)) return;
    // The look-up entry goes only once the row is gone.
    if (AccountLookup* cache = gLedgerCache()) cache->DeleteItem(code);
    blnGpEdit = false;
    blnLedEdit = false;
    if (dgAc->isVisible()) sbList();
    SbTreeAlter(QString(), code, txtLed(1)->text().trimmed(), 3, 2);
    sbClsLed();
    SbCboFill();
}

void frmAccounts::bcLed_Click() {
    sbChkUnder();
    const int i = bcLed->ListIndex();
    if (i < 0) return;
    trapped(this, [&] {
        const qint16 c = qint16(bcLed->ItemData(i));
        const bool bank = AccountChart::branch(gConn, 10).contains(c);
        const bool creditor = AccountChart::branch(gConn, 24).contains(c);
        const bool debtor = AccountChart::branch(gConn, 9).contains(c);
        if (bank) {
            chkMrchnt->show();
            chkMrchnt->setEnabled(true);
            chkMrchnt->setChecked(false);
        } else {
            chkMrchnt->hide();
        }
        Label6->setText(creditor ? QStringLiteral("Credit Limit") : QStringLiteral("Debit Limit"));
        if (creditor || debtor) {
            if (gBlnChkCredit == 1) {
                frmcredit->show();
                frmcredit->setEnabled(true);
            }
        } else {
            frmcredit->hide();
        }
    });
}

bool frmAccounts::ChkLedgerLimit(const QString& code, Money limit) {
    if (gBlnCrLimit != 1 && gBlnCrLimit != 2) return false;
    if (!LedgerStore::limitBroken(gConn, code, limit)) return false;
    if (gBlnCrLimit == 1)
        return MsgBox::show(QStringLiteral("The Party's balance exceeds the credit limit. Do you want to continue?"),
                            MsgBox::YesNo | MsgBox::DefaultButton2, fnAppTitle(), this) != MsgBox::Yes;
    MsgBox::show(QStringLiteral("The Party's balance exceeds the credit limit. You cannot do the transaction."),
                 MsgBox::OkOnly | MsgBox::Critical, fnAppTitle(), this);
    return true;
}

void frmAccounts::bcdrcr_Click() {
    const QString amount = txtLedOpen->Text();
    if (bcdrcr->currentIndex() == 1) {
        txtCrAmt->setText(amount);
        txtDrAmt->clear();
    } else {
        txtDrAmt->setText(amount);
        txtCrAmt->clear();
    }
}

// ---- the bill-wise panel ----------------------------------------------------------

Money frmAccounts::calctotal() {
    const Money net = OpeningBillGrid::calctotal(*flxBalance);
    bcdrcr->setCurrentIndex(OpeningBillGrid::sideOf(net) == QLatin1String("Debit") ? 0 : 1);
    return net;
}

void frmAccounts::sbMarkBalanceRows() { OpeningBillGrid::markRows(*flxBalance, dtpDate->Value()); }

void frmAccounts::showOpeningFromBills() {
    sbMarkBalanceRows();
    const Money net = calctotal();
    txtLedOpen->setText(net.abs().toString());
    bcdrcr_Click();
}

void frmAccounts::cmdLedDetails_Click() {
    if (fraLedDetails->isVisible()) {
        txtDetAmount->hide();
        TxtVNo->hide();
        fraLedDetails->hide();
    } else {
        gridView_->ClearGrid(2);
        flxBalance->setRow(1);
        fraLedDetails->show();
        const QString name = txtLed(1)->text();
        if (!name.trimmed().isEmpty()) {
            // An edited ledger's bills come by its code, whatever its name is being changed to.
            const QString code =
                blnLedEdit ? txtLed(0)->text().trimmed() : LedgerStore::getLedgerCode(gConn, name);
            if (!code.isEmpty()) OpeningBillGrid::fill(*flxBalance, LedgerStore::GetBalanceDet(gConn, code));
        }
        flxBalance->setFocus();
        cbVtype->hide();
        flxBalance_EnterCell();
    }
    // The amount shows the net of the bills.
    showOpeningFromBills();
}

void frmAccounts::cmdBalanceCancel_Click() {
    for (QWidget* e : std::initializer_list<QWidget*>{dtpDetDate, TxtVNo, cbVtype, cbDetDrCr, txtDetAmount}) e->hide();
    fraLedDetails->hide();
}

void frmAccounts::flxBalance_EnterCell() {
    if (blnDetLocked || !gridView_) return;
    switch (flxBalance->Col()) {
    case 2: gridView_->GridEnterCell(dtpDetDate, 2, formatDate(QDate::currentDate())); break;
    case 3: gridView_->GridEnterCell(TxtVNo, 3, QString()); break;
    case 4: {
        // The type editor opens on the cell's own type.
        const QString cell = flxBalance->TextMatrix(flxBalance->Row(), 4);
        gridView_->GridEnterCell(cbVtype, 4, QString());
        const int i = cbVtype->findText(cell);
        cbVtype->setCurrentIndex(i >= 0 ? i : 0);
        break;
    }
    case 5:
        gridView_->GridEnterCell(cbDetDrCr, 5, QString());
        if (cbDetDrCr->currentText().isEmpty() || cbDetDrCr->currentIndex() < 0) cbDetDrCr->setCurrentIndex(0);
        break;
    case 6:
        gridView_->GridEnterCell(txtDetAmount, 6, QString());
        txtDetAmount->setSelStart(0);
        txtDetAmount->setSelLength(txtDetAmount->Text().size());
        break;
    default: break;
    }
    showOpeningFromBills();
}

void frmAccounts::flxBalance_LeaveCell() {
    if (blnDetLocked || !gridView_) return;
    switch (flxBalance->Col()) {
    case 2:
        if (dtpDetDate->isVisible() && flxBalance->Row() > 0) {
            dtpDetDate->hide();
            flxBalance->setTextMatrix(flxBalance->Row(), 2, formatDate(dtpDetDate->Value()));
        }
        break;
    case 3:
    case 4:
    case 5: {
        QWidget* editor = flxBalance->Col() == 3 ? static_cast<QWidget*>(TxtVNo)
                          : flxBalance->Col() == 4 ? static_cast<QWidget*>(cbVtype)
                                                   : static_cast<QWidget*>(cbDetDrCr);
        gridView_->GridLeaveCell(editor, flxBalance->Col(), false, QString());
        break;
    }
    case 6: gridView_->GridLeaveCell(txtDetAmount, 6, true, QString()); break;
    default: break;
    }
}

void frmAccounts::editorKeyDown(QWidget* editor, int& code, int& shift) {
    if (editor == TxtVNo && code == 190) {
        code = 0;
        return;
    }
    if (editor == dtpDetDate && code == KeyCodes::vbKeyReturn && dtpDetDate->Value() > QDate::currentDate()) {
        MsgBox::show(QStringLiteral(" Opening Balance Date is Greater than Current Date"),
                     MsgBox::OkOnly | MsgBox::Critical, kCaption, this);
        code = 0;
        return;
    }
    gridView_->GridNavigate(editor, code, shift, 6, 2, 0, 0, editor == txtDetAmount);
}

void frmAccounts::dtpDate_LostFocus() {
    dtpDetDate->setMaxDate(dtpDate->Value().addDays(-1));
    sbMarkBalanceRows();
}

// ---- tree ---------------------------------------------------------------------------

QTreeWidgetItem* frmAccounts::node(const QString& key) const {
    const QString prefix = key.left(5);
    const QString code = key.mid(5).trimmed();
    if (prefix == QLatin1String("Group")) {
        bool ok = false;
        const int n = code.toInt(&ok);
        return ok && QString::number(n) == code ? groupNodes_.value(qint16(n)) : nullptr;
    }
    if (prefix.compare(QLatin1String("Ledge"), Qt::CaseInsensitive) != 0) return nullptr;
    indexLedgers();
    if (QTreeWidgetItem* exact = ledgerNodes_.value(code)) return exact;
    // Ledger codes match in any letter case.
    for (auto it = ledgerNodes_.cbegin(); it != ledgerNodes_.cend(); ++it)
        if (it.key().compare(code, Qt::CaseInsensitive) == 0) return it.value();
    return nullptr;
}

void frmAccounts::indexLedgers() const {
    if (builtLedgers_.isEmpty()) return;
    ledgerNodes_.reserve(ledgerNodes_.size() + builtLedgers_.size());
    ledgerCodes_.reserve(ledgerCodes_.size() + builtLedgers_.size());
    for (const auto& [code, item] : std::as_const(builtLedgers_)) {
        ledgerNodes_.insert(code, item);
        ledgerCodes_.insert(item, code);
    }
    builtLedgers_.clear();
}

int frmAccounts::kindOf(const QTreeWidgetItem* item) const {
    if (!item) return 0;
    const QVariant group = item->data(0, kKeyRole);
    if (group.isValid()) return group.toInt() == 0 ? 0 : 1;
    // Any other node below the root is a ledger.
    return item->parent() ? 2 : 0;
}

QString frmAccounts::keyOf(const QTreeWidgetItem* item) const {
    if (!item) return QString();
    const QVariant group = item->data(0, kKeyRole);
    if (group.isValid()) return QStringLiteral("Group") + QString::number(group.toInt());
    indexLedgers();
    return QStringLiteral("Ledge") + ledgerCodes_.value(item);
}

QTreeWidgetItem* frmAccounts::addNode(QTreeWidgetItem* parent, const QString& code, const QString& text, int kind) {
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    if (kind == 1) {
        const qint16 n = qint16(code.toInt());
        item->setData(0, kKeyRole, n);
        item->setForeground(0, kGroupColour);
        groupNodes_.insert(n, item);
    } else {
        indexLedgers();
        ledgerNodes_.insert(code, item);
        ledgerCodes_.insert(item, code);
    }
    return item;
}

void frmAccounts::dropNode(QTreeWidgetItem* item) {
    if (!item) return;
    if (keyOf(item).compare(lastNodeKey_, Qt::CaseInsensitive) == 0) lastNodeKey_.clear();
    std::function<void(QTreeWidgetItem*)> forget = [&](QTreeWidgetItem* it) {
        const QVariant group = it->data(0, kKeyRole);
        if (group.isValid()) {
            groupNodes_.remove(qint16(group.toInt()));
        } else {
            indexLedgers();
            ledgerNodes_.remove(ledgerCodes_.value(it));
            ledgerCodes_.remove(it);
        }
        for (int i = 0; i < it->childCount(); ++i) forget(it->child(i));
    };
    forget(item);
    delete item;
}

bool frmAccounts::groupsStandAsRead(const QHash<qint16, QList<const AccountChart::TreeGroup*>>& children,
                                    QHash<qint16, int>& firstLedger) const {
    QTreeWidgetItem* root = groupNodes_.value(0);
    if (!root || trvAc->topLevelItemCount() != 1 || trvAc->topLevelItem(0) != root) return false;
    QSet<qint16> met{0};
    std::function<bool(QTreeWidgetItem*, qint16)> stand = [&](QTreeWidgetItem* parent, qint16 code) {
        int at = 0;
        for (const AccountChart::TreeGroup* g : children.value(code)) {
            if (met.contains(g->code)) continue;
            met.insert(g->code);
            QTreeWidgetItem* item = groupNodes_.value(g->code);
            if (!item || at >= parent->childCount() || parent->child(at) != item || item->text(0) != g->name ||
                item->foreground(0) != QBrush(kGroupColour))
                return false;
            ++at;
            if (!stand(item, g->code)) return false;
        }
        firstLedger.insert(code, at);
        return true;
    };
    // Every group node met where the groups put it: no other group node
    // stands among the ledger nodes.
    return stand(root, 0) && met.size() == groupNodes_.size();
}

void frmAccounts::sbNodeAdd() {
    trapped(this, [this] {
        // One read of the groups: each parent's sub-groups in name order.
        const QList<AccountChart::TreeGroup> groups = AccountChart::treeGroups(gConn);
        QHash<qint16, QList<const AccountChart::TreeGroup*>> children;
        for (const AccountChart::TreeGroup& g : groups)
            if (g.code != 0) children[g.under].append(&g);
        // Each group node's first ledger node (its sub-groups come first).
        QHash<qint16, int> firstLedger;
        const bool keepGroups = groupsStandAsRead(children, firstLedger);
        // The tree leaves the view in one step, is brought up to date away from
        // it and handed back whole. When the groups stand as read, their nodes
        // stay and each group's ledger nodes take the names of its ledgers as
        // read (a rebuild mostly shows the same ledgers again); else the tree
        // is built anew.
        QList<QTreeWidgetItem*> oldTree;
        while (trvAc->topLevelItemCount() > 0) oldTree.append(trvAc->takeTopLevelItem(0));
        const qsizetype ledgersBefore = ledgerCodes_.size() + builtLedgers_.size();
        ledgerNodes_.clear();
        ledgerCodes_.clear();
        builtLedgers_.clear();
        lastNodeKey_.clear();
        QTreeWidgetItem* root = groupNodes_.value(0);
        QList<QTreeWidgetItem*> topLevel;
        if (keepGroups) {
            for (int i = 0; i < root->childCount(); ++i) topLevel.append(root->child(i));
        } else {
            groupNodes_.clear();
            qDeleteAll(oldTree);
            firstLedger.clear();
            root = new QTreeWidgetItem;
            root->setText(0, QStringLiteral("Accounts"));
            root->setData(0, kKeyRole, 0);
            root->setForeground(0, QColor(Qt::black));
            groupNodes_.reserve(groups.size() + 1);
            groupNodes_.insert(0, root);
            std::function<void(QTreeWidgetItem*, qint16)> addBelow = [&](QTreeWidgetItem* parent, qint16 code) {
                for (const AccountChart::TreeGroup* g : children.value(code)) {
                    if (groupNodes_.contains(g->code)) continue;
                    QTreeWidgetItem* item = addNode(parent, QString::number(g->code), g->name, 1);
                    if (code == 0) topLevel.append(item);
                    addBelow(item, g->code);
                }
                firstLedger.insert(code, parent->childCount());
            };
            addBelow(root, 0);
        }
        // One read of the ledgers, in group and name order; a ledger whose
        // group has no node is left out. A group's ledger nodes beyond its
        // ledgers go, and so do those of a group no ledger was read for.
        QTreeWidgetItem* parent = nullptr;
        int at = 0;
        QList<QTreeWidgetItem*> added;
        QSet<qint16> filled;
        const auto finish = [&](QTreeWidgetItem* group) {
            if (!group) return;
            while (group->childCount() > at) delete group->takeChild(group->childCount() - 1);
            if (!added.isEmpty()) group->addChildren(added);
            added.clear();
        };
        qint16 parentCode = -1;
        builtLedgers_.reserve(ledgersBefore);
        AccountChart::eachTreeLedger(gConn, [&](const AccountChart::TreeLedger& l) {
            if (l.head != parentCode) {
                finish(parent);
                parentCode = l.head;
                parent = groupNodes_.value(l.head);
                at = firstLedger.value(l.head);
                filled.insert(l.head);
            }
            if (!parent) return;
            QTreeWidgetItem* item;
            if (at < parent->childCount()) {
                item = parent->child(at);
                if (item->data(0, Qt::ForegroundRole).isValid()) item->setData(0, Qt::ForegroundRole, QVariant());
            } else {
                item = new QTreeWidgetItem;
                added.append(item);
            }
            ++at;
            item->setText(0, l.name);
            builtLedgers_.append({l.code, item});
        });
        finish(parent);
        for (auto g = groupNodes_.cbegin(); g != groupNodes_.cend(); ++g)
            if (!filled.contains(g.key())) {
                at = firstLedger.value(g.key());
                finish(g.value());
            }
        trvAc->addTopLevelItem(root);
        root->setExpanded(true);
        for (QTreeWidgetItem* item : topLevel) item->setExpanded(true);
    });
}

void frmAccounts::SbTreeAlter(const QString& under, const QString& code, const QString& name, int mode, int kind) {
    trapped(this, [&] {
        const QString key = (kind == 1 ? QStringLiteral("Group") : QStringLiteral("Ledge")) + code.trimmed();
        switch (mode) {
        case 1:
            if (QTreeWidgetItem* parent = node(QStringLiteral("Group") + under.trimmed()))
                if (!node(key)) addNode(parent, code.trimmed(), name.trimmed(), kind == 1 ? 1 : 2);
            break;
        case 2:
            if (QTreeWidgetItem* item = node(key)) item->setText(0, name.trimmed());
            break;
        case 3: dropNode(node(key)); break;
        default: break;
        }
    });
}

void frmAccounts::sbTreeExpand(bool expand) {
    sbNodeAdd();
    if (expand) {
        trvAc->expandAll();
        return;
    }
    for (QTreeWidgetItem* item : std::as_const(groupNodes_))
        if (item->parent() && item->parent()->parent()) item->setExpanded(false);
}

void frmAccounts::sbNodeAdjust(const QString& code) {
    const int n = code.trimmed().toInt();
    const int held = gConn.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM AccountHead WHERE UnderHead = ?) + "
                                                 "(SELECT COUNT(*) FROM AccountLedger WHERE HeadCode = ?)"),
                                  {n, n})
                         .toInt();
    if (held > 0) sbNodeAdd();
}

void frmAccounts::trvAc_NodeClick(QTreeWidgetItem* item) {
    if (!item) return;
    sbClsGp();
    sbClsLed();
    trvAc->setFocus();
    lastNodeKey_ = keyOf(item);
    recordPicked_ = true;
    const int kind = markedAsCut(item) ? 0 : kindOf(item);
    const QString code = codeOfKey(lastNodeKey_);
    if (kind == 1) {
        if (item->parent() && item->parent()->text(0) == QLatin1String("Accounts")) {
            lblMsg->setText(QStringLiteral("You can't Delete BuiltIn Accounts"));
            blnBuiltIn = true;
            txtGp->setText(item->text(0));
        } else {
            lblMsg->clear();
            blnBuiltIn = false;
        }
        intHeadCode = qint16(code.toInt());
        if (ledgerPage()) {
            sstMain->setCurrentIndex(0);
            sstMain_Click();
        }
        sstLed->setEnabled(false);
        sbShowGroup();
    } else if (kind == 2) {
        txtLed(0)->setText(code);
        if (!ledgerPage()) {
            sstMain->setCurrentIndex(1);
            sstMain_Click();
        }
        sstLed->setEnabled(true);
        sbShowLedger();
    }
    recordPicked_ = false;
}

void frmAccounts::trvAc_KeyPress() {
    QTreeWidgetItem* item = trvAc->currentItem();
    if (item && item->childCount() == 0 && cmdAc(1)->isEnabled()) cmdAc_Click(1);
}

void frmAccounts::trvAc_MouseUp(const QPoint& pos) {
    QWidget* main = WindowRegistry::mainWindow();
    QMenu* menu = main ? main->findChild<QMenu*>(QStringLiteral("mnupop")) : nullptr;
    if (!menu) return;
    for (QAction* a : menu->actions()) {
        if (a->objectName() != QLatin1String("pops")) continue;
        switch (a->property("Index").toInt()) {
        case 3: a->setEnabled(cmdAc(1)->isEnabled()); break;
        case 4:
        case 6: a->setEnabled(cmdAc(2)->isEnabled()); break;
        case 7: a->setEnabled(pasteAvailable()); break;
        default: break;
        }
    }
    menu->exec(trvAc->viewport()->mapToGlobal(pos));
}

// ---- pop-up commands ----------------------------------------------------------------

void frmAccounts::PopClick(int index) {
    switch (index) {
    case 0: {
        if (!txtLed(0)->text().trimmed().isEmpty() && ledgerPage()) {
            const qint16 group = pickedCode(bcLed);
            runCommand(3);
            sstMain->setCurrentIndex(0);
            runCommand(3);
            selectCode(bcUnder, group);
        } else if (txtGp->text().trimmed().isEmpty()) {
            sstMain->setCurrentIndex(0);
            runCommand(3);
        } else {
            runCommand(3);
            selectCode(bcUnder, intHeadCode);
        }
        return;
    }
    case 1: {
        if (txtGp->text().trimmed().isEmpty() && txtLed(0)->text().trimmed().isEmpty()) {
            sstMain->setCurrentIndex(1);
            runCommand(3);
        } else if (!ledgerPage()) {
            const qint16 group = intHeadCode;
            runCommand(3);
            sstMain->setCurrentIndex(1);
            sstLed->setEnabled(true);
            runCommand(3);
            selectCode(bcLed, group);
        } else {
            const qint16 group = pickedCode(bcLed);
            runCommand(3);
            selectCode(bcLed, group);
        }
        return;
    }
    case 3:
        if (cmdAc(1)->isEnabled()) cmdAc_Click(1);
        return;
    case 4:
        if (cmdAc(2)->isEnabled()) cmdAc_Click(2);
        return;
    case 6: {
        if (!allowed(QLatin1Char('E'))) return;
        // The earlier cut item gets its colour back.
        if (!clipCode_.isEmpty()) {
            const QString oldKey = (clipKind_ == QLatin1String("1") ? QStringLiteral("Group") : QStringLiteral("Ledge")) +
                                   clipCode_;
            if (QTreeWidgetItem* old = node(oldKey))
                paintNode(old, clipKind_.toInt());
        }
        clipState_ = QStringLiteral("1");
        clipKind_ = ledgerPage() ? QStringLiteral("2") : QStringLiteral("1");
        clipCode_ = ledgerPage() ? txtLed(0)->text().trimmed() : QString::number(intHeadCode);
        if (clipCode_.isEmpty() || (!ledgerPage() && intHeadCode == 0)) {
            message(QStringLiteral("Clipboard storing failed"));
            clipState_ = QStringLiteral("2");
            clipCode_.clear();
            return;
        }
        const QString key = (clipKind_ == QLatin1String("1") ? QStringLiteral("Group") : QStringLiteral("Ledge")) +
                            clipCode_;
        if (QTreeWidgetItem* item = node(key))
            item->setForeground(0, clipKind_ == QLatin1String("1") ? kCutGroupColour : kCutLedgerColour);
        return;
    }
    case 7: sbPaste(); return;
    case 9: sbClsCutPaste(); return;
    default: return;
    }
}

void frmAccounts::sbPaste() {
    if (!allowed(QLatin1Char('E'))) return;
    if (!pasteAvailable()) return;
    trapped(this, [this] {
        QTreeWidgetItem* target = node(lastNodeKey_);
        if (!target || kindOf(target) == 0) {
            message(QStringLiteral("Select the group to move the item into."));
            return;
        }
        // The new parent: the target group, or the group of the target ledger.
        const bool onGroup = kindOf(target) == 1;
        QTreeWidgetItem* parentNode = onGroup ? target : target->parent();
        if (!parentNode) return;
        const qint16 newParent = qint16(codeOfKey(keyOf(parentNode)).toInt());
        const int kind = clipKind_.toInt();
        const Outcome out = AccountChart::moveItem(gConn, kind, clipCode_, newParent);
        if (!out.show(this, kCaption)) return;
        const QString key = (kind == 1 ? QStringLiteral("Group") : QStringLiteral("Ledge")) + clipCode_;
        QTreeWidgetItem* cut = node(key);
        const QString text = cut ? cut->text(0) : QString();
        SbTreeAlter(QString(), clipCode_, text, 3, kind);
        SbTreeAlter(QString::number(newParent), clipCode_, text, 1, kind);
        if (kind == 1) sbNodeAdjust(clipCode_);
        clipCode_.clear();
        sbClsCutPaste();
        if (dgAc->isVisible()) sbList();
    });
}

void frmAccounts::sbClsCutPaste() {
    if (!clipCode_.isEmpty()) {
        const QString key = (clipKind_ == QLatin1String("1") ? QStringLiteral("Group") : QStringLiteral("Ledge")) +
                            clipCode_;
        if (QTreeWidgetItem* item = node(key))
            paintNode(item, clipKind_.toInt());
    }
    clipState_.clear();
    clipKind_.clear();
    clipCode_.clear();
}

void frmAccounts::sbCreateBuiltInAc() {
    const Outcome out = AccountChart::sbCreateBuiltInAc(gConn);
    if (out.show(this, kCaption)) {
        SbCboFill();
        sbNodeAdd();
    }
}

// ---- list and search ----------------------------------------------------------------

void frmAccounts::showRows(const DataTable& rows, bool hideFirst) {
    dgAc->clear();
    dgAc->setColumnCount(rows.columnCount());
    dgAc->setRowCount(rows.rowCount());
    dgAc->setHorizontalHeaderLabels(rows.columns());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < rows.columnCount(); ++c)
            dgAc->setItem(r, c, new QTableWidgetItem(rows.value(r, c).toString()));
    for (int c = 0; c < rows.columnCount(); ++c) dgAc->setColumnHidden(c, false);
    if (hideFirst && rows.columnCount() > 0) dgAc->setColumnHidden(0, true);
}

void frmAccounts::sbList() {
    trapped(this, [this] {
        showRows(ledgerPage() ? AccountList::ledgers(gConn) : AccountList::groups(gConn), true);
        sbFormatGrid();
    });
}

void frmAccounts::sbFormatGrid() {
    if (ledgerPage()) {
        static const int kWidths[] = {0, 2000, 2000, 2500, 1500, 1000, 2000, 1000, 1000, 1000, 1000};
        dgAc->setColumnHidden(0, false);
        for (int c = 0; c < dgAc->columnCount() && c <= 10; ++c) dgAc->setColumnWidth(c, kWidths[c] / 15);
    } else {
        dgAc->setColumnHidden(0, true);
        for (int c = 1; c < dgAc->columnCount() && c <= 2; ++c) dgAc->setColumnWidth(c, 2500 / 15);
    }
}

void frmAccounts::optView_Click(int index) {
    blnSearching = false;
    if (index == 0) {
        dgAc->hide();
        trvAc->show();
        txtSearch->clear();
        if (trvAc->isVisible()) trvAc->setFocus();
    } else {
        trvAc->hide();
        dgAc->show();
        sbList();
        dgAc->setFocus();
    }
}

void frmAccounts::dgAc_Pick(bool setPicked, bool edit) {
    const int row = dgAc->currentRow();
    if (row < 0 || !dgAc->item(row, 0)) return;
    const QString first = dgAc->item(row, 0)->text().trimmed();
    if (first.isEmpty()) return;
    if (setPicked) recordPicked_ = true;
    blnBuiltIn = false;
    if (ledgerPage()) {
        sstLed->setEnabled(true);
        txtLed(0)->setText(first);
        sbShowLedger();
    } else {
        sstLed->setEnabled(false);
        intHeadCode = qint16(first.toInt());
        sbShowGroup();
    }
    recordPicked_ = false;
    ShellHooks::gSortFields = AccountList::sortSelect(ledgerPage());
    ShellHooks::gSortFrom = AccountList::sortFrom(ledgerPage());
    ShellHooks::gSortColumn = AccountList::sortField(ledgerPage(), dgAc->currentColumn());
    ShellHooks::gSortGrid = [w = QPointer<frmAccounts>(this)](const DataTable& rows) {
        if (!w) return;
        w->showRows(rows, false);
        w->sbFormatGrid();
    };
    if (edit && cmdAc(1)->isEnabled()) cmdAc_Click(1);
}

void frmAccounts::cboSType_Click() {
    intSearchType = cboSType->currentIndex();
    if (cboSType->currentText().trimmed().isEmpty()) {
        txtSearch->clear();
        txtSearch->setEnabled(false);
        cmdSearch->setEnabled(false);
        return;
    }
    txtSearch->setEnabled(true);
    cmdSearch->setEnabled(!txtSearch->text().trimmed().isEmpty());
}

void frmAccounts::txtSearch_Change() {
    cmdSearch->setEnabled(!txtSearch->text().trimmed().isEmpty() && !cboSType->currentText().trimmed().isEmpty() &&
                          cboSType->currentIndex() >= 0);
}

void frmAccounts::txtSearch_Enter() {
    if (!txtSearch->text().trimmed().isEmpty()) {
        sbSearch();
        return;
    }
    if (txtGp->isEnabled()) {
        sstMain->setCurrentIndex(0);
        txtGp->setFocus();
    } else if (txtLed(0)->isEnabled()) {
        sstMain->setCurrentIndex(1);
        sstLed->setCurrentIndex(0);
        txtLed(1)->setFocus();
    } else if (optTree->isChecked()) {
        trvAc->setFocus();
    } else {
        dgAc->setFocus();
    }
}

void frmAccounts::sbSearch() {
    blnSearching = true;
    trapped(this, [this] {
        const int kind = intSearchType;
        if (kind < 0) return;
        const bool groups = kind <= AccountList::GroupUnder;
        if (groups != !ledgerPage()) {
            recordPicked_ = true;
            sstMain->setCurrentIndex(groups ? 0 : 1);
            recordPicked_ = false;
        }
        const DataTable rows = AccountList::search(gConn, kind, txtSearch->text());
        if (rows.rowCount() == 0) {
            message(QStringLiteral("No records"));
            blnSearching = false;
            if (txtSearch->isEnabled()) txtSearch->setFocus();
            return;
        }
        if (!optList->isChecked()) {
            optList->setChecked(true);
            optView_Click(1);
        }
        blnSearching = true;
        showRows(rows, true);
        dgAc->setToolTip(QStringLiteral("With respect to ") + cboSType->currentText());
        dgAc->show();
        dgAc->setFocus();
    });
    blnSearching = false;
}
