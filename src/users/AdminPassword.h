#pragma once

#include <QString>

class Connection;

// The installation setting "initial administrator password": the password that
// the built-in administrator login ("Admin", employee E0) of a new company
// database carries until the administrator changes it. Default "admin".
//
// It is kept per user in a file of its own in the user's configuration folder
// ("Corvena/admin-password"), readable and writable only by that user (mode
// 0600). Nothing shows or logs it; the first-run notice does not print it.
class AdminPassword {
public:
    static QString defaultValue() { return QStringLiteral("admin"); }

    static QString path();
    // For tests: use this file instead (empty: back to the normal place).
    static void setPathOverride(const QString& path);

    // The setting, or the default when the file is missing, unreadable or empty.
    static QString initialPassword();
    // Writes the file (mode 0600). False when it cannot be written.
    static bool setInitialPassword(const QString& password);

    // True when the typed password, normalised, is the initial password: the
    // administrator is then asked to change it.
    static bool isInitialPassword(const QString& typed);

    // Gives the built-in administrator login of the company database the
    // initial password of this installation (as a hash record). For a company
    // database just made from the template; New Company calls it through
    // RightsHook. False when no row was updated.
    static bool applyToCompany(Connection& conn, const QString& database);
};
