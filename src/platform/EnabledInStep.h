#pragma once

// Keeps every control's inner parts enabled whenever the control is.
//
// Qt's enabling is not re-entrant. A control disabled while it holds the focus
// first hands the focus on and only then disables its children; the focus
// leaving runs the control's lost-focus step, and where that step enables the
// control again (a cell editor is hidden by disabling, hiding and enabling it,
// and its own lost-focus step hides it the same way), the outer disabling still
// goes on to disable the children of a control that is enabled by then. The
// control looks enabled, but its inner edit box and button stay greyed and take
// no typing or click, until the control is disabled and enabled once more.
//
// keepEnabledInStep() watches, once per application, every widget whose enabled
// state changes, and gives a child back its enabled state where its parent is
// enabled and the child was disabled only with it (never a child disabled on
// its own). The platform's controls call it as they are made, so every window
// that uses them is covered; calling it again does nothing.
//
// `keepEnabledInStep` (`platform/EnabledInStep.h`, installed once by the grid, the pick list and the date
// picker as they are made) gives such parts back the enabled state of their parent, for every window.
void keepEnabledInStep();
