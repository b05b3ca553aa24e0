#pragma once

// Registers the report windows of the reports area (WindowRegistry, and the
// windows of which the main window keeps an instance of its own).
void registerReportsWindows();
