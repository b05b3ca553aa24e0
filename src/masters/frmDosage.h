#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

// "Dosage": the dosage instructions, each a code with its English and Arabic
// text. The grid lists them all; a chosen row shows read-only (Edit, Delete);
// Enter on a stored code offers to edit it. The codes are typed, never proposed.
// The Delete key takes the current row off the grid only (the next fill brings
// it back); Left and Right step the current column once more on their release.
// Save, Edit, Delete and Clear need the rights of the Dosage menu (499).
class frmDosage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMenuId = 499;

    explicit frmDosage(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load();
    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdClear_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool allowed(QChar letter);
    void message(const QString& text);
    void sbFillDosageGrid();
    void showRow(int row);
    void grdDosage_KeyUp(int keyCode);
    void txtDCode_Enter();
    void txtDArabic_Enter();
    void setFields(bool enabled);
    void onKey(int& code, int shift);

    QTableWidget* grdDosage;
    QLineEdit *txtDCode, *txtDEnglish, *txtDArabic;
    QPushButton *CmdSave, *cmdedit, *CmdDelete, *CmdClear, *cmdclose;
    bool loaded_ = false;
};
