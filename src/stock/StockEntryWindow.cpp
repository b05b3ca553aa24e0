#include "stock/StockEntryWindow.h"

#include "core/state/ProgramState.h"
#include "platform/BCombo.h"

#include <QLineEdit>

void clearDepotAndParty(QWidget* depotLabel, BCombo* depot, BCombo* party, QLineEdit* refNo) {
    depot->setVisible(gBlnDepot);
    depotLabel->setVisible(gBlnDepot);
    party->setEnabled(true);
    party->setListIndex(-1);
    party->setText(QString());
    party->setTabStop(true);
    refNo->setEnabled(true);
    refNo->setText(QStringLiteral("0"));
}
