#include "reports/frmRptUserSales.h"

#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/CriteriaControls.h"
#include "reports/PeriodTabs.h"
#include "reports/RegisterPages.h"
#include "reports/UserDispatch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>


frmRptUserSales::frmRptUserSales(QWidget* parent)
    : CriteriaWindow("frmRptUserSales", QStringLiteral("Userwise Sales Report"), parent) {
    Label1 = namedLabel(this, "Label1", QStringLiteral("User Name"));
    bcUser = namedPickList(this, "bcUser", QStringLiteral("Select a User name"));
    stTime = new PeriodTabs(PeriodTabs::Config::userReport(), this);

    stOption = new QTabWidget(this);
    stOption->setObjectName(QStringLiteral("stOption"));
    auto* summary = new QWidget(stOption);
    lblSummary = namedLabel(summary, "lblSummary",
                            QStringLiteral("Displays the Summary of the Sales during the specified period"));
    lblSummary->setWordWrap(true);
    auto* s0 = new QVBoxLayout(summary);
    s0->addWidget(lblSummary);
    s0->addStretch();

    auto* voucher = new QWidget(stOption);
    const NumberChoice number = numberChoice(
        voucher, "TxtVNo", QStringLiteral("Select this to show the report of all Vouchers"),
        QStringLiteral("Select this to show the report of single Voucher"), QStringLiteral("Enter Voucher Number"));
    optVNoAll = number.all;
    optVNoSingle = number.single;
    TxtVNo = number.box;

    auto* product = new QWidget(stOption);
    optProdAll = namedOption(product, "optProdAll", QStringLiteral("All"),
                             QStringLiteral("Select this to show the report of all Products"));
    optProdSingle = namedOption(product, "optProdSingle", QStringLiteral("Single"),
                                QStringLiteral("Select this to show the report of single Product"));
    txtProduct = namedLineEdit(product, "txtProduct", 100, QStringLiteral("Enter a Product"));
    cmdBrowse = namedButton(product, "cmdBrowse", QStringLiteral("F2"), QStringLiteral("Click to Select a Product"));
    lblProduct = namedLabel(product, "lblProduct", QString());
    auto* s2 = new QGridLayout(product);
    s2->addWidget(optProdAll, 0, 0);
    s2->addWidget(optProdSingle, 1, 0);
    s2->addWidget(txtProduct, 1, 1);
    s2->addWidget(cmdBrowse, 1, 2);
    s2->addWidget(lblProduct, 2, 1, 1, 2);
    s2->setColumnStretch(1, 1);

    auto* party = new QWidget(stOption);
    optPartySum = namedOption(party, "optPartySum", QStringLiteral("Summary"),
                              QStringLiteral("Select this to Party wise Summary Report"));
    optPartyDet = namedOption(party, "optPartyDet", QStringLiteral("Detail"),
                              QStringLiteral("Select this to Party wise Detailed Report"));
    bcParty = namedPickList(party, "bcParty", QStringLiteral("Select a Party"));
    auto* s3 = new QGridLayout(party);
    s3->addWidget(optPartySum, 0, 0);
    s3->addWidget(optPartyDet, 0, 1);
    s3->addWidget(bcParty, 1, 0, 1, 2);
    s3->setRowStretch(2, 1);

    RegisterPages::addPages(stOption, summary, voucher, product, party);

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show Report (Alt+S)"));
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    auto* user = new QHBoxLayout;
    user->addWidget(Label1);
    user->addWidget(bcUser, 1);
    stack({user, stTime, stOption, rightButtonRow({cmdShow, cmdclose})});

    tabChain({bcUser, stTime, stOption, optVNoAll, optVNoSingle, TxtVNo, optProdAll, optProdSingle, txtProduct,
              cmdBrowse, optPartySum, optPartyDet, bcParty, cmdShow, cmdclose});

    connect(optVNoAll, &QRadioButton::toggled, this, [this] { voucherOption(); });
    connect(optProdAll, &QRadioButton::toggled, this, [this] { productOption(); });
    takeTypedEntries({bcParty});
    connect(cmdBrowse, &QPushButton::clicked, this, &frmRptUserSales::cmdBrowse_Click);
    connect(cmdShow, &QPushButton::clicked, this, &frmRptUserSales::cmdshow_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    // The window sees the keys of its controls (a pick list's edit box among
    // them) before they do: Enter moves on, F2 picks a product.
    watchKeys(cmdclose);
    resize(520, 420);
}

void frmRptUserSales::load() {
    stTime->setCurrentIndex(0);
    txtProduct->clear();
    // A failure leaves the window open with the lists filled so far.
    if (!attempt([this] { loadLists(); })) return;
    // The pickers on today moved into the financial period, the period from its start.
    ResetAll();
    bcUser->setListIndex(bcUser->ListTextIndex(gUserId));
}

void frmRptUserSales::loadLists() {
    // The parties: the ledgers under Sundry Debtors (sales) or Sundry
    // Creditors (purchases) and Cash in hand, with the groups below them.
    CriteriaControls::fillLedgers(gConn, bcParty,
                                  clsAccount(gConn).headTrees({qint16(blnSalesReport ? 9 : 24), qint16(11)}));
    bcUser->Clear();
    for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT userid FROM User_Details ORDER BY userid"));
         !rs.eof(); rs.moveNext())
        bcUser->AddItem(rs.value(0).toString());
}

