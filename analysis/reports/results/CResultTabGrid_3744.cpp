/*
 * Fills the grid for the enveloping-surface methods: band table, sum row, result line with
 * warnings, and conditions. FillBandTable lets BeginBandTable clear and frame the area, then
 * passes the band range to fillBandRows and the sum row number to fillSumRow. The environmental
 * correction type steers the fourth field and the room volume, while the standard steers the sum
 * row. The failure statuses of K1, K2 and the microphone positions are read both by sumVerdict for
 * the table and by SetResult for the warnings, so a new condition belongs in both.
 */
#include "analysis/reports/results/CResultTabGrid_3744.h"

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/resulttexts/CResultText.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/reports/results/CResultTabGridStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QSpectrum.h"

using S = CResultTabGridStrings;

namespace {
constexpr int kResultTabGrid3744Failed = CCalc::STATUS_FAILED;
// m_nEnvCorrType
constexpr EnvCorrMethod::Code kRefSource = EnvCorrMethod::ReferenceSource;
constexpr EnvCorrMethod::Code kAbsorption = EnvCorrMethod::RoomAbsorption;
// Columns of the fourth field (reference source level or T), hidden for a free field.
constexpr int kFourth = 19;
} // namespace

void CResultTabGrid_3744::JoinFields()
{
    CResultTabGrid::JoinFields();
    for (long row = 45; row <= 47; ++row)
        JoinLine(row, 2, 15, 19, 21);
    JoinCells(27, 45, 44, 45);
    for (long row = 46; row <= 49; ++row)
        JoinLine(row, 27, 37, 41, 43);
    JoinCells(48, 45, 67, 45);
    JoinCells(48, 46, 67, 46);
    for (long row = 47; row <= 49; ++row)
        JoinLine(row, 48, 61, 65, 67);
}

void CResultTabGrid_3744::FillBandTable()
{
    const int c0 = m_nBandFirstCol;
    const EnvCorrMethod::Code nEnv = m_ReportInfo.m_nEnvCorrType;
    const bool bFourth = nEnv == kRefSource || nEnv == kAbsorption;
    // BeginBandTable has to come first because it deletes the cells of the previous table. With
    // bFourth false the fourth field is left unjoined, and the loop below sets its columns to
    // width 0.
    const long rs = BeginBandTable(
        {{0, 6}, {7, 12}, {13, 18}, {kFourth, 24, bFourth}, {25, 30}, {31, 36}, {37, 65}});
    // The fourth field shows only with a reference source or room absorption; it comes
    // back when the project changes from a free field.
    for (int col = c0 + kFourth; col <= c0 + kFourth + 5; ++col)
        SetColWidth(col, bFourth ? kColWidth : 0);

    const QString sDB = QStringLiteral("[dB]");
    const StandardCode::Code nStd = m_ReportInfo.m_nStandard;
    SetPowerHeadings();
    // The 1994 edition of ISO 3744 and the 1995 edition of ISO 3746 carry an extra index f on the
    // surface level; other standards show the plain symbol.
    SetHeading(c0 + 13, nStd == StandardCode::Iso3744_1994 || nStd == StandardCode::Iso3746_1995 ? kLp + QStringLiteral("f") : kLp, sDB, true);
    if (nEnv == kRefSource)
        SetHeading(c0 + kFourth, QStringLiteral("L'<:F,Arial,12,400><:S,-1>p(RSS)"), sDB, true);
    else if (nEnv == kAbsorption)
        SetHeading(c0 + kFourth, QStringLiteral("T"), QStringLiteral("[s]"), false);
    SetHeading(c0 + 25, kK1, sDB, true);
    SetHeading(c0 + 31, kK2, sDB, true);

    int lower = 0;
    int upper = 0;
    // The return value is not needed: an empty range comes back with upper = lower - 1, so the
    // band loop does not run and the count in fillSumRow is 0.
    BandRange(&lower, &upper);
    fillBandRows(lower, upper);
    fillSumRow(rs, lower, upper);
}

