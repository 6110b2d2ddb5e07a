// The cells a project leaves in the results sheet, checked on a recorder of writes.
#include <gtest/gtest.h>

#include "analysis/model/resulttexts/CResultText.h"
#include "tests/analysis/model/ExportTestSupport.h"
#include "tests/common/TestSupport.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace export_cell_map_test {

using namespace vt::exporttest;

namespace {

// The text stands in column M of a band row and again in M33 of the totals, so both checks share
// this constant.
const QString kBgnTooHigh = QStringLiteral("Background noise too high");
// The leading digit is the mark that column K shows for a failing band: 1 points to the background
// noise note, 2 to the measurement points note. Which of the cells E34 and E35 holds which note
// depends on the failures found.
const QString kNote1 = QStringLiteral("1   Background noise too high");
const QString kNote2 = QStringLiteral("2   Insufficient measurement points");

// Each test sets the application settings, builds a project, changes single results and then calls
// write(), which reads all of these at that moment. A change made after write() has no effect on
// the recorded cells. The checks then use either the last value of a cell or the full sequence of
// its writes.
class CellMapTest : public ExportTest {
protected:
    // Three bands from nFirst: the source 80/81/82 dB over background 70/75/79 dB,
    // T 1.5 s, workstation 60/61/62 dB, reference source 85/86/87 dB. K1 0.5 dB
    // (corrected), 1.3 dB (too high), none; K2 1.0 dB; LW 90.1/91.2/92.3 dB; LW(RSS)
    // 95/96/97 dB; K1(RSS) 0.2/0.3/0.4 dB. Totals LWA 96.66, K1A 0.7, K2 1.1; the K1,
    // K2 and position verdicts failed.
    CVantoraDoc& threeBands(int nStandard, int nFilter, int nEnvCorrType = 1)
    {
        CVantoraDoc& doc = project(nStandard, nFilter, nEnvCorrType);
        // With filter 1 the middle band is 9 + 1 = 10, otherwise 29 + 1 = 30. Both are the 1 kHz
        // band, so the tests can expect the same middle values for either filter.
        const int b = nFilter == 1 ? 9 : 29;
        // row() and the A-weighted sums depend on this index, so they give usable results only
        // after threeBands() has run.
        m_nFirst = b;
        doc.m_ReportInfo.m_nLowerFreq = b;
        doc.m_ReportInfo.m_nUpperFreq = b + 2;
        doc.m_lstSurface.AddTail(head(nFilter, {{b, 80.0}, {b + 1, 81.0}, {b + 2, 82.0}}));
        doc.m_lstRss.AddTail(head(nFilter, {{b, 85.0}, {b + 1, 86.0}, {b + 2, 87.0}}));
        doc.m_lstReverb.AddTail(head(nFilter, {{b, 1.5}, {b + 1, 1.5}, {b + 2, 1.5}}, QSpectrum::TYPE_REVERB));
        doc.m_lstBackground.AddTail(head(nFilter, {{b, 70.0}, {b + 1, 75.0}, {b + 2, 79.0}}));
        doc.m_lstWorkstation.AddTail(head(nFilter, {{b, 60.0}, {b + 1, 61.0}, {b + 2, 62.0}}));
        CCalc& c = doc.m_Calc;
        // The second list holds the status of each band: 16 goes with the corrected band, 2 with
        // the one whose background is too high. Band b + 2 is left out on purpose of the missing
        // K1 case: its level in F is then reduced by K2 alone.
        c.m_K1 = spectrum(nFilter, {{b, 0.5}, {b + 1, 1.3}}, {{b, 16}, {b + 1, 2}});
        c.m_K2 = spectrum(nFilter, {{b, 1.0}, {b + 1, 1.0}, {b + 2, 1.0}});
        c.m_LW = spectrum(nFilter, {{b, 90.1}, {b + 1, 91.2}, {b + 2, 92.3}});
        c.m_LWRss = spectrum(nFilter, {{b, 95.0}, {b + 1, 96.0}, {b + 2, 97.0}});
        c.m_K1Rss = spectrum(nFilter, {{b, 0.2}, {b + 1, 0.3}, {b + 2, 0.4}});
        // The totals are typed in, not computed from the bands above. The tests therefore check
        // which cell gets a result and in what form, not the acoustic calculation.
        c.m_dLWA = 96.66;
        c.m_dK1A = 0.7;
        c.m_dK2 = 1.1;
        // These three verdicts apply to the totals in row 33 and to the remark lines. They are
        // separate from the status of a band in m_K1, so a test can change one without the other.
        c.m_nK1Status = CCalc::STATUS_FAILED;
        c.m_nK2Status = CCalc::STATUS_FAILED;
        c.m_nPosStatus = CCalc::STATUS_FAILED;
        return doc;
    }
    // Turns the index 0 to 2 of a test band into its sheet row. For the middle band this gives 29
    // + 1 - 11 = 19 with third octaves and 9 + 1 - 3 = 7 with octaves.
    int row(int nBandIndex, int nFilter) const { return m_nFirst + nBandIndex - (nFilter == 1 ? 3 : 11); }

