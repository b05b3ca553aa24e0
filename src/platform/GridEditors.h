#pragma once

class QWidget;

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