// Writes one row per band. K1 and K2 are fetched once and used twice, for the correction of the
// surface level and for their own columns, so the printed figures agree with each other.
void CResultTabGrid_3744::fillBandRows(int lower, int upper)
{
    const int c0 = m_nBandFirstCol;
    const CCalc& c = Calc();
    const bool bBgn = BgnCorrection();
    const EnvCorrMethod::Code nEnv = m_ReportInfo.m_nEnvCorrType;
    const QSpectrum source = HeadSpectrum(CVantoraDoc::LIST_SURFACE);
    const QSpectrum rss = HeadSpectrum(CVantoraDoc::LIST_RSS);
    const QSpectrum reverb = HeadSpectrum(CVantoraDoc::LIST_REVERB);
    for (int b = lower; b <= upper; ++b) {
        // The first two rows hold the headings. The last band lands on the row just above the sum
        // row that BeginBandTable returned.
        const long row = m_nBandFirstRow + 2 + (b - lower);
        const bool bShown = LWShown(b);
        // With the background correction off K1 becomes NO_VALUE, which both leaves its cell
        // without a value and keeps it out of the subtraction below.
        const double k1 = bBgn && c.m_K1.HasValue(b) ? c.m_K1.GetSpecLine(b) : NO_VALUE;
        const double k2 = c.m_K2.HasValue(b) ? c.m_K2.GetSpecLine(b) : NO_VALUE;
        SetFrequencyCell(c0, row, b);
        SetValueCell(c0 + 7, row, bShown ? c.m_LW.GetSpecLine(b) : NO_VALUE, 1);
        // Each correction is subtracted only if it has a value: 75.0 dB with K1 = 1.2 and K2 = 2.0
        // gives 71.8, and without K2 it gives 73.8. A missing level stays missing, as NO_VALUE
        // must not enter the arithmetic.
        double lp = source.GetSpecLine(b);
        if (HasValue(lp)) {
            if (HasValue(k1))
                lp -= k1;
            if (HasValue(k2))
                lp -= k2;
        }
        SetValueCell(c0 + 13, row, lp, 1);
        if (nEnv == kRefSource)
            SetValueCell(c0 + kFourth, row, rss.GetSpecLine(b), 1);
        else if (nEnv == kAbsorption)
            SetValueCell(c0 + kFourth, row, reverb.GetSpecLine(b), 2);
        SetValueCell(c0 + 25, row, k1, 1);
        SetValueCell(c0 + 31, row, k2, 1);
        // The false selects the enveloping-surface wording, which reports K1 and the microphone
        // positions.
        SetBandRemark(c0 + 37, row, b, K1BandVerdict(b, bShown, false));
    }
}

void CResultTabGrid_3744::fillSumRow(long rs, int lower, int upper)
{
    const int c0 = m_nBandFirstCol;
    const CCalc& c = Calc();
    const bool bBgn = BgnCorrection();
    const EnvCorrMethod::Code nEnv = m_ReportInfo.m_nEnvCorrType;
    const StandardCode::Code nStd = m_ReportInfo.m_nStandard;
    const int nCount = upper - lower + 1;
    const bool bIso3744 = StandardCode::IsIso3744(nStd);
    const bool bIso3746 = StandardCode::IsIso3746(nStd);

    SetSumALine(rs);
    // For ISO 3744 the surface level cell of the sum row stays empty; the other standards get the
    // A-weighted sum over the shown bands, less K1A and K2.
    if (!bIso3744) {
        double lp = HeadSpectrum(CVantoraDoc::LIST_SURFACE).GetASum(lower, nCount);
        if (HasValue(lp)) {
            // As in the band rows: K1 only while the background correction is on.
            if (bBgn && HasValue(c.m_dK1A))
                lp -= c.m_dK1A;
            if (HasValue(c.m_dK2))
                lp -= c.m_dK2;
        }
        SetValueCell(c0 + 13, rs, lp, 1);
    }
    if (nEnv == kAbsorption) {
        // The line index of 1 kHz depends on the filter: 10 for octaves, 30 otherwise.
        const int n1k = m_ReportInfo.m_nFilter == BandScale::Octave ? 10 : 30;
        const QString sT = HeadSpectrum(CVantoraDoc::LIST_REVERB).GetSpecLineStr(n1k, 2);
        // The footnote says what the K2 of the sums took: the time at 1 kHz, or that there is none.
        const bool bT = sT != QSpectrum::NoValueText();
        // The mark in the sum row and the text in the row below belong together. BeginBandTable
        // has joined that row across the table, and its next call clears it again along with the
        // old table.
        SetMarkupCell(c0 + kFourth, rs, bT ? kFootnote1 + QStringLiteral("  ") + sT : kFootnote1, UG_ALIGNRIGHT);
        SetMarkupCell(c0, rs + 1, kFootnote1 + LoadString(bT ? S::IDS_T_AT_1K : S::IDS_NO_T_AT_1K), UG_ALIGNLEFT);
    } else if (nEnv == kRefSource) {
        SetValueCell(c0 + kFourth, rs, HeadSpectrum(CVantoraDoc::LIST_RSS).GetASum(lower, nCount), 1);
    }
    // ISO 3746 prints the value of K1A, ISO 3744 only a star when K1 has failed, and other
    // standards leave the cell untouched.
    if (bIso3746)
        SetValueCell(c0 + 25, rs, bBgn ? c.m_dK1A : NO_VALUE, 1);
    else if (bIso3744)
        SetTextCell(c0 + 25, rs, bBgn && c.m_nK1Status == kResultTabGrid3744Failed ? QStringLiteral("*") : QString(), UG_ALIGNRIGHT);
    SetValueCell(c0 + 31, rs, c.m_dK2, 1);
    const QString sVerdict = sumVerdict();
    if (!sVerdict.isEmpty())
        SetMarkupCell(c0 + 37, rs, sVerdict, UG_ALIGNLEFT);
}

