#pragma once

#include "support/TestDatabase.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>

class FlexGrid;
class frmnewsales;

// A company database per suite that is also gConn, the built-in administrator
// logged in, message boxes recorded and answered by the test (Yes/Ok when no
// answer is queued), and the windows a test opened closed after it.
class SalesDbTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static QVariant value(const QString& sql, const QVariantList& params = {});
    static void exec(const QString& sql, const QVariantList& params = {});
    // A product and its batches: code, name, then per batch its code, expiry,
    // salesrate, salesrate2, MRP, PTR, cf, packing (empty: NULL) and stock.
    struct Batch {
        QString code;
        QDate expiry;
        QString salesRate, salesRate2, mrp, ptr;
        int cf = 1;
        QString packing;
        QString stock = QStringLiteral("0");
    };
    static void addProduct(const QString& code, const QString& name, const QList<Batch>& batches);
    static void emptyProducts();
    static void pump();
    // A key pressed on the control, the events it causes run.
    static void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    // Goes to a cell of the grid; on the current cell, a mouse click (which opens its editor again).
    static void clickCell(FlexGrid* grid, int row, int col);
    // The sales window of that mode ("SI", "SR", "PS") shown and activated as
    // its menu item opens it; closed after the case.
    frmnewsales* openSalesWindow(const QString& type = QStringLiteral("SI"), int menuId = 22);

    QStringList messages;
    std::deque<int> answers;
    QList<QPointer<QWidget>> windows;
};
