#include "accounts/frmDBook.h"

#include "core/ui/NamedControls.h"
#include "accounts/DayBook.h"
#include "reports/PeriodTabs.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

frmDBook::frmDBook(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDBook"));
    setWindowTitle(QStringLiteral("Day Book"));
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optSummary = new QRadioButton(QStringLiteral("Summary"), Frame1);
    optSummary->setObjectName(QStringLiteral("optSummary"));
    optDetail = new QRadioButton(QStringLiteral("Detail"), Frame1);
    optDetail->setObjectName(QStringLiteral("optDetail"));
    dtpFrom = namedDatePicker(this, "dtpFrom", QStringLiteral("Select From date"));
    dtpTo = namedDatePicker(this, "dtpTo", QStringLiteral("Select To date"));
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    // A print button that has never had an action; it stays out of sight.
    cmdPrint = namedButton(this, "cmdPrint", QStringLiteral("&Print"), QString());
    cmdPrint->hide();

    auto* options = new QHBoxLayout(Frame1);
    options->addWidget(optSummary);
    options->addWidget(optDetail);
    auto* grid = new QGridLayout;
    grid->addWidget(Frame1, 0, 0, 1, 4);
    auto* l1 = new QLabel(QStringLiteral("From"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    auto* lblTo = new QLabel(QStringLiteral("To"), this);
    lblTo->setObjectName(QStringLiteral("lblTo"));
    grid->addWidget(l1, 1, 0);
    grid->addWidget(dtpFrom, 1, 1);
    grid->addWidget(lblTo, 1, 2);
    grid->addWidget(dtpTo, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdClose);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);
    const QList<QWidget*> order{optSummary, optDetail, dtpFrom, dtpTo, cmdShow, cmdClose};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    for (DatePicker* p : {dtpFrom, dtpTo}) {
        // Enter moves on (a Tab the picker receives only moves it to its next date part).
        connect(p, &DatePicker::KeyDown, this, [this](int& code, int&) {
            if (code != KeyCodes::vbKeyReturn) return;
            code = 0;
            focusNextChild();
        });
        connect(p, &DatePicker::Validate, this, [p](bool&) { p->setValue(PeriodDates::clamp(p->Value())); });
    }
    connect(cmdShow, &QPushButton::clicked, this, &frmDBook::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmDBook::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
}

void frmDBook::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    optSummary->setChecked(true);
    dtpFrom->setValue(gPeriodFrom.isValid() ? gPeriodFrom : QDate::currentDate());
    dtpTo->setValue(PeriodDates::clamp(QDate::currentDate()));
}

void frmDBook::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmDBook::message(const QString& text) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, windowTitle(), this);
}

void frmDBook::cmdShow_Click() {
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('H'))) {
        message(RightsHook::kNoRightMessage);
        return;
    }
    if (dtpFrom->Value() > dtpTo->Value()) {
        message(QStringLiteral("From date should be less than To date"));
        dtpFrom->setFocus();
        return;
    }
    if (dtpFrom->Value() > QDate::currentDate()) {
        message(QStringLiteral("From date should be less than Current date"));
        dtpFrom->setFocus();
        return;
    }
    if (optDetail->isChecked()) detailedBook();
    else sbSummaryByType();
}

void frmDBook::detailedBook() {
    const QDate from = dtpFrom->Value(), to = dtpTo->Value();
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        BookLayout layout;
        layout.reportId = 6;
        layout.textWidth = 25;
        layout.title = QStringLiteral("Day Book from ") + formatDate(from) + QStringLiteral("  To  ") + formatDate(to);
        layout.captions = DayBook::kDetailCaptions;
        layout.widths = DayBook::kDetailWidths;
        layout.alignments = DayBook::kDetailAlignments;
        layout.paperHeight = 10000;
        layout.plainAddress = true;
        showBook(this, gConn, layout, DayBook::detail(gConn, from, to));
        Screen::setMousePointer(Screen::vbDefault);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

namespace {

BookLayout summaryLayout(qint16 id, const QDate& from, const QDate& to) {
    BookLayout layout;
    layout.reportId = id;
    layout.textWidth = 25;
    layout.title =
        QStringLiteral("Day Book Summary from ") + formatDate(from) + QStringLiteral("  to  ") + formatDate(to);
    layout.paperHeight = 10000;
    layout.nameAlign = 0;
    layout.headerAlign = 0;
    layout.plainAddress = true;
    layout.plainTitle = true;
    return layout;
}

} // namespace

void frmDBook::sbSummaryByType() {
    const QDate from = dtpFrom->Value(), to = dtpTo->Value();
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        const QList<BookRow> rows = DayBook::summaryByType(gConn, from, to);
        if (rows.isEmpty()) {
            message(QStringLiteral("No Records"));
            return;
        }
        BookLayout layout = summaryLayout(275, from, to);
        layout.captions = QStringLiteral("Date|Particulars|Amount");
        layout.widths = QStringLiteral("1200|4200|1000");
        layout.alignments = QStringLiteral("1|1|7");
        showBook(this, gConn, layout, rows);
        Screen::setMousePointer(Screen::vbDefault);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmDBook::sbSummaryByLedger() {
    const QDate from = dtpFrom->Value(), to = dtpTo->Value();
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        const QList<BookRow> rows = DayBook::summaryByLedger(gConn, from, to);
        if (rows.isEmpty()) {
            message(QStringLiteral("No Records"));
            return;
        }
        BookLayout layout = summaryLayout(412, from, to);
        layout.captions = QStringLiteral("Date|Particulars|Dr. Amt|Cr. Amt");
        layout.widths = QStringLiteral("1200|4200|1000|1000");
        layout.alignments = QStringLiteral("1|1|7|7");
        showBook(this, gConn, layout, rows);
        Screen::setMousePointer(Screen::vbDefault);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}
