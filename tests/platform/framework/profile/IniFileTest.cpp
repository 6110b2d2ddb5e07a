/*
 * Checks how ini text becomes sections, keys and values, and what is kept about lines that give
 * none. Each test hands bytes to Parse() and asks the object afterwards; no file on disk is
 * involved. Names are matched without regard to case but listed as first spelled. Parse() starts
 * afresh each time, so one object can take several texts in turn.
 */
#include <gtest/gtest.h>

#include "platform/framework/profile/CIniFile.h"

namespace {

TEST(IniFileTest, ParsesLineEndingsCommentsAndBom)
{
    CIniFile ini(CIniFile::Quoting::Windows);
    // A byte order mark left in place would hide the semicolon and make the first line a problem.
    // The lone CR after "a = 1 " must end its line, or b would be lost in the value of a.
    ini.Parse("\xEF\xBB\xBF; comment\r\n[One]\r\na = 1 \rb=2\n\n  [ Two ]  \n; c=3\nc=3\n");
    EXPECT_EQ(ini.Value("one", "A"), QStringLiteral("1"));
    EXPECT_EQ(ini.Value("One", "b"), QStringLiteral("2"));
    EXPECT_EQ(ini.Value("two", "c"), QStringLiteral("3"));
    EXPECT_EQ(ini.Sections(), (QStringList{"One", "Two"}));
    EXPECT_EQ(ini.ProblemCount(), 0);
}

TEST(IniFileTest, FirstSectionAndKeySpellingAndValueWin)
{
    CIniFile ini;
    // [SETTINGS] continues the first section rather than opening a third: its key comes too late
    // to count, while more joins the keys already there.
    ini.Parse("[Settings]\nKey=first\nKEY=second\n[Other]\nx=1\n[SETTINGS]\nkey=third\nmore=4\n");
    EXPECT_EQ(ini.Value("settings", "key"), QStringLiteral("first"));
    EXPECT_EQ(ini.Value("settings", "more"), QStringLiteral("4"));
    EXPECT_EQ(ini.Sections(), (QStringList{"Settings", "Other"}));
    EXPECT_EQ(ini.Keys("Settings"), (QStringList{"Key", "more"}));
}

TEST(IniFileTest, SectionNameRunsToTheLastBracket)
{
    CIniFile ini;
    // Text after the last bracket is dropped.
    ini.Parse("[a]b]\nk=v\n[Spec 1/3 oct\\CorrSpec #1] trailing\nk=w\n");
    EXPECT_EQ(ini.Value("a]b", "k"), QStringLiteral("v"));
    EXPECT_EQ(ini.Value("spec 1/3 OCT\\corrspec #1", "k"), QStringLiteral("w"));

    // A name with a bracket inside must also survive being written and read again.
    CIniFile written;
    ASSERT_TRUE(written.SetValue("x]y", "k", "1"));
    CIniFile back;
    back.Parse(written.ToBytes());
    EXPECT_EQ(back.Value("x]y", "k"), QStringLiteral("1"));
}

TEST(IniFileTest, WindowsQuotingStripsOnePairAndKeepsBackslashes)
{
    CIniFile ini(CIniFile::Quoting::Windows);
    // One pair goes, single or double, and only when both ends have it: ""twice"" keeps its inner
    // pair, and "" becomes an empty value.
    ini.Parse("[S]\na=\"C:\\new\\x.qzk\"\nb='single'\nc=\"unbalanced\nd=\"\"\ne=\"\"twice\"\"\n");
    EXPECT_EQ(ini.Value("S", "a"), QStringLiteral("C:\\new\\x.qzk"));
    EXPECT_EQ(ini.Value("S", "b"), QStringLiteral("single"));
    EXPECT_EQ(ini.Value("S", "c"), QStringLiteral("\"unbalanced"));
    EXPECT_EQ(ini.Value("S", "d"), QString());
    EXPECT_EQ(ini.Value("S", "e"), QStringLiteral("\"twice\""));
}

TEST(IniFileTest, NonUtf8FileIsReadAsWindows1252)
{
    CIniFile ini;
    // The lone bytes FC and 80 are not valid UTF-8. 80 is the euro sign in Windows-1252 but a
    // control character in Latin-1, so it tells the two apart.
    ini.Parse("[Report]\nm_sClient=M\xfcller \x80 GmbH\n");
    EXPECT_EQ(ini.Value("Report", "m_sClient"), QStringLiteral("Müller € GmbH"));
}

TEST(IniFileTest, GarbageNeverCrashesAndIsCounted)
{
    QByteArray garbage;
    quint32 seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage.append(static_cast<char>(seed >> 24));
    }
    CIniFile ini;
    ini.Parse(garbage);
    // The overlong line counts as one problem, and the section after it is still read.
    ini.Parse(QByteArray(CIniFile::kMaxLineLength + 1, '[') + "\n[S]\nk=v");
    EXPECT_EQ(ini.Value("S", "k"), QStringLiteral("v"));
    EXPECT_EQ(ini.ProblemCount(), 1);

    // Makes 500 lines of "x". The count goes on past kMaxProblems, while the list of texts stops
    // there.
    ini.Parse(QByteArray(500, '\n').replace('\n', "x\n"));
    EXPECT_EQ(ini.ProblemCount(), 500);
    EXPECT_EQ(ini.Problems().size(), CIniFile::kMaxProblems);
}

// A key given again in its section keeps its first value and is no problem of the file
// (a profile reads on as before); it is noted with its line and the first one's, beside
// the skipped lines, in the file's order.
TEST(IniFileTest, AKeyGivenAgainIsNotedBesideTheSkippedLines)
{
    CIniFile ini;
    ini.Parse("[S]\nk=1\nbroken\n[s]\nK=2\n");
    EXPECT_EQ(ini.Value("S", "k"), QStringLiteral("1"));
    EXPECT_EQ(ini.Problems(), QStringList{QStringLiteral("line 3 is no key=value line")});
    ASSERT_EQ(ini.LineNotes().size(), 2);
    EXPECT_EQ(ini.LineNoteCount(), 2);
    const CIniFile::LineNote& skipped = ini.LineNotes()[0];
    EXPECT_EQ(skipped.line, 3);
    EXPECT_EQ(skipped.text, QStringLiteral("broken"));
    EXPECT_EQ(skipped.what, QStringLiteral("is no key=value line"));
    const CIniFile::LineNote& again = ini.LineNotes()[1];
    EXPECT_EQ(again.line, 5);
    EXPECT_TRUE(again.what.isEmpty());
    EXPECT_EQ(again.section, QStringLiteral("S"));
    EXPECT_EQ(again.key, QStringLiteral("K"));
    EXPECT_EQ(again.firstLine, 2);
    ini.Parse("[S]\nk=1\n");
    EXPECT_TRUE(ini.LineNotes().isEmpty());
}

} // namespace
