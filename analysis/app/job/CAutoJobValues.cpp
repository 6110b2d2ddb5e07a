/*
 * Turns the "Settings" and "Report" sections of a job file into typed values, decides whether a
 * project can hold them and writes the report part into a CReportInfo. Read comes first: it starts
 * from the struct's own defaults, replaces what the file gives and keeps the first value that was
 * not read whole. Refusal then judges those values. ApplyReport copies them and computes the
 * surface and the room, and DerivedRefusal looks at these results, so it belongs after
 * ApplyReport. Both refusals are returned as texts, empty when there is nothing to refuse; showing
 * them is left to the caller.
 */
#include "analysis/app/job/CAutoJobValues.h"

#include <cmath>

#include "analysis/app/wizard/CGeometryPageValues.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/document/ValueLimits.h"
#include "platform/framework/profile/CJobFile.h"
#include "platform/meastool/ValueRounding.h"

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kReport = QStringLiteral("Report");

// Carries the job file and the first unfit value through one run of Read, which keeps that
// function at one line per key. It holds the job by reference and must not outlive it.
class Reader {
public:
    explicit Reader(const CJobFile& job) : m_job(job) {}
    // Each value is read whole: a text that is not one number keeps the default, and the
    // first such key is noted, for the job to refuse. Taking a part of it ("5x" as 5,
    // "2,5" as 2) or guessing at a comma would change a value without a word.
    int Int(const QString& section, const char* key, int nDefault)
    {
        // The default goes in through v, so it is what comes back when ReadInt leaves v unwritten.
        int v = nDefault;
        QString why;
        if (!m_job.ReadInt(section, QLatin1String(key), &v, &why))
            noteUnfit(section, key, why);
        return v;
    }
    // A whole number: only 1 switches a flag on.
    bool Flag(const QString& section, const char* key, bool bDefault)
    {
        // The default passes through Int as 1 or 0. With a default of true, a 0 or a 2 in the file
        // still gives false.
        return Int(section, key, bDefault ? 1 : 0) == 1;
    }
    // Takes no section, unlike Int and Flag: the decimal values are all read from "Report".
    double Double(const char* key, double dDefault)
    {
        double v = dDefault;
        QString why;
        if (!m_job.ReadNumber(kReport, QLatin1String(key), &v, &why))
            noteUnfit(kReport, key, why);
        return v;
    }
    // A text has no unfit form, so nothing is noted here and the method can be const.
    QString Text(const QString& section, const char* key, const QString& sDefault) const
    {
        return m_job.GetText(section, QLatin1String(key), sDefault);
    }
    // "line <n>: key=text: why" of the first value that is not read whole ("" when there
    // was none).
    const QString& Unfit() const { return m_sUnfit; }

private:
    // Keeps the first finding and drops later ones. First means first in the order of the calls in
    // Read, which need not be the order of the lines in the file.
    void noteUnfit(const QString& section, const char* key, const QString& why)
    {
        if (m_sUnfit.isEmpty())
            m_sUnfit = m_job.Told(section, QLatin1String(key)) + QStringLiteral(": ") + why;
    }

    const CJobFile& m_job;
    QString m_sUnfit;
};
} // namespace