    // The result refers to m_cells, so the next call replaces what an earlier reference shows. The
    // options are taken from the application on each call, which is why a test must set them
    // first.
    const RecordingCells& write(const CVantoraDoc& doc)
    {
        // Several tests call write() in a loop. Without a new recorder, writes from the previous
        // case would stay in the log and satisfy or spoil the checks of the next one.
        m_cells = RecordingCells();
        CExportCellMap map(CExportCellMap::TemplateCells(), m_cells);
        map.Write(doc, doc.m_ReportInfo, CExportCellMap::OptionsFromApp());
        return m_cells;
    }
    // Gives the writes to E34 and E35 in the order they were made, including those overwritten
    // later. The cell name is put before the text, so a list shows a note moving from one cell to
    // the other.
    QList<QVariant> footnotes() const
    {
        QList<QVariant> notes;
        for (const CellWrite& w : m_cells.m_log)
            if (w.col == E && (w.row == 34 || w.row == 35))
                notes << QVariant(QStringLiteral("E%1 ").arg(w.row) + w.value.toString());
        return notes;
    }
    // Builds an expected entry in the form that footnotes() returns, for example "E34 " followed
    // by the note.
    static QVariant note(int nRow, const QString& sText) { return QStringLiteral("E%1 ").arg(nRow) + sText; }

    int m_nFirst = 0;
    RecordingCells m_cells;
};

// ---- the band table and the totals across the standards ----------------------------

struct StandardCase {
    // Becomes part of the test name, so it may hold only characters that GoogleTest accepts there:
    // letters, digits and, with care, underscores.
    const char* name;
    int standard;
    // Passed on as the environment correction type. For standard 4 it selects the method: 0
    // expects the comparison cells, 1 the direct ones.
    int env;
    bool bgn;
    // Expected final values of the middle band's row, columns B to P (empty: not written).
    QMap<int, QVariant> middle;
};

// GoogleTest finds this overload through the namespace of its argument. A failing case is then
// reported by its name and not as a dump of bytes.
void PrintTo(const StandardCase& c, std::ostream* os) { *os << c.name; }

// Cells of the middle band that do not depend on the standard. F is the source level less the
// corrections: 81 - 1.3 - 1.0 = 78.7 with background correction, 81 - 1.0 = 80 without. The
// subtraction stays spelled out because a literal may differ from the computed double in its last
// bit.
QMap<int, QVariant> common(bool bgn)
{
    return {{E, 91.2}, {F, bgn ? 81.0 - 1.3 - 1.0 : 81.0 - 1.0}, {G, 1.5}, {I, 1.0}, {J, 61.0}, {O, 86.0}, {P, 96.0}};
}

// Entries of the second map replace those of the first under the same column. The direct method
// relies on this: its B of 81 - 1.3 takes the place of the 81 in the measured set. The base is a
// copy, so the shared maps stay unchanged.
QMap<int, QVariant> with(QMap<int, QVariant> base, const QMap<int, QVariant>& more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// The four cells that the failed K1 of the middle band adds when background correction is on. It
// uses kBgnTooHigh during static initialisation, so it must stay below that constant in this file.
const QMap<int, QVariant> kK1Shown = {{H, 1.3}, {M, kBgnTooHigh}, {L, QStringLiteral("Failed: K1")}, {K, QStringLiteral("1")}};

// Lists each method with background correction on and off. Switched off, the measurement standards
// leave B, C and D of the band empty, while the comparison standards still fill them with
// uncorrected levels.
std::vector<StandardCase> standardCases()
{
    // D is the distance between source and background, 81 - 75 = 6 dB.
    const auto measured = with(kK1Shown, {{B, 81.0}, {C, 75.0}, {D, 6.0}});
    // Comparison standards: corrected levels in B and C, LW(RSS) in D.
    const auto compOn = with(kK1Shown, {{B, 81.0 - 1.3}, {C, 86.0 - 0.3}, {D, 96.0}});
    // Here C holds the level of the reference source, 86 dB, and not the background of 75 dB.
    const QMap<int, QVariant> compOff = {{B, 81.0}, {C, 86.0}, {D, 96.0}};
    return {
        {"Iso3744On", 1, 1, true, with(common(true), measured)},
        {"Iso3744Off", 1, 1, false, common(false)},
        {"Iso3746On", 3, 0, true, with(common(true), measured)},
        {"Iso3746Off", 3, 0, false, common(false)},
        {"Iso3745On", 5, -1, true, with(common(true), measured)},
        {"Iso3745Off", 5, -1, false, common(false)},
        {"Iso3743On", 6, -1, true, with(common(true), compOn)},
        {"Iso3743Off", 6, -1, false, with(common(false), compOff)},
        {"Iso3747On", 8, -1, true, with(common(true), compOn)},
        {"Iso3747Off", 8, -1, false, with(common(false), compOff)},
        {"Iso3741CompOn", 4, 0, true, with(common(true), compOn)},
        {"Iso3741CompOff", 4, 0, false, with(common(false), compOff)},
        // The direct method has no reference source: B corrected, C and D from the band table.
        {"Iso3741DirectOn", 4, 1, true, with(common(true), with(measured, {{B, 81.0 - 1.3}}))},
        {"Iso3741DirectOff", 4, 1, false, with(common(false), {{B, 81.0}})},
    };
}

// The 14 standard cases are combined with two filters, giving 28 runs of the same test.
class StandardTableTest : public CellMapTest,
                          public ::testing::WithParamInterface<std::tuple<StandardCase, int>> {};

TEST_P(StandardTableTest, FillsTheBandRowsAndTotals)
{
    const auto& [c, nFilter] = GetParam();
    m_app.m_settings.m_bBgnCorrection = c.bgn;
    CVantoraDoc& doc = threeBands(c.standard, nFilter, c.env);
    const RecordingCells& cells = write(doc);

    // Must follow threeBands(), which sets the first band that row() starts from.
    const int nMiddle = row(1, nFilter);
    EXPECT_EQ(nMiddle, nFilter == 1 ? 7 : 19); // 1 kHz
    // A column missing from the expected map must have no write at all. Looking only at its final
    // value would let a write of an empty value pass.
    for (int col = B; col <= P; ++col) {
        // Columns count from 1 for A, so the offset is reduced by one to get the letter.
        SCOPED_TRACE(testing::Message() << "column " << char('A' + col - 1));
        if (c.middle.contains(col))
            EXPECT_EQ(cells.Final(nMiddle, col), c.middle.value(col));
        else
            EXPECT_TRUE(cells.At(nMiddle, col).isEmpty()) << cells.Final(nMiddle, col).toString().toStdString();
    }
    // Only the three rows of the band range are written.
    for (const CellWrite& w : cells.In(1, 32))
        EXPECT_TRUE(w.row >= row(0, nFilter) && w.row <= row(2, nFilter)) << w;

    // Totals.
    const QSpectrum src = doc.m_lstSurface.GetHead().m_Spectrum;
    const QSpectrum bgn = doc.m_lstBackground.GetHead().m_Spectrum;
    // The expected sums come from the same spectrum function over the three bands from m_nFirst.
    // They prove that the right spectrum and range reach row 33, not that the A-weighting itself
    // is correct.
    const double dSrcA = src.GetASum(m_nFirst, 3);
    const double dBgnA = bgn.GetASum(m_nFirst, 3);
    // K1A of 0.7 dB is subtracted only with background correction on; K2 of 1.1 dB is subtracted
    // in both cases.
    EXPECT_EQ(cells.Final(33, F), QVariant(c.bgn ? dSrcA - 0.7 - 1.1 : dSrcA - 1.1));
    // In row 33 the cells B, C and D depend on the setting alone. A comparison standard thus shows
    // the background sum in C33, although C of its band rows holds the reference source, and
    // leaves all three empty when correction is off.
    EXPECT_EQ(cells.Final(33, B), c.bgn ? QVariant(dSrcA) : QVariant());
    EXPECT_EQ(cells.Final(33, C), c.bgn ? QVariant(dBgnA) : QVariant());
    EXPECT_EQ(cells.Final(33, D), c.bgn ? QVariant(dSrcA - dBgnA) : QVariant());
    EXPECT_EQ(cells.Final(33, M), c.bgn ? QVariant(kBgnTooHigh) : QVariant());
    // Stays invalid, meaning no value in H33, unless one of two standards applies with correction
    // on: code 1 expects a star in place of the number, code 3 the K1A of 0.7 itself.
    QVariant h33;
    if (c.bgn && c.standard == 1)
        h33 = QStringLiteral("*");
    if (c.bgn && c.standard == 3)
        h33 = 0.7;
    EXPECT_EQ(cells.Final(33, H), h33);
    EXPECT_EQ(cells.Final(33, G), QVariant(1.5));
    EXPECT_EQ(cells.Final(33, I), QVariant(1.1));
    // The K2 text does not depend on background correction, unlike the text in M33.
    EXPECT_EQ(cells.Final(33, N), QVariant(QStringLiteral("K2 too high. Standard is not applicable")));
    // The level goes out as text, rounded from 96.66 to whole decibels.
    EXPECT_EQ(cells.Final(33, E), QVariant(QStringLiteral("97")));
    // The K1 verdict is still failed with correction off, but it is not named then.
    EXPECT_EQ(cells.Final(33, L), QVariant(c.bgn ? QStringLiteral("Failed: K1 too high, K2 too high, Microphone positions")
                                                 : QStringLiteral("Failed: K2 too high, Microphone positions")));
    EXPECT_EQ(cells.Final(33, J), QVariant(doc.m_lstWorkstation.GetHead().m_Spectrum.GetASum(m_nFirst, 3)));
    EXPECT_EQ(cells.Final(33, O), QVariant(doc.m_lstRss.GetHead().m_Spectrum.GetASum(m_nFirst, 3)));
    EXPECT_EQ(cells.Final(33, P), QVariant(doc.m_Calc.m_LWRss.GetASum(m_nFirst, 3)));
}

INSTANTIATE_TEST_SUITE_P(Standards, StandardTableTest,
                         ::testing::Combine(::testing::ValuesIn(standardCases()), ::testing::Values(0, 1)),
                         [](const auto& info) {
                             // The filter suffix keeps the names unique, for example
                             // Iso3744OnThird and Iso3744OnOctave. GoogleTest rejects two equal
                             // names within one suite.
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) == 1 ? "Octave" : "Third");
                         });

