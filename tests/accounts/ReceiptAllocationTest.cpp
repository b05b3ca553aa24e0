#include "accounts/ReceiptAllocation.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QList<Money> amounts(std::initializer_list<const char*> texts) {
    QList<Money> out;
    for (const char* t : texts) out << Money::fromText(QString::fromLatin1(t));
    return out;
}

QString joined(const QList<Money>& list) {
    QStringList s;
    for (const Money& m : list) s << m.toString(2);
    return s.join(QLatin1Char(' '));
}

struct SpreadCase {
    const char* name;
    QList<Money> balances;
    const char* typed;
    const char* total;     // after the cut to what is due
    const char* payments;
};

}  // namespace

TEST(ReceiptAllocation, SpreadsTheWholeTotalUpToTheBalances) {
    const SpreadCase cases[] = {
        {"a small first bill raises the later shares", amounts({"50", "200", "200"}), "300", "300.00", "50.00 125.00 125.00"},
        {"a small middle bill", amounts({"200", "50", "200"}), "300", "300.00", "100.00 50.00 150.00"},
        {"small first of two", amounts({"10", "200"}), "150", "150.00", "10.00 140.00"},
        {"the odd cent goes to the first bill", amounts({"40", "40", "40"}), "100", "100.00", "33.34 33.33 33.33"},
        {"two odd cents", amounts({"100", "100", "100"}), "200", "200.00", "66.67 66.67 66.66"},
        {"a later small bill frees room for an earlier one", amounts({"400", "20"}), "420", "420.00", "400.00 20.00"},
        {"a total above what is due is cut", amounts({"20", "400"}), "1000", "420.00", "20.00 400.00"},
        {"exactly due", amounts({"12.50", "7.25"}), "19.75", "19.75", "12.50 7.25"},
        {"a settled bill takes nothing", amounts({"0", "30"}), "30", "30.00", "0.00 30.00"},
        {"nothing typed", amounts({"30", "30"}), "0", "0.00", "0.00 0.00"},
        {"no bills", {}, "50", "0.00", ""},
    };
    for (const SpreadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SpreadResult r = spreadReceiptTotal(c.balances, Money::fromText(QString::fromLatin1(c.typed)));
        EXPECT_EQ(r.total.toString(2), QString::fromLatin1(c.total));
        EXPECT_EQ(joined(r.payments), QString::fromLatin1(c.payments));
        Money sum;
        for (const Money& m : r.payments) sum += m;
        EXPECT_EQ(sum, r.total);
    }
}

TEST(ReceiptAllocation, SplitsBillReferences) {
    const struct {
        const char* ref;
        const char* type;
        const char* number;
    } cases[] = {{"SI-125", "SI", "125"}, {"PR-12", "PR", "12"}, {"OB-SI-7", "OB-SI", "7"}, {"OB-PR-A19", "OB-PR", "A19"}};
    for (const auto& c : cases) {
        const BillReference b = splitBillReference(QString::fromLatin1(c.ref));
        EXPECT_EQ(b.type, QString::fromLatin1(c.type)) << c.ref;
        EXPECT_EQ(b.number, QString::fromLatin1(c.number)) << c.ref;
    }
}
