#pragma once

#include <QString>

class QWidget;

// A short note about a box (a character it refused, say), shown beside it
// where it covers no other control of its window: under the box, else to its
// right, above it or to its left (the place covering least when none is free).
// It takes no click (one on it reaches what lies below) and goes on the next
// key or click anywhere in the program, when the box goes, or after ten
// seconds. One note at a time: a new one replaces the last.
namespace BoxNote {

void show(QWidget* box, const QString& text);
void hide();
// The note on screen, or null.
QWidget* shown();

}  // namespace BoxNote
