#pragma once

#include <QString>

// The installation's database user and password, kept per user in a file of
// their own in the user's configuration folder ("Corvena/database-login"),
// readable and writable only by that user (mode 0600); never in the program
// folder, never in the ini file, never logged or shown.
//
// Both default to empty: an empty user means the server's account of the
// operating-system user over the unix socket (no password).
class InstallSettings {
public:
    struct Login {
        QString user;
        QString password;
    };

    static QString path();
    // For tests: use this file instead (empty: back to the normal place).
    static void setPathOverride(const QString& path);

    // The stored login, or empty user and password when the file is missing or
    // unreadable. A file that others may read is made private again (0600).
    static Login load();
    // Writes the file with mode 0600 (created so, never wider for a moment).
    // Returns false when it cannot be written.
    static bool save(const Login& login);
};
