#include "reports/frmRptPurchases.h"

#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/ListFilling.h"
#include "core/ui/NamedControls.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/CriteriaControls.h"
#include "reports/PeriodTabs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

using PurchaseDispatch::Choice;
using PurchaseDispatch::Register;

namespace {

const QString kPurchaseCaption = QStringLiteral("Purchase Report");
const QString kReturnCaption = QStringLiteral("Purchase Return Report");

// "PI" of "'PI'".
QString unquoted(const QString& kind) {
    QString k = kind.trimmed();
    if (k.size() >= 2 && k.startsWith(QLatin1Char('\'')) && k.endsWith(QLatin1Char('\''))) k = k.mid(1, k.size() - 2);
    return k.trimmed().toUpper();
}

} // namespace

frmRptPurchases::frmRptPurchases(QWidget* parent) : CriteriaWindow("frmRptPurchases", kPurchaseCaption, parent) {
    fraBills = new QGroupBox(this);
    fraBills->setObjectName(QStringLiteral("fraBills"));
    optBills = namedOption(fraBills, "optBills", QStringLiteral("Existing Bills"),
                           QStringLiteral("Select this to show existing bill"));
    optCancelled = namedOption(fraBills, "optCancelled", QStringLiteral("Cancelled Bills"),
                               QStringLiteral("Select this to show cancelled bills"));
    optBills->setChecked(true);
    auto* bills = new QHBoxLayout(fraBills);
    bills->addWidget(optBills);
    bills->addWidget(optCancelled);

    fraFilters = new QGroupBox(this);
    fraFilters->setObjectName(QStringLiteral("fraFilters"));
    chkAllDepot = namedCheck(fraFilters, "chkAllDepot", QStringLiteral("Depot"),
                             QStringLiteral("Select to view depot wise report"));
    bcDepot = namedPickList(fraFilters, "bcDepot", QString());
    chkReplacePurchase = namedCheck(fraFilters, "chkReplacePurchase", QStringLiteral("Replacement Purchases Only"),
                                    QStringLiteral("Select to view replacement purchases report"));
    auto* filters = new QGridLayout(fraFilters);
    filters->addWidget(chkAllDepot, 0, 0);
    filters->addWidget(bcDepot, 0, 1);
    filters->addWidget(chkReplacePurchase, 1, 0, 1, 2);
    filters->setColumnStretch(1, 1);

    stTime = new PeriodTabs(PeriodTabs::Config::purchaseReport(), this);

    stOption = new QTabWidget(this);
    stOption->setObjectName(QStringLiteral("stOption"));
    // Summary
    auto* fraSummary = new QGroupBox(stOption);
    fraSummary->setObjectName(QStringLiteral("fraSummary"));
    optBillSummary = namedOption(fraSummary, "optBillSummary", QStringLiteral("Bill wise Summary"),
                                 QStringLiteral("Select this to show bill wise summary"));
    optDaySummary = namedOption(fraSummary, "optDaySummary", QStringLiteral("Day wise Summary"),
                                QStringLiteral("Select this to show day wise summary"));
    optDaySummary->setChecked(true);
    auto* s0 = new QVBoxLayout(fraSummary);
    s0->addWidget(optBillSummary);
    s0->addWidget(optDaySummary);
    s0->addStretch();
    // Voucher No
    auto* fraVno = new QGroupBox(stOption);
    fraVno->setObjectName(QStringLiteral("fraVno"));
    const NumberChoice number =
        numberChoice(fraVno, "TxtVNo", QStringLiteral("Select this to show All Vno"),
                     QStringLiteral("Select this to show single VNo"), QStringLiteral("Enter voucher No"));
    optVNoAll = number.all;
    optVNoSingle = number.single;
    TxtVNo = number.box;
    optVNoAll->setChecked(true);
    number.grid->setColumnStretch(2, 1);
    // Product
    auto* fraProduct = new QGroupBox(stOption);
    fraProduct->setObjectName(QStringLiteral("fraProduct"));
    optProdAll = namedOption(fraProduct, "optProdAll", QStringLiteral("All"),
                             QStringLiteral("Select this to show the report of all products"));
    optProdSingle = namedOption(fraProduct, "optProdSingle", QStringLiteral("Single"),
                                QStringLiteral("Select this to show the report of a single product"));
    optGroup = namedOption(fraProduct, "optGroup", QStringLiteral("Group"),
                           QStringLiteral("Select this to show the report of a particular group"));
    txtProduct = namedLineEdit(fraProduct, "txtProduct", 100, QStringLiteral("Select a product (F2)"));
    cmdBrowse = namedButton(fraProduct, "cmdBrowse", QStringLiteral("F2"), QString());
    cmdBrowse->setFocusPolicy(Qt::NoFocus);
    lblProduct = namedLabel(fraProduct, "lblProduct", QString());
    bnPGroup = namedPickList(fraProduct, "bnPGroup", QStringLiteral("Select a product group"));
    optProdAll->setChecked(true);
    auto* s2 = new QGridLayout(fraProduct);
    s2->addWidget(optProdAll, 0, 0);
    s2->addWidget(optProdSingle, 1, 0);
    s2->addWidget(txtProduct, 1, 1);
    s2->addWidget(cmdBrowse, 1, 2);
    s2->addWidget(lblProduct, 1, 3);
    s2->addWidget(optGroup, 2, 0);
    s2->addWidget(bnPGroup, 2, 1, 1, 2);
    s2->setColumnStretch(1, 1);
    // Party
    auto* partyPage = new QWidget(stOption);
    auto* fraParty1 = new QGroupBox(partyPage);
    fraParty1->setObjectName(QStringLiteral("fraParty1"));
    Option1 = namedOption(fraParty1, "Option1", QStringLiteral("Group"), QStringLiteral("Select this to show group"));
    Option2 = namedOption(fraParty1, "Option2", QStringLiteral("Party"), QStringLiteral("Select this to show party"));
    Option3 = namedOption(fraParty1, "Option3", QStringLiteral("Cash Purchase from"),
                          QStringLiteral("Select this to show cash Purchase from"));
    bcGroup = namedPickList(fraParty1, "bcGroup", QStringLiteral("Select an account group"));
    bcParty = namedPickList(fraParty1, "bcParty", QStringLiteral("Select a party"));
    bcCashPur = namedPickList(fraParty1, "bcCashPur", QStringLiteral("Select an account"));
    Option3->setChecked(true);
    auto* p1 = new QGridLayout(fraParty1);
    p1->addWidget(Option1, 0, 0);
    p1->addWidget(bcGroup, 0, 1);
    p1->addWidget(Option2, 1, 0);
    p1->addWidget(bcParty, 1, 1);
    p1->addWidget(Option3, 2, 0);
    p1->addWidget(bcCashPur, 2, 1);
    p1->setColumnStretch(1, 1);
    auto* fraParty2 = new QGroupBox(partyPage);
    fraParty2->setObjectName(QStringLiteral("fraParty2"));
    optPartySum = namedOption(fraParty2, "optPartySum", QStringLiteral("Summary"), QStringLiteral("Select this to show summary"));
    optPartyDet = namedOption(fraParty2, "optPartyDet", QStringLiteral("Detail"), QStringLiteral("Select this to show detail"));
    optPartySum->setChecked(true);
    auto* p2 = new QVBoxLayout(fraParty2);
    p2->addWidget(optPartySum);
    p2->addWidget(optPartyDet);
    p2->addStretch();
    auto* s3 = new QHBoxLayout(partyPage);
    s3->addWidget(fraParty1, 3);
    s3->addWidget(fraParty2, 1);
    stOption->addTab(fraSummary, QStringLiteral("S&ummary"));
    stOption->addTab(fraVno, QStringLiteral("&Voucher No"));
    stOption->addTab(fraProduct, QStringLiteral("&Product"));
    stOption->addTab(partyPage, QStringLiteral("Par&ty"));

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stTime->setShowButton(cmdShow);

    auto* grid = new QGridLayout;
    grid->addWidget(fraBills, 0, 0);
    grid->addWidget(fraFilters, 1, 0);
    grid->addWidget(stTime, 0, 1, 2, 1);
    grid->addWidget(stOption, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdclose);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);

    tabChain({optBills,    optCancelled,   chkAllDepot,   bcDepot,   chkReplacePurchase, stTime,
              stOption,    optBillSummary, optDaySummary, optVNoAll, optVNoSingle,       TxtVNo,
              optProdAll,  optProdSingle,  txtProduct,    optGroup,  bnPGroup,           Option1,
              bcGroup,     Option2,        bcParty,       Option3,   bcCashPur,          optPartySum,
              optPartyDet, cmdShow,        cmdclose});

    connect(chkAllDepot, &QCheckBox::toggled, this, [this](bool on) {
        bcDepot->setEnabled(on);
        bcDepot->setTabStop(bcDepot->isEnabled());
    });
    const auto depotChosen = [this] {
        if (bcDepot->Text().trimmed().isEmpty()) intDepotCode = gDefaultDepot;
        else if (bcDepot->ListIndex() >= 0) intDepotCode = qint16(bcDepot->ItemData(bcDepot->ListIndex()));
    };
    connect(bcDepot, &BCombo::Click, this, depotChosen);
    connect(bcDepot, &BCombo::Change, this, depotChosen);
    connect(bcParty, &BCombo::Validate, this, [this](bool&) { CriteriaControls::pickListLeft(bcParty); });
    connect(bcCashPur, &BCombo::Validate, this, [this](bool&) { CriteriaControls::pickListLeft(bcCashPur); });
    connect(stOption, &QTabWidget::currentChanged, this, [this] { sbSyncPickTabStops(); });
    for (QRadioButton* o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) partyOption();
        });
    for (QRadioButton* o : {optProdAll, optProdSingle, optGroup})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) productOption();
        });
    connect(optVNoAll, &QRadioButton::toggled, this, [this](bool on) {
        TxtVNo->setEnabled(!on);
        if (on) TxtVNo->clear();
    });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { CriteriaControls::browseProduct(txtProduct); });
    connect(cmdShow, &QPushButton::clicked, this, &frmRptPurchases::cmdshow_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    txtProduct->installEventFilter(this);

    // The start states of the options' controls.
    bcDepot->setEnabled(false);
    TxtVNo->setEnabled(false);
    productOption();
    partyOption();
    watchKeys(cmdclose);
}

