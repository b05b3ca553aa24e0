#pragma once

#include "platform/ProgramError.h"

#include <QString>

// One failed statement on a connection: the server's error number (1062 for a
// duplicate key, ...), its text, and the statement that failed.
struct DbError {
    int number = 0;
    QString description;
    QString statement;
};

// Raised by the connection layer when a statement fails or a request is refused
// before anything reaches the server (a bad identifier, a nested transaction).
class DbException : public ProgramError {
public:
    explicit DbException(DbError e) : ProgramError(e.description, e.number), error_(std::move(e)) {}
    const DbError& error() const { return error_; }

private:
    DbError error_;
};
