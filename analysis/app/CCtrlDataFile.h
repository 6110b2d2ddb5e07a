#pragma once
// Reader of the control program's lists of measurements: its document (".mqd": the
// text "Mirelda.Document", the 32-bit version 1, then the list) and its drag-and-drop
// file (".tmp": the list alone). The list is the framework's count followed by the
// data sets in their archive form; the rest of a document is not read. Reading never
// creates or changes the file, bounds every count by the bytes that follow, and gives
// either the whole list or nothing.
#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/framework/WinTypes.h"
#include "platform/meastool/QMeasCtrlData.h"

class CCtrlDataFile {
public:
    enum Kind { kindDragDrop, kindMireldaDocument };

    static constexpr const char* kMagic = "Mirelda.Document";
    static constexpr DWORD kVersion = 1;
    // Larger files are not read into memory.
    static constexpr qint64 kMaxFileMB = 256;

    // Reads the file at sPath. False with a message naming the file in *pError; *pList
    // is then left as it was.
    static bool Read(const QString& sPath, Kind kind, QList<QMeasCtrlData>* pList, QString* pError);
    // The same for the bytes of a file; sPath only names it in the message.
    static bool Parse(const QByteArray& bytes, const QString& sPath, Kind kind, QList<QMeasCtrlData>* pList,
                      QString* pError);
};
