// The project file: Save, Save As, the save prompt and the index.
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>

#include "analysis/app/workspace/core/CProjectIndex.h"
#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/app/workspace/core/IWorkspaceHost.h"
#include "analysis/app/workspace/core/WorkspaceStrings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IFileDialogs.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/CFileStamp.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/files/FileWrite.h"

namespace {
// The title up to its first character that no file name may hold.
QString fileNamePart(const QString& sTitle)
{
    const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (qsizetype i = 0; i < sTitle.size(); ++i)
        if (forbidden.contains(sTitle.at(i)))
            return sTitle.left(i);
    return sTitle;
}

void reportError(const CException& e) { AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONERROR); }

// Why what a record would leave is no save of the project file sName ("" when it is one):
// every save writes the index, and removes only members that the index it leaves does
// not name (a completion: the projects it removed; an undo: the members it added); every
// member that index names is there afterwards, a regular file of this user's.
QString notOwnSave(const FileWrite::CommitOutcome& o, const QString& sName)
{
    constexpr qint64 kMaxIndexBytes = qint64(16) << 20;
    if (!o.put.contains(sName) && !o.removed.contains(sName))
        return QStringLiteral("it does not write the project file %1, as every save of it does").arg(sName);
    QStringList aNamed;
    QByteArray bytes;
    if (o.bytesAfter(sName, kMaxIndexBytes, &bytes)) {
        try {
            const CProjectIndex index = CProjectIndex::FromBytes(bytes, sName);
            // A save names its index after its file, unless it holds no project.
            if (!o.undo && !index.m_aSuffixes.isEmpty() && index.m_sTitle != sName)
                return QStringLiteral("the project file it would complete is titled %1, not %2").arg(index.m_sTitle, sName);
            for (const QString& suffix : index.m_aSuffixes)
                aNamed.append(sName + suffix);
        } catch (const CException&) {
            return QStringLiteral("what it would leave as the project file %1 is no project file").arg(sName);
        }
    } else if (o.put.contains(sName)) {
        return QStringLiteral("what it would leave as the project file %1 cannot be read").arg(sName);
    }
    for (const QString& name : o.removed) {
        if (name == sName && !o.undo)
            return QStringLiteral("it would remove the project file %1").arg(sName);
        if (aNamed.contains(name))
            return QStringLiteral("it would remove %1, which the project file it leaves names").arg(name);
    }
    // Else a completion or an undo would leave a project whose members are lost.
    for (const QString& name : aNamed)
        if (const QString why = o.notThere(name); !why.isEmpty())
            return QStringLiteral("%1, which the project file it would leave names, %2").arg(name, why);
    return QString();
}
} // namespace

bool CWorkspace::Save()
{
    m_bLastSaveKeptOthers = false;
    m_bLastSaveWritten = doSave(false);
    return m_bLastSaveWritten;
}

bool CWorkspace::SaveAs() { return doSave(true); }

bool CWorkspace::askSavePath(bool bSaveAs, QString* pPath) const
{
    if (!bSaveAs && !m_sProjectPath.isEmpty()) {
        *pPath = m_sProjectPath;
        return true;
    }
    CFileDialogRequest request;
    request.m_sDefExt = QString::fromLatin1(kProjectExtension).mid(1);
    request.m_sFileName = m_sProjectPath.isEmpty() ? fileNamePart(m_sProjectTitle) + QString::fromLatin1(kProjectExtension)
                                                   : m_sProjectPath;
    request.m_sFilter = ProjectFileFilter();
    request.m_sTitle = LoadString(AFX_IDS_SAVEFILE);
    request.m_bHideReadOnly = true;
    request.m_bOverwritePrompt = true;
    IFileDialogs* dialogs = GetFileDialogs();
    return dialogs && dialogs->GetSaveFileName(request, pPath) && !pPath->isEmpty();
}