// Builds the remark of the sum row in the order K1, K2, microphone positions. Each later block
// starts the text afresh and appends the lower-ranking failures again, so with all three failed
// the K1 block alone determines the result. A new failure must therefore be added to every block
// that ranks above it.
QString CResultTabGrid_3744::sumVerdict() const
{
    const CCalc& c = Calc();
    const QString sFailed = LoadString(S::IDS_FAILED);
    const bool bPositions = c.m_nDIStatus == kResultTabGrid3744Failed || c.m_nPosStatus == kResultTabGrid3744Failed;
    const bool bK2 = c.m_nK2Status == kResultTabGrid3744Failed;
    QString s = sFailed;
    // "Failed: " ends with its blank.
    if (bPositions)
        s += LoadString(S::IDS_MIC_POSITIONS);
    if (bK2) {
        s = sFailed + LoadString(S::IDS_K2_TOO_HIGH);
        if (bPositions)
            s += QStringLiteral(", ") + LoadString(S::IDS_MIC_POSITIONS);
    }
    if (BgnCorrection() && c.m_nK1Status == kResultTabGrid3744Failed) {
        s = sFailed + kK1End + QChar(' ') + LoadString(S::IDS_TOO_HIGH);
        if (bK2)
            s += QStringLiteral(", ") + LoadString(S::IDS_K2_TOO_HIGH);
        if (bPositions)
            s += QStringLiteral(", ") + LoadString(S::IDS_MIC_POSITIONS);
    }
    // The bare prefix means that nothing failed; the empty string tells fillSumRow to write no
    // cell.
    return s == sFailed ? QString() : s;
}

void CResultTabGrid_3744::SetResult()
{
    const CCalc& c = Calc();
    SetResultLine(LevelAText());
    SetTotalRemark();
    // All three rows are emptied first, as the code below writes only the warnings that apply and
    // one from an earlier fill would otherwise remain.
    for (long row : {7L, 6L, 5L})
        SetMarkupCell(kWarningCol, row, QString());
    const bool bK2 = c.m_nK2Status == kResultTabGrid3744Failed;
    const bool bPositions = c.m_nDIStatus == kResultTabGrid3744Failed || c.m_nPosStatus == kResultTabGrid3744Failed;
    if (bK2)
        SetMarkupCell(kWarningCol, 6, kK2End + LoadString(S::IDS_NOT_APPLICABLE));
    if (bPositions)
        SetMarkupCell(kWarningCol, bK2 ? 7 : 6, LoadString(S::IDS_ADD_POSITIONS));
    if (BgnCorrection() && c.m_nK1Status == kResultTabGrid3744Failed) {
        const int nFailed = (bK2 ? 1 : 0) + (bPositions ? 1 : 0);
        // K1 takes a row the other two have left free. Alone it goes to row 6, with one other
        // warning to row 7, and with both, which then fill rows 6 and 7, to row 5.
        SetMarkupCell(kWarningCol, nFailed == 0 ? 6 : nFailed == 1 ? 7 : 5,
                      kK1End + LoadString(S::IDS_NOT_APPLICABLE));
    }
}

