#pragma once

#include <QString>

// The settings a company connection is opened with, parsed from the
// connection-string text "DRIVER=...;UID=...;password=...;SERVER=...;DATABASE=...".
struct ConnectionSettings {
    QString driver;
    QString user;
    QString password;
    QString host;       // empty when a socket is used
    int port = 0;       // 0: the driver's default
    QString socket;     // absolute path of a unix socket, or empty
    QString database;

    // Parses the text; keys compare without regard to case, unknown keys are ignored.
    // SERVER may be "host", "host:port" or an absolute socket path.
    static ConnectionSettings parse(const QString& text);

    // Builds the connection-string text back (the form the program passes around).
    static QString build(const QString& user, const QString& password, const QString& server,
                         const QString& database);

    // A value as it stands in the text: braced when it holds ';' ("{a;b}", '}' doubled).
    static QString quoteValue(const QString& value);

    // Splits a server setting ("host", "host:port" or "/path/to/socket") into this object.
    void setServer(const QString& server);
};
