#pragma once

#include <QString>

#include <ostream>

// How a failed comparison prints Qt values: text as text, not as a row of
// two-byte objects. GoogleTest finds these by argument-dependent lookup, so
// they stand beside the types, in Qt's namespace. Every test source includes
// this header (tests/support/CMakeLists.txt).
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE
