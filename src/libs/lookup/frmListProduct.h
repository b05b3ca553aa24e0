#pragma once

#include <QDialog>
#include <QTime>
#include <QVariant>

class LookupListModel;
class QFrame;
class QLineEdit;
class QPushButton;
class QTreeView;

// The pop-up pick list of the look-up library: one borderless window per
// process with two sides, one visible at a time. The product side is a
// type-ahead box over the product codes and names; the ledger side a type-ahead
// box over the ledger codes, names and balances. ClsProduct and ClsAccount fill
// the lists, place the window under the edited cell and show it modally; the user
// narrows the list by typing, moves with Up and Down, takes the highlighted row
// with Enter or a double click, and leaves without a choice with Esc.
//
// The two lists are the library's in-memory name lists: they stay filled between
// showings. The product list's column order and both lists' column widths are
// kept in the user settings (sections "ProductList" and "AccountList").
//
// As it shows, each list's columns widen where they must to read whole: every
// shown column to its caption (with its access key's hint, "(Alt+N)"), the
// columns of codes (product and ledger codes) and of balances to their widest
// entry, and the window to its columns as far as the screen allows. The width
// a column was given (its default, the user's, the one stored) stays as the
// least it shows and is the one stored; a column given no width stays hidden;
// a name keeps the width given and is cut at its end.
class frmListProduct : public QDialog {
    Q_OBJECT
public:
    // The one window, made on first use; it lives until the process ends.
    static frmListProduct* instance();

    static const QString kCodeCaption;  // "Product Code (Alt+O)"
    static const QString kNameCaption;  // "Product Name (Alt+N)"

    // The outcome of the last Enter (code and name) or Esc (both null) on either
    // side; empty text before the first.
    QVariant SelectedCode;
    QVariant SelectedName;

    QFrame* const fraProduct;
    QFrame* const fraLedger;
    QLineEdit* const txtProduct;
    QTreeView* const LVProductCode;
    QLineEdit* const txtLedger;
    QTreeView* const LVLedgerName;
    QPushButton* const CmdPCode;  // "C&ode": Alt+O brings the code column to the front
    QPushButton* const CmdPName;  // "&Name": Alt+N brings the name column to the front

    LookupListModel* productList() const { return products_; }
    LookupListModel* ledgerList() const { return ledgers_; }

    void CmdPCode_Click();
    void CmdPName_Click();
    // Applies the stored column order to a freshly loaded product list.
    void RestoreColOrder();
    // Position (from 0) of the code (1) or name (2) column; 0 when none.
    int GetColIndex(int intCol) const;
    // Stores the widths of the product (1) or ledger (2) list.
    void SaveColWidth(int IntListType);
    // Applies the stored widths to the product list (1) or the ledger list (other).
    void GetColWidth(int IntListType);

    // ---- for the two classes ------------------------------------------------------
    bool productSideShowing() const;
    // Shows the window modally; returns when Enter, Esc or a double click hid it.
    // Returns at once when the window is showing already.
    void showModally();
    // Shows only the product rows whose code or name holds `text` (letter case
    // ignored): the list's filter, the view seeing the matching rows alone; an
    // empty text shows every row. Returns the first row shown, -1 when none is.
    // Rows here are the list's rows (LookupListModel), shown or not.
    int filterProducts(const QString& text);
    bool productRowShown(int row) const;
    int highlightedRow(QTreeView* list) const;
    void highlightRow(QTreeView* list, int row);
    // Column widths in twips.
    double columnWidth(QTreeView* list, int column) const;
    void setColumnWidth(QTreeView* list, int column, double twips);
    // Each list's width in twips (the window takes it when its side is shown).
    double listWidth(QTreeView* list) const;
    void setListWidth(QTreeView* list, double twips);
    double windowWidth() const;
    void setWindowWidth(double twips);
    void moveTo(double left, double top);
    // Widens the columns of `list` as the opening comment says, and the window to them.
    void fitColumns(QTreeView* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    frmListProduct();

    void enterPressed();
    // A double click takes the row under the mouse.
    void rowDoubleClicked(QTreeView* list, const QModelIndex& index);
    void escapePressed();
    void typeAhead(bool productSide, int keyCode);
    QVariant GetSelCode();
    QVariant GetSelName();
    QVariant selectedProductColumn(int intCol);
    void moveColumnFirst(int intCol);
    void MoveColFirst(int p);
    void SaveColOrder();
    int FindLedger(const QString& text) const;
    void productHeaderClicked(int section);
    int listIndex(const QTreeView* list) const { return list == LVProductCode ? 0 : 1; }
    LookupListModel* listOf(const QTreeView* list) const { return list == LVProductCode ? products_ : ledgers_; }

    LookupListModel* products_;
    LookupListModel* ledgers_;
    QVector<double> widths_[2];
    QVector<int> fittedPx_[2];  // the pixels fitColumns widened a column to (0: not widened)
    double listWidths_[2] = {3195, 3195};
    double windowWidth_ = 3195;
    QTime lastHeaderClick_{0, 0, 0};
    QString lastHeaderCaption_;
    bool settingWidths_ = false;
};
