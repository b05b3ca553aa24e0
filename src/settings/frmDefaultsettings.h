#pragma once

#include "settings/DefaultsPickers.h"

#include <QWidget>

class QPushButton;

// "Default Settings": the default cash and bank ledgers, the closing-stock mode,
// the default depot and salesman, stored as the settings window's defaults page
// stores them. Apply stores them (one transaction) and closes the window; a
// failed store is shown and keeps the window open with the choices made. Apply
// needs the Save right of the menu the window acts under. Cancel and Esc close
// without storing. The options optClStk (0 Automatic, 1 Manual) carry their
// index in "Index".
class frmDefaultsettings : public QWidget {
    Q_OBJECT
public:
    explicit frmDefaultsettings(QWidget* parent = nullptr);

    void CmdApply_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void SSTab1_Click();
    void message(const QString& text);

    DefaultsPickers::Tabs tabs_;
    QPushButton* CmdApply;
    QPushButton* cmdCancel;
};
