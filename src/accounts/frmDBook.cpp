#include "accounts/frmDBook.h"
#include "platform/Clock.h"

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

frmDBook::frmDBook(QWidget* parent) : BookWindow(parent) {
    setObjectName(QStringLiteral("frmDBook"));
    setWindowTitle(QStringLiteral("Day Book"));

    optSummary = new QRadioButton(QStringLiteral("Summary"), Frame1);
    optSummary->setObjectName(QStringLiteral("optSummary"));
    optDetail = new QRadioButton(QStringLiteral("Detail"), Frame1);
    optDetail->setObjectName(QStringLiteral("optDetail"));
    makeDates(this, QStringLiteral("Select From date"), QStringLiteral("Select To date"));
    makeButtons();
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
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    layOut(outer, {optSummary, optDetail, dtpFrom, dtpTo});
}

void frmDBook::loadChoices() { optSummary->setChecked(true); }

void frmDBook::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmDBook::cmdShow_Click() {
    if (!holdsShowRight() || !periodInOrder()) return;
    if (dtpFrom->Value() > Clock::today()) {
        message(QStringLiteral("From date should be less than Current date"));
        dtpFrom->setFocus();
        return;
    }
    if (optDetail->isChecked()) detailedBook();
    else sbSummaryByType();
}

void frmDBook::detailedBook() {
    const QDate from = dtpFrom->Value(), to = dtpTo->Value();
    showing([&] {
        BookLayout layout;
        layout.reportId = 6;
        layout.textWidth = 25;
        layout.title = QStringLiteral("Day Book from ") + formatDate(from) + QStringLiteral("  To  ") + formatDate(to);
        layout.captions = DayBook::kDetailCaptions;
        layout.widths = DayBook::kDetailWidths;
        layout.alignments = DayBook::kDetailAlignments;
        layout.paperHeight = 10000;
        layout.head = {.addressBold = false, .addressSize = 0};
        showBookTelling(this, gConn, layout,
                        [&](const ReportProgress::Tell& tell) { return DayBook::detail(gConn, from, to, tell); });
    });
}

namespace {

BookLayout summaryLayout(qint16 id, const QDate& from, const QDate& to) {
    BookLayout layout;
    layout.reportId = id;
    layout.textWidth = 25;
    layout.title =
        QStringLiteral("Day Book Summary from ") + formatDate(from) + QStringLiteral("  to  ") + formatDate(to);
    layout.paperHeight = 10000;
    layout.head = kPlainCompanyHead;
    layout.plainTitle = true;
    return layout;
}

} // namespace

void frmDBook::sbSummaryByType() {
    const QDate from = dtpFrom->Value(), to = dtpTo->Value();
    showing([&] {
        const QList<BookRow> rows = DayBook::summaryByType(gConn, from, to);
        if (rows.isEmpty()) return message(QStringLiteral("No Records"));
        BookLayout layout = summaryLayout(275, from, to);
        layout.captions = QStringLiteral("Date|Particulars|Amount");
        layout.widths = QStringLiteral("1200|4200|1000");
        layout.alignments = QStringLiteral("1|1|7");
        showBook(this, gConn, layout, rows);
    });
}

void frmDBook::sbSummaryByLedger() {
    const QDate from = dtpFrom->Value(), to = dtpTo->Value();
    showing([&] {
        const QList<BookRow> rows = DayBook::summaryByLedger(gConn, from, to);
        if (rows.isEmpty()) return message(QStringLiteral("No Records"));
        BookLayout layout = summaryLayout(412, from, to);
        layout.captions = QStringLiteral("Date|Particulars|Dr. Amt|Cr. Amt");
        layout.widths = QStringLiteral("1200|4200|1000|1000");
        layout.alignments = QStringLiteral("1|1|7|7");
        showBook(this, gConn, layout, rows);
    });
}