// Each default is taken from the freshly built v, so the member initialisers in the header are the
// one place to change it.
CAutoJobValues CAutoJobValues::Read(const CJobFile& job)
{
    Reader r(job);
    CAutoJobValues v;
    v.m_nPopupWindow = r.Int(kSettings, "m_nPopupWindow", v.m_nPopupWindow);
    // Start-up reads the window switch; the job reads it whole as well.
    r.Int(kSettings, "m_bShowMinimized", 1);
    v.m_bLaunchExcel = r.Flag(kSettings, "m_bLaunchExcel", v.m_bLaunchExcel);
    v.m_bBgnCorrection = r.Flag(kSettings, "m_bBgnCorrection", v.m_bBgnCorrection);
    v.m_sDataFile = r.Text(kSettings, "m_sDataFile", v.m_sDataFile);
    v.m_sReverbFile = r.Text(kSettings, "m_sReverbFile", v.m_sReverbFile);
    v.m_sBackgroundFile = r.Text(kSettings, "m_sBackgroundFile", v.m_sBackgroundFile);
    v.m_sSaveFile = r.Text(kSettings, "m_sSaveFile", v.m_sSaveFile);

    // Codes make a round trip: StoredOf gives the default as its stored number, FromStored turns
    // the number read back into a code. An unknown number is not turned down here; Refusal does
    // that with IsStandard and its siblings.
    v.m_nStandard = StandardCode::FromStored(r.Int(kReport, "m_nStandard", StoredOf(v.m_nStandard)));
    v.m_nFilter = BandScale::FromStored(r.Int(kReport, "m_nFilter", StoredOf(v.m_nFilter)));
    v.m_nLowerFreq = r.Int(kReport, "m_nLowerFreq", v.m_nLowerFreq);
    v.m_nUpperFreq = r.Int(kReport, "m_nUpperFreq", v.m_nUpperFreq);
    v.m_nEnvCorrType = EnvCorrMethod::FromStored(r.Int(kReport, "m_nEnvCorrType", StoredOf(v.m_nEnvCorrType)));
    v.m_dDeltaLf = r.Double("m_dDeltaLf", v.m_dDeltaLf);
    v.m_bDirectInput = r.Flag(kReport, "m_bDirectInput", v.m_bDirectInput);
    v.m_nShape = SurfaceShape::FromStored(r.Int(kReport, "m_nShape", StoredOf(v.m_nShape)));
    v.m_dRefBox_l1 = r.Double("m_dRefBox_l1", v.m_dRefBox_l1);
    v.m_dRefBox_l2 = r.Double("m_dRefBox_l2", v.m_dRefBox_l2);
    v.m_dRefBox_l3 = r.Double("m_dRefBox_l3", v.m_dRefBox_l3);
    v.m_dRadius = r.Double("m_dRadius", v.m_dRadius);
    v.m_dHeight = r.Double("m_dHeight", v.m_dHeight);
    v.m_dDistance = r.Double("m_dDistance", v.m_dDistance);
    v.m_dTestRoom_Length = r.Double("m_dTestRoom_Length", v.m_dTestRoom_Length);
    v.m_dTestRoom_Width = r.Double("m_dTestRoom_Width", v.m_dTestRoom_Width);
    v.m_dTestRoom_Height = r.Double("m_dTestRoom_Height", v.m_dTestRoom_Height);
    v.m_dTemperature = r.Double("m_dTemperature", v.m_dTemperature);
    v.m_dBaroPressure = r.Double("m_dBaroPressure", v.m_dBaroPressure);
    v.m_dHumidity = r.Double("m_dHumidity", v.m_dHumidity);
    v.m_sFirm = r.Text(kReport, "m_sFirm", v.m_sFirm);
    v.m_sClient = r.Text(kReport, "m_sClient", v.m_sClient);
    v.m_sTestDate = r.Text(kReport, "m_sTestDate", v.m_sTestDate);
    v.m_sObject = r.Text(kReport, "m_sObject", v.m_sObject);
    v.m_sDescription = r.Text(kReport, "m_sDescription", v.m_sDescription);
    v.m_sDescription2 = r.Text(kReport, "m_sDescription2", v.m_sDescription2);
    v.m_sNoOfRep = r.Text(kReport, "m_sNoOfRep", v.m_sNoOfRep);
    v.m_sRemarks = r.Text(kReport, "m_sRemarks", v.m_sRemarks);
    // Must stay below the last numeric read: a number read after this line could be unfit without
    // Refusal ever hearing of it.
    v.m_sUnfitNumber = r.Unfit();
    // Both sections share one table. A key that stands in both keeps its line in "Report", which
    // is inserted last and replaces the earlier entry.
    for (const QString& section : {kSettings, kReport}) {
        for (const QString& key : job.Ini().Keys(section))
            v.m_keyLines.insert(key.toCaseFolded(), job.Ini().KeyLine(section, key));
    }
    return v;
}

