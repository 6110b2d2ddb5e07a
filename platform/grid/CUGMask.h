#pragma once
// Edit masks of cells: each mask character admits the typed character at its
// place, and the mask's length bounds the text. '0' and '9' a digit, '#' a digit
// or sign, 'L' and '?' a letter, 'A' and 'a' a letter or digit, 'C' and '&' any
// character; any other mask character admits only itself. An empty text passes.
#include <QString>

class CUGMask {
public:
    static bool Accepts(const QString& mask, const QString& text);
};
