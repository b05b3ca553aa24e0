#pragma once

#include "core/db/Connection.h"
#include "core/db/TemplateDatabase.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"
#include "shell/frmDefine.h"
#include "support/HeldButtons.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>

// Every message box the code under test shows, answered by `answer` (the text
// given), Yes unless it says otherwise.
class Boxes {
public:
    Boxes() {
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            seen.append(r);
            return answer ? answer(r.text) : int(MsgBox::Yes);
        });
    }
    ~Boxes() { MsgBox::setHandler(previous_); }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;

    QStringList texts() const {
        QStringList t;
        for (const auto& r : seen) t << r.text;
        return t;
    }
    void clear() { seen.clear(); }

    QList<MsgBox::Request> seen;
    std::function<int(const QString&)> answer;

private:
    MsgBox::Handler previous_;
};

// Another company database on the test server, made from the template and
// dropped when it goes: where an import is read into.
class FreshCompany {
public:
    FreshCompany(Connection& admin, const char* stem)
        : admin_(admin), name_(QStringLiteral("t_x_%1_%2").arg(QLatin1String(stem)).arg(QCoreApplication::applicationPid())) {
        TemplateDatabase::dropDatabase(admin_, name_);
        TemplateDatabase::copyDatabase(admin_, TemplateDatabase::name(), name_);
        conn_.open(TestServer::connectionString(name_));
    }
    ~FreshCompany() {
        conn_.close();
        try {
            TemplateDatabase::dropDatabase(admin_, name_);
        } catch (...) {
        }
    }
    FreshCompany(const FreshCompany&) = delete;
    FreshCompany& operator=(const FreshCompany&) = delete;

    const QString& name() const { return name_; }
    Connection& conn() { return conn_; }

private:
    Connection& admin_;
    QString name_;
    Connection conn_;
};

// The rows of a query, each as its values joined by " | " (null shown as "<null>").
inline QStringList rowsOf(Connection& conn, const QString& sql, const QVariantList& params = {}) {
    QStringList out;
    for (Recordset rs = conn.openRecordset(sql, params); !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}

// The lines only one side has ("- " only in `actual`, "+ " only in `expected`);
// empty when both hold the same lines.
inline QString lineDiff(const QStringList& actual, const QStringList& expected) {
    QStringList out;
    for (const QString& l : actual)
        if (!expected.contains(l)) out << QStringLiteral("- ") + l;
    for (const QString& l : expected)
        if (!actual.contains(l)) out << QStringLiteral("+ ") + l;
    if (out.isEmpty() && actual != expected) out << QStringLiteral("(same lines, other order or count)");
    return out.join(QLatin1Char('\n'));
}

// A small company whose books and stock agree: a party, a product with one
// batch, an opening stock movement, a sales invoice in the period (2024-25)
// and one before it, a cash receipt and a bank receipt with its cheque in the
// period. Texts carry commas and a carriage return.
inline void standCompany(Connection& c) {
    const QStringList sql = {
        "INSERT INTO productgroup (GpCode, GpName) VALUES ('1', 'Tablets')",
        "INSERT INTO product (pCode, pName, GpCode, pdesc, purpose, stock) VALUES "
        "('P1', 'Paracetamol 500', '1', 'Strip, 10', 'Fever\rPain', 85)",
        "INSERT INTO productbatch (pcode, batchcode, expirydate, purrate, MRP, salesrate, cf, OPS, Stock, status) "
        "VALUES ('P1', 'B1', '2026-03-31', 2.5, 5, 4, 1, 100, 85, 1)",
        "INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, OS, Sales) VALUES "
        "('2023-04-01', 'P1', 'B1', 1, 100, 0), ('2023-12-15', 'P1', 'B1', 1, 0, 5), "
        "('2024-05-10', 'P1', 'B1', 1, 0, 10)",
        "INSERT INTO accountledger (LedCode, LedName, HeadCode, Address, City, Balance) VALUES "
        "('101', 'Anil Medicals', 9, 'Main Road, Kochi', 'Kochi', 35)",
        "INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, Remarks, dcode) "
        "VALUES (1, 'SI', 1, '2024-05-10', '101', 'SA', 40, 'first, of the year', 1), "
        "(2, 'SI', 2, '2023-12-15', '101', 'SA', 20, NULL, 1)",
        "INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, cf, grsamt) VALUES "
        "(1, 1, 'P1', 10, 0, 'B1', 4, 1, 40), (2, 1, 'P1', 5, 0, 'B1', 4, 1, 20)",
        "INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, Narration) VALUES "
        "('2024-05-10', 1, 'SI', 1, '101', 40, NULL, 'Bill 1'), ('2024-05-10', 2, 'SI', 1, 'SA', NULL, 40, 'Bill 1'), "
        "('2023-12-15', 1, 'SI', 2, '101', 20, NULL, NULL), ('2023-12-15', 2, 'SI', 2, 'SA', NULL, 20, NULL), "
        "('2024-06-01', 1, 'CR', 1, 'CA', 15, NULL, 'Paid, in cash'), ('2024-06-01', 2, 'CR', 1, '101', NULL, 15, NULL), "
        "('2024-07-01', 1, 'BR', 1, 'CA', 10, NULL, NULL), ('2024-07-01', 2, 'BR', 1, '101', NULL, 10, NULL)",
        "INSERT INTO pdcheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) VALUES (1, 1, '2024-07-01', 'BR', 'CA')",
        "INSERT INTO pdchequedetail (PDCCode, SlNo, LedCode, Amount, ChqNo, ChqDate) VALUES "
        "(1, 1, '101', 10, '000123', '2024-07-01')",
        "UPDATE accountledger SET Balance = -60 WHERE LedCode = 'SA'",
        "UPDATE accountledger SET Balance = 25 WHERE LedCode = 'CA'",
        "UPDATE paramlist SET ParamValue = '2' WHERE ParamName = 'SI' AND ParamType = 3",
        "UPDATE paramlist SET ParamValue = '1' WHERE ParamName IN ('CR', 'BR') AND ParamType = 3",
    };
    for (const QString& s : sql) c.execute(s);
}

inline QDate periodFrom() { return QDate(2024, 4, 1); }
inline QDate periodTo() { return QDate(2025, 3, 31); }

// A window of the exchange as its command shows it: acting under the menu,
// loaded and shown (kept when closed, for the test to look at).
template <class W>
std::unique_ptr<W> shownWindow(int menuId) {
    auto w = std::make_unique<W>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    RightsHook::actUnder(w.get(), menuId);
    w->Form_Load();
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

// The import window's workbook kind chosen with the keyboard, and then the
// master of that key from the masters list (the Up and Down keys).
inline void chooseWorkbookMaster(QWidget* w, const QString& key) {
    auto* kinds = w->findChild<QComboBox*>(QStringLiteral("cboSourceType"));
    if (kinds->currentIndex() != 1) {
        kinds->setFocus();
        QTest::keyClick(kinds, Qt::Key_Down);
    }
    auto* masters = w->findChild<BCombo*>(QStringLiteral("bcMasters"));
    int target = 0;
    while (target < masters->ListCount() && masters->ItemText(target) != key) ++target;
    ASSERT_LT(target, masters->ListCount()) << key.toStdString();
    masters->lineEdit()->setFocus();
    while (masters->ListIndex() != target)
        QTest::keyClick(masters->lineEdit(), masters->ListIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

// The kinds window, registered as the program registers it.
inline void registerKindsWindow() {
    WindowRegistry::registerWindow(QStringLiteral("frmDefine"), [] { return new frmDefine; });
}
