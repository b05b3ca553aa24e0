#include "accounts/frmGL.h"
#include "platform/Clock.h"

#include "core/ui/NamedControls.h"
#include "accounts/LedgerStatement.h"
#include "core/books/LedgerBalances.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <functional>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace {

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

frmGL::frmGL(QWidget* parent) : CriteriaWindow("frmGL", QStringLiteral("Ledger"), parent) {

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optAll = namedOption(Frame1, "optAll", QStringLiteral("All"), QStringLiteral("Select to view all ledger report"));
    optGroup = namedOption(Frame1, "optGroup", QStringLiteral("Account Group"),
                      QStringLiteral("Select to view account group report"));
    optLedger = namedOption(Frame1, "optLedger", QStringLiteral("Ledger"), QStringLiteral("Select to view ledger report"));
    txtLedger = new QLineEdit(this);
    txtLedger->setObjectName(QStringLiteral("txtLedger"));
    txtLedger->setToolTip(QStringLiteral("Select an account for ledger wise report"));
    cmdBrowse = namedButton(this, "cmdBrowse", QStringLiteral("F2"), QString());
    cmdBrowse->setFocusPolicy(Qt::NoFocus);
    bcGroup = new BCombo(this);
    bcGroup->setObjectName(QStringLiteral("bcGroup"));
    bcGroup->setToolTip(QStringLiteral("Select account group for group wise report"));
    bcGroup->setEnabled(false);
    stPeriod = new PeriodTabs(this);
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stPeriod->setShowButton(cmdShow);

    auto* options = new QHBoxLayout(Frame1);
    for (QRadioButton* o : {optAll, optGroup, optLedger}) options->addWidget(o);
    auto* grid = new QGridLayout;
    grid->addWidget(Frame1, 0, 0, 1, 3);
    grid->addWidget(txtLedger, 1, 0, 1, 2);
    grid->addWidget(cmdBrowse, 1, 2);
    grid->addWidget(bcGroup, 2, 0, 1, 3);
    grid->addWidget(stPeriod, 3, 0, 1, 3);
    stack({grid, rightButtonRow({cmdShow, cmdClose})});
    const QList<QWidget*> order{optAll, optGroup, optLedger, txtLedger, bcGroup, stPeriod, cmdShow, cmdClose};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    connect(optAll, &QRadioButton::toggled, this, [this] { optionChosen(); });
    connect(optGroup, &QRadioButton::toggled, this, [this] { optionChosen(); });
    connect(optLedger, &QRadioButton::toggled, this, [this] { optionChosen(); });
    connect(cmdBrowse, &QPushButton::clicked, this, &frmGL::cmdBrowse_Click);
    connect(cmdShow, &QPushButton::clicked, this, &frmGL::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(bcGroup, &BCombo::Validate, this, [this](bool&) { groupPicked(); });
    connect(bcGroup, &BCombo::KeyPress, this, [this](int& ascii) {
        if (ascii != 13) return;
        ascii = 0;
        if (groupPicked()) stPeriod->setFocus();
    });
    // The window sees keys before its controls (F2, Enter on the options and the ledger box).
    qApp->installEventFilter(this);
}

void frmGL::load() {
    stPeriod->setDefaults(Clock::today());
    sbFillGroups();
    optLedger->setChecked(true);
    optionChosen();
}

void frmGL::sbFillGroups() {
    bcGroup->Clear();
    try {
        for (Recordset rs = gConn.openRecordset(
                 QStringLiteral("select HeadCode,HeadName from AccountHead order by HeadName"));
             !rs.eof(); rs.moveNext()) {
            bcGroup->AddItem(rs.value(1).toString());
            bcGroup->setItemData(bcGroup->NewIndex(), rs.value(0).toInt());
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmGL::optionChosen() {
    const bool ledger = optLedger->isChecked(), group = optGroup->isChecked();
    txtLedger->setEnabled(ledger);
    txtLedger->setFocusPolicy(ledger ? Qt::StrongFocus : Qt::NoFocus);
    cmdBrowse->setEnabled(ledger);
    bcGroup->setEnabled(group);
    bcGroup->setTabStop(group);
}

bool frmGL::groupPicked() {
    if (bcGroup->ListIndex() < 0) {
        const int i = bcGroup->ListTextIndex(bcGroup->Text().trimmed());
        if (i >= 0) bcGroup->setListIndex(i);
    }
    if (bcGroup->ListIndex() >= 0) return true;
    bcGroup->setText(QString());
    return false;
}

bool frmGL::eventFilter(QObject* watched, QEvent* event) {
    // The group list wakes as soon as its option takes the focus, before it is chosen.
    if (event->type() == QEvent::FocusIn && watched == optGroup) bcGroup->setEnabled(true);
    if (event->type() != QEvent::KeyPress || !isActiveWindow()) return CriteriaWindow::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this) return CriteriaWindow::eventFilter(watched, event);
    const auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_F2) {
        if (cmdBrowse->isEnabled()) cmdBrowse_Click();
        return true;
    }
    if (isEnter(k) && (w == optAll || w == optGroup || w == optLedger || w == txtLedger)) {
        sbSendTab();
        return true;
    }
    // Any other key in the ledger box opens the ledger list (typing goes on as
    // usual while the program runs without one).
    if (w == txtLedger && gLedgerCache() && !isEnter(k) && k->key() != Qt::Key_Alt && k->key() != Qt::Key_Tab &&
        k->key() != Qt::Key_Backtab && !(k->modifiers() & Qt::AltModifier)) {
        openLedgerList(false);
        return true;
    }
    return CriteriaWindow::eventFilter(watched, event);
}

void frmGL::cmdBrowse_Click() { openLedgerList(true); }

void frmGL::openLedgerList(bool withBalances) {
    AccountLookup* list = gLedgerCache();
    if (!list) return;
    try {
        if (withBalances) list->Loaditems(QStringLiteral("AccountLedger"), QStringLiteral("LedCode"),
                                          QStringLiteral("LedName"));
        list->MoveMe(int(GiveCellLeft(txtLedger)), int(GiveCellTop(txtLedger)), 1500);
        if (withBalances) list->showBalance();
        else list->Show();
        const QVariant name = list->GetSelectedName();
        txtLedger->setText(name.isNull() ? QString() : name.toString());
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmGL::cmdShow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    Screen::setMousePointer(Screen::vbHourglass);
    QString ledCode;
    if (optLedger->isChecked()) {
        const QString name = txtLedger->text().trimmed();
        if (!name.isEmpty() && IsLedName(gConn, name)) {
            try {
                ledCode = gConn.scalar(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE TRIM(LedName) = ? "
                                                      "ORDER BY LedCode LIMIT 1"),
                                       {name})
                              .toString();
            } catch (const std::exception& e) {
                message(errorText(e));
                return;
            }
        }
        if (ledCode.isEmpty()) {
            message(QStringLiteral("Invalid Account Ledger entry"));
            if (txtLedger->isEnabled() && txtLedger->isVisible()) txtLedger->setFocus();
            return;
        }
    } else if (optGroup->isChecked() && !groupPicked()) {
        message(QStringLiteral("Invalid Account Group entry"));
        bcGroup->setFocus();
        return;
    }
    const std::optional<ReportPeriod> period = stPeriod->take();
    if (!period) return;

    try {
        BookLayout layout;
        layout.captions = LedgerStatement::kCaptions;
        layout.alignments = LedgerStatement::kAlignments;
        std::function<QList<BookRow>(const ReportProgress::Tell&)> build;
        if (optLedger->isChecked()) {
            layout.reportId = 1;
            layout.title = QStringLiteral("Ledger Report of ") + txtLedger->text() + period->phrase;
            layout.widths = LedgerStatement::kOneWidths;
            layout.paperWidth = 12500;
            build = [&](const ReportProgress::Tell& tell) {
                return LedgerStatement::oneLedger(gConn, ledCode, period->from, period->to, tell);
            };
        } else {
            const bool all = optAll->isChecked();
            layout.reportId = all ? 1 : 2;
            layout.title = all ? QStringLiteral("Ledger Report of All Ledgers ") + period->phrase
                               : QStringLiteral("Ledgers Report of Groups Under ") + bcGroup->Text() + period->phrase;
            layout.widths = LedgerStatement::kManyWidths;
            layout.maximised = true;
            QList<qint16> heads;
            if (!all) heads = clsAccount(gConn).headTree(qint16(bcGroup->ItemData(bcGroup->ListIndex())));
            build = [&, heads, all](const ReportProgress::Tell& tell) {
                return LedgerStatement::manyLedgers(gConn, heads, all, period->from, period->to, nullptr, tell);
            };
        }
        // The viewer's loading label tells how far the lines have come.
        showBookTelling(this, gConn, layout, build);
        Screen::setMousePointer(Screen::vbDefault);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}
