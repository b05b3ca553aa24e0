#pragma once

#include "settings/CompanyDefaults.h"

#include <optional>

class BCombo;
class Connection;

// The pick lists of the company defaults, as the settings window's defaults
// page and the default settings window show them.
namespace DefaultsPickers {

// Empties the list and adds the items (text shown, key as ItemText).
void fill(BCombo* list, const QList<CompanyDefaults::Item>& items);
// Selects the item whose key is the code; nothing when there is no code.
void selectKey(BCombo* list, const std::optional<QString>& code);
// The cash and bank lists filled and their stored ledgers selected.
void fillLedgers(Connection& conn, BCombo* cash, BCombo* bank);
// The choices the lists show: each list's key (the depot's number) of the item
// whose text it shows; empty (no depot) when it shows no text.
CompanyDefaults::Choice choice(BCombo* cash, BCombo* bank, BCombo* depot, BCombo* salesman, bool automaticStock);

}  // namespace DefaultsPickers
