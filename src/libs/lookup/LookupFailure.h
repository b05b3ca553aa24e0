#pragma once

#include <QString>

#include <exception>

// How the look-up library reports a failure: the failure's description in an
// information box titled "Corvena"; the work then goes on.
void showLookupFailure(const std::exception& e);
void showLookupFailure(const QString& description);
// The description of a failure as the program's boxes show it.
QString failureDescription(const std::exception& e);
