#pragma once

#include <QWidget>

// A cell's editor starts with its text selected, so what the user types
// replaces the cell's text instead of being added to it. For line edits, pick
// lists (BCombo), editable combo boxes and the numeric text box (by its inner
// line edit); other editors (date pickers, check boxes) are left alone. The
// flexible grid does this itself for an editor focused over the cell it enters;
// a window that opens an editor after moving the cell calls it.
void selectEditorText(QWidget* editor);

// The first click into an editor floating over its cell, once it is shown,
// selects its whole text as the click on the current cell does (the editor
// covers the cell, so the user clicks the cell there); later clicks place the
// caret as usual. For line edits, editable combo boxes and the numeric text box.
void selectOnFirstClick(QWidget* editor);

// Whether `focus` stands in one of `editors` (the editor itself or a part of
// it, such as a combo box's line edit); with `shownOnly`, in one of those
// shown. `editors` holds widget pointers, plain or QPointer; a null one counts
// for none. A grid's scroll asks it of the editors on the cell it moves, and
// again of those it put away.
template <typename Editors> bool focusStandsIn(const Editors& editors, const QWidget* focus, bool shownOnly) {
    if (!focus) return false;
    for (const QWidget* e : editors)
        if (e && (!shownOnly || e->isVisible()) && (e == focus || e->isAncestorOf(focus))) return true;
    return false;
}
