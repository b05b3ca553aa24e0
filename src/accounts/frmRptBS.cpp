#include "accounts/frmRptBS.h"

#include "accounts/BalanceSheet.h"
#include "accounts/ClosingStockBox.h"
#include "core/books/VoucherChecks.h"
#include "accounts/ReportStart.h"
#include "accounts/Statements.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/FrmReport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

frmRptBS::frmRptBS(QWidget* parent) : FinalAccountsWindow(parent) {
    setObjectName(QStringLiteral("frmRptBS"));
    setWindowTitle(QStringLiteral("Balance Sheet"));
    setAttribute(Qt::WA_DeleteOnClose);

    dtpBS = new DatePicker(this);
    dtpBS->setObjectName(QStringLiteral("dtpBS"));
    dtpBS->setCustomFormat(kStatementDateFormat);
    dtpBS->setToolTip(QStringLiteral("Select As on Date"));
    optSummary = new QRadioButton(QStringLiteral("Summary"), this);
    optSummary->setObjectName(QStringLiteral("optSummary"));
    optSummary->setToolTip(QStringLiteral("Select to show a summary report of Balance sheet"));
    optDetails = new QRadioButton(QStringLiteral("Detail"), this);
    optDetails->setObjectName(QStringLiteral("optDetails"));
    optDetails->setToolTip(QStringLiteral("Select to show a detailed report of balance sheet"));
    closing_ = new ClosingStockBox(this, QStringLiteral("Enter closing stock"), QStringLiteral("Closing stock "),
                                   QStringLiteral("Click to calculate closing stock (Alt+C)"));
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    cmdShow->setToolTip(QStringLiteral("Click to show Report (Alt+S)"));
    cmdShow->setAutoDefault(true);
    cmdTB = new QPushButton(QStringLiteral("C&lose"), this);
    cmdTB->setObjectName(QStringLiteral("cmdTB"));
    cmdTB->setProperty("Index", 1);
    cmdTB->setToolTip(QStringLiteral("Click to close form (Alt+L)"));
    cmdTB->setAutoDefault(true);

    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("As On"), this));
    date->addWidget(dtpBS);
    date->addStretch();
    auto* options = new QHBoxLayout;
    options->addWidget(optSummary);
    options->addWidget(optDetails);
    options->addStretch();
    auto* stock = new QHBoxLayout;
    stock->addWidget(closing_->label());
    stock->addWidget(closing_->box());
    stock->addWidget(closing_->button());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdTB);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(date);
    outer->addLayout(options);
    outer->addLayout(stock);
    outer->addLayout(buttons);
    const QList<QWidget*> order{dtpBS, optSummary, optDetails, closing_->box(), closing_->button(), cmdShow, cmdTB};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    connect(dtpBS, &DatePicker::LostFocus, this, [this] { clampIntoPeriod(dtpBS); });
    connect(cmdShow, &QPushButton::clicked, this, &frmRptBS::cmdShow_Click);
    connect(closing_->button(), &QPushButton::clicked, this, &frmRptBS::cmdCalculate_Click);
    connect(cmdTB, &QPushButton::clicked, this, &QWidget::close);
}

void frmRptBS::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
}

void frmRptBS::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    KeyPreview::install(this, [this](int& code, int shift) { onKey(code, shift); });
    optSummary->setChecked(true);
    try {
        dtpBS->setValue(GivePeriodDate(QDate::currentDate()));
        sbCentreForm(this);
    } catch (const std::exception& e) {
        message(errorText(e), windowTitle(), MsgBox::Information);
    }
    gClosingStock = Money();
}

void frmRptBS::onKey(int& code, int shift) {
    Q_UNUSED(shift);
    if (code == KeyCodes::vbKeyEscape) {
        code = 0;
        close();
        return;
    }
    QWidget* f = QApplication::focusWidget();
    if (code == KeyCodes::vbKeyReturn && f && (f == dtpBS || dtpBS->isAncestorOf(f))) {
        code = 0;
        // A Tab would only step to the picker's next field: move on directly.
        focusNextChild();
    }
}

void frmRptBS::cmdCalculate_Click() { calculateClosingStock(dtpBS->Value()); }

