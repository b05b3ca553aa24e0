#pragma once

// Registers the printing area's windows by name (the layout designer).
void registerPrintingWindows();
