#include "reports/RegisterPages.h"

#include "core/books/clsAccount.h"
#include "core/numbers/Conversions.h"
#include "core/ui/NamedControls.h"
#include "platform/BCombo.h"
#include "reports/CriteriaControls.h"
#include "reports/CriteriaWindow.h"
#include "reports/PeriodTabs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace RegisterPages {

namespace {

QGroupBox* frame(QWidget* parent, const char* name) {
    auto* f = new QGroupBox(parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

QString chosenCode(const BCombo* list) { return list->ItemText(list->ListIndex()); }

} // namespace

Bills bills(QWidget* parent, const char* name, const QString& existingTip, const QString& cancelledTip) {
    Bills b;
    b.frame = frame(parent, name);
    b.existing = namedOption(b.frame, "optBills", QStringLiteral("Existing Bills"), existingTip);
    b.cancelled = namedOption(b.frame, "optCancelled", QStringLiteral("Cancelled Bills"), cancelledTip);
    auto* row = new QHBoxLayout(b.frame);
    row->addWidget(b.existing);
    row->addWidget(b.cancelled);
    return b;
}

Summary summary(QWidget* tabs, const QString& dayTip, const QString& billTip, bool billFirst) {
    Summary s;
    s.page = frame(tabs, "fraSummary");
    s.day = namedOption(s.page, "optDaySummary", QStringLiteral("Day wise Summary"), dayTip);
    s.bill = namedOption(s.page, "optBillSummary", QStringLiteral("Bill wise Summary"), billTip);
    s.day->setChecked(true);
    auto* column = new QVBoxLayout(s.page);
    column->addWidget(billFirst ? s.bill : s.day);
    column->addWidget(billFirst ? s.day : s.bill);
    column->addStretch();
    return s;
}

Voucher voucher(QWidget* tabs, const char* boxName, const QString& allTip, const QString& singleTip) {
    Voucher v;
    v.page = frame(tabs, "fraVno");
    const CriteriaWindow::NumberChoice number =
        CriteriaWindow::numberChoice(v.page, boxName, allTip, singleTip, QStringLiteral("Enter voucher No"));
    v.all = number.all;
    v.single = number.single;
    v.box = number.box;
    v.grid = number.grid;
    return v;
}

Product product(QWidget* tabs, const ProductTexts& texts, bool label, bool stretched) {
    Product p;
    p.page = frame(tabs, "fraProduct");
    p.all = namedOption(p.page, "optProdAll", QStringLiteral("All"), texts.allTip);
    p.single = namedOption(p.page, "optProdSingle", QStringLiteral("Single"), texts.singleTip);
    p.box = namedLineEdit(p.page, "txtProduct", 100, QStringLiteral("Select a product (F2)"));
    p.browse = namedButton(p.page, "cmdBrowse", QStringLiteral("F2"), QString());
    p.browse->setFocusPolicy(Qt::NoFocus);
    if (label) p.label = namedLabel(p.page, "lblProduct", QString());
    p.group = namedOption(p.page, "optGroup", texts.groupCaption, texts.groupTip);
    p.groups = namedPickList(p.page, "bnPGroup", QStringLiteral("Select a product group"));
    auto* grid = new QGridLayout(p.page);
    grid->addWidget(p.all, 0, 0);
    grid->addWidget(p.single, 1, 0);
    grid->addWidget(p.box, 1, 1);
    grid->addWidget(p.browse, 1, 2);
    if (p.label) grid->addWidget(p.label, 1, 3);
    grid->addWidget(p.group, 2, 0);
    grid->addWidget(p.groups, 2, 1, 1, 2);
    if (stretched) grid->setColumnStretch(1, 1);
    return p;
}

void Product::enableChosen() const {
    const bool one = single->isChecked();
    box->setEnabled(one);
    browse->setEnabled(one);
    groups->setEnabled(group->isChecked());
}

Party party(QWidget* tabs, const char* cashList, const PartyTexts& texts, bool stretched) {
    Party p;
    p.page = new QWidget(tabs);
    auto* lists = frame(p.page, "fraParty1");
    p.group = namedOption(lists, "Option1", QStringLiteral("Group"), texts.groupTip);
    p.party = namedOption(lists, "Option2", QStringLiteral("Party"), texts.partyTip);
    p.cash = namedOption(lists, "Option3", texts.cashCaption, texts.cashTip);
    p.groups = namedPickList(lists, "bcGroup", QStringLiteral("Select an account group"));
    p.parties = namedPickList(lists, "bcParty", QStringLiteral("Select a party"));
    p.cashList = namedPickList(lists, cashList, QStringLiteral("Select an account"));
    auto* grid = new QGridLayout(lists);
    grid->addWidget(p.group, 0, 0);
    grid->addWidget(p.groups, 0, 1);
    grid->addWidget(p.party, 1, 0);
    grid->addWidget(p.parties, 1, 1);
    grid->addWidget(p.cash, 2, 0);
    grid->addWidget(p.cashList, 2, 1);
    if (stretched) grid->setColumnStretch(1, 1);
    auto* kind = frame(p.page, "fraParty2");
    p.summary = namedOption(kind, "optPartySum", QStringLiteral("Summary"), texts.summaryTip);
    p.detail = namedOption(kind, "optPartyDet", QStringLiteral("Detail"), texts.detailTip);
    p.summary->setChecked(true);
    auto* column = new QVBoxLayout(kind);
    column->addWidget(p.summary);
    column->addWidget(p.detail);
    if (stretched) column->addStretch();
    auto* row = new QHBoxLayout(p.page);
    row->addWidget(lists, 3);
    row->addWidget(kind, 1);
    return p;
}

void addPages(QTabWidget* tabs, QWidget* summary, QWidget* voucher, QWidget* product, QWidget* party) {
    tabs->addTab(summary, QStringLiteral("S&ummary"));
    tabs->addTab(voucher, QStringLiteral("&Voucher No"));
    tabs->addTab(product, QStringLiteral("&Product"));
    tabs->addTab(party, QStringLiteral("Par&ty"));
}

bool readPeriod(PeriodTabs* tabs, ReportFilters& f, QString& heading) {
    const std::optional<ReportPeriod> period = tabs->take();
    if (!period) return false;
    f.from = period->from;
    f.to = period->to;
    heading += period->phrase;
    return true;
}

std::optional<Refusal> readVoucher(QLineEdit* box, ReportFilters& f) {
    const qint32 n = qint32(Val(box->text()));
    if (n == 0) return Refusal{QStringLiteral("Enter a valid Voucher number"), box};
    f.voucherNo = n;
    return std::nullopt;
}

std::optional<Refusal> readProduct(Connection& conn, const Product& page, ReportFilters& f, QString& name) {
    if (page.single->isChecked()) {
        if (page.box->text().isEmpty()) return Refusal{QStringLiteral("Select a product"), page.box};
        name = page.box->text();
        f.product = CriteriaControls::productCode(conn, name);
    } else if (page.group->isChecked()) {
        if (page.groups->ListIndex() < 0) return Refusal{QStringLiteral("Select a group"), page.groups};
        name = page.groups->Text();
        f.productGroup = chosenCode(page.groups);
    }
    return std::nullopt;
}

std::optional<Refusal> readPartyList(Connection& conn, const Party& page, ReportFilters& f, QString& name,
                                     const QString& partyMissing) {
    if (page.group->isChecked()) {
        if (page.groups->ListIndex() < 0) return Refusal{QStringLiteral("Select a group"), page.groups};
        f.party = ReportFilters::PartyChoice::Group;
        f.partyHeads = clsAccount(conn).headTree(qint16(page.groups->ItemData(page.groups->ListIndex())));
        name = page.groups->Text();
    } else {
        if (page.parties->ListIndex() < 0) return Refusal{partyMissing, page.parties};
        f.party = ReportFilters::PartyChoice::Ledger;
        f.partyLedger = chosenCode(page.parties);
        name = page.parties->Text();
    }
    return std::nullopt;
}

} // namespace RegisterPages
