#pragma once

#include <QChar>

class QWidget;

// The button right a handler needs before it runs (S, E, D, C, H or P of the
// window's menu id): true when held; otherwise the refusal is shown and false.
bool buttonAllowed(QWidget* window, QChar letter);
