// Opening a project file in place of the workspace, and importing one into it.
#include <QFileInfo>

#include "analysis/app/shell/AppStrings.h"
#include "analysis/app/shell/CVantoraApp.h"
#include "analysis/app/workspace/IWorkspaceFrame.h"
#include "analysis/model/CVantoraDoc.h"
#include "analysis/model/IFileDialogs.h"
#include "platform/framework/CPathName.h"
#include "platform/framework/CStringTable.h"

namespace {
// An empty path stays empty, which the callers take as nothing to open; other paths become
// absolute so that they can be compared with m_sProjectPath.
QString absolutePath(const QString& sPath) { return sPath.isEmpty() ? sPath : QFileInfo(sPath).absoluteFilePath(); }
} // namespace

// CPathName::Resolve is asked only when nothing exists at sPath. If it finds nothing either, the
// original path is still tried. A null result means the document could not be opened.
std::unique_ptr<CVantoraDoc> CVantoraApp::openMember(const QString& sPath) const
{
    QString sFound = sPath;
    if (!QFileInfo::exists(sFound)) {
        const QString sResolved = CPathName::Resolve(sPath);
        if (!sResolved.isEmpty())
            sFound = sResolved;
    }
    auto pDoc = std::make_unique<CVantoraDoc>();
    if (!pDoc->OnOpenDocument(sFound))
        return nullptr;
    pDoc->SetPathName(sFound);
    return pDoc;
}

void CVantoraApp::joinWorkspace(CVantoraDoc* pDoc, const QString& sTitle)
{
    // Tree and title are set first, so they are in place when the document enters the workspace.
    pDoc->m_pTree = tree();
    pDoc->SetTitle(sTitle);
    pDoc->AddToWorkspace();
    pDoc->Recalc(CVantoraDoc::HINT_ALL);
}

bool CVantoraApp::OpenDocumentFile(const QString& sPath) { return openWorkspace(sPath) == openDone; }

// All the early returns come before CloseAll, so the same path, a refused save or an unreadable
// index leaves the open projects in place. The distinct results let OnOpenRecentFile tell these
// cases apart.
CVantoraApp::OpenResult CVantoraApp::openWorkspace(const QString& sPath)
{
    const QString sFile = absolutePath(sPath);
    if (sFile.isEmpty() || sFile == m_sProjectPath)
        return openSamePath;
    if (!SaveModified())
        return openRefused;
    if (!readIndex(sFile))
        return openUnreadable;

    m_Projects.CloseAll();
    m_aRemovedMembers.clear();
    if (m_pFrame)
        m_pFrame->ClearTree();
    // A member that cannot be opened is skipped and the rest still load.
    for (const QString& suffix : std::as_const(m_aMemberSuffixes)) {
        std::unique_ptr<CVantoraDoc> pDoc = openMember(sFile + suffix);
        if (!pDoc)
            continue;
        // Two members of one number would be saved into the same member file.
        if (m_Projects.FindNumber(pDoc->m_nProjectNo)) {
            // With the counter at 7, the second member of a number becomes 8 and the counter moves
            // to 8.
            const DWORD nNumber = CVantoraDoc::GetProjectCounter() + 1;
            CVantoraDoc::SetProjectCounter(nNumber);
            pDoc->m_nProjectNo = int(nNumber);
        }
        m_Projects.Add(std::move(pDoc));
    }
    // A loop of its own, so that all members are loaded and numbered before the first one joins
    // the tree.
    for (CVantoraDoc* pDoc : m_Projects.Documents())
        joinWorkspace(pDoc, m_sProjectTitle);
    SetCaption(QString::fromLatin1(kAppName) + QStringLiteral(" - ") + m_sProjectTitle);
    m_bProjectModified = false;
    return openDone;
}

void CVantoraApp::ImportProjectFile(const QString& sPath)
{
    const QString sFile = absolutePath(sPath);
    if (sFile.isEmpty() || sFile == m_sProjectPath)
        return;
    // Reading the other index replaces the workspace's path, title and suffixes, so they are kept
    // here and put back after the import.
    const QString sKeptPath = m_sProjectPath;
    const QString sKeptTitle = m_sProjectTitle;
    const QStringList aKeptSuffixes = m_aMemberSuffixes;
    // Starts from the larger of the counter and the highest number in use: a counter of 3 and an
    // open project 5 make the first import 6.
    DWORD nCounter = CVantoraDoc::GetProjectCounter();
    for (CVantoraDoc* pDoc : m_Projects.Documents())
        nCounter = std::max(nCounter, DWORD(pDoc->m_nProjectNo));

    if (!readIndex(sFile))
        return;
    const QStringList aSuffixes = m_aMemberSuffixes;
    for (const QString& suffix : aSuffixes) {
        // Unlike openWorkspace, the import ends at the first member that cannot be opened; those
        // already joined stay.
        std::unique_ptr<CVantoraDoc> pDoc = openMember(sFile + suffix);
        if (!pDoc)
            break;
        // The imported projects continue the workspace's numbering.
        pDoc->m_nProjectNo = int(++nCounter);
        CVantoraDoc* pAdded = m_Projects.Add(std::move(pDoc));
        CVantoraDoc::SetProjectCounter(nCounter);
        joinWorkspace(pAdded, sKeptTitle);
    }
    m_sProjectPath = sKeptPath;
    m_sProjectTitle = sKeptTitle;
    m_aMemberSuffixes = aKeptSuffixes;
    // This also covers an index without members, where the loop never sets the counter.
    CVantoraDoc::SetProjectCounter(nCounter);
    m_bProjectModified = true;
}

void CVantoraApp::OnFileOpen()
{
    IFileDialogs* dialogs = GetFileDialogs();
    if (!dialogs)
        return;
    CFileDialogRequest request;
    request.m_sDefExt = QString::fromLatin1(kProjectExtension).mid(1);
    request.m_sFilter = ProjectFileFilter();
    request.m_sTitle = LoadString(AFX_IDS_OPENFILE);
    QString sPath;
    if (dialogs->GetOpenFileName(request, &sPath) && !sPath.isEmpty())
        OpenDocumentFile(sPath);
}

// Calls openWorkspace because the bool of OpenDocumentFile would not tell a refused save from an
// unreadable file.
void CVantoraApp::OnOpenRecentFile(int nIndex)
{
    const QString sPath = m_RecentFiles.At(nIndex);
    if (sPath.isEmpty())
        return;
    // Only an entry that cannot be read leaves the list.
    if (openWorkspace(sPath) == openUnreadable)
        m_RecentFiles.Remove(m_RecentFiles.Entries().indexOf(sPath));
}