// Returns at the first finding, so the order of the checks decides which key the user is told
// about. New checks that depend on a code belong after the check of that code.
QString CAutoJobValues::Refusal() const
{
    using namespace ValueLimits;
    auto told = [this](const char* key, auto value, const QString& why) {
        const qsizetype line = m_keyLines.value(QString::fromLatin1(key).toCaseFolded());
        return (line > 0 ? QStringLiteral("line %1: ").arg(line) : QString())
             + QStringLiteral("%1=%2: %3").arg(QLatin1String(key)).arg(value).arg(why);
    };
    // Comes before the range checks because an unfit value still carries its default, and they
    // would judge that default instead of what the file says.
    if (!m_sUnfitNumber.isEmpty())
        return m_sUnfitNumber;
    if (!IsStandard(m_nStandard))
        return told("m_nStandard", StoredOf(m_nStandard), QStringLiteral("the standard codes are ") + StandardsText());
    // Any other number reads as no method chosen: a slip such as 11 for 1 would make a
    // project without K2.
    if (!IsEnvCorrMethod(m_nEnvCorrType))
        return told("m_nEnvCorrType", StoredOf(m_nEnvCorrType),
                    QStringLiteral("the environmental-correction codes are ") + EnvCorrMethodsText());
    // Has to precede the band checks, which use m_nFilter to find the highest band and to name the
    // scale.
    if (!IsBandScale(m_nFilter))
        return told("m_nFilter", StoredOf(m_nFilter), QStringLiteral("the band scale is 0 (1/3 octave) or 1 (octave)"));
    if (!IsSurfaceShape(m_nShape))
        return told("m_nShape", StoredOf(m_nShape), QStringLiteral("the shape codes are ") + SurfaceShapesText());
    const QString scale = QStringLiteral("the bands of the %1 scale are 0 to %2")
                              .arg(m_nFilter == BandScale::ThirdOctave ? QStringLiteral("1/3-octave") : QStringLiteral("octave"))
                              .arg(HighestBand(m_nFilter));
    // Passing one band as both ends tests that band alone against the scale, so a band off the
    // scale is reported under its own key.
    if (!HoldsBandRange(m_nFilter, m_nLowerFreq, m_nLowerFreq))
        return told("m_nLowerFreq", m_nLowerFreq, scale);
    if (!HoldsBandRange(m_nFilter, m_nUpperFreq, m_nUpperFreq))
        return told("m_nUpperFreq", m_nUpperFreq, scale);
    // Both bands are on the scale by now, so what is left to fail is their order: 30 with an upper
    // band of 25 is refused here, while two equal bands already passed above.
    if (!HoldsBandRange(m_nFilter, m_nLowerFreq, m_nUpperFreq))
        return told("m_nLowerFreq", m_nLowerFreq, QStringLiteral("the lowest band lies above m_nUpperFreq=%1").arg(m_nUpperFreq));
    // The level difference has no exemption for a value left out, unlike the numbers in the table
    // below; a 0 is checked against the range too.
    const Range& difference = Of(Quantity::Correction);
    if (!difference.Holds(m_dDeltaLf))
        return told("m_dDeltaLf", m_dDeltaLf, QStringLiteral("a level difference lies ") + difference.Text());
    // The numbers the test report takes, in its ranges; one left out (no value, or a
    // size of 0) passes.
    const struct {
        const char* key;
        double value;
        Quantity quantity;
    } numbers[] = {
        {"m_dRefBox_l1", m_dRefBox_l1, Quantity::Length},
        {"m_dRefBox_l2", m_dRefBox_l2, Quantity::Length},
        {"m_dRefBox_l3", m_dRefBox_l3, Quantity::Length},
        {"m_dRadius", m_dRadius, Quantity::Length},
        {"m_dHeight", m_dHeight, Quantity::Length},
        {"m_dDistance", m_dDistance, Quantity::Length},
        {"m_dTestRoom_Length", m_dTestRoom_Length, Quantity::Length},
        {"m_dTestRoom_Width", m_dTestRoom_Width, Quantity::Length},
        {"m_dTestRoom_Height", m_dTestRoom_Height, Quantity::Length},
        {"m_dTemperature", m_dTemperature, Quantity::Temperature},
        {"m_dBaroPressure", m_dBaroPressure, Quantity::Pressure},
        {"m_dHumidity", m_dHumidity, Quantity::Humidity},
    };
    // Walks the table in its order and reports the first number out of range. A further report
    // number needs just a row with its key and quantity.
    for (const auto& n : numbers) {
        // The exemption for 0 holds for lengths alone: m_dHeight=0 is skipped, but
        // m_dTemperature=0 is a real reading and goes to its range.
        if (!HasValue(n.value) || (n.value == 0.0 && n.quantity == Quantity::Length))
            continue;
        const Range& range = Of(n.quantity);
        if (!range.Holds(n.value))
            return told(n.key, n.value, QStringLiteral("its values lie ") + range.Text());
    }
    return QString();
}

