#pragma once
// The drag-and-drop file "~DragDrop.tmp" of the shared data folder, through which data
// sets reach Vantora: the data-set count and the data sets, without header. Written at
// every Copy and drag, deleted at exit. Reading is bounded by the file's bytes: a count
// the file cannot hold is refused before anything is allocated.
#include <QList>
#include <QString>

#include "platform/meastool/QMeasCtrlData.h"

class CDragDropFile {
public:
    static constexpr const char* kFileName = "~DragDrop.tmp";
    static constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;

    // dataDir + "/~DragDrop.tmp".
    static QString PathIn(const QString& dataDir);

    // Replaces the file as a whole; CFileException on failure.
    static void Write(const QString& path, const QList<QMeasCtrlData>& dataSets);
    // CFileException or CArchiveException on failure; nothing is returned half-read.
    static QList<QMeasCtrlData> Read(const QString& path);
    // Deletes the file; a missing file is no failure.
    static bool Remove(const QString& path);
};
