#pragma once

#include <QString>

#include <functional>

class QWidget;

// How voucher windows print without linking the printing area: the printing
// area installs printOut when the program starts (FrmDesigner::PrintOut); a
// window calls PrintHook::printOut(this, hiddenDetails, strType). Until it is
// installed, printing does nothing and answers false.
//
// `PrintHook`: voucher windows print through `PrintHook::printOut(window, hiddenDetails, strType)`; the
// printing area installs it (`FrmDesigner::PrintOut`, acting under the Invoice Designer's menu id 96).
//
// Printing goes through `PrintHook` by the window's name; the layout choice (F7) of these windows and of
// the payment window is `LayoutChoice`.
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
