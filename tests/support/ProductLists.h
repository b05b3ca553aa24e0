#pragma once

#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"

#include <QStringList>

// A product look-up list that shows nothing, picks nothing and knows no
// product: the tests' own lists override what they answer.
class QuietProductList : public ProductLookup {
public:
    // What it answers: nothing.
    QVariant GetSelectedCode() override { return QVariant(); }
    QVariant GetSelectedName() override { return QVariant(); }
    QVariant GetCode(const QString&) override { return QVariant(); }
    QVariant GetName(const QString&) override { return QVariant(); }
    // What it is told: nothing it keeps.
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void AddItem(const QString&, const QString&, const QString&, const QString&, Quantity) override {}
    void UpdateItem(const QString&, const QString&, const QString&, const QString&, Quantity) override {}
    void DeleteItem(const QString&) override {}
    void Show() override {}
    void Hide() override {}
    void MoveMe(int, int, int) override {}
};

// The product list of the voucher windows' tests: names from the Product
// table, no pick; the codes it is told to update noted.
class NotedProductList : public QuietProductList {
public:
    explicit NotedProductList(Connection& c) : conn_(c) {}
    void UpdateItem(const QString& code, const QString&, const QString&, const QString&, Quantity) override {
        updated << code;
    }
    QVariant GetName(const QString& code) override {
        const QVariant v = conn_.scalar(QStringLiteral("SELECT PName FROM Product WHERE PCode = ?"), {code});
        return v.isNull() ? QVariant(QString()) : v;
    }
    QStringList updated;

private:
    Connection& conn_;
};

// A product list of two products, P1 "Paracetamol" and P2 "Zinc Syrup": it
// offers `pick` when shown, and notes in `calls` its showing and each update.
struct PickingProductList : QuietProductList {
    static inline QStringList calls;
    static inline QString pick;
    void Show() override { calls << QStringLiteral("show"); }
    void UpdateItem(const QString& c, const QString&, const QString&, const QString&, Quantity s) override {
        calls << QStringLiteral("update %1 %2").arg(c, s.toString());
    }
    QVariant GetSelectedCode() override { return pick.isEmpty() ? QVariant() : QVariant(pick); }
    QVariant GetSelectedName() override { return pick.isEmpty() ? QVariant() : QVariant(GetName(pick)); }
    QVariant GetName(const QString& code) override {
        if (code == QLatin1String("P1")) return QStringLiteral("Paracetamol");
        if (code == QLatin1String("P2")) return QStringLiteral("Zinc Syrup");
        return QString();
    }
};
