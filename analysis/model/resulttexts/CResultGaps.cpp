/*
 * Works out why a project's A-weighted total or single bands have no value and turns the answer
 * into remarks for the result cells. The constructor tests the inputs of the whole project first;
 * if these are complete, a band's own spectra or, for ISO 3746, the A-weighted sums are searched
 * for the missing value. The object refers to the document, which must outlive it. After a
 * recalculation a new object is needed: the list heads and the total's findings are kept from
 * construction, while band queries read the current calculation.
 */
#include "analysis/model/resulttexts/CResultGaps.h"

#include <mutex>

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/calc/CalcRules.h"
#include "analysis/model/calc/PairedK1.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QSpectrum.h"

using Lack = CResultGaps::Lack;

namespace {

// The temperatures each standard's calculation accepts, in °C.
struct TemperatureRange {
    int nLow;
    int nHigh;
};
constexpr TemperatureRange kIso3741Climate{-5, 50};
constexpr TemperatureRange kIso3745Climate{15, 30};

bool inRange(double dTheta, const TemperatureRange& r)
{
    return dTheta >= r.nLow - 0.00001 && dTheta <= r.nHigh + 0.00001;
}

// The same tests as the calculations, negated so that NaN counts as missing.
bool atLeast(double dValue, double dLimit) { return dValue >= dLimit; }

// For these two standards the environmental correction method decides which further inputs are
// needed, both for the project and for a band.
bool isRoomMethod(StandardCode::Code nStandard)
{
    return StandardCode::IsIso3744(nStandard) || StandardCode::IsIso3746(nStandard);
}

} // namespace

// Name finds a text by its distance from Lack::SoundPressure, so the entries from IDS_NAME_FIRST
// on must keep the order of the enum. A new Lack in the middle shifts the ids of those after it.
void CResultGaps::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        CStringTable::Register({
            {IDS_MISSING, "Missing: "},
            {IDS_PARTIAL_SUM, "Sum of %d of the %d bands"},
            {IDS_SMALL_TOTAL, "The bands sum to 0.01 dB or less"},
            {IDS_NAME_FIRST + 0, "sound pressure level"},
            {IDS_NAME_FIRST + 1, "reverberation time"},
            {IDS_NAME_FIRST + 2, "reverberation time at 1 kHz"},
            {IDS_NAME_FIRST + 3, "reference source level"},
            {IDS_NAME_FIRST + 4, "reference source calibration"},
            {IDS_NAME_FIRST + 5, "background noise"},
            {IDS_NAME_FIRST + 6, "room volume"},
            {IDS_NAME_FIRST + 7, "surface area"},
            {IDS_NAME_FIRST + 8, "surface of the test room"},
            {IDS_NAME_FIRST + 9, "barometric pressure"},
            {IDS_NAME_FIRST + 10, "temperature from %d °C to %d °C"},
            {IDS_NAME_FIRST + 11, "environmental correction method"},
            {IDS_NAME_FIRST + 12, "pairs of measurements"},
            {IDS_NAME_FIRST + 13, "measured levels"},
        });
    });
}

CResultGaps::CResultGaps(const CVantoraDoc& doc) : m_doc(doc)
{
    Register();
    // A comparison project keeps the empty range 0 to -1 with a count of 0, so both remarks stay
    // empty.
    if (doc.IsMultiplot())
        return;
    const CalcRules::ProjectBands p = CalcRules::BandsOf(doc);
    m_nFirst = p.first;
    m_nLast = p.last;
    m_nRange = p.count;
    m_source = CalcRules::HeadSpectrum(doc, CVantoraDoc::LIST_SURFACE);
    m_rss = CalcRules::HeadSpectrum(doc, CVantoraDoc::LIST_RSS);
    m_reverb = CalcRules::HeadSpectrum(doc, CVantoraDoc::LIST_REVERB);
    // Must be set before the loop below, because BandLacks returns it ahead of a band's own lack.
    m_project = projectLack();

    const CCalc& c = doc.m_Calc;
    const StandardCode::Code nStd = doc.m_ReportInfo.m_nStandard;
    // With a total there is nothing to name, only bands to count: 20 bands with a value in a range
    // of 21 make the total partial. m_totalLacks stays empty.
    if (HasValue(c.m_dLWA)) {
        // ISO 3746 takes its total from the A-weighted sum of the levels, the others
        // sum the bands' sound power.
        const QSpectrum& summed = StandardCode::IsIso3746(nStd) ? m_source : c.m_LW;
        for (int b = m_nFirst; b <= m_nLast; ++b)
            if (summed.HasValue(b))
                ++m_nSummed;
        return;
    }
    if (m_project != Lack::None) {
        m_totalLacks = {m_project};
        // Each band without a level would repeat the project's lack, so BandRemark is silenced and
        // the total names it once.
        m_bOneLackForAll = true;
        return;
    }
    // The single total of ISO 3746 has its own chain of inputs. m_bOneLackForAll stays false here,
    // so bands keep their own remarks.
    if (StandardCode::IsIso3746(nStd)) {
        m_totalLacks = {totalLack3746()};
        return;
    }
    bool bAnyBand = false;
    // The project lacks nothing at this point and bandLack never returns None, so None from
    // BandLacks means that the band has a sound power level.
    for (int b = m_nFirst; b <= m_nLast; ++b) {
        const Lack lack = BandLacks(b);
        if (lack == Lack::None)
            bAnyBand = true;
        else if (!m_totalLacks.contains(lack))
            m_totalLacks.append(lack);
    }
    // Bands with a level that sum to no total: the sum is too small.
    if (bAnyBand || m_totalLacks.isEmpty())
        m_totalLacks = {bAnyBand ? Lack::SmallTotal : Lack::Levels};
    // Two different lacks, or one band with a level, keep the remarks at the bands, since the
    // total's remark could not tell which band lacks what.
    m_bOneLackForAll = !bAnyBand && m_totalLacks.size() == 1;
}

