/*
 * Looks up colours, line patterns and widths by an index that may be any int.
 */
#include "platform/chart/CChartPalette.h"

namespace {

constexpr QRgb kColors[CChartPalette::kNumColors] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

constexpr Qt::PenStyle kStyles[CChartPalette::kNumLineAttrs] = {
    Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};

int wrap(int index, int size)
{
    // In C++ the remainder keeps the sign of the index: -1 % 16 is -1, and adding 16 gives entry
    // 15.
    const int r = index % size;
    return r < 0 ? r + size : r;
}

} // namespace

QColor CChartPalette::Color(int index) { return QColor(kColors[wrap(index, kNumColors)]); }

Qt::PenStyle CChartPalette::LineStyle(int index) { return kStyles[wrap(index, kNumLineAttrs)]; }

double CChartPalette::LineWidth(int index) { return 1.0 + wrap(index, kNumLineAttrs); }
