#pragma once

#include "core/ui/ControlTypes.h"

#include <QHash>
#include <QString>
#include <QWidget>

class FlexGrid;
class NumericText;
class QTreeWidget;
class QTreeWidgetItem;

// "Budget": named budgets for a period, and the allocation of an amount to an
// account head and over the ledgers of its tree. The budget side (list, New,
// period, Save, Delete, Clear and the tree of the budgets' allocations) and the
// allocation side (head list, assigned amount, the grid with its amount and
// Fixed editors, Allocate) share the window. The reads and writes are
// BudgetStore's, the grid's arithmetic BudgetGrid's.
class frmBudget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMenuId = 145;

    explicit frmBudget(QWidget* parent = nullptr);
    ~frmBudget() override;

    // Runs once, when the window is first shown.
    Q_INVOKABLE void Form_Load();

    // The tree's nodes by key.
    QTreeWidgetItem* node(const QString& key) const { return nodes_.value(key.toUpper()); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // ---- budget side ----
    void sbFillBudgets();
    void sbLoadBudgetTree();
    void bcBudget_Click();
    void bcBudget_Find(bool leaving);
    void cmdNewBudget_Click();
    void CmdSave_Click();
    void CmdDelete_Click();
    void CmdClear_Click();
    void clearWindow();
    void cmdclose_Click();
    void onKey(int& code, int shift);
    int pickedBudget() const;

    // ---- allocation side ----
    void sbFillAccountHeads();
    void sbInitBudgetGrid();
    void bcAccounts_Click();
    void bcAccounts_Find();
    void ncAmount_Change();
    void ncAmount_KeyDown(int& code);
    void ncAmount_KeyPress(int& ascii);
    void ncAmount_Validate(bool& cancel);
    void gridEnterCell();
    void gridLeaveCell();
    // The amount editor's commit; false when it was refused and the editor stays.
    bool commitAmount();
    void ncAmt_KeyDown(int& code);
    void commitFixed();
    // Takes what an editor a scroll put away on the current cell holds, as the
    // cell is left; false when the amount is refused.
    bool takeScrolledEditor();
    void chkFixed_KeyDown(int& code);
    void gridScrolled();
    void sbShowAllocated();
    void allocate();
    void treeNodeClicked(QTreeWidgetItem* item);
    void placeOver(QWidget* editor);
    void limitMessage();

    bool allowed(QChar letter);
    void message(const QString& text, const QString& title = QString());

    BCombo* bcBudget;
    QPushButton* cmdNewBudget;
    DatePicker* dtpFrom;
    DatePicker* dtpTo;
    QGroupBox* fraBudgetDetails;
    QTreeWidget* trvAc;
    QPushButton* CmdSave;
    QPushButton* CmdDelete;
    QPushButton* CmdClear;
    QPushButton* cmdclose;

    BCombo* bcAccounts;
    NumericText* ncAmount;
    FlexGrid* fgBudget;
    NumericText* ncAmt;
    QCheckBox* chkFixed;
    QPushButton* cmdAllocate;
    QLabel* lblAllocated;

    QHash<QString, QTreeWidgetItem*> nodes_; // upper-cased key -> node
    bool loaded_ = false;
    bool loadingGrid_ = false;
    bool committing_ = false;
    bool scrolling_ = false;  // a scroll putting the amount editor away
    int amountRow_ = -1;      // the row whose amount the editor holds, until committed
    QMetaObject::Connection focusHook_;
};
