#pragma once

#include <QString>

#include <functional>

class QWidget;

// How voucher windows print without linking the printing area: the printing
// area installs printOut when the program starts (FrmDesigner::PrintOut); a
// window calls PrintHook::printOut(this, hiddenDetails, strType). Until it is
// installed, printing does nothing and answers false.
namespace PrintHook {

// The voucher window, the hidden sales-details window (or null) and the voucher
// kind ("SI", "SR", "PS", "PI", "PR", "PP" or empty).
inline std::function<void(QWidget* form, QWidget* form2, const QString& transType)> installed;

inline bool printOut(QWidget* form, QWidget* form2, const QString& transType) {
    if (!installed) return false;
    installed(form, form2, transType);
    return true;
}

}  // namespace PrintHook
