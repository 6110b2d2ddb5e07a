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

} // namespace
