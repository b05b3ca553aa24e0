#pragma once

#include <QByteArray>
#include <QString>

// A private per-user file (mode 0600) read and written only as a plain file of
// its own: a symbolic link in its place is refused, never followed, so that a
// permission repair can never change the mode of the link's target, and the
// program never reads a secret from, or writes one to, somewhere else.
namespace PrivateFile {
enum class Status { Ok, Missing, Refused, Unreadable };
struct Content {
    Status status = Status::Missing;
    QByteArray data;
    QString message;  // what went wrong, for the user (empty when Ok or Missing)
};
// Reads the file; one that others may read is made private again (0600),
// through the open file, never through a path that could be swapped.
Content read(const QString& path);
// Writes the file with mode 0600 (created so, never wider for a moment) by
// replacing it whole. Refuses when a symbolic link stands at the path.
bool write(const QString& path, const QByteArray& data, QString* message = nullptr);
}  // namespace PrivateFile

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
    // A symbolic link in its place is refused (warned about, not followed).
    static Login load();
    // Writes the file with mode 0600 (created so, never wider for a moment).
    // Returns false when it cannot be written or a symbolic link stands there.
    static bool save(const Login& login);
};
