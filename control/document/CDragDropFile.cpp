/*
 * Passes the drag-and-drop file's work on to CMeasListFile, naming the drag-and-drop kind for both
 * writing and reading, so that the two agree on the form.
 */
#include "control/document/CDragDropFile.h"

#include <QFile>

namespace mirelda {

QString CDragDropFile::PathIn(const QString& dataDir) { return CMeasListFile::DragDropPathIn(dataDir); }

void CDragDropFile::Write(const QString& path, const QList<QMeasCtrlData>& dataSets)
{
    // The second part of the content stays empty; Read likewise takes only the data sets.
    CMeasListFile::Write(path, CMeasListFile::kindDragDrop, {dataSets, {}});
}

QList<QMeasCtrlData> CDragDropFile::Read(const QString& path)
{
    return CMeasListFile::Read(path, CMeasListFile::kindDragDrop).dataSets;
}

bool CDragDropFile::Remove(const QString& path)
{
    return !QFile::exists(path) || QFile::remove(path);
}

} // namespace mirelda
