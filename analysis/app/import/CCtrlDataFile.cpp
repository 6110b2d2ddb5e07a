/*
 * Reads a list of measurements through CMeasListFile and turns a failure record into a sentence
 * for the user. Read and Parse fill a local Contents and end in finish, which copies the list out
 * after a success. ReadEach hands the data sets to the caller's callback and keeps none itself.
 * Messages come from FailureText, which needs just the failure and the path.
 */
#include "analysis/app/import/CCtrlDataFile.h"

#include "analysis/app/import/ImportStrings.h"
#include "platform/framework/archive/CArchiveException.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/strings/CStringTable.h"

namespace {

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

// Anything but kindMireldaDocument is read as a drag-and-drop file, so a new Kind needs its own
// case here.
CMeasListFile::Kind listKind(CCtrlDataFile::Kind kind)
{
    return kind == CCtrlDataFile::kindMireldaDocument ? CMeasListFile::kindDocument : CMeasListFile::kindDragDrop;
}

bool finish(bool ok, const CMeasListFile::Contents& contents, const CMeasListFile::Failure& failure,
            const QString& sPath, QList<QMeasCtrlData>* pList, QString* pError)
{
    // Either pointer may be null: a caller without pError gets the bare result, one without pList
    // merely learns whether the file reads.
    if (!ok) {
        if (pError)
            *pError = CCtrlDataFile::FailureText(failure, sPath);
        return false;
    }
    if (pList)
        *pList = contents.dataSets;
    return true;
}

} // namespace

QString CCtrlDataFile::FailureText(const CMeasListFile::Failure& f, const QString& sPath)
{
    // FailureText is static and can run before any CImportDispatcher or CImportFinisher has
    // registered these strings, so it does so itself.
    ImportStrings::Register();
    using F = CMeasListFile::Failure;
    switch (f.what) {
    case F::notFound: return CStringTable::Format(ImportStrings::IDS_LIST_NOT_FOUND, sPath);
    case F::notDocument: return CStringTable::Format(ImportStrings::IDS_LIST_NOT_MIRELDA, sPath);
    case F::badVersion: return CStringTable::Format(ImportStrings::IDS_LIST_BAD_VERSION, sPath, f.version);
    case F::badCount: return CStringTable::Format(ImportStrings::IDS_LIST_BAD_COUNT, sPath, f.count);
    case F::badElement: {
        QString cause = causeText(f.archiveCause);
        // A negative schema means there is none to show: class X with schema 3 adds ": X schema 3"
        // to the cause, with -1 just ": X".
        if (!f.className.isEmpty())
            cause += f.schema >= 0 ? QStringLiteral(": %1 schema %2").arg(f.className).arg(f.schema)
                                   : QStringLiteral(": %1").arg(f.className);
        return CStringTable::Format(ImportStrings::IDS_LIST_BAD_ELEMENT, sPath, qint64(f.element), f.count, cause);
    }
    case F::trailingBytes: return CStringTable::Format(ImportStrings::IDS_LIST_TRAILING, sPath, qint64(f.trailing));
    case F::unreadable:
        // A detail text wins over the general text of the file cause.
        return CStringTable::Format(ImportStrings::IDS_LIST_UNREADABLE, sPath,
                                    f.detail.isEmpty() ? CFileException::CauseText(f.fileCause) : f.detail);
    // Both leave the switch for the last line, which words the archive cause; a cause that
    // causeText does not list reads "invalid content".
    case F::damaged:
    case F::none: break;
    }
    return CStringTable::Format(ImportStrings::IDS_LIST_UNREADABLE, sPath, causeText(f.archiveCause));
}

bool CCtrlDataFile::Read(const QString& sPath, Kind kind, QList<QMeasCtrlData>* pList, QString* pError)
{
    CMeasListFile::Contents contents;
    CMeasListFile::Failure failure;
    const bool ok = CMeasListFile::Read(sPath, listKind(kind), &contents, &failure);
    return finish(ok, contents, failure, sPath, pList, pError);
}

bool CCtrlDataFile::ReadEach(const QString& sPath, Kind kind, const CMeasListFile::EachDataSet& each, QString* pError)
{
    CMeasListFile::Failure failure;
    // What the callback has gathered is the caller's to discard on false, as
    // CImportDispatcher::importCtrlData does by clearing its channels.
    if (CMeasListFile::ReadEach(sPath, listKind(kind), each, &failure))
        return true;
    if (pError)
        *pError = FailureText(failure, sPath);
    return false;
}

bool CCtrlDataFile::Parse(const QByteArray& bytes, const QString& sPath, Kind kind, QList<QMeasCtrlData>* pList,
                          QString* pError)
{
    CMeasListFile::Contents contents;
    CMeasListFile::Failure failure;
    const bool ok = CMeasListFile::Parse(bytes, sPath, listKind(kind), &contents, &failure);
    return finish(ok, contents, failure, sPath, pList, pError);
}
