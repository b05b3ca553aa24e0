#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// "New Manufacturer": adds a manufacturer with only a code and a name from a
// product window, shown modally. The code is stored trimmed and upper-cased, as
// the manufacturer window stores it; the row and the "ManfCode" counter are one
// save. The opener hands on its menu id (RightsHook::actUnderOpener): Save needs
// that menu's Save right. Esc empties both boxes; a second Esc within a second
// closes the window. A save hands the new code to its opener (saved), which
// chooses the manufacturer it has just made.
class frmNewMfr : public QWidget {
    Q_OBJECT
public:
    explicit frmNewMfr(QWidget* parent = nullptr);

    // Shows the window (the registered one, its menu id already handed on)
    // modally; the code of the manufacturer it saved, empty when it closed
    // without a save.
    static QString showForCode(QWidget* window);

    void CmdSave_Click();
    void cmdclose_Click();

signals:
    void saved(const QString& code);

private:
    void onKey(int& code, int shift);

    QLineEdit* TxtCode;
    QLineEdit* txtname;
    QPushButton* CmdSave;
    QPushButton* cmdclose;
};
