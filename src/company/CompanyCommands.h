#pragma once

#include <QObject>
#include <QString>

// The main window's company procedures, for the main window to call without
// linking this library: registerCompanyWindows() creates one object of this
// class as a child of the application object, named "CompanyCommands". The main
// window finds it with qApp->findChild<QObject*>("CompanyCommands") and calls
//   QMetaObject::invokeMethod(commands, "AutoOpenCompany", Q_ARG(QString, name));
//   QMetaObject::invokeMethod(commands, "ShowOpenCompany", Q_ARG(QString, QString()));
//   QMetaObject::invokeMethod(commands, "getSet", Q_RETURN_ARG(bool, ok));
class CompanyCommands : public QObject {
    Q_OBJECT
public:
    explicit CompanyCommands(QObject* parent = nullptr);

    Q_INVOKABLE void AutoOpenCompany(const QString& databaseName);
    Q_INVOKABLE void ShowOpenCompany(const QString& unused);
    Q_INVOKABLE bool getSet();
};
