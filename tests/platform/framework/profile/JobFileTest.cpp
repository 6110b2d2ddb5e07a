/*
 * Checks how a job file is found, how its values are read, and how its names are held against
 * those the program knows. The fixture writes one job file for the first tests; the later ones
 * write their own files into the same temporary folder. GetInt and GetString answer a missing key
 * with the given default, while ReadInt and ReadNumber say why they refuse a value and leave the
 * caller's variable as it was. Reading also teaches the job which names are known, so the tests
 * read first and call CheckNames() after.
 */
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
        // The values are chosen for their traps: a quoted path with backslashes, a decimal with a
        // point, one with a comma, and a word where a number belongs.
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
        // The folder's own path is upper-cased too, so on a file system that tells case apart the
        // job opens only if each part of the path is matched without regard to case.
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
    // Path() gives the spelling on disk, not the one handed in.
    EXPECT_EQ(job.Path(), dir.filePath(QStringLiteral("Jobs/job.ini")));
}

TEST_F(JobFileTest, ValuesReadAsPrivateProfileValues)
{
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        // Set before any value is read, because ReadNumber() follows the user's decimal separator.
        vt::test::LocaleGuard guard(locale);
        CJobFile job(commandLinePath());
        EXPECT_EQ(job.GetInt("Settings", "m_bLaunchExcel", 0), 2);
        // The key is not in the file, so the default 1 comes back.
        EXPECT_EQ(job.GetInt("Settings", "m_bShowMinimized", 1), 1);
        EXPECT_EQ(job.GetString("Settings", "m_sDataFile", " "), QStringLiteral("C:\\new\\Pump.qzk"));
        EXPECT_EQ(job.GetString("settings", "M_SSAVEFILE", " "), QStringLiteral("D:\\Jobs\\Pump.vqa"));
        // A default of one space comes back untrimmed, so a caller can tell a missing key from an
        // empty value.
        EXPECT_EQ(job.GetString("Settings", "m_sReverbFile", " "), QStringLiteral(" "));
        // 101.3 stays 101.3 under a comma locale; 20,5 is read there only.
        const bool comma = locale.decimalPoint() == QStringLiteral(",");
        double v = 0.0;
        QString why;
        EXPECT_TRUE(job.ReadNumber("Report", "m_dBaroPressure", &v, &why));
        EXPECT_DOUBLE_EQ(v, 101.3);
        // Reset so that a refusal shows: under the point locale 20,5 is refused and v must still
        // be 0.0, not the 101.3 of the read before.
        v = 0.0;
        EXPECT_EQ(job.ReadNumber("Report", "m_dTemperature", &v, &why), comma);
        EXPECT_DOUBLE_EQ(v, comma ? 20.5 : 0.0);
        // Stands for a caller's default, which the refused word "fifty" must not change.
        v = 50.0;
        EXPECT_FALSE(job.ReadNumber("Report", "m_dHumidity", &v, &why));
        EXPECT_DOUBLE_EQ(v, 50.0);
    }
}

TEST_F(JobFileTest, MissingFileGivesDefaults)
{
    // A job that did not open can still be asked: each read gives its default, and ErrorString()
    // tells the reason.
    CJobFile job(dir.filePath(QStringLiteral("Jobs/none.ini")));
    EXPECT_FALSE(job.IsOpen());
    EXPECT_FALSE(job.ErrorString().isEmpty());
    EXPECT_EQ(job.GetInt("Settings", "m_bShowMinimized", 1), 1);
    EXPECT_EQ(job.GetString("Report", "m_sFirm", "Firma:"), QStringLiteral("Firma:"));

    // A folder does not count as a job file.
    CJobFile folder(dir.filePath(QStringLiteral("JOBS")));
    EXPECT_FALSE(folder.IsOpen());
}

