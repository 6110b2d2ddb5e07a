#pragma once
// The keyboard and mouse on a grid, as a user drives it: keys go to the in-place editor
// while a cell is edited, else to the grid; clicks land on a cell's centre.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/grid/CUGCtrl.h"
#include "platform/grid/CUGEdit.h"

namespace vt::gridtest {

inline void Key(CUGCtrl& grid, int qtKey, const QString& text = QString(),
                Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* target = grid.IsEditing() ? static_cast<QWidget*>(grid.GetEditCtrl()) : &grid;
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(target, &release);
}

// The key a character is typed with on a keyboard.
inline int KeyOf(QChar c)
{
    if (c.isDigit())
        return Qt::Key_0 + (c.unicode() - '0');
    if (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('Z'))
        return Qt::Key_A + (c.toUpper().unicode() - 'A');
    switch (c.unicode()) {
    case ',': return Qt::Key_Comma;
    case '-': return Qt::Key_Minus;
    case '+': return Qt::Key_Plus;
    case ' ': return Qt::Key_Space;
    case '.': return Qt::Key_Period;
    default: return c.unicode();
    }
}

// Types the characters one by one.
inline void Type(CUGCtrl& grid, const QString& text)
{
    for (QChar c : text)
        Key(grid, KeyOf(c), QString(c));
}

// A left click on a cell (row -1: its top heading; col -1: its side heading).
inline void Click(CUGCtrl& grid, int col, long row, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QRect rect;
    ASSERT_EQ(grid.GetCellRect(col, row, &rect), UG_SUCCESS);
    const QPointF pos = QPointF(rect.center());
    QWidget* vp = grid.viewport();
    QMouseEvent press(QEvent::MouseButtonPress, pos, vp->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, mods);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, vp->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton, mods);
    QApplication::sendEvent(vp, &release);
}

} // namespace vt::gridtest
