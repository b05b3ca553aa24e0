#pragma once

// Registers the product master's windows with the window registry.
void registerMastersWindows();
