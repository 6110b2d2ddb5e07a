/*
 * Turns a file into a list of measurements in two stages: Read checks existence, size and
 * readability and takes the bytes into memory, then Parse decodes them through a CArchive. Parse
 * collects into a local list and hands it over as its last step, so a failure on the way leaves
 * the caller's list alone. Failures go through fail, which fills the optional message and returns
 * false.
 */
#include "analysis/app/CCtrlDataFile.h"

#include <QFile>
#include <QFileInfo>

#include <new>

#include "analysis/app/ImportStrings.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CStringTable.h"
#include "platform/meastool/SerializeElements.h"

namespace {

bool fail(QString* pError, const QString& text)
{
    if (pError)
        *pError = text;
    return false;
}

// What went wrong inside the file, without its name.
QString causeText(int cause)
{
    switch (cause) {
    case CArchiveException::endOfFile: return QStringLiteral("the file ends too early");
    case CArchiveException::badSchema: return QStringLiteral("a measurement of an unknown version");
    case CArchiveException::badClass: return QStringLiteral("an unexpected object");
    default: return QStringLiteral("invalid content");
    }
}

} // namespace

bool CCtrlDataFile::Read(const QString& sPath, Kind kind, QList<QMeasCtrlData>* pList, QString* pError)
{
    ImportStrings::Register();
    const QFileInfo info(sPath);
    if (!info.exists())
        return fail(pError, CStringTable::Format(ImportStrings::IDS_LIST_NOT_FOUND, sPath));
    if (info.size() > kMaxFileMB * 1024 * 1024)
        return fail(pError, CStringTable::Format(ImportStrings::IDS_LIST_TOO_LARGE, sPath, int(kMaxFileMB)));
    QFile file(sPath);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return fail(pError, CStringTable::Format(ImportStrings::IDS_LIST_UNREADABLE, sPath, file.errorString()));
    // One byte more than the limit is asked for, so a file that has grown since the size check
    // shows up as too large instead of being cut off unnoticed at 256 MB.
    const QByteArray bytes = file.read(kMaxFileMB * 1024 * 1024 + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(pError, CStringTable::Format(ImportStrings::IDS_LIST_UNREADABLE, sPath, file.errorString()));
    if (bytes.size() > kMaxFileMB * 1024 * 1024)
        return fail(pError, CStringTable::Format(ImportStrings::IDS_LIST_TOO_LARGE, sPath, int(kMaxFileMB)));
    return Parse(bytes, sPath, kind, pList, pError);
}

bool CCtrlDataFile::Parse(const QByteArray& bytes, const QString& sPath, Kind kind, QList<QMeasCtrlData>* pList,
                          QString* pError)
{
    ImportStrings::Register();
    CArchive ar(bytes, sPath);
    if (kind == kindMireldaDocument) {
        QString magic;
        try {
            ar >> magic;
        } catch (const CArchiveException&) {
            // A file too short to hold the text counts as one with the wrong text, and both get
            // the same message.
            magic.clear();
        }
        if (magic != QLatin1String(kMagic))
            return fail(pError, CStringTable::Format(ImportStrings::IDS_LIST_NOT_MIRELDA, sPath));
    }

    DWORD count = 0;
    DWORD index = 0;
    bool bInList = false;
    QList<QMeasCtrlData> loaded;
    try {
        if (kind == kindMireldaDocument) {
            DWORD version = 0;
            ar >> version;
            if (version != kVersion)
                return fail(pError, CStringTable::Format(ImportStrings::IDS_LIST_BAD_VERSION, sPath, version));
        }
        WORD word = 0;
        ar >> word;
        count = word;
        // The count is 16 bits wide, and 0xFFFF announces a 32-bit count behind it: 500 is stored
        // as one WORD, 70000 as 0xFFFF followed by a DWORD.
        if (word == 0xFFFF)
            ar >> count;
        const qsizetype minSize = MinArchiveSize(static_cast<const QMeasCtrlData*>(nullptr));
        // Must come before reserve, or a damaged count could demand a huge allocation. If the
        // smallest element took 40 bytes, 100 remaining bytes would allow 100 / 40 = 2 elements,
        // and a count of 3 would be refused.
        if (qsizetype(count) > ar.remaining() / minSize)
            return fail(pError, CStringTable::Format(ImportStrings::IDS_LIST_BAD_COUNT, sPath, count));
        loaded.reserve(qsizetype(count));
        // From here on an archive error is blamed on an element, before it on the file as a whole.
        // index lives outside the try block so that the handler can still name the element,
        // counted from one: a failure at index 4 is reported as element 5.
        bInList = true;
        for (index = 0; index < count; ++index) {
            QMeasCtrlData data;
            SerializeElements(ar, &data, 1);
            loaded.append(std::move(data));
        }
    } catch (const CArchiveException& e) {
        if (bInList)
            return fail(pError, CStringTable::Format(ImportStrings::IDS_LIST_BAD_ELEMENT, sPath, qint64(index) + 1,
                                                     count, causeText(e.m_cause)));
        return fail(pError, CStringTable::Format(ImportStrings::IDS_LIST_UNREADABLE, sPath, causeText(e.m_cause)));
    } catch (const CException& e) {
        return fail(pError, CStringTable::Format(ImportStrings::IDS_LIST_UNREADABLE, sPath, e.GetErrorMessage()));
    } catch (const std::bad_alloc&) {
        return fail(pError, CStringTable::Format(ImportStrings::IDS_LIST_UNREADABLE, sPath, QStringLiteral("out of memory")));
    }
    // With a null pList the call only checks the content.
    if (pList)
        pList->swap(loaded);
    return true;
}
