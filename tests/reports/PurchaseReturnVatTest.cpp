// The VAT paid side of the VAT register and the consolidated statement over
// purchases and purchase returns saved through the purchase store: the VAT a
// document booked on "VAT on Purchase" is set off there, and only the VAT it
// booked inside its purchase or return account stands on the reconciling
// line, with the company's VAT switch on and off.

#include "../company/yearend/TradingYear.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "reports/TaxRegisters.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }

class PurchaseReturnVatTest : public CompanyDbTest {
protected:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        Connection& c = conn();
        for (const char* t : {"TransactionMaster", "TransactionDetail", "GeneralLedger", "productslab", "slabdet",
                              "slabmaster"})
            c.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        c.execute("UPDATE AccountLedger SET Balance = 0");
        c.execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('S1', 'Supplier One', 24, 0)");
        c.execute("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Medicines')");
        c.execute("INSERT INTO Product (pCode, pName, GpCode) VALUES ('P1', 'Aspirin', 'G1')");
        c.execute("INSERT INTO slabmaster (code, taxcode, name) VALUES (1, 6, 'V5')");
        c.execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (1, 1, '2009-04-01', '2010-03-31', 5)");
        c.execute("INSERT INTO productslab (pcode, vat, VatOn, purchase) VALUES ('P1', 1, 0, 0), ('P1', 1, 0, 1)");
    }

    // A document of Supplier One of P1 at 13.47 a unit, 5 % VAT carried on
    // its line (VAT rounded to the paisa): from the purchase window (its VAT
    // on "VAT on Purchase" while the switch is on, else inside its purchase
    // or return account), or the older return (always inside the return
    // account).
    static void save(const char* type, int number, const QDate& date, int units, const char* vat, bool vatOn,
                     bool older = false) {
        PurchaseDocLine l = TradingYear::purchaseLine(1, "P1", "B1", QByteArray::number(units).constData(), "0", 1,
                                                      "Single", "13.47", QDate(2011, 6, 30));
        l.ownTaxes = PurchaseDocLine::OwnTaxes{Money(), Money(), Money(5), Money(), Money(), Money(), m(vat)};
        // The line's amount holds its VAT, as the windows keep it.
        const Money value = l.amount;
        l.amount = value + m(vat);
        PurchaseDocument d = TradingYear::purchase(type, date, {l});
        d.number = number;
        d.totalTax = m(vat);
        d.net = d.grand = l.amount;
        // What the purchase or return account takes: the VAT too, where no
        // VAT line takes it.
        const bool vatLine = vatOn && !older;
        d.total = vatLine ? value : d.grand;
        if (older) {
            d.returnAccount = QStringLiteral("PR");
            d.returnAccountName = QStringLiteral("Purchase Return");
        }
        PurchaseSaveSettings s;
        s.details.vatEnabled = vatOn;
        s.userId = QStringLiteral("vat");
        const Outcome out = PurchaseStore(conn(), s).save(d, true, QStringLiteral("Purchase"));
        ASSERT_TRUE(out.ok()) << type << " " << number << ": " << out.message().toStdString();
    }

    static TaxReportCriteria month(int m, bool summary) {
        TaxReportCriteria c;
        c.mode = TaxMode::VatReport;
        c.filters.from = QDate(2009, m, 1);
        c.filters.to = QDate(2009, m, 1).addMonths(1).addDays(-1);
        c.summary = summary;
        return c;
    }
    static QStringList texts(const RegisterReport& r) {
        QStringList out;
        for (const BookRow& row : r.rows) out << row.text;
        return out;
    }

    Restore<qint16> keep_{gDecimalPlaces};
    void SetUp() override { gDecimalPlaces = 2; }
};

// May, the VAT switch on: an invoice of 7 (94.29, VAT 4.71) and a return of 2
// from the purchase window (26.94, VAT 1.35) book their VAT on "VAT on
// Purchase"; the older return of 3 (40.41, VAT 2.02) books it inside the
// return account. The returns' 3.37 is collected VAT, of which 2.02 stands
// inside the return account; the invoice's 4.71 is paid, the payable 3.37 -
// 4.71 = -1.34. June, the switch off: the same three book all their VAT
// inside, 3.37 on the collected side and 4.71 on the paid.
TEST_F(PurchaseReturnVatTest, PurchaseReturnsAreCollectedVatAndTheirVatBookedInsideIsReconciled) {
    save("PI", 1, QDate(2009, 5, 4), 7, "4.71", true);
    save("PR", 1, QDate(2009, 5, 6), 2, "1.35", true);
    save("PR", 2, QDate(2009, 5, 8), 3, "2.02", true, true);
    save("PI", 2, QDate(2009, 6, 4), 7, "4.71", false);
    save("PR", 3, QDate(2009, 6, 6), 2, "1.35", false);
    save("PR", 4, QDate(2009, 6, 8), 3, "2.02", false, true);
    ASSERT_EQ(Money::fromVariant(conn().scalar("SELECT SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)) FROM GeneralLedger "
                                               "WHERE LedCode = 'VP'")),
              m("3.36"))
        << "May's window documents alone book VAT on its ledger";

    const struct {
        int month;
        const char* returnsInside; // the returns' VAT booked inside the return account
        const char* invoiceInside; // the invoice's, where it booked it so
        const char* name;
    } cases[] = {{5, "2.02", nullptr, "May"}, {6, "3.37", "4.71", "June"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString returns = QString::fromLatin1(k.returnsInside);
        QStringList summary{"VAT Collected|||", "Total|67.35|3.37|70.72",
                            "VAT booked in Sales and Purchase Return Accounts||" + returns + "|", "VAT Paid|||",
                            "Total|94.29|4.71|99.00"};
        if (k.invoiceInside)
            summary << "VAT booked in Purchase and Sales Return Accounts||" + QString::fromLatin1(k.invoiceInside) + "|";
        summary << "VAT Payable||-1.34|";
        EXPECT_EQ(texts(TaxRegisters::vatRegister(conn(), month(k.month, true))), summary);
        const QStringList detail = texts(TaxRegisters::vatRegister(conn(), month(k.month, false)));
        const qsizetype total = detail.indexOf(QStringLiteral("||Total|67.35|3.37||70.72|70.72"));
        ASSERT_GE(total, 0) << detail.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(detail.value(total + 1), "||VAT booked in Sales and Purchase Return Accounts||" + returns + "|||");
        const QStringList statement = texts(TaxRegisters::vatConsolidated(conn(), month(k.month, true)));
        for (const QString& line : {QStringLiteral("Setoff on Purchases||4.71"), QStringLiteral("VAT Payable on ") +
                                                                                   QString::fromLatin1(k.name) +
                                                                                   QStringLiteral("||-1.34"),
                                    "VAT booked in Sales and Purchase Return Accounts||" + returns})
            EXPECT_TRUE(statement.contains(line)) << line.toStdString() << " in " << statement.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
