#pragma once

// The control classes windows hold and make by name, declared once for the
// headers that only keep pointers to them.
class BCombo;
class DatePicker;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
