// The Mirelda document file and the embedded form.
#include <QScopedValueRollback>

#include "control/document/CMireldaDoc.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/CPathName.h"
#include "platform/framework/prompts/CPromptService.h"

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
    CMeasListFile::ListContents read = CMeasListFile::ReadList(path, CMeasListFile::kindDocument);
    takeContents(read);
    SetModifiedFlag(false);
}

void CMireldaDoc::SaveToFile(const QString& path)
{
    CMeasListFile::Write(path, CMeasListFile::kindDocument, contents());
    SetModifiedFlag(false);
}

bool CMireldaDoc::OnOpenDocument(const QString& path)
{
    try {
        // Each data set takes the title SetPathName gives (the file name without its
        // extension) as soon as it is read, while it is in the cache. Once only: a title
        // without '#' keeps all of itself as its tail, so a second retitle would repeat it.
        const QString title = titleOf(CPathName::FileName(path));
        QHash<int, QString> byTitle;
        CMeasListFile::ListContents read = CMeasListFile::ReadList(
            path, CMeasListFile::kindDocument, [&](QMeasCtrlData& data) { retitle(data, title, byTitle); });
        takeContents(read);
        SetModifiedFlag(false);
        const QScopedValueRollback<bool> titled(m_bTitled, true);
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
        SaveToFile(path);
        if (path != GetPathName())
            SetPathName(path);
        return true;
    } catch (const CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONERROR);
    }
    return false;
}
