/*
 * Gives the form sheets their common behaviour: finding the project, preparing the sheet, starting
 * edits and writing cells. A derived form calls BeginSetup before it fills its fields, as this
 * copies the report information, has the form place its fields and sets up the grid. Project and
 * application may both be absent; defaults then stand in.
 */
#include "analysis/reports/CFormGrid.h"

#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/tables/ITabGridHost.h"

CFormGrid::CFormGrid(QWidget* parent) : CUGCtrl(parent) {}

CFormGrid::~CFormGrid() = default;

CVantoraDoc* CFormGrid::GetDocument() const
{
    if (m_pDoc)
        return m_pDoc;
    return GetHostDocument(this);
}

void CFormGrid::BeginSetup(const FormGrid::SheetLayout& layout)
{
    // Without a project the copy keeps what it held before.
    if (const CVantoraDoc* doc = GetDocument())
        m_ReportInfo = doc->m_ReportInfo;
    InitFieldPositions();
    EnableMenu(1);
    SetCancelMode(0);
    m_nDefFont = FormGrid::SetupSheet(*this, layout, Settings().m_PageSetup_Result);
}

void CFormGrid::SetCellReadOnly(int col, long row, bool bReadOnly)
{
    // Reads the whole cell and writes it back, so that its text and other properties survive the
    // change.
    CUGCell cell;
    GetCell(col, row, &cell);
    cell.SetReadOnly(bReadOnly ? 1 : 0);
    SetCell(col, row, &cell);
}

void CFormGrid::OnDClicked(int, long, QRect*, QPoint*, int) { StartEdit(); }

void CFormGrid::OnCharDown(unsigned int* vcKey, int) { FormGrid::StartEditOnChar(*this, vcKey); }

int CFormGrid::OnMenuStart(int, long, int)
{
    FormGrid::PostContextMenu(*this);
    return 1;
}

bool CFormGrid::PasteClipboard()
{
    QString sText;
    if (CopyFromClipBoard(&sText) != UG_SUCCESS)
        return false;
    PasteText(sText);
    return true;
}

const CAppSettings& CFormGrid::Settings() const
{
    // Static, because a reference to it is returned and must stay valid after the call.
    static const CAppSettings defaults;
    const IAppContext* app = GetAppContext();
    return app ? app->GetSettings() : defaults;
}

bool CFormGrid::BgnCorrection() const { return Settings().m_bBgnCorrection; }

bool CFormGrid::ExactRating() const { return Settings().m_bExactRating; }

const CCalc& CFormGrid::Calc() const
{
    static const CCalc none;
    const CVantoraDoc* doc = GetDocument();
    return doc ? doc->m_Calc : none;
}

void CFormGrid::SetProjectModified()
{
    // Document and application keep separate modified states, and each is set even if the other is
    // absent.
    if (CVantoraDoc* doc = GetDocument())
        doc->SetModifiedFlag(true);
    if (IAppContext* app = GetAppContext())
        app->SetProjectModified();
}

void CFormGrid::SetTextCell(int col, long row, const QString& sText, short nAlign)
{
    QuickSetText(col, row, sText);
    // 0 leaves the alignment of the cell as it is.
    if (nAlign)
        QuickSetAlignment(col, row, nAlign);
}

void CFormGrid::SetMarkupCell(int col, long row, const QString& sText, short nAlign)
{
    // m_nMarkupType is not assigned in this class; the form must have set it before it writes
    // markup.
    QuickSetCellType(col, row, m_nMarkupType);
    SetTextCell(col, row, sText, nAlign);
}
