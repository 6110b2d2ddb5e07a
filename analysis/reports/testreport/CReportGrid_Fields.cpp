// The editable fields of the test report: texts from the project and the application,
// back into them, and their colours.
#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/reports/testreport/CReportGrid.h"

// The setters change only the cell; the project and the settings get the text when StoreFields
// reads the cells back.
void CReportGrid::SetClient(const QString& s) { QuickSetText(m_posClient.col, m_posClient.row, s); }
void CReportGrid::SetTestDate(const QString& s) { QuickSetText(m_posTestDate.col, m_posTestDate.row, s); }
void CReportGrid::SetFirm(const QString& s) { QuickSetText(m_posFirm.col, m_posFirm.row, s); }
void CReportGrid::SetNoOfRep(const QString& s) { QuickSetText(m_posNoOfRep.col, m_posNoOfRep.row, s); }
void CReportGrid::SetAuxField(const QString& s) { QuickSetText(m_posAuxField.col, m_posAuxField.row, s); }
void CReportGrid::SetDate(const QString& s) { QuickSetText(m_posDate.col, m_posDate.row, s); }
void CReportGrid::SetSignature(const QString& s) { QuickSetText(m_posSignature.col, m_posSignature.row, s); }

// These read the cell, so text still being typed is missing until OnEditFinish has put it there.
QString CReportGrid::GetClient() const { return QuickGetText(m_posClient.col, m_posClient.row); }
QString CReportGrid::GetTestDate() const { return QuickGetText(m_posTestDate.col, m_posTestDate.row); }
QString CReportGrid::GetFirm() const { return QuickGetText(m_posFirm.col, m_posFirm.row); }
QString CReportGrid::GetNoOfRep() const { return QuickGetText(m_posNoOfRep.col, m_posNoOfRep.row); }
QString CReportGrid::GetAuxField() const { return QuickGetText(m_posAuxField.col, m_posAuxField.row); }
QString CReportGrid::GetDate() const { return QuickGetText(m_posDate.col, m_posDate.row); }
QString CReportGrid::GetSignature() const { return QuickGetText(m_posSignature.col, m_posSignature.row); }

// Overwrites all seven cells, so cell text that must survive has to go through StoreFields first.
void CReportGrid::LoadFields()
{
    const CReportInfo& ri = ProjectInfo();
    SetClient(ri.m_sClient);
    SetTestDate(ri.m_sTestDate);
    SetFirm(Settings().m_sFirm);
    SetNoOfRep(ri.m_sNoOfRep);
    SetAuxField(ri.m_sAuxField);
    SetDate(ri.m_sDate);
    SetSignature(ri.m_sSignature);
}

// Copies all seven fields, whichever one was edited, so the cells must be filled by LoadFields
// beforehand or blank cells would replace the project's texts. It sets no modified flag itself:
// OnEditFinish does that, and only when the text differs.
void CReportGrid::StoreFields()
{
    CReportInfo& ri = *EditProjectInfo();
    ri.m_sClient = GetClient();
    ri.m_sDate = GetDate();
    // The company belongs to the application: every report shows the same one.
    if (CAppSettings* settings = EditSettings())
        settings->m_sFirm = GetFirm();
    ri.m_sNoOfRep = GetNoOfRep();
    ri.m_sAuxField = GetAuxField();
    ri.m_sSignature = GetSignature();
    ri.m_sTestDate = GetTestDate();
}

// Paste permission and field colour both follow this list. A field added here also needs its line
// in LoadFields and StoreFields, or its text is neither shown nor kept.
QList<CReportGrid::FieldPos> CReportGrid::BaseFields() const
{
    return {m_posClient, m_posTestDate, m_posFirm, m_posNoOfRep, m_posAuxField, m_posDate, m_posSignature};
}

// Compares with the field positions as they stand; PasteText therefore maps a joined cell to its
// start cell before asking.
bool CReportGrid::IsEditableField(int col, long row) const
{
    for (const FieldPos& f : BaseFields())
        if (f.Is(col, row))
            return true;
    return false;
}

void CReportGrid::SetFieldColor(int col, long row, bool bEdit)
{
    QuickSetBackColor(col, row, bEdit ? kEditColor : kPrintColor);
}

// Switches the background colours only: IsEditableField gives the same answer in both modes.
void CReportGrid::SetEditMode(bool bEdit)
{
    for (const FieldPos& f : BaseFields())
        SetFieldColor(f.col, f.row, bEdit);
}

