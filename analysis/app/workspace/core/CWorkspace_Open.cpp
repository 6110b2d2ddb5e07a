// Opening a project file in place of the workspace, and importing one into it.
#include <QFileInfo>
#include <QSet>

#include <limits>

#include <unistd.h>

#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/app/workspace/core/IWorkspaceHost.h"
#include "analysis/app/workspace/core/WorkspaceStrings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IFileDialogs.h"
#include "platform/framework/archive/CArchiveException.h"
#include "platform/framework/files/CPathName.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

namespace {
// The project file as its saves write it: through a link of the user's own, the file it
// leads to, whose members lie beside it.
QString absolutePath(const QString& sPath)
{
    return sPath.isEmpty() ? sPath : FileWrite::ReadTarget(QFileInfo(sPath).absoluteFilePath());
}

// The member of the project file sFile, opened as sGiven: beside the file; one that an
// earlier build saved through the link sGiven lies beside the link's name, and is read there
// until the next save writes it beside the file. Only a file of the user's own: what another
// user put beside the link is no member.
QString memberOf(const QString& sFile, const QString& sGiven, const QString& suffix)
{
    if (sGiven == sFile || QFileInfo::exists(sFile + suffix))
        return sFile + suffix;
    const QFileInfo beside(sGiven + suffix);
    return beside.isFile() && !beside.isSymLink() && beside.ownerId() == ::geteuid() ? beside.filePath() : sFile + suffix;
}
} // namespace

std::unique_ptr<CVantoraDoc> CWorkspace::openMember(const QString& sPath, QString* pError) const
{
    QString sFound = sPath;
    if (!QFileInfo::exists(sFound)) {
        const QString sResolved = CPathName::Resolve(sPath);
        if (!sResolved.isEmpty())
            sFound = sResolved;
    }
    if (!pError) {
        auto pDoc = std::make_unique<CVantoraDoc>();
        if (!pDoc->OnOpenDocument(sFound))
            return nullptr;
        pDoc->SetPathName(sFound);
        return pDoc;
    }
    try {
        std::unique_ptr<CVantoraDoc> pDoc = CVantoraDoc::OpenMember(sFound);
        pDoc->SetPathName(sFound);
        return pDoc;
    } catch (const CArchiveException& e) {
        *pError = e.NamingFile(sFound).GetErrorMessage();
    } catch (const CException& e) {
        *pError = e.GetErrorMessage();
    }
    return nullptr;
}

void CWorkspace::joinWorkspace(CVantoraDoc* pDoc, const QString& sTitle)
{
    pDoc->m_pTree = m_host.GetWorkspaceTree();
    pDoc->SetTitle(sTitle);
    pDoc->AddToWorkspace();
    pDoc->Recalc(CVantoraDoc::HINT_ALL);
}

