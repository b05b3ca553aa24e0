#include "reports/frmRptGenSales.h"

#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "platform/Screen.h"
#include "reports/FrmReport.h"
#include "reports/GeneralRegisters.h"
#include "reports/PeriodTabs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The sales register's kinds; the purchase register's opener gives its own.
const char* const kKinds[7][2] = {
    {"Sales", "Select to view sales report"},
    {"Sales Return", "Select to view sales return report"},
    {"Sales Estimation", "Select to view sales estimation report"},
    {"Issues", "Select to view internal issue report"},
    {"Delivery Note", "Select to view delivery note report"},
    {"Shortage", "Select to view shortage report"},
    {"Damage", "Select to view damage report"},
};

} // namespace

frmRptGenSales::frmRptGenSales(QWidget* parent)
    : CriteriaWindow("frmRptGenSales", QStringLiteral("Sales Register"), parent) {
    stTime = new PeriodTabs(PeriodTabs::Config::generalRegister(), this);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* kinds = new QGridLayout(Frame1);
    for (int i = 0; i < 7; ++i) {
        optTrans[i] = namedOption(Frame1, "optTrans", QString::fromLatin1(kKinds[i][0]),
                                  QString::fromLatin1(kKinds[i][1]));
        optTrans[i]->setProperty("Index", i);
        optTrans[i]->installEventFilter(this);
        kinds->addWidget(optTrans[i], i % 4, i / 4);
    }
    optTrans[0]->setChecked(true);

    Frame4 = new QGroupBox(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    optSum = namedOption(Frame4, "optSum", QStringLiteral("Summary"),
                         QStringLiteral("Select to view summary report"));
    optDet = namedOption(Frame4, "optDet", QStringLiteral("Detail"),
                         QStringLiteral("Select to view detail report"));
    optSum->setChecked(true);
    auto* forms = new QVBoxLayout(Frame4);
    forms->addWidget(optSum);
    forms->addWidget(optDet);
    for (QRadioButton* o : {optSum, optDet})
        o->installEventFilter(this);

    cmdShow =
        namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show Report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"),
                           QStringLiteral("Click to close form (Alt+L)"));
    stTime->setShowButton(cmdShow);

    auto* choices = new QHBoxLayout;
    choices->addWidget(Frame1, 2);
    choices->addWidget(Frame4, 1);
    stack({stTime, choices, rightButtonRow({cmdShow, cmdClose})});

    // The period first, then the kind, the form and Show.
    QList<QWidget*> order;
    order << stTime << stTime->dtpDay << stTime->dtpWeekly << stTime->cboMonth << stTime->dtpYear
          << stTime->dtpPeriodFrom << stTime->dtpPeriodTo;
    for (QRadioButton* o : optTrans)
        order << o;
    order << optSum << optDet << cmdShow << cmdClose;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connect(cmdShow, &QPushButton::clicked, this, &frmRptGenSales::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    stTime->setCurrentIndex(2);
}

void frmRptGenSales::load() {
    // Loading opens on the month.
    stTime->setCurrentIndex(2);
    attempt([&] { ResetAll(); });
}

void frmRptGenSales::ResetAll() {
    optSum->setChecked(true);
    const int tab = stTime->currentIndex();
    stTime->setDefaults(QDate::currentDate());
    stTime->setCurrentIndex(tab);
}

int frmRptGenSales::chosenKind() const {
    for (int i = 0; i < 7; ++i)
        if (optTrans[i]->isChecked()) return i;
    return 0;
}

bool frmRptGenSales::eventFilter(QObject* watched, QEvent* event) {
    // Enter on the kinds and the summary or detail choice moves on as Tab does.
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            qobject_cast<QRadioButton*>(watched)) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmRptGenSales::cmdShow_Click() {
    // Nothing here may end the program: every failure is shown.
    attempt([&] { show_(); });
}

void frmRptGenSales::show_() {
    if (!holdsButton(QLatin1Char('H'))) return;
    const std::optional<ReportPeriod> period = stTime->take();
    if (!period) return;
    const GeneralRegister::Choice choice =
        GeneralRegister::choose(blnGenSalesRep, chosenKind(), optSum->isChecked(), period->phrase);
    GeneralRegister::Criteria c;
    c.from = period->from;
    c.to = period->to;
    c.heading = choice.heading;
    c.kinds = choice.kinds;
    c.salesSide = blnGenSalesRep;
    c.option = chosenKind();
    c.company = GeneralRegister::Switches::company();
    Screen::setMousePointer(Screen::vbHourglass);
    // The first document's rows open the viewer, whose loading label tells how
    // far the register has come; a register that finds nothing closes it again
    // before it says so, as does one that fails, but for the receipt and
    // delivery notes, whose viewer stays with none of its rows shown.
    ReportProgress::ViewerLabel label(this);
    const auto closeViewer = [&label] {
        if (FrmReport* v = label.viewer()) Forms::unload(v);
    };
    GeneralRegister::Register r;
    if (!attempt(
            [&] {
                try {
                    r = GeneralRegister::build(gConn, choice.kind, c, [&label](const QString& text) { label(text); });
                } catch (...) {
                    if (!GeneralRegister::leavesViewerOnFailure(choice.kind)) closeViewer();
                    throw;
                }
            },
            GeneralRegister::failureIcon(choice.kind), GeneralRegister::failureTitle(choice.kind)))
        return;
    Screen::setMousePointer(Screen::vbDefault);
    if (r.rows.isEmpty()) {
        closeViewer();
        message(r.emptyMessage);
        return;
    }
    showBook(this, gConn, r.layout, r.rows, label.viewer());
    Screen::setMousePointer(Screen::vbDefault);
}
