#include "accounts/frmChequeReports.h"
#include "reports/ReportCells.h"

#include "accounts/ChequeReports.h"
#include "core/books/LedgerSql.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/clsDays.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/FrmReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kDate = QStringLiteral("dd/MMM/yyyy");

DatePicker* picker(QWidget* parent, const char* name, const QString& tip = QString()) {
    auto* p = named(new DatePicker(parent), name, tip);
    p->setCustomFormat(kDate);
    return p;
}

bool isEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

bool isEsc(QEvent* e) {
    return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
}

bool refused(QWidget* w) {
    return !holdsButtonRight(w, QLatin1Char('H'), w->windowTitle());
}

// The ledgers under the heads (and every head below them), name and code.
void fillLedgers(BCombo* list, std::initializer_list<qint16> heads, bool trimmed) {
    list->Clear();
    clsAccount accounts(gConn);
    QVariantList codes;
    for (qint16 h : heads)
        for (const QString& c : accounts.GiveAccounts(h).split(QLatin1Char(','), Qt::SkipEmptyParts)) codes << c.trimmed().toInt();
    QString sql = QStringLiteral("SELECT LedName, LedCode FROM AccountLedger");
    if (heads.size() > 0) {
        if (codes.isEmpty()) return;
        sql += QStringLiteral(" WHERE HeadCode IN (") + LedgerSql::placeholders(codes.size()) + QStringLiteral(")");
    }
    for (Recordset rs = gConn.openRecordset(sql, codes); !rs.eof(); rs.moveNext()) {
        const QString name = rs.text(QStringLiteral("LedName"));
        const QString code = rs.text(QStringLiteral("LedCode"));
        list->AddItem(trimmed ? name.trimmed() : name);
        list->setItemText(list->NewIndex(), trimmed ? code.trimmed() : code);
    }
}

}  // namespace

// ---- post-dated cheques ---------------------------------------------------------------------------

