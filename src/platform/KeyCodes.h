#pragma once

#include <Qt>

class QKeyEvent;

// Keys as the program's key handlers see them: Windows virtual-key codes and a
// shift mask (1 Shift, 2 Ctrl, 4 Alt), and for typed characters the character
// code. Handlers receive the key code by reference; setting it to 0 means the
// key was used and the control must not act on it.
namespace KeyCodes {

enum : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyPause = 19,
    vbKeyCapital = 20,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,  // to vbKey0 + 9
    vbKeyA = 65,  // to vbKeyA + 25
    vbKeyNumpad0 = 96,
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112,  // to vbKeyF1 + 15 (F16)
    vbKeyF2 = 113,
    vbKeyF4 = 115,
    vbKeyF5 = 116,
    vbKeyNumlock = 144,
    vbKeyScrollLock = 145,
    vbKeySemicolon = 186,
    vbKeyEquals = 187,
    vbKeyComma = 188,
    vbKeyMinus = 189,
    vbKeyPeriod = 190,
    vbKeySlash = 191,
    vbKeyBackquote = 192,
    vbKeyOpenBracket = 219,
    vbKeyBackslash = 220,  // the backslash/bar key
    vbKeyCloseBracket = 221,
    vbKeyQuote = 222,      // the quote key
};

enum : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

// The key code of a key event (0 for a key the table does not know).
int keyCode(const QKeyEvent* e);
int keyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The shift mask of the modifiers.
int shiftState(Qt::KeyboardModifiers modifiers);
// The character code a key press types (Enter 13, Backspace 8, Esc 27, a letter
// its character), or 0 when it types none (arrows, function keys, Ctrl+Alt
// combinations).
int keyAscii(const QKeyEvent* e);

// The mouse-button mask of the program's mouse events: 1 left, 2 right, 4 middle
// (other buttons count 0). A single button gives its own bit.
int buttonMask(Qt::MouseButtons buttons);

// The Qt key and modifiers for a key code and shift mask (for sending keys).
int qtKey(int keyCode);
Qt::KeyboardModifiers modifiers(int shift);

}  // namespace KeyCodes
