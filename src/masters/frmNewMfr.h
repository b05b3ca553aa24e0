#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// "New Manufacturer": adds a manufacturer with only a code and a name from a
// product window, shown modally. The code is stored trimmed and upper-cased, as
// the manufacturer window stores it; the row and the "ManfCode" counter are one
// save. The opener hands on its menu id (RightsHook::actUnderOpener): Save needs
// that menu's Save right. Esc empties both boxes; a second Esc within a second
// closes the window. Its openers read their manufacturers again when it
// closes and choose none of them.
class frmNewMfr : public QWidget {
    Q_OBJECT
public:
    explicit frmNewMfr(QWidget* parent = nullptr);

    void CmdSave_Click();
    void cmdclose_Click();

private:
    void onKey(int& code, int shift);

    QLineEdit* TxtCode;
    QLineEdit* txtname;
    QPushButton* CmdSave;
    QPushButton* cmdclose;
};