bool CWorkspace::doSave(bool bSaveAs)
{
    QString sPath;
    if (!askSavePath(bSaveAs, &sPath))
        return false;
    // Through a link of the user's own the save works on the file it leads to, resolved
    // once here: its members, record and temporaries go beside it, where an Open of the
    // link or of the file finds them (not beside the link). Another user's link is refused.
    try {
        sPath = FileWrite::SaveTarget(QFileInfo(sPath).absoluteFilePath());
    } catch (const CFileException& e) {
        reportError(e);
        m_bProjectModified = true;
        return false;
    }
    if (!resolveInterruptedSave(sPath, true)) {
        m_bProjectModified = true;
        return false;
    }
    // A first save into a file (after its dialog, or a job's) writes all or nothing as
    // Save As does: else a full disk left an index that names a member never written.
    if (bSaveAs || !m_Watch.Holds(sPath))
        return saveAsWhole(sPath);
    QStringList aMembers;
    for (CVantoraDoc* pDoc : m_Projects.Documents())
        aMembers.append(CVantoraDoc::MemberFileName(sPath, pDoc->m_nProjectNo));
    if (!mayReplace(sPath, memberSuffixes(), aMembers + m_aRemovedMembers)) {
        m_bProjectModified = true;
        return false;
    }
    // The members, the index and the removal of the removed projects' files go in place
    // together: a save killed between two of them would leave an index that names new
    // members and old ones, or members that are gone.
    bool bAllSaved = true;
    std::shared_ptr<CProjectFileWatch> placed;
    {
        FileWrite::Batch batch(FileWrite::CommitRecordPath(sPath));
        for (const QString& member : std::as_const(m_aRemovedMembers))
            batch.Remove(member);
        const QStringList aSuffixes = memberSuffixes();
        const QString sFileName = QFileInfo(sPath).fileName();
        for (CVantoraDoc* pDoc : m_Projects.Documents()) {
            const QString sMember = CVantoraDoc::MemberFileName(sPath, pDoc->m_nProjectNo);
            if (pDoc->OnSaveDocument(sMember))
                pDoc->SetPathName(sMember);
            else
                bAllSaved = false;
            // The project file's name, also after a failed member or with a suffix of four digits.
            m_sProjectTitle = sFileName;
            pDoc->SetTitle(m_sProjectTitle);
        }
        m_sProjectPath = sPath;
        // The files as this save finds them, before it asks: another save that came
        // between the question and this look would else be taken for what it may replace.
        placed = checkUnchanged(batch, sPath, aSuffixes, aMembers + m_aRemovedMembers);
        // An index that another program saved while the members were written is asked
        // about once more.
        if (!mayReplace(sPath, aSuffixes, {})) {
            m_bProjectModified = true;
            return false;
        }
        if (!writeIndex(sPath, aSuffixes, batch)) {
            m_bLastSaveKeptOthers = m_bLastSaveKeptOthers || batch.Busy();
            m_bProjectModified = true;
            return false;
        }
    }
    m_aRemovedMembers.clear();
    m_Watch = *placed;
    // A project that could not be written still needs saving.
    if (!bAllSaved)
        m_bProjectModified = true;
    showSavedTitle();
    return bAllSaved;
}

// A project file of another name must not list a member that was not written beside it:
// every member and the index are written aside first and put in place together. On a
// failure or a refused replace nothing at the new path changes, and the workspace keeps
// its path, title, member paths and queue of removed members, still needing a save.
bool CWorkspace::saveAsWhole(const QString& sPath)
{
    const QStringList aSuffixes = memberSuffixes();
    const QString sTitle = QFileInfo(sPath).fileName();
    const QList<CVantoraDoc*> docs = m_Projects.Documents();
    std::shared_ptr<CProjectFileWatch> placed;
    {
        FileWrite::Batch batch(FileWrite::CommitRecordPath(sPath));
        // Save As leaves the member files of the previous project file alone.
        bool bAllWritten = copyKeptMembers(m_sProjectPath, sPath);
        for (CVantoraDoc* pDoc : docs)
            if (bAllWritten && !pDoc->OnSaveDocument(CVantoraDoc::MemberFileName(sPath, pDoc->m_nProjectNo)))
                bAllWritten = false;
        if (bAllWritten) {
            try {
                CProjectIndex index;
                index.m_aSuffixes = aSuffixes;
                index.m_sTitle = sTitle;
                index.WriteFile(sPath);
                QStringList aMembers;
                for (const QString& suffix : aSuffixes)
                    aMembers.append(sPath + suffix);
                // Asked last, when nothing is left to fail before the files go in place;
                // the files looked at before (see doSave).
                placed = checkUnchanged(batch, sPath, aSuffixes, aMembers);
                if (mayReplace(sPath, aSuffixes, aMembers)) {
                    batch.Commit();
                } else {
                    bAllWritten = false;
                }
            } catch (const CException& e) {
                noteLostTo(e);
                reportError(e);
                bAllWritten = false;
            }
        }
        if (!bAllWritten) {
            // A member refused while another program's save held the files: its export is its own.
            m_bLastSaveKeptOthers = m_bLastSaveKeptOthers || batch.Busy();
            m_bProjectModified = true;
            return false;
        }
    }
    m_aRemovedMembers.clear();
    m_aMemberSuffixes = aSuffixes;
    m_Watch = *placed;
    m_sProjectTitle = sTitle;
    for (CVantoraDoc* pDoc : docs) {
        pDoc->SetPathName(CVantoraDoc::MemberFileName(sPath, pDoc->m_nProjectNo));
        pDoc->SetTitle(m_sProjectTitle);
    }
    indexDone(sPath);
    showSavedTitle();
    return true;
}

