#pragma once

#include <QString>
#include <stdexcept>

// One failed statement on a connection: the server's error number (1062 for a
// duplicate key, ...), its text, and the statement that failed.
struct DbError {
    int number = 0;
    QString description;
    QString statement;
};

// Raised by the connection layer when a statement fails or a request is refused
// before anything reaches the server (a bad identifier, a nested transaction).
class DbException : public std::runtime_error {
public:
    explicit DbException(DbError e)
        : std::runtime_error(e.description.toStdString()), error_(std::move(e)) {}
    const DbError& error() const { return error_; }
    int number() const { return error_.number; }
    QString description() const { return error_.description; }

private:
    DbError error_;
};
