/*
 * Lays out, fills and reads back the form cells that the per-standard test reports share, and
 * keeps the project's report information in step with them. LoadFields carries values from that
 * information into the cells, the derived class's BuildBlocks works out further values from the
 * cells, and StoreFields reads the cells back. The cells must therefore be loaded before the
 * blocks are built, and the blocks built before anything is stored. StoreDerived asks for a
 * recalculation only if an input of the calculation changed, and defers it; leaving a climate
 * field stores and recalculates at once.
 */
#include "analysis/reports/testreport/CReportGridStd.h"

#include <QTimer>

#include <cmath>

#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/resulttexts/CResultGaps.h"
#include "analysis/model/resulttexts/CResultText.h"
#include "analysis/reports/CFormGridSupport.h"
#include "analysis/reports/testreport/CReportGridStrings.h"
#include "platform/framework/strings/CStringTable.h"

namespace {
// NaN does not equal itself, so a plain comparison would report a value that stays NaN as changed
// at every StoreDerived and ask for a recalculation each time.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The values of the report information that a calculation reads.
bool sameValues(const CReportInfo& a, const CReportInfo& b)
{
    // Pointers to members let one loop compare all these fields. StoreDerived notices a change
    // only in a value listed here, so a new input of the calculation has to be added; the texts of
    // the report are not compared.
    const double CReportInfo::*members[] = {
        &CReportInfo::m_dRefBox_l1,       &CReportInfo::m_dRefBox_l2,       &CReportInfo::m_dRefBox_l3,
        &CReportInfo::m_dTestRoom_Length, &CReportInfo::m_dTestRoom_Width,  &CReportInfo::m_dTestRoom_Height,
        &CReportInfo::m_dRefBox_d0,       &CReportInfo::m_dRadius,          &CReportInfo::m_dHeight,
        &CReportInfo::m_dDistance,        &CReportInfo::m_dAreaS,           &CReportInfo::m_dVolume,
        &CReportInfo::m_dRoomArea,        &CReportInfo::m_dTemperature,     &CReportInfo::m_dBaroPressure,
        &CReportInfo::m_dHumidity,        &CReportInfo::m_dDeltaLf,
    };
    for (auto m : members)
        if (!same(a.*m, b.*m))
            return false;
    return true;
}
} // namespace

CReportGridStd::CReportGridStd(QWidget* parent) : CReportGrid(parent) {}

// ---- set-up --------------------------------------------------------------------

void CReportGridStd::OnSetup()
{
    CReportGrid::OnSetup();
    UpdateFromCopy();
    for (const FieldPos& f : textFields()) {
        QuickSetCellTypeEx(f.col, f.row, UGCT_NORMALMULTILINE);
        SetCellReadOnly(f.col, f.row, false);
    }
    for (long row = kClimateRow; row < kClimateRow + 3; ++row)
        SetCellReadOnly(kClimateValueCol, row, !IsClimateEditable(row));
    // The result cells take the markup type before SetResult writes markup into them.
    QuickSetCellType(m_posResult.col, m_posResult.row, m_nMarkupType);
    for (const FieldPos& f : CompanionCells())
        QuickSetCellType(f.col, f.row, m_nMarkupType);
    SetResult();
    // SetEditMode runs BuildBlocks, which can change derived values. Storing comes after it, so
    // that those values reach the project and a changed input leads to a recalculation.
    SetEditMode(true);
    StoreDerived();
}

void CReportGridStd::InitFieldPositions()
{
    CReportGrid::InitFieldPositions();
    // A position names the row first and the column second, the reverse of the (col, row) order of
    // the grid calls: {5, 8} is row 5, column 8. The rows step by 3 because JoinFields makes each
    // of these fields three rows high.
    m_posObjectCaption = {5, 0};
    m_posObject = {5, 8};
    m_posDescription = {8, 0};
    m_posDescriptionText = {8, 8};
    m_posDescription2 = {11, 0};
    m_posDescription2Text = {11, 8};
    m_posResult = {kResultRow, kResultCol};
}

// Each part ends one column before the next begins: a climate line has its label in columns 0 to
// 12, its value in 13 to 16 and its unit in 17 to 19. The label has to touch the value, since
// valueName looks for the field's name in the cell directly left of it.
void CReportGridStd::JoinLine(long row, int labelCol, int valueCol, int unitCol, int endCol)
{
    JoinCells(labelCol, row, valueCol - 1, row);
    JoinCells(valueCol, row, unitCol - 1, row);
    JoinCells(unitCol, row, endCol, row);
    QuickSetAlignment(valueCol, row, UG_ALIGNRIGHT);
    QuickSetAlignment(unitCol, row, UG_ALIGNLEFT);
}

