#pragma once
// The control program's files of data sets, read and written here for both programs:
//
//   document (".mqd"): string "Mirelda.Document", DWORD version 1, count + data sets
//   (each in the element form of QMeasCtrlData), count + one DWORD per slot (0 for a
//   deleted slot, any other value for a used one);
//   drag-and-drop file ("~DragDrop.tmp" in the data folder): count + data sets.
//
// Counts use the framework's count encoding. A file of any size is read; reading is
// bounded by the bytes the file holds, gives the whole contents or a failure (never a
// part), and refuses bytes after the last field. Writing replaces the file as a whole.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>
#include <list>

#include "platform/framework/archive/CArchiveException.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/archive/WinTypes.h"
#include "platform/meastool/CBlockPool.h"
#include "platform/meastool/QMeasCtrlData.h"

class CArchive;

class CMeasListFile {
public:
    enum Kind { kindDragDrop, kindDocument };

    static constexpr const char* kDragDropFileName = "~DragDrop.tmp";
    static constexpr const char* kDocumentMagic = "Mirelda.Document";
    static constexpr DWORD kDocumentVersion = 1;

    template <typename List>
    struct ContentsOf {
        List dataSets;
        // Documents only: per slot whether it holds a data set, as many used as data sets.
        QVector<bool> slotUsed;
    };
    using Contents = ContentsOf<QList<QMeasCtrlData>>;
    // The list the control program's document keeps its data sets in, each in memory of
    // its own that stays where it is (several kilobytes, from a block pool).
    using DataSetList = std::list<QMeasCtrlData, TBlockAllocator<QMeasCtrlData>>;
    using ListContents = ContentsOf<DataSetList>;

    // Why a file was refused, with what the messages of both programs need.
    struct Failure {
        enum What {
            none,
            notFound,
            unreadable,    // opening or reading failed: detail says why
            notDocument,   // no "Mirelda.Document" at the start
            badVersion,    // version
            badCount,      // a data-set count the file cannot hold: count
            badElement,    // data set element of count cannot be read
            damaged,       // header, slot table or count unreadable or inconsistent
            trailingBytes, // trailing bytes after the last field
        };
        What what = none;
        int archiveCause = CArchiveException::none; // the framework's cause of a content fault
        int fileCause = CFileException::none;       // the framework's cause of a file fault
        QString detail;
        DWORD version = 0;
        DWORD count = 0;
        DWORD element = 0; // counted from 1
        qsizetype trailing = 0;
        // For a refused version: the class and the version the file holds (-1 unknown).
        QString className;
        qint64 schema = -1;

        // The framework's exception for this failure of the file at path.
        [[noreturn]] void Throw(const QString& path) const;
    };

    // dataDir + "/~DragDrop.tmp".
    static QString DragDropPathIn(const QString& dataDir);

    static QByteArray ToBytes(Kind kind, const Contents& contents);
    // Written through FileWrite::Replace: a failure (CFileException) leaves the previous file whole.
    static void Write(const QString& path, Kind kind, const Contents& contents);

    // False with *failure set; *contents is then left as it was. path only names the file.
    static bool Parse(const QByteArray& bytes, const QString& path, Kind kind, Contents* contents, Failure* failure);
    static bool Read(const QString& path, Kind kind, Contents* contents, Failure* failure);
    // The same, throwing the framework's exceptions.
    static Contents Read(const QString& path, Kind kind);
    // The same into a DataSetList: each data set is read in its place there.
    static bool ReadList(const QString& path, Kind kind, ListContents* contents, Failure* failure);
    // each, when given, sees every data set as soon as it was read, while it is in the cache.
    using EachDataSet = std::function<void(QMeasCtrlData&)>;
    static ListContents ReadList(const QString& path, Kind kind, const EachDataSet& each = {});
    // Reads the file without keeping its data sets: each sees every one in turn, in the
    // same place, until the next is read over it. True when the whole file was read; a
    // damaged file fails as with Read, after each saw the data sets before the fault.
    static bool ReadEach(const QString& path, Kind kind, const EachDataSet& each, Failure* failure);

    // A document's list and slot table alone, as forms that embed a document carry them;
    // loading throws CArchiveException.
    static void StoreBody(CArchive& ar, const Contents& contents);
    static Contents LoadBody(CArchive& ar);
    static ListContents LoadListBody(CArchive& ar);
};
