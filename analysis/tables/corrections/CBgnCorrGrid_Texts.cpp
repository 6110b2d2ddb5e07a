// Symbols of the K1 tables by standard code.
#include "analysis/tables/corrections/CBgnCorrGrid.h"

#include "analysis/tables/CCorrTableStrings.h"
#include "platform/framework/strings/CStringTable.h"

// Returns the markup for the headings and the legend together, so that a symbol is changed in one
// place for both. The heading strings rely on the cell font for their first letter and set a font
// only for what follows.
CBgnCorrGrid::Symbols CBgnCorrGrid::SymbolsFor(bool bRss, StandardCode::Code nStandard)
{
    // The LoadString calls below need the table strings registered; as a static method this cannot
    // rely on a grid having done so.
    CCorrTableStrings::Register();
    Symbols s;
    const QString lpB = QStringLiteral("L<:F,Arial,12,400><:S,-1>p(B)");
    // In the Symbol font the letter D is drawn as a capital delta.
    const QString dLp = QStringLiteral("<:F,Symbol,15,400>D<:F,Arial,16,600>L<:F,Arial,12,400><:S,-1>p");
    // The reference-source table uses one set of symbols for every standard, so nStandard is not
    // looked at here.
    if (bRss) {
        s.level = QStringLiteral("L'<:F,Arial,12,400><:S,-1>p(RSS)");
        s.background = lpB;
        s.difference = dLp;
        s.levelLabel = LoadString(CCorrTableStrings::IDS_LABEL_LP_RSS);
        s.backgroundLabel = LoadString(CCorrTableStrings::IDS_LABEL_LP_B);
        s.differenceLabel = LoadString(CCorrTableStrings::IDS_LABEL_DLP);
        // Reuses the formula of the source table by exchanging its index. This relies on the
        // loaded text containing "(ST)" literally; otherwise it stays as it is.
        s.formula = LoadString(CCorrTableStrings::IDS_FORMULA_DLP).replace(QStringLiteral("(ST)"),
                                                                          QStringLiteral("(RSS)"));
        return s;
    }
    switch (nStandard) {
    case StandardCode::Iso3744_2010:
    case StandardCode::Iso3746_2010:
    case StandardCode::Iso3743_1_2010:
        s.level = QStringLiteral("L'<:F,Arial,12,400><:S,-1>p(ST)");
        s.background = lpB;
        s.difference = dLp;
        s.levelLabel = LoadString(CCorrTableStrings::IDS_LABEL_LP_ST);
        s.backgroundLabel = LoadString(CCorrTableStrings::IDS_LABEL_LP_B);
        s.differenceLabel = LoadString(CCorrTableStrings::IDS_LABEL_DLP);
        s.formula = LoadString(CCorrTableStrings::IDS_FORMULA_DLP);
        break;
    // These editions mark the source level with one prime and the background level with two,
    // instead of the indices (ST) and (B). Their labels are built here and not loaded.
    case StandardCode::Iso3744_1994:
    case StandardCode::Iso3746_1995:
        s.level = QStringLiteral("L'<:F,Arial,12,400><:S,-1>p");
        s.background = QStringLiteral("L''<:F,Arial,12,400><:S,-1>p");
        s.difference = QStringLiteral("<:F,Symbol,15,400>D<:F,Arial,16,600>L");
        s.levelLabel = QStringLiteral("L'<:F,Arial,12,400><:S,-1>p<:S,0><:F,Arial,15,400>:");
        s.backgroundLabel = QStringLiteral("L''<:F,Arial,12,400><:S,-1>p<:S,0><:F,Arial,15,400>:");
        s.differenceLabel = QStringLiteral("<:F,Symbol,15,400>D<:F,Arial,15,400>L<:F,Arial,15,400>:");
        s.formula = QStringLiteral("L'<:F,Arial,12,400><:S,-1>p<:S,0><:F,Arial,15,400> - "
                                   "L''<:F,Arial,12,400><:S,-1>p<:S,0><:F,Arial,15,400>");
        break;
    // All strings stay empty, yet WriteLegend still writes its descriptions in column 2 beside the
    // empty labels.
    default:
        break;
    }
    return s;
}
