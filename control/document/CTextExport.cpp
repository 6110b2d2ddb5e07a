/*
 * Collects the export text in a temporary folder and then puts it in place in one step. Two passes
 * over the data sets append first one kind and then the other to a single scratch file, which is
 * read back and handed to FileWrite::Replace. A failure before that call returns without having
 * touched the target.
 */
#include "control/document/CTextExport.h"

#include <QFile>
#include <QTemporaryDir>

#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/CPathName.h"
#include "platform/framework/files/FileWrite.h"

namespace mirelda {

namespace {
const QString kSeparator = QStringLiteral("\t");

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

QString CTextExport::DefaultFileName(const QString& docPath)
{
    const QString name = CPathName::FileName(docPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The dot's index counts within the name, so the folder's length is added back:
    // "C:/a.b/Hall.mqd" gives left(15 - 8 + 4), "C:/a.b/Hall". A dot in a folder name is therefore
    // not taken for an extension.
    const QString stem = dot < 0 ? docPath : docPath.left(docPath.size() - name.size() + dot);
    return stem + QStringLiteral(".txt");
}

bool CTextExport::Export(const QList<QMeasCtrlData>& dataSets, const QString& path, QString* error)
{
    // The library appends each data set's text to a file: collect it aside first.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(error, QStringLiteral("No temporary folder for the export of %1.").arg(path));
    const QString part = scratch.filePath(QStringLiteral("export.txt"));
    for (int pass = 0; pass < 2; ++pass) {
        for (const QMeasCtrlData& data : dataSets) {
            const CMeasSetup setup = data.GetMeasSetup();
            if ((pass == 0 ? setup.IsLevel() : setup.IsReverb()) && data.ExportFile(part, kSeparator) != 0)
                return fail(error, QStringLiteral("The export text could not be written."));
        }
    }
    QByteArray bytes;
    QFile in(part);
    // With no data sets nothing was appended and no scratch file exists; the export then writes an
    // empty file.
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly))
            return fail(error, in.errorString());
        bytes = in.readAll();
    }
    try {
        FileWrite::Replace(path, bytes);
    } catch (const CFileException& e) {
        return fail(error, e.GetErrorMessage());
    }
    return true;
}

} // namespace mirelda
