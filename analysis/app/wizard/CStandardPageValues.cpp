/*
 * Holds the choices of the standard page without any widget. A fixed table links each line of the
 * standard list to its code, and the lookups in both directions go through it. Activate brings
 * stored values into a state the page can show, the OnSelect methods follow the user, and either
 * OnNext or OnFinish settles the standard and correction method, depending on EndsHere.
 */
#include "analysis/app/wizard/CStandardPageValues.h"

#include "analysis/model/document/CVantoraDoc.h"

namespace {
struct Line {
    const char* first;
    int blanks; // -1: as many as bring the first part to 31 characters
    const char* second;
    StandardCode::Code standard;
};

// The index in this table is the line number the combo box reports, so a row moved here moves in
// the list too. The table must have kLines rows, as the loops run over that count.
const Line kStandardLines[CStandardPageValues::kLines] = {
    {"ISO 3741:2010", 18, "Precision Method Grade 1", StandardCode::Iso3741_2010},
    {"ISO 3743-1:2010", 15, "Comparison Method Grade 2", StandardCode::Iso3743_1_2010},
    {"ISO 3744:2010", 18, "Engineering method Grade 2", StandardCode::Iso3744_2010},
    {"ISO 3745:2012", 18, "Precision Method Grade 1", StandardCode::Iso3745},
    {"ISO 3746:2010", 18, "Survey method Grade 3", StandardCode::Iso3746_2010},
    {"ISO 3747:2010", 18, "Comparison Method Grade 2", StandardCode::Iso3747_2010},
    {"QUELLMARK", -1, "Multiplot", CVantoraDoc::STANDARD_MULTIPLOT},
};
} // namespace

QStringList CStandardPageValues::StandardLines()
{
    QStringList lines;
    for (const Line& line : kStandardLines) {
        const QString first = QString::fromLatin1(line.first);
        // "ISO 3741:2010" has 13 characters and 18 blanks, which makes 31; "QUELLMARK" has 9, so
        // -1 works out to 22 blanks and its second part starts at the same character.
        const int blanks = line.blanks >= 0 ? line.blanks : 31 - int(first.size());
        lines.append(first + QString(blanks, QLatin1Char(' ')) + QString::fromLatin1(line.second));
    }
    return lines;
}

StandardCode::Code CStandardPageValues::StandardOfLine(int nLine)
{
    return nLine >= 0 && nLine < kLines ? kStandardLines[nLine].standard : StandardCode::Iso3744_2010;
}

int CStandardPageValues::LineOfStandard(StandardCode::Code nStandard)
{
    for (int i = 0; i < kLines; ++i)
        if (kStandardLines[i].standard == nStandard)
            return i;
    return 0;
}

bool CStandardPageValues::EndsHere(StandardCode::Code nStandard)
{
    return !StandardCode::IsSurfaceMethod(nStandard);
}

CStandardPageValues::EnvCorrChoice CStandardPageValues::EnvCorrLines(StandardCode::Code nStandard)
{
    EnvCorrChoice choice;
    switch (StandardCode::EnvCorrChoiceOf(nStandard)) {
    case StandardCode::EnvCorrChoice::None: return choice;
    case StandardCode::EnvCorrChoice::ComparisonOrDirect:
        choice.bVisible = true;
        choice.sTitle = QStringLiteral("Method");
        choice.lines = {QStringLiteral("Reference source"), QStringLiteral("Reverberation")};
        return choice;
    case StandardCode::EnvCorrChoice::ThreeMethods:
        choice.bVisible = true;
        choice.sTitle = QStringLiteral("Environmental correction");
        choice.lines = {QStringLiteral("Reference source"), QStringLiteral("Reverberation"),
                        QStringLiteral("Freefield (K2 = 0)")};
        return choice;
    }
    return choice;
}

int CStandardPageValues::EnvCorrLineOfChoice(StandardCode::Code nStandard, EnvCorrMethod::Code nEnvCorrType)
{
    if (StandardCode::EnvCorrChoiceOf(nStandard) == StandardCode::EnvCorrChoice::ComparisonOrDirect)
        return nEnvCorrType == EnvCorrMethod::ReferenceSource ? 0 : 1;
    return nEnvCorrType == EnvCorrMethod::ReferenceSource ? 0 : nEnvCorrType == EnvCorrMethod::RoomAbsorption ? 1 : 2;
}

void CStandardPageValues::Activate()
{
    if (m_range.m_nFilter == BandScale::ThirdOctave)
        m_range.Normalise(20, 40);
    else
        m_range.Normalise(7, 13);
    // The list can only show codes of its lines; the controls follow what it shows.
    m_nStandard = StandardOfLine(LineOfStandard(m_nStandard));
}

void CStandardPageValues::OnSelectStandard(int nLine) { m_nStandard = StandardOfLine(nLine); }

void CStandardPageValues::OnSelectFilter(bool bThirdOctave, int nEnvCorrLine)
{
    m_range.m_nFilter = bThirdOctave ? BandScale::ThirdOctave : BandScale::Octave;
    // The limits are replaced together with the scale; otherwise a third-octave limit such as 40
    // would stay in an octave range that ends at 13.
    m_range.m_nLower = bThirdOctave ? 20 : 7;
    m_range.m_nUpper = bThirdOctave ? 40 : 13;
    // The line of the list is the method.
    m_nEnvCorrType = nEnvCorrLine < 0 ? EnvCorrMethod::None : EnvCorrMethod::FromStored(nEnvCorrLine);
}

void CStandardPageValues::OnNext(int nLine, int nEnvCorrLine)
{
    m_nStandard = StandardOfLine(nLine);
    m_nEnvCorrType = nEnvCorrLine == 0   ? EnvCorrMethod::ReferenceSource
                   : nEnvCorrLine == 1 ? EnvCorrMethod::RoomAbsorption
                                       : EnvCorrMethod::FreeField;
    // Overrides whatever line the correction list still has selected.
    if (m_nStandard == StandardCode::Iso3745)
        m_nEnvCorrType = EnvCorrMethod::FreeField;
}

void CStandardPageValues::OnFinish(int nLine, int nEnvCorrLine)
{
    // Set before the line is checked, so free field is stored even when no line is selected and
    // the standard stays as it was.
    m_nEnvCorrType = EnvCorrMethod::FreeField;
    if (nLine < 0 || nLine >= kLines)
        return;
    m_nStandard = StandardOfLine(nLine);
    if (m_nStandard == StandardCode::Iso3741_2010)
        m_nEnvCorrType = nEnvCorrLine == 0 ? EnvCorrMethod::ReferenceSource : EnvCorrMethod::RoomAbsorption;
}
