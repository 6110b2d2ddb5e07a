// File > Export: one text file, level data sets first, tab-separated, '.' whatever the
// locale, the file replaced as a whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "control/document/CTextExport.h"
#include "tests/common/TestSupport.h"
#include "tests/control/ControlTestData.h"

using namespace mirelda;

namespace {

// Exports data sets to files in temporary folders and reads the whole text back to check order,
// number format, replacement and failure. The reading helper gives an empty string when the file
// cannot be opened, so a missing file shows up as text that is not found. The locale test runs
// twice through its bool parameter, once with a decimal comma and once with a point.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

TEST(TextExportTest, DefaultFileNameReplacesTheExtension)
{
    const struct {
        const char* doc;
        const char* txt;
    } cases[] = {
        {"C:\\Data\\Pump.mqd", "C:\\Data\\Pump.txt"},
        {"/data/Pump.mqd", "/data/Pump.txt"},
        {"/data/Pump", "/data/Pump.txt"},
        {"/data.v2/Pump", "/data.v2/Pump.txt"},
        {"/data/Pump.2024.mqd", "/data/Pump.2024.txt"},
        {"", ".txt"},
    };
    // Only a dot in the last part of the path starts an extension: "/data.v2/Pump" keeps its
    // folder name and gains ".txt", and "Pump.2024.mqd" loses just ".mqd".
    for (const auto& c : cases)
        EXPECT_EQ(CTextExport::DefaultFileName(QString::fromUtf8(c.doc)), c.txt) << c.doc;
}

class TextExportLocaleTest : public ::testing::TestWithParam<bool> {};

TEST_P(TextExportLocaleTest, LevelsFirstTabsAndPointWhateverTheLocale)
{
    vt::test::LocaleGuard locale(GetParam() ? vt::test::commaLocale() : vt::test::pointLocale());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pump.txt"));
    // The reverberation set is first in the list but last in the file, so an export in list order
    // would fail the checks below.
    QList<QMeasCtrlData> sets{ct::dataSet(CMeasSetup::MODE_REVERB), ct::dataSet(CMeasSetup::MODE_SURFACE),
                              ct::dataSet(CMeasSetup::MODE_BACKGROUND, 1, 20.0)};
    sets[0].SetTitle(QStringLiteral("Pump Reverb. Time Normal #01"));
    sets[1].SetTitle(QStringLiteral("Pump Level Surface #02"));
    sets[2].SetTitle(QStringLiteral("Pump Level Background #03"));
    ASSERT_TRUE(CTextExport::Export(sets, path));

    const QString text = readText(path);
    const qsizetype surface = text.indexOf(QStringLiteral("Measurement\tPump Level Surface #02"));
    const qsizetype background = text.indexOf(QStringLiteral("Measurement\tPump Level Background #03"));
    const qsizetype reverb = text.indexOf(QStringLiteral("Measurement\tPump Reverb. Time Normal #01"));
    // A missing title gives -1. With surface at 0 or more, the two comparisons below also prove
    // that the other titles were found.
    ASSERT_GE(surface, 0);
    EXPECT_LT(surface, background);
    EXPECT_LT(background, reverb);
    // 1 kHz (band 30) of the surface measurement: 60 + 15 + 1 dB, and a reverberation time.
    EXPECT_TRUE(text.contains(QStringLiteral("1000\t76.0\t1\t1\t")));
    EXPECT_TRUE(text.contains(QStringLiteral("1000\t1.55\t1\t1\t")));
    EXPECT_FALSE(text.contains(QStringLiteral("76,0")));
    EXPECT_EQ(text.count(QStringLiteral("Measurement\t")), 3);
}

INSTANTIATE_TEST_SUITE_P(PointAndComma, TextExportLocaleTest, ::testing::Bool());

TEST(TextExportTest, ExistingFileIsReplacedNotAppended)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    {
        // The inner scope closes the file, so the old text is on disk before the export runs.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents\r\n");
    }
    ASSERT_TRUE(CTextExport::Export({ct::dataSet(CMeasSetup::MODE_SURFACE)}, path));
    // Appending would leave two Measurement headings after this second export.
    ASSERT_TRUE(CTextExport::Export({ct::dataSet(CMeasSetup::MODE_SURFACE)}, path));
    const QString text = readText(path);
    EXPECT_FALSE(text.contains(QStringLiteral("old contents")));
    EXPECT_EQ(text.count(QStringLiteral("Measurement\t")), 1);
}

TEST(TextExportTest, FailedWriteIsReportedAndLeavesNoFile)
{
    QTemporaryDir dir;
    // The folder "missing" is never created, so the export has nowhere to write.
    const QString path = dir.filePath(QStringLiteral("missing/out.txt"));
    QString error;
    EXPECT_FALSE(CTextExport::Export({ct::dataSet(CMeasSetup::MODE_SURFACE)}, path, &error));
    EXPECT_TRUE(error.contains(path));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
