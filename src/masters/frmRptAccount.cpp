#include "masters/frmRptAccount.h"

#include "core/ui/NamedControls.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "masters/AccountLists.h"
#include "masters/AccountReportStart.h"
#include "masters/WindowStart.h"
#include "platform/BCombo.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/FrmReport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

frmRptAccount::frmRptAccount(QWidget* parent)
    : CriteriaWindow("frmRptAccount", QStringLiteral("Account Groups"), parent) {

    optAllGoups = namedOption(this, "optAllGoups", QStringLiteral("All Groups"),
                         QStringLiteral("Select to show all account groups"));
    optGroupsUnder = namedOption(this, "optGroupsUnder", QStringLiteral("Groups Under"),
                            QStringLiteral("Select to show account groups under the selected group"));
    // The scope stands on the window beside the frame of group kinds.
    oneChoice({optAllGoups, optGroupsUnder});
    bcGroups = new BCombo(this);
    bcGroups->setObjectName(QStringLiteral("bcGroups"));
    bcGroups->setToolTip(QStringLiteral("Select group"));
    Frame1 = namedFrame(this, "Frame1");
    namedOptions(Frame1, {{optAll, "optAll", "All", "Select to show both default and user created groups"},
                          {optDefault, "optDefault", "Default", "Select to show only default groups"},
                          {optUserCreated, "optUserCreated", "User Created",
                           "Select to show only User created groups"}});
    Label1 = new QLabel(QStringLiteral("Indent Space"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtIntent = new NumericText(this);
    txtIntent->setObjectName(QStringLiteral("txtIntent"));
    txtIntent->setNoNumberModifiers(true);
    txtIntent->setMaxLength(2);
    txtIntent->setToolTipText(QStringLiteral("Specify how much space needed to indent"));
    cmdOk = namedButton(this, "cmdOk", QStringLiteral("&Show"), QStringLiteral("Click to show Report (Alt+S)"));
    cmdclose =
        namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    auto* kinds = new QHBoxLayout(Frame1);
    for (QRadioButton* o : {optAll, optDefault, optUserCreated})
        kinds->addWidget(o);
    auto* grid = new QGridLayout;
    grid->addWidget(optAllGoups, 0, 0);
    grid->addWidget(optGroupsUnder, 0, 1);
    grid->addWidget(bcGroups, 0, 2);
    grid->addWidget(Frame1, 1, 0, 1, 3);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(txtIntent, 2, 1);
    stack({grid, rightButtonRow({cmdOk, cmdclose})});
    {
        const QList<QWidget*> order{optAllGoups,    optGroupsUnder, bcGroups, optAll,  optDefault,
                                    optUserCreated, txtIntent,      cmdOk,    cmdclose};
        for (int i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
    }

    connect(optAllGoups, &QRadioButton::toggled, this, [this] { scopeChanged(); });
    connect(cmdOk, &QPushButton::clicked, this, &frmRptAccount::cmdOk_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

void frmRptAccount::load() {
    startCatalogueWindow(this, [this](int& code, int shift) { onKey(code, shift); });
    txtIntent->setText(QStringLiteral("4"));
    optAllGoups->setChecked(true);
    optAll->setChecked(true);
    scopeChanged();
    sbFillGroups();
}

void frmRptAccount::onKey(int& code, int shift) {
    if (enterMovesOn(code, {bcGroups, txtIntent, optAllGoups, optGroupsUnder, optAll, optDefault, optUserCreated}))
        return;
    sbKeyNavigate(code, this, shift);
}

void frmRptAccount::scopeChanged() {
    const bool under = optGroupsUnder->isChecked();
    bcGroups->setEnabled(under);
    bcGroups->setTabStop(under);
}

void frmRptAccount::sbFillGroups() {
    bcGroups->Clear();
    try {
        CriteriaControls::fillCodes(gConn, bcGroups, QString::fromLatin1(CriteriaControls::kAccountHeadsSql));
    } catch (const std::exception& e) {
        Screen::setMousePointer(Screen::vbDefault);
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, windowTitle(), this);
    }
}

void frmRptAccount::cmdOk_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    const bool under = optGroupsUnder->isChecked();
    int start = 0;
    QString startName;
    if (under) {
        int i = bcGroups->ListIndex();
        if (i < 0) i = bcGroups->ListTextIndex(bcGroups->Text().trimmed());
        if (bcGroups->Text().trimmed().isEmpty() || i < 0) {
            message(QStringLiteral("Select a group."));
            if (bcGroups->isEnabled()) bcGroups->setFocus();
            return;
        }
        start = bcGroups->ItemText(i).toInt();
        startName = bcGroups->Text().trimmed();
    }
    const bool userCreated = optUserCreated->isChecked();
    const int indent = int(Val(txtIntent->Text()));

    QStringList rows;
    bool empty = false;
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        if (userCreated) {
            rows = AccountLists::userGroups(gConn, start);
            empty = rows.isEmpty();
        } else {
            const AccountLists::Walk w =
                AccountLists::walkGroups(gConn, start, startName, optDefault->isChecked(), indent);
            if (!w.failure.isEmpty())
                MsgBox::show(w.failure, MsgBox::OkOnly | MsgBox::Critical, windowTitle(), this);
            rows = w.rows;
            empty = under ? w.serial <= 2 : rows.isEmpty();
        }
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    if (empty) {
        message(QStringLiteral("No groups Found"));
        return;
    }

    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    addCompanyHeaders(r, kAccountListHead);
    const QString blank;
    if (userCreated) {
        r.SetPageHeader(QStringLiteral("User Created Account Group Master Report") + asOnToday(), 1, 0,
                        ReportColours::kWhite, true, 0);
        r.SetPaperSize(9000, 9000);
        r.SetReportID(gConn, 177, 40, blank);
        r.SetGroupHeader(QStringLiteral("SLNO|Group Name|Parent Group"), QStringLiteral("700|2500|2500"),
                         QStringLiteral("1|1|1"), 0, ReportColours::kLightBlue, true, 8);
    } else {
        r.SetReportID(gConn, 81, 40, blank);
        r.SetPageHeader(QStringLiteral("Account Group Master Report") + asOnToday(), 1, 0,
                        ReportColours::kWhite, true, 0);
        r.SetPaperSize(9000, 9000);
        r.SetGroupHeader(QStringLiteral("SLNO|Group Name"), QStringLiteral("700|8300"), QStringLiteral("1|1"),
                         0, ReportColours::kLightBlue, true, 8);
    }
    for (const QString& row : rows)
        r.SetReportDetail(row, false, 0, 0, false, 0, blank);
    r.ShowReportDetail();
    Screen::setMousePointer(Screen::vbDefault);
}
