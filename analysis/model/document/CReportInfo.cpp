/*
 * Moves the report and project settings between the members, the archive and the profile, and
 * computes the area of measurement surfaces over planes. Codes pass through StoredOf and
 * FromStored on both ways out and in. The band range is checked after each kind of loading because
 * later steps index spectra with it: the archive path refuses a bad range, the profile path falls
 * back to defaults. The archive record has no field names, so store and load must keep the same
 * fields, widths and order.
 */
#include "analysis/model/document/CReportInfo.h"

#include <cmath>
#include <mutex>

#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/document/SurfaceFormulas.h"
#include "analysis/model/document/ValueLimits.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/framework/profile/CProfile.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/MeasTime.h"

// Schema 2 is what is written; the versionable flag goes with reading older records. A higher
// number also needs the schema test in Serialize and a branch in load.
IMPLEMENT_SERIAL(CReportInfo, CObject, 2 | CRuntimeClass::VERSIONABLE_SCHEMA)

namespace {

// Label texts of the report header.
constexpr UINT IDS_OBJECT = 160;
constexpr UINT IDS_NO_OF_REPORT = 161;
constexpr UINT IDS_REMARKS = 240;
constexpr UINT IDS_MOUNTING = 363;
constexpr UINT IDS_OPERATING = 364;

// call_once registers the texts a single time per process, even when several objects are
// constructed at once.
void registerLabels()
{
    static std::once_flag once;
    std::call_once(once, [] {
        CStringTable::Register({
            {IDS_OBJECT, "Object:"},
            {IDS_NO_OF_REPORT, "No. of test report:"},
            {IDS_REMARKS, "Remarks:"},
            {IDS_MOUNTING, "Mounting\nconditions: "},
            {IDS_OPERATING, "Operating\nconditions: "},
        });
    });
}

// Band scale 0 or 1 and a band range within it: the steps index spectra with it.
bool validBandRange(int nLower, int nUpper, BandScale::Code nFilter)
{
    return ValueLimits::HoldsBandRange(nFilter, nLower, nUpper);
}

// A dimension that enters a formula: negative, NaN and infinite values become 0, in the
// member itself.
double clamp(double& v)
{
    // The negated comparison is also true for NaN, which v < 0.0 would let through; isfinite then
    // catches plus infinity.
    if (!(v >= 0.0) || !std::isfinite(v))
        v = 0.0;
    return v;
}

// Matched by place with values in SaveProfile and members in LoadProfile, so a new key goes to the
// same place in all three. The first three, the box edges, have a default of their own on loading.
const char* const kDoubleKeys[] = {
    "m_dRefBox_l1", "m_dRefBox_l2", "m_dRefBox_l3", "m_dTestRoom_Length", "m_dTestRoom_Width",
    "m_dTestRoom_Height", "m_dRefBox_d0", "m_dRadius", "m_dHeight", "m_dDistance", "m_dAreaS",
};
constexpr int kProfileDecimals = 5;

} // namespace

CReportInfo::CReportInfo(bool bLoadLabels)
{
    if (bLoadLabels) {
        // The labels must be registered before the LoadString calls that ask for them.
        registerLabels();
        m_sDescription = LoadString(IDS_MOUNTING);
        m_sDescription2 = LoadString(IDS_OPERATING);
        m_sObject = LoadString(IDS_OBJECT);
        m_sNoOfRep = LoadString(IDS_NO_OF_REPORT);
        m_sRemarks = LoadString(IDS_REMARKS);
    }
    // Set with or without labels; loading from an archive later replaces it with the stored date.
    m_sDate = DateToStr(QDateTime::currentDateTime(), false);
}

// ---------------------------------------------------------------------------------------
// Archive

void CReportInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteClass(RUNTIME_CLASS(CReportInfo));
        store(ar);
        return;
    }
    UINT schema = 0;
    ar.ReadClassAnySchema(RUNTIME_CLASS(CReportInfo), &schema);
    if (schema != 1 && schema != 2)
        ar.ThrowSchema(QStringLiteral("CReportInfo"), schema);
    // Read into a copy, so a damaged record leaves this object as it was.
    CReportInfo read(*this);
    // As the copy starts from this object, fields that a schema 1 record lacks keep the values
    // they had before loading.
    read.load(ar, schema);
    // Checked before the assignment, so a record with a bad range changes nothing here either.
    if (!validBandRange(read.m_nLowerFreq, read.m_nUpperFreq, read.m_nFilter))
        ar.ThrowArchive(CArchiveException::badIndex, ar.GetFileName());
    *this = read;
}

void CReportInfo::store(CArchive& ar) const
{
    // The explicit casts fix the width of each code in the record, whatever the type of the
    // member.
    ar << LONG(StoredOf(m_nStandard)) << LONG(StoredOf(m_nEnvCorrType));
    ar << m_dRefBox_l1 << m_dRefBox_l2 << m_dRefBox_l3 << m_dTestRoom_Length << m_dTestRoom_Width
       << m_dTestRoom_Height << m_dRefBox_d0;
    ar << DWORD(m_bDirectInput ? 1 : 0) << DWORD(StoredOf(m_nShape));
    ar << m_dRadius << m_dHeight << m_dDistance << m_dAreaS;
    ar << m_dVolume << m_dRoomArea << m_dTemperature << m_dBaroPressure;
    // These two values and the grade are what schema 2 adds. They sit in the middle of the record,
    // so load has to know the schema before it can read the texts after them.
    ar << m_dDeltaLf << m_dUncertainty;
    ar << DWORD(m_nGrade);
    ar << m_sReportTitle << m_sMethodTitle << m_sSymbol << m_sSymbolIndex << m_sQuantity
       << m_sCaption << m_sTemplate;
    ar << m_sClient << m_sTestDate << m_sDescription << m_sDescription2 << m_sDescriptionText
       << m_sDescription2Text << m_sObject << m_sObjectText << m_sFirmText << m_sNoOfRep
       << m_sAuxField << m_sDate << m_sSignature << m_sSpare1 << m_sRemarks;
    ar << m_dHumidity;
    ar << m_sSpare2 << m_sSpare3 << m_sSpare4 << m_sSpare5 << m_sSpare6 << m_sSpare7 << m_sSpare8;
    // A negative number would be stored as its unsigned pattern; load casts it back to LONG, so -1
    // comes back as -1 and reaches the range check as such.
    ar << DWORD(m_nLowerFreq) << DWORD(m_nUpperFreq) << DWORD(StoredOf(m_nFilter));
}

void CReportInfo::load(CArchive& ar, unsigned schema)
{
    LONG l1 = 0, l2 = 0;
    // Carriers for the 32-bit fields; w1 and w2 are used several times, so each value must be
    // taken out before the next read.
    DWORD w1 = 0, w2 = 0, w3 = 0;
    ar >> l1 >> l2;
    m_nStandard = StandardCode::FromStored(l1);
    m_nEnvCorrType = EnvCorrMethod::FromStored(l2);
    ar >> m_dRefBox_l1 >> m_dRefBox_l2 >> m_dRefBox_l3 >> m_dTestRoom_Length >> m_dTestRoom_Width
        >> m_dTestRoom_Height >> m_dRefBox_d0;
    ar >> w1 >> w2;
    m_bDirectInput = w1 != 0;
    m_nShape = SurfaceShape::FromStored(static_cast<LONG>(w2));
    ar >> m_dRadius >> m_dHeight >> m_dDistance >> m_dAreaS;
    ar >> m_dVolume >> m_dRoomArea >> m_dTemperature >> m_dBaroPressure;
    // In a schema 1 record the report title follows the pressure directly; reading these fields
    // there would shift everything after them.
    if (schema >= 2) {
        ar >> m_dDeltaLf >> m_dUncertainty;
        ar >> w1;
        m_nGrade = static_cast<LONG>(w1);
    }
    ar >> m_sReportTitle >> m_sMethodTitle >> m_sSymbol >> m_sSymbolIndex >> m_sQuantity
        >> m_sCaption >> m_sTemplate;
    ar >> m_sClient >> m_sTestDate >> m_sDescription >> m_sDescription2 >> m_sDescriptionText
        >> m_sDescription2Text >> m_sObject >> m_sObjectText >> m_sFirmText >> m_sNoOfRep
        >> m_sAuxField >> m_sDate >> m_sSignature >> m_sSpare1 >> m_sRemarks;
    ar >> m_dHumidity;
    ar >> m_sSpare2 >> m_sSpare3 >> m_sSpare4 >> m_sSpare5 >> m_sSpare6 >> m_sSpare7 >> m_sSpare8;
    ar >> w1 >> w2 >> w3;
    m_nLowerFreq = static_cast<LONG>(w1);
    m_nUpperFreq = static_cast<LONG>(w2);
    m_nFilter = BandScale::FromStored(static_cast<LONG>(w3));
}

