#pragma once

#include <QWidget>

class QPushButton;

// The first-run notice: how to start on a new installation and which login to
// use. Its OK button closes it. The administrator's initial password is not
// printed: the notice says where it comes from, and the login asks for a new one.
class frmNewInstall : public QWidget {
    Q_OBJECT
public:
    explicit frmNewInstall(QWidget* parent = nullptr);

private:
    QPushButton* cmdOk;
};
