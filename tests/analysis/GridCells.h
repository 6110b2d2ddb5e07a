#pragma once
// What a grid's cells show: the text and properties of a cell as the grid draws it (the
// default cell's properties included), and the forms' result line.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <string>

#include "platform/grid/CQelMultiFontType.h"
#include "platform/grid/CUGCell.h"
#include "platform/grid/CUGCtrl.h"

namespace vt::gridtest {

inline CUGCell Cell(const CUGCtrl& grid, int col, long row)
{
    CUGCell cell;
    grid.GetCellIndirect(col, row, &cell);
    return cell;
}

inline QString Shown(const CUGCtrl& grid, int col, long row) { return Cell(grid, col, row).GetText(); }

// What a cell shows as text: without its markup, the white space simplified.
inline std::string Plain(const CUGCtrl& grid, int col, long row)
{
    static const QRegularExpression tag(QStringLiteral("<:[^>]*>"));
    return Shown(grid, col, row).remove(tag).simplified().toStdString();
}

inline bool IsMarkup(const CUGCtrl& grid, int col, long row)
{
    const int type = Cell(grid, col, row).GetCellType();
    return type != 0 && dynamic_cast<CQelMultiFontType*>(grid.GetCellType(type));
}

// The result line without its leading font tag: the form picks the height that fits.
inline QString ResultText(const CUGCtrl& grid, int col, long row)
{
    QString text = Shown(grid, col, row);
    static const QRegularExpression font(QStringLiteral("^<:F,Arial,\\d+,800>"));
    EXPECT_TRUE(font.match(text).hasMatch()) << text.toStdString();
    return text.remove(font);
}
inline QString ResultLine(const QString& value)
{
    return QStringLiteral("Sound power level L<:S,-1>W<:S,0>(A): ") + value + QStringLiteral(" dB");
}

} // namespace vt::gridtest
