#pragma once
// Qt keys as the kit's key codes: OnKeyDown gets virtual-key codes (VK_TAB,
// VK_LEFT, 'A' ...), OnCharDown and OnEditVerify character codes (8 for
// Backspace, 9 Tab, 13 Enter, 27 Escape, else the character).
#include <QString>

class CUGKeyMap {
public:
    // Virtual-key code of a Qt key; 0 for keys without one.
    static unsigned int ToVirtualKey(int qtKey);
    // Character code of a key press, 0 when it types no character.
    static unsigned int ToCharCode(int qtKey, const QString& text);
};
