// File > New: the wizard's answers become the report defaults, and a project starts
// from them. In an unattended job the defaults are taken as the job wrote them.
#include "analysis/app/shell/application/AppStrings.h"
#include "analysis/app/wizard/CReportTexts.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/app/wizard/INewProjectWizard.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/BandTable.h"

namespace {
// The values the wizard's pages show and change.
void copyWizardValues(const CReportInfo& from, CReportInfo& to)
{
    to.m_nStandard = from.m_nStandard;
    to.m_nFilter = from.m_nFilter;
    to.m_nLowerFreq = from.m_nLowerFreq;
    to.m_nUpperFreq = from.m_nUpperFreq;
    to.m_nEnvCorrType = from.m_nEnvCorrType;
    to.m_nShape = from.m_nShape;
    to.SetGeometry(from.Geometry());
    to.m_bDirectInput = from.m_bDirectInput;
}

// True when either the standard or the chosen environmental correction relies on a reference
// source, so one of the two is enough.
bool needsRefSource(const CReportInfo& info)
{
    return StandardCode::HasReferenceSource(info.m_nStandard) || info.m_nEnvCorrType == EnvCorrMethod::ReferenceSource;
}
} // namespace

// Settles the report defaults first, because CReportTexts::Apply and CreateProject work after
// them. In a job no wizard runs and bAddToProjects stays true, so the workspace is not reset.
void CVantoraApp::OnFileNew()
{
    bool bAddToProjects = true;
    if (m_sAutoFile.isEmpty()) {
        if (!m_pWizard)
            return;
        // The wizard edits a copy, so a cancelled run or a refused project number leaves
        // m_ReportInfo as it was.
        CReportInfo values = m_ReportInfo;
        if (!m_pWizard->Run(values, &bAddToProjects))
            return;
        if (bAddToProjects && !m_Workspace.ProjectNumberLeft(CVantoraDoc::GetProjectCounter(), m_Workspace.ProjectPath()))
            return;
        copyWizardValues(values, m_ReportInfo);
    }

    if (needsRefSource(m_ReportInfo) && m_ReportInfo.m_nLowerFreq <= m_ReportInfo.m_nUpperFreq) {
        const int nFilter = BandScale::FilterOf(m_ReportInfo.m_nFilter);
        // A reference, not a copy: what the editor changes goes straight into the application's
        // settings for that band scale.
        QSpectrum& ref = nFilter == QSpectrum::FILTER_THIRD ? m_Settings.m_specCalRefSource : m_Settings.m_specCalRefSourceOct;
        for (int band = m_ReportInfo.m_nLowerFreq; band <= m_ReportInfo.m_nUpperFreq; ++band) {
            // A negative level counts as missing. With valid bands 5 to 8 and levels 70, -1, -1,
            // 72, band 6 brings the message and the break ends the search, so the user is told
            // once and edits the whole range.
            if (!BandTable::IsValidBand(band, nFilter) || ref.GetSpecLine(band) >= 0.0)
                continue;
            AfxMessageBox(IDS_REFSOURCE_MISSING, MB_OK | MB_ICONINFORMATION);
            // A job has nobody to fill in the editor.
            if (m_pWizard && m_sAutoFile.isEmpty())
                m_pWizard->EditSpectrum(ref, LoadString(IDS_CAL_REF_SOURCE), LoadString(IDS_REFSOURCE_EDIT_TITLE),
                                        m_ReportInfo.m_nLowerFreq, m_ReportInfo.m_nUpperFreq);
            break;
        }
    }

    CReportTexts::Apply(m_ReportInfo);
    if (!bAddToProjects) {
        if (!SaveModified())
            return;
        ResetWorkspace();
    }
    CVantoraDoc* pDoc = CreateProject();
    // The title is added only while the caption is the bare program name; later projects find it
    // extended and leave it.
    if (m_sCaption == QLatin1String(kAppName))
        SetCaption(QString::fromLatin1(kAppName) + QStringLiteral(" - ") + pDoc->GetTitle());
    pDoc->m_ReportInfo.m_sTemplate += QLatin1Char('x');
}