void CReportGridStd::JoinFields()
{
    CReportGrid::JoinFields();
    for (const FieldPos& f : {m_posObjectCaption, m_posDescription, m_posDescription2})
        JoinCells(f.col, f.row, 7, f.row + 2);
    for (const FieldPos& f : {m_posObject, m_posDescriptionText, m_posDescription2Text})
        JoinCells(f.col, f.row, kLastCol, f.row + 2);
    for (long row = kClimateRow; row < kClimateRow + 3; ++row)
        JoinLine(row, 0, kClimateValueCol, 17, 19);
    JoinCells(kMiddleCol, kClimateRow, 42, kClimateRow);
    JoinCells(kRightCol, kClimateRow, m_nRightHeadingEnd, kClimateRow);
    // Rows 53 to 55 are split into a left field (columns 25 to 43) and a companion field (44 to
    // 68); row 56 below them is one field across both.
    for (long row = kResultRow - 1; row <= kResultRow + 1; ++row) {
        JoinCells(kResultCol, row, kCompanionCol - 1, row);
        JoinCells(kCompanionCol, row, 68, row);
    }
    JoinCells(kResultCol, kResultRow + 2, 68, kResultRow + 2);
}

void CReportGridStd::SetBorders()
{
    CReportGrid::SetBorders();
    // The box is drawn with left and top lines only: the left line of kLastCol closes it on the
    // right, and the top line of row 56 is its lower edge.
    QuickSetBorder(kResultCol, kResultRow - 1, UG_BDR_LTHIN | UG_BDR_TTHIN);
    QuickSetBorder(kResultCol, kResultRow, UG_BDR_LTHIN);
    QuickSetBorder(kResultCol, kResultRow + 1, UG_BDR_LTHIN);
    for (long row = kResultRow - 1; row <= kResultRow + 1; ++row)
        QuickSetBorder(kLastCol, row, UG_BDR_LTHIN);
    QuickSetBorder(kResultCol, kResultRow + 2, UG_BDR_TTHIN);
    QuickSetBorder(kCompanionCol, kResultRow - 1, UG_BDR_TTHIN);
}

void CReportGridStd::SetupHeader()
{
    CReportGrid::SetupHeader();
    LoadFields();
    SetClimateLabels();
}

void CReportGridStd::SetLine(long row, int labelCol, const QString& sLabel, int unitCol, const QString& sUnit)
{
    QuickSetText(labelCol, row, sLabel);
    QuickSetText(unitCol, row, sUnit);
}

void CReportGridStd::LoadClimate(const CReportInfo& ri)
{
    SetTemperature(ri.m_dTemperature);
    SetBaroPressure(ri.m_dBaroPressure);
    SetHumidity(ri.m_dHumidity);
}

void CReportGridStd::StoreClimate(CReportInfo& ri)
{
    ri.m_dTemperature = GetTemperature();
    ri.m_dBaroPressure = GetBaroPressure();
    ri.m_dHumidity = GetHumidity();
}

// The heading goes into kClimateRow, so nFirstRow must lie below it; with 16 the lines take rows
// 16 to 18. The numbers themselves are not written here, only labels, units and whether the values
// can be typed.
void CReportGridStd::FillTestRoomLines(long nFirstRow, int nValueCol)
{
    using S = CReportGridStrings;
    const QString sM = QStringLiteral("m");
    QuickSetText(kMiddleCol, kClimateRow, LoadString(S::IDS_TEST_ROOM));
    SetLine(nFirstRow, kMiddleCol, LoadString(S::IDS_LENGTH), kMiddleUnitCol, sM);
    SetLine(nFirstRow + 1, kMiddleCol, LoadString(S::IDS_WIDTH), kMiddleUnitCol, sM);
    SetLine(nFirstRow + 2, kMiddleCol, LoadString(S::IDS_HEIGHT), kMiddleUnitCol, sM);
    for (long row = nFirstRow; row <= nFirstRow + 2; ++row)
        SetValueEditable(nValueCol, row, true);
}

void CReportGridStd::SetClimateLabels()
{
    using S = CReportGridStrings;
    SetLine(kClimateRow, 0, LoadString(S::IDS_PRESSURE), 17, QStringLiteral("kPa"));
    SetLine(kClimateRow + 1, 0, LoadString(S::IDS_TEMPERATURE), 17, QStringLiteral("°C"));
    SetLine(kClimateRow + 2, 0, LoadString(S::IDS_HUMIDITY), 17, QStringLiteral("%"));
}

