#pragma once
// Window sizes given in dialog units, and windows kept on the screen. A horizontal
// dialog unit is a quarter of the dialog font's average character width, a vertical one
// an eighth of its character height.
#include <QSize>
#include <QString>

class QFont;
class QWidget;

namespace CDialogUnits {
// The average character width and the character height of font, in pixels.
QSize BaseUnits(const QFont& font);
// cx x cy dialog units of font in pixels.
QSize ToPixels(const QFont& font, int cx, int cy);
// The width a window needs for its whole caption sCaption (its title when empty): the
// text in bold, the window's icon and three title-bar buttons.
int CaptionWidth(const QWidget& window, const QString& sCaption = QString());
// Gives window the client size of cx x cy dialog units in its own font: no smaller than
// its layout needs, wide enough for its caption (sCaption, else its title), and no
// larger than the available screen.
void SetSize(QWidget& window, int cx, int cy, const QString& sCaption = QString());
// Resizes window to size pixels (the client area), no larger than the available screen.
void Resize(QWidget& window, QSize size);
// Moves a top-level window, and shrinks it where it is larger, so that it lies whole,
// title bar included, on the available screen it is (mostly) on.
void FitOnScreen(QWidget& window);
} // namespace CDialogUnits