void frmRptBS::cmdShow_Click() {
    if (!holdsShowRight()) return;
    closingStockForShow(dtpBS->Value());
    if (optSummary->isChecked())
        sbGenerateSummaryBS();
    else if (optDetails->isChecked())
        sbGenerateDetailBS();
}

void frmRptBS::sbGenerateBS() {
    const QDate asOn = dtpBS->Value();
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    const QString none;
    r.SetPaperSize(12000, 9000);
    r.SetReportHeader(gCompName, 0, StatementColours::kWhite, StatementColours::kDarkBlue, true, 14);
    r.SetReportHeader(gCompAddress, 0, 0, StatementColours::kLightGrey, true, 0);
    r.SetReportID(gConn, kSimpleReportId, 30, none);
    r.SetPageHeader(QStringLiteral("Balance Sheet as on  ") + asOn.toString(kStatementDateFormat), 1, 0,
                    StatementColours::kWhite, true, 0);
    r.SetGroupHeader(QStringLiteral("Liabilities|Amount|Assets|Amount"), QStringLiteral("3000|1700|3000|1700"),
                     QStringLiteral("1|7|1|7"), 0, StatementColours::kPaleBlue, true, 0);
    r.SetReportDetail(QString(67, QLatin1Char('-')), false, 0, 0, true, 7, none);
    BalanceSheet::Simple sheet;
    try {
        sheet = BalanceSheet::simple(BalanceSheet::Books::read(gConn, gPeriodFrom, asOn), closing_->value());
    } catch (const std::exception& e) {
        message(errorText(e), windowTitle(), MsgBox::Information);
        return;
    }
    for (const QString& row : sheet.rows) r.SetReportDetail(row, false, 0, 0, false, 0, none);
    r.SetReportDetail(QStringLiteral("|==================||=================="), false, 0, 0, false, 0, none);
    r.ShowReportDetail();
}

void frmRptBS::sbGenerateDetailBS() {
    const QDate asOn = dtpBS->Value();
    BalanceSheet::Detail sheet;
    try {
        sheet = BalanceSheet::detail(BalanceSheet::Books::read(gConn, gPeriodFrom, asOn), closing_->value());
    } catch (const std::exception& e) {
        message(errorText(e), kProductName, MsgBox::Information);
        return;
    }
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    const QString none;
    r.SetPaperSize(12000, 9000);
    r.SetReportHeader(gCompName, 0, StatementColours::kWhite, StatementColours::kDarkBlue, true, 14);
    r.SetReportHeader(gCompAddress, 0, 0, StatementColours::kLightGrey, false, 0);
    r.SetPageHeader(QStringLiteral("Balance Sheet as on  ") + asOn.toString(kStatementDateFormat), 1, 0,
                    StatementColours::kWhite, false, 0);
    r.SetReportID(gConn, kDetailReportId, 30, none);
    r.SetGroupHeader(QStringLiteral("~|Liabilities|Amount|Group Total|~|Assets|Amount|Group Total|~"),
                     QStringLiteral("50|3000|1700|1800|50|3000|1700|1800|50"), QStringLiteral("1|1|7|7|1|1|7|7|1"), 0,
                     StatementColours::kPaleBlue, true, 0);
    for (const QString& row : sheet.rows()) r.SetReportDetail(row, false, 0, 0, false, 0, none);
    r.ShowReportDetail();
}

void frmRptBS::sbGenerateSummaryBS() {
    const QDate asOn = dtpBS->Value();
    BalanceSheet::Summary sheet;
    try {
        sheet = BalanceSheet::summary(gConn, gPeriodFrom, asOn, closing_->value());
    } catch (const std::exception& e) {
        message(errorText(e), windowTitle(), MsgBox::Information);
        return;
    }
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    const QString none;
    r.SetReportID(gConn, kSummaryReportId, 30, none);
    r.SetPaperSize(12000, 9000);
    r.SetReportHeader(gCompName, 0, StatementColours::kWhite, StatementColours::kDarkBlue, true, 14);
    r.SetReportHeader(gCompAddress, 0, 0, StatementColours::kLightGrey, false, 0);
    r.SetPageHeader(QStringLiteral("Balance Sheet as on  ") + asOn.toString(kStatementDateFormat), 1, 0,
                    StatementColours::kWhite, false, 0);
    r.SetGroupHeader(QStringLiteral("~|Liabilities|Amount|~|Assets|Amount|~"),
                     QStringLiteral("50|3000|1700|50|3000|1700|50"), QStringLiteral("1|1|7|1|1|7|1"), 0,
                     StatementColours::kPaleBlue, true, 0);
    for (const QString& row : sheet.rows()) r.SetReportDetail(row, false, 0, 0, false, 0, none);
    r.ShowReportDetail();
}

