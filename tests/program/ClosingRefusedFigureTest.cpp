#include "ProgramFixture.h"

#include "core/ui/UnsavedEntries.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include <QLineEdit>
#include <QMdiSubWindow>

// A figure box that refuses its figure keeps the focus; the window it stands
// on may still be closed. Closing asks the one question about the entries not
// saved (Cancel keeps the window, the figure and the focus) and checks no box:
// no refusal is told, and nothing of the window runs once it is going, also
// when it is destroyed while shown.
namespace {

class ClosingRefusedFigure : public ProgramWindows {
protected:
    void TearDown() override {
        closeEveryWindow();
        ProgramWindows::TearDown();
    }
    QStringList texts() const {
        QStringList out;
        for (const MsgBox::Request& r : messages) out << r.text;
        return out;
    }
    // The window from its menu item, or (no item) shown on its own for menu 500.
    QWidget* open(const char* item, const char* window) { return openWindow(item, window, 500); }
    // The box by its name: a line edit, or the one inside a figure control.
    static QLineEdit* figureBox(QWidget* w, const char* name) {
        if (auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(name))) return box;
        QWidget* control = w->findChild<QWidget*>(QString::fromLatin1(name));
        return control ? control->findChild<QLineEdit*>() : nullptr;
    }
    // The figure typed into the box as a click entered it, and Tab refused.
    bool refusedIn(QWidget* w, QLineEdit* box, const char* figure) {
        QApplication::setActiveWindow(w->window());
        if (!QTest::qWaitForWindowActive(w->window())) return false;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, box->height() / 2));
        if (!QTest::qWaitFor([&] { return box->hasFocus(); }, 2000)) return false;
        messages.clear();
        QTest::keyClicks(box, QString::fromLatin1(figure));
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::qWait(10);
        const bool refused = texts().size() == 1 && box->hasFocus();
        messages.clear();
        return refused;
    }
    // A product code stood in the first line, so the window holds entries not saved.
    static void standEntry(QWidget* w) {
        auto* grid = w->findChild<FlexGrid*>(QStringLiteral("flxProd"));
        if (!grid) grid = w->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
        if (!grid) return;
        int code = 2;
        for (int c = 0; c < grid->Cols(); ++c)
            if (grid->TextMatrix(0, c).trimmed().compare(QLatin1String("Code"), Qt::CaseInsensitive) == 0) code = c;
        if (grid->Rows() < 2) grid->setRows(2);
        grid->setTextMatrix(1, code, QStringLiteral("P1"));
    }
};

TEST_F(ClosingRefusedFigure, ClosingAsksAboutEntriesAndChecksNoBox) {
    const struct {
        const char* item;  // none: the window shown on its own
        const char* window;
        const char* box;
    } cases[] = {
        {"mnuSalesInvoice", "frmnewsales", "txtAddDis"},
        {"mnuSalesReturns", "frmnewsales", "txtAddDis"},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "txtAddDis"},
        {"mnuPurchaseReturns", "frmNewPurchaseInvoice", "txtAddDis"},
        {"mnuPOS", "frmPOS", "TxtSplDiscBill"},
        {"mnuDeliveryNote", "frmDeliveryNote", "txtCashDisc"},
        {"mnuMaterialRcpt", "frmMR", "txtCashDisc"},
        {nullptr, "frmSalesEstimation", "txtCashDisc"},
        {nullptr, "frmSalesReturn", "txtCashDisc"},
        {nullptr, "frmPurchaseReturn", "txtDis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item ? c.item : "shown") + " " + c.window);
        QPointer<QWidget> w = open(c.item, c.window);
        ASSERT_NE(w, nullptr);
        QLineEdit* box = figureBox(w, c.box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(refusedIn(w, box, "5")) << "a discount of 5 on nothing is refused";
        standEntry(w);
        ASSERT_TRUE(UnsavedEntries::pending(w));
        const QString question = UnsavedEntries::questionText(w->windowTitle());

        // Closed as the frame's close button closes it: the question, and Cancel stays.
        answers = {MsgBox::Cancel};
        Forms::container(w)->close();
        QTest::qWait(20);
        EXPECT_EQ(texts(), QStringList{question});
        ASSERT_TRUE(w && w->isVisible()) << "Cancel keeps the window";
        EXPECT_EQ(box->text().trimmed().left(1), QStringLiteral("5"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000)) << "and the box keeps the focus";
        messages.clear();
        answers = {MsgBox::No};
        Forms::container(w)->close();
        QTest::qWait(20);
        EXPECT_EQ(texts(), QStringList{question}) << "No closes it, and no box is checked on the way";
        EXPECT_TRUE(!w || !w->isVisible());
        closeEveryWindow();

        // The window destroyed while shown, the refused figure still in the focused box.
        w = open(c.item, c.window);
        ASSERT_NE(w, nullptr);
        box = figureBox(w, c.box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(refusedIn(w, box, "5"));
        delete w.data();
        QTest::qWait(10);
        EXPECT_EQ(texts(), QStringList());
        closeEveryWindow();
    }
}

}  // namespace
