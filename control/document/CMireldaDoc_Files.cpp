// The Mirelda document file and the embedded form.
#include <QDateTime>
#include <QFileInfo>
#include <QScopedValueRollback>

#include "control/document/CMireldaDoc.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/framework/files/CPathName.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

namespace mirelda {

namespace {
constexpr UINT IDS_DOC_RESCUED = 2240;        // the rescue document (path)
constexpr UINT IDS_DOC_RESCUE_FAILED = 2241;  // the rescue document (path), the cause
constexpr UINT IDS_DOC_UNSAVED = 2242;        // the data sets, one a line
constexpr UINT IDS_DOC_CHANGED = 2243;        // the document (path), what changed

// The file that path names, as an absolute path: through a link of the user's own the
// file it leads to (a stamp or a check compares files, not names); else path itself.
QString diskFileOf(const QString& path)
{
    return path.isEmpty() ? path : FileWrite::ReadTarget(QFileInfo(path).absoluteFilePath());
}

void registerRescueStrings()
{
    CStringTable::Register({
        {IDS_DOC_RESCUED, "The measured data sets are kept in the rescue document %s."},
        {IDS_DOC_RESCUE_FAILED, "The rescue document %s could not be written either (%s)."},
        {IDS_DOC_UNSAVED, "These measured data sets are unsaved:\n%s"},
        {IDS_DOC_CHANGED, "%s was changed on disk since this document was opened or saved, perhaps by another "
                          "program:\n%s\nReplacing it loses what was saved there. Replace it?"},
    });
}
} // namespace

CMeasListFile::Contents CMireldaDoc::contents() const
{
    CMeasListFile::Contents c;
    c.dataSets = GetDataSets();
    c.slotUsed.reserve(m_aSlots.size());
    for (const QMeasCtrlData* slot : m_aSlots)
        c.slotUsed.append(slot != nullptr);
    return c;
}

void CMireldaDoc::takeContents(CMeasListFile::ListContents& contents)
{
    m_aUnkept.clear();
    m_sRescuePath.clear();
    // The read list becomes the document's; the old data sets go with contents.
    m_MeasList.swap(contents.dataSets);
    m_aSlots.clear();
    m_aSlots.reserve(contents.slotUsed.size());
    auto next = m_MeasList.begin();
    for (bool used : contents.slotUsed) {
        if (used)
            m_aSlots.append(&*next++);
        else
            m_aSlots.append(nullptr);
    }
}

void CMireldaDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteClass(RUNTIME_CLASS(CMireldaDoc));
        CMeasListFile::StoreBody(ar, contents());
        return;
    }
    ar.ReadClass(RUNTIME_CLASS(CMireldaDoc));
    CMeasListFile::ListContents read = CMeasListFile::LoadListBody(ar);
    takeContents(read);
}

void CMireldaDoc::LoadFromFile(const QString& path)
{
    const QString file = diskFileOf(path);
    const CFileStamp stamp = CFileStamp::Of(file, false);
    CMeasListFile::ListContents read = CMeasListFile::ReadList(file, CMeasListFile::kindDocument);
    takeContents(read);
    SetModifiedFlag(false);
    NoteDiskFile(file, &stamp);
}

void CMireldaDoc::SaveToFile(const QString& path)
{
    const QString target = SaveTarget(path);
    CMeasListFile::Write(target, CMeasListFile::kindDocument, contents());
    m_aUnkept.clear();
    SetModifiedFlag(false);
    NoteDiskFile(target);
}

QString CMireldaDoc::SaveTarget(const QString& path)
{
    return FileWrite::SaveTarget(QFileInfo(path).absoluteFilePath());
}

void CMireldaDoc::NoteDiskFile(const QString& path, const CFileStamp* pStamp)
{
    m_sDiskPath = diskFileOf(path);
    m_DiskStamp = pStamp ? *pStamp : CFileStamp::Of(m_sDiskPath, false);
}

