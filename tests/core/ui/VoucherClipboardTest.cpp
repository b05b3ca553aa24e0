#include "core/db/Connection.h"
#include "core/ui/VoucherClipboard.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace VoucherClipboard;

namespace {

class VoucherClipboardTest : public CompanyDbTest {};

Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }

// A purchase-return-like map: what it writes, and the few columns it reads back.
const FieldMap kReturnMap = {
    {Table::Header, "Code"},         {Table::Header, "TransType"},
    {Table::Header, "VNo"},          {Table::Header, "TransDate", true, true},
    {Table::Header, "Remarks", true, true}, {Table::Header, "cashdisc", true, true},
    {Table::Header, "supplier", true, true},
    {Table::Details, "Code"},        {Table::Details, "SlNo", true, true},
    {Table::Details, "PCode", true, true},  {Table::Details, "Qty", true, true},
    {Table::Details, "FreeQty", true, true}, {Table::Details, "vat", true, true},
    {Table::Ledger, "SlNo", true, true}, {Table::Ledger, "LedCode", true, true},
    {Table::Ledger, "DbAmt", true, true}, {Table::Ledger, "CrAmt", true, true},
    {Table::Ledger, "blnAdjust"},
};
// A sales-invoice-like map reading columns the return never writes.
const FieldMap kInvoiceMap = {
    {Table::Header, "TransDate", false, true}, {Table::Header, "RegNo", false, true},
    {Table::Header, "CashDisc", false, true},  {Table::Details, "PCode", false, true},
    {Table::Details, "RateID", false, true},   {Table::Ledger, "CrAmt", false, true},
};

Voucher returnVoucher(int lines) {
    Voucher v;
    v.header.set("TransType", "PR");
    v.header.set("VNo", 12);
    v.header.set("TransDate", QDate(2026, 2, 28));
    v.header.set("Remarks", "Shop's copy");
    v.header.set("cashdisc", m("12.5"));
    v.header.set("supplier", "S'1");
    for (int i = lines; i >= 1; --i) {  // stored out of order: the paste orders by SlNo
        Row r;
        r.set("SlNo", i);
        r.set("PCode", QStringLiteral("P%1").arg(i));
        r.set("Qty", Quantity::fromText(QStringLiteral("%1.5").arg(i)));
        if (i == 1) r.setNull("FreeQty");
        else r.set("FreeQty", Quantity(2));
        r.set("vat", m("12.5"));
        v.details << r;
    }
    Row add, less;
    add.set("SlNo", 1);
    add.set("LedCode", "L1");
    add.setNull("DbAmt");
    add.set("CrAmt", m("50"));
    add.set("blnAdjust", -1);
    less.set("SlNo", 3);  // a skipped row's number stays skipped
    less.set("LedCode", "L2");
    less.set("DbAmt", m("20"));
    less.setNull("CrAmt");
    less.set("blnAdjust", -1);
    v.ledger << add << less;
    return v;
}

}  // namespace

// A copy stores the voucher with the next document code; a paste gives back,
// in SlNo order, only the columns its own map reads, NULLs as empty or 0; a
// second copy replaces the whole clipboard, and another window's map pastes it.
TEST_F(VoucherClipboardTest, CopyReplacesTheClipboardAndPasteReadsItsMapsColumns) {
    const int code = nextDocumentCode(conn());
    ASSERT_TRUE(copy(conn(), kReturnMap, returnVoucher(3)).ok());
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM bufferdetails WHERE Code = ?", {code}).toInt(), 3);
    EXPECT_EQ(conn().scalar("SELECT Code FROM bufferheader").toInt(), code);

    Voucher p = paste(conn(), kReturnMap);
    ASSERT_TRUE(p.hasHeader());
    EXPECT_EQ(p.header.date("TransDate"), QDate(2026, 2, 28));
    EXPECT_EQ(p.header.text("Remarks"), "Shop's copy");
    EXPECT_EQ(p.header.money("CashDisc"), m("12.5"));
    EXPECT_EQ(p.header.text("supplier"), "S'1");
    EXPECT_FALSE(p.header.has("VNo"));  // written, not read
    ASSERT_EQ(p.details.size(), 3);
    EXPECT_EQ(p.details[0].text("PCode"), "P1");
    EXPECT_TRUE(p.details[0].isNull("FreeQty"));
    EXPECT_EQ(p.details[0].quantity("FreeQty"), Quantity());
    EXPECT_EQ(p.details[2].quantity("Qty"), Quantity::fromText("3.5"));
    ASSERT_EQ(p.ledger.size(), 2);
    EXPECT_TRUE(p.ledger[0].isNull("DbAmt"));
    EXPECT_EQ(p.ledger[0].money("CrAmt"), m("50"));
    EXPECT_EQ(p.ledger[1].money("DbAmt"), m("20"));
    EXPECT_EQ(p.ledger[1].money("CrAmt"), Money());

    // Pasted again, the same; copied again with fewer lines, only those.
    EXPECT_EQ(paste(conn(), kReturnMap).details.size(), 3);
    ASSERT_TRUE(copy(conn(), kReturnMap, returnVoucher(1)).ok());
    const Voucher q = paste(conn(), kInvoiceMap);
    ASSERT_EQ(q.details.size(), 1);
    EXPECT_EQ(q.header.date("TransDate"), QDate(2026, 2, 28));
    EXPECT_TRUE(q.header.isNull("RegNo"));
    EXPECT_EQ(q.header.money("CashDisc"), m("12.5"));
    EXPECT_EQ(q.details[0].text("RateID"), QString());
    EXPECT_EQ(q.ledger[0].money("CrAmt"), m("50"));

    // An empty clipboard pastes as nothing.
    conn().execute("DELETE FROM bufferheader");
    conn().execute("DELETE FROM bufferdetails");
    conn().execute("DELETE FROM bufferledger");
    const Voucher none = paste(conn(), kReturnMap);
    EXPECT_FALSE(none.hasHeader());
    EXPECT_TRUE(none.details.isEmpty() && none.ledger.isEmpty());
}

// A copy that fails part-way (a value the column cannot hold, a column outside
// the window's map or the tables) leaves the previous clipboard whole.
TEST_F(VoucherClipboardTest, AFailedCopyKeepsThePreviousClipboard) {
    ASSERT_TRUE(copy(conn(), kReturnMap, returnVoucher(2)).ok());
    Voucher tooLong = returnVoucher(1);
    Row bad;
    bad.set("SlNo", 2);
    bad.set("PCode", QString(40, QLatin1Char('P')));
    tooLong.details << bad;
    Voucher unmapped = returnVoucher(1);
    unmapped.header.set("patient", "Ann");
    FieldMap unknown = kReturnMap;
    unknown << Field{Table::Header, "Nurse"};
    const struct {
        const char* what;
        FieldMap map;
        Voucher voucher;
    } cases[] = {{"too long", kReturnMap, tooLong}, {"not in the map", kReturnMap, unmapped},
                 {"no such column", unknown, returnVoucher(1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = copy(conn(), c.map, c.voucher);
        EXPECT_FALSE(out.ok());
        EXPECT_FALSE(out.message().isEmpty());
        EXPECT_EQ(paste(conn(), kReturnMap).details.size(), 2);
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM bufferheader").toInt(), 1);
        EXPECT_FALSE(conn().inTransaction());
    }
}
