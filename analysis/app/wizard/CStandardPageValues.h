#pragma once
// The logic of the wizard's standard page: the lines of the standard list and their
// standard codes, the environmental-correction methods a standard offers, the band
// scale and range, and whether the wizard ends on this page. The page widget shows
// these values and hands the user's choices back here.
#include <QString>
#include <QStringList>

#include "analysis/app/wizard/CBandRange.h"
#include "analysis/model/document/ProjectCodes.h"

class CStandardPageValues {
public:
    static constexpr int kLines = 7;
    // The line texts of the standard list, in their order.
    static QStringList StandardLines();
    // The standard code of a line; a line outside the list gives 1.
    static StandardCode::Code StandardOfLine(int nLine);
    // The line of a standard code; a code that no line has gives line 0.
    static int LineOfStandard(StandardCode::Code nStandard);
    // Standards whose wizard ends on this page (no measurement surface).
    static bool EndsHere(StandardCode::Code nStandard);

    // The environmental-correction list of a standard: hidden, or its lines and the
    // title of its frame.
    struct EnvCorrChoice {
        bool bVisible = false;
        QString sTitle;
        QStringList lines;
    };
    static EnvCorrChoice EnvCorrLines(StandardCode::Code nStandard);
    // The line selected for a stored choice.
    static int EnvCorrLineOfChoice(StandardCode::Code nStandard, EnvCorrMethod::Code nEnvCorrType);

    // Activation: the range put in bounds (20 to 40 or 7 to 13 when out of bounds or
    // reversed), and a stored code that no line shows made the code of the line shown.
    void Activate();
    // A line chosen in the standard list.
    void OnSelectStandard(int nLine);
    // A band scale chosen (true: 1/3 octave); the range starts again at 20 to 40 or
    // 7 to 13. nEnvCorrLine: the line selected in the correction list, -1 for none.
    void OnSelectFilter(bool bThirdOctave, int nEnvCorrLine);
    // Next: the code of the selected line and the correction of the selected line
    // (0, 1, else 2; ISO 3745 always 2).
    void OnNext(int nLine, int nEnvCorrLine);
    // Finish on this page: ISO 3741 with the method of the correction list (0 comparison,
    // else 1 direct), the other standards free field; no line selected keeps the code.
    void OnFinish(int nLine, int nEnvCorrLine);

    bool EndsHere() const { return EndsHere(m_nStandard); }

    CBandRange m_range;
    StandardCode::Code m_nStandard = StandardCode::Iso3744_2010;
    EnvCorrMethod::Code m_nEnvCorrType = EnvCorrMethod::ReferenceSource;
    bool m_bAddToProjects = false;
};
