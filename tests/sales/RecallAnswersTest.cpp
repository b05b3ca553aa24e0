#include "OlderSalesFixture.h"

#include "support/RecallAnswerCases.h"
#include "support/RecalledVoucherCases.h"

using namespace oldersales;

// The sales windows on the shared entry frame asked, with an edit of a saved
// document on screen, for another document (checkRecallAnswers).
class RecallAnswersTest : public OlderSalesTest {
protected:
    // Documents 1 to 3 of the kind to Ravi Stores: n + 1 units of P2 at 100.
    static void storeThree(SalesDocument::Form form, const QString& type) {
        emptyDocuments();
        restartRunningCodes(conn());
        for (int n = 1; n <= 3; ++n) {
            SalesDocument d = invoiceToRavi();
            d.form = form;
            d.type = type;
            if (type == QLatin1String("SR")) d.salesAccount = QStringLiteral("SR");
            SalesDocument::Line l = storedLine("P2", "Z1", "Single", n + 1, 100);
            l.slNo = 1;
            l.mrp = Money::fromUnits(120);
            l.amount = Money::fromUnits(100 * (n + 1));
            d.lines = {l};
            d.grossTotal = d.netTotal = d.grandTotal = l.amount;
            const Outcome out = SalesSave(conn()).save(d, true);
            ASSERT_TRUE(out.ok()) << out.message().toStdString();
        }
    }
    QLineEdit* numberEdit() const { return child<NumericText>("txtBillNo")->findChild<QLineEdit*>(); }

    // The window as its frame lays it out: the number box, Edit, the quantity editor.
    RecallAnswerWindow frameWindow(const char* name, SalesDocument::Form form, const char* type) {
        RecallAnswerWindow win;
        win.name = name;
        win.reset = [form, type] { storeThree(form, QString::fromLatin1(type)); };
        win.open = [this, name] {
            open(name);
            return w.data();
        };
        win.recall = [this](QWidget*, int n) {
            click("CmdClear");
            typeNumber(QString::number(n));
        };
        win.edit = [this](QWidget*) {
            click("cmdedit");
            grid()->setFocus();
            grid()->setRow(1);
            grid()->setCol(kQty);
            typeInto(child("TxtQty"), QStringLiteral("9"));
        };
        win.save = [this](QWidget*) { click("CmdSave"); };
        win.step = [this](QWidget*, int delta) {
            numberEdit()->setFocus();
            QTest::keyClick(numberEdit(), delta > 0 ? Qt::Key_Up : Qt::Key_Down);
        };
        // A shown document's number box takes no typing: only its arrows recall.
        win.number = [this](QWidget*) { return child<NumericText>("txtBillNo")->Text(); };
        win.shown = [this](QWidget*) { return row(1, {kCode, kBatch, kQty, kAmount}); };
        win.books = [] { return storedBooks(conn()); };
        return win;
    }
};

TEST_F(RecallAnswersTest, AnEditIsSavedUnderItsOwnNumber) {
    checkRecallAnswers(frameWindow("frmSalesEstimation", SalesDocument::Form::OlderEstimation, "PS"));
    checkRecallAnswers(frameWindow("frmSalesInvoice", SalesDocument::Form::OlderInvoice, "SI"));
    checkRecallAnswers(frameWindow("frmSalesReturn", SalesDocument::Form::OlderReturn, "SR"));
}