frmRptPDC::frmRptPDC(QWidget* parent) : CriteriaWindow("frmRptPDC", QStringLiteral("Post Dated Cheques"), parent) {
    auto* fraCriteria = named(new QGroupBox(QStringLiteral("Selection Criteria"), this), "fraCriteria");
    optChequeDate = named(new QRadioButton(QStringLiteral("Cheque Date"), fraCriteria), "optChequeDate");
    optGivenReceivedDate = named(new QRadioButton(QStringLiteral("Given/Received Date"), fraCriteria), "optGivenReceivedDate");
    optChequeDate->setChecked(true);
    auto* Frame2 = named(new QGroupBox(QStringLiteral("Select Type"), this), "Frame2");
    auto* Frame1 = named(new QGroupBox(QStringLiteral("Select Mode"), this), "Frame1");
    const char* captions[6] = {"Cleare&d", "&Uncleared", "&Both", "&Given", "&Received", "Gi&ven/Received"};
    const char* tips[6] = {"Select to show cleared cheques", "Select to show uncleared cheques",
                           "Select to show cleared & uncleared cheques", "Select to show given cheques",
                           "Select to show received cheques", "Select to show given or received cheques"};
    for (int i = 0; i < 6; ++i) {
        optStatus[i] = new QRadioButton(QString::fromLatin1(captions[i]), i < 3 ? Frame1 : Frame2);
        optStatus[i]->setObjectName(QStringLiteral("optStatus_%1").arg(i));
        optStatus[i]->setToolTip(QString::fromLatin1(tips[i]));
    }
    optStatus[0]->setChecked(true);
    fraPeriod = named(new QGroupBox(QStringLiteral("Period"), this), "fraPeriod");
    dtpPeriodFrom = picker(fraPeriod, "dtpPeriodFrom", QStringLiteral("Select From Date"));
    dtpPeriodTo = picker(fraPeriod, "dtpPeriodTo", QStringLiteral("Select To Date"));
    fraDaily = named(new QGroupBox(QStringLiteral("Daily"), this), "fraDaily");
    dtpDaily = picker(fraDaily, "dtpDaily");
    fraWeekly = named(new QGroupBox(QStringLiteral("Weekly"), this), "fraWeekly");
    dtpWeekly = picker(fraWeekly, "dtpWeekly");
    lblWeekSngFrom = named(new QLabel(QStringLiteral("Week_From"), fraWeekly), "lblWeekSngFrom");
    lblWeekSngTo = named(new QLabel(QStringLiteral("Week_To"), fraWeekly), "lblWeekSngTo");
    fraMonthly = named(new QGroupBox(QStringLiteral("Monthly"), this), "fraMonthly");
    cboMonth = named(new QComboBox(fraMonthly), "cboMonth");
    dtpYear = named(new DatePicker(fraMonthly), "dtpYear");
    dtpYear->setCustomFormat(QStringLiteral("yyyy"));
    dtpYear->setValue(QDate::currentDate());
    for (QGroupBox* f : {fraPeriod, fraDaily, fraWeekly, fraMonthly}) f->hide();
    cmdShow = named(new QPushButton(QStringLiteral("&Show"), this), "cmdShow", QStringLiteral("Click to show Report (Alt+S)"));
    cmdClose = named(new QPushButton(QStringLiteral("C&lose"), this), "cmdClose", QStringLiteral("Click to close form (Alt+L)"));

    auto* crit = new QVBoxLayout(fraCriteria);
    crit->addWidget(optChequeDate);
    crit->addWidget(optGivenReceivedDate);
    auto* types = new QVBoxLayout(Frame2);
    for (int i : {4, 3, 5}) types->addWidget(optStatus[i]);
    auto* modes = new QVBoxLayout(Frame1);
    for (int i : {2, 0, 1}) modes->addWidget(optStatus[i]);
    auto* period = new QGridLayout(fraPeriod);
    period->addWidget(new QLabel(QStringLiteral("From"), fraPeriod), 0, 0);
    period->addWidget(dtpPeriodFrom, 0, 1);
    period->addWidget(new QLabel(QStringLiteral("To"), fraPeriod), 0, 2);
    period->addWidget(dtpPeriodTo, 0, 3);
    auto* daily = new QHBoxLayout(fraDaily);
    daily->addWidget(new QLabel(QStringLiteral("Report of"), fraDaily));
    daily->addWidget(dtpDaily);
    auto* weekly = new QHBoxLayout(fraWeekly);
    weekly->addWidget(new QLabel(QStringLiteral("Day in Week"), fraWeekly));
    weekly->addWidget(dtpWeekly);
    weekly->addWidget(lblWeekSngFrom);
    weekly->addWidget(new QLabel(QStringLiteral("To"), fraWeekly));
    weekly->addWidget(lblWeekSngTo);
    auto* monthly = new QHBoxLayout(fraMonthly);
    monthly->addWidget(new QLabel(QStringLiteral("Month"), fraMonthly));
    monthly->addWidget(cboMonth);
    monthly->addWidget(new QLabel(QStringLiteral("Year"), fraMonthly));
    monthly->addWidget(dtpYear);
    auto* top = new QHBoxLayout;
    top->addWidget(fraCriteria);
    top->addWidget(Frame2);
    top->addWidget(Frame1);
    auto* buttons = rightButtonRow({cmdShow, cmdClose});
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    for (QGroupBox* f : {fraPeriod, fraDaily, fraWeekly, fraMonthly}) main->addWidget(f);
    main->addLayout(buttons);

    keepTypedInPeriod({dtpPeriodFrom, dtpPeriodTo, dtpDaily, dtpWeekly});
    connect(dtpWeekly, &DatePicker::Change, this, &frmRptPDC::refreshWeek);
    connect(cmdShow, &QPushButton::clicked, this, &frmRptPDC::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool frmRptPDC::eventFilter(QObject* watched, QEvent* e) {
    if (isEsc(e)) {
        close();
        return true;
    }
    if (isEnter(e) && watched != cmdShow && watched != cmdClose && watched != this) {
        focusNextChild();
        return true;
    }
    return CriteriaWindow::eventFilter(watched, e);
}

QPair<QDate, QDate> frmRptPDC::weekOf(const QDate& day) {
    const QDate start = day.addDays(-(day.dayOfWeek() % 7));  // Sunday starts the week
    return {start, start.addDays(6)};
}

void frmRptPDC::refreshWeek() {
    const auto [start, end] = weekOf(dtpWeekly->Value());
    lblWeekSngFrom->setText(start.toString(kDate));
    lblWeekSngTo->setText(end.toString(kDate));
}

void frmRptPDC::load() {
    try {
        sbCentreForm(this);
        optStatus[3]->setChecked(true);
        dtpPeriodFrom->setValue(gPeriodFrom);
        const QDate today = GivePeriodDate(QDate::currentDate());
        for (DatePicker* p : {dtpPeriodTo, dtpDaily, dtpWeekly}) p->setValue(today);
        refreshWeek();
        cboMonth->clear();
        for (int m = 1; m <= 12; ++m) cboMonth->addItem(QLocale(QLocale::English).monthName(m));
        cboMonth->setCurrentIndex(QDate::currentDate().month() - 1);
        if (bytType == 1) fraDaily->show();
        if (bytType == 2) fraWeekly->show();
        if (bytType == 3) fraMonthly->show();
        if (bytType == 4) fraPeriod->show();
    } catch (const std::exception& ex) {
        MsgBox::show(errorText(ex), MsgBox::Information, QStringLiteral("PDC Reports"), this);
    }
}

void frmRptPDC::cmdshow_Click() {
    if (refused(this)) return;
    if (dtpPeriodFrom->Value() > dtpPeriodTo->Value()) {
        MsgBox::show(QStringLiteral("From Date must be Lessthan To Date"), MsgBox::Information, kProductName, this);
        dtpPeriodFrom->setFocus();
        return;
    }
    QDate from, to;
    QString period;
    switch (bytType) {
    case 1:
        from = to = dtpDaily->Value();
        period = QStringLiteral(" of ") + from.toString(kDate);
        break;
    case 2:
        from = QDate::fromString(lblWeekSngFrom->text(), kDate);
        to = QDate::fromString(lblWeekSngTo->text(), kDate);
        period = QStringLiteral(" From ") + from.toString(kDate) + QStringLiteral(" to ") + to.toString(kDate);
        break;
    case 3: {
        QString first;
        const QString last = clsDays().Last_Day(qint16(cboMonth->currentIndex() + 1), qint16(dtpYear->Value().year()), first);
        from = QDate::fromString(first, kDate);
        to = QDate::fromString(last, kDate);
        period = QStringLiteral(" of ") + cboMonth->currentText() + QLatin1Char(' ') + QString::number(dtpYear->Value().year());
        break;
    }
    default:
        from = dtpPeriodFrom->Value();
        to = dtpPeriodTo->Value();
        period = QStringLiteral(" from ") + from.toString(kDate) + QStringLiteral(" to ") + to.toString(kDate);
        break;
    }
    const bool chequeDate = optChequeDate->isChecked();
    QString type, label;
    std::optional<bool> status;
    if (optStatus[0]->isChecked()) status = true;
    else if (optStatus[1]->isChecked()) status = false;
    if (optStatus[3]->isChecked()) {
        type = QStringLiteral("BP");
        label = !status ? QStringLiteral("Given (Cleared/Not Cleared)")
                        : *status ? QStringLiteral("Given (Cleared)") : QStringLiteral("Given (Not Cleared)");
    } else if (optStatus[4]->isChecked()) {
        type = QStringLiteral("BR");
        label = !status ? QStringLiteral("Received (Cleared and Not Cleared)")
                        : *status ? QStringLiteral("Received (Cleared)") : QStringLiteral("Received (Not Cleared)");
    } else {
        label = !status ? QString() : *status ? QStringLiteral("(Cleared)") : QStringLiteral("(Not Cleared)");
    }
    const QString head = label + period + (chequeDate ? QStringLiteral(" wrt Cheque date") : QStringLiteral(" wrt Given/ Received date"));
    Screen::setMousePointer(Screen::vbHourglass);
    ChequeReports::PdcReport r;
    try {
        r = ChequeReports::postDatedCheques(gConn, type, status, chequeDate, from, to);
    } catch (const std::exception& ex) {
        Screen::setMousePointer(Screen::vbArrow);
        MsgBox::show(errorText(ex), MsgBox::Information, QStringLiteral("PDC Reports"), this);
        return;
    }
    if (!r.selected) {
        MsgBox::show(QStringLiteral("No Record Found"), MsgBox::Information, QStringLiteral("PDC Reports"), this);
        Screen::setMousePointer(Screen::vbArrow);
        return;
    }
    FrmReport::CreateReport(this, 0);
    FrmReport& v = FrmReport::current();
    v.SetReportID(gConn, qint16(r.reportId), qint16(r.idPaperWidth), QString());
    addCompanyHeaders(v);
    v.SetPageHeader(r.pageHeaderPrefix + head, 1, 0, r.pageHeaderBack, true, 10);
    v.SetPaperSize(qint16(r.paperWidth), qint16(r.paperHeight));
    v.SetGroupHeader(r.captions, r.widths, r.alignments, 0, 16246478, true, 0);
    for (const ChequeReports::Row& row : r.rows) v.SetReportDetail(row.text, false, 0, row.backColour, row.bold, 0, row.colAlign);
    v.ShowReportDetail();
    Screen::setMousePointer(Screen::vbArrow);
}

// ---- cheques in hand ------------------------------------------------------------------------------

frmRptCheques::frmRptCheques(QWidget* parent)
    : CriteriaWindow("frmRptCheques", QStringLiteral("Cheque Register"), parent) {
    auto* kind = new QGroupBox(this);
    Optrecpts = named(new QRadioButton(QStringLiteral("Receipts"), kind), "Optrecpts");
    Optpaymts = named(new QRadioButton(QStringLiteral("Payments"), kind), "Optpaymts");
    Optrecpts->setChecked(true);
    auto* ledger = new QGroupBox(QStringLiteral("Ledger"), this);
    chkparty = named(new QCheckBox(QStringLiteral("Party"), ledger), "chkparty", QStringLiteral("Check to generate party wise report."));
    bcParty = named(new BCombo(ledger), "bcParty", QStringLiteral("Select Party Name"));
    chkbank = named(new QCheckBox(QStringLiteral("Bank"), ledger), "chkbank", QStringLiteral("Check to generate bank wise report"));
    bcBank = named(new BCombo(ledger), "bcBank", QStringLiteral("Select Bank Name"));
    chkdate = named(new QCheckBox(QStringLiteral("Transaction Date"), this), "chkdate",
                    QStringLiteral("Check to generate report on the basis of Cheque received Date"));
    auto* Frame1 = named(new QGroupBox(this), "Frame1");
    dtpFrom = picker(Frame1, "dtpFrom");
    dtpTo = picker(Frame1, "dtpTo");
    chkchequedate = named(new QCheckBox(QStringLiteral("Cheque Date"), this), "chkchequedate",
                          QStringLiteral("Check to generate report on the basis of Cheque Date"));
    auto* Frame2 = named(new QGroupBox(this), "Frame2");
    dtpchkfrom = picker(Frame2, "dtpchkfrom");
    dtpchkTo = picker(Frame2, "dtpchkTo");
    cmdShow = named(new QPushButton(QStringLiteral("&Show"), this), "cmdShow", QStringLiteral("Click to show report (Alt+S)"));
    cmdclose = named(new QPushButton(QStringLiteral("C&lose"), this), "cmdclose", QStringLiteral("Click to close Form (Alt+L)"));

    auto* k = new QHBoxLayout(kind);
    k->addWidget(Optrecpts);
    k->addWidget(Optpaymts);
    rowsGrid(ledger, {{chkparty, bcParty}, {chkbank, bcBank}});
    for (auto [frame, a, b] : {std::tuple{Frame1, dtpFrom, dtpTo}, std::tuple{Frame2, dtpchkfrom, dtpchkTo}}) {
        auto* g = new QHBoxLayout(frame);
        g->addWidget(new QLabel(QStringLiteral("From"), frame));
        g->addWidget(a);
        g->addWidget(new QLabel(QStringLiteral("To"), frame));
        g->addWidget(b);
    }
    auto* buttons = rightButtonRow({cmdShow, cmdclose});
    auto* main = new QVBoxLayout(this);
    main->addWidget(kind);
    main->addWidget(ledger);
    main->addWidget(chkdate);
    main->addWidget(Frame1);
    main->addWidget(chkchequedate);
    main->addWidget(Frame2);
    main->addLayout(buttons);

    connect(chkparty, &QCheckBox::toggled, bcParty, &QWidget::setEnabled);
    connect(chkbank, &QCheckBox::toggled, bcBank, &QWidget::setEnabled);
    connect(chkdate, &QCheckBox::toggled, Frame1, &QWidget::setEnabled);
    connect(chkchequedate, &QCheckBox::toggled, Frame2, &QWidget::setEnabled);
    connect(cmdShow, &QPushButton::clicked, this, &frmRptCheques::cmdshow_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool frmRptCheques::eventFilter(QObject* watched, QEvent* e) {
    if (isEsc(e)) {
        close();
        return true;
    }
    if (isEnter(e) && watched != cmdclose && watched != this) {
        // An unticked filter's Enter skips to the next filter.
        QWidget* next = watched == chkparty && !chkparty->isChecked()           ? static_cast<QWidget*>(chkbank)
                        : watched == chkbank && !chkbank->isChecked()           ? static_cast<QWidget*>(chkdate)
                        : watched == chkdate && !chkdate->isChecked()           ? static_cast<QWidget*>(chkchequedate)
                        : watched == chkchequedate && !chkchequedate->isChecked() ? static_cast<QWidget*>(cmdShow)
                                                                                  : nullptr;
        if (next) next->setFocus(Qt::TabFocusReason);
        else focusNextChild();
        return true;
    }
    return CriteriaWindow::eventFilter(watched, e);
}

void frmRptCheques::load() {
    try {
        sbCentreForm(this);
        bcParty->setEnabled(false);
        bcBank->setEnabled(false);
        chkdate->setChecked(true);
        chkchequedate->setChecked(false);
        dtpchkfrom->parentWidget()->setEnabled(false);
        dtpchkfrom->setValue(gPeriodFrom);
        dtpchkTo->setValue(QDate::currentDate());
        dtpFrom->setMinDate(gPeriodFrom);
        dtpFrom->setMaxDate(gPeriodTo);
        dtpTo->setMinDate(gPeriodFrom);
        dtpTo->setMaxDate(gPeriodTo);
        dtpFrom->setValue(gPeriodFrom);
        dtpTo->setValue(GivePeriodDate(QDate::currentDate()));
        fillLedgers(bcParty, {9, 24}, false);
        fillLedgers(bcBank, {10, 59}, true);
    } catch (const std::exception& ex) {
        MsgBox::show(errorText(ex), MsgBox::Critical, kProductName, this);
    }
}

void frmRptCheques::cmdshow_Click() {
    if (refused(this)) return;
    auto refuse = [this](const QString& text, QWidget* focus) {
        MsgBox::show(text, MsgBox::Information, kProductName, this);
        focus->setFocus();
    };
    if (dtpTo->Value() < dtpFrom->Value()) return refuse(QStringLiteral("From date should be less than To date."), dtpFrom);
    if (chkparty->isChecked() && bcParty->ListIndex() < 0) return refuse(QStringLiteral("Select Party Name"), bcParty);
    if (chkbank->isChecked() && bcBank->ListIndex() < 0) return refuse(QStringLiteral("Select bank"), bcBank);
    if (chkchequedate->isChecked() && dtpchkTo->Value() < dtpchkfrom->Value())
        return refuse(QStringLiteral("From date should be less than To date."), dtpchkfrom);
    ChequeReports::Filter f;
    if (chkparty->isChecked()) f.partyCode = bcParty->ItemText(bcParty->ListIndex());
    if (chkbank->isChecked()) f.bankCode = bcBank->ItemText(bcBank->ListIndex());
    if (chkchequedate->isChecked()) {
        f.chequeFrom = dtpchkfrom->Value();
        f.chequeTo = dtpchkTo->Value();
    }
    if (chkdate->isChecked()) {
        f.rcvdFrom = dtpFrom->Value();
        f.rcvdTo = dtpTo->Value();
    }
    QList<QStringList> rows;
    Money total;
    try {
        rows = ChequeReports::chequesInHand(gConn, Optrecpts->isChecked() ? QStringLiteral("CR") : QStringLiteral("CP"), f,
                                            &total);
    } catch (const std::exception& ex) {
        MsgBox::show(errorText(ex), MsgBox::Information, kProductName, this);
        return;
    }
    if (rows.isEmpty()) {
        MsgBox::show(QStringLiteral("No Records found"), MsgBox::Information, kProductName, this);
        return;
    }
    Screen::setMousePointer(Screen::vbHourglass);
    const QString none;
    FrmReport::CreateReport(this, 0);
    FrmReport& v = FrmReport::current();
    addCompanyHeaders(v, kPlainCompanyHead);
    v.SetPaperSize(12000, 10000);
    v.SetPageHeader(QStringLiteral("Cheques in hand as on  ") + QDate::currentDate().toString(kDate), 1, 0, 16777215, false, 0);
    v.SetReportID(gConn, 261, 0, none);
    v.SetGroupHeader(QStringLiteral("Date|Party|Submit to Bank|Amount|Cheque No.|Cheque Date|Remarks|Currency|Exchange Rate"),
                     QStringLiteral("1200|1600|1600|1000|1000|1000|1800|1000|800"), QStringLiteral("1|1|1|7|1|1|1|1|7"), 0,
                     16246478, true, 0);
    for (const QStringList& r : rows) v.SetReportDetail(ReportCells::join(r), false, 0, 0, false, 0, none);
    v.SetReportDetail(none, false, 0, 0, false, 0, none);
    v.SetReportDetail(QStringLiteral("||Total|") + total.toString(2) + QStringLiteral("|||"), false, 0, 14609389, true, 0, none);
    Screen::setMousePointer(Screen::vbArrow);
    v.ShowReportDetail();
}

// ---- bounced cheques ------------------------------------------------------------------------------

frmRptBouncedChq::frmRptBouncedChq(QWidget* parent)
    : CriteriaWindow("frmRptBouncedChq", QStringLiteral("Bounced Cheques"), parent) {
    auto* fraPeriod = named(new QGroupBox(QStringLiteral("Period"), this), "fraPeriod");
    dtpPeriodFrom = picker(fraPeriod, "dtpPeriodFrom", QStringLiteral("Select From Date"));
    dtpPeriodTo = picker(fraPeriod, "dtpPeriodTo", QStringLiteral("Select To Date"));
    chkAll = named(new QCheckBox(QStringLiteral("All Parties"), this), "chkAll",
                   QStringLiteral("Select to view the reprt of all party's bounced cheques"));
    auto* type = new QGroupBox(QStringLiteral("Cheque Type"), this);
    optrecvd = named(new QRadioButton(QStringLiteral("Received"), type), "optrecvd");
    optpaid = named(new QRadioButton(QStringLiteral("Paid"), type), "optpaid");
    optrecvd->setChecked(true);
    auto* lblPartyAcc = named(new QLabel(QStringLiteral("Party A/c"), this), "lblPartyAcc");
    bcPartyAcc = named(new BCombo(this), "bcPartyAcc", QStringLiteral("Select an party account"));
    cmdShow = named(new QPushButton(QStringLiteral("&Show"), this), "cmdShow", QStringLiteral("Click to show Report (Alt+S)"));
    cmdclose = named(new QPushButton(QStringLiteral("C&lose"), this), "cmdclose", QStringLiteral("Click to close form (Alt+L)"));

    auto* period = new QHBoxLayout(fraPeriod);
    period->addWidget(new QLabel(QStringLiteral("From"), fraPeriod));
    period->addWidget(dtpPeriodFrom);
    period->addWidget(new QLabel(QStringLiteral("To"), fraPeriod));
    period->addWidget(dtpPeriodTo);
    auto* t = new QHBoxLayout(type);
    t->addWidget(optrecvd);
    t->addWidget(optpaid);
    auto* party = new QHBoxLayout;
    party->addWidget(lblPartyAcc);
    party->addWidget(bcPartyAcc);
    party->addWidget(chkAll);
    auto* buttons = rightButtonRow({cmdShow, cmdclose});
    auto* main = new QVBoxLayout(this);
    main->addWidget(fraPeriod);
    main->addWidget(type);
    main->addLayout(party);
    main->addLayout(buttons);

    keepTypedInPeriod({dtpPeriodFrom, dtpPeriodTo});
    connect(chkAll, &QCheckBox::toggled, this, [this](bool all) {
        bcPartyAcc->setEnabled(!all);
        bcPartyAcc->setTabStop(!all);
    });
    connect(bcPartyAcc, &BCombo::LostFocus, this, [this] {
        const int i = bcPartyAcc->ListTextIndex(bcPartyAcc->Text());
        if (i >= 0) bcPartyAcc->setListIndex(i);
        else bcPartyAcc->setText(QString());
    });
    connect(cmdShow, &QPushButton::clicked, this, &frmRptBouncedChq::cmdshow_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool frmRptBouncedChq::eventFilter(QObject* watched, QEvent* e) {
    if (isEsc(e)) {
        close();
        return true;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (isEnter(e) && w && (w == dtpPeriodFrom || w == dtpPeriodTo || w == chkAll || w == bcPartyAcc ||
                            bcPartyAcc->isAncestorOf(w) || dtpPeriodFrom->isAncestorOf(w) || dtpPeriodTo->isAncestorOf(w))) {
        focusNextChild();
        return true;
    }
    return CriteriaWindow::eventFilter(watched, e);
}

void frmRptBouncedChq::load() {
    try {
        sbCentreForm(this);
        dtpPeriodFrom->setValue(gPeriodFrom);
        dtpPeriodTo->setValue(GivePeriodDate(QDate::currentDate()));
        fillLedgers(bcPartyAcc, {}, false);
    } catch (const std::exception& ex) {
        MsgBox::show(errorText(ex), MsgBox::Information, kProductName, this);
    }
}

void frmRptBouncedChq::cmdshow_Click() {
    if (refused(this)) return;
    blnRcvd = optrecvd->isChecked();
    BChqParty(blnRcvd ? QStringLiteral("BR") : QStringLiteral("BP"));
}

void frmRptBouncedChq::BChqParty(const QString& type) {
    // One party's report needs the party.
    if (!chkAll->isChecked() && bcPartyAcc->ListIndex() < 0) {
        MsgBox::show(QStringLiteral("Select a party account"), MsgBox::Information, windowTitle(), this);
        bcPartyAcc->setFocus();
        return;
    }
    Screen::setMousePointer(Screen::vbHourglass);
    const QDate from = dtpPeriodFrom->Value();
    const QDate to = dtpPeriodTo->Value();
    QList<QStringList> rows;
    Money total;
    try {
        rows = ChequeReports::bouncedCheques(gConn, type, from, to,
                                             chkAll->isChecked() ? QString() : bcPartyAcc->ItemText(bcPartyAcc->ListIndex()),
                                             &total);
    } catch (const std::exception& ex) {
        Screen::setMousePointer(Screen::vbArrow);
        MsgBox::show(errorText(ex), MsgBox::Information, windowTitle(), this);
        return;
    }
    const QString suffix = type == QLatin1String("BP") ? QStringLiteral(" (Given)") : QStringLiteral(" (Received)");
    const QString none;
    FrmReport::CreateReport(this, 0);
    FrmReport& v = FrmReport::current();
    addCompanyHeaders(v, {.nameAlign = 0, .addressAlign = 0, .addressSize = 0});
    v.SetPageHeader(chkAll->isChecked()
                        ? QStringLiteral("Bounced Cheque Details of all Parties between ") + from.toString(kDate) +
                              QStringLiteral(" - ") + to.toString(kDate) + suffix
                        : QStringLiteral("Bounced Cheque Details of ") + bcPartyAcc->Text() + QStringLiteral(" between ") +
                              from.toString(kDate) + QStringLiteral(" and ") + to.toString(kDate) + suffix,
                    1, 0, 0, false, 0);
    v.SetReportID(gConn, 41, 0, none);
    v.SetGroupHeader(QStringLiteral("Sl No|Party|Bank|Chq No|Chq Date|Bounced Date|Amount"),
                     QStringLiteral("1500|2000|2000|1500|1500|1500|1000"), QStringLiteral("1|1|1|1|1|1|7"), 0, 16246478, true, 0);
    v.SetPaperSize(12000, 8000);
    for (const QStringList& r : rows) v.SetReportDetail(ReportCells::join(r), false, 0, 0, false, 0, none);
    v.SetReportDetail(QStringLiteral("|||||Total|") + fnFormatNumber(total), false, 0, 0, true, 0, none);
    v.ShowReportDetail();
    Screen::setMousePointer(Screen::vbArrow);
}