void frmRptPurchases::setRptType(const QString& value) {
    p_rptType = value;
    // Set after the window loaded (the main window's own instance, on its
    // first opening): the window lays itself out for the kind now.
    if (loaded() && unquoted(p_rptType) != kindLaidOut_) {
        try {
            applyKind();
        } catch (const std::exception& e) {
            message(errorText(e));
        }
    }
}

bool frmRptPurchases::isReturnWindow() const { return unquoted(p_rptType) == QLatin1String("PR"); }

bool frmRptPurchases::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && loaded()) {
        // Depots are offered only while the company works with them.
        if (!gBlnDepot) chkAllDepot->setChecked(false);
        chkAllDepot->setEnabled(gBlnDepot);
    }
    return QWidget::event(e);
}

void frmRptPurchases::load() {
    intDepotCode = gDefaultDepot;
    blnSalesReport = false;
    if (p_rptType.trimmed().isEmpty()) p_rptType = QStringLiteral("'PI'");
    try {
        sbFillPartyGroups();
        sbFillDepot(gConn, bcDepot);
        applyKind();
        loadLists();
        ResetAll();
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    bcDepot->setEnabled(false);
    bcDepot->setTabStop(false);
    if (!gBlnDepot) chkAllDepot->setChecked(false);
    chkAllDepot->setEnabled(gBlnDepot);
}

void frmRptPurchases::applyKind() {
    kindLaidOut_ = unquoted(p_rptType);
    const bool returns = isReturnWindow();
    setWindowTitle(returns ? kReturnCaption : kPurchaseCaption);
    // Replacement purchases: purchases only, in companies that record them.
    const bool replacements = !returns && gBlnReplacementPur;
    if (!replacements) chkReplacePurchase->setChecked(false);
    chkReplacePurchase->setVisible(replacements);
    Option3->setText(returns ? QStringLiteral("Cash Purchase to") : QStringLiteral("Cash Purchase from"));
    Option3->setToolTip(returns ? QStringLiteral("Select this to show cash Purchase return to")
                                : QStringLiteral("Select this to show cash Purchase from"));
    fillCashSuppliers();
}

void frmRptPurchases::sbFillPartyGroups() {
    try {
        // Sundry Creditors and Cash in hand, with the groups below them.
        CriteriaControls::fillAccountGroups(gConn, bcGroup, {24, 11});
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmRptPurchases::fillCashSuppliers() {
    // The suppliers of the window's kind's cash bills; each entry's code is the
    // supplier's distributor code (ItemText; codes are text).
    bcCashPur->Clear();
    for (Recordset rs = gConn.openRecordset(
             QStringLiteral("SELECT DISTINCT tm.Supplier, d.DistName FROM TransactionMaster tm "
                            "JOIN distributor d ON d.DistCode = tm.Supplier WHERE tm.TransType = ? ORDER BY tm.Supplier"),
             {unquoted(p_rptType)});
         !rs.eof(); rs.moveNext()) {
        const QString code = rs.text(QStringLiteral("Supplier")).trimmed();
        if (code.isEmpty()) continue;
        bcCashPur->AddItem(rs.text(QStringLiteral("DistName")).trimmed());
        bcCashPur->setItemText(bcCashPur->NewIndex(), code);
        bcCashPur->setItemData(bcCashPur->NewIndex(), qint32(Val(code)));
    }
}

void frmRptPurchases::loadLists() {
    sbFillCodeName(gConn, QStringLiteral("productgroup"), QStringLiteral("gpcode"), QStringLiteral("gpname"), bnPGroup,
                   true, QString(), 0);
    // The suppliers' and cash ledgers: the ledgers under Sundry Creditors and Cash in hand.
    CriteriaControls::fillLedgers(gConn, bcParty, clsAccount(gConn).headTrees({24, 11}));
}

void frmRptPurchases::ResetAll() {
    optVNoAll->setChecked(true);
    TxtVNo->setEnabled(false);
    optProdAll->setChecked(true);
    productOption();
    optPartySum->setChecked(true);
    TxtVNo->clear();
    txtProduct->clear();
    lblProduct->clear();
    for (BCombo* b : {bcParty, bcGroup, bcCashPur}) b->setListIndex(-1);
    stTime->setDefaults(QDate::currentDate());
    stOption->setCurrentIndex(0);
    sbSyncPickTabStops();
    optBills->setChecked(true);
}

void frmRptPurchases::sbSyncPickTabStops() { CriteriaControls::syncPickTabStops(this); }

void frmRptPurchases::partyOption() {
    CriteriaControls::partyLists(this, {{Option1, bcGroup}, {Option2, bcParty}, {Option3, bcCashPur}});
}

void frmRptPurchases::productOption() {
    const bool single = optProdSingle->isChecked();
    txtProduct->setEnabled(single);
    cmdBrowse->setEnabled(single);
    bnPGroup->setEnabled(optGroup->isChecked());
    if (optProdAll->isChecked()) {
        txtProduct->clear();
        lblProduct->clear();
    }
    sbSyncPickTabStops();
}

bool frmRptPurchases::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtProduct && event->type() == QEvent::FocusOut) CriteriaControls::productCodeToName(txtProduct);
    if (event->type() != QEvent::KeyPress || !CriteriaControls::isOwnKey(this, watched))
        return QWidget::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_F2) {
        const bool productTab = stOption->currentIndex() == 2;
        if ((w == txtProduct || w == optProdSingle || (w == cmdBrowse && productTab)) && cmdBrowse->isEnabled()) {
            CriteriaControls::browseProduct(txtProduct);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // The product box keeps every character typed, quotes included.
    if (CriteriaControls::criteriaKey(w, k, txtProduct, false)) return true;
    return QWidget::eventFilter(watched, event);
}

void frmRptPurchases::refuse(const QString& text, QWidget* focus) {
    message(text);
    if (focus && focus->isEnabled()) focus->setFocus();
}

Money frmRptPurchases::PurAdjAmt(qint32 vno, const QString& ledCode) {
    curAdjAmount = Money();
    try {
        curAdjAmount = PurchaseAdjustments::PurAdjAmt(gConn, unquoted(p_rptType), vno, ledCode);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    return curAdjAmount;
}

void frmRptPurchases::cmdshow_Click() {
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('H'))) {
        message(RightsHook::kNoRightMessage);
        return;
    }
    try {
        Register reg = Register::DaySummary;
        const std::optional<PurchaseReportCriteria> c = criteria(reg);
        if (!c) return;
        lastRegister_ = reg;
        lastCriteria_ = *c;
        Screen::setMousePointer(Screen::vbHourglass);
        RegisterReport report;
        switch (reg) {
        case Register::DaySummary: report = PurchaseRegisters::daySummary(gConn, *c); break;
        case Register::BillSummary: report = PurchaseRegisters::billSummary(gConn, *c); break;
        case Register::Vouchers: report = PurchaseRegisters::voucherRegister(gConn, *c); break;
        case Register::Products: report = PurchaseRegisters::productRegister(gConn, *c); break;
        }
        // The summaries say so when no bill matched; the registers leave it to the viewer.
        if (report.rows.isEmpty() && (reg == Register::DaySummary || reg == Register::BillSummary)) {
            message(QStringLiteral("No record."));
            return;
        }
        showBook(this, gConn, report.layout, report.rows);
        Screen::setMousePointer(Screen::vbDefault);
    } catch (const std::exception& e) {
        // A register that failed opens no viewer.
        Screen::setMousePointer(Screen::vbDefault);
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, windowTitle(), this);
    }
}

