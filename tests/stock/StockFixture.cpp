#include "StockFixture.h"
#include "support/BooksCheck.h"

#include "core/controls/NumericText.h"
#include "core/state/ProgramState.h"
#include "core/ui/VoucherEntryWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

void StockDbTest::SetUp() {
    ProgramCompanyDbTest::SetUp();
    for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger", "ProductBatch",
                          "Product", "Manufacturer"})
        conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    restartRunningCodes(conn());
    BooksCheck::standRunningBalances(conn());
    conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName IN ('DG', 'EX', 'SH')"));
    conn().execute(QStringLiteral("INSERT INTO Manufacturer (ManfCode, ManfName) VALUES ('M1', 'Acme Labs')"));
    conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, manfcode, stock) VALUES "
                                  "('P1', 'Paracetamol', 'G1', 'M1', 200), ('P2', 'Zinc Syrup', 'G1', NULL, 100)"));
    conn().execute(QStringLiteral(
        "INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, salesrate, cf, Stock, barcode) VALUES "
        "('P1', 'B1', '2028-06-30', 10, 12.5, 1, 100, 555), ('P1', 'B2', '2027-01-31', 4, 6, 1, 100, NULL), "
        "('P2', 'Z1', '2028-03-31', 150, 200, 10, 100, 777)"));
    BooksCheck::standOpeningStock(conn());
    gDefaultDepot = 1;
    gDecimalPlaces = 3;
}

QVariant StockDbTest::value(const QString& sql, const QVariantList& params) { return conn().scalar(sql, params); }

QString StockDbTest::stockOf(const QString& product, const QString& batch) {
    return text(QStringLiteral("SELECT CONCAT(p.stock + 0, '|', b.Stock + 0) FROM Product p JOIN ProductBatch b "
                               "ON b.pcode = p.pCode WHERE p.pCode = ? AND b.batchcode = ?"),
                {product, batch});
}

QString StockDbTest::movedIn(const QString& column, const QString& product, const QString& batch) {
    return text(QStringLiteral("SELECT COALESCE(SUM(%1), 0) + 0 FROM Inventory WHERE PCode = ? AND BatchCode = ?")
                    .arg(Connection::quoteIdentifier(column)),
                {product, batch});
}

void StockDbTest::holdOpeningStock(const QString& product, const QString& batch, const QString& units) {
    conn().execute(QStringLiteral("UPDATE Inventory SET OS = ? WHERE PCode = ? AND BatchCode = ?"),
                   {units, product, batch});
    BooksCheck::standRunningStock(conn());
}

void resetInternalVouchers(Connection& conn) {
    conn.execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName IN ('II', 'IR')"));
    conn.execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES "
                                "('DepotIssue', 4, 'TTD'), ('DepotReceipt', 4, 'TFD') "
                                "ON DUPLICATE KEY UPDATE ParamType = 4, ParamValue = VALUES(ParamValue)"));
    conn.execute(QStringLiteral("UPDATE AccountLedger SET Balance = 0"));
}

RecalledDocument recalledStockVoucher(const char* what, std::function<VoucherEntryWindow*()> reopen,
                                      std::function<void()> enterAndSave, std::function<QStringList()> shown,
                                      QStringList& boxes) {
    const auto recall = [reopen] {
        VoucherEntryWindow* w = reopen();
        QLineEdit* number = w->findChild<NumericText*>(QStringLiteral("txtBillNo"))->findChild<QLineEdit*>();
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("1"));
        QTest::keyClick(number, Qt::Key_Return);
        return w;
    };
    return {what, std::move(enterAndSave),
            [recall, shown] { return recall()->isNewVoucher() ? QStringList() : shown(); },
            [recall, &boxes] {
                VoucherEntryWindow* w = recall();
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdedit")), Qt::LeftButton);
                boxes.clear();
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
                EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('/')).toStdString();
            }};
}