// ---------------------------------------------------------------------------------------
// Profile

int CReportInfo::SaveProfile(const QString& sSection) { return SaveProfile(CProfile::Current(), sSection); }

// Uses the current profile; the overload with a profile argument does the work.
int CReportInfo::LoadProfile(const QString& sSection) { return LoadProfile(CProfile::Current(), sSection); }

// Writes the band range, the codes, the dimensions and the direct-input flag; texts, climate
// values, uncertainty and grade exist only in the archive record.
int CReportInfo::SaveProfile(CProfile& profile, const QString& sSection) const
{
    const double values[] = {
        m_dRefBox_l1, m_dRefBox_l2, m_dRefBox_l3, m_dTestRoom_Length, m_dTestRoom_Width,
        m_dTestRoom_Height, m_dRefBox_d0, m_dRadius, m_dHeight, m_dDistance, m_dAreaS,
    };
    profile.BeginBatch();
    bool ok = true;
    // &= evaluates its right side even when ok is already false, so one failed write does not stop
    // the others, and EndBatch is reached to close the batch.
    ok &= profile.WriteProfileInt(sSection, QStringLiteral("m_nLowerFreq"), m_nLowerFreq);
    ok &= profile.WriteProfileInt(sSection, QStringLiteral("m_nUpperFreq"), m_nUpperFreq);
    ok &= profile.WriteProfileInt(sSection, QStringLiteral("m_nFilter"), StoredOf(m_nFilter));
    ok &= profile.WriteProfileInt(sSection, QStringLiteral("m_nStandard"), StoredOf(m_nStandard));
    ok &= profile.WriteProfileInt(sSection, QStringLiteral("m_nEnvCorrType"), StoredOf(m_nEnvCorrType));
    ok &= profile.WriteProfileInt(sSection, QStringLiteral("m_nShape"), StoredOf(m_nShape));
    for (int i = 0; i < int(std::size(values)); ++i)
        ok &= profile.WriteProfileDouble(sSection, QLatin1String(kDoubleKeys[i]), values[i],
                                         kProfileDecimals);
    ok &= profile.WriteProfileInt(sSection, QStringLiteral("m_bDirectInput"), m_bDirectInput ? 1 : 0);
    ok &= profile.EndBatch();
    return ok ? 0 : -1;
}