// Returns the first missing input that concerns all bands alike, so a project lacking several
// values names the next one only after the first is filled in. None means that the search can go
// on band by band.
Lack CResultGaps::projectLack() const
{
    const CReportInfo& ri = m_doc.m_ReportInfo;
    const StandardCode::Code nStd = ri.m_nStandard;
    if (isRoomMethod(nStd)) {
        // The lower limit holds for every correction method, the limit of 0.1 below only for two
        // of them: an area of 0.05 is enough for a free field but is reported as missing with room
        // absorption or a reference source.
        if (!atLeast(ri.m_dAreaS, 0.001))
            return Lack::SurfaceArea;
        switch (ri.m_nEnvCorrType) {
        case EnvCorrMethod::FreeField: return Lack::None;
        case EnvCorrMethod::RoomAbsorption:
            if (!atLeast(ri.m_dVolume, 0.1))
                return Lack::RoomVolume;
            return atLeast(ri.m_dAreaS, 0.1) ? Lack::None : Lack::SurfaceArea;
        case EnvCorrMethod::ReferenceSource: return atLeast(ri.m_dAreaS, 0.1) ? Lack::None : Lack::SurfaceArea;
        default: return Lack::EnvMethod;
        }
    }
    if (nStd == StandardCode::Iso3741_2010) {
        // The comparison with a reference source needs neither the surface nor the volume of the
        // test room, so these are asked for only with the other methods.
        if (ri.m_nEnvCorrType != EnvCorrMethod::ReferenceSource) {
            if (!atLeast(ri.m_dRoomArea, 0.01))
                return Lack::RoomSurface;
            if (!atLeast(ri.m_dVolume, 0.01))
                return Lack::RoomVolume;
        }
        if (!atLeast(ri.m_dBaroPressure, 0.01))
            return Lack::Pressure;
        return inRange(ri.m_dTemperature, kIso3741Climate) ? Lack::None : Lack::Temperature;
    }
    if (nStd == StandardCode::Iso3745) {
        if (!atLeast(ri.m_dAreaS, 0.001))
            return Lack::SurfaceArea;
        if (!atLeast(ri.m_dBaroPressure, 0.001))
            return Lack::Pressure;
        return inRange(ri.m_dTemperature, kIso3745Climate) ? Lack::None : Lack::Temperature;
    }
    if (StandardCode::IsIso3747(nStd)) {
        if (!PairedK1::Pairs(m_doc, CVantoraDoc::LIST_SURFACE, CVantoraDoc::LIST_RSS))
            return Lack::Pairs;
        // The background list has to pair with the source list only while the background
        // correction is switched on.
        if (CalcRules::BgnCorrectionOn()
            && !PairedK1::ListsPair(m_doc, CVantoraDoc::LIST_SURFACE, CVantoraDoc::LIST_BACKGROUND))
            return Lack::Pairs;
    }
    // Standards without a branch above have no project-wide input to test here; their gaps are
    // found per band.
    return Lack::None;
}

Lack CResultGaps::BandLacks(int nBand) const
{
    if (m_doc.IsMultiplot() || nBand < m_nFirst || nBand > m_nLast || m_doc.m_Calc.m_LW.HasValue(nBand))
        return Lack::None;
    return m_project != Lack::None ? m_project : bandLack(nBand);
}

