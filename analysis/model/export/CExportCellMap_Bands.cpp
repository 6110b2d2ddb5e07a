// The band table, its verdicts and the totals row; the second pass of the comparison
// standards.
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/export/CExportCellMap.h"
#include "analysis/model/export/CExportStrings.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/resulttexts/CResultGaps.h"
#include "analysis/model/resulttexts/CResultText.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/ValueRounding.h"

namespace {

// The band statuses are compared as whole values, not tested as bits, so a band counts as failed
// or corrected only when GetMeasStatus returns exactly this number. The totals use the
// CCalc::STATUS_ codes instead.
constexpr BYTE kFailed = 2;
constexpr BYTE kCorrected = 16;

// Puts the shared verdict text in front of sWhat without adding a separator, so any space between
// them has to come from the string itself.
QString failed(const QString& sWhat)
{
    return LoadString(CExportStrings::IDS_FAILED) + sWhat;
}

} // namespace

// Fills one sheet row per band of the project's range and skips bands the sheet has no row for.
// Measured values go out as they are; only columns D and F are worked out here. Columns B, C, D, H
// and the K1 texts in M depend on the background correction being switched on.
void CExportCellMap::writeBands()
{
    const CCalc& c = *m_pCalc;
    const bool bBgn = m_opt.m_bBgnCorrection;
    for (int b = firstBand(); b <= lastBand(); ++b) {
        int nRow = 0;
        if (!bandRow(b, &nRow))
            continue;
        const double dSource = m_source.GetSpecLine(b);
        const double dBackground = m_background.GetSpecLine(b);
        const double dK1 = c.m_K1.GetSpecLine(b);
        const double dK2 = c.m_K2.GetSpecLine(b);
        if (bBgn) {
            number(nRow, col(colB), dSource);
            number(nRow, col(colC), dBackground);
            // Both levels must exist, as a difference with a missing one would look like a real
            // result. A source of 80 dB over a background of 70 dB gives 10.
            if (HasValue(dSource) && HasValue(dBackground))
                number(nRow, col(colD), dSource - dBackground);
        }
        // The band levels depend on the A-weighted total: without it no band shows a sound power
        // level, even if the band has one.
        if (HasValue(c.m_dLWA))
            number(nRow, col(colE), c.m_LW.GetSpecLine(b));
        number(nRow, col(colJ), m_workstation.GetSpecLine(b));
        if (HasValue(dSource)) {
            // As the sound power does: K1 only while the correction is on.
            double dLevel = dSource;
            if (bBgn && HasValue(dK1))
                dLevel -= dK1;
            // With a source of 80.0, K1 of 1.3 and K2 of 2.0, column F gets 76.7 while the
            // correction is on and 78.0 while it is off. A missing correction counts as zero.
            if (HasValue(dK2))
                dLevel -= dK2;
            number(nRow, col(colF), dLevel);
        }
        number(nRow, col(colG), m_reverb.GetSpecLine(b));
        if (bBgn)
            number(nRow, col(colH), dK1);
        number(nRow, col(colI), dK2);
        if (bBgn && HasValue(dK1)) {
            const BYTE nStatus = c.m_K1.GetMeasStatus(b);
            if (nStatus == kFailed)
                text(nRow, col(colM), LoadString(CExportStrings::IDS_BGN_TOO_HIGH));
            else if (nStatus == kCorrected)
                text(nRow, col(colM), LoadString(CExportStrings::IDS_BGN_CORRECTION));
        }
        writeBandVerdict(b, nRow);
        number(nRow, col(colO), m_rss.GetSpecLine(b));
        number(nRow, col(colP), c.m_LWRss.GetSpecLine(b));
    }
}