bool CWorkspace::mayReplace(const QString& sPath, const QStringList& aSuffixes, const QStringList& aMembers)
{
    // Two programs on one project file: the later save must not drop without a word the
    // projects the other one saved there.
    const QStringList changes = m_Watch.Changes(sPath, aSuffixes, aMembers);
    if (changes.isEmpty())
        return true;
    if (AfxMessageBox(CStringTable::Format(IDS_PROJECT_FILE_CHANGED, sPath, changes.join(QLatin1Char('\n'))),
                      MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES) {
        m_bLastSaveKeptOthers = true;
        return false;
    }
    // What the user agreed to replace is not asked about again.
    m_Watch.NoteFiles(QStringList{sPath} + aMembers);
    return true;
}

std::shared_ptr<CProjectFileWatch> CWorkspace::checkUnchanged(FileWrite::Batch& batch, const QString& sPath,
                                                              const QStringList& aSuffixes, const QStringList& aMembers)
{
    // The files as this save found them. Another save that put its files in place since
    // (two programs saving at one instant) is seen once this one holds the record, and
    // this one then replaces nothing. Their change time aside: the commit itself gives
    // the old files their second names, and this save's removal of what killed saves
    // left takes them, which changes it.
    const auto stampOf = [](const QString& path, bool bHash) {
        CFileStamp stamp = CFileStamp::Of(path, bHash);
        stamp.ctimeNs = 0;
        return stamp;
    };
    QList<QPair<QString, CFileStamp>> seen{{sPath, stampOf(sPath, true)}};
    for (const QString& member : aMembers)
        seen.append({member, stampOf(member, false)});
    const auto changes = [seen, sPath, stampOf] {
        QStringList lines;
        for (const auto& [path, was] : seen)
            if (const QString line = CFileStamp::Change(path, was, stampOf(path, path == sPath)); !line.isEmpty())
                lines.append(line);
        return lines;
    };
    // The files this save put in place, noted before another save can follow it: noted
    // after the commit, they could be that save's, which the next save here would then
    // replace without a word.
    auto placed = std::make_shared<CProjectFileWatch>();
    batch.SetCheck(
        [changes, sPath] {
            if (const QStringList lines = changes(); !lines.isEmpty())
                throw CFileException(CFileException::sharingViolation, sPath,
                                     QStringLiteral("another program saved there at the same moment, so nothing was replaced:\n") +
                                         lines.join(QLatin1Char('\n')));
        },
        [placed, sPath, aSuffixes] { placed->Note(sPath, aSuffixes); });
    return placed;
}

void CWorkspace::noteLostTo(const CException& e)
{
    // Its export beside the project file is that save's, as after a refused replace.
    if (const auto* file = dynamic_cast<const CFileException*>(&e); file && file->m_cause == CFileException::sharingViolation)
        m_bLastSaveKeptOthers = true;
}

void CWorkspace::NoteSaveTarget(const QString& sPath)
{
    const QString sFile = FileWrite::ReadTarget(QFileInfo(sPath).absoluteFilePath());
    resolveInterruptedSave(sFile);
    m_Watch.Note(sFile, {}, false);
}

void CWorkspace::showSavedTitle()
{
    m_host.SetTreeRootText(m_sProjectTitle);
    m_host.ShowTitleCaption(m_sProjectTitle);
    // The project windows take the new title.
    if (m_host.HasWindows())
        for (CVantoraDoc* pDoc : m_Projects.Documents())
            pDoc->UpdateAllViews(nullptr);
}

QStringList CWorkspace::memberSuffixes() const
{
    QStringList aSuffixes;
    const auto keptBefore = [&](const CVantoraDoc* pNext) {
        for (const CKeptMember& kept : m_aKeptMembers)
            if (kept.m_pNext == pNext)
                aSuffixes.append(kept.m_sSuffix);
    };
    for (CVantoraDoc* pDoc : m_Projects.Documents()) {
        keptBefore(pDoc);
        aSuffixes.append(CProjectIndex::SuffixOf(pDoc->m_nProjectNo));
    }
    keptBefore(nullptr);
    return aSuffixes;
}

bool CWorkspace::copyKeptMembers(const QString& sFrom, const QString& sTo) const
{
    if (sFrom.isEmpty() || sFrom == sTo)
        return true;
    bool bAll = true;
    for (const CKeptMember& kept : m_aKeptMembers) {
        // A missing member or a folder in its place has nothing to copy; it stays listed.
        const QString sMember = sFrom + kept.m_sSuffix;
        if (!QFileInfo(sMember).isFile())
            continue;
        try {
            FileWrite::Copy(sMember, sTo + kept.m_sSuffix);
        } catch (const CFileException& e) {
            reportError(e);
            bAll = false;
        }
    }
    return bAll;
}

bool CWorkspace::writeIndex(const QString& sPath, const QStringList& aSuffixes, FileWrite::Batch& batch)
{
    const QStringList aKept = m_aMemberSuffixes;
    try {
        m_aMemberSuffixes = aSuffixes;
        CArchive ar(CArchive::store, sPath);
        Serialize(ar);
        CProjectIndex::WriteFileBytes(sPath, ar.data());
        batch.Commit();
    } catch (const CException& e) {
        m_aMemberSuffixes = aKept;
        noteLostTo(e);
        reportError(e);
        return false;
    }
    indexDone(sPath);
    return true;
}

FileWrite::Resolution CWorkspace::ResolveRecordOf(const QString& sPath)
{
    // The record lies beside the file a link of the user's own leads to, as its save put it.
    const QString sFile = FileWrite::ReadTarget(QFileInfo(sPath).absoluteFilePath());
    const QString sName = QFileInfo(sFile).fileName();
    // The record may move the project file and its members, nothing else.
    return FileWrite::ResolveCommit(
        FileWrite::CommitRecordPath(sFile),
        [&sName](const QString& name) {
            return name == sName || (name.startsWith(sName) && CProjectIndex::IsValidSuffix(name.mid(sName.size())));
        },
        [&sName](const FileWrite::CommitOutcome& o) { return notOwnSave(o, sName); });
}

bool CWorkspace::resolveInterruptedSave(const QString& sPath, bool bSaving)
{
    const QString sRecord = FileWrite::CommitRecordPath(sPath);
    const FileWrite::Resolution r = ResolveRecordOf(sPath);
    switch (r.outcome) {
    case FileWrite::Resolution::none:
        return true;
    case FileWrite::Resolution::completed:
        AfxMessageBox(CStringTable::Format(IDS_SAVE_COMPLETED, sPath), MB_OK | MB_ICONINFORMATION);
        return true;
    case FileWrite::Resolution::undone:
        AfxMessageBox(CStringTable::Format(IDS_SAVE_UNDONE, sPath), MB_OK | MB_ICONINFORMATION);
        return true;
    case FileWrite::Resolution::unusable:
        // A save would need the record's place.
        if (bSaving) {
            AfxMessageBox(CStringTable::Format(IDS_SAVE_RECORD_IN_THE_WAY, sPath, sRecord, r.reason), MB_OK | MB_ICONERROR);
            return false;
        }
        AfxMessageBox(CStringTable::Format(IDS_SAVE_RECORD_UNUSABLE, sPath, sRecord, r.reason), MB_OK | MB_ICONEXCLAMATION);
        return true;
    case FileWrite::Resolution::busy:
        // The other program's save goes on: what it exports is its own.
        if (bSaving)
            m_bLastSaveKeptOthers = true;
        break;
    }
    AfxMessageBox(CStringTable::Format(IDS_SAVE_RECORD_BUSY, sPath, r.reason), MB_OK | MB_ICONERROR);
    return false;
}

bool CWorkspace::readIndex(const QString& sPath)
{
    try {
        CProjectIndex::LoadFile(sPath, [this](CArchive& ar) { Serialize(ar); });
    } catch (const CException& e) {
        reportError(e);
        return false;
    }
    return true;
}

void CWorkspace::indexDone(const QString& sPath)
{
    m_bProjectModified = false;
    m_sProjectPath = QFileInfo(sPath).absoluteFilePath();
    m_host.AddToRecentFileList(m_sProjectPath);
}

// Storing only builds the bytes: writeIndex marks the workspace saved once the file is.
void CWorkspace::Serialize(CArchive& ar)
{
    CProjectIndex index;
    if (ar.IsStoring()) {
        index.m_aSuffixes = m_aMemberSuffixes;
        index.m_sTitle = m_sProjectTitle;
        index.Serialize(ar);
        return;
    }
    index.Serialize(ar);
    m_aMemberSuffixes = index.m_aSuffixes;
    m_sProjectTitle = index.m_sTitle;
    indexDone(ar.GetFileName());
}

bool CWorkspace::SaveModified()
{
    if (!m_bProjectModified)
        return true;
    const int answer = AfxMessageBox(CStringTable::Format(AFX_IDP_ASK_TO_SAVE, m_sProjectTitle),
                                     MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDNO)
        return true;
    // A cancelled dialog and a failed save both keep the caller from discarding the work.
    return doSave(false) && !m_sProjectPath.isEmpty() && !m_bProjectModified;
}
