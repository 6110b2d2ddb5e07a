/*
 * Builds the three wizard pages and carries the answers between them and a CReportInfo. Load fills
 * the pages' m_values before the wizard runs, onPageShown activates each page as it appears, and
 * Store copies the values out at the end. The values live in the pages, and a later page reads an
 * earlier one's through a reference.
 */
#include "analysis/app/wizard/CNewProjectSheet.h"

#include <QLineEdit>

#include "analysis/app/wizard/CGeometryPage.h"
#include "analysis/app/wizard/CStandardPage.h"
#include "analysis/app/wizard/CSurfacePage.h"
#include "analysis/model/document/CReportInfo.h"
#include "platform/framework/gui/CDialogUnits.h"

CNewProjectSheet::CNewProjectSheet(QWidget* pParent) : QWizard(pParent)
{
    setWindowTitle(QString());
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    // With this option off, Back calls cleanupPage, which the geometry page uses to save its
    // fields.
    setOption(QWizard::IndependentPages, false);
    // The order is fixed: each page is given the values of those made before it.
    m_pStandard = new CStandardPage(this);
    m_pSurface = new CSurfacePage(m_pStandard->m_values, this);
    m_pGeometry = new CGeometryPage(m_pStandard->m_values, m_pSurface->m_values, this);
    setPage(pageStandard, m_pStandard);
    setPage(pageSurface, m_pSurface);
    setPage(pageGeometry, m_pGeometry);
    // Each page is 300 x 250 dialog units.
    for (QWizardPage* page : {static_cast<QWizardPage*>(m_pStandard), static_cast<QWizardPage*>(m_pSurface),
                              static_cast<QWizardPage*>(m_pGeometry)})
        page->setMinimumSize(CDialogUnits::ToPixels(page->font(), 300, 250));
    setStartId(pageStandard);
    connect(this, &QWizard::currentIdChanged, this, &CNewProjectSheet::onPageShown);
}

void CNewProjectSheet::onPageShown(int nId)
{
    switch (nId) {
    case pageStandard: m_pStandard->Activate(); break;
    case pageSurface: m_pSurface->Activate(); break;
    case pageGeometry: m_pGeometry->Activate(); break;
    default: break;
    }
    // The field a page opens in takes what is typed in place of its text, as a field
    // reached with Tab does; else typing 0.30 into "1.00" is refused key by key.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()))
        edit->selectAll();
}

// Before the wizard is first shown currentId is -1, so nothing is activated here and onPageShown
// brings up the first page later.
void CNewProjectSheet::Load(const CReportInfo& info, bool bAddToProjects)
{
    CStandardPageValues& s = m_pStandard->m_values;
    s.m_nStandard = info.m_nStandard;
    s.m_range.m_nFilter = info.m_nFilter;
    s.m_range.m_nLower = info.m_nLowerFreq;
    s.m_range.m_nUpper = info.m_nUpperFreq;
    s.m_nEnvCorrType = info.m_nEnvCorrType;
    s.m_bAddToProjects = bAddToProjects;

    m_pSurface->m_values.m_nShape = info.m_nShape;

    CGeometryPageValues& g = m_pGeometry->m_values;
    g.SetGeometry(info.Geometry());
    // Set as a plain member: SetDirectInput(false) would recompute d0 and the dimensions just
    // loaded.
    g.m_bDirectInput = info.m_bDirectInput;
    g.m_nShape = info.m_nShape;

    // The first page is shown again with the new values.
    if (currentId() == pageStandard)
        m_pStandard->Activate();
}

// Reads m_values, not the widgets, so it also works for pages never shown. pAddToProjects may be
// null.
void CNewProjectSheet::Store(CReportInfo& info, bool* pAddToProjects) const
{
    const CStandardPageValues& s = m_pStandard->m_values;
    info.m_nStandard = s.m_nStandard;
    info.m_nFilter = s.m_range.m_nFilter;
    info.m_nLowerFreq = s.m_range.m_nLower;
    info.m_nUpperFreq = s.m_range.m_nUpper;
    info.m_nEnvCorrType = s.m_nEnvCorrType;
    if (pAddToProjects)
        *pAddToProjects = s.m_bAddToProjects;

    info.m_nShape = m_pSurface->m_values.m_nShape;

    const CGeometryPageValues& g = m_pGeometry->m_values;
    info.SetGeometry(g.Geometry());
    info.m_bDirectInput = g.m_bDirectInput;
}
