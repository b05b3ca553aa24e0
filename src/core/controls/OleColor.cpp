#include "core/controls/OleColor.h"

#include <QApplication>
#include <QPalette>

QColor OleColor::toColor(quint32 value) {
    if (value & 0x80000000u) {
        const QPalette p = QApplication::palette();
        switch (value & 0xFF) {
        case 2: return p.color(QPalette::Active, QPalette::Highlight);             // active title bar
        case 5: return p.color(QPalette::Base);                                     // window background
        case 8: return p.color(QPalette::Text);                                     // window text
        case 9: return p.color(QPalette::Active, QPalette::HighlightedText);       // active title text
        case 13: return p.color(QPalette::Highlight);                              // selected item
        case 14: return p.color(QPalette::HighlightedText);                        // selected item text
        case 15: return p.color(QPalette::Button);                                 // button face
        case 16: return p.color(QPalette::Dark);                                   // button shadow
        case 17: return p.color(QPalette::Disabled, QPalette::Text);               // grey text
        case 18: return p.color(QPalette::ButtonText);                             // button text
        case 20: return p.color(QPalette::Light);                                  // button highlight
        case 24: return p.color(QPalette::ToolTipBase);                            // tool tip background
        case 23: return p.color(QPalette::ToolTipText);                            // tool tip text
        default: return p.color(QPalette::Window);
        }
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 OleColor::fromColor(const QColor& color) { return rgb(color.red(), color.green(), color.blue()); }
