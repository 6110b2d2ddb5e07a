#pragma once
// An icon whose pictures are made when they are first asked for: the small ones when the
// icon is first drawn, the whole icon only when a picture larger than the small ones is
// asked for (a screen of a higher pixel ratio, a larger icon size). A toolbar of icons
// at 16 pixels thus decodes or draws no larger pictures on its first paint.
// The small icon must hold every picture of the whole icon up to its own largest size,
// so that both give the same picture for each size up to that one.
#include <QIcon>
#include <QStyle>

#include <functional>

namespace CLazyIcon {

QIcon Make(std::function<QIcon()> small, std::function<QIcon()> whole);

// The standard icon of the style (the application's when null); for the icons whose
// smallest picture is the style's standard pixmap, that picture first.
QIcon Standard(QStyle::StandardPixmap sp, QStyle* style = nullptr);

} // namespace CLazyIcon
