#include "accounts/frmBalances.h"
#include "platform/Clock.h"

#include "accounts/AccountBalances.h"
#include "core/books/VoucherChecks.h"
#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/BookRows.h"
#include "reports/FrmReport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");

void setActive(QWidget* w, bool on) {
    w->setEnabled(on);
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

}  // namespace

frmBalances::frmBalances(QWidget* parent)
    : CriteriaWindow("frmBalances", QStringLiteral("Account Balance Report"), parent) {
    sbWithoutMinMaxButtons(this);

    auto* Frame1 = named(new QGroupBox(QStringLiteral("Option"), this), "Frame1");
    optLedger = named(new QRadioButton(QStringLiteral("Ledger"), Frame1), "optLedger",
                      QStringLiteral("Select to view ledgerwise report"));
    txtLedger = named(new QLineEdit(Frame1), "txtLedger", QStringLiteral("Select an account"));
    cmdBrowse = named(new QPushButton(QStringLiteral("F2"), Frame1), "cmdBrowse");
    optGroup = named(new QRadioButton(QStringLiteral("Account Group"), Frame1), "optGroup",
                     QStringLiteral("Select to view account groupwise report"));
    bcGroup = named(new BCombo(Frame1), "bcGroup", QStringLiteral("Select an account group"));
    optAll = named(new QRadioButton(QStringLiteral("All"), Frame1), "optAll",
                   QStringLiteral("Select to view all ledger reports"));
    auto* Frame2 = named(new QGroupBox(QStringLiteral("Period"), this), "Frame2");
    auto* lblPeriodFrom = new QLabel(QStringLiteral("From"), Frame2);
    dtpPeriodFrom = named(new DatePicker(Frame2), "dtpPeriodFrom", QStringLiteral("Select from date"));
    auto* lblPeriodTo = new QLabel(QStringLiteral("To"), Frame2);
    dtpPeriodTo = named(new DatePicker(Frame2), "dtpPeriodTo", QStringLiteral("Select to date"));
    for (DatePicker* p : {dtpPeriodFrom, dtpPeriodTo}) p->setCustomFormat(kDateFormat);
    cmdShow = named(new QPushButton(QStringLiteral("&Show"), this), "cmdShow",
                    QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = named(new QPushButton(QStringLiteral("C&lose"), this), "cmdClose",
                     QStringLiteral("Click to close the form (Alt+L)"));

    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(optLedger, 0, 0);
    g1->addWidget(txtLedger, 0, 1);
    g1->addWidget(cmdBrowse, 0, 2);
    g1->addWidget(optGroup, 1, 0);
    g1->addWidget(bcGroup, 1, 1, 1, 2);
    g1->addWidget(optAll, 2, 0);
    auto* g2 = new QGridLayout(Frame2);
    g2->addWidget(lblPeriodFrom, 0, 0);
    g2->addWidget(dtpPeriodFrom, 0, 1);
    g2->addWidget(lblPeriodTo, 0, 2);
    g2->addWidget(dtpPeriodTo, 0, 3);
    stack({Frame1, Frame2, rightButtonRow({cmdShow, cmdClose})});
    QWidget* order[] = {txtLedger, cmdBrowse, bcGroup, dtpPeriodFrom, dtpPeriodTo,
                        cmdShow,   cmdClose,  optLedger, optGroup, optAll};
    for (int i = 0; i + 1 < int(std::size(order)); ++i) QWidget::setTabOrder(order[i], order[i + 1]);

    optAll->setChecked(true);
    setActive(txtLedger, false);
    setActive(cmdBrowse, false);
    whenChosen({optLedger, optGroup, optAll}, [this] { optionChanged(); });
    for (QWidget* w : std::initializer_list<QWidget*>{optLedger, optGroup, optAll, txtLedger, dtpPeriodFrom,
                                                      dtpPeriodTo})
        w->installEventFilter(this);
    connect(bcGroup, &BCombo::KeyDown, this, [this](int& code, int&) {
        if (code == KeyCodes::vbKeyReturn) {
            code = 0;
            dtpPeriodFrom->setFocus(Qt::TabFocusReason);
        }
    });
    connect(bcGroup, &BCombo::LostFocus, this, [this] {
        if (bcGroup->ListIndex() < 0) {
            const int found = bcGroup->ListTextIndex(bcGroup->Text());
            if (found >= 0)
                bcGroup->setListIndex(found);
            else
                bcGroup->setText(QString());
        }
    });
    keepTypedInPeriod({dtpPeriodFrom, dtpPeriodTo});
    // With All chosen there is nothing to pick: the window comes back to the option.
    whenActivated(this, [this] {
        if (optAll->isChecked()) optAll->setFocus(Qt::ActiveWindowFocusReason);
    });
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, [this] {
        if (cmdBrowse->isEnabled()) lookUpLedger(true);
    });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, cmdClose, &QPushButton::click);
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { lookUpLedger(true); });
    connect(cmdShow, &QPushButton::clicked, this, &frmBalances::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmBalances::load() {
    PaintControlCaptions();
    sbCentreForm(this);
    try {
        dtpPeriodFrom->setValue(gPeriodFrom);
        dtpPeriodTo->setValue(GivePeriodDate(Clock::today()));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    setActive(bcGroup, false);
    sbFillAccountGroups();
}

void frmBalances::sbFillAccountGroups() {
    try {
        CriteriaControls::fillNumbered(gConn, bcGroup, QString::fromLatin1(CriteriaControls::kAccountHeadsSql));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmBalances::optionChanged() {
    setActive(txtLedger, optLedger->isChecked());
    setActive(cmdBrowse, optLedger->isChecked());
    setActive(bcGroup, optGroup->isChecked());
}

bool frmBalances::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int key = ke->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // The ledger box takes a name only through the look-up list, when there is one.
        if (watched == txtLedger && key != Qt::Key_F2 && key != Qt::Key_Alt && key != Qt::Key_Escape &&
            key != Qt::Key_Tab && key != Qt::Key_Backtab && !(ke->modifiers() & Qt::AltModifier) && gLedgerCache()) {
            lookUpLedger(false);
            return true;
        }
    }
    return CriteriaWindow::eventFilter(watched, e);
}

void frmBalances::lookUpLedger(bool clearFirst) {
    AccountLookup* list = gLedgerCache();
    if (clearFirst) txtLedger->clear();
    if (!list) return;
    try {
        list->MoveMe(int(GiveCellLeft(txtLedger)), int(GiveCellTop(txtLedger)), 1200);
        list->Show();
        const QVariant name = list->GetSelectedName();
        txtLedger->setText(name.isNull() ? QString() : name.toString());
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmBalances::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    using namespace AccountBalances;
    IntGrpCode = 0;
    dtFromDate = dtpPeriodFrom->Value();
    dtToDate = dtpPeriodTo->Value();
    strRptName = objectName();
    intOption = qint16(optLedger->isChecked() ? 1 : optGroup->isChecked() ? 2 : 3);
    if (dtFromDate > dtToDate) {
        message(QStringLiteral("From Date should be less than To Date"));
        dtpPeriodFrom->setFocus();
        return;
    }
    const QString fromText = dtFromDate.toString(kDateFormat);
    const QString toText = dtToDate.toString(kDateFormat);
    const QString between = QStringLiteral(" between ") + fromText + QStringLiteral(" and ") + toText;
    const QString none;
    try {
        if (intOption == 1) {
            const QString typed = txtLedger->text();
            if (typed.trimmed().isEmpty() || !IsLedName(gConn, typed.trimmed())) {
                message(QStringLiteral("Invalid Account Ledger entry"));
                txtLedger->setFocus();
                return;
            }
            QString code;
            if (AccountLookup* list = gLedgerCache())
                code = list->GetCode(typed).toString();
            else
                code = gConn.scalar(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE LedName = ? LIMIT 1"),
                                    {typed})
                           .toString();
            Screen::setMousePointer(Screen::vbHourglass);
            const Row row = ledger(gConn, code, typed, dtFromDate, dtToDate);
            startReport(40,
                        QStringLiteral("Account|Opening|Debit|Credit|Balance"),
                        QStringLiteral("Account  balance report of ledger [ ") + typed + QStringLiteral(" ]") + between,
                        false, 9000, 15000, false);
            FrmReport& r = FrmReport::current();
            r.SetReportDetail(rowText(row, Variant::Ledger), false, 0, 0, false, 0, QStringLiteral("1$7$7$7$7"));
            r.SetReportDetail(none, false, 0, 0, false, 0, none);
            r.ShowReportDetail();
        } else if (intOption == 2) {
            if (bcGroup->ListIndex() < 0 && !bcGroup->Text().isEmpty())
                bcGroup->setListIndex(bcGroup->ListTextIndex(bcGroup->Text()));
            if (bcGroup->ListIndex() < 0) {
                message(QStringLiteral("Invalid Account Group entry"));
                bcGroup->setFocus();
                return;
            }
            if (sbShowGroupBalances(fromText, toText)) FrmReport::current().ShowReportDetail();
        } else {
            Screen::setMousePointer(Screen::vbHourglass);
            const QList<Row> rows = all(gConn, dtFromDate, dtToDate);
            if (rows.isEmpty()) {
                message(QStringLiteral("No ledger"));
                return;
            }
            startReport(40, QStringLiteral("Account|Opening Balance|Debit|Credit|Closing Balance"),
                        QStringLiteral("Account  balance report of all ledgers") + between, false, 9000, 13000, true);
            FrmReport& r = FrmReport::current();
            for (const Row& row : rows)
                r.SetReportDetail(rowText(row, Variant::All), false, 0, 0, false, 0, QStringLiteral("1$7$7$7$7"));
            r.SetReportDetail(none, false, 0, 0, false, 0, none);
            r.SetReportDetail(totalText(rows), false, 0, 14609389, true, 0, none);
            r.SetReportDetail(kRuleRow, false, 0, 0, true, 0, none);
            r.ShowReportDetail();
        }
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    Screen::setMousePointer(Screen::vbDefault);
}

bool frmBalances::sbShowGroupBalances(const QString& fromText, const QString& toText) {
    using namespace AccountBalances;
    const QString title = QStringLiteral("Account  balance report of all ledgers under [ ") + bcGroup->Text() +
                          QStringLiteral(" ]") + QStringLiteral(" between ") + fromText + QStringLiteral(" and ") +
                          toText;
    IntGrpCode = qint16(bcGroup->ItemData(bcGroup->ListTextIndex(bcGroup->Text())));
    // Every row is read before the viewer opens: a failure leaves no half-built report.
    const QList<Row> rows = group(gConn, IntGrpCode, dtFromDate, dtToDate);
    startReport(50, QStringLiteral("Account|Opening Balance|Debit|Credit|Closing Balance"), title, true, 8000, 13000,
                false);
    FrmReport& r = FrmReport::current();
    if (rows.isEmpty()) {
        Screen::setMousePointer(Screen::vbDefault);
        r.ShowReportDetail();
        return false;
    }
    const QString none;
    for (const Row& row : rows)
        r.SetReportDetail(rowText(row, Variant::Group), false, 0, 0, false, 0, QStringLiteral("1$7$7$7$7"));
    r.SetReportDetail(none, false, 0, 0, false, 0, none);
    r.SetReportDetail(totalText(rows), false, 0, 14609389, true, 0, none);
    r.SetReportDetail(kRuleRow, false, 0, 0, true, 0, none);
    return true;
}

// The viewer set-up of the three variants: the report id first (group), after
// the page header (all), or after the paper size (ledger).
void frmBalances::startReport(int paperWidth, const QString& captions, const QString& title, bool idFirst,
                              int paperHeight, int paperW, bool idAfterPage) {
    const QString none;
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    if (idFirst) r.SetReportID(gConn, kReportId, qint16(paperWidth), none);
    addCompanyHeaders(r, kPlainCompanyHead);
    if (idFirst) {
        r.SetPageHeader(title, 1, 0, 0, true, 0);
        r.SetPaperSize(qint16(paperW), qint16(paperHeight));
    } else if (idAfterPage) {
        r.SetPageHeader(title, 1, 0, 0, true, 0);
        r.SetReportID(gConn, kReportId, qint16(paperWidth), none);
        r.SetPaperSize(qint16(paperW), qint16(paperHeight));
    } else {
        r.SetPaperSize(qint16(paperW), qint16(paperHeight));
        r.SetPageHeader(title, 1, 0, 0, true, 0);
        r.SetReportID(gConn, kReportId, qint16(paperWidth), none);
    }
    r.SetGroupHeader(captions, QStringLiteral("3500|2500|1500|1500|2500"), QStringLiteral("1|7|7|7|7"), 0, 16246478,
                     true, 0);
}
