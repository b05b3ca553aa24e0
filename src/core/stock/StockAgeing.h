#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <optional>

class Connection;

// A product's stock on hand split into age periods counted back from today,
// first in, first out: every outflow is taken to consume the oldest stock
// first.
//
// Periods p(0) < p(1) < ... < p(N-1) are whole numbers of a unit; the cut-off
// C(x) is today moved back x days, 7x days or x calendar months (the day kept,
// or the last day of a shorter month). What remains on hand of what arrived up
// to a day D is R(D): the balance B of the Inventory rows up to D (in-columns
// less out-columns), less the outflows after D when B is above 0 and they are;
// else B. Bucket k (k < N) holds the stock that arrived after C(p(k)) and on or
// before C(p(k-1)) (for k = 0 on or before today), the over-age bucket N (only
// when asked for) what arrived on or before C(p(N-1)); without it the oldest
// period has no lower end. The buckets are filled oldest first, each taking
// what R adds over the older buckets, and only when that is above 0.
//
// The ageing's buckets come from `core/stock/StockAgeing` (the balances and outflows at every cut-off in
// one grouped query; `split` fills the buckets oldest first). "As on today" is `platform/Clock`
// (`Clock::today`, held by tests).
namespace StockAgeing {

enum class Unit { Days = 1, Weeks = 2, Months = 3 };

struct Periods {
    QList<int> bounds;  // p(0) ... p(N-1), N from 1 to 6
    Unit unit = Unit::Days;
    bool overAge = false;
};

// Today moved back x units.
QDate cutOff(const QDate& today, int x, Unit unit);

// The days whose R the buckets need, oldest first, with the bucket each one
// fills: the over-age cut-off C(p(N-1)) (bucket N, when asked for), then
// C(p(N-2)) for bucket N-1, ..., C(p(0)) for bucket 1 and today for bucket 0.
struct CutOff {
    QDate day;
    int bucket;
};
QList<CutOff> cutOffs(const Periods& periods, const QDate& today);

struct Buckets {
    QVector<Quantity> amounts;  // N + 1: the periods, then the over-age bucket
    bool any = false;           // some bucket received an amount
};
// The buckets from R at each cut-off of cutOffs (in that order).
Buckets split(const Periods& periods, const QList<Quantity>& remains);
// R(D) from the balance up to D and the outflows after it.
Quantity remaining(Quantity balance, Quantity outflowAfter);

struct Product {
    QString code;
    QString name;
    QString groupCode;
    std::optional<QString> groupName;  // none: the group code names no group
    Buckets buckets;
};

enum class Order { Code, NameThenCode, GroupNameThenName };

// Every product with an Inventory row (any depot, any batch) that meets
// `condition` (on the alias p, Product; a "?" for each of `values`), with its
// buckets, in one query; GroupNameThenName reads only products whose group
// exists. Throws DbException when the query fails.
void stream(Connection& conn, const Periods& periods, const QDate& today, const QString& condition,
            const QVariantList& values, Order order, const std::function<void(Product&&)>& onProduct);

}  // namespace StockAgeing
