#pragma once

#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"

// The product look-up list for the report windows' tests: names and codes
// from the Product table (of two products of one name, the first by code);
// Show "picks" the name queued in `pick`.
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
        const QVariant v = conn_.scalar(QStringLiteral("SELECT pCode FROM Product WHERE pName = ? ORDER BY pCode"), {name});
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