// Expects an info that ApplyReport has filled. The message lists every dimension that can enter
// the result, since the overflow cannot be pinned on one of them.
QString CAutoJobValues::DerivedRefusal(const CReportInfo& info) const
{
    // Finite dimensions can still give a surface or a room that no number holds.
    if (!std::isfinite(info.m_dAreaS) || !std::isfinite(info.m_dRefBox_d0))
        return QStringLiteral("m_dRefBox_l1=%1, m_dRefBox_l2=%2, m_dRefBox_l3=%3, m_dRadius=%4, m_dHeight=%5, "
                              "m_dDistance=%6: a measurement surface beyond every number")
            .arg(m_dRefBox_l1).arg(m_dRefBox_l2).arg(m_dRefBox_l3).arg(m_dRadius).arg(m_dHeight).arg(m_dDistance);
    // Sides of 1e200 show the case: each is finite, but their product passes the largest double,
    // about 1.8e308, and becomes infinite.
    if (!std::isfinite(info.m_dVolume) || !std::isfinite(info.m_dRoomArea))
        return QStringLiteral("m_dTestRoom_Length=%1, m_dTestRoom_Width=%2, m_dTestRoom_Height=%3: "
                              "a test room beyond every number")
            .arg(m_dTestRoom_Length).arg(m_dTestRoom_Width).arg(m_dTestRoom_Height);
    return QString();
}

// Overwrites the members named below and leaves the rest of info as it was. The dimensions must be
// assigned before the copy for the surface is taken, because the computation reads them from that
// copy.
void CAutoJobValues::ApplyReport(CReportInfo& info) const
{
    info.m_nStandard = m_nStandard;
    info.m_nFilter = m_nFilter;
    info.m_nLowerFreq = m_nLowerFreq;
    info.m_nUpperFreq = m_nUpperFreq;
    info.m_nEnvCorrType = m_nEnvCorrType;
    info.m_dDeltaLf = m_dDeltaLf;
    info.m_bDirectInput = m_bDirectInput;
    info.m_nShape = m_nShape;
    info.m_dRefBox_l1 = m_dRefBox_l1;
    info.m_dRefBox_l2 = m_dRefBox_l2;
    info.m_dRefBox_l3 = m_dRefBox_l3;
    info.m_dRadius = m_dRadius;
    info.m_dHeight = m_dHeight;
    info.m_dDistance = m_dDistance;

    // The surface is computed whatever m_bDirectInput says: the free-field surfaces as
    // the new-project wizard computes them, the others over their planes; a shape
    // outside the table (which Refusal names) counts as the box over one plane.
    CReportInfo surface = info;
    // This change and the replaced shape further down are made on the copy, so info keeps the
    // input flag and the shape that the job gave.
    surface.m_bDirectInput = false;
    if (SurfaceShape::IsFreeField(surface.m_nShape)) {
        surface.SetGeometry(CGeometryPageValues::FreeFieldGeometry(surface.m_nShape, surface.Geometry()));
    } else {
        // No planes marks a shape outside the table. Box1 stands in so that CalcSurfaceArea has a
        // shape with planes to work on.
        if (SurfaceShape::PlanesOf(surface.m_nShape) == 0)
            surface.m_nShape = SurfaceShape::Box1;
        surface.CalcSurfaceArea();
    }
    // Just d0 and S come back from the copy; any other member the computation changed there is
    // dropped.
    info.m_dRefBox_d0 = surface.m_dRefBox_d0;
    info.m_dAreaS = surface.m_dAreaS;

    info.m_dTestRoom_Length = m_dTestRoom_Length;
    info.m_dTestRoom_Width = m_dTestRoom_Width;
    info.m_dTestRoom_Height = m_dTestRoom_Height;
    const double l = m_dTestRoom_Length, w = m_dTestRoom_Width, h = m_dTestRoom_Height;
    // The default room of 4 by 3 by 2 gives a volume of 24 and an inner surface of 24 + 16 + 12 =
    // 52. An overflow is not caught here but in DerivedRefusal.
    info.m_dVolume = l * w * h;
    info.m_dRoomArea = 2 * l * w + 2 * l * h + 2 * w * h;

    info.m_dTemperature = m_dTemperature;
    info.m_dBaroPressure = m_dBaroPressure;
    info.m_dHumidity = m_dHumidity;
    info.m_sFirmText = m_sFirm;
    info.m_sClient = m_sClient;
    info.m_sTestDate = m_sTestDate;
    // The object, the two conditions and the report number are the texts beside their
    // captions; the captions keep their own texts.
    info.m_sObjectText = m_sObject;
    info.m_sDescriptionText = m_sDescription;
    info.m_sDescription2Text = m_sDescription2;
    info.m_sAuxField = m_sNoOfRep;
    info.m_sRemarks = m_sRemarks;
}
