#include "analysis/reports/results/CResultTabGrid_3747.h"

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/results/CResultTabGridStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QSpectrum.h"

using S = CResultTabGridStrings;

namespace {
constexpr long kExplanationRow = 7;
}

void CResultTabGrid_3747::JoinFields()
{
    JoinComparisonFields();
    // The explanation of U under the result line, over the lowest result and warning rows.
    JoinCells(kResultCol, kExplanationRow, kBandRight, kExplanationRow);
}

void CResultTabGrid_3747::FillBandTable() { FillComparisonBandTable(); }

void CResultTabGrid_3747::SetResult()
{
    // The edition chooses the format: 0.1 dB for 2010, the whole decibel for 2000.
    SetResultLine(LevelAText(isEdition2010()));
    // The row under the result line holds the explanation of U: the remark goes above.
    SetTotalRemark(kResultRow - 1);
    QString sU;
    QString sExplanation;
    if (isEdition2010()) {
        const CVantoraDoc* doc = GetDocument();
        const double u = doc ? doc->m_ReportInfo.m_dUncertainty : NO_VALUE;
        if (HasValue(u))
            sU = QStringLiteral("<:F,Arial,13,500>U = k · u = 2 · ") + QSpectrum::FloatToString(u, 1)
                + QStringLiteral(" dB = ") + QSpectrum::FloatToString(2.0 * u, 1) + QStringLiteral(" dB");
        sExplanation = QStringLiteral("<:F,Arial,12,500>") + LoadString(S::IDS_U_EXPLANATION);
    }
    SetMarkupCell(kWarningCol, kResultRow, sU, UG_ALIGNLEFT | UG_ALIGNVCENTER);
    SetMarkupCell(kResultCol, kExplanationRow, sExplanation, UG_ALIGNLEFT | UG_ALIGNBOTTOM);
}

void CResultTabGrid_3747::FillConditions()
{
    CResultTabGrid::FillConditions();
    FillClimateBlock();
    FillUncertaintyBlock();
    FillRefBoxBlock();
}

void CResultTabGrid_3747::FillUncertaintyBlock()
{
    const CReportInfo& ri = m_ReportInfo;
    SetTextCell(25, 45, LoadString(S::IDS_UNCERTAINTY));
    SetMarkupCell(25, 46, QStringLiteral("<:F,Symbol,12,300>D<:F,Arial,13,500>L<:S,-1>f"));
    SetMarkupCell(25, 47, isEdition2010() ? QStringLiteral("<:F,Symbol,14,500>s<:F,Arial,11,400><:S,-1>TO,Typ")
                                          : QStringLiteral("<:F,Arial,13,500>S<:S,-1>R"));
    SetTextCell(25, 48, LoadString(S::IDS_GRADE));
    // A level difference or deviation of 0.0 dB is a value and is shown.
    SetValueCell(36, 46, ri.m_dDeltaLf, 1);
    SetValueCell(36, 47, ri.m_dUncertainty, 1);
    SetValueCell(36, 48, double(ri.m_nGrade), 0);
    SetTextCell(40, 46, QStringLiteral("dB"));
    SetTextCell(40, 47, QStringLiteral("dB"));
    SetTextCell(40, 48, QStringLiteral(" "));
}

void CResultTabGrid_3747::FillRefBoxBlock()
{
    const CReportInfo& ri = m_ReportInfo;
    SetTextCell(48, 45, LoadString(S::IDS_REF_BOX));
    const QString sDistance =
        QStringLiteral("dm (") + LoadString(S::IDS_DISTANCE).replace(QChar(':'), QChar(')'));
    // The ISO 3747 report keeps the measurement distance in d0.
    const struct {
        long row;
        QString label;
        double value;
    } lines[] = {
        {46, LoadString(S::IDS_L1), ri.m_dRefBox_l1},
        {47, LoadString(S::IDS_L2), ri.m_dRefBox_l2},
        {48, LoadString(S::IDS_L3), ri.m_dRefBox_l3},
        {49, sDistance, ri.m_dRefBox_d0},
    };
    for (const auto& line : lines) {
        SetTextCell(48, line.row, line.label);
        SetNonZeroCell(61, line.row, line.value, 1);
        SetTextCell(65, line.row, QStringLiteral("m"));
    }
}
