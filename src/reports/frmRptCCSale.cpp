#include "reports/frmRptCCSale.h"

#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/PeriodTabs.h"
#include "reports/ReportRun.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>


namespace {

// Sundry Debtors, and the bank accounts' group.
constexpr qint16 kDebtors = 9;
constexpr qint16 kBanks = 10;

// One pair of options ("All" and "Single") and the list the second one opens.
QGroupBox* pair(QWidget* parent, QRadioButton*& all, const char* allName, const char* allText, const char* allTip,
                QRadioButton*& single, const char* singleName, const char* singleText, const char* singleTip,
                BCombo*& list, const char* listName, const char* listTip) {
    auto* box = new QGroupBox(parent);
    all = namedOption(box, allName, QString::fromLatin1(allText), QString::fromLatin1(allTip));
    single = namedOption(box, singleName, QString::fromLatin1(singleText), QString::fromLatin1(singleTip));
    list = namedPickList(box, listName, QString::fromLatin1(listTip));
    auto* g = new QGridLayout(box);
    g->addWidget(all, 0, 0);
    g->addWidget(single, 1, 0);
    g->addWidget(list, 1, 1);
    g->setColumnStretch(1, 1);
    all->setChecked(true);
    return box;
}

} // namespace

frmRptCCSale::frmRptCCSale(QWidget* parent)
    : CriteriaWindow("frmRptCCSale", QStringLiteral("Credit Card Sales"), parent) {
    sstCCSale = new QTabWidget(this);
    sstCCSale->setObjectName(QStringLiteral("sstCCSale"));
    auto* byType = new QWidget(sstCCSale);
    auto* t0 = new QVBoxLayout(byType);
    t0->addWidget(pair(byType, optAllCType, "optAllCType", "All Card Types", "Select to view all card types report",
                       optSingCType, "optSingCType", "Single Card Type", "Select to view single card type report",
                       bcCCType, "bcCCType", "Select card type"));
    t0->addWidget(pair(byType, optAllParty, "optAllParty", "All Parties", "Select to view all parties report",
                       optSingParty, "optSingParty", "Single Party", "Select to view single party report", bcParty,
                       "bcParty", "Select a party"));
    auto* byAccount = new QWidget(sstCCSale);
    auto* t1 = new QVBoxLayout(byAccount);
    t1->addWidget(pair(byAccount, optAllBank, "optAllBank", "All Banks", "Select to view all banks report", optSingBank,
                       "optSingBank", "Single Bank", "Select to view single bank report", bcBank, "bcBank",
                       "Select a bank"));
    t1->addWidget(pair(byAccount, optAllPartyB, "optAllPartyB", "All Parties", "Select to view all parties account",
                       optSingPartyB, "optSingPartyB", "Single Party", "Select a single party report", bcPartyB,
                       "bcPartyB", "Select a party"));
    sstCCSale->addTab(byType, QStringLiteral("By Card &Type"));
    sstCCSale->addTab(byAccount, QStringLiteral("By &Account"));

    const PeriodFrame period = periodFrame(QStringLiteral("Select from date"), QStringLiteral("Select to date"), true);
    fraPeriod = period.frame;

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("&Close"), QStringLiteral("Close the form (Alt+L)"));
    stack({sstCCSale, fraPeriod, buttonRow({cmdShow, cmdClose})});

    tabChain({sstCCSale, optAllCType, optSingCType, bcCCType, optAllParty, optSingParty, bcParty, optAllBank,
              optSingBank, bcBank, optAllPartyB, optSingPartyB, bcPartyB, dtpPeriodFrom, dtpPeriodTo, cmdShow,
              cmdClose});

    // Each list is on exactly while its "Single" option is chosen; it keeps its choice.
    for (QRadioButton* o : {optAllCType, optSingCType, optAllParty, optSingParty, optAllBank, optSingBank, optAllPartyB,
                            optSingPartyB})
        connect(o, &QRadioButton::toggled, this, [this] { tabChosen(); });
    connect(sstCCSale, &QTabWidget::currentChanged, this, [this] { tabChosen(); });
    takeTypedEntries({bcCCType, bcParty, bcBank, bcPartyB});
    keepTypedInPeriod({dtpPeriodFrom, dtpPeriodTo});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptCCSale::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    tabChosen();
    watchKeys(cmdClose);
}

void frmRptCCSale::load() {
    sbLoadCombos();
    sstCCSale->setCurrentIndex(0);
    dtpPeriodFrom->setValue(gPeriodFrom.isValid() ? gPeriodFrom : QDate::currentDate());
    dtpPeriodTo->setValue(PeriodDates::clamp(QDate::currentDate()));
    tabChosen();
}

