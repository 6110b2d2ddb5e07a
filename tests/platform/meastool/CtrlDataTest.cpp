// Control-program data sets: channels, titles and their export texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/common/TestSupport.h"
#include "tests/platform/meastool/MeastoolTestData.h"

namespace {

using mt::bands;
using mt::ctrlData;

TEST(CtrlDataTest, ChannelsOutsideOneAndTwoAreRefused)
{
    QMeasCtrlData d;
    EXPECT_FALSE(d.SetSpecLeq(bands({{30, 1.0}}), 0));
    EXPECT_FALSE(d.SetSpecPrim(bands({{30, 1.0}}), 3));
    EXPECT_TRUE(d.GetSpecLeq(3).IsEmpty());
    EXPECT_EQ(d.GetSpecPrim(0).GetType(), 1);
    d.SetSpecTitle(QStringLiteral("x"), 5);
    EXPECT_TRUE(d.GetSpecTitle(5).isEmpty());
}

TEST(CtrlDataTest, SpecTitleTitlesTheChannelsSpectra)
{
    QMeasCtrlData d = ctrlData(0);
    d.SetSpecTitle(QStringLiteral("#02 Hall B"), 2);
    EXPECT_EQ(d.GetSpecLeq(2).GetTitle(), "#02 Hall B");
    EXPECT_EQ(d.GetSpecSec(2).GetTitle(), "#02 Hall B");
    EXPECT_EQ(d.GetSpecLeq(1).GetTitle(), "#01 Hall A");
}

TEST(CtrlDataTest, ExportTextHasTheMarkersOfItsKind)
{
    vt::test::LocaleGuard guard(vt::test::commaLocale());
    const QString level = ctrlData(2).ExportText(QStringLiteral("\t"));
    EXPECT_TRUE(level.contains("Measurement Setup\r\nInstrument type\t9\t9\r\n")) << level.toStdString();
    EXPECT_TRUE(level.contains("Spectrum Leq CH2\r\n"));
    EXPECT_TRUE(level.contains("Spectrum Max CH2\r\n"));
    EXPECT_FALSE(level.contains("CH1"));
    EXPECT_TRUE(level.contains("\r\n1000\t60,0\t"));
    EXPECT_TRUE(level.contains("Analyser QEL-360 SN 1234\r\n"));

    QMeasCtrlData reverb = ctrlData(0, CMeasSetup::MODE_REVERB);
    reverb.SetSpecPrim(bands({{30, 1.25}}, 1), 1);
    const QString text = reverb.ExportText(QStringLiteral("\t"));
    EXPECT_TRUE(text.contains("Spectrum Primary CH1\r\n"));
    EXPECT_TRUE(text.contains("Spectrum Secondary CH2\r\n"));
    EXPECT_FALSE(text.contains("Spectrum Leq"));
    EXPECT_TRUE(text.contains("\r\n1000\t1,25\t"));
}

TEST(CtrlDataTest, ExportFileAppendsWithPoints)
{
    vt::test::LocaleGuard guard(vt::test::commaLocale());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.txt"));
    const QMeasCtrlData d = ctrlData(1);
    ASSERT_EQ(d.ExportFile(path, QStringLiteral("\t")), 0);
    ASSERT_EQ(d.ExportFile(path, QStringLiteral("\t")), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("Spectrum Leq CH1\r\n"), 2);
    EXPECT_TRUE(bytes.contains("\r\n1000\t70.0\t"));
    EXPECT_EQ(d.ExportFile(dir.filePath(QStringLiteral("missing/x.txt")), QStringLiteral("\t")), -1);
}

} // namespace
