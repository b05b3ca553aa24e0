#include "reports/AgeingCriteriaWindow.h"

#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/Clock.h"
#include "reports/CriteriaControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>

namespace {

const char* const kOrdinals[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
const char* const kPeriodLabels[] = {"First Period:", "Second Period:", "Third Period:",
                                     "Fourth Period:", "Fifth Period:", "Sixth Period:"};
const QString kGreaterPrefix = QStringLiteral("Show period greater than ");

QLineEdit* digitsBox(QWidget* parent, const char* name, int maxLength, const QString& tip, const QString& text) {
    QLineEdit* box = namedLineEdit(parent, name, maxLength, tip);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->setText(text);
    return box;
}

// A box's number: its leading digits, 0 for none.
int numberIn(const QLineEdit* box) {
    const QString t = box->text().trimmed();
    qsizetype n = 0;
    while (n < t.size() && n < 9 && t.at(n).isDigit()) ++n;
    return n ? t.left(n).toInt() : 0;
}

}  // namespace

AgeingCriteriaWindow::AgeingCriteriaWindow(const Side& side, QWidget* parent)
    : CriteriaWindow(side.name, side.caption, parent), side_(side) {
    fraAgeingCriteria = new QGroupBox(QStringLiteral("Select Criteria"), this);
    fraAgeingCriteria->setObjectName(QStringLiteral("fraAgeingCriteria"));
    optAgeing = namedOption(fraAgeingCriteria, "optAgeing", QStringLiteral("Ageing"), side.reportTip);
    optBillwiseAgeing =
        namedOption(fraAgeingCriteria, "optBillwiseAgeing", QStringLiteral("Billwise Ageing"), side.reportTip);
    auto* kinds = new QHBoxLayout(fraAgeingCriteria);
    kinds->addWidget(optAgeing);
    kinds->addWidget(optBillwiseAgeing);

    frameParty = new QGroupBox(this);
    frameParty->setObjectName(QStringLiteral("Frame1"));
    frameParty->setProperty("Index", 0);
    optAcc = namedOption(frameParty, "optAcc", side.account, side.accountTip);
    bcLedger = namedPickList(frameParty, "bcLedger", side.ledgerListTip);
    optGrp = namedOption(frameParty, "optGrp", side.group, side.groupTip);
    bcGroup = namedPickList(frameParty, "bcGroup", side.groupListTip);
    auto* party = new QGridLayout(frameParty);
    party->addWidget(optAcc, 0, 0, 1, 2);
    party->addWidget(bcLedger, 1, 1);
    party->addWidget(optGrp, 2, 0, 1, 2);
    party->addWidget(bcGroup, 3, 1);
    party->setColumnMinimumWidth(0, 20);
    party->setColumnStretch(1, 1);

    framePeriods = new QGroupBox(this);
    framePeriods->setObjectName(QStringLiteral("Frame1"));
    framePeriods->setProperty("Index", 1);
    cboPeriod = new QComboBox(framePeriods);
    cboPeriod->setObjectName(QStringLiteral("cboPeriod"));
    cboPeriod->setToolTip(QStringLiteral("Select a period type"));
    cboPeriod->addItem(QStringLiteral("Days"), 1);
    cboPeriod->addItem(QStringLiteral("Week"), 2);
    cboPeriod->addItem(QStringLiteral("Month"), 3);
    ncPeriodNos = digitsBox(framePeriods, "ncPeriodNos", 1, side.periodsTip, QStringLiteral("4"));
    auto* periods = new QGridLayout(framePeriods);
    periods->addWidget(namedLabel(framePeriods, "lblPeriodsIn", QStringLiteral("Periods In:")), 0, 0);
    periods->addWidget(cboPeriod, 0, 1);
    periods->addWidget(namedLabel(framePeriods, "lblPeriodNos", QStringLiteral("No of Periods:")), 0, 2);
    periods->addWidget(ncPeriodNos, 0, 3);
    const QStringList starts{QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60")};
    for (int i = 0; i < side.periods; ++i) {
        QLineEdit* box = digitsBox(framePeriods, "ncPeriod", 3,
                                   side.periodVerb + QLatin1Char(' ') + QLatin1String(kOrdinals[i]) +
                                       QStringLiteral(" period"),
                                   i < starts.size() ? starts[i] : QString());
        box->setProperty("Index", i);
        box->setEnabled(i < starts.size());
        ncPeriod << box;
        periods->addWidget(new QLabel(QLatin1String(kPeriodLabels[i]), framePeriods), 1 + i / 2, (i % 2) * 2);
        periods->addWidget(box, 1 + i / 2, (i % 2) * 2 + 1);
    }
    periods->setColumnStretch(1, 1);
    periods->setColumnStretch(3, 1);

    chkGreater = namedCheck(this, "chkGreater", QStringLiteral("Show period greater than 60 days."),
                            QStringLiteral("Check to enable/disable the show period greater than 60 days."));
    chkGreater->setChecked(true);
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    stack({fraAgeingCriteria, frameParty, framePeriods, chkGreater, buttonRow({cmdShow, cmdClose})});

    optAgeing->setChecked(true);
    optAcc->setChecked(true);
    bcGroup->setEnabled(false);
    CriteriaControls::syncPickTabStops(this);

    // The creditors' window reaches each option's list right after it, the
    // debtors' one both options first.
    QList<QWidget*> order{optAgeing, optBillwiseAgeing, optAcc};
    if (side.optionEnterTabs)
        order << bcLedger << optGrp << bcGroup;
    else
        order << optGrp << bcLedger << bcGroup;
    order << cboPeriod << ncPeriodNos;
    for (QLineEdit* box : std::as_const(ncPeriod)) order << box;
    order << chkGreater << cmdShow << cmdClose;
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    connect(optAcc, &QRadioButton::toggled, this, [this] { partyChoice(); });
    takeTypedEntries({bcLedger, bcGroup});
    connect(cboPeriod, &QComboBox::currentIndexChanged, this, [this] { refreshGreaterCaption(); });
    connect(cmdShow, &QPushButton::clicked, this, &AgeingCriteriaWindow::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, cmdClose, &QPushButton::click);
    // The window sees its controls' keys and leavings first (a pick list's
    // edit box among them).
    watchKeys(cmdClose);
    resize(340, side.periods > 4 ? 400 : 370);
}

void AgeingCriteriaWindow::focusIfEnabled(QWidget* w) {
    if (w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

void AgeingCriteriaWindow::load() {
    setWindowTitle(side_.caption);
    sbCentreForm(this);
    // The side's head and every group below it; a list that fails keeps what
    // it read.
    const qint16 head = side_.side == AgeingSide::Debtors ? 9 : 24;
    attempt([&] { CriteriaControls::fillAccountGroups(gConn, bcGroup, {head}); });
    attempt([&] { CriteriaControls::fillLedgers(gConn, bcLedger, clsAccount(gConn).headTree(head)); });
    cboPeriod->setCurrentIndex(0);
    refreshGreaterCaption();
}

void AgeingCriteriaWindow::partyChoice() {
    CriteriaControls::partyLists(this, {{optAcc, bcLedger}, {optGrp, bcGroup}});
}

int AgeingCriteriaWindow::periodCount() const { return numberIn(ncPeriodNos); }

void AgeingCriteriaWindow::sbEnablePeriods(int n) {
    // Each box set once: a box switched off and on again would hand its focus on.
    for (int i = 0; i < ncPeriod.size(); ++i) ncPeriod[i]->setEnabled(i < n);
    chkGreater->setEnabled(n >= 1);
    if (n >= 1) refreshGreaterCaption();
    chkGreater->setChecked(true);
}

void AgeingCriteriaWindow::numberOfPeriodsLeft() {
    if (periodCount() > ncPeriod.size()) ncPeriodNos->setText(QString::number(ncPeriod.size()));
    sbEnablePeriods(periodCount());
}

void AgeingCriteriaWindow::periodLeft(int index) {
    if (index == 0 && numberIn(ncPeriod[0]) == 0) ncPeriod[0]->setText(QStringLiteral("1"));
    refreshGreaterCaption();
}

// "Show period greater than " and the last period's text, a blank and the
// unit in lower case, while there is a last period; else the caption keeps
// its number and takes the unit.
void AgeingCriteriaWindow::refreshGreaterCaption() {
    const int n = periodCount();
    const QString unit = cboPeriod->currentText().toLower();
    QString number;
    if (n >= 1 && n <= ncPeriod.size()) {
        number = ncPeriod[n - 1]->text();
    } else {
        const QString caption = chkGreater->text();
        if (!caption.startsWith(kGreaterPrefix)) return;
        number = caption.mid(kGreaterPrefix.size()).section(QLatin1Char(' '), 0, 0);
    }
    chkGreater->setText(kGreaterPrefix + number + QLatin1Char(' ') + unit);
}

bool AgeingCriteriaWindow::periodKey(QWidget* w, int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (w == optAcc || w == optGrp) {
        BCombo* list = w == optAcc ? bcLedger : bcGroup;
        if (side_.optionEnterTabs)
            sbSendTab();
        else
            focusIfEnabled(list);
        return true;
    }
    if (w == cboPeriod) {
        ncPeriodNos->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (w == ncPeriodNos) {
        numberOfPeriodsLeft();
        if (ncPeriod[0]->isEnabled())
            ncPeriod[0]->setFocus(Qt::TabFocusReason);
        else
            cmdShow->setFocus(Qt::TabFocusReason);
        return true;
    }
    const qsizetype i = ncPeriod.indexOf(qobject_cast<QLineEdit*>(w));
    if (i >= 0) {
        if (i + 1 < ncPeriod.size() && ncPeriod[i + 1]->isEnabled()) {
            ncPeriod[i + 1]->setFocus(Qt::TabFocusReason);
        } else {
            refreshGreaterCaption();
            chkGreater->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    if (w == chkGreater) {
        cmdShow->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

bool AgeingCriteriaWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == ncPeriodNos) {
            numberOfPeriodsLeft();
        } else if (const qsizetype i = ncPeriod.indexOf(qobject_cast<QLineEdit*>(watched)); i >= 0) {
            periodLeft(int(i));
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Enter && watched == chkGreater) {
        chkGreater->setToolTip(QStringLiteral("Check this to enable/disable to ") + chkGreater->text().toLower());
        return QWidget::eventFilter(watched, event);
    }
    QKeyEvent* k = CriteriaControls::ownKeyPress(this, watched, event);
    if (!k) return QWidget::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    if (periodKey(w, k->key())) return true;
    return CriteriaControls::criteriaKey(w, k, nullptr, false) || QWidget::eventFilter(watched, event);
}

AgeingCriteria AgeingCriteriaWindow::criteria() const {
    AgeingCriteria c;
    c.side = side_.side;
    c.group = optGrp->isChecked();
    if (c.group) {
        const int i = bcGroup->ListIndex();
        if (i >= 0) c.heads = clsAccount(gConn).headTree(qint16(bcGroup->ItemData(i)));
        c.choiceText = bcGroup->Text();
    } else {
        c.ledCode = bcLedger->ItemText(bcLedger->ListIndex());
        c.choiceText = bcLedger->Text();
    }
    c.unit = AgeingPeriods::unitOf(cboPeriod->currentData().toInt());
    c.unitText = cboPeriod->currentText();
    const int n = std::clamp(periodCount(), 0, int(ncPeriod.size()));
    for (int i = 0; i < n; ++i) {
        c.periodTexts << ncPeriod[i]->text();
        c.bounds << numberIn(ncPeriod[i]);
    }
    c.greater = chkGreater->isChecked();
    c.today = Clock::today();
    c.periodFrom = gPeriodFrom;
    return c;
}

void AgeingCriteriaWindow::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    const int n = std::min(periodCount(), int(ncPeriod.size()));
    // Each period longer than the one before; the focus to the earlier of a pair.
    const auto periodsInOrder = [&] {
        for (int i = 1; i < n; ++i) {
            if (numberIn(ncPeriod[i]) > numberIn(ncPeriod[i - 1])) continue;
            message(QStringLiteral("Invalid period entry."));
            focusIfEnabled(ncPeriod[i - 1]);
            return false;
        }
        return true;
    };
    if (side_.orderFirst && !periodsInOrder()) return;
    if (optAcc->isChecked() && bcLedger->ListIndex() < 0) {
        message(side_.noLedger);
        bcLedger->setFocus();
        return;
    }
    if (optGrp->isChecked() && bcGroup->ListIndex() < 0) {
        message(side_.noGroup);
        bcGroup->setFocus();
        return;
    }
    if (n <= 0) {
        message(side_.noPeriods);
        ncPeriodNos->setFocus();
        return;
    }
    if (!side_.orderFirst && !periodsInOrder()) return;
    intPeriods = qint16(n);
    if (cboPeriod->currentIndex() < 0) {
        message(QStringLiteral("Invalid period selection."));
        return;
    }
    bytPeriodUnit = quint8(cboPeriod->currentIndex() + 1);
    if (optAgeing->isChecked())
        sbAgeing();
    else if (optBillwiseAgeing->isChecked())
        sbBillwiseAgeing();
}

void AgeingCriteriaWindow::sbAgeing() { run(false); }

void AgeingCriteriaWindow::sbBillwiseAgeing() { run(true); }

void AgeingCriteriaWindow::run(bool billwise) {
    showAgeingReport(this, [this, billwise](const ReportProgress::Tell& tell) {
        const AgeingCriteria c = criteria();
        return billwise ? AgeingReports::billWiseAgeing(gConn, c, tell) : AgeingReports::ageWiseBalance(gConn, c);
    });
}
