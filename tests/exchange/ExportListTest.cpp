#include "exchange/ExportList.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace {

// An entry as "master|detail|key|conditions": each condition "column op value".
QString text(const ExportEntry& e) {
    QStringList conditions;
    for (const ExportCondition& c : e.filter)
        conditions << c.column + QLatin1Char(' ') + c.op + QLatin1Char(' ') +
                          (c.value.metaType().id() == QMetaType::QDate ? c.value.toDate().toString(QStringLiteral("yyyyMMdd"))
                                                                       : c.value.toString());
    return QStringList{e.master, e.detail, e.keyColumn, conditions.join(QStringLiteral(", "))}.join(QLatin1Char('|'));
}

QStringList texts(const QList<ExportEntry>& list) {
    QStringList out;
    for (const ExportEntry& e : list) out << text(e);
    return out;
}

const QDate kFrom(2024, 4, 1), kTo(2025, 3, 31);

QStringList fixedEntries() {
    return {
        "accounthead|||",        "accountledger|||",  "area|||",          "bouncedcheques|||",
        "budgetmaster|budgetdet|Bcode|", "Code|||",   "depot|||",         "Distributor|||",
        "doctors|||",            "employee|||",       "generalledger|||", "genericmaster|||",
        "genericnames|||",       "inventory|||",      "manudist|||",      "manufacturer|||",
        "patient|||",            "pharmachology|||",  "Product|||",       "productbatch|||",
        "productdistributor|||", "productgroup|||",   "salesrep|||",      "shelfdetails|||",
        "Payments|||",           "Insurance|||",      "LedBalanceDet|||",
        "Inventory|||InvDate >= 20240401, InvDate <= 20250331",
        "Productslab|||",        "Slabmaster|||",     "Slabdet|||",       "Taxmaster|||",
        "Tbldosage|||",          "Paramlist|||",
    };
}

QString trading(const char* type) {
    return QStringLiteral("transactionmaster|transactiondetail|code|TransType = %1, TransDate >= 20240401, "
                          "TransDate <= 20250331")
        .arg(QLatin1String(type));
}
QString ledger(const char* type) {
    return QStringLiteral("Generalledger|||VType = %1, VDate >= 20240401, VDate <= 20250331").arg(QLatin1String(type));
}
QString cheques(const char* type) {
    return QStringLiteral("pdcheques|pdchequedetail|pdccode|TransType = %1, DateRcvd >= 20240401, DateRcvd <= 20250331")
        .arg(QLatin1String(type));
}
QString held(const char* type) {
    return QStringLiteral("chequesrcvd|||TransType = %1, ChequeDate >= 20240401, ChequeDate <= 20250331")
        .arg(QLatin1String(type));
}

std::array<QString, kExportKindCount> everyKind() { return ExportList::kindNames(); }

}  // namespace

TEST(ExportList, EveryKindChosenGivesTheSixtyFourEntriesInOrder) {
    const QStringList expected = fixedEntries() + QStringList{
        trading("SI"), trading("CS"), trading("PI"), trading("SR"), trading("PR"), trading("PS"),
        trading("PP"), trading("DN"), trading("MR"), trading("ST"), trading("EX"), trading("SH"),
        trading("DG"), trading("OS"), ledger("CR"), ledger("CP"), cheques("BR"), ledger("BR"),
        cheques("BP"), ledger("BP"), ledger("CN"), ledger("DR"), ledger("JP"), ledger("JE"),
        held("CR"), trading("IR"), ledger("IR"), trading("II"), ledger("II"), held("CP"),
    };
    const QStringList got = texts(ExportList::build(everyKind(), QList<bool>(kExportKindCount, true), kFrom, kTo));
    ASSERT_EQ(got.size(), 64);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(got[i], expected[i]) << "entry " << i;
    EXPECT_EQ(ExportList::periodText(kFrom, kTo), "01/Apr/2024 - 31/Mar/2025");
}

TEST(ExportList, AKindIsChosenByItsNameAndUnlessEveryBoxIsTickedByItsBox) {
    struct Case {
        const char* what;
        std::function<void(std::array<QString, kExportKindCount>&, QList<bool>&)> set;
        QStringList appended;
    } cases[] = {
        {"no kind named", [](auto& k, auto&) { k.fill(QString()); }, {}},
        {"every box ticked: the names alone count",
         [](auto& k, auto&) {
             k.fill(QString());
             k[2] = QStringLiteral("PURCHASE");
             k[14] = QStringLiteral("CASH RECEIPT");
         },
         {trading("PI"), ledger("CR")}},
        {"a box left unticked drops its kind",
         [](auto&, auto& t) {
             t.fill(false);
             t[0] = true;
             t[16] = true;
         },
         {trading("SI"), cheques("BR"), ledger("BR")}},
        {"the entry's name chooses the entries, not its place",
         [](auto& k, auto&) {
             k.fill(QString());
             k[0] = QStringLiteral("JOURNAL ENTRY");
             k[1] = QStringLiteral("NOT A KIND");
         },
         {ledger("JE")}},
    };
    for (const Case& c : cases) {
        std::array<QString, kExportKindCount> kinds = everyKind();
        QList<bool> ticks(kExportKindCount, true);
        c.set(kinds, ticks);
        const QStringList got = texts(ExportList::build(kinds, ticks, kFrom, kTo));
        EXPECT_EQ(got.mid(0, ExportList::kFixedEntries), fixedEntries()) << c.what;
        EXPECT_EQ(got.mid(ExportList::kFixedEntries), c.appended) << c.what;
    }
}
