#include "shell/mdiOrbane.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvena"));
    QApplication::setOrganizationName(QStringLiteral("Corvena"));
    QApplication::setApplicationVersion(QStringLiteral("2.3"));

    mdiOrbane w;
    w.show();
    return QApplication::exec();
}
