#pragma once

class frmSplash;

// The start of the program: the splash shows; once it has closed, the main
// window is made and loads (server settings, lock-down, the start-up company and
// its login), and after a splash that ran full on a new installation the
// first-run notice comes up over it. A main window that cannot load (no server
// named) ends the program with exit code 1.
void startProgram(frmSplash& splash);
