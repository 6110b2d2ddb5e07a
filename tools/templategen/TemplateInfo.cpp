/*
 * Turns a fixed table of standards and methods into the list of templates to generate, and answers
 * what each one is called and how it is laid out. AllTemplates expands each table row into two
 * entries, one per band scale. The member functions then derive titles, sheet position and band
 * frequencies from the stored standard, method and scale alone, so they can be called in any
 * order.
 */
#include "TemplateInfo.h"

namespace {

struct Row
{
    int m_nStandard;
    int m_nMethod;
    const char* m_pszPattern; // %s stands for the band scale, "1_1" or "1_3"
};

const Row kRows[] = {
    {1, 1, "ISO3744_%s_Absorption"}, {1, 0, "ISO3744_%s_RefSource"}, {1, 2, "ISO3744_%s_Freefield"},
    {0, 1, "ISO3744_94_%s_Absorption"}, {0, 0, "ISO3744_94_%s_RefSource"}, {0, 2, "ISO3744_94_%s_Freefield"},
    {3, 1, "ISO3746_%s_Absorption"}, {3, 0, "ISO3746_%s_RefSource"}, {3, 2, "ISO3746_%s_Freefield"},
    {2, 1, "ISO3746_95_%s_Absorption"}, {2, 0, "ISO3746_95_%s_RefSource"}, {2, 2, "ISO3746_95_%s_Freefield"},
    {5, -1, "ISO3745_%s"},
    {6, -1, "ISO3743-1_%s"},
    {7, -1, "ISO3743-1_94_%s"},
    {4, 0, "ISO3741_Comp_%s"},
    {4, 1, "ISO3741_Direct_%s"},
    {8, -1, "ISO3747_2000_%s"},
    {9, -1, "ISO3747_2010_%s"},
};

// The pattern must contain %s, since replace throws when find comes back with npos.
// "ISO3744_%s_Absorption" with "1_3" gives "ISO3744_1_3_Absorption.xlsx".
std::string Expand(const char* pattern, const char* scale)
{
    std::string name(pattern);
    name.replace(name.find("%s"), 2, scale);
    return name + ".xlsx";
}

} // namespace

std::vector<TemplateInfo> AllTemplates()
{
    std::vector<TemplateInfo> list;
    for (const Row& row : kRows) {
        // The octave version comes first, so the 19 rows yield 38 entries in table order.
        for (const bool octave : {true, false}) {
            TemplateInfo info;
            info.m_sFileName = Expand(row.m_pszPattern, octave ? "1_1" : "1_3");
            info.m_nStandard = StandardCode::FromStored(row.m_nStandard);
            info.m_nMethod = EnvCorrMethod::FromStored(row.m_nMethod);
            info.m_bOctave = octave;
            list.push_back(info);
        }
    }
    return list;
}

std::string TemplateInfo::StandardName() const
{
    switch (m_nStandard) {
    case StandardCode::Iso3744_1994: return "ISO 3744:1994";
    case StandardCode::Iso3744_2010: return "ISO 3744";
    case StandardCode::Iso3746_1995: return "ISO 3746:1995";
    case StandardCode::Iso3746_2010: return "ISO 3746";
    case StandardCode::Iso3741_2010: return "ISO 3741";
    case StandardCode::Iso3745: return "ISO 3745";
    case StandardCode::Iso3743_1_2010: return "ISO 3743-1";
    case StandardCode::Iso3743_1_1994: return "ISO 3743-1:1994";
    case StandardCode::Iso3747_2000: return "ISO 3747:2000";
    case StandardCode::Iso3747_2010: return "ISO 3747:2010";
    default: return "ISO";
    }
}

std::string TemplateInfo::MethodName() const
{
    switch (m_nStandard) {
    case StandardCode::Iso3741_2010: return m_nMethod == EnvCorrMethod::ReferenceSource ? "Comparison method" : "Direct method";
    case StandardCode::Iso3745: return "Anechoic or hemi-anechoic room";
    case StandardCode::Iso3743_1_2010: case StandardCode::Iso3743_1_1994: return "Comparison method in a hard-walled test room";
    case StandardCode::Iso3747_2000: case StandardCode::Iso3747_2010: return "Comparison method in situ";
    // Standards not handled above are described by their environmental correction alone.
    default: break;
    }
    switch (m_nMethod) {
    case EnvCorrMethod::ReferenceSource: return "Environmental correction by the reference sound source";
    case EnvCorrMethod::RoomAbsorption: return "Environmental correction by the room absorption";
    default: return "Free field over a reflecting plane (K2 = 0)";
    }
}

std::string TemplateInfo::ScaleName() const
{
    return m_bOctave ? "Octave bands" : "One-third-octave bands";
}

// The number follows from the order in which WriteTemplate adds sheets: Report and Information
// come first, so the results are third, fourth after a Spectrum sheet, or fifth after Spectrum and
// Environment. HasSpectrumSheet and HasEnvironmentSheet are derived from this number, so a change
// here also changes which sheets are created.
int TemplateInfo::ResultsSheet() const
{
    if (!StandardCode::ResultsByMethod(m_nStandard))
        return 3;
    return m_nMethod == EnvCorrMethod::FreeField ? 4 : 5;
}

bool TemplateInfo::IsComparison() const
{
    return StandardCode::IsComparisonStandard(m_nStandard);
}

// The count must match FirstBandRow and LastBandRow: 10 octave bands fill rows 2 to 11, and 31
// one-third-octave bands fill rows 2 to 32.
std::vector<double> TemplateInfo::Frequencies() const
{
    if (m_bOctave)
        return {31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    return {20, 25, 31.5, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630,
            800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
}
