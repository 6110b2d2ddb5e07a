// The dialog's handlers: Apply, the scale lists, autoscale, graph and line type.
#include "analysis/reports/comparison/CMultiplotSetupDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "analysis/model/document/CPowerDataList.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/reports/comparison/CMultiplotScaleLists.h"
#include "analysis/reports/comparison/CMultiplotSetupGrid.h"

// The radio buttons, the other controls and the curve table are read into the members before the
// document is checked, so without a document the dialog still takes over the current choices and
// nothing else happens. Recalc comes last, when every field of the document and its curves already
// has its new value.
void CMultiplotSetupDlg::OnApply()
{
    m_nMultiplotGraphType = GetRadio(IDC_REVERBERATION)->isChecked() ? 1 : 0;
    m_nMultiplotLineType = GetRadio(IDC_PATTERN)->isChecked() ? 1 : 0;
    DoDataExchange(true);
    StoreGrid();
    CVantoraDoc* doc = m_pDoc;
    if (!doc)
        return;
    doc->m_nGraphType = m_nMultiplotGraphType;
    doc->m_nLineType = m_nMultiplotLineType;
    doc->m_dRange = m_dMultiplotRange;
    doc->m_dMax = m_dMultiplotMax;
    doc->m_ReportInfo.m_sQuantity = m_sAxisTitle;
    doc->m_ReportInfo.m_sMethodTitle = m_sGraphTitle;
    doc->m_bAutoScale = m_bMultiplotAutoScale;
    int k = 0;
    // Curves are matched to the table by position. A shorter list leaves the remaining choices
    // unused, and the test against kCurves keeps k inside the arrays when the list is longer.
    for (QPowerData& curve : *doc->GetList(CVantoraDoc::LIST_MULTIPLOT)) {
        if (k >= kCurves)
            break;
        curve.m_nLineColor = m_aLineColor[k];
        curve.m_nLineStyle = m_aLineStyle[k];
        curve.m_nLineWidth = m_aLineSize[k];
        ++k;
    }
    doc->Recalc(CVantoraDoc::HINT_ALL);
}

void CMultiplotSetupDlg::UpdateScaleLists()
{
    m_pMax->setEnabled(!m_bMultiplotAutoScale);
    m_pRange->setEnabled(!m_bMultiplotAutoScale);
    if (m_bMultiplotAutoScale)
        return;
    // Build gets the addresses of both values, so it can change the members as well as return the
    // entries and selections. With autoscale on this point is not reached, and the disabled lists
    // keep their old entries.
    const CMultiplotScaleLists::Lists lists =
        CMultiplotScaleLists::Build(m_nMultiplotGraphType, &m_dMultiplotMax, &m_dMultiplotRange);
    m_pMax->clear();
    m_pMax->addItems(lists.maxItems);
    m_pMax->setCurrentIndex(lists.maxSel);
    m_pRange->clear();
    m_pRange->addItems(lists.rangeItems);
    m_pRange->setCurrentIndex(lists.rangeSel);
}

// Text that is not a number, empty text included, leaves the value alone. Both lists are then
// rebuilt, since Build works from maximum and range together.
void CMultiplotSetupDlg::ChooseFromList(QComboBox* pList, double* pValue)
{
    bool ok = false;
    const double value = pList->currentText().toDouble(&ok);
    if (ok)
        *pValue = value;
    UpdateScaleLists();
}

void CMultiplotSetupDlg::OnSelchangeMax() { ChooseFromList(m_pMax, &m_dMultiplotMax); }

void CMultiplotSetupDlg::OnSelchangeRange() { ChooseFromList(m_pRange, &m_dMultiplotRange); }

void CMultiplotSetupDlg::OnAutoscale()
{
    m_bMultiplotAutoScale = !m_bMultiplotAutoScale;
    m_pAutoscale->setChecked(m_bMultiplotAutoScale);
    UpdateScaleLists();
}

void CMultiplotSetupDlg::OnLevel()
{
    m_nMultiplotGraphType = 0;
    GetRadio(IDC_LEVEL)->setChecked(true);
    UpdateScaleLists();
}

void CMultiplotSetupDlg::OnReverberation()
{
    m_nMultiplotGraphType = 1;
    GetRadio(IDC_REVERBERATION)->setChecked(true);
    UpdateScaleLists();
}

void CMultiplotSetupDlg::OnThickness()
{
    m_nMultiplotLineType = 0;
    GetRadio(IDC_THICKNESS)->setChecked(true);
    // LoadGridLines follows the dialog's line type, so that is set first; the grid's own type must
    // be set before ShowLineSettings, which picks its array by it.
    LoadGridLines();
    m_pGrid->m_nMultiplotLineType = 0;
    m_pGrid->ShowLineSettings();
}

void CMultiplotSetupDlg::OnPattern()
{
    m_nMultiplotLineType = 1;
    GetRadio(IDC_PATTERN)->setChecked(true);
    LoadGridLines();
    m_pGrid->m_nMultiplotLineType = 1;
    m_pGrid->ShowLineSettings();
}
