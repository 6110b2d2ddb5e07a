#pragma once
// One export template: its file name and what it is laid out for.
#include <string>
#include <vector>

#include "analysis/model/document/ProjectCodes.h"

struct TemplateInfo
{
    std::string m_sFileName; // "ISO3744_1_3_Absorption.xlsx"
    StandardCode::Code m_nStandard = StandardCode::Iso3744_1994; // standard code
    EnvCorrMethod::Code m_nMethod = EnvCorrMethod::None; // 0 reference sound source / comparison, 1 absorption / direct, 2 free field, -1 none
    bool m_bOctave = false;

    std::string StandardName() const;
    std::string MethodName() const;
    std::string ScaleName() const;
    // The sheet the results go to, 1-based.
    int ResultsSheet() const;
    // Standards whose second pass puts corrected levels into columns B to D.
    bool IsComparison() const;
    // The export fills the barometric pressure (B47) in its comparison pass and beside the
    // test room of ISO 3745: ISO 3741, 3743-1, 3745 and 3747 only.
    bool HasBaroPressure() const { return IsComparison() || StandardCode::HasTestRoomForBox(m_nStandard); }
    bool HasEnvironmentSheet() const { return ResultsSheet() == 5; }
    bool HasSpectrumSheet() const { return ResultsSheet() >= 4; }
    // Band rows of the results sheet, 1-based.
    int FirstBandRow() const { return 2; }
    int LastBandRow() const { return m_bOctave ? 11 : 32; }
    std::vector<double> Frequencies() const;
};

// Every template of the table, both band scales.
std::vector<TemplateInfo> AllTemplates();
