#pragma once

#include "core/numbers/Money.h"
#include "core/ui/ControlTypes.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <utility>

class DataTable;
class FlexGrid;
class NumericText;
class QFrame;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
// A large window's steps lie in files beside it named for their part, as `frmAccounts.cpp` (controls,
// wiring, commands), `frmAccountsLedgers.cpp` (the group and ledger pages, the bill-wise opening panel),
// `frmAccountsTree.cpp` (the tree, its pop-up commands, the list and search) and `frmAccountsParts.h`
// (what they share).

namespace AccountChart {
struct TreeGroup;
}
class clsGridView;

// "Account Head and Ledgers": the chart of accounts of the open company. The
// group page keeps the account groups (AccountHead), the ledger page the
// ledgers (AccountLedger) with their addresses, tax numbers, limit, opening
// balance and bill-wise opening bills; the right part shows the chart as a tree
// (trvAc, its nodes found by key: "Group0" the root, "Group" + HeadCode,
// "Ledge" + LedCode) or as a list (dgAc) with a search bar. What is read and
// written lives in AccountChart, LedgerStore and AccountList; this class is
// view and wiring. Every Save, Edit, Delete and Clear, and the tree's Cut,
// Paste and Delete, need the user's right on the Accounts command (menu id 3)
// when they run.
class frmAccounts : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool blnNewParty READ blnNewParty WRITE setBlnNewParty)
    Q_PROPERTY(bool blnNewSup READ blnNewSup WRITE setBlnNewSup)
