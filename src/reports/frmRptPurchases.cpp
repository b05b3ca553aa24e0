#include "reports/frmRptPurchases.h"

#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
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
#include "reports/RegisterPages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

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

// No apostrophe is typed into the product box; letters come in capitals.
frmRptPurchases::frmRptPurchases(QWidget* parent)
    : RegisterWindow("frmRptPurchases", kPurchaseCaption, true, false, parent) {
    std::tie(fraBills, optBills, optCancelled) =
        RegisterPages::bills(this, "fraBills", QStringLiteral("Select this to show existing bill"),
                             QStringLiteral("Select this to show cancelled bills"))
            .pieces();
    optBills->setChecked(true);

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
    QGroupBox* fraSummary = nullptr;
    std::tie(fraSummary, optDaySummary, optBillSummary) =
        RegisterPages::summary(stOption, QStringLiteral("Select this to show day wise summary"),
                               QStringLiteral("Select this to show bill wise summary"), true)
            .pieces();
    const RegisterPages::Voucher voucher =
        RegisterPages::voucher(stOption, "TxtVNo", QStringLiteral("Select this to show All Vno"),
                               QStringLiteral("Select this to show single VNo"));
    QGroupBox* fraVno = nullptr;
    std::tie(fraVno, optVNoAll, optVNoSingle, TxtVNo) = voucher.pieces();
    optVNoAll->setChecked(true);
    voucher.grid->setColumnStretch(2, 1);
    productPage_ = RegisterPages::product(
        stOption,
        {QStringLiteral("Select this to show the report of all products"),
         QStringLiteral("Select this to show the report of a single product"), QStringLiteral("Group"),
         QStringLiteral("Select this to show the report of a particular group")},
        true, true);
    QGroupBox* fraProduct = nullptr;
    std::tie(fraProduct, optProdAll, optProdSingle, optGroup, txtProduct, cmdBrowse, bnPGroup, lblProduct) =
        productPage_.pieces();
    optProdAll->setChecked(true);
    partyPage_ = RegisterPages::party(
        stOption, "bcCashPur",
        {QStringLiteral("Select this to show group"), QStringLiteral("Select this to show party"),
         QStringLiteral("Cash Purchase from"), QStringLiteral("Select this to show cash Purchase from"),
         QStringLiteral("Select this to show summary"), QStringLiteral("Select this to show detail")},
        true);
    QWidget* partyPage = nullptr;
    std::tie(partyPage, Option1, Option2, Option3, bcGroup, bcParty, bcCashPur, optPartySum, optPartyDet) =
        partyPage_.pieces();
    Option3->setChecked(true);
    RegisterPages::addPages(stOption, fraSummary, fraVno, fraProduct, partyPage);

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stTime->setShowButton(cmdShow);

    auto* grid = new QGridLayout;
    grid->addWidget(fraBills, 0, 0);
    grid->addWidget(fraFilters, 1, 0);
    grid->addWidget(stTime, 0, 1, 2, 1);
    grid->addWidget(stOption, 2, 0, 1, 2);
    stack({grid, rightButtonRow({cmdShow, cmdclose})});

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
    takeTypedEntries({bcParty, bcCashPur});
    connect(stOption, &QTabWidget::currentChanged, this, [this] { CriteriaControls::syncPickTabStops(this); });
    whenChosen({Option1, Option2, Option3}, [this] { partyOption(); });
    whenChosen({optProdAll, optProdSingle, optGroup}, [this] { productOption(); });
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
        attempt([this] { applyKind(); });
    }
}

bool frmRptPurchases::isReturnWindow() const { return unquoted(p_rptType) == QLatin1String("PR"); }

void frmRptPurchases::activated() {
    // Depots are offered only while the company works with them.
    if (!gBlnDepot) chkAllDepot->setChecked(false);
    chkAllDepot->setEnabled(gBlnDepot);
}

void frmRptPurchases::load() {
    intDepotCode = gDefaultDepot;
    blnSalesReport = false;
    if (p_rptType.trimmed().isEmpty()) p_rptType = QStringLiteral("'PI'");
    const bool filled = attempt([this] {
        // Sundry Creditors and Cash in hand, with the groups below them.
        fillPartyGroups({24, 11});
        sbFillDepot(gConn, bcDepot);
        applyKind();
        loadLists();
        ResetAll();
    });
    if (!filled) return;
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
    CriteriaControls::syncPickTabStops(this);
    optBills->setChecked(true);
}

void frmRptPurchases::productOption() {
    productPage_.enableChosen();
    if (optProdAll->isChecked()) {
        txtProduct->clear();
        lblProduct->clear();
    }
    CriteriaControls::syncPickTabStops(this);
}

bool frmRptPurchases::browsesOnF2(QWidget* w) {
    const bool productTab = stOption->currentIndex() == 2;
    return (w == txtProduct || w == optProdSingle || (w == cmdBrowse && productTab)) && cmdBrowse->isEnabled();
}

Money frmRptPurchases::PurAdjAmt(qint32 vno, const QString& ledCode) {
    curAdjAmount = Money();
    attempt([&] { curAdjAmount = PurchaseAdjustments::PurAdjAmt(gConn, unquoted(p_rptType), vno, ledCode); });
    return curAdjAmount;
}

void frmRptPurchases::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    const auto show = [&] {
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
    };
    // A register that failed opens no viewer.
    attempt(show, MsgBox::Critical);
}

std::optional<PurchaseReportCriteria> frmRptPurchases::criteria(Register& reg) {
    PurchaseReportCriteria c;
    ReportFilters& f = c.filters;
    c.returns = isReturnWindow();
    f.kinds = {c.type()};
    f.cancelled = optCancelled->isChecked();
    QString phrase = f.cancelled ? QStringLiteral(" (Cancelled) ") : QString();
    if (!RegisterPages::readPeriod(stTime, f, phrase)) return std::nullopt;
    if (chkAllDepot->isChecked()) {
        // A depot typed that the list does not hold is none.
        if (!CriteriaControls::namesEntry(bcDepot)) {
            refuse(QStringLiteral("Select Depot."), bcDepot);
            return std::nullopt;
        }
        phrase += QStringLiteral(" of ") + bcDepot->Text().trimmed();
        f.depot = intDepotCode;
    }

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
            if (const auto r = RegisterPages::readVoucher(TxtVNo, f)) {
                refuse(r->text, r->focus);
                return std::nullopt;
            }
            choice = Choice::OneVoucher;
            name = TxtVNo->text();
        }
        break;
    case PurchaseTab::Product:
        if (const auto r = RegisterPages::readProduct(gConn, productPage_, f, name)) {
            refuse(r->text, r->focus);
            return std::nullopt;
        }
        choice = optProdSingle->isChecked() ? Choice::OneProduct
                 : optGroup->isChecked()    ? Choice::ProductGroup
                                            : Choice::AllProducts;
        break;
    case PurchaseTab::Party:
        f.partyOnCredit = !c.returns;
        if (Option3->isChecked()) {
            if (bcCashPur->ListIndex() < 0) {
                refuse(QStringLiteral("Select Cash Purchase Party"), bcCashPur);
                return std::nullopt;
            }
            f.party = ReportFilters::PartyChoice::CashSupplier;
            f.cashSupplier = bcCashPur->ItemText(bcCashPur->ListIndex());
            name = bcCashPur->Text();
        } else if (const auto r =
                       RegisterPages::readPartyList(gConn, partyPage_, f, name, QStringLiteral("Select a Party"))) {
            refuse(r->text, r->focus);
            return std::nullopt;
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