bool CMireldaDoc::mayReplace(const QString& path, CFileStamp* pSeen)
{
    // Two programs (two logins, two jobs) on one document: the later save must not drop
    // without a word the data sets the other one saved there.
    *pSeen = CFileStamp::Of(path, false);
    if (path != m_sDiskPath)
        return true;
    const QString change = CFileStamp::Change(path, m_DiskStamp, *pSeen);
    if (change.isEmpty())
        return true;
    registerRescueStrings();
    return AfxMessageBox(CStringTable::Format(IDS_DOC_CHANGED, path, change),
                         MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

bool CMireldaDoc::OnOpenDocument(const QString& path)
{
    try {
        // Each data set takes the title SetPathName gives (the file name without its
        // extension) as soon as it is read, while it is in the cache. Once only: a title
        // without '#' keeps all of itself as its tail, so a second retitle would repeat it.
        const QString title = titleOf(CPathName::FileName(path));
        // Read where a save there writes: through a link of the user's own, the file it
        // leads to.
        const QString file = diskFileOf(path);
        // Taken before the read: a save by another program during the read is still told.
        const CFileStamp stamp = CFileStamp::Of(file, false);
        QHash<int, QString> byTitle;
        CMeasListFile::ListContents read = CMeasListFile::ReadList(
            file, CMeasListFile::kindDocument, [&](QMeasCtrlData& data) { retitle(data, title, byTitle); });
        takeContents(read);
        SetModifiedFlag(false);
        NoteDiskFile(file, &stamp);
        const QScopedValueRollback<bool> titled(m_bTitled, true);
        // The views still show the document before: updated now, the tree would take
        // the new data sets past the old ones' count, only to be built again at once.
        const QScopedValueRollback<bool> opening(m_bOpening, true);
        SetPathName(path);
        return true;
    } catch (const CArchiveException& e) {
        // Name the file, also where the exception names a class.
        AfxMessageBox(e.NamingFile(path).GetErrorMessage(), MB_OK | MB_ICONERROR);
    } catch (const CFileException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONERROR);
    }
    return false;
}

bool CMireldaDoc::OnSaveDocument(const QString& path)
{
    try {
        // Resolved once: through a link of the user's own the save works on the file it
        // leads to, in that file's folder, whatever the link does meanwhile; another
        // user's link is refused before anything is written.
        const QString target = SaveTarget(path);
        bool bReplace = true;
        {
            // Written aside first; asked last, when nothing is left to fail before the
            // file goes in place.
            FileWrite::Batch batch;
            CMeasListFile::Write(target, CMeasListFile::kindDocument, contents());
            CFileStamp seen;
            bReplace = mayReplace(target, &seen);
            if (bReplace) {
                // Two saves of this file at one instant (two logins, two jobs): under the
                // folder's lock the file is still the one this save may replace, or
                // nothing is replaced; the stamp is of this save's own file.
                batch.SetCheck(
                    [&target, &seen] {
                        const QString change = CFileStamp::Change(target, seen, CFileStamp::Of(target, false));
                        if (!change.isEmpty())
                            throw CFileException(
                                CFileException::genericException, target,
                                QStringLiteral("another program saved there at the same moment, so nothing was "
                                               "replaced:\n")
                                    + change);
                    },
                    [this, &target] { m_DiskStamp = CFileStamp::Of(target, false); });
                batch.Commit();
            }
        }
        if (!bReplace) {
            // The other program's file stays; what was measured here goes to the rescue
            // document, as when a save fails.
            if (!m_aUnkept.isEmpty())
                AfxMessageBox(rescue(), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        m_aUnkept.clear();
        SetModifiedFlag(false);
        const CFileStamp placed = m_DiskStamp;
        NoteDiskFile(target, &placed);
        if (path != GetPathName())
            SetPathName(path);
        return true;
    } catch (const CException& e) {
        // A measured data set that no file took lived only in this process: a job's
        // exit or a crash lost it.
        QString text = e.GetErrorMessage();
        if (!m_aUnkept.isEmpty())
            text += QLatin1Char('\n') + rescue();
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
    }
    return false;
}

QStringList CMireldaDoc::UnkeptDataSets() const
{
    QStringList list;
    for (int slot : m_aUnkept) {
        if (const QMeasCtrlData* data = GetSlot(slot))
            list.append(data->GetTitle() + QStringLiteral(", ")
                        + data->GetTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    }
    return list;
}

QString CMireldaDoc::rescue()
{
    registerRescueStrings();
    const QString unsaved = CStringTable::Format(IDS_DOC_UNSAVED, UnkeptDataSets().join(QLatin1Char('\n')));
    if (m_sRescueFolder.isEmpty())
        return unsaved;
    if (m_sRescuePath.isEmpty()) {
        const QString name = GetPathName().isEmpty() ? GetTitle() : titleOf(CPathName::FileName(GetPathName()));
        const QString stem = m_sRescueFolder + QLatin1Char('/') + name + QLatin1Char(' ')
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
        m_sRescuePath = stem + QStringLiteral(".mqd");
        // Another rescue of the same second keeps its file.
        for (int n = 2; QFileInfo::exists(m_sRescuePath); ++n)
            m_sRescuePath = stem + QStringLiteral(" (%1).mqd").arg(n);
    }
    try {
        // The whole document, rewritten at each failed save: it holds every data set.
        CMeasListFile::Write(m_sRescuePath, CMeasListFile::kindDocument, contents());
        m_aUnkept.clear();
        return CStringTable::Format(IDS_DOC_RESCUED, m_sRescuePath);
    } catch (const CException& e) {
        const auto* file = dynamic_cast<const CFileException*>(&e);
        const QString cause = file ? (file->m_strDetail.isEmpty() ? CFileException::CauseText(file->m_cause)
                                                                  : file->m_strDetail)
                                   : e.GetErrorMessage();
        return CStringTable::Format(IDS_DOC_RESCUE_FAILED, m_sRescuePath, cause) + QLatin1Char('\n') + unsaved;
    }
}

} // namespace mirelda