// Writes the remark first and then lets a verdict replace it in the same cell, so the order
// matters. Column K names the footnotes that explain the verdict: 1 for K1, 2 for the measurement
// points.
void CExportCellMap::writeBandVerdict(int nBand, int nRow)
{
    const CCalc& c = *m_pCalc;
    // A band without a level has no verdict: its remark says what it lacks.
    text(nRow, col(colL), m_pGaps->BandRemark(nBand));
    if (!bandShown(nBand))
        return;
    // Read outside the K1 branch because a failed point check counts with the correction on or
    // off, while a failed K1 counts only when it is on.
    const bool bLWFailed = c.m_LW.GetMeasStatus(nBand) == kFailed;
    if (m_opt.m_bBgnCorrection && c.m_K1.GetMeasStatus(nBand) == kFailed) {
        text(nRow, col(colL), failed(QStringLiteral("K1")));
        text(nRow, col(colK), QStringLiteral("1"));
        writeNote1();
        // When both fail, the combined texts replace the two just written: L names K1 and the
        // points, K becomes "1 2". Both footnotes are then needed.
        if (bLWFailed) {
            text(nRow, col(colL), failed(QStringLiteral("K1, ") + LoadString(CExportStrings::IDS_POINTS)));
            text(nRow, col(colK), QStringLiteral("1 2"));
            writeNote2();
        }
    } else if (bLWFailed) {
        text(nRow, col(colL), failed(LoadString(CExportStrings::IDS_POINTS)));
        text(nRow, col(colK), QStringLiteral("2"));
        writeNote2();
    }
}

// Writes the A-weighted row directly below the row of cell 15. Columns B, C, J, O and P are sums
// over the spectra, while K1 and K2 are the single values of the calculation and are not summed
// from the bands.
void CExportCellMap::writeTotals()
{
    const CCalc& c = *m_pCalc;
    const CReportInfo& ri = *m_pInfo;
    const bool bBgn = m_opt.m_bBgnCorrection;
    const int nRow = cell(15).nRow + 1;
    const double dSource = asum(m_source);
    const double dBackground = asum(m_background);

    if (bBgn) {
        number(nRow, col(colB), dSource);
        number(nRow, col(colC), dBackground);
    }
    number(nRow, col(colJ), asum(m_workstation));
    if (HasValue(dSource)) {
        double dLevel = dSource;
        if (bBgn && HasValue(c.m_dK1A))
            dLevel -= c.m_dK1A;
        // Same rule as in the bands: a source sum of 85.0 with K1 of 0.5 and K2 of 2.0 gives 82.5,
        // or 83.0 without the background correction.
        if (HasValue(c.m_dK2))
            dLevel -= c.m_dK2;
        number(nRow, col(colF), dLevel);
    }
    if (bBgn && HasValue(dSource) && HasValue(dBackground))
        number(nRow, col(colD), dSource - dBackground);
    // Column H depends on the standard: ISO 3746 shows the K1 value, ISO 3744 only an asterisk
    // when K1 failed. For other standards this row leaves the cell alone.
    if (StandardCode::IsIso3746(ri.m_nStandard)) {
        if (bBgn)
            number(nRow, col(colH), c.m_dK1A);
    } else if (StandardCode::IsIso3744(ri.m_nStandard)) {
        if (bBgn && c.m_nK1Status == CCalc::STATUS_FAILED)
            text(nRow, col(colH), QStringLiteral("*"));
    }
    if (bBgn && c.m_nK1Status == CCalc::STATUS_FAILED)
        text(nRow, col(colM), LoadString(CExportStrings::IDS_BGN_TOO_HIGH));
    else if (bBgn && c.m_nK1Status == CCalc::STATUS_CORRECTED)
        text(nRow, col(colM), LoadString(CExportStrings::IDS_BGN_CORRECTION));
    // The reverberation time is not summed over the bands. The row shows that of one band, which
    // has index 10 on the octave scale and 30 on the third-octave scale.
    const int n1k = m_nFilter == QSpectrum::FILTER_OCTAVE ? 10 : 30;
    number(nRow, col(colG), m_reverb.GetSpecLine(n1k));
    number(nRow, col(colI), c.m_dK2);
    if (c.m_nK2Status == CCalc::STATUS_FAILED)
        text(nRow, col(colN), QStringLiteral("K2") + LoadString(CExportStrings::IDS_NOT_APPLICABLE));
    text(nRow, col(colE), CResultText::LevelA(c.m_dLWA, m_opt.m_bExactRating));

    // Collects the reasons so that they share one verdict, separated by commas. With an empty list
    // failed() is not called, and the cell gets only the remark on what the total lacks.
    QStringList items;
    if (bBgn && c.m_nK1Status == CCalc::STATUS_FAILED)
        items << QStringLiteral("K1 ") + LoadString(CExportStrings::IDS_TOO_HIGH);
    if (c.m_nK2Status == CCalc::STATUS_FAILED)
        items << LoadString(CExportStrings::IDS_K2_TOO_HIGH);
    if (c.m_nDIStatus == CCalc::STATUS_FAILED || c.m_nPosStatus == CCalc::STATUS_FAILED)
        items << LoadString(CExportStrings::IDS_MIC_POSITIONS);
    text(nRow, col(colL),
         CResultGaps::Joined(items.isEmpty() ? QString() : failed(items.join(QStringLiteral(", "))),
                             m_pGaps->TotalRemark()));

    number(nRow, col(colO), asum(m_rss));
    number(nRow, col(colP), asum(c.m_LWRss));
}

