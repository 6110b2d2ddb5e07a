// The instruments' set-up files: what GenerateSetupFile writes reads back with the
// reader the simulated instrument uses, the second file only for a second instrument,
// and damaged files are refused with a reason.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/meastool/CInstrumentSetupFile.h"
#include "platform/meastool/CMeasSetup.h"
#include "tests/common/TestSupport.h"

namespace {

// Channel 2 is set to the manual type, so this setup has one instrument and produces one file. The
// delay and the calculated quantities stay unset on purpose; tests check what the file holds for
// them.
CMeasSetup levelSetup()
{
    CMeasSetup s;
    s.SetInstrumentType(9, 1);
    s.SetInstrumentType(CMeasSetup::INSTR_MANUAL, 2);
    s.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
    s.SetLowerFreq(14);
    s.SetUpperFreq(39);
    s.SetMeasurementTime(20);
    s.SetNbrsOfMeas(3);
    s.SetNoiseType(1);
    s.SetNoiseLevel(92);
    s.SetSensMic1(47.5);
    return s;
}

TEST(SetupFileTest, BothFilesReadBackUnderEitherLocale)
{
    // The second pass runs under a locale with a decimal comma, where numbers written or read by
    // locale would change their form.
    for (bool comma : {false, true}) {
        vt::test::LocaleGuard locale(comma ? vt::test::commaLocale() : QLocale::c());
        QTemporaryDir dir;
        CMeasSetup s = levelSetup();
        s.SetMeasurementMode(CMeasSetup::MODE_REVERB);
        s.SetCalcPrimary(QStringLiteral("T30"));
        s.SetCalcSecondary(QStringLiteral("T20"));
        // Type 1 in place of the manual type makes channel 2 a real instrument, which is what
        // causes the second file to be written.
        s.SetInstrumentType(1, 2);
        s.SetSensMic2(51.25);
        const QString first = dir.filePath(QString::fromLatin1(CMeasSetup::kSetupFile1));
        // Only the path of the first file is passed. The second is placed in the same folder under
        // its own name, where it is looked for below.
        ASSERT_TRUE(s.GenerateSetupFile(first)) << s.LastError().toStdString();

        InstrumentSetupValues one;
        InstrumentSetupValues two;
        QString error;
        ASSERT_TRUE(CInstrumentSetupFile::Read(first, &one, &error)) << error.toStdString();
        ASSERT_TRUE(CInstrumentSetupFile::Read(dir.filePath(QStringLiteral("QelSetup2.ini")), &two, &error))
            << error.toStdString();
        EXPECT_EQ(one.channel, 1);
        EXPECT_EQ(two.channel, 2);
        EXPECT_EQ(one.instrumentType, 9);
        EXPECT_EQ(two.instrumentType, 1);
        EXPECT_TRUE(one.reverb);
        EXPECT_EQ(one.measurementMode, CMeasSetup::MODE_REVERB);
        EXPECT_EQ(one.lowerBand, 14);
        EXPECT_EQ(one.upperBand, 39);
        EXPECT_EQ(one.duration, 20);
        EXPECT_EQ(one.repetitions, 3);
        EXPECT_EQ(one.noiseType, 1);
        EXPECT_EQ(one.noiseLevel, 92);
        EXPECT_EQ(one.primary, "T30");
        EXPECT_EQ(one.secondary, "T20");
        EXPECT_DOUBLE_EQ(one.sensitivity, 47.5);
        // The two sensitivities differ, and both have decimals, so a mix-up of the channels or a
        // number cut at the decimal sign would show.
        EXPECT_DOUBLE_EQ(two.sensitivity, 51.25);
        QFile raw(first);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        // The raw bytes are checked because a writer and a reader that both used the comma would
        // still agree with each other. The line must have a point and end in CR LF.
        EXPECT_TRUE(raw.readAll().contains("Sensitivity=47.5\r\n"));
    }
}

TEST(SetupFileTest, OneInstrumentWritesOneFileWithLevelQuantities)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("QelSetup.ini"));
    ASSERT_TRUE(levelSetup().GenerateSetupFile(first));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("QelSetup2.ini"))));
    InstrumentSetupValues v;
    ASSERT_TRUE(CInstrumentSetupFile::Read(first, &v, nullptr));
    EXPECT_FALSE(v.reverb);
    // The setup names no quantities. For a level measurement the file receives LEQ and FMAX by
    // itself.
    EXPECT_EQ(v.primary, "LEQ");
    EXPECT_EQ(v.secondary, "FMAX");
    // No delay set: 0 in the file.
    EXPECT_EQ(v.delay, 0);
}