// Compares the whole log of row 19, so an added, missing or repeated write fails as well as a
// changed order. The order is not alphabetical: J comes before F, and the verdict cells run M, L,
// K.
TEST_F(CellMapTest, WritesABandRowInTheOrderOfItsColumns)
{
    m_app.m_settings.m_bBgnCorrection = true;
    write(threeBands(1, 0));
    const QList<CellWrite> expected = {
        num(19, B, 81.0), num(19, C, 75.0), num(19, D, 6.0), num(19, E, 91.2), num(19, J, 61.0),
        num(19, F, 81.0 - 1.3 - 1.0), num(19, G, 1.5), num(19, H, 1.3), num(19, I, 1.0),
        txt(19, M, "Background noise too high"), txt(19, L, "Failed: K1"), txt(19, K, "1"),
        num(19, O, 86.0), num(19, P, 96.0)};
    EXPECT_EQ(m_cells.In(19, 19), expected);
    // The corrected band says so; the band without K1 has no background text.
    EXPECT_EQ(m_cells.Final(18, M), QVariant(QStringLiteral("Correction for Background noise")));
    EXPECT_TRUE(m_cells.At(20, M).isEmpty());
    EXPECT_TRUE(m_cells.At(20, H).isEmpty());
    // Band b + 2 has no K1, so F is 82 - 1.0 = 81. A missing correction counts as nothing to
    // subtract and does not suppress the level.
    EXPECT_EQ(m_cells.Final(20, F), QVariant(82.0 - 1.0)); // no K1 to subtract
}

