/*
 * Runs a report form with a level difference, a standard deviation and a grade in the middle block
 * and the box sides with a distance in the right block. The level difference and the box are
 * typed; standard deviation and grade are shown from the project and locked. The edition of the
 * standard, asked through is2010, selects the label of the deviation, the rounding of the result
 * and whether the expanded uncertainty U is written. Edits are stored before the project is
 * recalculated, and SetResult builds the text for U from the project's value.
 */
#include "analysis/reports/testreport/CReportGrid_3747.h"

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/model/resulttexts/CResultText.h"
#include "analysis/reports/testreport/CReportGridStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QSpectrum.h"
#include "platform/meastool/ValueRounding.h"

using S = CReportGridStrings;

using ValueLimits::Quantity;

namespace {
// The middle block uses rows 16 to 18 and the right block rows 16 to 19, so kDeltaRow and kL1Row
// are the same row in different columns.
constexpr long kDeltaRow = 16;
constexpr long kSigmaRow = 17;
constexpr long kGradeRow = 18;
constexpr long kL1Row = 16;
constexpr long kDistanceRow = 19;
constexpr int kMiddle = CReportGridStd::kMiddleValueCol;
constexpr int kBox = CReportGridStd::kRightValueCol;
} // namespace

CReportGrid_3747::CReportGrid_3747(QWidget* parent) : CReportGridStd(parent) {}

// The standard is read from the project at each call, so no edition flag has to be kept up to
// date. Any other standard code is treated like the 2000 edition.
bool CReportGrid_3747::is2010() const { return ProjectInfo().m_nStandard == StandardCode::Iso3747_2010; }

void CReportGrid_3747::JoinFields()
{
    CReportGridStd::JoinFields();
    for (long row = kDeltaRow; row <= kGradeRow; ++row)
        JoinLine(row, kMiddleCol, kMiddleValueCol, kMiddleUnitCol, 42);
    for (long row = kL1Row; row <= kDistanceRow; ++row)
        JoinLine(row, kRightCol, kRightValueCol, kRightUnitCol, 67);
    // The explanation of U takes the whole width of the result box.
    JoinCells(kResultCol, kResultRow + 1, 68, kResultRow + 1);
}

QList<CReportGrid::FieldPos> CReportGrid_3747::CompanionCells() const
{
    // Besides the texts around the result line, the list holds the labels of the first two middle
    // rows, because FillUncertainty writes those as markup too.
    return {{kResultRow + 1, kResultCol}, {kResultRow, kCompanionCol}, {kResultRow + 1, kCompanionCol},
            {kDeltaRow, kMiddleCol},      {kSigmaRow, kMiddleCol}};
}

void CReportGrid_3747::SetDeltaLf(double d) { SetValue(kMiddle, kDeltaRow, Quantity::LevelDifference, 1, d, d == 0.0); }
void CReportGrid_3747::SetStdDeviation(double d) { SetValue(kMiddle, kSigmaRow, std::nullopt, 1, d, d == 0.0); }
// Grade 0 and values down from -999 mean that there is nothing to show: a grade of 2 appears as a
// number, while 0 or -999 leaves the cell blank.
void CReportGrid_3747::SetGrade(int n) { SetValue(kMiddle, kGradeRow, std::nullopt, 0, n, n <= -999 || n == 0); }
void CReportGrid_3747::SetRefBoxL1(double d) { SetValue(kBox, kL1Row, Quantity::Length, 1, d, d == 0.0); }
void CReportGrid_3747::SetRefBoxL2(double d) { SetValue(kBox, kL1Row + 1, Quantity::Length, 1, d, d == 0.0); }
void CReportGrid_3747::SetRefBoxL3(double d) { SetValue(kBox, kL1Row + 2, Quantity::Length, 1, d, d == 0.0); }
// Here d0 is a length, typed by the user and not computed from the sides.
void CReportGrid_3747::SetRefBoxD0(double d) { SetValue(kBox, kDistanceRow, Quantity::Length, 1, d, d == 0.0); }
double CReportGrid_3747::GetDeltaLf() { return GetValue(kMiddle, kDeltaRow, 1, true); }
double CReportGrid_3747::GetStdDeviation() { return GetValue(kMiddle, kSigmaRow, 1, true); }
double CReportGrid_3747::GetGrade() { return GetValue(kMiddle, kGradeRow, 1, true); }
double CReportGrid_3747::GetRefBoxL1() { return GetValue(kBox, kL1Row, 1, true); }
double CReportGrid_3747::GetRefBoxL2() { return GetValue(kBox, kL1Row + 1, 1, true); }
double CReportGrid_3747::GetRefBoxL3() { return GetValue(kBox, kL1Row + 2, 1, true); }
double CReportGrid_3747::GetRefBoxD0() { return GetValue(kBox, kDistanceRow, 1, true); }

void CReportGrid_3747::LoadValues()
{
    const CReportInfo& ri = ProjectInfo();
    LoadClimate(ri);
    SetDeltaLf(ri.m_dDeltaLf);
    // The project's m_dUncertainty fills the standard deviation cell; SetResult doubles the same
    // member to get U.
    SetStdDeviation(ri.m_dUncertainty);
    SetGrade(ri.m_nGrade);
    SetRefBoxL1(ri.m_dRefBox_l1);
    SetRefBoxL2(ri.m_dRefBox_l2);
    SetRefBoxL3(ri.m_dRefBox_l3);
    SetRefBoxD0(ri.m_dRefBox_d0);
}

