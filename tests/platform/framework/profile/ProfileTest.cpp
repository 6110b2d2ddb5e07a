/*
 * Runs a settings store and the code built on it against real files in a temporary folder. The
 * usual path is to write through one CProfile, look at the bytes on disk, then read through a
 * second CProfile on the same file, so that a value must come from the file and not from the
 * writer's memory. Other cases put a prepared, damaged or unusable file in place first and check
 * what the profile makes of it. The locale, the folder root, the prompt form and the current
 * profile are shared by the whole process, so the cases that change them limit the change to a
 * scope or undo it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/framework/profile/JobPauseScale.h"
#include "platform/framework/profile/ProfileReport.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/prompts/CUnattendedPrompt.h"
#include "tests/common/TestSupport.h"
#include "tests/support/CScriptedPrompt.h"

#include <sys/stat.h>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look the
// same. The file is opened without QIODevice::Text, so line ends are compared byte for byte.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The helper returns void because ASSERT_TRUE needs that. A failed open leaves the helper but not
// the calling test, which runs on and fails at its own checks.
void writeAll(const QString& path, const QByteArray& bytes)
{
    // QFile::open does not create folders, so the parent folder has to be made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Truncate drops what an earlier round left, so a loop can use the same path for each of its
    // cases.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class ProfileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each gets its own folder, which is removed
    // together with the fixture.
    QTemporaryDir dir;
    // Only the path is formed here. The folder "user" does not exist yet, so a test whose first
    // write goes through the profile also shows that the profile creates it.
    QString userFile() const { return dir.filePath(QStringLiteral("user/Vantora.ini")); }
    QString machineFile() const { return dir.filePath(QStringLiteral("system/Machine.ini")); }
};

TEST_F(ProfileTest, SectionNamesWithBackslashAndSlashAreKeptVerbatim)
{
    // The two names differ in one digit and hold backslashes, a slash, spaces and a "#", all of
    // which must stay part of the name and not become levels or comments.
    const QString third = QStringLiteral("Corrections\\Spec 1/3 oct\\CorrSpec #0");
    const QString octave = QStringLiteral("Corrections\\Spec 1/1 oct\\CorrSpec #0");
    {
        // The inner scope destroys the writing profile before the file is looked at and read
        // again.
        CProfile profile(userFile(), QString());
        ASSERT_TRUE(profile.WriteProfileString(third, QStringLiteral("Title"), QStringLiteral("Third")));
        ASSERT_TRUE(profile.WriteProfileString(octave, QStringLiteral("Title"), QStringLiteral("Octave")));
        ASSERT_TRUE(profile.WriteProfileString(QStringLiteral("Cal Ref Source\\Spec 1/3 oct"),
                                               QStringLiteral("0"), QStringLiteral("-999.9")));
    }
    const QByteArray bytes = readAll(userFile());
    // Compares heading and entry as one run of bytes, so an escaped or split section name would
    // fail here even if the profile could read it back.
    EXPECT_TRUE(bytes.contains("[Corrections\\Spec 1/3 oct\\CorrSpec #0]\nTitle=Third\n")) << bytes.constData();

    CProfile reread(userFile(), QString());
    // Section and key are asked for in another case than they were written in.
    EXPECT_EQ(reread.GetProfileString(QStringLiteral("corrections\\SPEC 1/3 OCT\\corrspec #0"),
                                      QStringLiteral("TITLE")),
              QStringLiteral("Third"));
    EXPECT_EQ(reread.GetProfileString(octave, QStringLiteral("Title")), QStringLiteral("Octave"));
    // "Corrections" is only the beginning of two stored names. Sections are flat, so it is no
    // section itself and the default comes back.
    EXPECT_EQ(reread.GetProfileString(QStringLiteral("Corrections"), QStringLiteral("Title"),
                                      QStringLiteral("none")),
              QStringLiteral("none"));
    EXPECT_EQ(reread.GetProfileSections().size(), 3);
}

TEST_F(ProfileTest, NamesAreCaseInsensitiveAndKeepTheirFirstSpelling)
{
    CProfile profile(userFile(), QString());
    ASSERT_TRUE(profile.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("m_nPopupWindow"), 102));
    // Replaces 102 instead of adding a second entry, although section and key are spelled
    // differently. The entry list and the file keep the spelling of the first write, with the
    // value of the second.
    ASSERT_TRUE(profile.WriteProfileInt(QStringLiteral("SETTINGS"), QStringLiteral("M_NPOPUPWINDOW"), 103));
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("settings"), QStringLiteral("m_npopupwindow"), 0), 103);
    EXPECT_EQ(profile.GetProfileEntries(QStringLiteral("Settings")), QStringList{QStringLiteral("m_nPopupWindow")});
    EXPECT_EQ(readAll(userFile()), QByteArray("[Settings]\nm_nPopupWindow=103\n"));
}

TEST_F(ProfileTest, DoublesAreStoredWithPointUnderCommaLocale)
{
    // The guard lives to the end of the test, so both the writing and the reading back run under
    // the comma locale.
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    // 1.0 / 3.0 has no finite decimal form, so it comes back equal only if enough digits are
    // stored. 1e-7 and 123456789.125 do the same for very small and for long numbers.
    const double values[] = {62.7, 1.0 / 3.0, -999.9, 1e-7, 123456789.125, 0.0};
    {
        CProfile profile(userFile(), QString());
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(profile.WriteProfileDouble(QStringLiteral("Multiplot"), QStringLiteral("v%1").arg(i), values[i]));
        // The last argument fixes the number of decimals: 1.0 with 5 is stored as 1.00000, while
        // 62.7 without it stays 62.7.
        ASSERT_TRUE(profile.WriteProfileDouble(QStringLiteral("ReportInfo"), QStringLiteral("m_dRefBox_l1"), 1.0, 5));
    }
    const QByteArray bytes = readAll(userFile());
    EXPECT_TRUE(bytes.contains("v0=62.7\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("m_dRefBox_l1=1.00000\n")) << bytes.constData();
    // None of the names written here has a comma, so one in the file could only come from a
    // number.
    EXPECT_FALSE(bytes.contains(',')) << bytes.constData();

    CProfile reread(userFile(), QString());
    // Compares exactly, not within a tolerance. The default -1.0 is none of the stored values, so
    // an entry that was not found shows up as a difference.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(reread.GetProfileDouble(QStringLiteral("Multiplot"), QStringLiteral("v%1").arg(i), -1.0), values[i]) << i;
}

TEST_F(ProfileTest, DoublesReadWithPointOrCommaAndDefaultOtherwise)
{
    // One entry for each way of reading: comma, point, text that is no number, and nothing after
    // the "=". m_dDistance is left out on purpose to stand for a missing key.
    writeAll(userFile(), "[ReportInfo]\nm_dRefBox_l1=1,5\nm_dRefBox_l2=2.25\nm_dRadius=abc\nm_dHeight=\n");
    // Stored numbers must read the same whatever the user's locale is, so 1,5 is 1.5 under the
    // point locale too.
    for (const QLocale& locale : {vt::test::pointLocale(), vt::test::commaLocale()}) {
        vt::test::LocaleGuard guard(locale);
        CProfile profile(userFile(), QString());
        const QString s = QStringLiteral("ReportInfo");
        EXPECT_DOUBLE_EQ(profile.GetProfileDouble(s, QStringLiteral("m_dRefBox_l1"), 0.0), 1.5);
        EXPECT_DOUBLE_EQ(profile.GetProfileDouble(s, QStringLiteral("m_dRefBox_l2"), 0.0), 2.25);
        // Text that is no number and an empty value both give the caller's default, not 0.
        EXPECT_DOUBLE_EQ(profile.GetProfileDouble(s, QStringLiteral("m_dRadius"), 7.0), 7.0);
        EXPECT_DOUBLE_EQ(profile.GetProfileDouble(s, QStringLiteral("m_dHeight"), 7.0), 7.0);
        EXPECT_DOUBLE_EQ(profile.GetProfileDouble(s, QStringLiteral("m_dDistance"), 1.0), 1.0);
    }
}

TEST_F(ProfileTest, TheJobPauseScaleIsTakenWithinItsBoundsAndElseTheDefault)
{
    // The bounds are 0 and 100, both included. A value outside them is not clamped: -1 and 100.5
    // give the default 1, not 0 or 100. A comma is read as the decimal separator, so 0,25 is 0.25.
    const struct {
        const char* line; // in the section "Settings"
        double expected;  // with the default 1
    } cases[] = {
        {"", 1.0}, {"JobPauseScale=0", 0.0}, {"JobPauseScale=0,25", 0.25}, {"JobPauseScale=100", 100.0},
        {"JobPauseScale=-1", 1.0}, {"JobPauseScale=100.5", 1.0}, {"JobPauseScale=abc", 1.0}, {"JobPauseScale=", 1.0},
        {"jobpausescale=3", 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The entry with 7 in "Other" is there in each case, so a lookup that ignored the section
        // would return 7 instead of the expected value.
        writeAll(userFile(), QByteArray("[Settings]\n") + c.line + "\n[Other]\nJobPauseScale=7\n");
        const CProfile profile(userFile(), QString());
        EXPECT_EQ(JobPauseScale::Read(profile), c.expected);
    }
    // The braces matter: with parentheses, two QString() arguments would make this line the
    // declaration of a function. A profile with two empty paths has no entries, so the caller's
    // default of 10 comes back.
    const CProfile none{QString(), QString()};
    EXPECT_EQ(JobPauseScale::Read(none, 10.0), 10.0);
}

TEST_F(ProfileTest, IntegersReadAsTheProfileFunctionsReadThem)
{
    // Spaces around the number are skipped, a leading sign is taken, and reading stops at the
    // first character that is no digit, so "12 dB" is 12. Text without leading digits, an empty
    // value and 99999999999, which is above the int limit of 2147483647, give the default 42.
    writeAll(userFile(), "[Settings]\na=12\nb= -3 \nc=12 dB\nd=abc\ne=\nf=99999999999\ng=+7\n");
    CProfile profile(userFile(), QString());
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"a", 12}, {"b", -3}, {"c", 12}, {"d", 42}, {"e", 42}, {"f", 42}, {"g", 7}, {"missing", 42}};
    for (const auto& c : cases)
        EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Settings"), QString::fromLatin1(c.key), 42), c.expected) << c.key;
}

TEST_F(ProfileTest, AnyTextSurvivesTheRoundTrip)
{
    // Texts that a plain line of key=value would lose or change: a lone space, line breaks, outer
    // quotes and tabs. The paths hold a backslash followed by "n", which must come back as these
    // two characters and not as a line break.
    const QStringList texts = {QStringLiteral(" "),
                               QStringLiteral("Mounting\nconditions: "),
                               QStringLiteral("\"quoted\""),
                               QStringLiteral("'single'"),
                               QStringLiteral("C:\\data\\new\\x.qzk"),
                               QStringLiteral("\" C:\\n \""),
                               QStringLiteral("tab\there\r\nand \\x41"),
                               QStringLiteral("Grüße = 5 €; [x]"),
                               QString()};
    {
        CProfile profile(userFile(), QString());
        for (int i = 0; i < texts.size(); ++i)
            ASSERT_TRUE(profile.WriteProfileString(QStringLiteral("Equipment"), QStringLiteral("Line%1").arg(i), texts[i]));
    }
    // The default "missing" tells an entry stored with an empty text from one that was not stored:
    // the last text must come back empty.
    CProfile reread(userFile(), QString());
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(reread.GetProfileString(QStringLiteral("Equipment"), QStringLiteral("Line%1").arg(i),
                                          QStringLiteral("missing")),
                  texts[i])
            << i;
}

TEST_F(ProfileTest, NamesTheFileCannotHoldAreRefused)
{
    CProfile profile(userFile(), QString());
    // In turn: an empty section, a key with "=", a key with a leading space and a section with a
    // line break. A line a=b=1, for one, could not be told from key a with the value b=1.
    EXPECT_FALSE(profile.WriteProfileString(QString(), QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_FALSE(profile.WriteProfileString(QStringLiteral("S"), QStringLiteral("a=b"), QStringLiteral("1")));
    EXPECT_FALSE(profile.WriteProfileString(QStringLiteral("S"), QStringLiteral(" a"), QStringLiteral("1")));
    EXPECT_FALSE(profile.WriteProfileString(QStringLiteral("S\nT"), QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_FALSE(profile.LastError().isEmpty());
    // A refused write leaves nothing behind, neither a section in memory nor a file on disk.
    EXPECT_TRUE(profile.GetProfileSections().isEmpty());
    EXPECT_FALSE(QFile::exists(userFile()));
}

TEST_F(ProfileTest, DamagedFileIsReadSafelyAndKeptBeforeOverwrite)
{
    // A good entry comes first, so the test can show that later damage does not cost what was read
    // before it.
    QByteArray damaged("[Settings]\nm_sSkin=Office 2003\n");
    damaged += QByteArray(40000, 'x') + "\n";                  // over-long line
    damaged += "no equals sign\n[unclosed\nkey=lost\n";        // broken section: keys dropped
    // The length 7 is given because the bytes start with a zero, at which the constructor without
    // a length would stop.
    damaged += QByteArray("\x00\xff\xfe\x01=\x02\n", 7);        // binary garbage
    // A correct heading after the damage starts a usable section again, here with CR LF line ends
    // that must not become part of the value. The last line has a value but no key.
    damaged += "[Multiplot]\r\nm_nMultiplotGraphType=2\r\n=empty key\r\n";
    writeAll(userFile(), damaged);

    CProfile profile(userFile(), QString());
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("Settings"), QStringLiteral("m_sSkin")), QStringLiteral("Office 2003"));
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Multiplot"), QStringLiteral("m_nMultiplotGraphType"), 0), 2);
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("unclosed"), QStringLiteral("key"), QStringLiteral("-")), QStringLiteral("-"));
    // Sets a lower limit only, so a reader that reports one fault in more than one line still
    // passes.
    EXPECT_GE(profile.LoadProblems().size(), 4);

    // This is the first write after loading a damaged file. It has to put the old bytes aside
    // before it replaces them, because the profile holds only the parts it could read.
    ASSERT_TRUE(profile.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("m_nWindowSize"), 2));
    EXPECT_EQ(readAll(userFile() + QStringLiteral(".bak")), damaged);
    CProfile reread(userFile(), QString());
    // The rewritten file contains just the entries that were understood, so it loads without a
    // problem, and the old skin stands beside the new window size.
    EXPECT_TRUE(reread.LoadProblems().isEmpty());
    EXPECT_EQ(reread.GetProfileString(QStringLiteral("Settings"), QStringLiteral("m_sSkin")), QStringLiteral("Office 2003"));
    EXPECT_EQ(reread.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("m_nWindowSize"), 0), 2);
}

TEST_F(ProfileTest, OversizedFileIsNotReadButKept)
{
    QByteArray huge("[Settings]\nm_sSkin=Classic\n");
    // The padding alone reaches the limit, so together with the two lines before it the file is
    // over it.
    huge += QByteArray(CIniFile::kMaxFileSize, ';');
    writeAll(userFile(), huge);
    CProfile profile(userFile(), QString());
    // Although the entry stands at the very start, the default comes back: a file over the limit
    // is not read in part.
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("Settings"), QStringLiteral("m_sSkin"), QStringLiteral("Office XP")),
              QStringLiteral("Office XP"));
    EXPECT_FALSE(profile.LastError().isEmpty());
    // Writing still works after the refused load. The large file is kept beside the new one, and
    // comparing sizes is enough to show that it was not cut.
    ASSERT_TRUE(profile.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("m_sSkin"), QStringLiteral("Classic")));
    EXPECT_EQ(QFileInfo(userFile() + QStringLiteral(".bak")).size(), huge.size());
}

TEST_F(ProfileTest, MachineValuesAreReadOnlyAndApart)
{
    const QByteArray machine("[Software\\Quellmark\\Vantora]\nm_sAppDir=/opt/Vantora\nm_sLanguage=D\n");
    writeAll(machineFile(), machine);
    {
        // The two files are separate stores: GetMachineString reads the second path,
        // GetProfileString and the writes use the first.
        CProfile profile(userFile(), machineFile());
        const QString key = QString::fromLatin1(CProfile::kMachineKey);
        EXPECT_EQ(profile.GetMachineString(key, QStringLiteral("M_SAPPDIR")), QStringLiteral("/opt/Vantora"));
        EXPECT_EQ(profile.GetMachineString(key, QStringLiteral("m_sLanguage"), QStringLiteral("E")), QStringLiteral("D"));
        EXPECT_EQ(profile.GetMachineString(key, QStringLiteral("m_sOther"), QStringLiteral("E")), QStringLiteral("E"));
        // The per-user values with the same names neither shadow nor touch the machine's.
        ASSERT_TRUE(profile.WriteProfileString(key, QStringLiteral("m_sLanguage"), QStringLiteral("E")));
        EXPECT_EQ(profile.GetMachineString(key, QStringLiteral("m_sLanguage")), QStringLiteral("D"));
        // The lookup does not fall back the other way either: a name known only to the machine
        // file gives the default among the user's settings.
        EXPECT_EQ(profile.GetProfileString(QStringLiteral("Settings"), QStringLiteral("m_sAppDir"), QStringLiteral("-")),
                  QStringLiteral("-"));
        EXPECT_TRUE(profile.Flush());
    }
    // Checked after the profile is flushed and destroyed, so a late write to the machine file
    // would show as well.
    EXPECT_EQ(readAll(machineFile()), machine);

    // A machine file that does not exist is no obstacle; each lookup then gives its default.
    CProfile noMachine(userFile(), dir.filePath(QStringLiteral("missing.ini")));
    EXPECT_EQ(noMachine.GetMachineString(QString::fromLatin1(CProfile::kMachineKey), QStringLiteral("m_sLanguage"),
                                         QStringLiteral("E")),
              QStringLiteral("E"));
}

TEST_F(ProfileTest, BatchWritesOnceAtTheEnd)
{
    CProfile profile(userFile(), QString());
    // From here to EndBatch, writes change only the memory. Without the batch, the file would
    // already be there after the first of the 44 writes.
    profile.BeginBatch();
    for (int band = 0; band < 44; ++band)
        ASSERT_TRUE(profile.WriteProfileString(QStringLiteral("Cal Ref Source\\Spec 1/3 oct"), QString::number(band),
                                               QStringLiteral("-999.9")));
    // The values can be read back at once although nothing is on disk yet. Band 43 is the last one
    // written.
    EXPECT_FALSE(QFile::exists(userFile()));
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("Cal Ref Source\\Spec 1/3 oct"), QStringLiteral("43")),
              QStringLiteral("-999.9"));
    // The result tells whether the one write to disk worked, as the single calls before it could
    // not know that.
    ASSERT_TRUE(profile.EndBatch());
    CProfile reread(userFile(), QString());
    EXPECT_EQ(reread.GetProfileEntries(QStringLiteral("Cal Ref Source\\Spec 1/3 oct")).size(), 44);
}

TEST_F(ProfileTest, FailedWriteReportsAndKeepsTheValue)
{
    // A regular file takes the place of the parent folder, so the folder cannot be created. Unlike
    // missing access rights, this also fails for an administrator account.
    writeAll(dir.filePath(QStringLiteral("blocker")), "a file where a folder should be");
    CProfile profile(dir.filePath(QStringLiteral("blocker/Vantora.ini")), QString());
    EXPECT_FALSE(profile.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("m_nPrintSelection"), 3));
    EXPECT_FALSE(profile.LastError().isEmpty());
    // The failed write returned false, yet the new value holds for the running program. It is
    // still not stored, so Flush fails too.
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("m_nPrintSelection"), 0), 3);
    EXPECT_FALSE(profile.Flush());
}

// A FIFO held the programs at start for ever; a device took the settings and kept none.
TEST_F(ProfileTest, AProfileThatIsNotARegularFileIsNeitherOpenedNorWritten)
{
    const QString path = userFile();
    // mkfifo, the link and mkdir each need an existing parent folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // mkfifo takes a path in the file system's own encoding. The bytes live in a named variable
    // because the lambda uses their pointer later, in the loop.
    const QByteArray native = QFile::encodeName(path);
    const struct {
        const char* name;
        // Run from the loop and not while the table is built, because the three objects take turns
        // at the same path.
        std::function<bool()> make;
        QString cause;
    } cases[] = {
        {"a FIFO", [&] { return ::mkfifo(native.constData(), 0600) == 0; },
         path + QStringLiteral(" is not a regular file (it is a device, a FIFO or a socket).")},
        {"a link to /dev/zero", [&] { return QFile::link(QStringLiteral("/dev/zero"), path); },
         path + QStringLiteral(" is not a regular file (it is a device, a FIFO or a socket).")},
        {"a folder", [&] { return QDir().mkdir(path); }, path + QStringLiteral(" is a folder, not a file.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the round before left: remove takes a FIFO or a link, not its target, and
        // rmdir takes a folder. The call that does not fit simply fails, so the results are
        // ignored.
        QFile::remove(path);
        QDir().rmdir(path);
        ASSERT_TRUE(c.make());
        CProfile profile(path, QString());
        // Loading names the cause and must return at all: opening a FIFO for reading would wait
        // for a writer. The write below is refused with the same cause.
        EXPECT_EQ(profile.LoadError(), c.cause);
        EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("m_nPopupWindow"), 7), 7);
        EXPECT_FALSE(profile.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("m_nPopupWindow"), 3));
        EXPECT_EQ(profile.LastError(), c.cause);
        // The object at the path was not replaced by a settings file, nor was a backup made of it.
        EXPECT_FALSE(QFileInfo(path).isFile());
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));
    }
}

// Both programs tell the profile's faults: in a window a box and a line on standard
// error, in a job the unattended box alone, which is its line and fails the job.
TEST_F(ProfileTest, TheProfilesFaultsAreToldInAWindowAndInAJob)
{
    const QString path = userFile();
    // A folder in the place of the file makes both loading and storing fail, so one profile gives
    // both messages.
    QDir().mkpath(path);
    CProfile profile(path, QString());
    EXPECT_FALSE(profile.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("m_nA"), 1));
    const QString notRead =
        QStringLiteral("The settings were not read: %1 is a folder, not a file.\nThe default settings are used.").arg(path);
    const QString notStored = QStringLiteral("The settings were not stored: %1 is a folder, not a file.").arg(path);
    {
        auto scripted = std::make_shared<CScriptedPrompt>();
        // Boxes go to the scripted form until the end of this block, after which the next block
        // installs its own.
        const CPromptService::CScopedForm form(scripted);
        testing::internal::CaptureStderr();
        ProfileReport::AfterLoad(profile);
        EXPECT_FALSE(ProfileReport::AfterStore(profile, false));
        // Each message is written once and ends with a line feed. The text of the box and the text
        // on standard error are the same.
        EXPECT_EQ(QString::fromLocal8Bit(testing::internal::GetCapturedStderr()),
                  notRead + QLatin1Char('\n') + notStored + QLatin1Char('\n'));
        ASSERT_EQ(scripted->Shown().size(), 2);
        EXPECT_EQ(scripted->Texts(), QStringList({notRead, notStored}));
        // Unread settings are a warning, since the defaults take their place. Settings that were
        // not stored are an error.
        EXPECT_EQ(scripted->Shown()[0].m_message.Icon(), UINT(MB_ICONWARNING));
        EXPECT_EQ(scripted->Shown()[1].m_message.Icon(), UINT(MB_ICONERROR));
    }
    {
        QStringList lines;
        // Collects the lines the form would print, so the test can count them apart from standard
        // error.
        auto unattended = std::make_shared<CUnattendedPrompt>([&](const QString& line) { lines.append(line); });
        const CPromptService::CScopedForm form(unattended);
        testing::internal::CaptureStderr();
        // With true the caller reports a successful store: the call returns true and tells
        // nothing, even though the profile still holds an error. Of the two calls only the one
        // with false adds a line.
        EXPECT_TRUE(ProfileReport::AfterStore(profile, true));
        ProfileReport::AfterStore(profile, false);
        // Nothing may come on standard error directly, or the job would tell the same fault twice.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(notStored));
        EXPECT_TRUE(unattended->JobFailed());
    }
}

TEST_F(ProfileTest, StandardLocationsFollowTheRoot)
{
    // The root is shared by the process. It is set only while the paths are worked out and is
    // reset before the checks, so a failing check cannot leave it behind.
    CAppFolders::SetRoot(dir.path());
    const QString data = CAppFolders::DataDir();
    // The profiles keep the paths they form here: UserFile still gives the path under the
    // temporary root after the root is reset.
    CProfile vantora(QStringLiteral("Vantora"));
    CProfile mirelda(QStringLiteral("Mirelda"));
    CAppFolders::SetRoot(QString());

    EXPECT_EQ(data, dir.filePath(QStringLiteral("data/Vantora")));
    // Asking for the data folder also creates it.
    EXPECT_TRUE(QFileInfo(data).isDir());
    EXPECT_EQ(vantora.UserFile(), dir.filePath(QStringLiteral("config/Quellmark/Vantora.ini")));
    EXPECT_EQ(mirelda.UserFile(), dir.filePath(QStringLiteral("config/Quellmark/Mirelda.ini")));
    EXPECT_EQ(vantora.MachineFile(), dir.filePath(QStringLiteral("system/Quellmark/Machine.ini")));
    ASSERT_TRUE(vantora.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("m_sSkin"), QStringLiteral("Classic")));
    EXPECT_TRUE(QFile::exists(vantora.UserFile()));
}

TEST_F(ProfileTest, CurrentProfileIsMemoryOnlyUntilSet)
{
    // Starts from a known state, because an earlier test in the same process could have set a
    // current profile.
    CProfile::SetCurrent(nullptr);
    CProfile& fallback = CProfile::Current();
    EXPECT_TRUE(fallback.UserFile().isEmpty());
    // Without a file path, a write succeeds in memory alone.
    EXPECT_TRUE(fallback.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("x"), 1));
    {
        CProfile mine(userFile(), QString());
        CProfile::SetCurrent(&mine);
        EXPECT_EQ(&CProfile::Current(), &mine);
    }
    // A destroyed profile is no longer current.
    EXPECT_EQ(&CProfile::Current(), &fallback);
}

} // namespace
