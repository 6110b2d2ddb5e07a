// Mirelda's main toolbar: every button a picture of its own with the command as its
// tooltip, and the whole bar, Start included, inside a maximised window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QToolBar>
#include <QToolButton>

#include "control/shell/CToolbarIcons.h"
#include "control/shell/MireldaCommands.h"
#include "tests/control/MireldaFrameFixture.h"

using namespace mirelda;

// A namespace of its own: the test files of one executable compile in batches.
namespace toolbar_test {
namespace {

using ToolbarTest = ct::MireldaFrameFixture;

QList<QAction*> buttons(const QToolBar& bar)
{
    QList<QAction*> out;
    for (QAction* a : bar.actions())
        if (!a->isSeparator())
            out.append(a);
    return out;
}

TEST_F(ToolbarTest, EveryButtonShowsAPictureOfItsOwnWithItsCommandAsTooltip)
{
    const QToolBar* bar = frame()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> actions = buttons(*bar);
    ASSERT_EQ(actions.size(), 23);
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QList<QImage> pictures;
    for (QAction* a : actions) {
        SCOPED_TRACE(a->text().toStdString());
        ASSERT_FALSE(a->icon().isNull());
        QString tip = a->text().remove(QLatin1Char('&'));
        if (tip.endsWith(QLatin1String("...")))
            tip.chop(3);
        EXPECT_EQ(a->toolTip(), tip);
        const QImage picture = a->icon().pixmap(16, 16).toImage();
        EXPECT_EQ(picture.size(), QSize(16, 16));
        // Something drawn, and no two buttons alike.
        bool drawn = false;
        for (int y = 0; y < 16 && !drawn; ++y)
            for (int x = 0; x < 16 && !drawn; ++x)
                drawn = qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn);
        for (const QImage& other : pictures)
            EXPECT_NE(picture, other);
        pictures.append(picture);
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
    EXPECT_EQ(frame()->Action(ID_MEASUREMENT_START)->toolTip(), "Start");
    EXPECT_EQ(frame()->Action(ID_CONFIG_ASSISTANT)->toolTip(), "Assistant at full length");
    EXPECT_TRUE(CToolbarIcons::Icon(ID_APP_EXIT).isNull());
}

TEST_F(ToolbarTest, TheWholeBarShowsInAMaximisedWindowWithoutTheOverflowButton)
{
    frame()->showMaximized();
    QApplication::processEvents();
    const QToolBar* bar = frame()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    for (QAction* a : buttons(*bar)) {
        SCOPED_TRACE(a->text().toStdString());
        const QWidget* button = bar->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_LE(button->geometry().right(), bar->width());
    }
    const auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_TRUE(!extension || !extension->isVisible());
    // The whole bar takes less than the smallest window's width.
    EXPECT_LT(bar->sizeHint().width(), 1024);
}

} // namespace
} // namespace toolbar_test
