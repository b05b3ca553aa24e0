#include "stock/StockEntryWindow.h"

#include "core/controls/NumericText.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "platform/BCombo.h"

#include <QLabel>
#include <QLineEdit>

void showGrandTotal(QLabel* grandTotal, const QLabel* itemsTotal, const NumericText* cashDisc, const Money& adds) {
    using namespace EntryTexts;
    grandTotal->setText(formatted(moneyOf(itemsTotal->text()) - moneyOf(cashDisc->Text()) + adds));
}

void clearDepotAndParty(QWidget* depotLabel, BCombo* depot, BCombo* party, QLineEdit* refNo) {
    depot->setVisible(gBlnDepot);
    depotLabel->setVisible(gBlnDepot);
    depot->setTabStop(true);
    party->setEnabled(true);
    party->setListIndex(-1);
    party->setText(QString());
    party->setTabStop(true);
    refNo->setEnabled(true);
    refNo->setText(QStringLiteral("0"));
}
