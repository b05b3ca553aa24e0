#pragma once

#include <QString>

#include <exception>

// How the look-up library reports a failure: the failure's description in an
// information box titled with the product name; the work then goes on.
void showLookupFailure(const std::exception& e);
void showLookupFailure(const QString& description);