// Expects a band inside the range without a sound power level, which BandLacks ensures. The source
// level comes first because every standard needs it; Levels is the answer when all inputs tested
// are present.
Lack CResultGaps::bandLack(int nBand) const
{
    const CReportInfo& ri = m_doc.m_ReportInfo;
    const StandardCode::Code nStd = ri.m_nStandard;
    const int filter = m_doc.GetFilter();
    if (!m_source.HasValue(nBand))
        return Lack::SoundPressure;

    const QSpectrum& lwRss = m_doc.m_Calc.m_LWRss;
    auto rssLack = [&] {
        if (!m_rss.HasValue(nBand))
            return Lack::RssLevel;
        // A calibration in another filter counts as missing even if it has a value at this index,
        // because the same index stands for another frequency there.
        if (lwRss.GetFilter() != filter || !lwRss.HasValue(nBand))
            return Lack::RssPower;
        return Lack::Levels;
    };
    auto reverbLack = [&] {
        // A reverberation time of 0 counts as missing, just like a band without a value.
        return m_reverb.HasValue(nBand) && m_reverb.GetSpecLine(nBand) > 0.0 ? Lack::Levels : Lack::ReverbTime;
    };
    if (isRoomMethod(nStd)) {
        if (ri.m_nEnvCorrType == EnvCorrMethod::RoomAbsorption)
            return reverbLack();
        if (ri.m_nEnvCorrType == EnvCorrMethod::ReferenceSource)
            return rssLack();
        return Lack::Levels;
    }
    if (nStd == StandardCode::Iso3741_2010)
        return ri.m_nEnvCorrType == EnvCorrMethod::ReferenceSource ? rssLack() : reverbLack();
    if (StandardCode::IsIso3743_1(nStd) || StandardCode::IsIso3747(nStd))
        return rssLack();
    return Lack::Levels;
}

// Follows the total from the A-weighted source level over K2 to K1A and names the first value that
// is absent. Called only when the total is empty and projectLack found nothing.
Lack CResultGaps::totalLack3746() const
{
    const CReportInfo& ri = m_doc.m_ReportInfo;
    const CCalc& c = m_doc.m_Calc;
    const int n = m_nRange;
    if (!HasValue(m_source.GetASum(m_nFirst, n)))
        return Lack::SoundPressure;
    // K2 is itself a result, so its absence is traced back to the input of the chosen correction
    // method.
    if (!HasValue(c.m_dK2)) {
        if (ri.m_nEnvCorrType == EnvCorrMethod::RoomAbsorption) {
            // The index of the 1 kHz band depends on the filter: 10 in octaves, otherwise 30, as
            // three third-octave bands make one octave.
            const int b1k = m_doc.GetFilter() == QSpectrum::FILTER_OCTAVE ? 10 : 30;
            if (!m_reverb.HasValue(b1k) || !(m_reverb.GetSpecLine(b1k) > 0.0))
                return Lack::ReverbTime1k;
        } else if (ri.m_nEnvCorrType == EnvCorrMethod::ReferenceSource) {
            if (!HasValue(m_rss.GetASum(m_nFirst, n)))
                return Lack::RssLevel;
            if (c.m_LWRss.GetFilter() != m_doc.GetFilter() || !HasValue(c.m_LWRss.GetASum(m_nFirst, n)))
                return Lack::RssPower;
        }
        return Lack::Levels;
    }
    if (CalcRules::BgnCorrectionOn() && !HasValue(c.m_dK1A))
        return Lack::Background;
    return Lack::Levels;
}

QString CResultGaps::Name(Lack lack) const
{
    if (lack == Lack::None)
        return QString();
    if (lack == Lack::SmallTotal)
        return LoadString(IDS_SMALL_TOTAL);
    // RoomVolume is 7 and SoundPressure is 1 in the enum, which gives 2930 + 6 = 2936, "room
    // volume". SmallTotal has an id outside this row and is handled above.
    const UINT nID = IDS_NAME_FIRST + UINT(int(lack) - int(Lack::SoundPressure));
    // This text holds two %d for the limits, so it must go through Format; ISO 3745 gives
    // "temperature from 15 °C to 30 °C".
    if (lack == Lack::Temperature) {
        const TemperatureRange& r =
            m_doc.m_ReportInfo.m_nStandard == StandardCode::Iso3745 ? kIso3745Climate : kIso3741Climate;
        return CStringTable::Format(nID, r.nLow, r.nHigh);
    }
    return LoadString(nID);
}

QString CResultGaps::BandRemark(int nBand) const
{
    const Lack lack = BandLacks(nBand);
    return lack == Lack::None || m_bOneLackForAll ? QString() : LoadString(IDS_MISSING) + Name(lack);
}

QString CResultGaps::TotalRemark() const
{
    if (IsPartial())
        return CStringTable::Format(IDS_PARTIAL_SUM, m_nSummed, m_nRange);
    if (m_totalLacks.isEmpty())
        return QString();
    // This text is a statement of its own, so it goes without the leading "Missing: ".
    if (m_totalLacks == QList<Lack>{Lack::SmallTotal})
        return Name(Lack::SmallTotal);
    QStringList names;
    for (Lack lack : m_totalLacks)
        names << Name(lack);
    return LoadString(IDS_MISSING) + names.join(QStringLiteral(", "));
}

QString CResultGaps::Joined(const QString& sFailed, const QString& sRemark)
{
    // With one part empty the sum is just the other part, so no stray "; " appears.
    if (sFailed.isEmpty() || sRemark.isEmpty())
        return sFailed + sRemark;
    return sFailed + QStringLiteral("; ") + sRemark;
}
