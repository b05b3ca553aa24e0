#pragma once

// Registers the windows of the product master, the product catalogues and the
// party masters with the window registry, so the main window's commands open them.
void registerMastersWindows();
