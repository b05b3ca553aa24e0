#include "reports/frmRptSales.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/ui/ListFilling.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/CriteriaControls.h"
#include "reports/FrmReport.h"
#include "reports/PeriodTabs.h"
#include "reports/RegisterPages.h"
#include "reports/SalesRegisters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

namespace {

const QString kSalesCaption = QStringLiteral("Sales Report");
const QString kReturnCaption = QStringLiteral("Sales Return Report");

// A row of the filter frame: the check box and its pick list side by side.
QWidget* filterRow(QWidget* parent, QCheckBox* box, QWidget* list, bool keepsPlace) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    box->setParent(w);
    h->addWidget(box, 1);
    if (list) {
        list->setParent(w);
        h->addWidget(list, 2);
    }
    // Rows the window never closes up keep their place when hidden.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(keepsPlace);
    w->setSizePolicy(p);
    return w;
}

} // namespace

// No apostrophe in the product box.
frmRptSales::frmRptSales(QWidget* parent) : RegisterWindow("frmRptSales", kSalesCaption, true, true, parent) {
    std::tie(Frame7, optBills, optCancelled) =
        RegisterPages::bills(this, "Frame7", QStringLiteral("Select to show existing bills"),
                             QStringLiteral("Select to show cancelled bills"))
            .pieces();

    stTime = new PeriodTabs(PeriodTabs::Config::salesReport(), this);

    Frame4 = new QGroupBox(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    chkAllDepot = namedCheck(Frame4, "chkAllDepot", QStringLiteral("Depot wise"), QStringLiteral("Check to view depot wise report"));
    chkDoctor = namedCheck(Frame4, "chkDoctor", QStringLiteral("Doctor wise"), QStringLiteral("Check to view doctort wise report"));
    chkSalMan = namedCheck(Frame4, "chkSalMan", QStringLiteral("Salesman wise"),
                           QStringLiteral("Check to view salesman  wise report"));
    chkArea = namedCheck(Frame4, "chkArea", QStringLiteral("Area wise"), QStringLiteral("Check to view area wise report"));
    chkManufact = namedCheck(Frame4, "chkManufact", QStringLiteral("Manufacturer wise"),
                             QStringLiteral("Check to view manufacturer wise report"));
    chkDistributor = namedCheck(Frame4, "chkDistributor", QStringLiteral("Distributor wise"),
                                QStringLiteral("Check to view distributor wise report"));
    chkExpiredReturn = namedCheck(Frame4, "chkExpiredReturn", QStringLiteral("Expired Item Return Only"),
                                  QStringLiteral("Check to enable/disable expired item returned report"));
    chkCounterSales = namedCheck(Frame4, "chkCounterSales", QStringLiteral("Including Counter Sales"),
                                 QStringLiteral("Check to include counter sales details in the report"));
    bcDepot = namedPickList(Frame4, "bcDepot", QStringLiteral("Select depot"));
    bcDoctor = namedPickList(Frame4, "bcDoctor", QStringLiteral("Select doctor"));
    bcSalMan = namedPickList(Frame4, "bcSalMan", QStringLiteral("Select salesman"));
    bcArea = namedPickList(Frame4, "bcArea", QStringLiteral("Select area"));
    bcManufact = namedPickList(Frame4, "bcManufact", QStringLiteral("Select manufacturer"));
    bcDistributor = namedPickList(Frame4, "bcDistributor", QStringLiteral("Select distributor"));
    rowDepot_ = filterRow(Frame4, chkAllDepot, bcDepot, true);
    rowDoctor_ = filterRow(Frame4, chkDoctor, bcDoctor, true);
    rowSalesman_ = filterRow(Frame4, chkSalMan, bcSalMan, true);
    rowArea_ = filterRow(Frame4, chkArea, bcArea, false);
    rowManufact_ = filterRow(Frame4, chkManufact, bcManufact, false);
    rowDistributor_ = filterRow(Frame4, chkDistributor, bcDistributor, false);
    // "Expired Item Return Only" and "Including Counter Sales" share the last
    // row: only one of them is ever shown.
    auto* lastRow = new QWidget(Frame4);
    auto* last = new QHBoxLayout(lastRow);
    last->setContentsMargins(0, 0, 0, 0);
    chkExpiredReturn->setParent(lastRow);
    chkCounterSales->setParent(lastRow);
    last->addWidget(chkExpiredReturn);
    last->addWidget(chkCounterSales);
    last->addStretch();
    chkExpiredReturn->hide();
    chkCounterSales->setChecked(true);
    auto* filters = new QVBoxLayout(Frame4);
    for (QWidget* r : {rowDepot_, rowDoctor_, rowSalesman_, rowArea_, rowManufact_, rowDistributor_, lastRow})
        filters->addWidget(r);
    filters->addStretch();

    stOption = new QTabWidget(this);
    stOption->setObjectName(QStringLiteral("stOption"));
    QGroupBox* fraSummary = nullptr;
    std::tie(fraSummary, optDaySummary, optBillSummary) =
        RegisterPages::summary(stOption, QStringLiteral("Select to show day wise summary"),
                               QStringLiteral("Select to show bill wise summary"), false)
            .pieces();
    QGroupBox* fraVno = nullptr;
    std::tie(fraVno, optVNoAll, optVNoSingle, txtVNo) =
        RegisterPages::voucher(stOption, "txtVNo", QStringLiteral("Select to show all sales voucher"),
                               QStringLiteral("Select to show single sales voucher"))
            .pieces();
    productPage_ = RegisterPages::product(
        stOption,
        {QStringLiteral("Select to show the report of all the products"),
         QStringLiteral("Select to show the report of a single product"), QStringLiteral("Select Group"),
         QStringLiteral("Select to show the report of a particular group")},
        false, false);
    QGroupBox* fraProduct = nullptr;
    std::tie(fraProduct, optProdAll, optProdSingle, optGroup, txtProduct, cmdBrowse, bnPGroup, std::ignore) =
        productPage_.pieces();
    partyPage_ = RegisterPages::party(
        stOption, "bcCashSales",
        {QStringLiteral("Select to show group"), QStringLiteral("Select to show party"),
         QStringLiteral("Cash Sales to"), QStringLiteral("Select to show cash sales report of a customer"),
         QStringLiteral("Select to show summary report"), QStringLiteral("Select to show a detailed report")},
        false);
    QWidget* partyPage = nullptr;
    std::tie(partyPage, Option1, Option2, Option3, bcGroup, bcParty, bcCashSales, optPartySum, optPartyDet) =
        partyPage_.pieces();
    Option2->setChecked(true);
    // Counter
    auto* counterPage = new QWidget(stOption);
    QGroupBox* fracounter1 = namedFrame(counterPage, "fracounter1");
    namedOptions(fracounter1, {{OptCtSum, "OptCtSum", "Summary", "Select to show summary"},
                               {OptCDet, "OptCDet", "Detail", "Select to show detail"}});
    OptCtSum->setChecked(true);
    auto* c1 = new QVBoxLayout(fracounter1);
    c1->addWidget(OptCtSum);
    c1->addWidget(OptCDet);
    QGroupBox* fraCounter2 = namedFrame(counterPage, "fraCounter2");
    namedOptions(fraCounter2,
                 {{optCSum, "optCSum", "D&ay wise Summary", "Select to show day wise summary"},
                  {optCBSum, "optCBSum", "&Bill wise Summary", "Select to show bill wise summary"}});
    optCSum->setChecked(true);
    auto* c2 = new QVBoxLayout(fraCounter2);
    c2->addWidget(optCSum);
    c2->addWidget(optCBSum);
    auto* s4 = new QHBoxLayout(counterPage);
    s4->addWidget(fracounter1);
    s4->addWidget(fraCounter2);
    RegisterPages::addPages(stOption, fraSummary, fraVno, fraProduct, partyPage);
    stOption->addTab(counterPage, QStringLiteral("C&ounter"));

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    auto* grid = new QGridLayout;
    grid->addWidget(Frame7, 0, 0);
    grid->addWidget(Frame4, 1, 0, 2, 1);
    grid->addWidget(stTime, 0, 1, 2, 1);
    grid->addWidget(stOption, 2, 1);
    stack({grid, rightButtonRow({cmdShow, cmdClose})});

    tabChain({optBills,      optCancelled,   stTime,        chkAllDepot,      bcDepot,         chkDoctor,
              bcDoctor,      chkSalMan,      bcSalMan,      chkArea,          bcArea,          chkManufact,
              bcManufact,    chkDistributor, bcDistributor, chkExpiredReturn, chkCounterSales, stOption,
              optDaySummary, optBillSummary, optVNoAll,     optVNoSingle,     txtVNo,          optProdAll,
              optProdSingle, txtProduct,     optGroup,      bnPGroup,         Option1,         bcGroup,
              Option2,       bcParty,        Option3,       bcCashSales,      optPartySum,     optPartyDet,
              OptCtSum,      OptCDet,        optCSum,       optCBSum,         cmdShow,         cmdClose});

    for (QCheckBox* b : {chkAllDepot, chkDoctor, chkSalMan, chkArea, chkManufact, chkDistributor})
        connect(b, &QCheckBox::toggled, this, [this, b] { checkChanged(b); });
    connect(chkCounterSales, &QCheckBox::toggled, this, [this](bool on) {
        p_rptType = on ? QStringLiteral("'SI','CS'") : QStringLiteral("'SI'");
    });
    connect(bcDepot, &BCombo::Click, this, [this] {
        intDepotCode = bcDepot->Text().trimmed().isEmpty() ? gDefaultDepot : qint16(bcDepot->ItemData(bcDepot->ListIndex()));
    });
    takeTypedEntries({bcParty, bcCashSales});
    connect(stOption, &QTabWidget::currentChanged, this, [this] { optionTabChosen(); });
    whenChosen({Option1, Option2, Option3}, [this] { partyOption(); });
    whenChosen({optProdAll, optProdSingle, optGroup}, [this] { productOption(); });
    connect(optVNoAll, &QRadioButton::toggled, this, [this](bool on) { txtVNo->setEnabled(!on); });
    connect(OptCDet, &QRadioButton::toggled, this, [this](bool on) {
        optCSum->setEnabled(!on);
        optCBSum->setEnabled(!on);
    });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { CriteriaControls::browseProduct(txtProduct); });
    connect(cmdShow, &QPushButton::clicked, this, &frmRptSales::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    txtProduct->installEventFilter(this);
    watchKeys(cmdClose);
}

void frmRptSales::setRptType(const QString& value) {
    p_rptType = value;
    // A sales window open already keeps counter sales as its box says.
    if (loaded() && value.trimmed().toUpper() == QLatin1String("'SI'") && chkCounterSales->isChecked())
        p_rptType += QStringLiteral(",'CS'");
}

bool frmRptSales::isReturnWindow() const { return p_rptType.trimmed().toUpper() == QLatin1String("'SR'"); }

QStringList frmRptSales::kinds() const {
    QStringList out;
    for (const QString& part : p_rptType.split(QLatin1Char(','))) {
        QString k = part.trimmed();
        if (k.startsWith(QLatin1Char('\'')) && k.endsWith(QLatin1Char('\'')) && k.size() >= 2) k = k.mid(1, k.size() - 2);
        if (!k.trimmed().isEmpty()) out << k.trimmed().toUpper();
    }
    return out;
}

void frmRptSales::activated() { layoutFilters(); }

void frmRptSales::load() {
    blnSalesReport = true;
    const QString t = p_rptType.trimmed().toUpper();
    if (t.isEmpty()) p_rptType = QStringLiteral("'SI','CS'");
    else if (t == QLatin1String("'SI'")) p_rptType += QStringLiteral(",'CS'");
    if (isReturnWindow()) {
        setWindowTitle(kReturnCaption);
        Option3->setText(QStringLiteral("Cash Sales From"));
        stOption->setTabEnabled(4, false);
        chkExpiredReturn->show();
        chkCounterSales->hide();
    }
    if (!attempt([this] { loadLists(); })) return;
    ResetAll();
    if (!gBlnPatient) {
        Option3->hide();
        bcCashSales->hide();
        bcCashSales->setTabStop(false);
        Option2->setChecked(true);
    }
    stTime->setDefaults(QDate::currentDate());
    layoutFilters();
}

void frmRptSales::loadLists() {
    // Sundry Debtors and Cash in hand, with the groups below them.
    fillPartyGroups({9, 11});
    rowDepot_->setVisible(gBlnDepot);
    if (gBlnDepot) {
        intDepotCode = gDefaultDepot;
        sbFillDepot(gConn, bcDepot);
        bcDepot->setEnabled(false);
        bcDepot->setTabStop(false);
    }
    const auto fill = [](BCombo* list, const QString& sql, const QVariantList& params = {}) {
        CriteriaControls::fillCodes(gConn, list, sql, params);
    };
    // The names of the cash customers of the window's kinds.
    {
        bcCashSales->Clear();
        const QStringList k = kinds();
        QVariantList params;
        for (const QString& x : k) params << x;
        if (!k.isEmpty())
            for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT DISTINCT PName FROM TransactionMaster "
                                                                   "WHERE TransType IN (") +
                                                        LedgerSql::placeholders(k.size()) +
                                                        QStringLiteral(") ORDER BY PName"),
                                                    params);
                 !rs.eof(); rs.moveNext()) {
                const QString name = rs.value(0).toString().trimmed();
                if (!name.isEmpty()) bcCashSales->AddItem(name);
            }
    }
    fill(bnPGroup, QStringLiteral("SELECT GpCode, GpName FROM productgroup"));
    // The ledgers of Sundry Debtors and the groups below it, and of Cash in hand.
    CriteriaControls::fillLedgers(gConn, bcParty, clsAccount(gConn).headTree(9) << qint16(11));
    rowSalesman_->setVisible(gBlnSalesman);
    if (gBlnSalesman)
        fill(bcSalMan, QStringLiteral("SELECT Empid, EmpName FROM employee WHERE SalesMan = 1 ORDER BY EmpName"));
    rowArea_->setVisible(gBlnArea);
    if (gBlnArea) fill(bcArea, QStringLiteral("SELECT AreaCode, AreaName FROM area ORDER BY AreaName"));
    fill(bcDoctor, QStringLiteral("SELECT DoctCode, DoctName FROM Doctors ORDER BY DoctName"));
    rowDoctor_->setVisible(gBlnDoctor);
    fill(bcManufact, QStringLiteral("SELECT ManfCode, ManfName FROM manufacturer ORDER BY ManfName"));
    fill(bcDistributor, QStringLiteral("SELECT DistCode, DistName FROM Distributor ORDER BY DistName"));
}