CWorkspace::OpenResult CWorkspace::Open(const QString& sPath)
{
    const QString sGiven = sPath.isEmpty() ? sPath : QFileInfo(sPath).absoluteFilePath();
    const QString sFile = absolutePath(sPath);
    if (sFile.isEmpty() || sFile == m_sProjectPath)
        return openSamePath;
    if (!SaveModified())
        return openRefused;
    if (!resolveInterruptedSave(sFile))
        return openUnreadable;
    const CProjectFileWatch::Stamp index = CProjectFileWatch::StampOf(sFile, true);
    if (!readIndex(sFile))
        return openUnreadable;
    m_Watch.Note(sFile, m_aMemberSuffixes, true, &index);

    m_Projects.CloseAll();
    m_aRemovedMembers.clear();
    m_aKeptMembers.clear();
    m_host.ClearTree();
    // A member that cannot be opened stays a member: it is told of once, below.
    std::vector<std::unique_ptr<CVantoraDoc>> docs;
    QStringList aNotOpened;
    QStringList aWaiting; // kept suffixes before the next opened project
    DWORD nCounter = 0;
    for (const QString& suffix : std::as_const(m_aMemberSuffixes)) {
        QString sError;
        std::unique_ptr<CVantoraDoc> pDoc = openMember(memberOf(sFile, sGiven, suffix), &sError);
        if (!pDoc) {
            aWaiting.append(suffix);
            aNotOpened.append(sError);
            continue;
        }
        // The counter as the member read it; a member that was not read only raised it
        // by the number its document took.
        nCounter = std::max(nCounter, CVantoraDoc::GetProjectCounter());
        for (const QString& kept : std::as_const(aWaiting))
            m_aKeptMembers.append({kept, pDoc.get()});
        aWaiting.clear();
        docs.push_back(std::move(pDoc));
    }
    for (const QString& kept : std::as_const(aWaiting))
        m_aKeptMembers.append({kept, nullptr});
    addOpenedProjects(std::move(docs), nCounter);
    m_host.ShowTitleCaption(m_sProjectTitle);
    m_bProjectModified = false;
    if (!aNotOpened.isEmpty())
        AfxMessageBox(CStringTable::Format(IDS_MEMBERS_NOT_OPENED, sFile, aNotOpened.join(QLatin1Char('\n'))),
                      MB_OK | MB_ICONEXCLAMATION);
    return openDone;
}

void CWorkspace::addOpenedProjects(std::vector<std::unique_ptr<CVantoraDoc>> docs, DWORD nCounter)
{
    // The numbers of the kept members are taken: no project may be saved into their files.
    QSet<int> taken;
    for (const CKeptMember& kept : std::as_const(m_aKeptMembers)) {
        bool bOk = false;
        const qlonglong n = kept.m_sSuffix.mid(1).toLongLong(&bOk);
        if (!bOk || n > std::numeric_limits<int>::max() - 1)
            continue; // beyond every number a project can get
        taken.insert(int(n));
        nCounter = std::max(nCounter, DWORD(n));
    }
    if (!m_aKeptMembers.isEmpty())
        nCounter = std::max<DWORD>(nCounter, 1); // Save stays enabled
    for (const auto& pDoc : docs)
        nCounter = std::max(nCounter, DWORD(pDoc->m_nProjectNo));
    for (auto& pDoc : docs) {
        // Two members of one number would be saved into the same member file.
        if (taken.contains(pDoc->m_nProjectNo))
            pDoc->m_nProjectNo = int(++nCounter);
        taken.insert(pDoc->m_nProjectNo);
        m_Projects.Add(std::move(pDoc));
    }
    CVantoraDoc::SetProjectCounter(nCounter);
    for (CVantoraDoc* pDoc : m_Projects.Documents())
        joinWorkspace(pDoc, m_sProjectTitle);
}

void CWorkspace::ImportProjectFile(const QString& sPath)
{
    const QString sGiven = sPath.isEmpty() ? sPath : QFileInfo(sPath).absoluteFilePath();
    const QString sFile = absolutePath(sPath);
    if (sFile.isEmpty() || sFile == m_sProjectPath)
        return;
    const QString sKeptPath = m_sProjectPath;
    const QString sKeptTitle = m_sProjectTitle;
    const QStringList aKeptSuffixes = m_aMemberSuffixes;
    DWORD nCounter = CVantoraDoc::GetProjectCounter();
    for (CVantoraDoc* pDoc : m_Projects.Documents())
        nCounter = std::max(nCounter, DWORD(pDoc->m_nProjectNo));

    if (!resolveInterruptedSave(sFile) || !readIndex(sFile))
        return;
    const QStringList aSuffixes = m_aMemberSuffixes;
    for (const QString& suffix : aSuffixes) {
        if (!ProjectNumberLeft(nCounter, sKeptPath))
            break;
        std::unique_ptr<CVantoraDoc> pDoc = openMember(memberOf(sFile, sGiven, suffix));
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
    CVantoraDoc::SetProjectCounter(nCounter);
    m_bProjectModified = true;
}

void CWorkspace::OpenFromDialog()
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
        Open(sPath);
}
