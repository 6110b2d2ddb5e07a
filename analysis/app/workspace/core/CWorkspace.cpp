/*
 * Sets up and empties the workspace, and adds or removes single projects. Closing passes through
 * the save prompt before Reset discards anything, while Reset itself asks nothing. Removing a
 * project only queues its member file and marks the workspace modified, so the disk stays
 * unchanged until a save.
 */
#include "analysis/app/workspace/core/CWorkspace.h"

#include "analysis/app/workspace/core/IWorkspaceHost.h"
#include "analysis/app/workspace/core/WorkspaceStrings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ValueLimits.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

CWorkspace::CWorkspace(IWorkspaceHost& host, IProjectFrameFactory* pFrames) : m_host(host), m_Projects(pFrames)
{
    // Both registrations come before Untitled, which loads its text from the string table.
    RegisterWorkspaceStrings();
    CVantoraDoc::RegisterStrings();
    m_sProjectTitle = Untitled();
}

CWorkspace::~CWorkspace() { m_Projects.CloseAll(); }

QString CWorkspace::Untitled() { return LoadString(AFX_IDS_UNTITLED); }

void CWorkspace::ForgetFile()
{
    m_sProjectPath.clear();
    m_sProjectTitle = Untitled();
    m_aMemberSuffixes.clear();
    m_aRemovedMembers.clear();
    m_bProjectModified = false;
}

void CWorkspace::Reset()
{
    m_Projects.CloseAll();
    m_host.ClearTree();
    m_sProjectPath.clear();
    m_aMemberSuffixes.clear();
    m_aRemovedMembers.clear();
    // Their m_pNext pointers name documents that CloseAll has just destroyed.
    m_aKeptMembers.clear();
    m_Watch.Forget();
    m_sProjectTitle = Untitled();
    CVantoraDoc::SetProjectCounter(0);
    m_bProjectModified = false;
}

bool CWorkspace::Close()
{
    if (!SaveModified())
        return false;
    Reset();
    return true;
}

void CWorkspace::RemoveProject(CVantoraDoc* pDoc)
{
    if (!m_Projects.Contains(pDoc))
        return;
    // The member's name is built from the project's number, so it is queued while the document
    // still exists.
    if (!m_sProjectPath.isEmpty())
        m_aRemovedMembers.append(CVantoraDoc::MemberFileName(m_sProjectPath, pDoc->m_nProjectNo));
    // Kept members before it stay before the project that followed it.
    const QList<CVantoraDoc*> docs = m_Projects.Documents();
    // With projects 1, 3 and 5 and a kept .002 before 3, removing 3 points .002 at 5, and the next
    // list reads .001, .002, .005. Removing the last project gives nullptr, which places them at
    // the end.
    const qsizetype i = docs.indexOf(pDoc);
    const CVantoraDoc* pNext = i + 1 < docs.size() ? docs[i + 1] : nullptr;
    for (CKeptMember& kept : m_aKeptMembers)
        if (kept.m_pNext == pDoc)
            kept.m_pNext = pNext;
    m_Projects.Close(pDoc);
    m_bProjectModified = true;
}

CVantoraDoc* CWorkspace::CreateProject(const CReportInfo& info)
{
    auto pNew = std::make_unique<CVantoraDoc>();
    pNew->OnNewDocument();
    pNew->SetTitle(Untitled());
    CVantoraDoc* pDoc = m_Projects.Add(std::move(pNew));
    pDoc->m_ReportInfo = info;
    pDoc->m_pTree = m_host.GetWorkspaceTree();
    pDoc->NewProject();
    pDoc->Recalc(CVantoraDoc::HINT_ALL);
    return pDoc;
}

// The next project gets nCounter + 1, so a counter one below the limit still passes and that
// project takes the highest number itself.
bool CWorkspace::ProjectNumberLeft(DWORD nCounter, const QString& sProjectFile) const
{
    // A project numbered beyond the highest would be written into a member that never
    // opens again: the workspace takes no more projects.
    if (nCounter < DWORD(ValueLimits::kHighestProjectNo))
        return true;
    AfxMessageBox(CStringTable::Format(IDS_NO_PROJECT_NUMBER_LEFT, sProjectFile.isEmpty() ? Untitled() : sProjectFile),
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
}
