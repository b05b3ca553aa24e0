#include "ProgramFixture.h"

#include "printing/LayoutSlots.h"
#include "support/ModalWindows.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

// F7 in every voucher window makes a layout file the company's default for the
// window's kind. The Layouts folder is each user's own and the layout table the
// company's, shared by every desk: a file picked in the Layouts folder is
// stored relative to it, so each desk finds the file in its own folder (a full
// path names one user's folder, where no other desk looks).
namespace {

class LayoutChoiceWindows : public ProgramWindows {
protected:
    void TearDown() override {
        closeEveryWindow();
        ProgramWindows::TearDown();
    }
    // The layout dialog answered as a user answers it: the path in its file
    // name box, then Save.
    static void answerDialog(const QString& path) {
        whenShown(QStringLiteral("CDlg1"), [path](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            // A dialog still open after the answer fails the case rather than waiting.
            QTimer::singleShot(10000, d, [d] {
                if (d->isVisible()) static_cast<QDialog*>(d)->done(QDialog::Rejected);
            });
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // Set whole: typed key by key, the box's completer may take keys as it pops up.
            name->setText(path);
            static_cast<QDialog*>(d)->accept();
        });
    }
};

TEST_F(LayoutChoiceWindows, AFileInTheLayoutsFolderIsStoredRelativeToIt) {
    const struct {
        const char* item;
        const char* window;
        const char* file;
    } cases[] = {
        {"mnuSalesInvoice", "frmnewsales", "bill.siz"},
        {"mnuSalesReturns", "frmnewsales", "return.srz"},
        {"mnuSalesEstimation", "frmnewsales", "estimate.sez"},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "purchase.piz"},
        {"mnuPurchaseReturns", "frmNewPurchaseInvoice", "purchase return.prz"},
        {"mnuEstimation", "frmNewPurchaseInvoice", "purchase estimate.pez"},
        {"mnuCashReceipt", "frmCashRcpt", "cash receipt.crz"},
        {"mnuBankReceipt", "frmCashRcpt", "bank receipt.brz"},
        {"mnuCashPayment", "frmCashPay", "cash payment.cpz"},
        {"mnuBankPayment", "frmCashPay", "bank payment.bpz"},
        {"mnuJournalEntry", "frmJourEntry", "journal.jnz"},
        {"mnuCrNote", "frmCrNote", "credit note.cnz"},
        {"mnuDebitNote", "frmDbNote", "debit note.dnz"},
        {"mnuDeliveryNote", "frmDeliveryNote", "delivery.dnz"},
        {"mnuMaterialRcpt", "frmMR", "receipt.mrz"},
        {"mnuOpStk", "frmOS", "opening.oz"},
        {"mnuExcess", "frmExcess", "excess.ez"},
        {"mnuShortage", "frmShortage", "shortage.sz"},
        {"mnuDamage", "frmDamage", "damage.dz"},
        {"mnuStkRcpts", "frmInwardFlow", "inward.trz"},
        {"mnuStkIssues", "frmOutwardFlow", "issue.tiz"},
    };
    const QString folder = LayoutSlots::layoutsFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        gConn.execute(QStringLiteral("UPDATE layout SET filedest = NULL"));
        QWidget* w = openFromItem(QString::fromLatin1(c.item), QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        QApplication::setActiveWindow(w->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && w->isAncestorOf(focus)) << "the window holds the focus";
        answerDialog(QDir(folder).filePath(QString::fromLatin1(c.file)));
        answers.assign(2, MsgBox::Yes);  // set as the default
        messages.clear();
        QTest::keyClick(focus, Qt::Key_F7);
        QTest::qWait(20);
        answers.clear();
        EXPECT_EQ(windowsAwaited(), QStringList()) << "F7 offers the layout dialog";
        QStringList told;
        for (const MsgBox::Request& m : messages) told << m.text;
        EXPECT_EQ(told, QStringList{QStringLiteral("Do You Like To Set This Format As Default? ")});
        const QString stored =
            gConn.scalar(QStringLiteral("SELECT GROUP_CONCAT(TRIM(filedest) SEPARATOR '|') FROM layout "
                                        "WHERE TRIM(filedest) <> ''"))
                .toString();
        EXPECT_EQ(stored, QStringLiteral("Layouts/") + QString::fromLatin1(c.file))
            << "stored relative to the Layouts folder (" << folder.toStdString() << ")";
        closeEveryWindow();
    }
}

}  // namespace
