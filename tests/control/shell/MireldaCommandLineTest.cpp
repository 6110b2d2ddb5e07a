// Mirelda's command line: switches as arguments of their own, the job file, the document.
#include <gtest/gtest.h>

#include "control/shell/CMireldaCommandLine.h"

using namespace mirelda;

namespace {

// Runs a table of argument lists through CMireldaCommandLine and compares the three switch flags,
// the job file and the document name with each row's expectations. Every row checks all five
// results, so a switch that also sets another flag or leaks into a file name fails.
struct LineCase {
    const char* name;
    QStringList args;
    bool unregister;
    bool registerServer;
    bool embedding;
    // An empty string stands for no job file; QString's == treats null and empty alike, so either
    // passes.
    const char* autoFile;
    const char* fileName;
};

class MireldaCommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(MireldaCommandLineTest, Parses)
{
    const LineCase& c = GetParam();
    // The list starts at the first real argument, without the program's path: {"RegServer"} alone
    // must give the file name "RegServer".
    const CMireldaCommandLine line(c.args);
    EXPECT_EQ(line.m_bUnregister, c.unregister);
    EXPECT_EQ(line.m_bRegister, c.registerServer);
    EXPECT_EQ(line.m_bEmbedding, c.embedding);
    EXPECT_EQ(line.m_sAutoFile, QString::fromLatin1(c.autoFile));
    EXPECT_EQ(line.m_sFileName, QString::fromLatin1(c.fileName));
}

// Row names become test names, so keep them unique and made of letters and digits, without spaces
// or dashes.
INSTANTIATE_TEST_SUITE_P(
    Mirelda, MireldaCommandLineTest,
    ::testing::Values(
        LineCase{"Nothing", {}, false, false, false, "", ""},
        LineCase{"UnRegServer", {"-UnRegServer"}, true, false, false, "", ""},
        LineCase{"RegServer", {"/regserver"}, false, true, false, "", ""},
        LineCase{"RegServerWithoutSwitchIsAFile", {"RegServer"}, false, false, false, "", "RegServer"},
        LineCase{"WordInsideAPathIsNoSwitch", {"/data/regserver-notes/a.mqd"}, false, false, false, "",
                 "/data/regserver-notes/a.mqd"},
        LineCase{"Embedding", {"-Embedding"}, false, false, true, "", ""},
        LineCase{"Automation", {"/Automation"}, false, false, true, "", ""},
        LineCase{"JobFileKeepsItsCase", {"/auto:/jobs/Run.ini"}, false, false, false, "/jobs/Run.ini", ""},
        LineCase{"JobFileAsNextArgument", {"/AUTO:", "/jobs/run.ini"}, false, false, false, "/jobs/run.ini", ""},
        LineCase{"DocumentAndJob", {"/data/test.mqd", "/AUTO:/job.ini"}, false, false, false, "/job.ini",
                 "/data/test.mqd"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

} // namespace