// An override that returns false for a row makes OnSetup lock that value, and colorFields then
// leaves it white, because it asks the cell and not this method.
bool CReportGridStd::IsClimateEditable(long) const { return true; }

QList<CReportGrid::FieldPos> CReportGridStd::CompanionCells() const
{
    return {{kResultRow, kCompanionCol}, {kResultRow + 1, kCompanionCol}};
}

// The positions are filled by InitFieldPositions, which has to run first. OnSetup, IsEditableField
// and colorFields all use this list, so a field added here becomes multiline, editable and
// coloured together.
QList<CReportGrid::FieldPos> CReportGridStd::textFields() const
{
    return {m_posObjectCaption, m_posObject,       m_posDescription,
            m_posDescriptionText, m_posDescription2, m_posDescription2Text};
}

// ---- refresh -------------------------------------------------------------------

void CReportGridStd::FillTable()
{
    CReportGrid::FillTable();
    // The view loads the fields before it takes the copy: what depends on the copy
    // (shape, direct input, free field) is laid out again here.
    UpdateFromCopy();
    // BuildBlocks calculates from the numbers in the cells, so they are loaded first. StoreDerived
    // comes last to pick up what the blocks derived.
    LoadFields();
    BuildBlocks();
    colorFields(m_bEditMode);
    StoreDerived();
}

void CReportGridStd::StoreDerived()
{
    // This has to be a copy: StoreFields changes the report information, and a reference would
    // compare the new values with themselves. Without a document the fields are still stored, but
    // no recalculation is requested.
    const CReportInfo before = ProjectInfo();
    StoreFields();
    if (GetDocument() && !sameValues(before, ProjectInfo()))
        scheduleRecalc();
}

void CReportGridStd::scheduleRecalc()
{
    // Several changes within one event share a single recalculation.
    if (m_bRecalcPending)
        return;
    m_bRecalcPending = true;
    // With this object as the timer's context, the call is dropped if the form is destroyed before
    // the event loop gets to it. The flag is cleared before RecalcProject, so a change made during
    // the recalculation can request another one.
    QTimer::singleShot(0, this, [this] {
        m_bRecalcPending = false;
        RecalcProject();
    });
}

// ---- fields --------------------------------------------------------------------

void CReportGridStd::LoadFields()
{
    CReportGrid::LoadFields();
    const CReportInfo& ri = ProjectInfo();
    SetDescription(ri.m_sDescription);
    SetDescriptionText(ri.m_sDescriptionText);
    SetDescription2(ri.m_sDescription2);
    SetDescription2Text(ri.m_sDescription2Text);
    SetObject(ri.m_sObject);
    SetObjectText(ri.m_sObjectText);
    LoadValues();
}

void CReportGridStd::StoreFields()
{
    // Whatever the cells hold replaces the stored texts and values, an empty cell included, so the
    // fields must have been loaded before this runs.
    CReportGrid::StoreFields();
    CReportInfo& ri = *EditProjectInfo();
    ri.m_sDescription = GetDescription();
    ri.m_sDescriptionText = GetDescriptionText();
    ri.m_sDescription2 = GetDescription2();
    ri.m_sDescription2Text = GetDescription2Text();
    ri.m_sObject = GetObject();
    ri.m_sObjectText = GetObjectText();
    StoreValues();
}

bool CReportGridStd::IsEditableField(int col, long row) const
{
    return CReportGrid::IsEditableField(col, row) || IsCell(textFields(), col, row);
}

bool CReportGridStd::IsCell(const QList<FieldPos>& cells, int col, long row) const
{
    for (const FieldPos& f : cells)
        if (f.Is(col, row))
            return true;
    return false;
}

bool CReportGridStd::IsClimateValue(int col, long row) const
{
    return col == kClimateValueCol && row >= kClimateRow && row < kClimateRow + 3;
}

void CReportGridStd::SetEditMode(bool bEdit)
{
    // The mode is set before the blocks are built because SetValueEditable reads it to choose the
    // colour. Leaving edit mode builds nothing: it only removes the grey, and the cells keep their
    // read-only flags.
    m_bEditMode = bEdit;
    CReportGrid::SetEditMode(bEdit);
    // The builders recompute the derived values and set which values can be typed.
    if (bEdit)
        BuildBlocks();
    colorFields(bEdit);
}