void frmRptCCSale::sbLoadCombos() {
    bcCCType->Clear();
    for (const CardSalesReport::CardType& t : CardSalesReport::cardTypes()) {
        bcCCType->AddItem(QString::fromLatin1(t.listText));
        bcCCType->setItemText(bcCCType->NewIndex(), QString::fromLatin1(t.code));
    }
    attempt([&] {
        // The customers: the ledgers of Sundry Debtors and every group below it.
        CriteriaControls::fillLedgers(gConn, bcParty, clsAccount(gConn).headTree(kDebtors));
        bcPartyB->Clear();
        for (int i = 0; i < bcParty->ListCount(); ++i) {
            bcPartyB->AddItem(bcParty->List(i));
            bcPartyB->setItemText(bcPartyB->NewIndex(), bcParty->ItemText(i));
        }
        // The merchant bank accounts.
        bcBank->Clear();
        for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT LedCode, LedName FROM AccountLedger "
                                                               "WHERE HeadCode = ? AND FLAG = 1 ORDER BY LedName"),
                                                {int(kBanks)});
             !rs.eof(); rs.moveNext()) {
            bcBank->AddItem(rs.text(QStringLiteral("LedName")).trimmed());
            bcBank->setItemText(bcBank->NewIndex(), rs.text(QStringLiteral("LedCode")).trimmed());
        }
    });
}

void frmRptCCSale::tabChosen() {
    // Only the shown tab takes part: of each pair the chosen option is a tab
    // stop, and the list while its "Single" option is chosen.
    const bool first = sstCCSale->currentIndex() == 0;
    const struct {
        QRadioButton* all;
        QRadioButton* single;
        BCombo* list;
        bool shown;
    } pairs[] = {{optAllCType, optSingCType, bcCCType, first},
                 {optAllParty, optSingParty, bcParty, first},
                 {optAllBank, optSingBank, bcBank, !first},
                 {optAllPartyB, optSingPartyB, bcPartyB, !first}};
    for (const auto& p : pairs) {
        for (QRadioButton* o : {p.all, p.single})
            o->setFocusPolicy(p.shown && o->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        p.list->setEnabled(p.single->isChecked());
        p.list->setTabStop(p.shown && p.list->isEnabled());
    }
}

void frmRptCCSale::refuse(const QString& text, QWidget* focus) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, kProductName, this);
    if (focus && focus->isEnabled()) focus->setFocus();
}

void frmRptCCSale::cmdshow_Click() {
    if (!holdsButtonRight(this, QLatin1Char('H'), kProductName)) return;
    CardSalesReport::Criteria c;
    c.byAccount = sstCCSale->currentIndex() == 1;
    const auto code = [](BCombo* list) { return list->ItemText(list->ListIndex()); };
    if (!c.byAccount) {
        if (optSingCType->isChecked() && bcCCType->ListIndex() < 0) return refuse(QStringLiteral("Select CardType"), bcCCType);
        if (optSingParty->isChecked() && bcParty->ListIndex() < 0) return refuse(QStringLiteral("Select Party"), bcParty);
        if (optSingCType->isChecked()) {
            c.cardType = code(bcCCType);
            c.cardTypeName = bcCCType->Text();
        }
        if (optSingParty->isChecked()) c.party = code(bcParty);
    } else {
        if (optSingBank->isChecked() && bcBank->ListIndex() < 0) return refuse(QStringLiteral("Select Bank Account"), bcBank);
        if (optSingPartyB->isChecked() && bcPartyB->ListIndex() < 0) return refuse(QStringLiteral("Select Party"), bcPartyB);
        if (optSingBank->isChecked()) {
            c.bank = code(bcBank);
            c.bankName = bcBank->Text();
        }
        if (optSingPartyB->isChecked()) c.party = code(bcPartyB);
    }
    c.singlePartyOnAccountTab = optSingPartyB->isChecked();
    c.from = dtpPeriodFrom->Value();
    c.to = dtpPeriodTo->Value();
    if (c.from > c.to) return refuse(QStringLiteral("From date should be less than To date."), dtpPeriodFrom);
    last_ = c;

    RegisterReport report;
    const bool built = attempt([&] {
        Screen::setMousePointer(Screen::vbHourglass);
        report = CardSalesReport::build(gConn, c);
    });
    if (!built) return;
    if (report.rows.isEmpty()) return refuse(QStringLiteral("No record."), nullptr);
    runReport(this, [&report] { return report; });
}
