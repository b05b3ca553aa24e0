#pragma once

#include <QString>

// The program's text pattern test ("Like"): the pattern must cover the whole
// text. "?" any one character, "*" any run (also none), "#" one digit,
// "[abc]" / "[a-z]" one character of the list, "[!…]" one character not in it.
// An unclosed "[" is not a valid pattern and matches nothing.
//
// Kept here for the report window's find until the core library carries the
// shared form of this rule.
bool likeMatch(const QString& text, const QString& pattern, Qt::CaseSensitivity cs = Qt::CaseSensitive);
