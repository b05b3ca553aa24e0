#pragma once

#include <QString>

// The window title of a message box or dialog for a caller's title, so that
// every box carries the program's name: the name alone for an empty title or
// the caption "Untitled" of a document not yet named, the title itself when it
// names the program already, else the title followed by " - " and the name.
// MsgBox::show titles every box with it; a request's title (what a test's
// handler is told) is the caller's, or the program's name for a placeholder.
QString programTitle(const QString& title);

// Whether a caller's title names nothing (empty, blank or "Untitled").
bool isPlaceholderTitle(const QString& title);
