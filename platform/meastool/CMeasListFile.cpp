#include "platform/meastool/CMeasListFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/framework/CArchive.h"
#include "platform/framework/CFileException.h"
#include "platform/framework/FileWrite.h"
#include "platform/meastool/SerializeElements.h"

namespace {

using Failure = CMeasListFile::Failure;
using Contents = CMeasListFile::Contents;

[[noreturn]] void fault(Failure::What what, int cause, DWORD count = 0, DWORD element = 0)
{
    Failure f;
    f.what = what;
    f.archiveCause = cause;
    f.count = count;
    f.element = element;
    throw f;
}

Failure fileFailure(Failure::What what, int cause, const QString& detail = QString())
{
    Failure f;
    f.what = what;
    f.fileCause = cause;
    f.detail = detail;
    return f;
}

// The bytes of a list from the place reached on: those of an archive, or those of a file
// held a window at a time. A step that runs past the held bytes of a file runs again over
// more of them, so every step reads what it would read from the whole file.
class ListBytes {
public:
    explicit ListBytes(CArchive& ar) : m_ar(&ar) {}
    // The file from its start; size: its size when opened.
    ListBytes(QFile& file, qint64 size, const QString& path) : m_file(&file), m_path(path), m_end(size) {}

    // The bytes from the place reached to the end.
    qint64 remaining() const { return m_ar ? m_ar->remaining() : m_end - m_start - m_at; }

    // step(CArchive&) from the place reached, which moves on by what it read. Throws what
    // the step throws over all the bytes left, and a Failure when the file cannot be read.
    template <typename Step> void Run(Step&& step)
    {
        if (m_ar) {
            step(*m_ar);
            return;
        }
        if (held() < kMinHeld)
            fill(kStep);
        for (;;) {
            CArchive ar(QByteArray::fromRawData(m_window.constData() + m_at, held()), m_path);
            try {
                step(ar);
                m_at += ar.position();
                return;
            } catch (const CArchiveException&) {
                if (m_eof)
                    throw;
            }
            fill(std::max(2 * held(), kStep));
        }
    }

    // The bytes after the last field.
    qint64 Trailing()
    {
        if (m_ar)
            return m_ar->remaining();
        qint64 count = held();
        m_at = m_window.size();
        while (!m_eof) {
            fill(kStep);
            count += held();
            m_at = m_window.size();
        }
        return count;
    }

private:
    static constexpr qsizetype kStep = 256 * 1024;
    static constexpr qsizetype kMinHeld = 64 * 1024;

    qsizetype held() const { return m_window.size() - m_at; }
    // Drops the bytes read and reads until want bytes are held or the file ends.
    void fill(qsizetype want)
    {
        if (m_at > 0) {
            const qsizetype keep = held();
            std::memmove(m_window.data(), m_window.constData() + m_at, size_t(keep));
            m_window.resize(keep);
            m_start += m_at;
            m_at = 0;
        }
        while (m_window.size() < want && !m_eof) {
            const qsizetype at = m_window.size();
            m_window.resize(want);
            const qint64 got = m_file->read(m_window.data() + at, want - at);
            if (got < 0) {
                const CFileException e = CFileException::OfRead(*m_file, m_path);
                throw fileFailure(Failure::unreadable, e.m_cause, e.m_strDetail);
            }
            m_window.resize(at + qsizetype(got));
            if (m_start + m_window.size() > CMeasListFile::kMaxFileSize)
                throw fileFailure(Failure::tooLarge, CFileException::invalidFile, QStringLiteral("file too large"));
            m_eof = got == 0;
        }
        // A file that changed since it was opened ends where its bytes end.
        const qint64 read = m_start + m_window.size();
        m_end = m_eof ? read : std::max(m_end, read);
    }

