/*
 * Fills a report's titles, caption, symbol, quantity and template name from its standard. textsOf
 * looks up three fixed texts in one switch, and Apply copies them into the CReportInfo and then
 * asks CExcelExport for the template. The standard, filter and environmental correction type must
 * be set before, since the lookups take them from info.
 */
#include "analysis/app/wizard/CReportTexts.h"

#include "analysis/model/export/CExcelExport.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/document/CVantoraDoc.h"

namespace {
// The pointers refer to string literals, which live as long as the program, so a copied Texts
// stays valid.
struct Texts {
    const char* title;
    const char* subtitle;
    const char* method;
};

const char* const kSub3741Comp = "Precision methods for reverberation test rooms - Comparison method";
const char* const kSub3741Direct = "Precision methods for reverberation test rooms - Direct method";
// One subtitle serves both editions of ISO 3743-1; those for ISO 3744 and ISO 3746 below are
// shared the same way.
const char* const kSub3743 = "Engineering method for small, movable sources in reverberant fields - Comparison method for hard-walled test rooms";
const char* const kSub3744 = "Engineering methods for an essentially free field over a reflecting plane";
const char* const kSub3746 = "Survey method using an enveloping measurement surface over a reflecting plane";

// Returns false and leaves *t untouched for a standard without texts. nEnvCorrType counts only for
// ISO 3741.
bool textsOf(StandardCode::Code nStandard, EnvCorrMethod::Code nEnvCorrType, Texts* t)
{
    switch (nStandard) {
    case StandardCode::Iso3741_2010:
        // Any type other than ReferenceSource, even an unknown one, gets the texts of the direct
        // method.
        if (nEnvCorrType == EnvCorrMethod::ReferenceSource)
            *t = {"Sound power levels according to ISO 3741:2010", kSub3741Comp,
                  "Precision method Grad 1 (Comparison) according to ISO 3741:2010"};
        else
            *t = {"Sound power levels according to ISO 3741:2010", kSub3741Direct,
                  "Precision method Grad 1 (Direct) according to ISO 3741:2010"};
        return true;
    case StandardCode::Iso3743_1_2010:
        *t = {"Sound power levels according to ISO 3743-1:2010", kSub3743, "Comparison method Grad 2 according to ISO 3743-1:2010"};
        return true;
    case StandardCode::Iso3743_1_1994:
        *t = {"Sound power levels according to ISO 3743-1:1994", kSub3743, "Comparison method Grad 2 according to ISO 3743-1:1994"};
        return true;
    case StandardCode::Iso3744_2010:
        *t = {"Sound power levels according to ISO 3744:2010", kSub3744, "Engineering method Grade 2 according to ISO 3744:2010"};
        return true;
    case StandardCode::Iso3744_1994:
        *t = {"Sound power levels according to ISO 3744:1994", kSub3744, "Engineering method Grade 2 according to ISO 3744:1994"};
        return true;
    case StandardCode::Iso3745:
        *t = {"Sound power levels according to ISO 3745", "Precision methods for anechoic and hemi-anechoic rooms",
              "Precision method Grade 1 according to ISO 3745"};
        return true;
    case StandardCode::Iso3746_2010:
        *t = {"Sound power levels according to ISO 3746:2010", kSub3746, "Survey method Grade 3 according to ISO 3746:2010"};
        return true;
    case StandardCode::Iso3746_1995:
        *t = {"Sound power levels according to ISO 3746:1995", kSub3746, "Survey method Grade 3 according to ISO 3746:1995"};
        return true;
    case StandardCode::Iso3747_2000:
        *t = {"Sound power levels according to ISO 3747:2000", "Comparison method in situ",
              "Comparison method in situ according to ISO 3747:2000"};
        return true;
    case StandardCode::Iso3747_2010:
        *t = {"Sound power levels according to ISO 3747:2010",
              "Engineering/survey methods for use in situ in a reverberant environment",
              "Engineering/survey methods for use in situ in a reverberant environment according to ISO 3747:2010"};
        return true;
    // This code comes from CVantoraDoc, not from StandardCode, but is held in the same m_nStandard
    // field.
    case CVantoraDoc::STANDARD_MULTIPLOT:
        *t = {"Multiplot", "Multiplot", "Multiplot"};
        return true;
    default:
        return false;
    }
}
} // namespace

void CReportTexts::Apply(CReportInfo& info)
{
    // These are set before the lookup, so a standard without texts still gets them while its
    // titles, caption and template stay as they were.
    info.m_sSymbol = QStringLiteral("L");
    info.m_sSymbolIndex = QStringLiteral("W");
    info.m_sQuantity = QStringLiteral("Sound power levels");
    Texts t{};
    if (!textsOf(info.m_nStandard, info.m_nEnvCorrType, &t))
        return;
    info.m_sReportTitle = QString::fromUtf8(t.title);
    info.m_sMethodTitle = QString::fromUtf8(t.subtitle);
    info.m_sCaption = QString::fromUtf8(t.method);
    // Overrides the symbol and quantity set above, and returns before the template lookup so that
    // the template stays empty.
    if (info.m_nStandard == CVantoraDoc::STANDARD_MULTIPLOT) {
        info.m_sQuantity = QStringLiteral("Multiplot");
        info.m_sSymbol.clear();
        info.m_sSymbolIndex.clear();
        info.m_sTemplate.clear();
        return;
    }
    // When the lookup gives an empty name, the template already in info is kept.
    const QString name = CExcelExport::TemplateName(info.m_nStandard, info.m_nFilter, info.m_nEnvCorrType);
    if (!name.isEmpty())
        info.m_sTemplate = name;
}
