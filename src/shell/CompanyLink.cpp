#include "shell/CompanyLink.h"

#include "core/hooks/ShellHooks.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace CompanyLink {

namespace {

QObject* commands() {
    return qApp ? qApp->findChild<QObject*>(QStringLiteral("CompanyCommands"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool hasMethod(const char* signature) {
    QObject* c = commands();
    return c && c->metaObject()->indexOfMethod(signature) >= 0;
}

}  // namespace

bool canAutoOpenCompany() {
    return bool(ShellHooks::AutoOpenCompany) || hasMethod("AutoOpenCompany(QString)");
}

void AutoOpenCompany(const QString& databaseName) {
    if (ShellHooks::AutoOpenCompany) {
        ShellHooks::AutoOpenCompany(databaseName);
        return;
    }
    if (QObject* c = commands())
        QMetaObject::invokeMethod(c, "AutoOpenCompany", Qt::DirectConnection, Q_ARG(QString, databaseName));
}

bool canShowOpenCompany() {
    return bool(ShellHooks::ShowOpenCompany) || hasMethod("ShowOpenCompany(QString)");
}

void ShowOpenCompany(const QString& unused) {
    if (ShellHooks::ShowOpenCompany) {
        ShellHooks::ShowOpenCompany(unused);
        return;
    }
    if (QObject* c = commands())
        QMetaObject::invokeMethod(c, "ShowOpenCompany", Qt::DirectConnection, Q_ARG(QString, unused));
}

}  // namespace CompanyLink
