#pragma once

#include "masters/ProductRules.h"
#include "support/TestDatabase.h"

#include "core/db/Connection.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <initializer_list>

// A company database per suite that is also gConn, the built-in administrator
// logged in (so every right is held), message boxes recorded and answered by the
// test (Yes/Ok when no answer is queued), and windows made by a test closed
// after it.
class MastersDbTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in as an employee who holds no right (the rights hooks are not
    // installed, so only the built-in administrator holds any).
    static void loginWithoutRights();
    static int count(const QString& sql, const QVariantList& params = {});
    // Empties the tables, in the order given.
    static void emptyTables(std::initializer_list<const char*> tables);
    static QVariant value(const QString& sql, const QVariantList& params = {});
    // Journal entry `vno` as another desk saved it: `ledger` debited with
    // `amount` (credited when it is negative), cash on the other side, and the
    // running balances its lines make.
    static void standJournalEntry(const QString& ledger, const QString& amount, int vno = 1);

    template <typename W>
    W* open(W* w, int menuId) {
        windows_.append(w);
        w->setProperty("menuId", menuId);
        w->show();
        w->activateWindow();
        pump();
        return w;
    }
    static void pump();

    QStringList messages;
    QStringList titles;  // the title each message was given
    QList<int> icons;    // and its icon
    std::deque<int> answers;

private:
    QList<QPointer<QWidget>> windows_;
};

// A complete batch row as the grid holds it: rates 40 / 60 / 50 / 45 / 48, expiry
// Mar/2030, "Strip" for a factor other than 1, else "Single".
inline BatchRow batch(const QString& name, const QString& cf = QStringLiteral("10"),
                      const QString& osS = QStringLiteral("5"), const QString& osP = QStringLiteral("2")) {
    BatchRow r;
    r.batchName = name;
    r.expiry = QStringLiteral("Mar/2030");
    r.purRate = QStringLiteral("40");
    r.mrp = QStringLiteral("60");
    r.sr1 = QStringLiteral("50");
    r.sr2 = QStringLiteral("45");
    r.ptr = QStringLiteral("48");
    r.cf = cf;
    r.packing = cf == QStringLiteral("1") ? QStringLiteral("Single") : QStringLiteral("Strip");
    r.osSingles = osS;
    r.osPacks = osP;
    r.status = QStringLiteral("Existing");
    return r;
}
