/*
 * Rebuilds a grid control as the single legend cell on each call, so that joins, sizes and text of
 * an earlier layout do not matter.
 */
#include "analysis/reports/printing/CPrintLegend.h"

#include <QVariant>

#include "platform/grid/CUGCtrl.h"

namespace {
constexpr const char* kFontProperty = "vtLegendFont";
} // namespace

void CPrintLegend::Prepare(CUGCtrl& legend, const QString& sText)
{
    legend.UnJoinCells(0, 0);
    legend.SetNumberCols(1, 0);
    legend.SetNumberRows(1, 0);
    legend.SetColWidth(0, kWidth);
    legend.SetRowHeight(0, kHeight);
    // One font for all the legend pages of the control.
    bool known = false;
    // The font's index is kept as a property of the control itself; a font is added only when that
    // property is missing or the control has no font under it.
    int font = legend.property(kFontProperty).toInt(&known);
    if (!known || !legend.GetFont(font)) {
        font = legend.AddFont(QStringLiteral("Arial"), 15, 400);
        legend.setProperty(kFontProperty, font);
    }
    legend.QuickSetCellTypeEx(0, 0, UGCT_NORMALMULTILINE);
    legend.QuickSetAlignment(0, 0, UG_ALIGNLEFT);
    legend.QuickSetBorder(0, 0, 0);
    legend.QuickSetFont(0, 0, font);
    legend.QuickSetText(0, 0, sText);
}
