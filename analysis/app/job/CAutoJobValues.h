#pragma once
// The values of an unattended job file: its "Settings" and "Report" sections with
// their defaults. Every number is read whole, decimal numbers as typed numbers are read
// (CJobFile::ReadNumber).
#include <QHash>
#include <QString>
#include <QStringList>

#include "analysis/model/document/ProjectCodes.h"
#include "platform/framework/profile/CJobFile.h"

class CReportInfo;

struct CAutoJobValues {
    // Texts are cut to this length.
    static constexpr int kMaxText = CJobFile::kMaxText;

    // "Settings"
    int m_nPopupWindow = 0;
    bool m_bLaunchExcel = false;
    bool m_bBgnCorrection = false;
    QString m_sDataFile = QStringLiteral(" ");
    QString m_sReverbFile = QStringLiteral(" ");
    QString m_sBackgroundFile = QStringLiteral(" ");
    QString m_sSaveFile = QStringLiteral(" ");

    // "Report"
    StandardCode::Code m_nStandard = StandardCode::Iso3744_2010;
    BandScale::Code m_nFilter = BandScale::ThirdOctave;
    int m_nLowerFreq = 20;
    int m_nUpperFreq = 40;
    EnvCorrMethod::Code m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    double m_dDeltaLf = 5.0;
    bool m_bDirectInput = false;
    SurfaceShape::Code m_nShape = SurfaceShape::Box1;
    double m_dRefBox_l1 = 1.0;
    double m_dRefBox_l2 = 2.0;
    double m_dRefBox_l3 = 3.0;
    double m_dRadius = 1.0;
    double m_dHeight = 1.0;
    double m_dDistance = 1.0;
    double m_dTestRoom_Length = 4.0;
    double m_dTestRoom_Width = 3.0;
    double m_dTestRoom_Height = 2.0;
    double m_dTemperature = 20.0;
    double m_dBaroPressure = 101.3;
    double m_dHumidity = 50.0;
    QString m_sFirm = QStringLiteral("Firma:");
    QString m_sClient = QStringLiteral(" ");
    QString m_sTestDate = QStringLiteral(" ");
    QString m_sObject = QStringLiteral(" ");
    QString m_sDescription = QStringLiteral(" ");
    QString m_sDescription2 = QStringLiteral(" ");
    QString m_sNoOfRep = QStringLiteral(" ");
    QString m_sRemarks = QStringLiteral(" ");

    // "line <n>: key=text: why" of the first value that is not one number read whole
    // ("" when none was): such a value keeps its default, and Refusal names it.
    QString m_sUnfitNumber;
    // The line of each key of "Settings" and "Report" that the file gives (keys folded).
    QHash<QString, qsizetype> m_keyLines;

    static CAutoJobValues Read(const CJobFile& job);

    // Why a project cannot hold these values, naming the key, its line and its value ("" when it
    // can): a value not read whole, a number beyond every value, a standard code, band scale or band range the
    // member reader refuses, a level difference outside the corrections' limits.
    QString Refusal() const;
    // The same for what ApplyReport computed into info: a measurement surface or a test
    // room that no number holds.
    QString DerivedRefusal(const CReportInfo& info) const;

    // The three files to import, in the job's order.
    QStringList ImportFiles() const { return {m_sDataFile, m_sReverbFile, m_sBackgroundFile}; }

    // Writes the "Report" values into the report defaults, with the measurement surface
    // (d0 and S from the shape, whatever m_bDirectInput says) and the test room's volume
    // and inner surface. "m_sObject", "m_sDescription", "m_sDescription2" and
    // "m_sNoOfRep" fill the texts beside the captions of those names.
    void ApplyReport(CReportInfo& info) const;
};
