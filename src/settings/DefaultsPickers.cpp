#include "settings/DefaultsPickers.h"

#include "core/ui/ComboPick.h"
#include "platform/BCombo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace DefaultsPickers {

namespace {
// The item picked (a name two salesmen have stands for the one chosen).
int shownItem(BCombo* list) { return list->PickedIndex(); }
}  // namespace

void fill(BCombo* list, const QList<CompanyDefaults::Item>& items) {
    list->Clear();
    for (const CompanyDefaults::Item& item : items) {
        list->AddItem(item.text);
        list->setItemText(list->NewIndex(), item.key);
    }
}

void selectKey(BCombo* list, const std::optional<QString>& code) {
    if (!code) return;
    const int index = list->ItemTextIndex(*code);
    if (index >= 0) list->setListIndex(index);
}

void fillLedgers(Connection& conn, BCombo* cash, BCombo* bank) {
    fill(cash, CompanyDefaults::ledgersUnder(conn, CompanyDefaults::kCashHead));
    fill(bank, CompanyDefaults::ledgersUnder(conn, CompanyDefaults::kBankHead));
    selectKey(cash, CompanyDefaults::stored(conn, QStringLiteral("cash")));
    selectKey(bank, CompanyDefaults::stored(conn, QStringLiteral("bank")));
}

CompanyDefaults::Choice choice(BCombo* cash, BCombo* bank, BCombo* depot, BCombo* salesman, bool automaticStock) {
    CompanyDefaults::Choice c;
    auto key = [](BCombo* list) {
        const int i = shownItem(list);
        return i >= 0 ? list->ItemText(i) : QString();
    };
    c.cash = key(cash);
    c.bank = key(bank);
    if (const int i = shownItem(depot); i >= 0) c.depot = qint16(depot->ItemData(i));
    c.salesman = key(salesman);
    c.automaticStock = automaticStock;
    return c;
}

namespace {
BCombo* picker(QWidget* parent, QGridLayout* grid, const QString& label, const QString& name, const QString& tip) {
    auto* b = new BCombo(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label, parent), row, 0);
    grid->addWidget(b, row, 1);
    return b;
}
}  // namespace

Tabs Tabs::build(QWidget* parent, const QString& stockName, const QString& depotName, const QString& salesmanName) {
    Tabs t;
    t.tabs = new QTabWidget(parent);
    t.tabs->setObjectName(QStringLiteral("SSTab1"));
    auto* accounts = new QWidget(t.tabs);
    auto* accGrid = new QGridLayout(accounts);
    t.cash = picker(accounts, accGrid, QStringLiteral("Cash Account"), QStringLiteral("BcCashAccount"),
                    QStringLiteral("Select a Cash Account"));
    t.bank = picker(accounts, accGrid, QStringLiteral("Bank Account"), QStringLiteral("BcBankAccount"),
                    QStringLiteral("Select a Bank Account"));
    auto* stock = new QWidget(t.tabs);
    auto* stockRow = new QHBoxLayout(stock);
    const QStringList modes = {QStringLiteral("Automatic"), QStringLiteral("Manual")};
    const QStringList tips = {QStringLiteral("Select this to set Automatic closing stock"),
                              QStringLiteral("Select this to set Manual closing stock")};
    for (int i = 0; i < 2; ++i) {
        t.stock[i] = new QRadioButton(modes[i], stock);
        t.stock[i]->setObjectName(stockName);
        t.stock[i]->setProperty("Index", i);
        t.stock[i]->setToolTip(tips[i]);
        stockRow->addWidget(t.stock[i]);
    }
    auto* inventory = new QWidget(t.tabs);
    auto* invGrid = new QGridLayout(inventory);
    t.depot = picker(inventory, invGrid, QStringLiteral("Depot"), depotName, QStringLiteral("Select a Depot"));
    t.salesman =
        picker(inventory, invGrid, QStringLiteral("Salesman"), salesmanName, QStringLiteral("Select a Salesman"));
    // A depot list left blank takes its first depot again.
    QObject::connect(t.depot, &BCombo::LostFocus, t.depot, [depot = t.depot] {
        if (depot->Text().trimmed().isEmpty() && depot->ListCount() > 0) depot->setListIndex(0);
    });
    t.tabs->addTab(accounts, QStringLiteral("Acc&ounts"));
    t.tabs->addTab(stock, QStringLiteral("C&losing Stock"));
    t.tabs->addTab(inventory, QStringLiteral("&Inventory"));
    return t;
}

QList<QWidget*> Tabs::fieldsInView() const {
    switch (tabs->currentIndex()) {
    case 0: return {cash, bank};
    case 1: return {stock[0], stock[1]};
    default:
        if (depot->isEnabled()) return {salesman, depot};
        return {salesman};
    }
}

QList<QWidget*> Tabs::fields() const { return {cash, bank, stock[0], stock[1], depot, salesman}; }

QString Tabs::refusal() const {
    return salesman->NamesSeveral() ? namedTwiceMessage(QStringLiteral("salesman"), salesman->Text()) : QString();
}

CompanyDefaults::Choice Tabs::choice() const {
    return DefaultsPickers::choice(cash, bank, depot, salesman, stock[0]->isChecked());
}

}  // namespace DefaultsPickers
