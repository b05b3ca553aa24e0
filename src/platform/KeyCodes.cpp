#include "platform/KeyCodes.h"

#include <QKeyEvent>

namespace {

struct Pair {
    int qt;
    int vb;
};

// Keys whose code does not follow from a letter, digit or function-key range.
// Shifted symbols of the US layout map to the key that types them.
constexpr Pair kTable[] = {
    {Qt::Key_Backspace, KeyCodes::vbKeyBack},      {Qt::Key_Tab, KeyCodes::vbKeyTab},
    {Qt::Key_Backtab, KeyCodes::vbKeyTab},         {Qt::Key_Return, KeyCodes::vbKeyReturn},
    {Qt::Key_Enter, KeyCodes::vbKeyReturn},        {Qt::Key_Shift, KeyCodes::vbKeyShift},
    {Qt::Key_Control, KeyCodes::vbKeyControl},     {Qt::Key_Alt, KeyCodes::vbKeyMenu},
    {Qt::Key_Pause, KeyCodes::vbKeyPause},         {Qt::Key_CapsLock, KeyCodes::vbKeyCapital},
    {Qt::Key_Escape, KeyCodes::vbKeyEscape},       {Qt::Key_Space, KeyCodes::vbKeySpace},
    {Qt::Key_PageUp, KeyCodes::vbKeyPageUp},       {Qt::Key_PageDown, KeyCodes::vbKeyPageDown},
    {Qt::Key_End, KeyCodes::vbKeyEnd},             {Qt::Key_Home, KeyCodes::vbKeyHome},
    {Qt::Key_Left, KeyCodes::vbKeyLeft},           {Qt::Key_Up, KeyCodes::vbKeyUp},
    {Qt::Key_Right, KeyCodes::vbKeyRight},         {Qt::Key_Down, KeyCodes::vbKeyDown},
    {Qt::Key_Insert, KeyCodes::vbKeyInsert},       {Qt::Key_Delete, KeyCodes::vbKeyDelete},
    {Qt::Key_NumLock, KeyCodes::vbKeyNumlock},     {Qt::Key_ScrollLock, KeyCodes::vbKeyScrollLock},
    {Qt::Key_Semicolon, KeyCodes::vbKeySemicolon}, {Qt::Key_Colon, KeyCodes::vbKeySemicolon},
    {Qt::Key_Equal, KeyCodes::vbKeyEquals},        {Qt::Key_Plus, KeyCodes::vbKeyEquals},
    {Qt::Key_Comma, KeyCodes::vbKeyComma},         {Qt::Key_Less, KeyCodes::vbKeyComma},
    {Qt::Key_Minus, KeyCodes::vbKeyMinus},         {Qt::Key_Underscore, KeyCodes::vbKeyMinus},
    {Qt::Key_Period, KeyCodes::vbKeyPeriod},       {Qt::Key_Greater, KeyCodes::vbKeyPeriod},
    {Qt::Key_Slash, KeyCodes::vbKeySlash},         {Qt::Key_Question, KeyCodes::vbKeySlash},
    {Qt::Key_QuoteLeft, KeyCodes::vbKeyBackquote}, {Qt::Key_AsciiTilde, KeyCodes::vbKeyBackquote},
    {Qt::Key_BracketLeft, KeyCodes::vbKeyOpenBracket}, {Qt::Key_BraceLeft, KeyCodes::vbKeyOpenBracket},
    {Qt::Key_Backslash, KeyCodes::vbKeyBackslash}, {Qt::Key_Bar, KeyCodes::vbKeyBackslash},
    {Qt::Key_BracketRight, KeyCodes::vbKeyCloseBracket}, {Qt::Key_BraceRight, KeyCodes::vbKeyCloseBracket},
    {Qt::Key_Apostrophe, KeyCodes::vbKeyQuote},    {Qt::Key_QuoteDbl, KeyCodes::vbKeyQuote},
    {Qt::Key_Exclam, KeyCodes::vbKey0 + 1},        {Qt::Key_At, KeyCodes::vbKey0 + 2},
    {Qt::Key_NumberSign, KeyCodes::vbKey0 + 3},    {Qt::Key_Dollar, KeyCodes::vbKey0 + 4},
    {Qt::Key_Percent, KeyCodes::vbKey0 + 5},       {Qt::Key_AsciiCircum, KeyCodes::vbKey0 + 6},
    {Qt::Key_Ampersand, KeyCodes::vbKey0 + 7},     {Qt::Key_Asterisk, KeyCodes::vbKey0 + 8},
    {Qt::Key_ParenLeft, KeyCodes::vbKey0 + 9},     {Qt::Key_ParenRight, KeyCodes::vbKey0},
};

}  // namespace

int KeyCodes::keyCode(int key, Qt::KeyboardModifiers mods) {
    if (mods & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return vbKeyNumpad0 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk: return vbKeyMultiply;
        case Qt::Key_Plus: return vbKeyAdd;
        case Qt::Key_Minus: return vbKeySubtract;
        case Qt::Key_Period: return vbKeyDecimal;
        case Qt::Key_Slash: return vbKeyDivide;
        default: break;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return vbKeyA + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return vbKey0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16) return vbKeyF1 + (key - Qt::Key_F1);
    for (const Pair& p : kTable)
        if (p.qt == key) return p.vb;
    return 0;
}

int KeyCodes::keyCode(const QKeyEvent* e) { return keyCode(e->key(), e->modifiers()); }

int KeyCodes::shiftState(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= ShiftMask;
    if (m & Qt::ControlModifier) s |= CtrlMask;
    if (m & Qt::AltModifier) s |= AltMask;
    return s;
}

int KeyCodes::keyAscii(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Escape: return vbKeyEscape;
    default: break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        // Ctrl+letter types the control character of the letter; other Ctrl and Alt keys type nothing.
        if ((e->modifiers() & Qt::AltModifier) == 0 && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            return e->key() - Qt::Key_A + 1;
        return 0;
    }
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    const QChar c = t.at(0);
    if (c.isPrint() || c.unicode() == ' ') return c.unicode();
    return 0;
}

int KeyCodes::qtKey(int code) {
    if (code >= vbKeyA && code < vbKeyA + 26) return Qt::Key_A + (code - vbKeyA);
    if (code >= vbKey0 && code < vbKey0 + 10) return Qt::Key_0 + (code - vbKey0);
    if (code >= vbKeyNumpad0 && code < vbKeyNumpad0 + 10) return Qt::Key_0 + (code - vbKeyNumpad0);
    if (code >= vbKeyF1 && code < vbKeyF1 + 16) return Qt::Key_F1 + (code - vbKeyF1);
    for (const Pair& p : kTable)
        if (p.vb == code) return p.qt;
    return 0;
}

Qt::KeyboardModifiers KeyCodes::modifiers(int shift) {
    Qt::KeyboardModifiers m;
    if (shift & ShiftMask) m |= Qt::ShiftModifier;
    if (shift & CtrlMask) m |= Qt::ControlModifier;
    if (shift & AltMask) m |= Qt::AltModifier;
    return m;
}

int KeyCodes::buttonMask(Qt::MouseButtons buttons) {
    int mask = 0;
    if (buttons & Qt::LeftButton) mask |= 1;
    if (buttons & Qt::RightButton) mask |= 2;
    if (buttons & Qt::MiddleButton) mask |= 4;
    return mask;
}
