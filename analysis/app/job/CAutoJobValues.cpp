#include "analysis/app/job/CAutoJobValues.h"

#include "analysis/model/document/CReportInfo.h"
#include "platform/framework/profile/CJobFile.h"

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kReport = QStringLiteral("Report");

class Reader {
public:
    explicit Reader(const CJobFile& job) : m_job(job) {}
    int Int(const QString& section, const char* key, int nDefault) const
    {
        return m_job.GetInt(section, QLatin1String(key), nDefault);
    }
    // Only 1 switches a flag on.
    bool Flag(const QString& section, const char* key, bool bDefault) const
    {
        return Int(section, key, bDefault ? 1 : 0) == 1;
    }
    double Double(const char* key, double dDefault) const
    {
        return m_job.GetDouble(kReport, QLatin1String(key), dDefault);
    }
    QString Text(const QString& section, const char* key, const QString& sDefault) const
    {
        return m_job.GetText(section, QLatin1String(key), sDefault);
    }

private:
    const CJobFile& m_job;
};
} // namespace

CAutoJobValues CAutoJobValues::Read(const CJobFile& job)
{
    const Reader r(job);
    CAutoJobValues v;
    v.m_nPopupWindow = r.Int(kSettings, "m_nPopupWindow", v.m_nPopupWindow);
    v.m_bLaunchExcel = r.Flag(kSettings, "m_bLaunchExcel", v.m_bLaunchExcel);
    v.m_bBgnCorrection = r.Flag(kSettings, "m_bBgnCorrection", v.m_bBgnCorrection);
    v.m_sDataFile = r.Text(kSettings, "m_sDataFile", v.m_sDataFile);
    v.m_sReverbFile = r.Text(kSettings, "m_sReverbFile", v.m_sReverbFile);
    v.m_sBackgroundFile = r.Text(kSettings, "m_sBackgroundFile", v.m_sBackgroundFile);
    v.m_sSaveFile = r.Text(kSettings, "m_sSaveFile", v.m_sSaveFile);

    v.m_nStandard = r.Int(kReport, "m_nStandard", v.m_nStandard);
    v.m_nFilter = r.Int(kReport, "m_nFilter", v.m_nFilter);
    v.m_nLowerFreq = r.Int(kReport, "m_nLowerFreq", v.m_nLowerFreq);
    v.m_nUpperFreq = r.Int(kReport, "m_nUpperFreq", v.m_nUpperFreq);
    v.m_nEnvCorrType = r.Int(kReport, "m_nEnvCorrType", v.m_nEnvCorrType);
    v.m_dDeltaLf = r.Double("m_dDeltaLf", v.m_dDeltaLf);
    v.m_bDirectInput = r.Flag(kReport, "m_bDirectInput", v.m_bDirectInput);
    v.m_nShape = r.Int(kReport, "m_nShape", v.m_nShape);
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
    return v;
}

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

    // The surface is computed whatever m_bDirectInput says; a shape outside the table
    // counts as the box over one plane.
    CReportInfo surface = info;
    surface.m_bDirectInput = false;
    if (CReportInfo::ReflectingPlanes(surface.m_nShape) == 0)
        surface.m_nShape = 3;
    surface.CalcSurfaceArea();
    info.m_dRefBox_d0 = surface.m_dRefBox_d0;
    info.m_dAreaS = surface.m_dAreaS;

    info.m_dTestRoom_Length = m_dTestRoom_Length;
    info.m_dTestRoom_Width = m_dTestRoom_Width;
    info.m_dTestRoom_Height = m_dTestRoom_Height;
    const double l = m_dTestRoom_Length, w = m_dTestRoom_Width, h = m_dTestRoom_Height;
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