void CReportGridStd::colorFields(bool bEdit)
{
    for (const FieldPos& f : textFields())
        SetFieldColor(f.col, f.row, bEdit);
    QList<FieldPos> values = ValueCells();
    for (long row = kClimateRow; row < kClimateRow + 3; ++row)
        values.append({row, kClimateValueCol});
    // Grey only where the user can type; computed values stay white.
    for (const FieldPos& f : values) {
        // The flag comes from OnSetup and BuildBlocks, so colouring has to follow them, as it does
        // in SetEditMode and FillTable.
        CUGCell cell;
        GetCellIndirect(f.col, f.row, &cell);
        SetFieldColor(f.col, f.row, bEdit && !cell.GetReadOnly());
    }
}

void CReportGridStd::OnFieldLeft(int col, long row)
{
    CReportGrid::OnFieldLeft(col, row);
    // Unlike StoreDerived, this recalculates without comparing old and new values. Fields of a
    // standard's own blocks are left to the derived class's override.
    if (IsClimateValue(col, row)) {
        StoreFields();
        RecalcProject();
    }
}

// The setters without "Text" in their name write the caption cell on the left, those with it the
// wide cell beside it.
void CReportGridStd::SetDescription(const QString& s) { QuickSetText(m_posDescription.col, m_posDescription.row, s); }
void CReportGridStd::SetDescriptionText(const QString& s)
{
    QuickSetText(m_posDescriptionText.col, m_posDescriptionText.row, s);
}
void CReportGridStd::SetDescription2(const QString& s)
{
    QuickSetText(m_posDescription2.col, m_posDescription2.row, s);
}
void CReportGridStd::SetDescription2Text(const QString& s)
{
    QuickSetText(m_posDescription2Text.col, m_posDescription2Text.row, s);
}
// m_posObject is the text cell; the caption has its own position, so SetObject does not write to
// m_posObject.
void CReportGridStd::SetObject(const QString& s) { QuickSetText(m_posObjectCaption.col, m_posObjectCaption.row, s); }
void CReportGridStd::SetObjectText(const QString& s) { QuickSetText(m_posObject.col, m_posObject.row, s); }

QString CReportGridStd::GetDescription() const { return QuickGetText(m_posDescription.col, m_posDescription.row); }
QString CReportGridStd::GetDescriptionText() const
{
    return QuickGetText(m_posDescriptionText.col, m_posDescriptionText.row);
}
QString CReportGridStd::GetDescription2() const { return QuickGetText(m_posDescription2.col, m_posDescription2.row); }
QString CReportGridStd::GetDescription2Text() const
{
    return QuickGetText(m_posDescription2Text.col, m_posDescription2Text.row);
}
QString CReportGridStd::GetObject() const { return QuickGetText(m_posObjectCaption.col, m_posObjectCaption.row); }
QString CReportGridStd::GetObjectText() const { return QuickGetText(m_posObject.col, m_posObject.row); }

// ---- result --------------------------------------------------------------------

QString CReportGridStd::ResultValueText() const { return CResultText::LevelA(Calc().m_dLWA, ExactRating()); }

void CReportGridStd::SetResultLine(const QString& sValue)
{
    // The field beside the companion cells is narrow: the line takes the largest font
    // that shows it whole.
    SetMarkupCell(m_posResult.col, m_posResult.row,
                  FormGrid::FittedResultLine(*this, m_posResult.col, m_posResult.row,
                                             LoadString(CReportGridStrings::IDS_LWA) + QChar(' ') + sValue
                                                 + QStringLiteral(" dB")),
                  UG_ALIGNLEFT | UG_ALIGNVCENTER);
}

void CReportGridStd::SetResult()
{
    SetResultLine(ResultValueText());
    SetTotalRemark();
}

void CReportGridStd::SetTotalRemark()
{
    const CVantoraDoc* doc = GetDocument();
    // Without a document the remark is empty, just as for a whole result.
    const QString sRemark = doc ? CResultGaps(*doc).TotalRemark() : QString();
    const long row = TotalRemarkRow();
    // Writing the empty text clears a remark left by an earlier result.
    if (sRemark.isEmpty()) {
        QuickSetText(kResultCol, row, QString());
        return;
    }
    // Measured in the markup type it is drawn with, in the largest font that shows it whole.
    QuickSetCellType(kResultCol, row, m_nMarkupType);
    SetMarkupCell(kResultCol, row, FormGrid::FittedLine(*this, kResultCol, row, sRemark, 400, 12, 8),
                  UG_ALIGNLEFT | UG_ALIGNVCENTER);
}
