#pragma once

// Registers the windows of the product catalogues and party masters with the
// window registry, so the main window's commands open them.
void registerMastersWindows();
