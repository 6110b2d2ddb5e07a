#pragma once
// The drag-and-drop file "~DragDrop.tmp" of the shared data folder, through which data
// sets reach Vantora: the data-set count and the data sets, without header (the form
// and its one reader: CMeasListFile). Written at every Copy and drag, deleted at exit.
#include <QList>
#include <QString>

#include "platform/meastool/CMeasListFile.h"
#include "platform/meastool/QMeasCtrlData.h"

namespace mirelda {

class CDragDropFile {
public:
    static constexpr const char* kFileName = CMeasListFile::kDragDropFileName;

    // dataDir + "/~DragDrop.tmp".
    static QString PathIn(const QString& dataDir);

    // Replaces the file as a whole; CFileException on failure.
    static void Write(const QString& path, const QList<QMeasCtrlData>& dataSets);
    // CFileException or CArchiveException on failure; nothing is returned half-read.
    static QList<QMeasCtrlData> Read(const QString& path);
    // Deletes the file; a missing file is no failure.
    static bool Remove(const QString& path);
};

} // namespace mirelda
