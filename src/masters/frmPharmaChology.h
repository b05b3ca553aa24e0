#pragma once

#include "core/ui/ControlTypes.h"
#include "masters/PharmacologyStore.h"

#include <QWidget>

#include <array>

class QPlainTextEdit;

// "Pharmacology": the pharmacology note of a generic name, twelve texts on the
// tabs of tbDetails. The generic name is chosen directly (Option1, BCGeneric) or
// through a product (Option2, BCProduct). A stored note shows read-only until
// Edit; a generic name without one opens for typing a new note. Save inserts or
// rewrites the note; a failed write keeps what was typed. Edit and Save need the
// rights of the Pharmacology menu (179), whoever opened the window.
class frmPharmaChology : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMenuId = 179;
    static constexpr int kTextLimit = 65535;

    explicit frmPharmaChology(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load();
    void sbAddProduct();
    void sbAddGeneric();
    // Chooses the generic name of the product of that code and names it in lblGeneric.
    void sbfindGeneric(const QString& productCode);
    // Writes the note (insert or update); answers whether the write went through.
    bool sbAddInfo();
    void Option1_Click();

    void cmdedit_Click();
    void CmdSave_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Option2_Click();
    void BCGeneric_Click();
    void BCProduct_Click();
    void afterChoice();
    void pickListEnter();
    void sbLockTexts();
    void sbUnlockTexts();
    void sbClearTexts();
    void sbClearAll();
    void sbShowNote();
    void sbFocusTab();
    void tbDetails_Click();
    // The code of the generic name chosen: the item picked in BCGeneric (or the
    // product's generic name), kept as it was picked, never found again by the
    // label's name (two generic names may differ only in letter case).
    QString chosenCode() const { return chosenCode_; }
    bool allTextsEmpty() const;
    PharmacologyStore::Note typedNote() const;
    void message(const QString& text);
    bool allowed(QChar letter);
    void onKey(int& code, int shift);

    QRadioButton *Option1, *Option2;
    BCombo *BCGeneric, *BCProduct;
    QLabel* lblGeneric;
    QTabWidget* tbDetails;
    // The text boxes in column order (PharmacologyStore::Text).
    std::array<QPlainTextEdit*, PharmacologyStore::TextCount> texts_{};
    // The text box of each tab, in tab order.
    std::array<QPlainTextEdit*, PharmacologyStore::TextCount> tabTexts_{};
    QPushButton *cmdedit, *CmdSave, *cmdclose;

    bool blnNoteLoaded = false;
    QString strEditGenericID;
    QString chosenCode_;
    bool loaded_ = false;
};
