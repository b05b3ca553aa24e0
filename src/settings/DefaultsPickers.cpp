#include "settings/DefaultsPickers.h"

#include "platform/BCombo.h"

namespace DefaultsPickers {

namespace {
int shownItem(BCombo* list) {
    const QString text = list->Text();
    return text.isEmpty() ? -1 : list->ListTextIndex(text);
}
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

}  // namespace DefaultsPickers
