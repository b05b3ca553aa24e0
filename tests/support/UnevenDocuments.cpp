#include "UnevenDocuments.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

unsigned chosenSeed() {
    for (const char* name : {"CORVENA_DOCUMENTS_SEED", "CORVENA_TEST_SEED"}) {
        bool ok = false;
        const unsigned fromEnv = qEnvironmentVariable(name).toUInt(&ok);
        if (ok && fromEnv != 0) return fromEnv;
    }
    if (const int shuffled = ::testing::UnitTest::GetInstance()->random_seed(); shuffled > 0)
        return unsigned(shuffled);
    return std::random_device{}() % 99999 + 1;
}

}  // namespace

UnevenDocuments::UnevenDocuments(const QString& kind) : kind_(kind), seed_(chosenSeed()), engine_(seed_) {
    std::printf("%s: documents drawn with seed %u (replay: CORVENA_DOCUMENTS_SEED=%u)\n", qPrintable(kind_), seed_,
                seed_);
    std::fflush(stdout);
}

int UnevenDocuments::documents(int standard) {
    bool ok = false;
    const int fromEnv = qEnvironmentVariable("CORVENA_DOCUMENTS").toInt(&ok);
    return ok && fromEnv > 0 ? fromEnv : standard;
}

int UnevenDocuments::between(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

bool UnevenDocuments::chance(int percent) {
    return between(1, 100) <= percent;
}

Money UnevenDocuments::paise(const Money& lo, const Money& hi) {
    qint64 from = lo.roundedHalfAway(2).raw() / 100;
    qint64 to = hi.roundedHalfAway(2).raw() / 100;
    if (from > to) {
        ADD_FAILURE() << "an amount asked between " << lo.toString(2).toStdString() << " and "
                      << hi.toString(2).toStdString() << ": the bounds the wrong way round\n"
                      << document().toStdString();
        std::swap(from, to);
    }
    const qint64 p = std::uniform_int_distribution<qint64>(from, to)(engine_);
    return Money::fromRaw(p * 100);
}

Money UnevenDocuments::upTo(const Money& lo, const Money& cap) {
    const Money top = cap.roundedHalfAway(2);
    const Money paisa = Money::fromText(QStringLiteral("0.01"));
    if (top < paisa) return Money();
    return paise(lo <= top ? lo : paisa, top);
}

Money UnevenDocuments::mrp(const Money& lo, const Money& hi) {
    const Money any = paise(lo, hi);
    const qint64 rupees = any.raw() / Money::Scale;
    Money shaped = any;
    switch (between(0, 3)) {
    case 0:
        shaped = Money::fromUnits(rupees);  // 99.00
        break;
    case 1:
        shaped = Money::fromRaw(rupees * Money::Scale + Money::Scale / 2);  // 1234.50
        break;
    default:
        break;
    }
    // A shape that leaves the bounds (a whole rupee below `lo`, a half above `hi`) keeps its paise.
    return shaped < lo.roundedHalfAway(2) || shaped > hi.roundedHalfAway(2) ? any : shaped;
}

Money UnevenDocuments::vatRate() {
    static const QList<Money> rates{Money(4), Money::fromText(QStringLiteral("5")),
                                    Money::fromText(QStringLiteral("12.5")), Money::fromText(QStringLiteral("14.5"))};
    return pick(rates);
}

Money UnevenDocuments::discountPercent() {
    static const QList<Money> rates{Money(), Money::fromText(QStringLiteral("2.5")),
                                    Money::fromText(QStringLiteral("7.75")), Money::fromText(QStringLiteral("3.33")),
                                    Money::fromText(QStringLiteral("12.5")), Money(5)};
    return pick(rates);
}

UnevenDocuments::Unfinished UnevenDocuments::unfinished(int percent) {
    Unfinished u;
    u.declinedRow = chance(percent);
    u.emptyRowBetween = chance(percent);
    u.adjustmentWithoutAccount = chance(percent);
    return u;
}

Money UnevenDocuments::roundingTo(const Money& total, bool up, const Money& lo, bool takenOff) {
    // The paise the total is to end in, then the amount from `lo` that gets it there.
    const qint64 target = up ? between(50, 99) : between(1, 49);
    const qint64 totalPaise = total.roundedHalfAway(2).raw() / 100;
    const qint64 start = lo.roundedHalfAway(2).raw() / 100;
    const qint64 from = takenOff ? totalPaise - start : totalPaise + start;  // the total with `lo` in it
    const qint64 more = (((takenOff ? from - target : target - from) % 100) + 100) % 100;
    return Money::fromRaw((start + more) * 100);
}

void UnevenDocuments::start(int number) {
    number_ = number;
    lines_.clear();
}

void UnevenDocuments::note(const QString& line) {
    lines_ << line;
}

QString UnevenDocuments::document() const {
    return QStringLiteral("%1 document %2 (seed %3; replay: CORVENA_TEST_SEED=%3):\n  %4")
        .arg(kind_)
        .arg(number_)
        .arg(seed_)
        .arg(lines_.join(QStringLiteral("\n  ")));
}
