// The Mirelda document file and the embedded form.
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "control/CMireldaDoc.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CFileException.h"
#include "platform/framework/CPromptService.h"
#include "platform/meastool/SerializeElements.h"

// Writes what loadBody reads, in the same order: the data-set count, the data sets, the slot
// count, one DWORD per slot. With slots used, empty, used, the slot values are 1, 0, 3. A change
// here needs the same change in loadBody.
void CMireldaDoc::storeBody(CArchive& ar) const
{
    ar.WriteCount(static_cast<DWORD>(m_MeasList.size()));
    // SerializeElements serves loading as well and so takes a non-const pointer; the archive is
    // storing here, hence the cast.
    for (const QMeasCtrlData& data : m_MeasList)
        SerializeElements(ar, const_cast<QMeasCtrlData*>(&data), 1);
    ar.WriteCount(static_cast<DWORD>(m_aSlots.size()));
    // A used slot is stored as its number: any non-zero value, and the same on every save.
    for (qsizetype i = 0; i < m_aSlots.size(); ++i)
        ar << DWORD(m_aSlots[i] ? i + 1 : 0);
}

// Reads into a Body of its own and leaves the document's members alone, so an exception halfway
// costs nothing that is already open.
CMireldaDoc::Body CMireldaDoc::loadBody(CArchive& ar)
{
    Body body;
    // The null pointer only selects the overload by its type. The result is the least room one
    // data set takes in the archive, against which ReadCount can hold the count.
    const DWORD count = ar.ReadCount(MinArchiveSize(static_cast<const QMeasCtrlData*>(nullptr)));
    for (DWORD i = 0; i < count; ++i) {
        QMeasCtrlData data;
        SerializeElements(ar, &data, 1);
        body.list.push_back(std::move(data));
    }
    const DWORD slotCount = ar.ReadCount(sizeof(DWORD));
    body.used.reserve(slotCount);
    DWORD used = 0;
    for (DWORD i = 0; i < slotCount; ++i) {
        DWORD value = 0;
        ar >> value;
        // Only zero or non-zero matters; the stored number itself is dropped, and the slot's place
        // comes from its position.
        body.used.append(value != 0);
        used += value != 0 ? 1 : 0;
    }
    // Every data set has exactly one slot.
    if (used != count)
        ar.ThrowArchive(CArchiveException::badIndex);
    return body;
}

// Needs a body checked by loadBody: with as many used slots as data sets, the iterator below
// cannot run past the end of the list.
void CMireldaDoc::takeBody(Body& body)
{
    // The former data sets go into body and live until the caller drops it, so the old slot
    // pointers do not dangle before they are cleared.
    m_MeasList.swap(body.list);
    m_aSlots.clear();
    m_aSlots.reserve(body.used.size());
    // The slots point into m_MeasList itself, so they are built after the swap. The data sets are
    // handed out in list order: used, empty, used gives the first set, null, the second set.
    auto next = m_MeasList.begin();
    for (bool used : body.used) {
        if (used)
            m_aSlots.append(&*next++);
        else
            m_aSlots.append(nullptr);
    }
}

// The embedded form starts with the class record in place of the magic text and version, and does
// not insist that the archive ends after the body.
void CMireldaDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteClass(RUNTIME_CLASS(CMireldaDoc));
        storeBody(ar);
        return;
    }
    ar.ReadClass(RUNTIME_CLASS(CMireldaDoc));
    Body body = loadBody(ar);
    takeBody(body);
}

QByteArray CMireldaDoc::readFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw CFileException(CFileException::fileNotFound, path);
    if (!file.open(QIODevice::ReadOnly))
        throw CFileException(CFileException::accessDenied, path, file.errorString());
    if (file.size() > kMaxFileSize)
        throw CFileException(CFileException::invalidFile, path, QStringLiteral("file too large"));
    // The file may have grown since its size was asked, so the read is bounded as well; the extra
    // byte reveals a file over the limit.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        throw CFileException(CFileException::invalidFile, path, QStringLiteral("file too large"));
    return bytes;
}

// Throws on failure and changes the document only in its last two steps. The magic text is checked
// before the version, and no version but kVersion is accepted.
void CMireldaDoc::LoadFromFile(const QString& path)
{
    CArchive ar(readFile(path), path);
    QString magic;
    ar >> magic;
    if (magic != QString::fromLatin1(kMagic))
        ar.ThrowArchive(CArchiveException::badIndex);
    DWORD version = 0;
    ar >> version;
    if (version != kVersion)
        ar.ThrowArchive(CArchiveException::badIndex);
    Body body = loadBody(ar);
    if (!ar.atEnd())
        ar.ThrowArchive(CArchiveException::badIndex);
    takeBody(body);
    SetModifiedFlag(false);
}

// The whole document is serialized in memory before the file is opened, so an error while storing
// does not touch the disk.
void CMireldaDoc::SaveToFile(const QString& path)
{
    CArchive ar(CArchive::store, path);
    ar << QString::fromLatin1(kMagic) << kVersion;
    storeBody(ar);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw CFileException(CFileException::accessDenied, path, file.errorString());
    if (file.write(ar.data()) != ar.data().size())
        throw CFileException(CFileException::hardIO, path, file.errorString());
    if (!file.commit())
        throw CFileException(CFileException::hardIO, path, file.errorString());
    // Reached only after the commit; a failed save leaves the modified flag as it was.
    SetModifiedFlag(false);
}

bool CMireldaDoc::OnOpenDocument(const QString& path)
{
    try {
        LoadFromFile(path);
        // The path is set only once loading has succeeded, so after a failure the document keeps
        // its former name along with its former content.
        SetPathName(path);
        return true;
    } catch (const CArchiveException& e) {
        // Name the file, also where the exception names a class.
        AfxMessageBox(CArchiveException(e.m_cause, path).GetErrorMessage(), MB_OK | MB_ICONERROR);
    } catch (const CFileException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONERROR);
    }
    return false;
}

bool CMireldaDoc::OnSaveDocument(const QString& path)
{
    try {
        SaveToFile(path);
        // Saving under the current name skips SetPathName; only a new name has to be taken over.
        if (path != GetPathName())
            SetPathName(path);
        return true;
    } catch (const CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONERROR);
    }
    return false;
}
