#pragma once

#include <QString>

#include <exception>

// The description of a failure as the company windows show it: the server's or
// the conversion's own text.
QString errorText(const std::exception& e);
// The server's error number, 0 for other failures.
int errorNumber(const std::exception& e);
