/*
 * Puts one input through five reads of a data set list, one from memory and four from a scratch
 * file, and aborts the check where they disagree. The memory parse is the reference: its verdict
 * is compared first, then either its failure or its contents. Data sets are reduced to title and
 * stored bytes, so results held in different containers, or seen only in a callback, can be
 * compared.
 */
#include "tests/fuzz/FuzzListReaders.h"

#include <QStringList>

#include "platform/framework/archive/CArchive.h"
#include "platform/framework/archive/CArchiveException.h"
#include "platform/framework/files/CFileException.h"
#include "platform/meastool/SerializeElements.h"
#include "tests/fuzz/FuzzTarget.h"

namespace vt::fuzz {

namespace {

using ListFailure = CMeasListFile::Failure;

// Includes count and element, so two readers that refuse for the same cause but at different
// places still differ.
bool sameFailure(const ListFailure& a, const ListFailure& b)
{
    return a.what == b.what && a.archiveCause == b.archiveCause && a.fileCause == b.fileCause && a.detail == b.detail
           && a.version == b.version && a.count == b.count && a.element == b.element && a.trailing == b.trailing;
}

QByteArray dataSetBytes(const QMeasCtrlData& data)
{
    CArchive ar(CArchive::store);
    // The element pointer is not const, hence the cast; the archive is opened to store, so this
    // writes the one data set out.
    SerializeElements(ar, const_cast<QMeasCtrlData*>(&data), 1);
    return ar.data();
}

// The data sets a reader gave, by title and stored form.
struct DataSetsSeen {
    QStringList titles;
    QList<QByteArray> stored;

    void add(const QMeasCtrlData& data)
    {
        titles.append(data.GetTitle());
        stored.append(dataSetBytes(data));
    }
    // A template because the readers' results hold their data sets in different list types.
    template <typename List> static DataSetsSeen of(const List& list)
    {
        DataSetsSeen seen;
        for (const QMeasCtrlData& data : list)
            seen.add(data);
        return seen;
    }
    // Compares in order, so the same data sets in another sequence are unequal.
    bool operator==(const DataSetsSeen&) const = default;
};

} // namespace

bool ReadByEveryReader(const uint8_t* data, size_t size, CMeasListFile::Kind kind, const char* fileName,
                       CMeasListFile::Contents* contents)
{
    const QString path = ScratchFile(fileName, data, size);
    CMeasListFile::Contents parsed;
    ListFailure parseFailure;
    const bool ok = CMeasListFile::Parse(Bytes(data, size), path, kind, &parsed, &parseFailure);
    VT_FUZZ_CHECK(ok == (parseFailure.what == ListFailure::none));

    CMeasListFile::Contents read;
    ListFailure readFailure;
    VT_FUZZ_CHECK(CMeasListFile::Read(path, kind, &read, &readFailure) == ok);
    CMeasListFile::ListContents listed;
    ListFailure listFailure;
    VT_FUZZ_CHECK(CMeasListFile::ReadList(path, kind, &listed, &listFailure) == ok);
    // Mirelda's File > Open: into its list, each data set seen as it is read.
    DataSetsSeen openSeen;
    CMeasListFile::ListContents opened;
    // Both causes still at -1 mean that the throwing ReadList returned normally.
    int fileCause = -1;
    int archiveCause = -1;
    try {
        // When this throws, opened keeps its empty start value, while openSeen keeps what was
        // handed out before the fault.
        opened = CMeasListFile::ReadList(path, kind, [&openSeen](QMeasCtrlData& d) { openSeen.add(d); });
    } catch (const CFileException& e) {
        fileCause = e.m_cause;
    } catch (const CArchiveException& e) {
        archiveCause = e.m_cause;
    }
    VT_FUZZ_CHECK((fileCause == -1 && archiveCause == -1) == ok);
    // Vantora's import: nothing kept, each data set seen in turn.
    DataSetsSeen imported;
    ListFailure importFailure;
    VT_FUZZ_CHECK(
        CMeasListFile::ReadEach(path, kind, [&imported](QMeasCtrlData& d) { imported.add(d); }, &importFailure) == ok);
    // Stands before the split on ok, so a refused file's readable beginning is compared too.
    VT_FUZZ_CHECK(imported == openSeen);

    if (!ok) {
        VT_FUZZ_CHECK(sameFailure(readFailure, parseFailure));
        VT_FUZZ_CHECK(sameFailure(listFailure, parseFailure));
        VT_FUZZ_CHECK(sameFailure(importFailure, parseFailure));
        if (parseFailure.fileCause != CFileException::none) {
            VT_FUZZ_CHECK(fileCause == parseFailure.fileCause);
        } else {
            // A failure without an archive cause of its own reaches the caller of the throwing
            // reader as badIndex.
            VT_FUZZ_CHECK(archiveCause == (parseFailure.archiveCause == CArchiveException::none
                                               ? int(CArchiveException::badIndex)
                                               : parseFailure.archiveCause));
        }
        // Nothing of a refused file is kept, and no data set past a damaged one was seen.
        VT_FUZZ_CHECK(read.dataSets.isEmpty() && listed.dataSets.empty() && opened.dataSets.empty());
        // The element number counts from 1: with element 3 damaged, two data sets were seen.
        if (parseFailure.what == ListFailure::badElement)
            VT_FUZZ_CHECK(imported.titles.size() == qsizetype(parseFailure.element) - 1);
        return false;
    }
    const DataSetsSeen expected = DataSetsSeen::of(parsed.dataSets);
    VT_FUZZ_CHECK(DataSetsSeen::of(read.dataSets) == expected);
    VT_FUZZ_CHECK(DataSetsSeen::of(listed.dataSets) == expected);
    VT_FUZZ_CHECK(DataSetsSeen::of(opened.dataSets) == expected);
    VT_FUZZ_CHECK(imported == expected);
    VT_FUZZ_CHECK(read.slotUsed == parsed.slotUsed && listed.slotUsed == parsed.slotUsed
                  && opened.slotUsed == parsed.slotUsed);
    // Moved out last, since the checks above still read parsed; a refused file leaves the caller's
    // contents untouched.
    if (contents)
        *contents = std::move(parsed);
    return true;
}

} // namespace vt::fuzz