namespace {

void openStatement(QWidget* window, int reportId, int paperWidth, const QString& caption, const QString& widths,
                   bool captionFirst, const QList<Statements::Line>& lines) {
    FrmReport::CreateReport(window, 0);
    FrmReport& r = FrmReport::current();
    const QString none;
    r.SetReportID(gConn, qint16(reportId), qint16(paperWidth), none);
    r.SetReportHeader(gCompName, 0, StatementColours::kWhite, StatementColours::kDarkBlue, true, 14);
    r.SetReportHeader(gCompAddress, 0, 0, StatementColours::kLightGrey, false, 0);
    if (captionFirst) r.SetPageHeader(caption, 1, 0, StatementColours::kLightGrey, false, 0);
    r.SetPaperSize(12000, 9000);
    if (!captionFirst) r.SetPageHeader(caption, 1, 0, StatementColours::kLightGrey, false, 0);
    r.SetGroupHeader(QStringLiteral("Date|Voucher|Particulars|Debit|Credit|Balance|Narration"), widths,
                     QStringLiteral("4|1|1|7|7|7|1"), 0, StatementColours::kPaleBlue, true, 0);
    for (const Statements::Line& l : lines) r.SetReportDetail(l.text, false, 0, l.backColor, l.bold, 0, l.colAlign);
    r.ShowReportDetail();
}

QString period(const QString& caption, const QString& between, const QDate& from, const QDate& to) {
    return caption + between + from.toString(kStatementDateFormat) + QStringLiteral(" - ") +
           to.toString(kStatementDateFormat);
}

}  // namespace

void frmRptBS::sbLedegerBS(const QDate& from, const QDate& to, const QString& ledCode, const QString& caption) {
    Screen::setMousePointer(Screen::vbHourglass);
    QList<Statements::Line> lines;
    try {
        lines = Statements::ledger(gConn, from, to, ledCode);
    } catch (const std::exception& e) {
        message(errorText(e), kProductName, MsgBox::Information);
        return;
    }
    openStatement(this, Statements::kLedgerReportId, 0, period(caption, QStringLiteral(" between "), from, to),
                  QStringLiteral("1500|1000|3500|1200|1200|1500|1800"), false, lines);
}

bool frmRptBS::sbGroupBS(const QDate& from, const QDate& to, const QString& headCode, const QString& caption) {
    std::optional<QList<Statements::Line>> lines;
    try {
        lines = Statements::group(gConn, from, to, qint16(headCode.trimmed().toInt()));
    } catch (const std::exception& e) {
        message(errorText(e), kProductName, MsgBox::Information);
        return false;
    }
    if (!lines) {
        Screen::setMousePointer(Screen::vbDefault);
        return false;
    }
    Screen::setMousePointer(Screen::vbHourglass);
    openStatement(this, Statements::kGroupReportId, 50, period(caption, QStringLiteral(" Between "), from, to),
                  QStringLiteral("1500|1300|2500|1500|1500|1200|1500"), true, *lines);
    return true;
}

void frmRptBS::sbCounter(int& counter) {
    OlderBalanceSheet::sbCounter(olderSheet_.liabilities, counter);
    if (counter >= olderSheet_.assets.size()) olderSheet_.assets.resize(olderSheet_.liabilities.size());
}

void frmRptBS::sbCollectBS() {
    try {
        olderSheet_.sbCollectBS(gConn, gPeriodFrom, dtpBS->Value(), gClosingStock);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, QStringLiteral("RptBs SbBS"), this);
    }
}
