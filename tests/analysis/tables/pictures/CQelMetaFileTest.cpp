// The picture loader of the report graphs: natural sizes from the document's units on
// a given screen, replacing and keeping pictures, and files that hold none.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "analysis/tables/pictures/CQelMetaFile.h"

namespace {

const CQelMetaFile::ScreenMetrics kScreen{320, 240, 1280, 1024};

QByteArray Svg(const QString& sizeAttributes, const QString& fill = QStringLiteral("#ff0000"))
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" %1>"
                          "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"%2\"/></svg>")
        .arg(sizeAttributes, fill)
        .toUtf8();
}

class QelMetaFileTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(QelMetaFileTest, NaturalSizeFromTheDocumentsUnitsOnTheScreen)
{
    struct Case {
        const char* attributes;
        int width, height;
    };
    const Case cases[] = {
        {"width=\"100mm\" height=\"50mm\"", 400, 213},   // 10000 x 5000 hundredths of a mm
        {"width=\"1in\" height=\"0.5in\"", 102, 54},     // 2540 x 1270: 101.6 x 54.2 rounded
        {"width=\"10cm\" height=\"5cm\"", 400, 213},
        {"width=\"72pt\" height=\"36pt\"", 102, 54},
        {"width=\"96\" height=\"48px\"", 102, 54},       // CSS pixels, 96 to the inch
        {"viewBox=\"0 0 96 48\"", 102, 54},              // no size: the view box in px
        {"width=\"100%\" height=\"100%\" viewBox=\"0,0,192,96\"", 203, 108},
        {"", 1280, 1024},                                // nothing: the screen's size
    };
    for (const Case& c : cases) {
        CQelMetaFile loader;
        loader.SetScreenMetrics(kScreen);
        const QString path = write(QStringLiteral("p.svg"), Svg(QString::fromLatin1(c.attributes)));
        ASSERT_NE(loader.Load(path), nullptr) << c.attributes;
        EXPECT_EQ(loader.m_rcDisplay, QRect(0, 0, c.width, c.height)) << c.attributes;
        EXPECT_EQ(loader.m_sPath, path);
    }
}

// On a screen of 96 dpi a picture keeps its pixels, also where the way through
// hundredths of a millimetre is inexact: the graph writer gives its size in mm of six
// digits.
TEST_F(QelMetaFileTest, OnA96DpiScreenAPictureKeepsItsPixels)
{
    struct Case {
        const char* attributes;
        int width, height;
    };
    const Case cases[] = {
        {"width=\"100\" height=\"50\"", 100, 50},
        {"width=\"640px\" height=\"480px\"", 640, 480},
        {"width=\"169.333mm\" height=\"127mm\"", 640, 480},   // 640 x 480 px written as mm
        {"width=\"119.063mm\" height=\"76.7292mm\"", 450, 290},
    };
    for (const CQelMetaFile::ScreenMetrics screen :
         {CQelMetaFile::ScreenMetrics{254.0, 254.0, 960, 960}, CQelMetaFile::ScreenMetrics{508.0, 285.75, 1920, 1080}}) {
        for (const Case& c : cases) {
            CQelMetaFile loader;
            loader.SetScreenMetrics(screen);
            ASSERT_NE(loader.Load(write(QStringLiteral("p.svg"), Svg(QString::fromLatin1(c.attributes)))), nullptr)
                << c.attributes;
            EXPECT_EQ(loader.m_rcDisplay, QRect(0, 0, c.width, c.height)) << c.attributes << " on " << screen.widthPx;
        }
    }
}

TEST_F(QelMetaFileTest, SecondLoadReplacesTheFirstAndAFailedReadKeepsIt)
{
    CQelMetaFile loader;
    loader.SetScreenMetrics(kScreen);
    const CQelPicture* red = loader.Load(write(QStringLiteral("red.svg"), Svg("width=\"10mm\" height=\"10mm\"")));
    ASSERT_NE(red, nullptr);
    const CQelPicture* blue = loader.Load(
        write(QStringLiteral("blue.svg"), Svg("width=\"20mm\" height=\"10mm\"", QStringLiteral("#0000ff"))));
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(loader.m_hEmf.get(), blue);
    EXPECT_EQ(loader.m_rcDisplay.width(), 80);
    const QImage image = blue->Render(QSize(8, 4));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(QColor(image.pixel(4, 2)), QColor(0, 0, 255));

    // A file that is not there: null, the picture stays.
    EXPECT_EQ(loader.Load(m_dir.filePath(QStringLiteral("missing.svg"))), nullptr);
    EXPECT_EQ(loader.m_hEmf.get(), blue);
    EXPECT_EQ(loader.m_rcDisplay.width(), 80);
}

TEST_F(QelMetaFileTest, BytesWithoutAPictureLeaveNone)
{
    const QByteArray notPictures[] = {
        QByteArray(),
        QByteArray("\xD7\xCD\xC6\x9A\x00\x00", 6), // the start of a Windows metafile
        QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10mm\""), // cut short
        QByteArray("plain text"),
    };
    for (const QByteArray& bytes : notPictures) {
        CQelMetaFile loader;
        loader.SetScreenMetrics(kScreen);
        ASSERT_NE(loader.Load(write(QStringLiteral("ok.svg"), Svg("width=\"10mm\" height=\"10mm\""))), nullptr);
        EXPECT_EQ(loader.Load(write(QStringLiteral("bad.svg"), bytes)), nullptr) << bytes.toStdString();
        EXPECT_EQ(loader.m_hEmf, nullptr);
        EXPECT_TRUE(loader.m_rcDisplay.isEmpty());
    }
}

TEST_F(QelMetaFileTest, PlaysStretchedOverTheTarget)
{
    CQelMetaFile loader;
    loader.SetScreenMetrics(kScreen);
    const CQelPicture* picture =
        loader.Load(write(QStringLiteral("g.svg"), Svg("width=\"10mm\" height=\"10mm\"", QStringLiteral("#00ff00"))));
    ASSERT_NE(picture, nullptr);
    QImage target(40, 20, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter dc(&target);
        picture->Play(&dc, QRectF(10, 5, 20, 10));
    }
    EXPECT_EQ(QColor(target.pixel(20, 10)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(target.pixel(2, 2)), QColor(Qt::white));
}

} // namespace
