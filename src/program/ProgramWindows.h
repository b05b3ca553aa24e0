#pragma once

// Registers every area's windows, and the operations of other areas that the
// main window and the shared procedures call, as the program does at start.
// The program's main and the tests over the whole main window both call this
// one routine, so what the tests see is what a user gets.
//
// A new area's registration goes into `program/ProgramWindows.cpp`. Mode members the command sets
// (`strType`, `strTransType`, …) are read in an invokable `Form_Load()` that runs once (guard it), not in
// the constructor.
void registerProgramWindows();