    CArchive* m_ar = nullptr;
    QFile* m_file = nullptr;
    QString m_path;
    qint64 m_end = 0;   // where the file ends, as far as known
    qint64 m_start = 0; // file offset of the window
    qsizetype m_at = 0; // the place reached, in the window
    bool m_eof = false;
    QByteArray m_window;
};

// A count that the rest of the bytes cannot hold at minSize bytes an element is tooMany.
DWORD readCount(ListBytes& in, qsizetype minSize, Failure::What tooMany)
{
    DWORD count = 0;
    try {
        in.Run([&count](CArchive& ar) {
            WORD word = 0;
            ar >> word;
            count = word;
            if (word == 0xFFFF)
                ar >> count;
        });
    } catch (const CArchiveException& e) {
        fault(Failure::damaged, e.m_cause);
    }
    if (qsizetype(count) > in.remaining() / minSize)
        fault(tooMany, CArchiveException::endOfFile, count);
    return count;
}

// A list that holds only the data set read last, for readers that keep none.
struct LastDataSet {
    struct Holder {
        QMeasCtrlData last;
        QMeasCtrlData& emplace_back() { return last; }
    };
    Holder dataSets;
    QVector<bool> slotUsed;
};

template <typename C>
C readBody(ListBytes& in, bool withSlots, const CMeasListFile::EachDataSet* each = nullptr)
{
    C c;
    const DWORD count = readCount(in, MinArchiveSize(static_cast<const QMeasCtrlData*>(nullptr)), Failure::badCount);
    if constexpr (requires { c.dataSets.reserve(qsizetype(count)); })
        c.dataSets.reserve(qsizetype(count));
    for (DWORD i = 0; i < count; ++i) {
        // Read in its place: the whole contents are dropped when an element fails.
        QMeasCtrlData& data = c.dataSets.emplace_back();
        try {
            in.Run([&data](CArchive& ar) { data.LoadInPlace(ar); });
        } catch (const CArchiveException& e) {
            fault(Failure::badElement, e.m_cause, count, i + 1);
        }
        if (each && *each)
            (*each)(data);
    }
    if (!withSlots)
        return c;
    const DWORD slotCount = readCount(in, sizeof(DWORD), Failure::damaged);
    DWORD used = 0;
    in.Run([&](CArchive& ar) {
        c.slotUsed.clear();
        c.slotUsed.reserve(qsizetype(slotCount));
        used = 0;
        for (DWORD i = 0; i < slotCount; ++i) {
            DWORD value = 0;
            ar >> value; // the count was checked against the bytes left
            c.slotUsed.append(value != 0);
            used += value != 0 ? 1 : 0;
        }
    });
    // Every data set has exactly one slot.
    if (used != count)
        fault(Failure::damaged, CArchiveException::badIndex);
    return c;
}

void storeList(CArchive& ar, const QList<QMeasCtrlData>& dataSets)
{
    ar.WriteCount(static_cast<DWORD>(dataSets.size()));
    for (const QMeasCtrlData& data : dataSets)
        SerializeElements(ar, const_cast<QMeasCtrlData*>(&data), 1);
}

template <typename C>
bool parseList(ListBytes& in, CMeasListFile::Kind kind, C* contents, Failure* failure,
               const CMeasListFile::EachDataSet* each = nullptr)
{
    try {
        if (kind == CMeasListFile::kindDocument) {
            QString magic;
            try {
                in.Run([&magic](CArchive& ar) { ar >> magic; });
            } catch (const CArchiveException& e) {
                fault(Failure::notDocument, e.m_cause);
            }
            if (magic != QLatin1String(CMeasListFile::kDocumentMagic))
                fault(Failure::notDocument, CArchiveException::badIndex);
            DWORD version = 0;
            try {
                in.Run([&version](CArchive& ar) { ar >> version; });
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
        C read = readBody<C>(in, kind == CMeasListFile::kindDocument, each);
        if (const qint64 trailing = in.Trailing(); trailing != 0) {
            Failure f;
            f.what = Failure::trailingBytes;
            f.archiveCause = CArchiveException::badIndex;
            f.trailing = qsizetype(trailing);
            throw f;
        }
        if (contents)
            *contents = std::move(read);
        return true;
    } catch (const Failure& f) {
        if (failure)
            *failure = f;
    } catch (const CArchiveException& e) {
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
    ListBytes in(ar);
    return parseList(in, kind, contents, failure);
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
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        const CFileException e = CFileException::OfRead(file, path);
        return failed(fileFailure(Failure::unreadable, e.m_cause, e.m_strDetail));
    }
    const qint64 size = file.size();
    if (size > CMeasListFile::kMaxFileSize)
        return failed(fileFailure(Failure::tooLarge, CFileException::invalidFile, QStringLiteral("file too large")));
    // Read a window at a time: no buffer of the whole file.
    ListBytes in(file, size, path);
    return parseList(in, kind, contents, failure, each);
}

} // namespace

void CMeasListFile::Failure::Throw(const QString& path) const
{
    if (fileCause != CFileException::none)
        throw CFileException(fileCause, path, detail);
    throw CArchiveException(archiveCause == CArchiveException::none ? CArchiveException::badIndex : archiveCause, path);
}

QString CMeasListFile::DragDropPathIn(const QString& dataDir)
{
    return dataDir + QLatin1Char('/') + QString::fromLatin1(kDragDropFileName);
}

void CMeasListFile::StoreBody(CArchive& ar, const Contents& contents)
{
    storeList(ar, contents.dataSets);
    ar.WriteCount(static_cast<DWORD>(contents.slotUsed.size()));
    // A used slot is stored as its number: any non-zero value, and the same on every save.
    for (qsizetype i = 0; i < contents.slotUsed.size(); ++i)
        ar << DWORD(contents.slotUsed[i] ? i + 1 : 0);
}

Contents CMeasListFile::LoadBody(CArchive& ar)
{
    try {
        ListBytes in(ar);
        return readBody<Contents>(in, true);
    } catch (const Failure& f) {
        f.Throw(ar.GetFileName());
    }
}

CMeasListFile::ListContents CMeasListFile::LoadListBody(CArchive& ar)
{
    try {
        ListBytes in(ar);
        return readBody<ListContents>(in, true);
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
    LastDataSet* none = nullptr;
    return readListFile(path, kind, none, failure, &each);
}

CMeasListFile::ListContents CMeasListFile::ReadList(const QString& path, Kind kind, const EachDataSet& each)
{
    ListContents contents;
    Failure failure;
    if (!readListFile(path, kind, &contents, &failure, &each))
        failure.Throw(path);
    return contents;
}
