/*
 * Reads and writes lists of data sets in two forms: a plain list, or a document with a magic text
 * and a version before the list and a slot table after it. Files and byte arrays meet in
 * parseList, whose core readBody is a template, so the same code fills a full list or a holder
 * that keeps only the last data set. Inside, problems travel as thrown Failure objects; the public
 * readers return false with the Failure, or turn it into a file or archive exception through
 * Failure::Throw.
 */
#include "platform/meastool/CMeasListFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>

#include "platform/framework/archive/CArchive.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileBytes.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/meastool/SerializeElements.h"

namespace {

using Failure = CMeasListFile::Failure;
using Contents = CMeasListFile::Contents;

// Ends the reading from any depth; parseList, LoadBody and LoadListBody catch what it throws. The
// element number counts from 1, and 0 means that no single element is to blame.
[[noreturn]] void fault(Failure::What what, int cause, DWORD count = 0, DWORD element = 0)
{
    Failure f;
    f.what = what;
    f.archiveCause = cause;
    f.count = count;
    f.element = element;
    throw f;
}

// Sets fileCause instead of archiveCause, which makes Throw raise a CFileException.
Failure fileFailure(Failure::What what, int cause, const QString& detail = QString())
{
    Failure f;
    f.what = what;
    f.fileCause = cause;
    f.detail = detail;
    return f;
}

// A count that the rest of the bytes cannot hold at minSize bytes an element is tooMany.
DWORD readCount(CArchive& ar, qsizetype minSize, Failure::What tooMany)
{
    DWORD count = 0;
    try {
        // Counts up to 65534 take one word. The word 0xFFFF announces a DWORD with the real count,
        // so 70000 takes six bytes.
        WORD word = 0;
        ar >> word;
        count = word;
        if (word == 0xFFFF)
            ar >> count;
    } catch (const CArchiveException& e) {
        fault(Failure::damaged, e.m_cause);
    }
    // With 100 bytes left and a minSize of 4, a count of 25 passes and 26 is refused, before any
    // room is made for the elements.
    if (qsizetype(count) > ar.remaining() / minSize)
        fault(tooMany, CArchiveException::endOfFile, count);
    return count;
}

// A list that holds only the data set read last, for readers that keep none.
struct LastDataSet {
    // Has no reserve, so readBody skips that step for it. The same object is handed out each time,
    // so a callback must take what it needs from a data set before it returns.
    struct Holder {
        QMeasCtrlData last;
        QMeasCtrlData& emplace_back() { return last; }
    };
    Holder dataSets;
    QVector<bool> slotUsed;
};

// Reads the count and the data sets, then the slot table if withSlots is set, and leaves the
// archive right behind them. Problems are thrown, so a half-read result never reaches the caller.
template <typename C>
C readBody(CArchive& ar, bool withSlots, const CMeasListFile::EachDataSet* each = nullptr)
{
    C c;
    const DWORD count = readCount(ar, MinArchiveSize(static_cast<const QMeasCtrlData*>(nullptr)), Failure::badCount);
    // The count is only checked against the bytes left at the smallest size of a data set,
    // which is far less than one takes in memory: room is made for no more than the
    // bytes left, so a damaged count cannot ask for more memory than the file holds.
    if constexpr (requires { c.dataSets.reserve(qsizetype(count)); })
        c.dataSets.reserve(std::min(qsizetype(count), ar.remaining() / qsizetype(sizeof(QMeasCtrlData)) + 1));
    for (DWORD i = 0; i < count; ++i) {
        // Read in its place: the whole contents are dropped when an element fails.
        QMeasCtrlData& data = c.dataSets.emplace_back();
        try {
            data.LoadInPlace(ar);
        } catch (const CArchiveException& e) {
            Failure f;
            f.what = Failure::badElement;
            f.archiveCause = e.m_cause;
            f.count = count;
            f.element = i + 1;
            // For a bad schema the exception's name field can hold a class name instead of the
            // file's. Only a name that differs from the archive's own is taken as one, and Throw
            // later puts it back with the schema.
            if (e.m_cause == CArchiveException::badSchema && e.m_strFileName != ar.GetFileName()) {
                f.className = e.m_strFileName;
                f.schema = e.m_nSchema;
            }
            throw f;
        }
        // Runs before the rest of the archive has been read, so a callback may already have seen
        // data sets of a file that fails later on. The reference may not be kept: the list can
        // move its elements as it grows.
        if (each && *each)
            (*each)(data);
    }
    if (!withSlots)
        return c;
    const DWORD slotCount = readCount(ar, sizeof(DWORD), Failure::damaged);
    c.slotUsed.reserve(qsizetype(slotCount));
    DWORD used = 0;
    for (DWORD i = 0; i < slotCount; ++i) {
        DWORD value = 0;
        ar >> value; // the count was checked against the bytes left
        c.slotUsed.append(value != 0);
        // Slots holding 1, 0, 3 and 4 give three used ones, which fits a list of three data sets
        // and no other.
        used += value != 0 ? 1 : 0;
    }
    // Every data set has exactly one slot.
    if (used != count)
        fault(Failure::damaged, CArchiveException::badIndex);
    return c;
}

void storeList(CArchive& ar, const QList<QMeasCtrlData>& dataSets)
{
    ar.WriteCount(static_cast<DWORD>(dataSets.size()));
    // SerializeElements takes a non-const pointer because it serves loading too; here it only
    // stores.
    for (const QMeasCtrlData& data : dataSets)
        SerializeElements(ar, const_cast<QMeasCtrlData*>(&data), 1);
}

template <typename C>
bool parseList(CArchive& ar, CMeasListFile::Kind kind, C* contents, Failure* failure,
               const CMeasListFile::EachDataSet* each = nullptr)
{
    try {
        if (kind == CMeasListFile::kindDocument) {
            QString magic;
            // A file too short or too odd to yield a text is reported as not being a document.
            // Once the magic text has matched, a failed read counts as damage instead.
            try {
                ar >> magic;
            } catch (const CArchiveException& e) {
                fault(Failure::notDocument, e.m_cause);
            }
            if (magic != QLatin1String(CMeasListFile::kDocumentMagic))
                fault(Failure::notDocument, CArchiveException::badIndex);
            DWORD version = 0;
            try {
                ar >> version;
            } catch (const CArchiveException& e) {
                fault(Failure::damaged, e.m_cause);
            }
            if (version != CMeasListFile::kDocumentVersion) {
                Failure f;
                f.what = Failure::badVersion;
                f.archiveCause = CArchiveException::badIndex;
                f.version = version;
                throw f;
            }
        }
        C read = readBody<C>(ar, kind == CMeasListFile::kindDocument, each);
        // Bytes left over mean that the contents were not what the counts claimed, so the whole
        // list is refused.
        if (const qsizetype trailing = ar.remaining(); trailing != 0) {
            Failure f;
            f.what = Failure::trailingBytes;
            f.archiveCause = CArchiveException::badIndex;
            f.trailing = trailing;
            throw f;
        }
        // Assigned only after every check, so *contents keeps its old value on failure. ReadEach
        // passes null here.
        if (contents)
            *contents = std::move(read);
        return true;
    } catch (const Failure& f) {
        // Failures of the file reader arrive here as well, with their fileCause kept.
        if (failure)
            *failure = f;
    } catch (const CArchiveException& e) {
        // Reached by archive errors that no inner handler has put into a Failure, such as a failed
        // read of a slot value.
        if (failure) {
            *failure = Failure();
            failure->what = Failure::damaged;
            failure->archiveCause = e.m_cause;
        }
    } catch (const std::bad_alloc&) {
        if (failure)
            *failure = fileFailure(Failure::unreadable, CFileException::genericException, QStringLiteral("out of memory"));
    }
    return false;
}

template <typename C>
bool parseListBytes(const QByteArray& bytes, const QString& path, CMeasListFile::Kind kind, C* contents, Failure* failure)
{
    CArchive ar(bytes, path);
    ar.ShareRepeatedTexts(); // the data sets of a list repeat their instruments and equipment
    return parseList(ar, kind, contents, failure);
}

template <typename C>
bool readListFile(const QString& path, CMeasListFile::Kind kind, C* contents, Failure* failure,
                  const CMeasListFile::EachDataSet* each = nullptr)
{
    const auto failed = [failure](const Failure& f) {
        if (failure)
            *failure = f;
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return failed(fileFailure(Failure::notFound, CFileException::fileNotFound));
    QFile file(path);
    // A directory exists but is no file, so it is reported as unreadable and not as missing.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        const CFileException e = CFileException::OfRead(file, path);
        return failed(fileFailure(Failure::unreadable, e.m_cause, e.m_strDetail));
    }
    // No cap on the size: what either program wrote opens again. Every count is checked
    // against the bytes left, and the file is read a block at a time (no buffer of the
    // whole file).
    const qint64 size = file.size();
    const FileBytes::Source read = FileBytes::ExactReader(file, path);
    CArchive ar(qsizetype(size), [&read](char* to, qsizetype n) {
        try {
            read(to, n);
        } catch (const CFileException& e) {
            // Thrown as a Failure because the handlers around the elements catch
            // CArchiveException: a disk error passes through them and is not reported as a damaged
            // element.
            throw fileFailure(Failure::unreadable, e.m_cause, e.m_strDetail);
        }
    }, path);
    ar.ShareRepeatedTexts();
    return parseList(ar, kind, contents, failure, each);
}

} // namespace

