#pragma once
// Vantora's reading of the control program's lists of measurements: its document
// (".mqd") and its drag-and-drop file (".tmp"), both read by the measurement library's
// CMeasListFile, with the failure put in words naming the file. Reading never creates
// or changes the file and gives either the whole list or nothing.
#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/meastool/CMeasListFile.h"
#include "platform/meastool/QMeasCtrlData.h"

class CCtrlDataFile {
public:
    enum Kind { kindDragDrop, kindMireldaDocument };

    // Reads the file at sPath. False with a message naming the file in *pError; *pList
    // is then left as it was.
    static bool Read(const QString& sPath, Kind kind, QList<QMeasCtrlData>* pList, QString* pError);
    // The same keeping no data set: each sees every one in turn (CMeasListFile::ReadEach).
    static bool ReadEach(const QString& sPath, Kind kind, const CMeasListFile::EachDataSet& each, QString* pError);
    // The same for the bytes of a file; sPath only names it in the message.
    static bool Parse(const QByteArray& bytes, const QString& sPath, Kind kind, QList<QMeasCtrlData>* pList,
                      QString* pError);
    // The message of a failure of the file at sPath.
    static QString FailureText(const CMeasListFile::Failure& failure, const QString& sPath);
};