void frmRptSales::ResetAll() {
    optVNoAll->setChecked(true);
    txtVNo->setEnabled(false);
    optProdAll->setChecked(true);
    productOption();
    optPartySum->setChecked(true);
    txtVNo->clear();
    txtProduct->clear();
    stTime->setDefaults(QDate::currentDate());
    stOption->setCurrentIndex(0);
    optionTabChosen();
    optBills->setChecked(true);
    for (QCheckBox* b : {chkAllDepot, chkDoctor, chkSalMan, chkArea, chkManufact, chkDistributor}) checkChanged(b);
    partyOption();
}

void frmRptSales::layoutFilters() {
    const bool manufacturers = gBlnManufacturer;
    if (!manufacturers) {
        chkManufact->setChecked(false);
        chkDistributor->setChecked(false);
    }
    rowManufact_->setVisible(manufacturers);
    rowDistributor_->setVisible(manufacturers);
    CriteriaControls::syncPickTabStops(this);
}

void frmRptSales::checkChanged(QCheckBox* box) {
    const std::pair<QCheckBox*, BCombo*> pairs[] = {{chkAllDepot, bcDepot},  {chkDoctor, bcDoctor},
                                                     {chkSalMan, bcSalMan},   {chkArea, bcArea},
                                                     {chkManufact, bcManufact}, {chkDistributor, bcDistributor}};
    for (const auto& [b, list] : pairs)
        if (b == box) {
            // On the Counter tab the doctor, salesman and area lists stay off.
            const bool counterOff = stOption->currentIndex() == 4 && (b == chkDoctor || b == chkSalMan || b == chkArea);
            list->setEnabled(b->isChecked() && !counterOff);
            list->setTabStop(list->isEnabled());
        }
}