public:
    static constexpr int kMenuId = 3;

    explicit frmAccounts(QWidget* parent = nullptr);
    ~frmAccounts() override;

    bool blnNewParty() const { return blnNewParty_; }
    void setBlnNewParty(bool on) { blnNewParty_ = on; }
    bool blnNewSup() const { return blnNewSup_; }
    void setBlnNewSup(bool on) { blnNewSup_ = on; }

    Q_INVOKABLE void Form_Load();
    // The buttons: 0 Save, 1 Edit, 2 Delete, 3 Clear, 4 Close.
    void cmdAc_Click(int index);
    void sbClsGp();
    void sbClsLed();
    void SbCboFill();

    // Opened by a document window to add a party for it (NewLedgerHandBack):
    // the ledger page with "Sundry Creditors" (supplier) or "Sundry Debtors".
    Q_INVOKABLE void startNewParty(QWidget* caller, bool supplier);

    // The tree.
    void sbNodeAdd();
    // Mode 1 add (under `under`), 2 rename, 3 remove; kind 1 group, else ledger.
    void SbTreeAlter(const QString& under, const QString& code, const QString& name, int mode, int kind);
    void sbTreeExpand(bool expand);
    void sbNodeAdjust(const QString& code);
    // The node of a key ("Group12", "LedgeCA"; ledger codes in any letter
    // case); null when the tree has none.
    QTreeWidgetItem* node(const QString& key) const;
    // The key of a node: "Group0" for the root.
    QString keyOf(const QTreeWidgetItem* item) const;

    // The tree's pop-up commands: 0 New Group, 1 New Ledger, 3 Edit, 4 Delete,
    // 6 Cut, 7 Paste, 9 Cancel.
    Q_INVOKABLE void PopClick(int index);
    void sbPaste();
    void sbClsCutPaste();
    bool pasteAvailable() const { return clipState_ == QLatin1String("1"); }

    // The list and its search.
    void sbList();
    void sbFormatGrid();
    void sbSearch();

    void sbShowGroup();
    void sbShowLedger();
    void sbLedLock();
    void sbLedUnLock();

    // The bill-wise panel.
    Money calctotal();
    void sbMarkBalanceRows();
    void cmdLedDetails_Click();

    // Writes the built-in chart again (reached from nowhere in the program).
    Q_INVOKABLE void sbCreateBuiltInAc();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Construction.
    void buildGroupPage(QWidget* page);
    void buildLedgerPage(QWidget* page);
    void buildRightPart(QWidget* part);
    void wire();

    bool allowed(QChar letter);
    int message(const QString& text, int style = 0, const QString& title = QString());
    void onKey(int& code, int shift);
    bool ledgerPage() const;
    QPushButton* cmdAc(int index) const { return cmdAc_.value(index); }
    QLineEdit* txtLed(int index) const { return txtLed_.value(index); }
    // The command of a button once its right is held.
    void runCommand(int index);
    void closingSteps(bool edit);
    void sstMain_Click();
    void sstLed_Enter();

    // Groups.
    void sbChkUnder();
    void sbSaveGroup();
    void sbDeleteGroup();
    qint16 pickedCode(BCombo* list) const;
    void selectCode(BCombo* list, qint32 code);

    // Ledgers.
    bool sbSaveLedger();
    void sbDeleteLedger();
    void sbRefreshLedgerCache(const QString& code, bool isNew);
    void bcLed_Click();
    bool ChkLedgerLimit(const QString& code, Money limit);
    void sbEnableOpBal(bool on);
    void bcdrcr_Click();
    void showOpeningFromBills();
    void handBack(const QString& code, const QString& name);

    // The bill grid.
    void flxBalance_EnterCell();
    void flxBalance_LeaveCell();
    void cmdBalanceCancel_Click();
    void editorKeyDown(QWidget* editor, int& code, int& shift);
    void dtpDate_LostFocus();

    // The tree and the list.
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& code, const QString& text, int kind);
    // Whether the tree's group nodes stand as the groups read give them (each
    // parent's sub-groups first, in that order, with their names and colour,
    // and no other group node): `firstLedger` gets each group's first ledger
    // node.
    bool groupsStandAsRead(const QHash<qint16, QList<const AccountChart::TreeGroup*>>& children,
                           QHash<qint16, int>& firstLedger) const;
    int kindOf(const QTreeWidgetItem* item) const;
    void dropNode(QTreeWidgetItem* item);
    void trvAc_NodeClick(QTreeWidgetItem* item);
    void trvAc_KeyPress();
    void trvAc_MouseUp(const QPoint& pos);
    void optView_Click(int index);
    void showRows(const DataTable& rows, bool hideFirst);
    // Shows the group or ledger of the list's current row (its tabs enabled as
    // the page has them when `touchTabs`); false when the row names none.
    bool dgAc_Show(bool touchTabs = false);
    void dgAc_Pick(bool setPicked, bool edit);
    void cboSType_Click();
    void txtSearch_Change();
    void txtSearch_Enter();

    // State.
    bool loaded_ = false;
    bool blnNewParty_ = false;
    bool blnNewSup_ = false;
    QPointer<QWidget> partyCaller_;
    qint16 intHeadCode = 0;
    bool blnGpEdit = false;
    bool blnLedEdit = false;
    bool blnBuiltIn = false;
    bool blnLedBuiltIn = false;
    QString strUnderCode = QStringLiteral("-1");
    QList<qint16> arrBranch;
    bool blnSearching = false;
    bool blnDetLocked = false;
    bool recordPicked_ = false;
    int intSearchType = -1;
    QString lastNodeKey_;
    // The cut item: state ("1" ready, "2" failed, empty none), kind ("1" group,
    // "2" ledger) and code; Paste finds the item by kind and code.
    QString clipState_;
    QString clipKind_;
    QString clipCode_;
    // The tree's nodes by group code (the root under 0) and by ledger code; a
    // group node carries its code as item data, a ledger node is known by
    // ledgerCodes_.
    QHash<qint16, QTreeWidgetItem*> groupNodes_;
    // Made from builtLedgers_ on first use, so that a build only lists its ledger nodes.
    mutable QHash<QString, QTreeWidgetItem*> ledgerNodes_;
    mutable QHash<const QTreeWidgetItem*, QString> ledgerCodes_;
    mutable QList<std::pair<QString, QTreeWidgetItem*>> builtLedgers_;
    void indexLedgers() const;
    std::unique_ptr<clsGridView> gridView_;

    // Controls.
    QGroupBox* fraSearch = nullptr;
    QComboBox* cboSType = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTabWidget* sstMain = nullptr;
    QLineEdit* txtGp = nullptr;
    BCombo* bcUnder = nullptr;
    QLineEdit* txtUnder = nullptr;
    QLabel* lblMsg = nullptr;
    QTabWidget* sstLed = nullptr;
    QList<QLineEdit*> txtLed_;
    BCombo* bcLed = nullptr;
    QLabel* lblLedMsg = nullptr;
    QCheckBox* chkMrchnt = nullptr;
    QLabel* lblTax1 = nullptr;
    QLabel* lblTax2 = nullptr;
    QLabel* lblTax3 = nullptr;
    QGroupBox* Fropbal = nullptr;
    NumericText* txtLedOpen = nullptr;
    QComboBox* bcdrcr = nullptr;
    DatePicker* dtpDate = nullptr;
    QLineEdit* txtDrAmt = nullptr;
    QLineEdit* txtCrAmt = nullptr;
    QPushButton* cmdLedDetails = nullptr;
    QGroupBox* fraLedDetails = nullptr;
    QPushButton* cmdBalanceCancel = nullptr;
    FlexGrid* flxBalance = nullptr;
    DatePicker* dtpDetDate = nullptr;
    QLineEdit* TxtVNo = nullptr;
    QComboBox* cbVtype = nullptr;
    QComboBox* cbDetDrCr = nullptr;
    NumericText* txtDetAmount = nullptr;
    QGroupBox* frmcredit = nullptr;
    QLabel* Label6 = nullptr;
    NumericText* txtcrlimit = nullptr;
    QList<QPushButton*> cmdAc_;
    QRadioButton* optTree = nullptr;
    QRadioButton* optList = nullptr;
    QTreeWidget* trvAc = nullptr;
    QTableWidget* dgAc = nullptr;
};
