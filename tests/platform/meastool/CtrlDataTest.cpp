// Control-program data sets: channels, titles and their export texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "platform/framework/archive/CArchive.h"
#include "tests/common/TestSupport.h"
#include "tests/platform/meastool/MeastoolTestData.h"

namespace {

using mt::bands;
using mt::ctrlData;

TEST(CtrlDataTest, ChannelsOutsideOneAndTwoAreRefused)
{
    QMeasCtrlData d;
    // A setter reports a bad channel by returning false, while a getter still returns a usable
    // spectrum, so callers can read without checking the channel first.
    EXPECT_FALSE(d.SetSpecLeq(bands({{30, 1.0}}), 0));
    EXPECT_FALSE(d.SetSpecPrim(bands({{30, 1.0}}), 3));
    EXPECT_TRUE(d.GetSpecLeq(3).IsEmpty());
    EXPECT_EQ(d.GetSpecPrim(0).GetType(), 1);
    d.SetSpecTitle(QStringLiteral("x"), 5);
    // The title setter's result is not looked at here, so reading the title back is what shows
    // that it was dropped.
    EXPECT_TRUE(d.GetSpecTitle(5).isEmpty());
}

TEST(CtrlDataTest, SpecTitleTitlesTheChannelsSpectra)
{
    QMeasCtrlData d = ctrlData(0);
    // One call titles the whole channel: its Leq and secondary spectra both report the new text,
    // and channel 1 keeps its own.
    d.SetSpecTitle(QStringLiteral("#02 Hall B"), 2);
    EXPECT_EQ(d.GetSpecLeq(2).GetTitle(), "#02 Hall B");
    EXPECT_EQ(d.GetSpecSec(2).GetTitle(), "#02 Hall B");
    EXPECT_EQ(d.GetSpecLeq(1).GetTitle(), "#01 Hall A");
}

TEST(CtrlDataTest, ExportTextHasTheMarkersOfItsKind)
{
    vt::test::LocaleGuard guard(vt::test::commaLocale());
    const QString level = ctrlData(2).ExportText(QStringLiteral("\t"));
    EXPECT_TRUE(level.contains("Measurement Setup\r\nInstrument type\t9\t9\r\n")) << level.toStdString();
    EXPECT_TRUE(level.contains("Spectrum Leq CH2\r\n"));
    EXPECT_TRUE(level.contains("Spectrum Max CH2\r\n"));
    EXPECT_FALSE(level.contains("CH1"));
    // The line break in front and the tab behind pin a whole cell: band 30 is written as 1000, and
    // its level gets one decimal and the locale's comma.
    EXPECT_TRUE(level.contains("\r\n1000\t60,0\t"));
    EXPECT_TRUE(level.contains("Analyser QEL-360 SN 1234\r\n"));

    // The mode of the set-up picks the blocks: in reverberation mode the primary and secondary
    // spectra are written and the Leq block is left out.
    QMeasCtrlData reverb = ctrlData(0, CMeasSetup::MODE_REVERB);
    reverb.SetSpecPrim(bands({{30, 1.25}}, 1), 1);
    const QString text = reverb.ExportText(QStringLiteral("\t"));
    EXPECT_TRUE(text.contains("Spectrum Primary CH1\r\n"));
    EXPECT_TRUE(text.contains("Spectrum Secondary CH2\r\n"));
    EXPECT_FALSE(text.contains("Spectrum Leq"));
    // Reverberation times keep two decimals where levels have one, so 1.25 must not be rounded on
    // export.
    EXPECT_TRUE(text.contains("\r\n1000\t1,25\t"));
}

TEST(CtrlDataTest, ExportFileAppendsWithPoints)
{
    vt::test::LocaleGuard guard(vt::test::commaLocale());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.txt"));
    const QMeasCtrlData d = ctrlData(1);
    ASSERT_EQ(d.ExportFile(path, QStringLiteral("\t")), 0);
    // The second export to the same path must add to the file, not replace it, which is why the
    // heading is counted twice below.
    ASSERT_EQ(d.ExportFile(path, QStringLiteral("\t")), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("Spectrum Leq CH1\r\n"), 2);
    // The file has a decimal point even under the comma locale, unlike the text from ExportText.
    EXPECT_TRUE(bytes.contains("\r\n1000\t70.0\t"));
    // A missing folder is not created; the export fails with -1.
    EXPECT_EQ(d.ExportFile(dir.filePath(QStringLiteral("missing/x.txt")), QStringLiteral("\t")), -1);
}

// Takes a non-const reference because the same Serialize call loads or stores, depending on the
// archive's direction.
QByteArray storedBytes(QMeasCtrlData& d)
{
    CArchive ar(CArchive::store);
    d.Serialize(ar);
    return ar.data();
}

// A second channel that holds no more than a title is not kept in memory. Whatever it
// holds, a data set loaded, copied, or loaded over one that held another stores the
// bytes it was read from.
TEST(CtrlDataTest, TheSecondChannelStoresTheBytesItWasReadFrom)
{
    // The order of the cases matters, since one object is loaded over in each round: "unused
    // again" comes last, so that it follows a case whose second channel held something.
    const struct {
        const char* name;
        std::function<void(QMeasCtrlData&)> change;
    } cases[] = {
        {"unused", [](QMeasCtrlData&) {}},
        {"a title only", [](QMeasCtrlData& d) { d.SetSpecTitle(QStringLiteral("#02"), 2); }},
        {"a spectrum titled otherwise",
         [](QMeasCtrlData& d) {
             // The channel is titled first and then given a spectrum without that title, so the
             // spectrum's own title can't be derived from the channel's.
             d.SetSpecTitle(QStringLiteral("#02"), 2);
             d.SetSpecMax(QSpectrum(), 2);
         }},
        {"one level", [](QMeasCtrlData& d) { d.SetSpecLeq(bands({{30, 61.5}}), 2); }},
        {"octave bands, none with a value",
         [](QMeasCtrlData& d) { d.SetSpecPrim(QSpectrum(QSpectrum::TYPE_REVERB, QSpectrum::FILTER_OCTAVE), 2); }},
        {"levels where reverberation times go", [](QMeasCtrlData& d) { d.SetSpecSec(QSpectrum(), 2); }},
        {"excluded",
         [](QMeasCtrlData& d) {
             QSpectrum s;
             // The spectrum has no values, but its status alone is content that must survive
             // storing and loading.
             s.SetStatus(QSpectrum::STATUS_EXCLUDED);
             d.SetSpecMax(s, 2);
         }},
        {"unused again", [](QMeasCtrlData&) {}},
    };
    // Lives outside the loop, so each load meets what the case before it left behind; a leftover
    // would show as different bytes.
    QMeasCtrlData reused;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMeasCtrlData d;
        d.SetTitle(QStringLiteral("Position 1"));
        d.SetSpecLeq(bands({{30, 70.0}}), 1);
        c.change(d);
        // Taken before d is retitled at the end of the round, as all comparisons up to there rest
        // on these bytes.
        const QByteArray bytes = storedBytes(d);

        CArchive in(bytes);
        QMeasCtrlData loaded;
        loaded.Serialize(in);
        EXPECT_EQ(storedBytes(loaded), bytes);
        QMeasCtrlData copy = loaded;
        EXPECT_EQ(storedBytes(copy), bytes);
        // Assignment over a filled object is a separate path from the copy construction above, and
        // must replace the old second channel completely.
        copy = d;
        EXPECT_EQ(storedBytes(copy), bytes);

        CArchive again(bytes);
        reused.LoadInPlace(again);
        EXPECT_EQ(storedBytes(reused), bytes);
        // Equal bytes don't prove equal answers: the getters must also agree when the second
        // channel is not held in memory.
        EXPECT_EQ(reused.GetSpecLeq(2).GetStatus(), d.GetSpecLeq(2).GetStatus());
        EXPECT_EQ(reused.GetSpecPrim(2).GetType(), d.GetSpecPrim(2).GetType());
        EXPECT_EQ(reused.GetSpecTitle(2), d.GetSpecTitle(2));
        EXPECT_EQ(reused.GetSpecMax(2).GetTitle(), d.GetSpecMax(2).GetTitle());
        // A copy is retitled so that reused goes unchanged into the next round. Titling a channel
        // after loading must store the same as titling the original.
        QMeasCtrlData retitled = reused;
        retitled.SetSpecTitle(QStringLiteral("#03"), 2);
        d.SetSpecTitle(QStringLiteral("#03"), 2);
        EXPECT_EQ(storedBytes(retitled), storedBytes(d));
    }
}

} // namespace
