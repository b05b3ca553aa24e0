#include "SalesFixture.h"

#include "support/SettledWindows.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"

#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "sales/frmnewsales.h"

#include <QCoreApplication>
#include <QTest>

void SalesDbTest::SetUp() {
    ProgramCompanyDbTest::SetUp();
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    gEscPressed = false;
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.text;
        if (answers.empty()) return r.buttons == MsgBox::YesNo ? int(MsgBox::Yes) : int(MsgBox::Ok);
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
}

void SalesDbTest::TearDown() {
    for (const QPointer<QWidget>& w : windows)
        if (w) {
            w->close();
            delete w.data();
        }
    windows.clear();
    settleWindows();
    MsgBox::setHandler({});
    gEscPressed = false;
    ProgramCompanyDbTest::TearDown();
}

QVariant SalesDbTest::value(const QString& sql, const QVariantList& params) { return conn().scalar(sql, params); }

void SalesDbTest::exec(const QString& sql, const QVariantList& params) { conn().execute(sql, params); }

void SalesDbTest::addProduct(const QString& code, const QString& name, const QList<Batch>& batches) {
    exec(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES (?, ?, 'G1')"), {code, name});
    for (const Batch& b : batches)
        exec(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, salesrate, salesrate2, MRP, PTR, "
                            "cf, Packing, Stock) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {code, b.code, b.expiry, b.salesRate, b.salesRate2, b.mrp, b.ptr, b.cf,
              b.packing.isEmpty() ? QVariant() : QVariant(b.packing), b.stock});
    // The product's running stock is its batches'.
    exec(QStringLiteral("UPDATE product SET stock = (SELECT COALESCE(SUM(Stock), 0) FROM productbatch WHERE pcode = ?) "
                        "WHERE pCode = ?"),
         {code, code});
}

void SalesDbTest::emptyProducts() {
    exec(QStringLiteral("DELETE FROM productbatch"));
    exec(QStringLiteral("DELETE FROM product"));
}

void SalesDbTest::key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers m) {
    QTest::keyClick(target, k, m);
    pump();
}

void SalesDbTest::clickCell(FlexGrid* grid, int row, int col) {
    if (grid->Row() != row || grid->Col() != col) {
        grid->setRow(row);
        grid->setCol(col);
        pump();
        return;
    }
    const QPoint inGrid(Twips::toPixels(grid->CellLeft()) + 4, Twips::toPixels(grid->CellTop()) + 4);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->mapFrom(grid, inGrid));
    pump();
}

void SalesDbTest::pump() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

frmnewsales* SalesDbTest::openSalesWindow(const QString& type, int menuId) {
    auto* w = new frmnewsales;
    windows.append(w);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setProperty("strType", type);
    w->setProperty("menuId", menuId);
    w->show();
    w->activateWindow();
    pump();
    w->Form_Activate();
    return w;
}
