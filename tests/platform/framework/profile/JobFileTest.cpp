#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/framework/profile/CJobFile.h"
#include "tests/common/TestSupport.h"

namespace {

class JobFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Jobs")));
        QFile f(dir.filePath(QStringLiteral("Jobs/job.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\r\n"
                "m_bLaunchExcel=2\r\n"
                "m_sDataFile=\"C:\\new\\Pump.qzk\"\r\n"
                "m_sSaveFile=D:\\Jobs\\Pump.vqa\r\n"
                "[Report]\r\n"
                "m_dBaroPressure=101.3\r\n"
                "m_dTemperature=20,5\r\n"
                "m_dHumidity=fifty\r\n");
    }
    // The path as it comes from the command line: upper-cased, with backslashes.
    QString commandLinePath() const
    {
        QString p = dir.filePath(QStringLiteral("Jobs/job.ini")).toUpper();
        p.replace(QLatin1Char('/'), QLatin1Char('\\'));
        return p;
    }
    QTemporaryDir dir;
};

TEST_F(JobFileTest, UpperCasedPathFindsTheFile)
{
    CJobFile job(commandLinePath());
    ASSERT_TRUE(job.IsOpen()) << job.ErrorString().toStdString();
    EXPECT_EQ(job.Path(), dir.filePath(QStringLiteral("Jobs/job.ini")));
}

TEST_F(JobFileTest, ValuesReadAsPrivateProfileValues)
{
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        CJobFile job(commandLinePath());
        EXPECT_EQ(job.GetInt("Settings", "m_bLaunchExcel", 0), 2);
        EXPECT_EQ(job.GetInt("Settings", "m_bShowMinimized", 1), 1);
        EXPECT_EQ(job.GetString("Settings", "m_sDataFile", " "), QStringLiteral("C:\\new\\Pump.qzk"));
        EXPECT_EQ(job.GetString("settings", "M_SSAVEFILE", " "), QStringLiteral("D:\\Jobs\\Pump.vqa"));
        EXPECT_EQ(job.GetString("Settings", "m_sReverbFile", " "), QStringLiteral(" "));
        // 101.3 stays 101.3 under a comma locale.
        EXPECT_DOUBLE_EQ(job.GetDouble("Report", "m_dBaroPressure", 0.0), 101.3);
        EXPECT_DOUBLE_EQ(job.GetDouble("Report", "m_dTemperature", 0.0), 20.5);
        EXPECT_DOUBLE_EQ(job.GetDouble("Report", "m_dHumidity", 50.0), 50.0);
    }
}

TEST_F(JobFileTest, MissingFileGivesDefaults)
{
    CJobFile job(dir.filePath(QStringLiteral("Jobs/none.ini")));
    EXPECT_FALSE(job.IsOpen());
    EXPECT_FALSE(job.ErrorString().isEmpty());
    EXPECT_EQ(job.GetInt("Settings", "m_bShowMinimized", 1), 1);
    EXPECT_EQ(job.GetString("Report", "m_sFirm", "Firma:"), QStringLiteral("Firma:"));

    CJobFile folder(dir.filePath(QStringLiteral("JOBS")));
    EXPECT_FALSE(folder.IsOpen());
}

// What the job read, and the names given besides, are the known names; every other name
// of a known section, and a section within two edits of a known one, is named with its
// line (CR LF, CR and comment lines counted) and the nearest known name.
TEST_F(JobFileTest, NamesTheJobDoesNotKnowAreToldWithTheirLinesAndTheNearestName)
{
    const struct {
        const char* name;
        const char* text;
        QStringList refusals; // %1: the job file
        QStringList ignored;
    } cases[] = {
        {"known names in any case, numbered lines in two digits or more",
         "[settings]\nM_BLAUNCHEXCEL=1\n[Equipment]\nNumOfItems=1\nline01=a\nLine07=b\nLine100=c\n", {}, {}},
        {"a key one letter off, and one that is like none",
         "[Settings]\r\n; a comment\r\nm_bLaunchExel=1\r\nOperator=J. Smith\r\n",
         {"The job file %1, line 3: \"m_bLaunchExel\" is no key of the section [Settings]; the nearest known key is "
          "\"m_bLaunchExcel\".",
          "The job file %1, line 4: \"Operator\" is no key of the section [Settings]; the nearest known key is "
          "\"m_sSaveFile\"."},
         {}},
        {"numbered lines as the job does not read them",
         "[Equipment]\rLine3=a\rLine00=b\r",
         {"The job file %1, line 2: \"Line3\" is no key of the section [Equipment]; the nearest known key is "
          "\"Line03\".",
          "The job file %1, line 3: \"Line00\" is no key of the section [Equipment]; the nearest known key is "
          "\"Line01\"."},
         {}},
        {"two swapped letters are one edit; three edits are another section",
         "[Reprot]\nm_dTemperature=21.5\n[Setup]\nx=1\n[Equipmnet]\n",
         {"The job file %1, line 1: [Reprot] is no section that the job reads; the nearest known section is [Report].",
          "The job file %1, line 5: [Equipmnet] is no section that the job reads; the nearest known section is "
          "[Equipment]."},
         {"The job file %1, line 3: [Setup] is no section that the job reads and is ignored."}},
    };
    const QString path = dir.filePath(QStringLiteral("names.ini"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        const CJobFile job(path);
        ASSERT_TRUE(job.IsOpen());
        for (const char* key : {"m_bLaunchExcel", "m_sSaveFile"})
            job.GetInt(QStringLiteral("Settings"), QLatin1String(key), 0);
        job.GetDouble(QStringLiteral("Report"), QStringLiteral("m_dTemperature"), 20.0);
        const CJobFile::NameCheck check =
            job.CheckNames({{QStringLiteral("Equipment"), {QStringLiteral("NumOfItems"), QStringLiteral("Line%02d")}}});
        QStringList refusals, ignored;
        for (const QString& line : c.refusals)
            refusals.append(line.arg(path));
        for (const QString& line : c.ignored)
            ignored.append(line.arg(path));
        EXPECT_EQ(check.refusals, refusals);
        EXPECT_EQ(check.ignored, ignored);
    }
}

// A file of thousands of unknown names, one of them a line long: the first twenty are
// told, and how many more there are.
TEST_F(JobFileTest, AFileOfManyUnknownNamesIsToldInAPage)
{
    QByteArray text = "[Settings]\n";
    for (int i = 0; i < 5000; ++i)
        text += "k" + QByteArray::number(i) + "=1\n";
    text += QByteArray(30000, 's') + "=1\n[Settings2]\n";
    const QString path = dir.filePath(QStringLiteral("many.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    const CJobFile job(path);
    job.GetInt(QStringLiteral("Settings"), QStringLiteral("m_bLaunchExcel"), 0);
    const CJobFile::NameCheck check = job.CheckNames();
    ASSERT_EQ(check.refusals.size(), 21);
    EXPECT_TRUE(check.refusals.first().contains(QStringLiteral("line 2: \"k0\""))) << check.refusals.first().toStdString();
    EXPECT_EQ(check.refusals.last(), QStringLiteral("The job file %1 names 4982 more that the job does not know.").arg(path));
}

} // namespace