// ---- verdicts and footnotes ---------------------------------------------------------

TEST_F(CellMapTest, FootnoteTwoMovesBelowFootnoteOneWhenAK1FailureFollows)
{
    m_app.m_settings.m_bBgnCorrection = true;
    CVantoraDoc& doc = threeBands(1, 0);
    // A status of 2 in m_LW means a points failure, while the same number in m_K1 means a
    // background failure.
    doc.m_Calc.m_LW.SetMeasStatus(29, 2); // too few points in the first band
    write(doc);
    // The first band puts note 2 into E34. The K1 failure of the second band then writes note 1
    // over it and note 2 again into E35, which makes three writes for two final notes.
    EXPECT_EQ(footnotes(), QList<QVariant>({note(34, kNote2), note(34, kNote1), note(35, kNote2)}));
    EXPECT_EQ(m_cells.Final(18, K), QVariant(QStringLiteral("2")));
    EXPECT_EQ(m_cells.Final(18, L), QVariant(QStringLiteral("Failed: Points")));
    EXPECT_EQ(m_cells.Final(19, K), QVariant(QStringLiteral("1")));
}

TEST_F(CellMapTest, BandWithBothFailuresGetsBothMarks)
{
    m_app.m_settings.m_bBgnCorrection = true;
    CVantoraDoc& doc = threeBands(1, 0);
    // Band 30 already has the K1 failure from threeBands(), so this adds the second failure to the
    // same row.
    doc.m_Calc.m_LW.SetMeasStatus(30, 2);
    write(doc);
    // The verdict grows in two writes, and the mark in K follows it from "1" to "1 2".
    EXPECT_EQ(m_cells.At(19, L), QList<QVariant>({QStringLiteral("Failed: K1"), QStringLiteral("Failed: K1, Points")}));
    EXPECT_EQ(m_cells.At(19, K), QList<QVariant>({QStringLiteral("1"), QStringLiteral("1 2")}));
    // K1 is judged first, so note 1 already holds E34 and note 2 goes straight to E35. Nothing has
    // to move here.
    EXPECT_EQ(footnotes(), QList<QVariant>({note(34, kNote1), note(35, kNote2)}));
}

