// Icons whose larger pictures are made when first asked for give every picture the icon
// made at once gives: the style's standard icons and icons of drawn pictures, at every
// size, mode and state, on screens of pixel ratio 1 and 2.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "platform/framework/gui/CLazyIcon.h"

namespace lazy_icon_test {
namespace {

const QIcon::Mode kModes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
const QIcon::State kStates[] = {QIcon::Off, QIcon::On};
const int kSizes[] = {8, 11, 13, 15, 16, 20, 22, 24, 32, 40, 48, 64, 100, 128, 256};

bool samePixels(const QPixmap& a, const QPixmap& b)
{
    const QImage x = a.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.toImage().convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size())
        return false;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row))
                return false;
    return true;
}

// Every picture of both icons alike, asked in the order a toolbar asks: small first.
void expectSamePictures(QIcon lazy, QIcon whole)
{
    EXPECT_EQ(lazy.isNull(), whole.isNull());
    for (qreal dpr : {1.0, 2.0})
        for (int size : kSizes)
            for (QIcon::Mode mode : kModes)
                for (QIcon::State state : kStates) {
                    SCOPED_TRACE(testing::Message() << "size " << size << " ratio " << dpr << " mode " << mode
                                                    << " state " << state);
                    const QPixmap a = lazy.pixmap(QSize(size, size), dpr, mode, state);
                    const QPixmap b = whole.pixmap(QSize(size, size), dpr, mode, state);
                    ASSERT_EQ(a.size(), b.size());
                    EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio());
                    ASSERT_TRUE(samePixels(a, b));
                    EXPECT_EQ(lazy.actualSize(QSize(size, size), mode, state),
                              whole.actualSize(QSize(size, size), mode, state));
                }
    for (QIcon::Mode mode : kModes)
        EXPECT_EQ(lazy.availableSizes(mode), whole.availableSizes(mode));
}

TEST(LazyIconTest, StandardIconsGiveThePicturesOfTheStylesIcons)
{
    // Without an icon theme and with the fallback theme, as offscreen and on an X display.
    const QString theme = QIcon::themeName();
    for (const QString& name : {QString(), QStringLiteral("hicolor")}) {
        QIcon::setThemeName(name);
        for (int sp = 0; sp <= int(QStyle::SP_LineEditClearButton); ++sp) {
            SCOPED_TRACE(testing::Message() << "standard pixmap " << sp << " theme '" << name.toStdString() << "'");
            const auto standard = QStyle::StandardPixmap(sp);
            expectSamePictures(CLazyIcon::Standard(standard), QApplication::style()->standardIcon(standard));
        }
    }
    QIcon::setThemeName(theme);
}

QPixmap square(int size, const QColor& color)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    return pixmap;
}

TEST(LazyIconTest, TheLargerPicturesAreMadeOnlyWhenAskedFor)
{
    int madeSmall = 0;
    int madeWhole = 0;
    auto make = [](std::initializer_list<int> sizes) {
        QIcon icon;
        for (int size : sizes)
            icon.addPixmap(square(size, size == 16 ? Qt::red : Qt::blue));
        return icon;
    };
    const QIcon lazy = CLazyIcon::Make([&] { ++madeSmall; return make({16}); },
                                       [&] { ++madeWhole; return make({16, 32}); });
    EXPECT_EQ(madeSmall + madeWhole, 0) << "made before it is used";
    for (QIcon::Mode mode : kModes)
        EXPECT_EQ(lazy.pixmap(QSize(16, 16), 1.0, mode).toImage(), make({16, 32}).pixmap(QSize(16, 16), 1.0, mode).toImage());
    EXPECT_EQ(lazy.actualSize(QSize(16, 16)), QSize(16, 16));
    EXPECT_EQ(madeSmall, 1);
    EXPECT_EQ(madeWhole, 0) << "a 16-pixel toolbar needs no 32-pixel picture";

    // A screen of pixel ratio 2 takes the 32-pixel picture, not the 16 enlarged.
    EXPECT_EQ(lazy.pixmap(QSize(16, 16), 2.0).toImage(), square(32, Qt::blue).toImage());
    EXPECT_EQ(madeWhole, 1);
    expectSamePictures(lazy, make({16, 32}));
    EXPECT_EQ(madeSmall, 1);
    EXPECT_EQ(madeWhole, 1);

    // A picture added later is the icon's as with any icon.
    QIcon added = lazy;
    added.addPixmap(square(16, Qt::green));
    QIcon reference = make({16, 32});
    reference.addPixmap(square(16, Qt::green));
    expectSamePictures(added, reference);
}

} // namespace
} // namespace lazy_icon_test
