#pragma once
// The K2 table of a project on the 1/3-octave scale (CK2CorrGrid_Oct: octave): per
// band what K2 came from (the reverberation time, or the reference-source level and
// its calibrated sound power) and K2; the single K2 with its remark in the "A-Net" or
// "Sum A" row; a legend. Read-only; every OnSetup rebuilds it from the project.
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/tables/corrections/CCorrResultGrid.h"

class CK2CorrGrid : public CCorrResultGrid {
public:
    static constexpr int kCols = 7;
    // The environmental-correction method that shows reverberation times.
    static constexpr EnvCorrMethod::Code kMethodReverb = EnvCorrMethod::RoomAbsorption;

    explicit CK2CorrGrid(QWidget* parent = nullptr);

    void OnSetup() override;
    virtual void FillTable();

    bool ShowsReverb() const { return m_ReportInfo.m_nEnvCorrType == kMethodReverb; }

protected:
    CK2CorrGrid(bool bOctave, QWidget* parent);

private:
    void WriteHeadings() override;
    void DrawLines() override;
    void WriteLegend() override;

};
