// The command codes of the reader's command threads: text sent, failing replies and
// the parameter afterwards.
#include <gtest/gtest.h>

#include "control/instrument/CInstrumentCommand.h"
#include "platform/instrument/CQelInstrument.h"
#include "platform/instrument/CSimulatedInstrument.h"

using namespace mirelda;

namespace {

// Runs the command codes through a CQelInstrument on a simulated instrument and checks the text
// sent, the result and the parameter afterwards. The test and the connection share the simulator:
// the test scripts replies on it and reads its log. The log is cleared once the connection exists,
// so that whatever its creation sends does not count.
class InstrumentCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection = std::make_unique<CQelInstrument>(QStringLiteral("qel360.com1,{115200}"), sim);
        sim->ClearLog();
    }
    std::shared_ptr<CSimulatedInstrument> sim = std::make_shared<CSimulatedInstrument>();
    std::unique_ptr<CQelInstrument> connection;
};

TEST_F(InstrumentCommandTest, CodesSendTheirTextAndJudgeTheReply)
{
    // The parameter is input and output at once. Code 4 shortens "R123" to "R", turns "Stopped"
    // into "E" and gives "-" on "ERROR"; code 7 keeps the old text on failure, while 5, 10 and 15
    // empty it. Code 9 needs exactly "OK", whereas code 2 fails only on exactly "ERROR" in these
    // cases. The last column tells whether GetErrors and GetMsg must follow the command, which
    // they do not for 3, 5 and 17.
    const struct {
        int code;
        const char* paramIn;
        const char* sent;
        const char* reply;
        int result;
        const char* paramOut;
        bool errorQueries;
    } cases[] = {
        {2, "Start", "Start", "OK", 0, "Start", true},
        {2, "Start", "Start", "ERROR", -1, "Start", true},
        {2, "Start", "Start", "Error", 0, "Start", true}, // compared exactly
        {3, "", "Stop", "ERROR", -1, "", false},
        {4, "", "GetStatus", "R123", 0, "R", true},
        {4, "", "GetStatus", "Stopped", 0, "E", true},
        {4, "", "GetStatus", "", 0, "", true},
        {4, "x", "GetStatus", "ERROR", -1, "-", true},
        {5, "x", "GetReportInstantData Global,FRQ_F_SPL", "CANCELED", -1, "", false},
        {5, "x", "GetReportInstantData Global,FRQ_F_SPL", "{live}", 0, "{live}", false},
        {6, "/d/QelSetup.ini", "ApplySetup {filename=/d/QelSetup.ini,novalidation}", "OK", 0, "/d/QelSetup.ini", true},
        {7, "old", "GetVer", "ERROR", -1, "old", true},
        {7, "old", "GetVer", "V2.1", 0, "V2.1", true},
        {8, "", "disconnect", "ERROR", 0, "", true},
        {9, "SetConnection p", "SetConnection p", "OK", 0, "SetConnection p", true},
        {9, "SetConnection p", "SetConnection p", "ok", -1, "SetConnection p", true},
        {10, "GetReportData x", "GetReportData x", "ERROR", -1, "", true},
        {10, "GetReportData x", "GetReportData x", "{data}", 0, "{data}", true},
        {11, "SetNoise on", "SetNoise on", "ERROR", -1, "SetNoise on", true},
        {12, "x", "GetSensitivity", "47.3", 0, "47.3", true},
        {13, "SetSensitivity 1,4.0", "SetSensitivity 1,4.0", "OK", 0, "SetSensitivity 1,4.0", true},
        {14, "C:\\Data\\Profile", "GetCurrentprofile C:\\\\Data\\\\Profile,overwrite", "OK", 0, "OK", true},
        {15, "GetReverbParameters x", "GetReverbParameters x", "ERROR", -1, "", true},
        {16, "GetOptions", "GetOptions", "1/3", 0, "1/3", true},
        {17, "setbamode", "setbamode", "ERROR", -1, "setbamode", false},
    };
    for (const auto& c : cases) {
        // All cases share one simulator and one connection, so the log and the scripted reply of
        // the case before have to go.
        sim->ClearLog();
        sim->ClearReplies();
        sim->SetReply(QString::fromLatin1(c.sent), QString::fromLatin1(c.reply));
        QString param = QString::fromLatin1(c.paramIn);
        EXPECT_EQ(CInstrumentCommand::Run(*connection, c.code, param), c.result) << c.code << " " << c.reply;
        EXPECT_EQ(param, c.paramOut) << c.code << " " << c.reply;
        QStringList expected{QString::fromLatin1(c.sent)};
        if (c.errorQueries)
            expected << QStringLiteral("GetErrors") << QStringLiteral("GetMsg");
        // The whole log is compared, so a repeated command or an extra query fails the case too.
        EXPECT_EQ(sim->Log(), expected) << c.code << " " << c.reply;
    }
}

TEST_F(InstrumentCommandTest, UnknownCodeSendsNothing)
{
    QString param = QStringLiteral("x");
    // An unknown code gives 0 just as a success does; only the empty log shows that nothing was
    // sent.
    EXPECT_EQ(CInstrumentCommand::Run(*connection, 99, param), 0);
    EXPECT_EQ(CInstrumentCommand::Run(*connection, -1, param), 0);
    EXPECT_TRUE(sim->Log().isEmpty());
}

TEST_F(InstrumentCommandTest, NoValidReplyFailsEveryCodeButDisconnect)
{
    // Here the calls themselves fail, in contrast to a reply that says "ERROR".
    sim->SetFailAlways(true);
    for (int code = 2; code <= 17; ++code) {
        // Renewed in each round, because a code may empty or replace the parameter.
        QString param = QStringLiteral("SetNoise on");
        EXPECT_EQ(CInstrumentCommand::Run(*connection, code, param), code == 8 ? 0 : -1) << code;
    }
}

} // namespace
