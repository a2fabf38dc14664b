/*
 * Turns a Qt key event into the two numbers a Windows key message carries: the virtual-key code
 * and the packed lParam. A key code is first tried against the ranges that map by arithmetic, then
 * looked up in a table of single keys. The system-key test stands apart, and the lParam builder
 * uses it to decide on the Alt bit. Nothing is stored between calls.
 */
#include "platform/wnd/wnd_keys.h"

#include <array>
#include <utility>

#include <QKeyEvent>

namespace {

// One row of the table: a Qt key and the virtual key it becomes. Rows may share a vk, as Semicolon
// and Colon do, because shift is not part of the code.
struct KeyPair {
    int qtKey;
    UINT vk;
};

// Keys whose code is not their character, with the US-layout digit row's shifted symbols.
constexpr std::array kNamedKeys = {
    KeyPair{Qt::Key_Backspace, VK_BACK},
    KeyPair{Qt::Key_Tab, VK_TAB},
    KeyPair{Qt::Key_Backtab, VK_TAB},
    KeyPair{Qt::Key_Return, VK_RETURN},
    KeyPair{Qt::Key_Enter, VK_RETURN},
    KeyPair{Qt::Key_Shift, VK_SHIFT},
    KeyPair{Qt::Key_Control, VK_CONTROL},
    KeyPair{Qt::Key_Alt, VK_MENU},
    KeyPair{Qt::Key_Pause, VK_PAUSE},
    KeyPair{Qt::Key_CapsLock, VK_CAPITAL},
    KeyPair{Qt::Key_Escape, VK_ESCAPE},
    KeyPair{Qt::Key_PageUp, VK_PRIOR},
    KeyPair{Qt::Key_PageDown, VK_NEXT},
    KeyPair{Qt::Key_End, VK_END},
    KeyPair{Qt::Key_Home, VK_HOME},
    KeyPair{Qt::Key_Left, VK_LEFT},
    KeyPair{Qt::Key_Up, VK_UP},
    KeyPair{Qt::Key_Right, VK_RIGHT},
    KeyPair{Qt::Key_Down, VK_DOWN},
    KeyPair{Qt::Key_Insert, VK_INSERT},
    KeyPair{Qt::Key_Delete, VK_DELETE},
    KeyPair{Qt::Key_NumLock, VK_NUMLOCK},
    KeyPair{Qt::Key_Semicolon, VK_OEM_1},
    KeyPair{Qt::Key_Colon, VK_OEM_1},
    KeyPair{Qt::Key_Equal, VK_OEM_PLUS},
    KeyPair{Qt::Key_Plus, VK_OEM_PLUS},
    KeyPair{Qt::Key_Comma, VK_OEM_COMMA},
    KeyPair{Qt::Key_Less, VK_OEM_COMMA},
    KeyPair{Qt::Key_Minus, VK_OEM_MINUS},
    KeyPair{Qt::Key_Underscore, VK_OEM_MINUS},
    KeyPair{Qt::Key_Period, VK_OEM_PERIOD},
    KeyPair{Qt::Key_Greater, VK_OEM_PERIOD},
    KeyPair{Qt::Key_Slash, VK_OEM_2},
    KeyPair{Qt::Key_Question, VK_OEM_2},
    KeyPair{Qt::Key_QuoteLeft, VK_OEM_3},
    KeyPair{Qt::Key_AsciiTilde, VK_OEM_3},
    KeyPair{Qt::Key_BracketLeft, VK_OEM_4},
    KeyPair{Qt::Key_BraceLeft, VK_OEM_4},
    KeyPair{Qt::Key_Backslash, VK_OEM_5},
    KeyPair{Qt::Key_Bar, VK_OEM_5},
    KeyPair{Qt::Key_BracketRight, VK_OEM_6},
    KeyPair{Qt::Key_BraceRight, VK_OEM_6},
    KeyPair{Qt::Key_Apostrophe, VK_OEM_7},
    KeyPair{Qt::Key_QuoteDbl, VK_OEM_7},
    KeyPair{Qt::Key_Exclam, '1'},
    KeyPair{Qt::Key_At, '2'},
    KeyPair{Qt::Key_NumberSign, '3'},
    KeyPair{Qt::Key_Dollar, '4'},
    KeyPair{Qt::Key_Percent, '5'},
    KeyPair{Qt::Key_AsciiCircum, '6'},
    KeyPair{Qt::Key_Ampersand, '7'},
    KeyPair{Qt::Key_Asterisk, '8'},
    KeyPair{Qt::Key_ParenLeft, '9'},
    KeyPair{Qt::Key_ParenRight, '0'},
};

bool InRange(int key, int first, int last) {
    return key >= first && key <= last;
}

} // namespace

UINT VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    // Qt's digit codes equal the characters, so 7 gives '7' on the main row and VK_NUMPAD0 + 7 on
    // the keypad.
    if (InRange(key, Qt::Key_0, Qt::Key_9))
        return keypad ? VK_NUMPAD0 + (key - Qt::Key_0) : static_cast<UINT>(key);
    if (InRange(key, Qt::Key_A, Qt::Key_Z) || key == Qt::Key_Space)
        return static_cast<UINT>(key);
    // Both sides number the function keys consecutively: F5 gives VK_F1 + 4.
    if (InRange(key, Qt::Key_F1, Qt::Key_F24))
        return VK_F1 + (key - Qt::Key_F1);
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.qtKey == key)
            return pair.vk;
    }
    return VK_UNKNOWN;
}

bool IsSystemKey(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Alt || key == Qt::Key_F10)
        return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier);
}

LPARAM KeyMessageParam(const QKeyEvent& event, bool down) {
    DWORD value = 1;
    // The mask keeps the scan code inside its eight bits. Without Alt, scan code 0x1E gives
    // 0x001E0001 for a first press and 0xC01E0001 for the release.
    value |= (event.nativeScanCode() & 0xFF) << 16;
    if (!down || event.isAutoRepeat())
        value |= 1u << 30;
    if (!down)
        value |= 1u << 31;
    // Alt's own event may not carry the Alt modifier, so the key is tested as well. F10 alone is a
    // system key but leaves bit 29 clear; Ctrl+Alt+A holds Alt but is no system key, so it leaves
    // it clear too.
    const bool altHeld = event.modifiers().testFlag(Qt::AltModifier) || event.key() == Qt::Key_Alt;
    if (altHeld && IsSystemKey(event))
        value |= 1u << 29;
    return static_cast<LPARAM>(value);
}