void CReportGrid_3747::StoreValues()
{
    // Standard deviation and grade come from the calculation: shown, never stored.
    CReportInfo& ri = *EditProjectInfo();
    StoreClimate(ri);
    ri.SetReferenceBox({GetRefBoxL1(), GetRefBoxL2(), GetRefBoxL3()});
    ri.m_dRefBox_d0 = GetRefBoxD0();
    ri.m_dDeltaLf = GetDeltaLf();
    if (CReportInfo* defaults = DefaultInfo()) {
        // DefaultInfo may return null, and then no defaults are written. Just the box sides are
        // passed on; the distance and the level difference stay with this project.
        defaults->SetReferenceBox(ri.ReferenceBox());
    }
}

QList<CReportGrid::FieldPos> CReportGrid_3747::ValueCells() const
{
    return {{kDeltaRow, kMiddle}, {kSigmaRow, kMiddle},    {kGradeRow, kMiddle},   {kL1Row, kBox},
            {kL1Row + 1, kBox},   {kL1Row + 2, kBox},      {kDistanceRow, kBox}};
}

void CReportGrid_3747::BuildBlocks()
{
    FillUncertainty();
    FillReferenceBox();
}

void CReportGrid_3747::FillUncertainty()
{
    const QString sDB = QStringLiteral("dB");
    QuickSetText(kMiddleCol, kClimateRow, LoadString(S::IDS_UNCERTAINTY));
    // In the Symbol font "D" prints as a capital delta and, in the row below, "s" as a small
    // sigma. Such labels need font changes and a subscript, so label and unit are written
    // separately instead of through SetLine.
    SetMarkupCell(kMiddleCol, kDeltaRow, QStringLiteral("<:F,Symbol,12,300>D<:F,Arial,13,500>L<:S,-1>f"));
    QuickSetText(kMiddleUnitCol, kDeltaRow, sDB);
    // The 2010 edition gets a sigma with the subscript "TO,Typ", the other edition an S with the
    // subscript "R". The value cell is the same for both.
    SetMarkupCell(kMiddleCol, kSigmaRow,
                  is2010() ? QStringLiteral("<:F,Symbol,14,500>s<:F,Arial,11,400><:S,-1>TO,Typ")
                           : QStringLiteral("<:F,Arial,13,500>S<:S,-1>R"));
    QuickSetText(kMiddleUnitCol, kSigmaRow, sDB);
    SetLine(kGradeRow, kMiddleCol, LoadString(S::IDS_GRADE), kMiddleUnitCol, QStringLiteral(" "));
    SetValueEditable(kMiddle, kDeltaRow, true);
    // Deviation and grade are locked because StoreValues does not save them; a typed number would
    // have no effect on the project.
    SetValueEditable(kMiddle, kSigmaRow, false);
    SetValueEditable(kMiddle, kGradeRow, false);
}

void CReportGrid_3747::FillReferenceBox()
{
    const QString sM = QStringLiteral("m");
    QuickSetText(kRightCol, kClimateRow, LoadString(S::IDS_REF_BOX));
    SetLine(kL1Row, kRightCol, LoadString(S::IDS_L1), kRightUnitCol, sM);
    SetLine(kL1Row + 1, kRightCol, LoadString(S::IDS_L2), kRightUnitCol, sM);
    SetLine(kL1Row + 2, kRightCol, LoadString(S::IDS_L3), kRightUnitCol, sM);
    // "dm (Distance) ": the distance label with its colon closing the bracket.
    const QString sDistance = QStringLiteral("dm (") + LoadString(S::IDS_DISTANCE).replace(QChar(':'), QChar(')'));
    SetLine(kDistanceRow, kRightCol, sDistance, kRightUnitCol, sM);
    // Unlike the volume row of CReportGrid_3743_1, the fourth row is open to input as well, so the
    // loop includes kDistanceRow.
    for (long row = kL1Row; row <= kDistanceRow; ++row)
        SetValueEditable(kBox, row, true);
}

void CReportGrid_3747::OnFieldLeft(int col, long row)
{
    CReportGridStd::OnFieldLeft(col, row);
    if (col == kBox && row >= kL1Row && row <= kL1Row + 2) {
        // FillReferenceBox renews labels and edit states but no values, so the side just typed is
        // still in its cell when StoreFields reads it.
        FillReferenceBox();
        StoreFields();
        RecalcProject();
    } else if (col == kMiddle && row == kDeltaRow) {
        StoreFields();
        RecalcProject();
    }
}

QString CReportGrid_3747::ResultValueText() const
{
    // By edition, whatever the exact-rating setting: 0.1 dB for 2010, whole dB for 2000.
    return CResultText::LevelA(Calc().m_dLWA, is2010());
}

void CReportGrid_3747::SetResult()
{
    CReportGridStd::SetResult();
    // The project's number is used rather than the cell's, which is shown rounded.
    const double u = ProjectInfo().m_dUncertainty;
    QString sU;
    QString sExplanation;
    // With u = 1.5 the text reads "U = k · u = 2 · 1.5 dB = 3.0 dB". Doubling comes before
    // rounding, so u = 1.54 prints as 1.5 and 3.1. Without a value for u the formula is left out,
    // but the explanation still appears.
    if (is2010()) {
        if (HasValue(u))
            sU = QStringLiteral("<:F,Arial,13,500>U = k · u = 2 · ") + QSpectrum::FloatToString(u, 1)
                + QStringLiteral(" dB = ") + QSpectrum::FloatToString(2.0 * u, 1) + QStringLiteral(" dB");
        sExplanation = QStringLiteral("<:F,Arial,10,350>") + LoadString(S::IDS_U_EXPLANATION);
    }
    // Both cells are written for either edition; for 2000 the strings are empty and clear what a
    // 2010 result left there.
    SetMarkupCell(kCompanionCol, kResultRow, sU, UG_ALIGNLEFT | UG_ALIGNVCENTER);
    SetMarkupCell(kResultCol, kResultRow + 1, sExplanation, UG_ALIGNLEFT | UG_ALIGNBOTTOM);
}
