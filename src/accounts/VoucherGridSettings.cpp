#include "accounts/VoucherGridSettings.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/ui/ListFilling.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QHash>
#include <QVariant>

const QString kWidthsResetMessage =
    QStringLiteral("Restored column width will be applied to \r\nthe grid when you reopen the form");

const QList<RememberedColumn>& rememberedColumns(const QString& windowName) {
    static const QHash<QString, QList<RememberedColumn>> table = {
        {QStringLiteral("frmCashPay"),
         {{2, QStringLiteral("Account")}, {3, QStringLiteral("Amount")}, {4, QStringLiteral("V Type")},
          {5, QStringLiteral("VNo")}, {6, QStringLiteral("Narration")}, {7, QStringLiteral("Remarks")},
          {9, QStringLiteral("Cheque No")}, {10, QStringLiteral("Cheque Date")}}},
        {QStringLiteral("frmJourEntry"),
         {{2, QStringLiteral("Account")}, {3, QStringLiteral("Debit")}, {4, QStringLiteral("Credit")},
          {5, QStringLiteral("Comment")}}},
        {QStringLiteral("frmJournalPro"),
         {{2, QStringLiteral("Account")}, {3, QStringLiteral("Debit")}, {4, QStringLiteral("Credit")},
          {5, QStringLiteral("Comment")}}},
        {QStringLiteral("frmDbNote"),
         {{2, QStringLiteral("Account")}, {3, QStringLiteral("Amount")}, {4, QStringLiteral("Comment")}}},
        {QStringLiteral("frmCrNote"),
         {{2, QStringLiteral("Account")}, {3, QStringLiteral("Amount")}, {4, QStringLiteral("Comment")}}},
    };
    static const QList<RememberedColumn> none;
    const QString name = windowName == QLatin1String("frmCashRcpt") ? QStringLiteral("frmCashPay") : windowName;
    const auto it = table.constFind(name);
    return it == table.constEnd() ? none : *it;
}

QString widthSection(const QString& windowName, const QString& transType) {
    static const QHash<QString, QString> own = {
        {QStringLiteral("frmJourEntry"), QStringLiteral("Journal Entry")},
        {QStringLiteral("frmJournalPro"), QStringLiteral("Journal Proper")},
        {QStringLiteral("frmDbNote"), QStringLiteral("Debit Note")},
        {QStringLiteral("frmCrNote"), QStringLiteral("Credit Note")},
    };
    return own.value(windowName, transType) + QStringLiteral("\\ColWidths");
}

void restoreGridWidths(FlexGrid& grid, const QString& section, const QList<RememberedColumn>& columns) {
    for (const RememberedColumn& c : columns) {
        const int w = Twips::whole(GiveColWidth(section, c.key));
        if (w != 0) grid.setColWidth(c.col, w);
    }
}

void saveGridWidths(const FlexGrid& grid, const QString& section, const QList<RememberedColumn>& columns) {
    for (const RememberedColumn& c : columns) sbSaveColWidths(section, c.key, grid.ColWidthSet(c.col));
}

void resetGridWidths(const QString& section, const QList<RememberedColumn>& columns) {
    for (const RememberedColumn& c : columns) sbSaveColWidths(section, c.key, 0);
}