// Puts other values into columns B, C and D than writeBands does, so it has to run after it. Cells
// 39 to 41 are also filled by writeShape, writeEnvironment and writeSurface; these values stand
// only if they are written last.
void CExportCellMap::writeComparison()
{
    if (!isComparisonStandard())
        return;
    for (int b = firstBand(); b <= lastBand(); ++b) {
        int nRow = 0;
        if (bandRow(b, &nRow))
            writeComparisonBand(b, nRow);
    }

    const CReportInfo& ri = *m_pInfo;
    if (StandardCode::HasCriterionForRoom(ri.m_nStandard)) {
        number(39, ri.m_dDeltaLf);
        number(40, ri.m_dUncertainty);
        number(41, double(ri.m_nGrade));
    } else {
        number(39, ri.m_dTestRoom_Length);
        number(40, ri.m_dTestRoom_Width);
        number(41, ri.m_dTestRoom_Height);
        if (StandardCode::HasRoomSurface(ri.m_nStandard))
            number(52, ri.m_dRoomArea);
    }
    number(50, ri.m_dBaroPressure);
}

// Subtracts K1 only, not K2: a source of 75.0 with K1 of 0.5 gives 74.5 in column B. Without the
// correction, or without a K1 for the band, the measured level is written unchanged.
void CExportCellMap::writeComparisonBand(int nBand, int nRow)
{
    const CCalc& c = *m_pCalc;
    const bool bBgn = m_opt.m_bBgnCorrection;
    const double dK1 = c.m_K1.GetSpecLine(nBand);
    const double dK1Rss = c.m_K1Rss.GetSpecLine(nBand);

    // ISO 3741 has a reference sound source only in the comparison method.
    if (m_pInfo->m_nStandard != StandardCode::Iso3741_2010 || m_pInfo->m_nEnvCorrType == EnvCorrMethod::ReferenceSource) {
        number(nRow, col(colD), c.m_LWRss.GetSpecLine(nBand));
        const double dRss = m_rss.GetSpecLine(nBand);
        if (HasValue(dRss))
            number(nRow, col(colC), bBgn && HasValue(dK1Rss) ? dRss - dK1Rss : dRss);
    }
    const double dSource = m_source.GetSpecLine(nBand);
    if (HasValue(dSource))
        number(nRow, col(colB), bBgn && HasValue(dK1) ? dSource - dK1 : dSource);

    // K1 has no say while the correction is off, so the verdict and footnotes of the first pass
    // stay.
    if (!bBgn)
        return;
    const bool bK1Failed = c.m_K1.GetMeasStatus(nBand) == kFailed;
    const bool bK1RssFailed = c.m_K1Rss.GetMeasStatus(nBand) == kFailed;
    // K1 is named only for a band that is shown. If just the reference source failed, the band's
    // own remark is joined on, since this text replaces it in the cell.
    if (bK1Failed && bandShown(nBand))
        text(nRow, col(colL), failed(bK1RssFailed ? QStringLiteral("K1, K1(RSS)") : QStringLiteral("K1")));
    else if (bK1RssFailed)
        text(nRow, col(colL), CResultGaps::Joined(failed(QStringLiteral("K1(RSS)")), m_pGaps->BandRemark(nBand)));
    if ((bK1Failed || bK1RssFailed) && c.m_LW.HasValue(nBand)) {
        text(nRow, col(colK), QStringLiteral("1"));
        writeNote1();
    }
}