TEST_F(CellMapTest, VerdictsNeedAShownSoundPower)
{
    struct {
        const char* what;
        bool bgn;
        double dLWA;
        QVariant k19;
        QList<QVariant> notes;
    } const cases[] = {
        // With the correction off a K1 failure is no verdict; the points failure stands first.
        {"correction off", false, 96.66, QStringLiteral("2"), {note(34, kNote2)}},
        // Without a total no band's LW is shown, so no band has a verdict.
        {"no total", true, NO_VALUE, QVariant(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_app.m_settings.m_bBgnCorrection = c.bgn;
        CVantoraDoc& doc = threeBands(1, 0);
        doc.m_Calc.m_LW.SetMeasStatus(30, 2);
        doc.m_Calc.m_dLWA = c.dLWA;
        write(doc);
        EXPECT_EQ(m_cells.Final(19, K), c.k19);
        EXPECT_EQ(footnotes(), c.notes);
        // Without a total the band's E cell is not touched, but E33 is still written with a single
        // space.
        if (!HasValue(c.dLWA)) {
            EXPECT_TRUE(m_cells.At(19, E).isEmpty());
            EXPECT_EQ(m_cells.Final(33, E), QVariant(QStringLiteral(" ")));
        }
    }
}

TEST_F(CellMapTest, OverallVerdictAndRemarkLinesFollowTheFailedItems)
{
    // The remark lines in column E start at row 38. After the K2 remark row 39 is left free and
    // the next remark goes to row 40, whereas without a K2 failure the positions remark itself
    // takes row 38.
    struct {
        const char* what;
        // In these cases 2 marks a failed item and 0 one that raises no verdict. Either pos or di
        // alone is enough for the microphone positions text.
        int k1, k2, pos, di;
        bool bgn;
        QVariant l33;
        QList<CellWrite> remarks;
    } const cases[] = {
        {"all", 2, 2, 2, 0, true, QStringLiteral("Failed: K1 too high, K2 too high, Microphone positions"),
         {txt(38, E, "K2 too high. Standard is not applicable"), txt(40, E, "Additional microphone positions shall be used"),
          txt(41, E, "K1 too high. Standard is not applicable")}},
        {"positions by directivity", 0, 0, 0, 2, true, QStringLiteral("Failed: Microphone positions"),
         {txt(38, E, "Additional microphone positions shall be used")}},
        {"K1 only, correction off", 2, 0, 0, 0, false, QVariant(), {}},
        {"K1 and K2", 2, 2, 0, 0, true, QStringLiteral("Failed: K1 too high, K2 too high"),
         {txt(38, E, "K2 too high. Standard is not applicable"), txt(40, E, "K1 too high. Standard is not applicable")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_app.m_settings.m_bBgnCorrection = c.bgn;
        CVantoraDoc& doc = threeBands(1, 0);
        doc.m_Calc.m_K1 = spectrum(0, {}); // no band verdicts
        // All four verdicts are set in every case because threeBands() leaves K1, K2 and positions
        // failed.
        doc.m_Calc.m_nK1Status = c.k1;
        doc.m_Calc.m_nK2Status = c.k2;
        doc.m_Calc.m_nPosStatus = c.pos;
        doc.m_Calc.m_nDIStatus = c.di;
        write(doc);
        EXPECT_EQ(m_cells.Final(33, L), c.l33);
        EXPECT_EQ(m_cells.In(38, 41, E, E), c.remarks);
    }
}

// ---- the second pass of the comparison standards ------------------------------------

TEST_F(CellMapTest, ComparisonPassMarksReferenceSourceFailuresAndKeepsFootnoteTwo)
{
    m_app.m_settings.m_bBgnCorrection = true;
    CVantoraDoc& doc = threeBands(6, 0);
    // Replaces the K1 of threeBands() with one that has no failed band, so the only source of note
    // 1 is the reference source status set below.
    doc.m_Calc.m_K1 = spectrum(0, {{29, 0.5}, {30, 0.5}, {31, 0.5}});
    doc.m_Calc.m_LW.SetMeasStatus(29, 2);      // footnote 2 first
    doc.m_Calc.m_K1Rss.SetMeasStatus(31, 2);  // then a K1(RSS) failure
    write(doc);
    // The band table first, then the corrected levels of the second pass.
    EXPECT_EQ(m_cells.In(20, 20, B, D), QList<CellWrite>({num(20, B, 82.0), num(20, C, 79.0), num(20, D, 3.0), num(20, D, 97.0),
                                                         num(20, C, 87.0 - 0.4), num(20, B, 82.0 - 0.5)}));
    // The mark is shared: a K1(RSS) failure uses footnote 1 just as a K1 failure does, and only
    // the verdict in L tells them apart.
    EXPECT_EQ(m_cells.Final(20, L), QVariant(QStringLiteral("Failed: K1(RSS)")));
    EXPECT_EQ(m_cells.Final(20, K), QVariant(QStringLiteral("1")));
    // Footnote 1 takes E34; footnote 2, still marked in the first band, moves to E35.
    EXPECT_EQ(footnotes(), QList<QVariant>({note(34, kNote2), note(34, kNote1), note(35, kNote2)}));
    EXPECT_EQ(m_cells.Final(18, K), QVariant(QStringLiteral("2")));
}

TEST_F(CellMapTest, ComparisonPassNamesBothBackgroundFailures)
{
    // The first pass writes "Failed: K1" and the second extends it with K1(RSS). The mark in K is
    // written again with the same value, so it appears twice in the log but not as "1 1". With
    // correction off neither pass writes to L or K.
    struct {
        const char* what;
        bool bgn;
        QList<QVariant> l19;
        QList<QVariant> k19;
    } const cases[] = {
        {"correction on", true, {QStringLiteral("Failed: K1"), QStringLiteral("Failed: K1, K1(RSS)")},
         {QStringLiteral("1"), QStringLiteral("1")}},
        {"correction off", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_app.m_settings.m_bBgnCorrection = c.bgn;
        CVantoraDoc& doc = threeBands(8, 0);
        doc.m_Calc.m_K1Rss.SetMeasStatus(30, 2);
        write(doc);
        EXPECT_EQ(m_cells.At(19, L), c.l19);
        EXPECT_EQ(m_cells.At(19, K), c.k19);
    }
}

TEST_F(CellMapTest, ComparisonStandardsDescribeTheirRoomInTheSurfaceCells)
{
    // The same cells B53 to B55 take different contents: ΔLf, uncertainty and grade for code 9,
    // the room's length, width and height for codes 7 and 4, and shape, area and radius label for
    // code 1. For code 4, B58 holds the room area instead of the version text.
    struct {
        const char* what;
        int standard;
        QVariant b53, b54, b55, b58;
    } const cases[] = {
        {"ISO 3747", 9, 1.7, 4.0, 3.0, QStringLiteral("Vantora Version 2.4.1")},
        {"ISO 3743-1", 7, 6.0, 5.0, 3.5, QStringLiteral("Vantora Version 2.4.1")},
        {"ISO 3741", 4, 6.0, 5.0, 3.5, 157.0},
        {"ISO 3744", 1, QStringLiteral("Hemisphere, 1 reflecting plane"), 12.5, QStringLiteral("Radius:"),
         QStringLiteral("Vantora Version 2.4.1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The correction type 0 makes code 4 run as a comparison, the variant that this table
        // describes.
        CVantoraDoc& doc = threeBands(c.standard, 0, 0);
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_nShape = SurfaceShape::Hemisphere1;
        ri.m_dAreaS = 12.5;
        ri.m_dDeltaLf = 1.7;
        ri.m_dUncertainty = 4.0;
        ri.m_nGrade = 3;
        ri.m_dTestRoom_Length = 6.0;
        ri.m_dTestRoom_Width = 5.0;
        ri.m_dTestRoom_Height = 3.5;
        ri.m_dRoomArea = 157.0;
        ri.m_dBaroPressure = 101.3;
        write(doc);
        EXPECT_EQ(m_cells.Final(53, B), c.b53);
        EXPECT_EQ(m_cells.Final(54, B), c.b54);
        EXPECT_EQ(m_cells.Final(55, B), c.b55);
        EXPECT_EQ(m_cells.Final(58, B), c.b58);
        EXPECT_EQ(m_cells.Final(47, B), c.standard == 1 ? QVariant() : QVariant(101.3));
    }
}

// What the export writes for each standard code: the comparison pass (the reference
// source's LW in column D), the room or the criterion, the barometric pressure, the test
// room in place of the reference box, and the results sheet of each method.
TEST_F(CellMapTest, EachStandardCodeFillsTheCellsOfItsKind)
{
    const QVariant shape = QStringLiteral("Hemisphere, 1 reflecting plane");
    const QVariant version = QStringLiteral("Vantora Version 2.4.1");
    // Final values alone are checked here, so a cell that is written twice counts with its last
    // content. For code 5, B49 shows the room length 6.0 and not the box length 1.1.
    struct {
        int standard;
        bool comparison; // D of the 1 kHz row holds LW(RSS)
        QVariant b53;    // ΔLf, the room's length or the shape
        QVariant b58;    // the room's surface or the version
        bool baro;       // B47
        QVariant b49;    // the room's length (ISO 3745) or l1
        // The index is the stored method number. Codes 4 to 9 expect sheet 3 for each method,
        // while the others expect sheet 4 for method 2 and sheet 5 for methods 0 and 1.
        int sheets[3];   // the results sheet for the methods 0, 1 and 2
    } const cases[] = {
        {0, false, shape, version, false, 1.1, {5, 5, 4}},
        {1, false, shape, version, false, 1.1, {5, 5, 4}},
        {2, false, shape, version, false, 1.1, {5, 5, 4}},
        {3, false, shape, version, false, 1.1, {5, 5, 4}},
        {4, true, 6.0, 157.0, true, 1.1, {3, 3, 3}},
        {5, false, shape, version, true, 6.0, {3, 3, 3}},
        {6, true, 6.0, version, true, 1.1, {3, 3, 3}},
        {7, true, 6.0, version, true, 1.1, {3, 3, 3}},
        {8, true, 1.7, version, true, 1.1, {3, 3, 3}},
        {9, true, 1.7, version, true, 1.1, {3, 3, 3}},
        {20, false, QVariant(), version, false, QVariant(), {5, 5, 4}}, // no surface: a comparison of measurements
        {10, false, shape, version, false, 1.1, {5, 5, 4}}, // no standard
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard);
        CVantoraDoc& doc = threeBands(c.standard, 0, 0);
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_nShape = SurfaceShape::Hemisphere1;
        ri.m_dRefBox_l1 = 1.1;
        ri.m_dTestRoom_Length = 6.0;
        ri.m_dDeltaLf = 1.7;
        ri.m_dRoomArea = 157.0;
        ri.m_dBaroPressure = 101.3;
        write(doc);
        // Compares two truth values, so for the other standards D may be empty or hold a level
        // difference. It must only not be the reference source's 96.0.
        EXPECT_EQ(m_cells.Final(row(1, 0), D) == QVariant(96.0), c.comparison);
        EXPECT_EQ(m_cells.Final(53, B), c.b53);
        EXPECT_EQ(m_cells.Final(58, B), c.b58);
        EXPECT_EQ(m_cells.Final(47, B), c.baro ? QVariant(101.3) : QVariant());
        EXPECT_EQ(m_cells.Final(49, B), c.b49);
        for (int method = 0; method < 3; ++method)
            EXPECT_EQ(CExcelExport::ResultsSheet(StandardCode::FromStored(c.standard), EnvCorrMethod::FromStored(method)), c.sheets[method]) << "method " << method;
    }
}

// ---- band rows and missing data -----------------------------------------------------

TEST_F(CellMapTest, BandsOutsideTheSheetsBandTableAreNotWritten)
{
    // Rows follow from the band index less 11 for third octaves or 3 for octaves, and row 2 is the
    // first one used. From bands 10 to 14 only 13 and 14 are left, in rows 2 and 3; from octaves 3
    // to 6 only 5 and 6.
    struct {
        const char* what;
        int filter, lower, upper;
        QList<int> rows;
    } const cases[] = {
        {"1/3 octave from band 10", 0, 10, 14, {2, 3}},
        {"octave from band 3", 1, 3, 6, {2, 3}},
        {"1/3 octave 20 to 40", 0, 20, 40, {9, 29}},
        {"octave 5 to 14", 1, 5, 14, {2, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CVantoraDoc& doc = project(1, c.filter, 1);
        doc.m_ReportInfo.m_nLowerFreq = c.lower;
        doc.m_ReportInfo.m_nUpperFreq = c.upper;
        QMap<int, double> levels;
        // Every band gets a level, so a row missing from the log is due to the band limits and not
        // to missing data.
        for (int b = 0; b < BandTable::NumOfBands(c.filter); ++b)
            levels.insert(b, 70.0 + b);
        doc.m_lstSurface.AddTail(head(c.filter, levels));
        write(doc);
        QList<int> rows;
        for (const CellWrite& w : m_cells.In(1, 32))
            if (!rows.contains(w.row))
                rows << w.row;
        // Stops the test here, because first() and last() must not be called on an empty list.
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first(), c.rows.first());
        EXPECT_EQ(rows.last(), c.rows.last());
        // The number of different rows must match the span between first and last, so a gap inside
        // the range is noticed too.
        EXPECT_EQ(rows.size(), c.rows.last() - c.rows.first() + 1);
    }
}

TEST_F(CellMapTest, ProjectsWithoutListHeadsWriteNoMeasuredValue)
{
    m_app.m_settings.m_bBgnCorrection = true;
    CVantoraDoc& doc = project(1, 0, 1);
    doc.m_sProjectName = QStringLiteral("empty");
    doc.m_ReportInfo.m_sClient = QStringLiteral("ACME");
    write(doc);
    EXPECT_TRUE(m_cells.In(1, 32).isEmpty());
    EXPECT_EQ(m_cells.Final(33, E), QVariant(QStringLiteral(" ")));
    EXPECT_EQ(m_cells.Final(34, B), QVariant(QStringLiteral("ACME")));

    CVantoraDoc& multi = project(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT), 0, -1);
    // Takes the place of the whole report, including the standard, which therefore has to be set
    // again in the next statement.
    multi.m_ReportInfo = CReportInfo(); // without the labels
    multi.m_ReportInfo.m_nStandard = CVantoraDoc::STANDARD_MULTIPLOT;
    multi.m_ReportInfo.m_sClient = QStringLiteral("ACME");
    // A date would add a write to B38, and the complete log is compared below.
    multi.m_ReportInfo.m_sDate.clear();
    multi.m_Calc.m_dLWA = 90.0; // stale results of a comparison are not written
    write(multi);
    const QList<CellWrite> expected = {txt(58, B, "Vantora Version 2.4.1"), txt(42, B, "Company:"), txt(34, B, "ACME")};
    // The exact log also shows what is absent: no band rows, no E33 and no B57, although a total
    // of 90.0 is stored.
    EXPECT_EQ(m_cells.m_log, expected);
}

// ---- the A-weighted level -----------------------------------------------------------

TEST_F(CellMapTest, SoundPowerLevelIsRoundedTheSameWayInBothCells)
{
    // Without exact rating the value is rounded once to whole decibels: 87.45 gives 87, not 88 by
    // way of 87.5. With it one decimal is kept and a half goes up, 87.25 to 87.3. A missing level
    // gives one space, and -0.2 gives "0" without a sign.
    struct {
        double dLWA;
        bool exact;
        bool comma;
        const char* text;
    } const cases[] = {
        {87.9, false, false, "88"},  {87.9, true, false, "87.9"}, {87.9, true, true, "87,9"},
        {87.5, false, false, "88"},  {87.45, false, false, "87"}, {87.25, true, false, "87.3"},
        {-999.0, false, false, " "}, {-999.0, true, false, " "},  {-0.2, false, false, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dLWA << (c.exact ? " exact" : "") << (c.comma ? " comma" : ""));
        // The guard has to live until the end of the loop body, since both the direct call and the
        // export format the number under this locale.
        vt::test::LocaleGuard locale(c.comma ? vt::test::commaLocale() : vt::test::pointLocale());
        m_app.m_settings.m_bExactRating = c.exact;
        EXPECT_EQ(CResultText::LevelA(c.dLWA, c.exact), QString::fromLatin1(c.text));
        CVantoraDoc& doc = threeBands(1, 0);
        doc.m_Calc.m_dLWA = c.dLWA;
        write(doc);
        EXPECT_EQ(m_cells.Final(33, E), QVariant(QString::fromLatin1(c.text)));
        EXPECT_EQ(m_cells.Final(57, B), QVariant(QString::fromLatin1(c.text)));
    }
}

// ---- report header, surface and environment -----------------------------------------

TEST_F(CellMapTest, HeaderTextsLoseTheirCarriageReturnsOnly)
{
    CVantoraDoc& doc = threeBands(1, 0);
    CReportInfo& ri = doc.m_ReportInfo;
    ri.m_sNoOfRep = QStringLiteral("Report no.");
    ri.m_sAuxField = QStringLiteral("R-17");
    ri.m_sClient = QStringLiteral("ACME");
    ri.m_sDate = QStringLiteral("2024-05-02");
    ri.m_sTestDate = QStringLiteral("2024-04-30");
    ri.m_sSignature = QStringLiteral("J. Doe");
    ri.m_sDescription = QStringLiteral("Mounting\r\nconditions: ");
    ri.m_sDescriptionText = QStringLiteral("on the floor\r\nresilient");
    ri.m_sDescription2 = QString(); // the template's label stays
    ri.m_sDescription2Text = QStringLiteral("full load");
    ri.m_sObject = QStringLiteral("Object:");
    ri.m_sObjectText = QStringLiteral("Pump P-1");
    ri.m_sRemarks = QStringLiteral("line 1\r\nline 2");
    // The company in B42 comes from the application settings; the other texts of this test come
    // from the report.
    m_app.m_settings.m_sFirm = QStringLiteral("Lab GmbH");
    write(doc);
    // The list follows the order of writing, not of rows. A37 is absent because an empty label is
    // not written, while the text beside it in B37 is.
    const QList<CellWrite> expected = {
        txt(41, A, "Report no."), txt(41, B, "R-17"), txt(42, B, "Lab GmbH"), txt(34, B, "ACME"),
        txt(38, B, "2024-05-02"), txt(39, B, "2024-04-30"), txt(40, B, "J. Doe"),
        txt(36, A, "Mounting\nconditions: "), txt(36, B, "on the floor\nresilient"), txt(37, B, "full load"),
        txt(35, A, "Object:"), txt(35, B, "Pump P-1"), txt(60, B, "line 1\nline 2")};
    QList<CellWrite> header;
    // Keeps only text in columns A and B. Rows 53, 55, 57 and 58 are left out because their texts
    // are the shape, the size label, the sound power level and the version, which do not belong to
    // the header.
    for (const CellWrite& w : m_cells.m_log)
        if ((w.col == A || w.col == B) && w.row >= 34 && w.row <= 60 && w.value.typeId() == QMetaType::QString
            && w.row != 53 && w.row != 55 && w.row != 57 && w.row != 58)
            header << w;
    EXPECT_EQ(header, expected);
    EXPECT_EQ(m_cells.Final(58, B), QVariant(QStringLiteral("Vantora Version 2.4.1")));
}

TEST_F(CellMapTest, ShapeTextNamesTheSurfaceAndItsPlanes)
{
    // The index is the stored shape number, so the order of the texts must not change.
    const char* const texts[] = {
        "Hemisphere, 1 reflecting plane",    "Hemisphere 1/2, 2 reflecting planes", "Hemisphere 1/4, 3 reflecting planes",
        "Parallelpiped, 1 reflecting plane", "Parallelpiped, 2 reflecting planes",  "Parallelpiped, 3 reflecting planes",
        "Cylinder, 1 reflecting plane",      "Cylinder 1/2, 2 reflecting planes",   "Cylinder 1/4, 3 reflecting planes",
        "Parallelpiped, 1 reflecting plane", // unknown shapes are described as a box over one plane
    };
    for (int nShape = 0; nShape <= 9; ++nShape) {
        SCOPED_TRACE(nShape);
        CVantoraDoc& doc = threeBands(1, 0);
        doc.m_ReportInfo.m_nShape = SurfaceShape::FromStored(nShape);
        doc.m_ReportInfo.m_dRadius = 2.0;
        doc.m_ReportInfo.m_dDistance = 1.0;
        doc.m_ReportInfo.m_dHeight = 1.5;
        write(doc);
        EXPECT_EQ(m_cells.Final(53, B), QVariant(QString::fromLatin1(texts[nShape])));
        // Shape 9 takes the box text but is not counted as a box here: it is expected with the
        // label "Radius:" and the radius 2.0.
        const bool bBox = nShape >= 3 && nShape <= 5;
        EXPECT_EQ(m_cells.Final(55, B), QVariant(bBox ? QStringLiteral("Distance: ") : QStringLiteral("Radius:")));
        EXPECT_EQ(m_cells.Final(55, C), QVariant(bBox ? 1.0 : 2.0));
        EXPECT_EQ(m_cells.Final(55, D), QVariant(QStringLiteral("m")));
        const bool bCylinder = nShape >= 6 && nShape <= 8;
        // Only cylinders write row 56, even though every case sets a height. The number goes out
        // before its label and unit.
        EXPECT_EQ(m_cells.In(56, 56), bCylinder ? QList<CellWrite>({num(56, C, 1.5), txt(56, B, "Height: "), txt(56, D, "m")})
                                                : QList<CellWrite>());
    }
}

TEST_F(CellMapTest, SurfaceAndEnvironmentNumbersAreWrittenWhenTheyHaveValues)
{
    // The lists hold every write in rows 49 to 51, so for ISO 3745 the box sizes appear first and
    // the room sizes that replace them in column B follow. A typed surface writes none of these
    // rows, although all three lengths are set.
    struct {
        const char* what;
        int standard;
        bool direct;
        QList<CellWrite> rows49to51;
    } const cases[] = {
        {"box", 1, false,
         {num(49, B, 1.2), txt(49, C, "L1 (Length): "), txt(49, D, "m"), num(50, B, 0.8), txt(50, C, "L2 (Width): "),
          txt(50, D, "m"), num(51, B, 0.6), txt(51, C, "L3 (Height): "), txt(51, D, "m")}},
        {"typed surface", 1, true, {}},
        // ISO 3745 puts the test room over the box dimensions.
        {"ISO 3745", 5, false,
         {num(49, B, 1.2), txt(49, C, "L1 (Length): "), txt(49, D, "m"), num(50, B, 0.8), txt(50, C, "L2 (Width): "),
          txt(50, D, "m"), num(51, B, 0.6), txt(51, C, "L3 (Height): "), txt(51, D, "m"), num(49, B, 8.0),
          num(50, B, 7.0), num(51, B, 4.0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CVantoraDoc& doc = threeBands(c.standard, 0);
        CReportInfo& ri = doc.m_ReportInfo;
        ri.m_dRefBox_l1 = 1.2;
        ri.m_dRefBox_l2 = 0.8;
        ri.m_dRefBox_l3 = 0.6;
        ri.m_bDirectInput = c.direct;
        ri.m_dTestRoom_Length = 8.0;
        ri.m_dTestRoom_Width = 7.0;
        ri.m_dTestRoom_Height = 4.0;
        ri.m_dRefBox_d0 = 0.9;
        ri.m_dVolume = 250.0;
        ri.m_dTemperature = 21.5;
        ri.m_dHumidity = NO_VALUE;
        ri.m_dAreaS = 14.3;
        write(doc);
        EXPECT_EQ(m_cells.In(49, 51, B, D), c.rows49to51);
        // This and the checks below hold for a typed surface too: direct input suppresses only the
        // box lengths, not d0, the environment or the area.
        EXPECT_EQ(m_cells.Final(48, B), QVariant(0.9));
        EXPECT_EQ(m_cells.Final(44, B), QVariant(250.0));
        EXPECT_EQ(m_cells.Final(45, B), QVariant(21.5));
        // A quantity without a value causes no write at all, so the content of the template's cell
        // is kept.
        EXPECT_TRUE(m_cells.At(46, B).isEmpty());
        EXPECT_EQ(m_cells.Final(54, B), QVariant(14.3));
    }
}

} // namespace

}  // namespace export_cell_map_test