void CMeasListFile::Failure::Throw(const QString& path) const
{
    // A file cause goes first, since such a failure says nothing about the contents.
    if (fileCause != CFileException::none)
        throw CFileException(fileCause, path, detail);
    if (archiveCause == CArchiveException::badSchema && !className.isEmpty()) {
        CArchiveException e(CArchiveException::badSchema, className, path);
        e.m_nSchema = schema;
        throw e;
    }
    // Without any cause it falls back to badIndex, so the exception never carries "none".
    throw CArchiveException(archiveCause == CArchiveException::none ? CArchiveException::badIndex : archiveCause, path);
}

QString CMeasListFile::DragDropPathIn(const QString& dataDir)
{
    return dataDir + QLatin1Char('/') + QString::fromLatin1(kDragDropFileName);
}

void CMeasListFile::StoreBody(CArchive& ar, const Contents& contents)
{
    storeList(ar, contents.dataSets);
    // For slots used, free, used this writes the count 3 and then 1, 0, 3; readBody keeps only
    // whether each is zero.
    ar.WriteCount(static_cast<DWORD>(contents.slotUsed.size()));
    // A used slot is stored as its number: any non-zero value, and the same on every save.
    for (qsizetype i = 0; i < contents.slotUsed.size(); ++i)
        ar << DWORD(contents.slotUsed[i] ? i + 1 : 0);
}