void frmRptSales::optionTabChosen() {
    for (QCheckBox* b : {chkDoctor, chkSalMan, chkArea, chkManufact, chkDistributor, chkCounterSales}) b->setEnabled(true);
    for (QCheckBox* b : {chkDoctor, chkSalMan, chkArea, chkManufact, chkDistributor}) checkChanged(b);
    optCancelled->setEnabled(true);
    switch (stOption->currentIndex()) {
    case 2: {
        const bool free = optProdAll->isChecked() || optGroup->isChecked();
        chkManufact->setEnabled(free);
        chkDistributor->setEnabled(free);
        break;
    }
    case 4:
        optCancelled->setEnabled(false);
        optBills->setChecked(true);
        for (QCheckBox* b : {chkDoctor, chkSalMan, chkArea, chkCounterSales}) b->setEnabled(false);
        for (BCombo* l : {bcDoctor, bcSalMan, bcArea}) l->setEnabled(false);
        break;
    default: break;
    }
    CriteriaControls::syncPickTabStops(this);
}

void frmRptSales::productOption() {
    productPage_.enableChosen();
    const bool single = optProdSingle->isChecked();
    if (!single) txtProduct->clear();
    if (single) {
        chkManufact->setChecked(false);
        chkDistributor->setChecked(false);
    }
    chkManufact->setEnabled(!single);
    chkDistributor->setEnabled(!single);
    CriteriaControls::syncPickTabStops(this);
}