std::optional<PurchaseReportCriteria> frmRptPurchases::criteria(Register& reg) {
    PurchaseReportCriteria c;
    ReportFilters& f = c.filters;
    c.returns = isReturnWindow();
    f.kinds = {c.type()};
    f.cancelled = optCancelled->isChecked();
    QString phrase = f.cancelled ? QStringLiteral(" (Cancelled) ") : QString();
    const std::optional<ReportPeriod> period = stTime->take();
    if (!period) return std::nullopt;
    f.from = period->from;
    f.to = period->to;
    phrase += period->phrase;
    if (chkAllDepot->isChecked()) {
        // A depot typed that the list does not hold is none.
        if (!CriteriaControls::namesEntry(bcDepot)) {
            refuse(QStringLiteral("Select Depot."), bcDepot);
            return std::nullopt;
        }
        phrase += QStringLiteral(" of ") + bcDepot->Text().trimmed();
        f.depot = intDepotCode;
    }

    const auto code = [](BCombo* list) { return list->ItemText(list->ListIndex()); };
    Choice choice = Choice::DaySummary;
    QString name;
    c.tab = PurchaseTab(stOption->currentIndex());
    switch (c.tab) {
    case PurchaseTab::Summary:
        choice = optDaySummary->isChecked() ? Choice::DaySummary : Choice::BillSummary;
        break;
    case PurchaseTab::Voucher:
        choice = Choice::AllVouchers;
        if (optVNoSingle->isChecked()) {
            const qint32 n = qint32(Val(TxtVNo->text()));
            if (n == 0) {
                refuse(QStringLiteral("Enter a valid Voucher number"), TxtVNo);
                return std::nullopt;
            }
            choice = Choice::OneVoucher;
            f.voucherNo = n;
            name = TxtVNo->text();
        }
        break;
    case PurchaseTab::Product:
        choice = Choice::AllProducts;
        if (optProdSingle->isChecked()) {
            if (txtProduct->text().isEmpty()) {
                refuse(QStringLiteral("Select a product"), txtProduct);
                return std::nullopt;
            }
            choice = Choice::OneProduct;
            name = txtProduct->text();
            f.product = CriteriaControls::productCode(gConn, name);
        } else if (optGroup->isChecked()) {
            if (bnPGroup->ListIndex() < 0) {
                refuse(QStringLiteral("Select a group"), bnPGroup);
                return std::nullopt;
            }
            choice = Choice::ProductGroup;
            name = bnPGroup->Text();
            f.productGroup = code(bnPGroup);
        }
        break;
    case PurchaseTab::Party:
        f.partyOnCredit = !c.returns;
        if (Option1->isChecked()) {
            if (bcGroup->ListIndex() < 0) {
                refuse(QStringLiteral("Select a group"), bcGroup);
                return std::nullopt;
            }
            f.party = ReportFilters::PartyChoice::Group;
            f.partyHeads = clsAccount(gConn).headTree(qint16(bcGroup->ItemData(bcGroup->ListIndex())));
            name = bcGroup->Text();
        } else if (Option2->isChecked()) {
            if (bcParty->ListIndex() < 0) {
                refuse(QStringLiteral("Select a Party"), bcParty);
                return std::nullopt;
            }
            f.party = ReportFilters::PartyChoice::Ledger;
            f.partyLedger = code(bcParty);
            name = bcParty->Text();
        } else {
            if (bcCashPur->ListIndex() < 0) {
                refuse(QStringLiteral("Select Cash Purchase Party"), bcCashPur);
                return std::nullopt;
            }
            f.party = ReportFilters::PartyChoice::CashSupplier;
            f.cashSupplier = code(bcCashPur);
            name = bcCashPur->Text();
        }
        choice = optPartySum->isChecked() ? Choice::PartySummary : Choice::PartyDetail;
        break;
    }
    const PurchaseDispatch::Mode mode =
        PurchaseDispatch::modeOf(c.returns, !chkReplacePurchase->isHidden() && chkReplacePurchase->isChecked());
    f.replacementOnly = mode == PurchaseDispatch::Mode::Replacement;
    const PurchaseDispatch::Dispatch d = PurchaseDispatch::dispatch(choice, mode, name);
    reg = d.reg;
    c.heading = d.kindText + phrase;
    c.takeCompanySwitches();
    return c;
}
