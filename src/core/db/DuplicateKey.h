#pragma once

#include <QString>

// The user's words for a statement that a unique key of the company refused
// (server error 1062, "Duplicate entry 'Aspirin' for key 'uq_product_name'"):
// "Product name 'Aspirin' already exists." naming the key's field and the
// value the row would have repeated. Every unique key of the template has
// its field here (a name key by the master it names, a composite key by its
// last column, the other columns' values left out); a primary key, which the
// server names "PRIMARY" without its table, is told as a code. errorText
// (core/db/ErrorText.h) gives this text for every such failure, so no store
// that reports a failure through it shows the server's own text; a store
// that checks before it writes says the same thing in its own words.
// The text for the server's message `serverText`; empty when it is not a
// duplicate-key message.
QString duplicateKeyText(const QString& serverText);
