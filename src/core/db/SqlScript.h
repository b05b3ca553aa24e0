#pragma once

#include <QStringList>

// Splits a text of SQL statements, each ended by ';', into single statements.
// Quoted texts ('…', "…", `…`) and comments (-- …, # …, /* … */) are honoured;
// comments are dropped. A last statement without ';' is kept.
QStringList splitSqlStatements(const QString& script);