// Writes straight into the members, without the working copy Serialize uses; a missing key gives
// its default, so the result is 0 in every case.
int CReportInfo::LoadProfile(const CProfile& profile, const QString& sSection)
{
    auto getInt = [&](const char* key, int nDefault) {
        return profile.GetProfileInt(sSection, QLatin1String(key), nDefault);
    };
    m_nLowerFreq = getInt("m_nLowerFreq", 20);
    m_nUpperFreq = getInt("m_nUpperFreq", 40);
    m_nFilter = BandScale::FromStored(getInt("m_nFilter", 0));
    // Range and scale are replaced together, since band numbers mean something only on their own
    // scale.
    if (!validBandRange(m_nLowerFreq, m_nUpperFreq, m_nFilter)) {
        // A range the scale does not hold: the defaults, so no step reads past a spectrum.
        m_nLowerFreq = 20;
        m_nUpperFreq = 40;
        m_nFilter = BandScale::ThirdOctave;
    }
    m_nStandard = StandardCode::FromStored(getInt("m_nStandard", 0));
    m_nEnvCorrType = EnvCorrMethod::FromStored(getInt("m_nEnvCorrType", 0));
    m_nShape = SurfaceShape::FromStored(getInt("m_nShape", 0));

    double* const members[] = {
        &m_dRefBox_l1, &m_dRefBox_l2, &m_dRefBox_l3, &m_dTestRoom_Length, &m_dTestRoom_Width,
        &m_dTestRoom_Height, &m_dRefBox_d0, &m_dRadius, &m_dHeight, &m_dDistance, &m_dAreaS,
    };
    // Missing box edges become 1.0, so a new profile starts with a box of 1 x 1 x 1; the other
    // dimensions become 0.
    for (int i = 0; i < int(std::size(members)); ++i)
        *members[i] = profile.GetProfileDouble(sSection, QLatin1String(kDoubleKeys[i]), i < 3 ? 1.0 : 0.0);
    m_bDirectInput = getInt("m_bDirectInput", 0) != 0;
    return 0;
}

// ---------------------------------------------------------------------------------------
// Measurement surface

void CReportInfo::SetReferenceBox(const CReferenceBox& box)
{
    // Only the edges change: m_dRefBox_d0 and the area stay as they were until SetGeometry or
    // CalcSurfaceArea sets them.
    m_dRefBox_l1 = box.dL1;
    m_dRefBox_l2 = box.dL2;
    m_dRefBox_l3 = box.dL3;
}

void CReportInfo::SetTestRoom(const CTestRoom& room)
{
    m_dTestRoom_Length = room.dLength;
    m_dTestRoom_Width = room.dWidth;
    m_dTestRoom_Height = room.dHeight;
}

// Takes over d0 and the area as given, without computing them from the other dimensions; m_nShape
// and m_bDirectInput are left alone.
void CReportInfo::SetGeometry(const CSurfaceGeometry& geometry)
{
    SetReferenceBox(geometry.box);
    m_dRefBox_d0 = geometry.dD0;
    m_dRadius = geometry.dRadius;
    m_dHeight = geometry.dHeight;
    m_dDistance = geometry.dDistance;
    m_dAreaS = geometry.dAreaS;
}

void CReportInfo::CalcSurfaceArea()
{
    // With direct input the area is an entry of its own, not a result of the dimensions, so it
    // must not be overwritten.
    if (m_bDirectInput)
        return;
    // The project's stored S of a free-field surface is the one the wizard, the test
    // report or the job computed: only the shapes over planes are computed again here.
    const int p = SurfaceShape::PlanesOf(m_nShape);
    if (p == 0)
        return;

    // The project keeps its dimensions as the formulas read them: out-of-range ones
    // become 0 in the members too.
    clamp(m_dRefBox_l1);
    clamp(m_dRefBox_l2);
    clamp(m_dRefBox_l3);
    // Needs the edges already clamped: an edge of -2.0 enters as 0. A d0 set earlier is replaced,
    // so it cannot disagree with the box.
    m_dRefBox_d0 = CalcRefBoxD0(m_dRefBox_l1, m_dRefBox_l2, m_dRefBox_l3, p);
    // Only the dimension the shape uses is corrected: a box shape keeps whatever m_dRadius holds,
    // and the other shapes keep m_dDistance.
    if (SurfaceShape::IsBox(m_nShape))
        clamp(m_dDistance);
    else
        clamp(m_dRadius);
    if (SurfaceShape::IsCylinder(m_nShape))
        clamp(m_dHeight);
    // Geometry() is taken after the clamping and the new d0, so the formula sees the corrected
    // members. If no area comes back, the former m_dAreaS stays.
    if (const auto s = CalcShapeArea(m_nShape, Geometry(), SurfaceFamily::OverPlanes))
        m_dAreaS = *s;
}