void frmRptUserSales::ResetAll() {
    optVNoAll->setChecked(true);
    optProdAll->setChecked(true);
    optPartySum->setChecked(true);
    voucherOption();
    productOption();
    TxtVNo->clear();
    txtProduct->clear();
    lblProduct->clear();
    bcParty->setListIndex(-1);
    stTime->setDefaults(QDate::currentDate());
    stOption->setCurrentIndex(0);
}

void frmRptUserSales::voucherOption() {
    const bool single = optVNoSingle->isChecked();
    TxtVNo->setEnabled(single);
    if (!single) TxtVNo->clear();
}

void frmRptUserSales::productOption() {
    const bool single = optProdSingle->isChecked();
    txtProduct->setEnabled(single);
    cmdBrowse->setEnabled(single);
    if (!single) {
        txtProduct->clear();
        lblProduct->clear();
    }
}

void frmRptUserSales::cmdBrowse_Click() {
    if (cmdBrowse->isEnabled()) CriteriaControls::browseProduct(txtProduct);
}

bool frmRptUserSales::eventFilter(QObject* watched, QEvent* event) {
    QKeyEvent* k = CriteriaControls::ownKeyPress(this, watched, event);
    if (!k) return QWidget::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    if (k->key() == Qt::Key_F2) {
        if (w == optProdSingle || (w == txtProduct && stOption->currentIndex() == int(UserTab::Product))) {
            cmdBrowse_Click();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // Enter on a tab strip moves on too.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && qobject_cast<QTabBar*>(w)) {
        sbSendTab();
        return true;
    }
    return CriteriaControls::criteriaKey(w, k, txtProduct, false) || QWidget::eventFilter(watched, event);
}

void frmRptUserSales::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    attempt([this] { show_(); });
}

void frmRptUserSales::show_() {
    lastCriteria_.reset();
    const std::optional<ReportPeriod> period = stTime->take();
    if (!period) return;
    UserDispatch::Inputs in;
    in.side = blnSalesReport ? UserSide::Sales : UserSide::Purchase;
    in.period = *period;
    in.userChosen = bcUser->ListIndex() >= 0;
    in.user = bcUser->Text();
    in.tab = UserTab(stOption->currentIndex());
    in.voucherAll = optVNoAll->isChecked();
    in.voucherNo = TxtVNo->text();
    in.productAll = optProdAll->isChecked();
    in.productName = txtProduct->text();
    if (in.tab == UserTab::Product && !in.productAll) in.productCode = CriteriaControls::productCode(gConn, in.productName);
    in.partyChosen = bcParty->ListIndex() >= 0;
    in.partyName = bcParty->Text();
    in.partyCode = in.partyChosen ? bcParty->ItemText(bcParty->ListIndex()) : QString();
    in.partySummary = optPartySum->isChecked();

    auto choice = UserDispatch::choose(in);
    if (const auto* r = std::get_if<UserDispatch::Refusal>(&choice)) {
        message(r->message);
        if (auto* f = findChild<QWidget*>(r->focus); f && f->isEnabled()) f->setFocus();
        return;
    }
    UserReportCriteria c = std::get<UserReportCriteria>(std::move(choice));
    c.takeCompanySwitches();
    lastCriteria_ = c;
    Screen::setMousePointer(Screen::vbHourglass);
    UserReport report;
    // Nothing is opened for a report that failed.
    if (!attempt([&] { report = UserReports::build(gConn, c); }, UserReports::failureIcon(c), UserReports::failureTitle(c)))
        return;
    if (!report.message.isEmpty()) {
        message(report.message);
        return;
    }
    showBook(this, gConn, report.layout, report.rows);
    Screen::setMousePointer(Screen::vbDefault);
    // An empty sales summary hands the focus back to the period.
    if (report.rows.isEmpty() && c.sales() && c.report == UserReportCriteria::Report::Summary) {
        QWidget* pickers[4] = {stTime->dtpDay, stTime->dtpWeekly, stTime->dtpYear, stTime->dtpPeriodTo};
        pickers[stTime->currentIndex()]->setFocus();
    }
}