bool frmRptSales::browsesOnF2(QWidget* w) {
    // On "Single" F2 chooses it and browses at once.
    if (w == optProdSingle) {
        optProdSingle->setChecked(true);
        return true;
    }
    const bool productTab = stOption->currentIndex() == 2;
    return productTab && (w == txtProduct || w == cmdBrowse) && cmdBrowse->isEnabled();
}

bool frmRptSales::ownKey(QWidget* w, QKeyEvent* k) {
    // Enter in the product box moves on only once it holds a product.
    return w == txtProduct && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
           txtProduct->text().trimmed().isEmpty();
}

void frmRptSales::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    attempt([&] { show_(); }, MsgBox::Critical);
}

std::optional<SalesReportCriteria> frmRptSales::criteria(SalesDispatch::Choice& choice) {
    const auto code = [](BCombo* list) { return list->ItemText(list->ListIndex()); };
    SalesReportCriteria c;
    ReportFilters& f = c.filters;
    QString doctorPart;
    if (chkDoctor->isChecked()) {
        if (bcDoctor->ListIndex() < 0) {
            refuse(QStringLiteral("Select a Doctor"), bcDoctor);
            return std::nullopt;
        }
        f.doctor = code(bcDoctor);
        doctorPart = QStringLiteral(" of Doctor ") + bcDoctor->Text();
    }
    f.expiredReturnsOnly = !chkExpiredReturn->isHidden() && chkExpiredReturn->isChecked();
    if (chkSalMan->isChecked()) {
        if (bcSalMan->ListIndex() < 0) {
            refuse(QStringLiteral("Select a Sales Man"), bcSalMan);
            return std::nullopt;
        }
        f.salesman = code(bcSalMan);
    }
    if (chkArea->isChecked()) {
        if (bcArea->ListIndex() < 0) {
            refuse(QStringLiteral("Select an Area"), bcArea);
            return std::nullopt;
        }
        f.area = code(bcArea);
    }
    if (chkDistributor->isChecked() && bcDistributor->ListIndex() < 0) {
        refuse(QStringLiteral("Select a Distributor"), bcDistributor);
        return std::nullopt;
    }
    f.cancelled = optCancelled->isChecked();
    QString heading = f.cancelled ? QStringLiteral(" (Cancelled) ") : QString();
    if (!RegisterPages::readPeriod(stTime, f, heading)) return std::nullopt;
    if (f.to < f.from) {
        message(QStringLiteral("From date should be smaller To date"));
        return std::nullopt;
    }
    if (chkAllDepot->isChecked()) {
        // A depot typed that the list does not hold is none.
        if (!CriteriaControls::namesEntry(bcDepot)) {
            refuse(QStringLiteral("Select Depot."), bcDepot);
            return std::nullopt;
        }
        f.depot = qint16(bcDepot->ItemData(bcDepot->ListTextIndex(bcDepot->Text())));
    }
    if (chkManufact->isChecked()) {
        if (bcManufact->ListIndex() < 0) {
            refuse(QStringLiteral("Select Manufacturer."), bcManufact);
            return std::nullopt;
        }
        f.manufacturer = code(bcManufact);
        heading += QStringLiteral(" of Manufacturer ") + bcManufact->Text().trimmed();
    }
    if (chkDistributor->isChecked()) {
        // The distributor's products are read here: a failure is the Show's own.
        f.distributor = code(bcDistributor);
        f.distributorProducts = ReportFilters::productsOfDistributor(gConn, f.distributor);
        heading += QStringLiteral(" of Distributor ") + bcDistributor->Text().trimmed();
    }
    if (f.cancelled) heading += QStringLiteral(" of Cancelled Bills ");
    heading += doctorPart;
    if (chkSalMan->isChecked()) heading += QStringLiteral(" Sales Man: ") + bcSalMan->Text();
    if (chkArea->isChecked()) heading += QStringLiteral(" Area Name: ") + bcArea->Text();
    if (chkAllDepot->isChecked()) heading += QStringLiteral(" Depot Name: ") + bcDepot->Text();

    // The tab's own choices.
    const bool returns = isReturnWindow();
    SalesDispatch::Options o;
    o.tab = SalesTab(stOption->currentIndex());
    o.billWise = optBillSummary->isChecked();
    o.singleVoucher = optVNoSingle->isChecked();
    o.voucherNo = txtVNo->text().trimmed();
    o.productChosen = !optProdAll->isChecked();
    o.partyDetail = optPartyDet->isChecked();
    o.counterDetail = OptCDet->isChecked();
    o.counterDayWise = optCSum->isChecked();
    switch (o.tab) {
    case SalesTab::Voucher:
        if (o.singleVoucher) {
            if (const auto r = RegisterPages::readVoucher(txtVNo, f)) {
                refuse(r->text, r->focus);
                return std::nullopt;
            }
        }
        break;
    case SalesTab::Product:
        if (const auto r = RegisterPages::readProduct(gConn, productPage_, f, o.productName)) {
            refuse(r->text, r->focus);
            return std::nullopt;
        }
        break;
    case SalesTab::Party:
        f.partyOnCredit = returns;
        if (Option3->isChecked()) {
            if (bcCashSales->ListIndex() < 0) {
                refuse(QStringLiteral("Select a Cash Sales party"), bcCashSales);
                return std::nullopt;
            }
            if (chkManufact->isChecked() && !o.partyDetail) {
                refuse(QStringLiteral("The manufacturer-wise listing is not shown for a cash customer: untick "
                                      "Manufacturer wise or choose a party or a group."),
                       chkManufact);
                return std::nullopt;
            }
            f.party = ReportFilters::PartyChoice::CashCustomer;
            f.cashCustomer = bcCashSales->Text();
            o.partyName = bcCashSales->Text();
        } else if (const auto r = RegisterPages::readPartyList(gConn, partyPage_, f, o.partyName,
                                                               QStringLiteral("Select a party"))) {
            refuse(r->text, r->focus);
            return std::nullopt;
        }
        break;
    default: break;
    }
    c.takeCompanySwitches();
    choice = SalesDispatch::choose(o, c.taxApplicable, returns);
    f.kinds = choice.counterKinds ? QStringList{QStringLiteral("CS")} : kinds();
    c.heading = choice.heading + heading;
    c.tab = o.tab;
    c.returns = returns;
    c.manufacturerWise = chkManufact->isChecked();
    return c;
}

