#pragma once
// Test-report header and analysis settings of one project: standard, band range, the
// measurement surface with its derived d0 and area, test room, climate, criteria and the
// texts of the report. Stored in the project archive; eighteen values also serve as the
// user's defaults for new projects in the profile.
#include <QString>

#include "analysis/model/document/CSurfaceGeometry.h"
#include "analysis/model/document/ProjectCodes.h"
#include "platform/framework/archive/CObject.h"
#include "platform/framework/archive/WinTypes.h"

class CArchive;
class CProfile;

class CReportInfo : public CObject {
    DECLARE_SERIAL(CReportInfo)
public:
    // The value of a double that holds nothing.
    static constexpr double kNoValue = -999.0;
    // The profile section of the application's defaults.
    static constexpr const char* kProfileSection = "ReportInfo";

    // bLoadLabels: fill the five label texts from the string table (user-interface
    // language); otherwise they stay empty.
    explicit CReportInfo(bool bLoadLabels = false);
    CReportInfo(const CReportInfo&) = default;
    CReportInfo& operator=(const CReportInfo&) = default;
    ~CReportInfo() override = default;

    void Serialize(CArchive& ar) override;

    // The eighteen profile values in section sSection of the application's profile
    // (CProfile::Current()). Numbers are stored with '.' whatever the locale.
    // SaveProfile returns 0, or -1 when the profile could not be written.
    virtual int SaveProfile(const QString& sSection);
    virtual int LoadProfile(const QString& sSection);
    int SaveProfile(CProfile& profile, const QString& sSection) const;
    int LoadProfile(const CProfile& profile, const QString& sSection);

    // Recomputes m_dRefBox_d0 and m_dAreaS from the shape over planes and its
    // dimensions, unless they were typed in (m_bDirectInput). Negative or non-finite
    // dimensions that enter the formulas are set to 0 first. A free-field or unknown
    // shape changes nothing.
    void CalcSurfaceArea();

    // The geometry's members as values.
    CReferenceBox ReferenceBox() const { return {m_dRefBox_l1, m_dRefBox_l2, m_dRefBox_l3}; }
    void SetReferenceBox(const CReferenceBox& box);
    CTestRoom TestRoom() const { return {m_dTestRoom_Length, m_dTestRoom_Width, m_dTestRoom_Height}; }
    void SetTestRoom(const CTestRoom& room);
    CSurfaceGeometry Geometry() const
    {
        return {ReferenceBox(), m_dRefBox_d0, m_dRadius, m_dHeight, m_dDistance, m_dAreaS};
    }
    void SetGeometry(const CSurfaceGeometry& geometry);

    StandardCode::Code m_nStandard = StandardCode::Iso3744_1994;
    EnvCorrMethod::Code m_nEnvCorrType = EnvCorrMethod::None;
    double m_dRefBox_l1 = 1.0;
    double m_dRefBox_l2 = 1.0;
    double m_dRefBox_l3 = 1.0;
    double m_dTestRoom_Length = kNoValue;
    double m_dTestRoom_Width = kNoValue;
    double m_dTestRoom_Height = kNoValue;
    double m_dRefBox_d0 = kNoValue;
    bool m_bDirectInput = false;
    SurfaceShape::Code m_nShape = SurfaceShape::None;
    double m_dRadius = kNoValue;
    double m_dHeight = kNoValue;
    double m_dDistance = kNoValue;
    double m_dAreaS = kNoValue;
    QString m_sReportTitle;
    QString m_sMethodTitle;
    QString m_sSymbol;
    QString m_sSymbolIndex;
    QString m_sQuantity;
    QString m_sCaption;
    QString m_sTemplate;
    double m_dVolume = kNoValue;
    double m_dRoomArea = kNoValue;
    double m_dTemperature = kNoValue;
    double m_dBaroPressure = kNoValue;
    double m_dHumidity = kNoValue;
    double m_dDeltaLf = kNoValue;
    double m_dUncertainty = 4.0;
    int m_nGrade = 3;
    QString m_sClient;
    QString m_sTestDate;
    QString m_sDescription;
    QString m_sDescriptionText;
    QString m_sDescription2;
    QString m_sDescription2Text;
    QString m_sObject;
    QString m_sObjectText;
    QString m_sFirmText;
    QString m_sNoOfRep;
    QString m_sAuxField;
    QString m_sDate;
    QString m_sSignature;
    QString m_sSpare1;
    QString m_sRemarks;
    QString m_sSpare2;
    QString m_sSpare3;
    QString m_sSpare4;
    QString m_sSpare5;
    QString m_sSpare6;
    QString m_sSpare7;
    QString m_sSpare8;
    int m_nLowerFreq = 20;
    int m_nUpperFreq = 40;
    BandScale::Code m_nFilter = BandScale::ThirdOctave;

    // A byte that copies leave behind: a copy starts at 0, an assignment keeps the
    // target's value.
    class CUncopiedByte {
    public:
        CUncopiedByte() = default;
        CUncopiedByte(const CUncopiedByte&) {}
        CUncopiedByte& operator=(const CUncopiedByte&) { return *this; }
        CUncopiedByte& operator=(BYTE value)
        {
            m_value = value;
            return *this;
        }
        operator BYTE() const { return m_value; }

    private:
        BYTE m_value = 0;
    };
    // The user agreed to convert 1/3-octave data for this octave project; asked once
    // per open project. Neither copied nor stored.
    CUncopiedByte m_bConvertToOctave;

private:
    void load(CArchive& ar, unsigned schema);
    void store(CArchive& ar) const;
};