Contents CMeasListFile::LoadBody(CArchive& ar)
{
    // Reads neither magic text nor version and does not look for trailing bytes; those belong to
    // the caller's archive.
    try {
        return readBody<Contents>(ar, true);
    } catch (const Failure& f) {
        f.Throw(ar.GetFileName());
    }
}

CMeasListFile::ListContents CMeasListFile::LoadListBody(CArchive& ar)
{
    try {
        return readBody<ListContents>(ar, true);
    } catch (const Failure& f) {
        f.Throw(ar.GetFileName());
    }
}

QByteArray CMeasListFile::ToBytes(Kind kind, const Contents& contents)
{
    CArchive ar(CArchive::store);
    if (kind == kindDocument) {
        ar << QString::fromLatin1(kDocumentMagic) << kDocumentVersion;
        StoreBody(ar, contents);
    } else {
        // A plain list has no place for the slots, so slotUsed is lost in this form.
        storeList(ar, contents.dataSets);
    }
    return ar.data();
}

void CMeasListFile::Write(const QString& path, Kind kind, const Contents& contents)
{
    FileWrite::Replace(path, ToBytes(kind, contents));
}

bool CMeasListFile::Parse(const QByteArray& bytes, const QString& path, Kind kind, Contents* contents,
                          Failure* failure)
{
    return parseListBytes(bytes, path, kind, contents, failure);
}

bool CMeasListFile::Read(const QString& path, Kind kind, Contents* contents, Failure* failure)
{
    return readListFile(path, kind, contents, failure);
}

bool CMeasListFile::ReadList(const QString& path, Kind kind, ListContents* contents, Failure* failure)
{
    return readListFile(path, kind, contents, failure);
}

CMeasListFile::Contents CMeasListFile::Read(const QString& path, Kind kind)
{
    Contents contents;
    Failure failure;
    if (!readListFile(path, kind, &contents, &failure))
        failure.Throw(path);
    return contents;
}

bool CMeasListFile::ReadEach(const QString& path, Kind kind, const EachDataSet& each, Failure* failure)
{
    // The null pointer only carries the type: it makes readListFile work with LastDataSet, so
    // memory does not grow with the number of data sets.
    LastDataSet* none = nullptr;
    return readListFile(path, kind, none, failure, &each);
}

CMeasListFile::ListContents CMeasListFile::ReadList(const QString& path, Kind kind, const EachDataSet& each)
{
    ListContents contents;
    Failure failure;
    // Each data set is both kept and handed to the callback. On failure the list is dropped and an
    // exception leaves, though the callback may have run for the earlier ones.
    if (!readListFile(path, kind, &contents, &failure, &each))
        failure.Throw(path);
    return contents;
}
