#include "UnevenDocuments.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

unsigned chosenSeed() {
    bool ok = false;
    const unsigned fromEnv = qEnvironmentVariable("CORVENA_TEST_SEED").toUInt(&ok);
    if (ok && fromEnv != 0) return fromEnv;
    if (const int shuffled = ::testing::UnitTest::GetInstance()->random_seed(); shuffled > 0)
        return unsigned(shuffled);
    return std::random_device{}() % 99999 + 1;
}

}  // namespace

UnevenDocuments::UnevenDocuments(const QString& kind) : kind_(kind), seed_(chosenSeed()), engine_(seed_) {
    std::printf("%s: documents drawn with seed %u (replay: CORVENA_TEST_SEED=%u)\n", qPrintable(kind_), seed_,
                seed_);
    std::fflush(stdout);
}

int UnevenDocuments::between(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

bool UnevenDocuments::chance(int percent) {
    return between(1, 100) <= percent;
}

Money UnevenDocuments::paise(const Money& lo, const Money& hi) {
    const qint64 from = lo.roundedHalfAway(2).raw() / 100;
    const qint64 to = hi.roundedHalfAway(2).raw() / 100;
    const qint64 p = std::uniform_int_distribution<qint64>(from, to)(engine_);
    return Money::fromRaw(p * 100);
}

Money UnevenDocuments::mrp(const Money& lo, const Money& hi) {
    const Money any = paise(lo, hi);
    const qint64 rupees = any.raw() / Money::Scale;
    switch (between(0, 3)) {
    case 0:
        return Money::fromUnits(rupees);  // 99.00
    case 1:
        return Money::fromRaw(rupees * Money::Scale + Money::Scale / 2);  // 1234.50
    default:
        return any;
    }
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
