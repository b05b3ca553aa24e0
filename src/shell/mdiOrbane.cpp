#include "shell/mdiOrbane.h"

#include <QMdiArea>

mdiOrbane::mdiOrbane(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("mdiOrbane"));
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea_);
    setWindowTitle(productCaption());
    resize(1024, 720);
}

QString mdiOrbane::productCaption() { return QStringLiteral("Corvena 2.3"); }