// What the job read, and the names given besides, are the known names; every other name
// of a known section, and a section one edit from a known one, is named with its line
// (CR LF, CR and comment lines counted) and the nearest known name when one is near; so
// is every line that gives no value.
TEST_F(JobFileTest, NamesTheJobDoesNotKnowAreToldWithTheirLinesAndTheNearestName)
{
    // Each row is a whole job file with the messages it must give, in the file's order. An unknown
    // key is told with a near name even when only the prefix is missing, as SaveFile for
    // m_sSaveFile. Lines under a broken section line are counted in that line's message and not
    // told one by one. A control character in a name is shown as a question mark. Numbered names
    // start at 01 and have at least two digits, so Line3 points to Line03 and Line00 to Line01.
    const struct {
        const char* name;
        const char* text;
        QStringList refusals; // %1: the job file
        QStringList ignored;
    } cases[] = {
        {"known names in any case, numbered lines in two digits or more",
         "[settings]\nM_BLAUNCHEXCEL=1\n[Equipment]\nNumOfItems=1\nline01=a\nLine07=b\nLine100=c\n", {}, {}},
        {"a key one letter off, and one that is like none",
         "[Settings]\r\n; a comment\r\nm_bLaunchExel=1\r\nOperator=J. Smith\r\nm_Com=1\r\nSaveFile=x\r\n",
         {"The job file %1, line 3: \"m_bLaunchExel\" is no key of the section [Settings]; the nearest known key is "
          "\"m_bLaunchExcel\".",
          "The job file %1, line 4: \"Operator\" is no key of the section [Settings]; no key of that section is "
          "near it.",
          "The job file %1, line 5: \"m_Com\" is no key of the section [Settings]; no key of that section is near "
          "it.",
          "The job file %1, line 6: \"SaveFile\" is no key of the section [Settings]; the nearest known key is "
          "\"m_sSaveFile\"."},
         {}},
        {"lines that give no value, and a key given twice",
         "m_sSaveFile=a\n[Settings]\nm_sSaveFile=b\nm_bLaunchExcel 1\nm_bLaunchExcel: 1\nm_sSAVEFILE=c\n"
         "[Report\nm_dTemperature=30.5\nm_dHumidity=40\n[Report]\n\x01=\n",
         {"The job file %1, line 1: \"m_sSaveFile=a\" lies outside any section (a key=value line follows a "
          "[section] line).",
          "The job file %1, line 4: \"m_bLaunchExcel 1\" is no key=value line (a value is written key=value).",
          "The job file %1, line 5: \"m_bLaunchExcel: 1\" is no key=value line (a value is written key=value).",
          "The job file %1, line 6: \"m_sSAVEFILE\" is given again in the section [Settings]; line 3 gave it "
          "first, and a key has one value.",
          "The job file %1, line 7: \"[Report\" is no section name (a section is written [name]), and the 2 lines "
          "under it are not read.",
          "The job file %1, line 11: \"?\" is no key of the section [Report]; no key of that section is near it."},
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
        // Only the asking matters here, not the answers: a name becomes known once the job has
        // been asked for it, whether or not the file gives it. Without these reads m_bLaunchExcel
        // itself would be told as unknown.
        for (const char* key : {"m_bLaunchExcel", "m_sSaveFile"})
            job.GetInt(QStringLiteral("Settings"), QLatin1String(key), 0);
        job.GetString(QStringLiteral("Report"), QStringLiteral("m_dTemperature"), QString());
        // [Equipment] is not read in this test, so its names are handed over instead. Line%02d is
        // a pattern that stands for all the numbered lines.
        const CJobFile::NameCheck check =
            job.CheckNames({{QStringLiteral("Equipment"), {QStringLiteral("NumOfItems"), QStringLiteral("Line%02d")}}});
        QStringList refusals, ignored;
        for (const QString& line : c.refusals)
            refusals.append(line.arg(path));
        for (const QString& line : c.ignored)
            ignored.append(line.arg(path));
        // Joined into one text, the comparison covers number, order and wording at once, and a
        // failure prints all the messages.
        EXPECT_EQ(check.refusals.join(QLatin1Char('\n')).toStdString(), refusals.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(check.ignored.join(QLatin1Char('\n')).toStdString(), ignored.join(QLatin1Char('\n')).toStdString());
    }
}

// One edit from a known section, two neighbours swapped counting as one, is a slip and
// refused; a section further off is a laboratory's own, ignored.
TEST_F(JobFileTest, ASlipOfASectionIsRefusedALaboratorysOwnSectionIsIgnored)
{
    // The second field chooses the outcome: a name is the section to be suggested, nullptr means
    // ignored, and "-" means refused because of a key inside it. Reports is one letter from Report
    // and Settigns one swap from Settings, so both are slips. Export needs two letters changed to
    // become Report, so it is left alone.
    const struct {
        const char* section;
        const char* nearest; // nullptr: ignored
    } cases[] = {
        {"Reprot", "Report"},   {"Reports", "Report"},   {"Setting", "Settings"}, {"Setings", "Settings"},
        {"Settigns", "Settings"}, {"REPORTS", "Report"}, {"Export", nullptr},     {"Import", nullptr},
        {"Rapport", nullptr},   {"Laboratory", nullptr}, {"Notes", nullptr},     {"Set", nullptr},
        // Further off, but with a key of a section the job reads: that section was meant.
        {"ReportInfo", "-"},    {"Rep", "-"},
    };
    const QString path = dir.filePath(QStringLiteral("sections.ini"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The null test must come first, since ignored rows have no text to look into. Every
        // refused row gets m_dTemperature below its section, a slip such as [Reprot] too, and
        // there the near name decides the message, not the key.
        const bool owned = c.nearest && *c.nearest == '-';
        // A laboratory's own section gives keys of its own.
        f.write(QByteArray("[Settings]\nm_sSaveFile=x\n[") + c.section + "]\n"
                + (c.nearest ? "m_dTemperature=21.5\n" : "Operator=J. Smith\n"));
        f.close();
        const CJobFile job(path);
        // These two reads make [Settings] and [Report] the known sections; CheckNames() gets no
        // further names here.
        job.GetString(QStringLiteral("Settings"), QStringLiteral("m_sSaveFile"), QString());
        job.GetString(QStringLiteral("Report"), QStringLiteral("m_dTemperature"), QString());
        const CJobFile::NameCheck check = job.CheckNames();
        const QString head = QStringLiteral("The job file %1, line 3: [%2] is no section that the job reads")
                                 .arg(path, QLatin1String(c.section));
        const QStringList refused =
            owned       ? QStringList{head + QStringLiteral(", yet line 4 gives \"m_dTemperature\", a key of [Report]; write "
                                                            "it under [Report].")}
            : c.nearest ? QStringList{head + QStringLiteral("; the nearest known section is [%1].").arg(QLatin1String(c.nearest))}
                        : QStringList();
        // A section is either refused or ignored, so one of the two lists is empty in each row.
        const QStringList ignored = c.nearest ? QStringList() : QStringList{head + QStringLiteral(" and is ignored.")};
        EXPECT_EQ(check.refusals.join(QLatin1Char('\n')).toStdString(), refused.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(check.ignored.join(QLatin1Char('\n')).toStdString(), ignored.join(QLatin1Char('\n')).toStdString());
    }
}

// A job's value read whole: a number of digits, a decimal as typed numbers are read with a
// point that may separate thousands refused under the comma; what is refused says how to
// write it; a missing value keeps the default, an empty one is refused.
TEST_F(JobFileTest, AValueIsReadWholeOrRefusedSayingHowToWriteIt)
{
    // Under the comma 1.500 could mean 1.5 or 1500 and is refused, while 21.55 has too few digits
    // after the point for thousands, and 0.500 is read as 0.5. Advice reuses the typed number
    // where it can: 1,500 under the point suggests 1.500, but 1,500,000 with its two commas gets
    // the general example 21.5. A row without text expects a successful read and the default 7.
    const struct {
        bool comma; // the user's separator is ','
        bool integer;
        const char* text; // nullptr: no key
        bool read;
        double value; // when read; else a part of the reason
        const char* why;
    } cases[] = {
        {false, true, "5", true, 5, ""},          {false, true, " -12 ", true, -12, ""},
        {false, true, "5x", false, 0, "not a whole number; write digits only"},
        {false, true, "five", false, 0, "not a number; write a whole number in digits"},
        {false, true, "2,5", false, 0, "not a whole number"},
        {true, true, "2,5", false, 0, "not a whole number"},
        {false, true, "99999999999", false, 0, "a number beyond every value the program holds"},
        {false, true, nullptr, true, 7, ""},
        {false, true, "", false, 0, "no value; write a number, or leave the line out for the default"},
        {false, false, "21.5", true, 21.5, ""},   {false, false, "1.500", true, 1.5, ""},
        {false, false, "1,500", false, 0,
         "a comma is not read where the decimal separator is the point: write the decimal with a point, such as "
         "1.500, and thousands without a separator"},
        {false, false, "21,5", false, 0, "such as 21.5,"},
        {false, false, "1,500,000", false, 0, "such as 21.5,"},
        {true, false, "21,5", true, 21.5, ""},    {true, false, "0.5", true, 0.5, ""},
        {true, false, "21.55", true, 21.55, ""},  {true, false, "0.500", true, 0.5, ""},
        {true, false, "101.3", true, 101.3, ""},
        {true, false, "1.500", false, 0,
         "a point before three digits may separate thousands where the decimal separator is the comma: write the "
         "decimal with a comma, such as 1,500, and thousands without a separator, such as 1500"},
        {true, false, "-12.345", false, 0, "such as -12,345,"},
        {false, false, "1e999", false, 0, "a number beyond every value the program holds"},
        {false, false, "21 C", false, 0, "not a number; write digits with a point as decimal separator, such as 21.5"},
        {true, false, "21 C", false, 0, "not a number; write digits with a comma or a point as decimal separator"},
        {false, false, nullptr, true, 7, ""},
        {true, false, " ", false, 0, "no value; write a number, or leave the line out for the default"},
    };
    const QString path = dir.filePath(QStringLiteral("values.ini"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.comma << " " << c.integer << " '" << (c.text ? c.text : "(none)") << "'");
        vt::test::LocaleGuard locale(c.comma ? vt::test::commaLocale() : vt::test::pointLocale());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[Report]\n; the value\n") + (c.text ? QByteArray("k=") + c.text + "\n" : QByteArray()));
        f.close();
        const CJobFile job(path);
        QString why;
        // Both variables start at 7, a value that no text in the table gives, so an unchanged
        // default can be told from a value read.
        int n = 7;
        double d = 7.0;
        const bool read = c.integer ? job.ReadInt(QStringLiteral("Report"), QStringLiteral("k"), &n, &why)
                                    : job.ReadNumber(QStringLiteral("Report"), QStringLiteral("k"), &d, &why);
        EXPECT_EQ(read, c.read) << why.toStdString();
        // Rows without a key end here too, since a missing value counts as read; below this point
        // the text is never null.
        if (c.read) {
            EXPECT_DOUBLE_EQ(c.integer ? double(n) : d, c.value);
            continue;
        }
        // A refused value keeps the default.
        EXPECT_DOUBLE_EQ(c.integer ? double(n) : d, 7.0);
        // The table holds only the telling part of each reason, so the rest of the wording may
        // differ.
        EXPECT_TRUE(why.contains(QLatin1String(c.why))) << why.toStdString();
        EXPECT_EQ(job.Told(QStringLiteral("Report"), QStringLiteral("k")),
                  QStringLiteral("line 3: k=") + QString::fromLatin1(c.text).trimmed());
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
    // Makes [Settings] a section the job reads, so that its other keys count as unknown.
    job.GetInt(QStringLiteral("Settings"), QStringLiteral("m_bLaunchExcel"), 0);
    const CJobFile::NameCheck check = job.CheckNames();
    // Twenty messages and a closing one with the rest: 5002 - 20 = 4982.
    ASSERT_EQ(check.refusals.size(), 21);
    EXPECT_TRUE(check.refusals.first().contains(QStringLiteral("line 2: \"k0\""))) << check.refusals.first().toStdString();
    EXPECT_EQ(check.refusals.last(), QStringLiteral("The job file %1 names 4982 more that the job does not know.").arg(path));
}

} // namespace