QString CResultTabGrid_3744::ShapeText(SurfaceShape::Code nShape) { return CResultText::ShapeText(nShape); }

void CResultTabGrid_3744::FillConditions()
{
    CResultTabGrid::FillConditions();
    const CReportInfo& ri = m_ReportInfo;
    const bool bRoom = ri.m_nEnvCorrType != EnvCorrMethod::FreeField;
    const QString sM = QStringLiteral("m");
    // In a free field the volume line is overwritten with empty text and NO_VALUE rather than
    // skipped, so that a value from an earlier setting does not stay behind.
    SetTextCell(2, 45, bRoom ? LoadString(S::IDS_ROOM_VOLUME) : QString());
    SetValueCell(15, 45, bRoom ? ri.m_dVolume : NO_VALUE, 1);
    SetTextCell(19, 45, bRoom ? QStringLiteral("m³") : QString(), UG_ALIGNLEFT);
    SetTextCell(2, 46, LoadString(S::IDS_TEMPERATURE));
    SetValueCell(15, 46, ri.m_dTemperature, 1);
    SetTextCell(19, 46, QStringLiteral("°C"), UG_ALIGNLEFT);
    SetTextCell(2, 47, LoadString(S::IDS_HUMIDITY));
    SetValueCell(15, 47, ri.m_dHumidity, 1);
    SetTextCell(19, 47, QStringLiteral("%"), UG_ALIGNLEFT);

    // Reference box and measurement surface; with direct input only d0 and the area.
    // Values without value stay empty like everywhere else on the form.
    const bool bBox = !ri.m_bDirectInput;
    const bool bCylinder = SurfaceShape::IsCylinder(ri.m_nShape);
    const bool bDistance = SurfaceShape::IsBox(ri.m_nShape);
    // Writes label, value and unit of one line. A line that does not apply is still written, but
    // empty, which clears what another shape or input mode had put there.
    auto line = [this](long row, int col, const QString& label, double value, const QString& unit, bool bShow,
                       int valueCol, int unitCol) {
        SetTextCell(col, row, bShow ? label : QString());
        SetValueCell(valueCol, row, bShow ? value : NO_VALUE, 2);
        SetTextCell(unitCol, row, bShow ? unit : QString(), UG_ALIGNLEFT);
    };
    SetTextCell(27, 45, LoadString(S::IDS_REF_BOX));
    line(46, 27, QStringLiteral("d0: "), ri.m_dRefBox_d0, sM, true, 37, 41);
    line(47, 27, LoadString(S::IDS_L1), ri.m_dRefBox_l1, sM, bBox, 37, 41);
    line(48, 27, LoadString(S::IDS_L2), ri.m_dRefBox_l2, sM, bBox, 37, 41);
    line(49, 27, LoadString(S::IDS_L3), ri.m_dRefBox_l3, sM, bBox, 37, 41);
    SetTextCell(48, 45, LoadString(S::IDS_SURFACE));
    SetTextCell(48, 46, ShapeText(ri.m_nShape));
    line(47, 48, LoadString(S::IDS_SURFACE_AREA), ri.m_dAreaS, QStringLiteral("m²"), true, 61, 65);
    // Box shapes are described by their measurement distance, all other shapes by a radius; label
    // and value must switch on the same flag.
    line(48, 48, LoadString(bDistance ? S::IDS_DISTANCE : S::IDS_RADIUS), bDistance ? ri.m_dDistance : ri.m_dRadius, sM,
         bBox, 61, 65);
    line(49, 48, LoadString(S::IDS_HEIGHT), ri.m_dHeight, sM, bBox && bCylinder, 61, 65);
}
