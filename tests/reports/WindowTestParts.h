#pragma once

// What the report windows' tests share: a stand-in product list, the report
// viewers open, and closing what a case opened.

#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "reports/FrmReport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

// A stand-in for the product look-up list: names and codes from the Product
// table; Show "picks" the name queued in `pick`.
class ProductNames : public ProductLookup {
public:
    explicit ProductNames(Connection& c) : conn_(c) {}
    QString pick;
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override { selected_ = pick; }
    void Hide() override {}
    void AddItem(const QString&, const QString&, const QString&, const QString&, Quantity) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString&, const QString&, const QString&, const QString&, Quantity) override {}
    QVariant GetSelectedCode() override { return GetCode(selected_); }
    QVariant GetSelectedName() override { return selected_.isEmpty() ? QVariant() : QVariant(selected_); }
    QVariant GetCode(const QString& name) override {
        const QVariant v = conn_.scalar(QStringLiteral("SELECT pCode FROM Product WHERE pName = ?"), {name});
        return v.isNull() ? QVariant(QString()) : v;
    }
    QVariant GetName(const QString& code) override {
        const QVariant v = conn_.scalar(QStringLiteral("SELECT pName FROM Product WHERE pCode = ?"), {code});
        return v.isNull() ? QVariant(QString()) : v;
    }
    void MoveMe(int, int, int) override {}

private:
    Connection& conn_;
    QString selected_;
};

// Registers a ProductNames list, made at once (`list` points at it), for the
// guard's life.
class ProductNamesInstalled {
public:
    ProductNamesInstalled(Connection& c, ProductNames*& list) {
        registerLookupLists([&c, &list] { return list = new ProductNames(c); }, {});
        gProductCache();
    }
    ~ProductNamesInstalled() { registerLookupLists({}, {}); }
    ProductNamesInstalled(const ProductNamesInstalled&) = delete;
    ProductNamesInstalled& operator=(const ProductNamesInstalled&) = delete;
};

// The report viewers open now.
inline QList<FrmReport*> shownReports() {
    QList<FrmReport*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<FrmReport*>(w)) out << r;
    return out;
}

inline void pumpEvents() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Shows the window acting under the menu id, noted in `windows` to close it
// after the case.
template <typename W>
W* showUnderMenu(QList<QPointer<QWidget>>& windows, W* w, int menuId) {
    windows.append(w);
    w->setProperty("menuId", menuId);
    w->show();
    w->activateWindow();
    pumpEvents();
    return w;
}

// Closes and deletes the windows a case opened, then every report viewer.
inline void closeWindowsAndReports(QList<QPointer<QWidget>>& windows) {
    for (const QPointer<QWidget>& w : windows)
        if (w) {
            w->close();
            delete w.data();
        }
    windows.clear();
    QList<QPointer<FrmReport>> reports;
    for (FrmReport* r : shownReports()) reports.append(r);
    for (const QPointer<FrmReport>& r : reports) delete r.data();
}
