// The unattended measurement's job file as the private-profile functions read it: the
// defaults of a missing or empty file, the port texts, the equipment lines, the switches
// (only 1 is on), and the set-up members it writes directly.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "control/job/CMeasJobFile.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"

using namespace mirelda;

namespace {

// The three set-ups that Apply() writes into, kept together so that a row's check can look at all
// of them once the job has been applied.
struct Applied {
    CMeasSetup meas;
    CMuxSetup mux;
    CBoomSetup boom;
};

// One row of the table below. The name becomes the last part of the test's name, so it has to be
// unique and made of letters, digits and underscores.
struct JobCase {
    const char* name;
    const char* text; // nullptr: no file
    // Runs last, after the expectations common to all rows. It gets the reader as well as the
    // set-ups, because the equipment lines, switches and save file stay in the reader.
    std::function<void(const CMeasJobFile&, const Applied&)> check;
};

class MeasJobFileTest : public ::testing::TestWithParam<JobCase> {};

// Writes the row's text as a job file, reads it, applies it to set-ups filled beforehand, checks
// what holds for every row and then hands over to the row's own check.
TEST_P(MeasJobFileTest, Reads)
{
    const JobCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Job.ini"));
    // An empty text still creates a file, so IsOpen() is expected to be true for "" and false only
    // for nullptr, although both rows expect the same defaults.
    if (c.text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file object ends with this block, which flushes and closes it; the reader below must
        // not open the path before that.
        file.write(c.text);
    }
    const CMeasJobFile job(path);
    EXPECT_EQ(job.IsOpen(), c.text != nullptr);
    // Set-ups that hold other values everywhere: what the job names is written.
    Applied a;
    a.meas.m_Com = 7;
    a.meas.m_Baud = 4800;
    a.meas.m_nInstrumentType2 = 6;
    a.meas.m_nMeasurementTime = 2;
    // An example of how the values work: expectDefaults wants 13 here, so a 20 that survives
    // Apply() shows a member that was not written.
    a.meas.m_nLowerFreq = 20;
    a.meas.m_sPortInstrument2 = QStringLiteral("qel586.com4,{9600,channel=2}");
    a.mux.m_nChannel1 = 9;
    // The default rows turn this 1 into 4. They are what proves the write, as
    // EveryValueReachesItsMember asks for 1 itself.
    a.boom.m_nType = 1;
    a.boom.m_nMode = CBoomSetup::MODE_SWING;
    job.Apply(a.meas, a.mux, a.boom);
    // No row names the labels or the second port, so these three lines hold for all rows. Even
    // m_nInstrumentType2=1 leaves the port text at none.com1.
    EXPECT_EQ(a.meas.m_sChannelLabel1, QStringLiteral("A"));
    EXPECT_EQ(a.meas.m_sChannelLabel2, QStringLiteral("B"));
    EXPECT_EQ(a.meas.m_sPortInstrument2, QStringLiteral("none.com1,{9600,dtr/dsr,channel=1}"));
    // The port number and baud rate only reach the port text; the boom's mode is not the job's.
    EXPECT_EQ(a.meas.m_Com, 7);
    EXPECT_EQ(a.meas.m_Baud, 4800);
    EXPECT_EQ(a.boom.m_nMode, CBoomSetup::MODE_SWING);
    c.check(job, a);
}

// Shared by the rows for an empty file, a missing file and a file with nothing for the job in it.
// The signature is that of JobCase::check, so the function can stand in a row directly. A default
// that changes in the reader has to change here too.
void expectDefaults(const CMeasJobFile& job, const Applied& a)
{
    const CMeasSetup& m = a.meas;
    EXPECT_EQ(m.GetInstrumentType(1), 9);
    EXPECT_EQ(m.GetInstrumentType(2), 4);
    // Put together from three defaults: type 9 gives the model qel360, the port number 1 gives
    // com1, and the baud rate is 115200.
    EXPECT_EQ(m.GetPortInstrument(1), QStringLiteral("qel360.com1,{115200,dtr/dsr,channel=1}"));
    EXPECT_EQ(m.GetMeasurementMode(), CMeasSetup::MODE_SURFACE);
    EXPECT_EQ(m.GetLowerFreq(), 13);
    EXPECT_EQ(m.GetUpperFreq(), 40);
    EXPECT_EQ(m.GetMeasurementTime(), 15);
    EXPECT_EQ(m.GetNbrsOfMeas(), 1);
    EXPECT_EQ(m.GetActivateChannel(), 1);
    EXPECT_EQ(m.GetDescription(1), 5);
    EXPECT_FALSE(m.IsInstrumentDual());
    const CMuxSetup& x = a.mux;
    EXPECT_EQ(x.m_nType, 10);
    EXPECT_EQ(x.m_nCom, 1);
    EXPECT_EQ(x.m_nBaud, 57600);
    EXPECT_EQ(x.m_nChannel1, 1);
    EXPECT_EQ(x.m_nType2, 4);
    EXPECT_EQ(x.m_nCom2, 2);
    EXPECT_EQ(x.m_nBaud2, 9600);
    EXPECT_EQ(x.m_nChannel2, 1);
    EXPECT_EQ(a.boom.m_nType, 4);
    EXPECT_EQ(a.boom.m_nType2, 4);
    // With both types at 4 the boom counts as not activated.
    EXPECT_FALSE(a.boom.IsActivated());
    EXPECT_TRUE(job.m_aEquipment.isEmpty());
    EXPECT_EQ(job.m_bDisplayDialog, 0);
    // Without the key this switch is on, while a value other than 1 turns it off;
    // OnlyOneSwitchesOn checks the second half.
    EXPECT_EQ(job.m_bAutoSaving, 1);
    // The default is one blank, not an empty string, so HasSaveFile() has to see a blank name as
    // no name.
    EXPECT_EQ(job.m_sSaveFile, QStringLiteral(" "));
    EXPECT_FALSE(job.HasSaveFile());
    EXPECT_EQ(job.m_bShowMinimized, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Mirelda, MeasJobFileTest,
    ::testing::Values(
        JobCase{"EmptyFileGivesTheDefaults", "", expectDefaults},
        JobCase{"MissingFileGivesTheDefaults", nullptr, expectDefaults},
        JobCase{"OtherSectionsOnlyGiveTheDefaults", "[Report]\nm_nStandard=3\n[meassetup]\n", expectDefaults},
        JobCase{"Type1PortText", "[MeasSetup]\nm_nInstrumentType=1\nm_Com=3\nm_Baud=9600\n",
                [](const CMeasJobFile&, const Applied& a) {
                    // The 3 and the 9600 appear in the text only; the members m_Com and m_Baud
                    // keep 7 and 4800, as the test body has already checked.
                    EXPECT_EQ(a.meas.GetPortInstrument(1), QStringLiteral("qel310.com3,{9600,dtr/dsr,channel=1}"));
                    EXPECT_EQ(a.meas.GetInstrumentType(1), 1);
                }},
        JobCase{"OtherTypesAreTheSecondModel", "[MeasSetup]\nm_nInstrumentType=6\nm_Com=12\n",
                [](const CMeasJobFile&, const Applied& a) {
                    // Type 6 gives the same model as the default type 9. The row leaves out
                    // m_Baud, so the default 115200 fills the text beside the port number 12.
                    EXPECT_EQ(a.meas.GetPortInstrument(1), QStringLiteral("qel360.com12,{115200,dtr/dsr,channel=1}"));
                }},
        JobCase{"MissingEquipmentLineIsOneBlank",
                "[Equipment]\nNumOfItems=2\nLine01=Microphone 4190, no. 2345\n",
                [](const CMeasJobFile& job, const Applied&) {
                    // NumOfItems sets the length of the list: Line02 is missing, but its place is
                    // kept by a blank, so later lines would not move up.
                    EXPECT_EQ(job.m_aEquipment, QStringList({"Microphone 4190, no. 2345", " "}));
                }},
        JobCase{"NinetyNineEquipmentLinesAreRead", "[Equipment]\nNumOfItems=99\nLine99=last\nLine100=never\n",
                [](const CMeasJobFile& job, const Applied&) {
                    // The size has to hold before last() is called, which needs a list that is not
                    // empty. Line01 to Line98 are missing and still count; Line100 lies beyond
                    // NumOfItems.
                    ASSERT_EQ(job.m_aEquipment.size(), 99);
                    EXPECT_EQ(job.m_aEquipment.last(), QStringLiteral("last"));
                    EXPECT_TRUE(job.Refusals().isEmpty());
                }},
        JobCase{"OnlyOneSwitchesOn", "[Settings]\nm_bDisplayDialog=1\nm_bAutoSaving=2\n",
                [](const CMeasJobFile& job, const Applied&) {
                    EXPECT_EQ(job.m_bDisplayDialog, 1);
                    // The 2 is neither kept as it is nor replaced by the default 1.
                    EXPECT_EQ(job.m_bAutoSaving, 0);
                }},
        JobCase{"BlankSaveFileIsNone", "[Settings]\nm_sSaveFile=\"  \"\n",
                [](const CMeasJobFile& job, const Applied&) { EXPECT_FALSE(job.HasSaveFile()); }},
        JobCase{"EveryValueReachesItsMember",
                "[MeasSetup]\nm_nInstrumentType2=1\nm_nMeasurementMode=3\nm_nLowerFreq=17\nm_nUpperFreq=43\n"
                "m_nMeasurementTime=4\nm_nNbrsOfMeas=3\nm_nActivateChannel=0\nm_nDescription1=2\n"
                "[MuxSetup]\nm_nType=4\nm_nCom=5\nm_nBaud=19200\nm_nChannel1=7\nm_nType2=10\nm_nCom2=6\n"
                "m_nBaud2=38400\nm_nChannel2=8\n"
                "[BoomSetup]\nm_nType=1\nm_nType2=1\n"
                "[Settings]\nm_sSaveFile=C:\\Data\\Hall B.mqd\nm_bShowMinimized=0\n",
                [](const CMeasJobFile& job, const Applied& a) {
                    const CMeasSetup& m = a.meas;
                    EXPECT_EQ(m.GetInstrumentType(2), 1);
                    // The file's m_nMeasurementMode=3 is the reverberation mode.
                    EXPECT_TRUE(m.IsReverb());
                    EXPECT_EQ(m.GetLowerFreq(), 17);
                    EXPECT_EQ(m.GetUpperFreq(), 43);
                    EXPECT_EQ(m.GetMeasurementTime(), 4);
                    EXPECT_EQ(m.GetNbrsOfMeas(), 3);
                    // The file's 0 stands for both channels; the default is 1.
                    EXPECT_EQ(m.GetActivateChannel(), CMeasSetup::CHANNEL_BOTH);
                    EXPECT_EQ(m.GetDescription(1), 2);
                    EXPECT_EQ(a.mux.m_nType, 4);
                    EXPECT_EQ(a.mux.m_nCom, 5);
                    EXPECT_EQ(a.mux.m_nBaud, 19200);
                    EXPECT_EQ(a.mux.m_nChannel1, 7);
                    EXPECT_EQ(a.mux.m_nType2, 10);
                    EXPECT_EQ(a.mux.m_nCom2, 6);
                    EXPECT_EQ(a.mux.m_nBaud2, 38400);
                    EXPECT_EQ(a.mux.m_nChannel2, 8);
                    // The keys m_nType and m_nType2 also stand in the MuxSetup section, with 4 and
                    // 10. Only the section tells them apart, so a mix-up would show here.
                    EXPECT_EQ(a.boom.m_nType, 1);
                    EXPECT_EQ(a.boom.m_nType2, 1);
                    // The doubled backslashes are C++ escapes, so the file holds single ones. The
                    // path comes through as plain text, with its backslashes and the blank inside
                    // the name.
                    EXPECT_EQ(job.m_sSaveFile, QStringLiteral("C:\\Data\\Hall B.mqd"));
                    EXPECT_TRUE(job.HasSaveFile());
                    EXPECT_EQ(job.m_bShowMinimized, 0);
                    EXPECT_TRUE(job.Refusals().isEmpty());
                }}),
    [](const ::testing::TestParamInfo<JobCase>& info) { return std::string(info.param.name); });

} // namespace