void frmRptSales::show_() {
    SalesDispatch::Choice choice;
    const std::optional<SalesReportCriteria> c = criteria(choice);
    if (!c) return;
    filterState_ = c->filters;
    lastRegister_ = choice.reg;
    lastHeading_ = c->heading;
    Screen::setMousePointer(Screen::vbHourglass);
    using SalesDispatch::Register;
    // The day-wise and bill-wise summaries and the counter day register with
    // taxes open their viewer before they read, and one that fails leaves it
    // open, with nothing shown; the other registers open theirs only with
    // their rows.
    QPointer<FrmReport> viewer;
    if (choice.reg == Register::DaySummary || choice.reg == Register::BillSummary ||
        choice.reg == Register::CounterDaysTax) {
        FrmReport::CreateReport(this, 0);
        viewer = &FrmReport::current();
    }
    RegisterReport report;
    const bool built = attempt([&] {
        switch (choice.reg) {
        case Register::DaySummary: report = SalesRegisters::daySummary(gConn, *c); break;
        case Register::BillSummary: report = SalesRegisters::billSummary(gConn, *c); break;
        case Register::Vouchers: report = SalesRegisters::voucherRegister(gConn, *c); break;
        case Register::Products: report = SalesRegisters::productRegister(gConn, *c); break;
        case Register::CounterBills: report = SalesRegisters::counterBillSummary(gConn, *c); break;
        case Register::CounterDaysTax: report = SalesRegisters::counterDaySummaryTax(gConn, *c); break;
        case Register::CounterDays: report = SalesRegisters::counterDaySummary(gConn, *c); break;
        }
    }, SalesDispatch::failureIcon(choice.reg), SalesDispatch::failureTitle(choice.reg));
    if (!built) return;
    showBook(this, gConn, report.layout, report.rows, viewer);
    Screen::setMousePointer(Screen::vbDefault);
}
