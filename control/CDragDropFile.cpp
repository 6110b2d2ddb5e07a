/*
 * Moves a list of data sets through one file. Both directions go through an archive in memory and
 * the same SerializeList call, so the form is defined once; failures leave as exceptions that
 * carry the path.
 */
#include "control/CDragDropFile.h"

#include <QFile>
#include <QSaveFile>

#include "platform/framework/CArchive.h"
#include "platform/framework/CFileException.h"
#include "platform/meastool/SerializeElements.h"

QString CDragDropFile::PathIn(const QString& dataDir)
{
    return dataDir + QLatin1Char('/') + QString::fromLatin1(kFileName);
}

void CDragDropFile::Write(const QString& path, const QList<QMeasCtrlData>& dataSets)
{
    CArchive ar(CArchive::store, path);
    // SerializeList also loads, so it wants a list it may change; the copy keeps the caller's
    // const list out of its reach.
    QList<QMeasCtrlData> copy = dataSets;
    SerializeList(ar, copy);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw CFileException(CFileException::accessDenied, path, file.errorString());
    if (file.write(ar.data()) != ar.data().size())
        throw CFileException(CFileException::hardIO, path, file.errorString());
    // Until the commit the bytes are in a temporary file, so a failure above leaves an earlier
    // file as it was.
    if (!file.commit())
        throw CFileException(CFileException::hardIO, path, file.errorString());
}

QList<QMeasCtrlData> CDragDropFile::Read(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw CFileException(CFileException::fileNotFound, path);
    if (!file.open(QIODevice::ReadOnly))
        throw CFileException(CFileException::accessDenied, path, file.errorString());
    // One byte more than allowed is asked for: a file of exactly kMaxFileSize passes, a longer one
    // shows itself without being read to its end.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        throw CFileException(CFileException::invalidFile, path, QStringLiteral("file too large"));
    CArchive ar(bytes, path);
    QList<QMeasCtrlData> list;
    SerializeList(ar, list);
    // Bytes left over after the list mean that the file does not have this form, even if the list
    // itself could be read.
    if (!ar.atEnd())
        ar.ThrowArchive(CArchiveException::badIndex);
    return list;
}

bool CDragDropFile::Remove(const QString& path)
{
    return !QFile::exists(path) || QFile::remove(path);
}
