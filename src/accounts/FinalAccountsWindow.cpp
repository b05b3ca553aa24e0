#include "accounts/FinalAccountsWindow.h"

#include "accounts/ClosingStockBox.h"
#include "accounts/ReportStart.h"
#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/FrmReport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

void FinalAccountsWindow::makeControls(const Texts& texts) {
    setAttribute(Qt::WA_DeleteOnClose);
    optSummary = new QRadioButton(QStringLiteral("Summary"), this);
    optSummary->setObjectName(QStringLiteral("optSummary"));
    optSummary->setToolTip(texts.summaryTip);
    optDetails = new QRadioButton(QStringLiteral("Detail"), this);
    optDetails->setObjectName(QStringLiteral("optDetails"));
    optDetails->setToolTip(texts.detailTip);
    closing_ = new ClosingStockBox(this, texts.closingBoxTip, texts.closingCaption, texts.calculateTip);
    cmdShow = new QPushButton(texts.showCaption, this);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    cmdShow->setToolTip(texts.showTip);
    cmdShow->setAutoDefault(true);
    cmdTB = new QPushButton(QStringLiteral("C&lose"), this);
    cmdTB->setObjectName(QStringLiteral("cmdTB"));
    cmdTB->setProperty("Index", 1);
    cmdTB->setToolTip(QStringLiteral("Click to close form (Alt+L)"));
    cmdTB->setAutoDefault(true);
    connect(cmdShow, &QPushButton::clicked, this, &FinalAccountsWindow::cmdShow_Click);
    connect(closing_->button(), &QPushButton::clicked, this, &FinalAccountsWindow::cmdCalculate_Click);
    connect(cmdTB, &QPushButton::clicked, this, &QWidget::close);
}

void FinalAccountsWindow::layOut(QVBoxLayout* outer, const QList<QWidget*>& dates) {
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
    outer->addLayout(options);
    outer->addLayout(stock);
    outer->addLayout(buttons);
    QList<QWidget*> order = dates;
    order << optSummary << optDetails << closing_->box() << closing_->button() << cmdShow << cmdTB;
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void FinalAccountsWindow::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
}

void FinalAccountsWindow::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    KeyPreview::install(this, [this](int& code, int shift) { onKey(code, shift); });
    optSummary->setChecked(true);
    try {
        setDates();
        sbCentreForm(this);
    } catch (const std::exception& e) {
        message(errorText(e), windowTitle(), MsgBox::Information);
    }
    loaded();
}

void FinalAccountsWindow::onKey(int& code, int shift) {
    Q_UNUSED(shift);
    if (code == KeyCodes::vbKeyEscape) {
        code = 0;
        close();
        return;
    }
    QWidget* f = QApplication::focusWidget();
    if (code == KeyCodes::vbKeyReturn && f) {
        for (QWidget* w : std::as_const(enterMovesOn_))
            if (f == w || w->isAncestorOf(f)) {
                code = 0;
                // A Tab would only step to a picker's next field: move on directly.
                focusNextChild();
                return;
            }
    }
}

void FinalAccountsWindow::message(const QString& text, const QString& title, int icon) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | icon, title, this);
}

bool FinalAccountsWindow::holdsShowRight() {
    return holdsButtonRight(this, QLatin1Char('H'), windowTitle());
}

void FinalAccountsWindow::calculateClosingStock(const QDate& to) {
    if (!holdsShowRight()) return;
    gClosingStock = Money();
    closing_->calculate(gConn, gPeriodFrom, to);
}

void FinalAccountsWindow::closingStockForShow(const QDate& to) {
    if (closing_->standsFor(to)) return;
    gClosingStock = Money();
    closing_->calculate(gConn, gPeriodFrom, to);
}

FrmReport& FinalAccountsWindow::openReport(int reportId, int textWidth, const QString& caption, int captionBack,
                                           bool bold) {
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    const QString none;
    r.SetPaperSize(12000, 9000);
    r.SetReportID(gConn, qint16(reportId), qint16(textWidth), none);
    addCompanyHeaders(r, {.nameAlign = 0, .addressAlign = 0, .addressBold = bold, .addressSize = 0});
    r.SetPageHeader(caption, 1, 0, captionBack, bold, 0);
    return r;
}