TEST(SetupFileTest, AFolderThatDoesNotExistFails)
{
    QTemporaryDir dir;
    const CMeasSetup s = levelSetup();
    // The writer does not create the missing folder. It returns false, and the path it could not
    // write is found in LastError, which is available even on a const setup.
    EXPECT_FALSE(s.GenerateSetupFile(dir.filePath(QStringLiteral("missing/QelSetup.ini"))));
    EXPECT_TRUE(s.LastError().contains(QStringLiteral("missing/QelSetup.ini")));
}

TEST(SetupFileTest, DamagedFilesAreRefusedWithTheReason)
{
    // Every case but the empty one is this good file with one entry changed, so the reason can
    // come from that entry alone. If an entry were renamed, replace would find nothing, the file
    // would parse, and the case would fail.
    const QByteArray good = CInstrumentSetupFile::ToBytes(CInstrumentSetupFile::FromSetup(levelSetup(), 1));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"empty", QByteArray(), "unreadable value QelSetup/Format"},
        {"other format", QByteArray(good).replace("Format=1", "Format=2"), "unknown set-up file format 2"},
        {"text band", QByteArray(good).replace("LowerBand=14", "LowerBand=low"), "unreadable value QelSetup/LowerBand"},
        {"band off the scale", QByteArray(good).replace("UpperBand=39", "UpperBand=44"), "band range 14 to 44 off the scale"},
        {"bands reversed", QByteArray(good).replace("LowerBand=14", "LowerBand=40"), "band range 40 to 39 off the scale"},
        {"unknown mode", QByteArray(good).replace("Mode=LEVEL", "Mode=SWEEP"), "unknown mode \"SWEEP\""},
        {"text number", QByteArray(good).replace("Sensitivity=47.5", "Sensitivity=fifty"),
         "unreadable value Microphone/Sensitivity"},
        {"channel 3", QByteArray(good).replace("Channel=1", "Channel=3"), "channel 3 unknown"},
    };
    // The band cases share one message with the range filled in. In 14 to 44 the upper band is off
    // the scale; in 40 to 39 both bands are on it but in the wrong order.
    for (const auto& c : cases) {
        InstrumentSetupValues v;
        // The value -1 is in none of the files, so finding it again after Parse shows that the
        // output was not touched, even where the damage comes after the bands.
        v.lowerBand = -1;
        QString error;
        EXPECT_FALSE(CInstrumentSetupFile::Parse(c.bytes, &v, &error)) << c.name;
        EXPECT_EQ(error.toStdString(), c.reason) << c.name;
        EXPECT_EQ(v.lowerBand, -1) << c.name; // nothing taken over
    }
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("big.ini")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused.
    big.write(QByteArray(CInstrumentSetupFile::kMaxFileSize + 1, ';'));
    // Closing writes out the buffer, so Read meets the file at its full size.
    big.close();
    QString error;
    InstrumentSetupValues v;
    EXPECT_FALSE(CInstrumentSetupFile::Read(big.fileName(), &v, &error));
    // Only the end of the message is compared, which leaves its beginning free.
    EXPECT_TRUE(error.endsWith(QStringLiteral("set-up file too large")));
}

} // namespace
