// The control program's document and drag-and-drop file: one writer and one reader for
// both programs, and what the reader tells of a refused file.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "platform/meastool/CMeasListFile.h"
#include "tests/common/TestSupport.h"

namespace {

using vt::test::hex;
using F = CMeasListFile::Failure;

// The data set holds one spectrum line, band 30 at 71.5 in the Leq of channel 1. Tests that read
// it back look for exactly this band and value, so change them together.
QMeasCtrlData dataSet(const QString& title)
{
    QMeasCtrlData d;
    d.SetTitle(title);
    QSpectrum s;
    s.InsertSpecLine(30, 71.5, 1, QSpectrum::MS_MEASURED);
    d.SetSpecLeq(s, 1);
    return d;
}

// Two data sets stand beside three slots: the number of true slots equals the number of data sets,
// and the free slot lies in the middle. The second title holds Greek and Chinese characters, so a
// writer that narrowed text to an 8-bit character set would fail the title check.
CMeasListFile::Contents twoSets()
{
    return {{dataSet(QStringLiteral("Hall #01")), dataSet(QStringLiteral("\u0394 \u5317\u4EAC #03"))}, {true, false, true}};
}

TEST(MeasListFileTest, BothFormsReadBackWhatWasWritten)
{
    QTemporaryDir dir;
    for (const auto kind : {CMeasListFile::kindDocument, CMeasListFile::kindDragDrop}) {
        SCOPED_TRACE(int(kind));
        // Both kinds go to the same path, so the second pass also shows that Write replaces the
        // file of the first.
        const QString path = CMeasListFile::DragDropPathIn(dir.path());
        CMeasListFile::Write(path, kind, twoSets());
        const CMeasListFile::Contents back = CMeasListFile::Read(path, kind);
        ASSERT_EQ(back.dataSets.size(), 2);
        EXPECT_EQ(back.dataSets[1].GetTitle(), QStringLiteral("\u0394 \u5317\u4EAC #03"));
        EXPECT_DOUBLE_EQ(back.dataSets[1].GetSpecLeq(1).GetSpecLine(30), 71.5);
        // The slots belong to the document form alone. Written as a drag-and-drop file, the same
        // contents come back with an empty slot vector, not with three default flags.
        EXPECT_EQ(back.slotUsed, kind == CMeasListFile::kindDocument ? QVector<bool>({true, false, true}) : QVector<bool>());
    }
    EXPECT_TRUE(CMeasListFile::DragDropPathIn(QStringLiteral("/data")) == QStringLiteral("/data/~DragDrop.tmp"));
    // The document: magic, version, count; the slots close it.
    const QByteArray doc = CMeasListFile::ToBytes(CMeasListFile::kindDocument, twoSets());
    // The header takes 23 bytes: one length byte (hex 10 = 16), the 16 characters of the magic, a
    // four-byte version and a two-byte count, low byte first. Other tests cut or patch documents
    // at these offsets, so a change of the header must reach them too.
    EXPECT_EQ(doc.left(23), hex("10") + QByteArray("Mirelda.Document") + hex("01000000 0200"));
    // Two bytes give the slot count 3, then each slot takes four bytes, 14 bytes in all. A used
    // slot stores its own number counted from 1 and a free one stores 0, so the second data set,
    // in slot three, is written as 3 and not as 2.
    EXPECT_EQ(doc.right(14), hex("0300 01000000 00000000 03000000"));
    // The drag-and-drop form has neither magic nor version and begins directly with the two-byte
    // count.
    EXPECT_EQ(CMeasListFile::ToBytes(CMeasListFile::kindDragDrop, twoSets()).left(2), hex("0200"));
}

TEST(MeasListFileTest, RefusedFilesSayWhatIsWrongAndGiveNothing)
{
    const QByteArray doc = CMeasListFile::ToBytes(CMeasListFile::kindDocument, twoSets());
    const QByteArray tmp = CMeasListFile::ToBytes(CMeasListFile::kindDragDrop, twoSets());
    // A document without data sets supplies a valid 23-byte header with count 0, to which the two
    // slot cases below append a slot table of their own.
    const QByteArray emptyDoc = CMeasListFile::ToBytes(CMeasListFile::kindDocument, {});
    QByteArray version3 = doc;
    // Offset 17 follows the length byte and the 16 characters of the magic, so it is the low byte
    // of the version.
    version3[17] = 3;
    // Each case fixes both the kind of failure and the archive cause. A document read as a
    // drag-and-drop file starts with the bytes 10 4D, which give a count of 19728 and end in
    // badCount. In the slot cases, one used slot meets a count of 0 data sets, and nine slots are
    // announced where four bytes follow.
    const struct {
        const char* what;
        CMeasListFile::Kind kind;
        QByteArray bytes;
        F::What failure;
        int cause;
    } cases[] = {
        {"empty list then bytes", CMeasListFile::kindDragDrop, hex("0000 6A756E6B"), F::trailingBytes, CArchiveException::badIndex},
        {"a byte after the slots", CMeasListFile::kindDocument, doc + '\0', F::trailingBytes, CArchiveException::badIndex},
        {"a drag-and-drop file read as document", CMeasListFile::kindDocument, tmp, F::notDocument, CArchiveException::badIndex},
        {"a document read as drag-and-drop file", CMeasListFile::kindDragDrop, doc, F::badCount, CArchiveException::endOfFile},
        {"empty document", CMeasListFile::kindDocument, QByteArray(), F::notDocument, CArchiveException::endOfFile},
        {"version 3", CMeasListFile::kindDocument, version3, F::badVersion, CArchiveException::badIndex},
        {"cut in a data set", CMeasListFile::kindDragDrop, tmp.left(tmp.size() - 5), F::badElement, CArchiveException::endOfFile},
        {"a slot without data set", CMeasListFile::kindDocument, emptyDoc.left(23) + hex("0100 01000000"), F::damaged,
         CArchiveException::badIndex},
        {"more slots than bytes", CMeasListFile::kindDocument, emptyDoc.left(23) + hex("0900 01000000"), F::damaged,
         CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The target is filled beforehand, so that the size check after Parse shows a refused file
        // has not emptied or replaced what the caller already held.
        CMeasListFile::Contents contents = twoSets();
        F failure;
        EXPECT_FALSE(CMeasListFile::Parse(c.bytes, QStringLiteral("/d/x"), c.kind, &contents, &failure));
        EXPECT_EQ(failure.what, c.failure);
        EXPECT_EQ(failure.archiveCause, c.cause);
        EXPECT_EQ(contents.dataSets.size(), 2);
        try {
            failure.Throw(QStringLiteral("/d/x"));
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
            EXPECT_EQ(e.m_strFileName, QStringLiteral("/d/x"));
        }
    }
    F failure;
    // A null target is accepted when just the failure is of interest. The three letters after the
    // complete document must be counted as trailing bytes.
    CMeasListFile::Parse(doc + "abc", QString(), CMeasListFile::kindDocument, nullptr, &failure);
    EXPECT_EQ(failure.trailing, 3);
    CMeasListFile::Parse(tmp.left(tmp.size() - 5), QString(), CMeasListFile::kindDragDrop, nullptr, &failure);
    // Elements are counted from 1: the file loses its last five bytes, which breaks the second of
    // two data sets, so element and count are both 2.
    EXPECT_EQ(failure.element, 2u);
    EXPECT_EQ(failure.count, 2u);
}

TEST(MeasListFileTest, FileFaultsAreFileExceptions)
{
    QTemporaryDir dir;
    CMeasListFile::Contents contents;
    F failure;
    // The form with a Failure argument returns false and fills it, while the form with path and
    // kind alone throws. Both are checked on the same missing file.
    EXPECT_FALSE(CMeasListFile::Read(dir.filePath(QStringLiteral("none.mqd")), CMeasListFile::kindDocument, &contents, &failure));
    EXPECT_EQ(failure.what, F::notFound);
    EXPECT_THROW(CMeasListFile::Read(dir.filePath(QStringLiteral("none.mqd")), CMeasListFile::kindDocument), CFileException);
    // A folder exists but cannot be read as a list, so it must be told apart from a missing file:
    // unreadable, not notFound.
    EXPECT_FALSE(CMeasListFile::Read(dir.path(), CMeasListFile::kindDocument, &contents, &failure));
    EXPECT_EQ(failure.what, F::unreadable);
    EXPECT_THROW(CMeasListFile::Write(dir.path(), CMeasListFile::kindDocument, {}), CFileException);
}

// A folder, a FIFO or a device where a list was meant: every reader refuses it at once
// (a FIFO is never opened, so nothing waits for a writer) and says what it is.
TEST(MeasListFileTest, AFolderOrADeviceIsToldAsWhatItIsByEveryReader)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.mqd"));
    // mkfifo takes a byte string, so the path goes through the file name encoding of Qt. Mode 0600
    // lets the owner read and write, which keeps a permission error from being the reason for the
    // refusal.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // /dev/zero never reports an end of data, so a reader that tried to load it whole would not
    // come back. Only the folder has a cause of its own; the FIFO and the device share
    // notRegularFile.
    const struct {
        QString path;
        int cause;
        const char* says;
    } cases[] = {
        {dir.path(), CFileException::isFolder, "is a folder"},
        {fifo, CFileException::notRegularFile, "is not a regular file"},
        {QStringLiteral("/dev/zero"), CFileException::notRegularFile, "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        for (const auto kind : {CMeasListFile::kindDocument, CMeasListFile::kindDragDrop}) {
            // Each of the three readers fills its own Failure, so a result left by one cannot pass
            // for that of the next.
            F read, inList, each;
            EXPECT_FALSE(CMeasListFile::Read(c.path, kind, nullptr, &read));
            CMeasListFile::ListContents list;
            EXPECT_FALSE(CMeasListFile::ReadList(c.path, kind, &list, &inList));
            EXPECT_FALSE(CMeasListFile::ReadEach(c.path, kind, [](QMeasCtrlData&) {}, &each));
            for (const F& f : {read, inList, each}) {
                EXPECT_EQ(f.what, F::unreadable);
                EXPECT_EQ(f.fileCause, c.cause);
            }
            try {
                CMeasListFile::ReadList(c.path, kind);
                // Reached only when ReadList returns instead of throwing; without this line a
                // missing exception would go unnoticed.
                ADD_FAILURE() << "read";
            } catch (const CFileException& e) {
                // The message must begin with the path and the reason; whatever follows is left
                // open.
                EXPECT_TRUE(e.GetErrorMessage().startsWith(c.path + QLatin1Char(' ') + QLatin1String(c.says)))
                    << e.GetErrorMessage().toStdString();
            }
        }
    }
}

// What the writer makes, every reader opens: a document over the size the readers once
// refused (256 MiB; here through a slot table of 70 million slots) reads back whole.
TEST(MeasListFileTest, ADocumentLargerThan256MiBReadsBackWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Large.mqd"));
    {
        // The inner block releases the 70 million flags before the readers build their own tables,
        // which keeps the peak memory of the test down.
        CMeasListFile::Contents large;
        large.dataSets.append(dataSet(QStringLiteral("Last")));
        // At four bytes a slot the table takes 280,000,000 bytes, above the 268,435,456 of 256
        // MiB, so a single small data set is enough.
        large.slotUsed = QVector<bool>(70 * 1000 * 1000, false);
        // One used slot matches the one data set. As the last slot it sits at the very end of the
        // file, where a shortened read would lose it.
        large.slotUsed.back() = true;
        CMeasListFile::Write(path, CMeasListFile::kindDocument, large);
    }
    // Guards the premise: if slots were ever stored in fewer bytes, the test would stop here
    // instead of passing on a small file.
    ASSERT_GT(QFileInfo(path).size(), 256LL * 1024 * 1024);
    F failure;
    CMeasListFile::ListContents list;
    ASSERT_TRUE(CMeasListFile::ReadList(path, CMeasListFile::kindDocument, &list, &failure)) << failure.what;
    ASSERT_EQ(list.dataSets.size(), 1u);
    EXPECT_EQ(list.dataSets.front().GetTitle(), QStringLiteral("Last"));
    EXPECT_EQ(list.slotUsed.size(), 70 * 1000 * 1000);
    EXPECT_TRUE(list.slotUsed.back());
    // The callback counts its calls, because a return value of true alone would not show that the
    // data set was handed over.
    int seen = 0;
    EXPECT_TRUE(CMeasListFile::ReadEach(path, CMeasListFile::kindDocument, [&](QMeasCtrlData&) { ++seen; }, &failure));
    EXPECT_EQ(seen, 1);
    CMeasListFile::Contents contents;
    ASSERT_TRUE(CMeasListFile::Read(path, CMeasListFile::kindDocument, &contents, &failure)) << failure.what;
    EXPECT_EQ(contents.dataSets.size(), 1);
}

// A data set of a version this program does not read: the message names the file, the
// class and the version it holds.
TEST(MeasListFileTest, ARefusedVersionNamesTheClassAndTheSchema)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Hall.mqd"));
    QByteArray doc = CMeasListFile::ToBytes(CMeasListFile::kindDocument, twoSets());
    // Offset 23 is the first byte after the header of 1 + 16 + 4 + 2 bytes. The rest stays as
    // written, so the schema is the one reason for a refusal.
    doc[23] = 9; // the first data set's version
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(doc) == doc.size());
    // Closing flushes the buffered bytes; ReadList opens the path on its own and could otherwise
    // meet an incomplete file.
    file.close();
    F failure;
    CMeasListFile::ListContents list;
    EXPECT_FALSE(CMeasListFile::ReadList(path, CMeasListFile::kindDocument, &list, &failure));
    EXPECT_EQ(failure.what, F::badElement);
    EXPECT_EQ(failure.className, QStringLiteral("QMeasCtrlData"));
    EXPECT_EQ(failure.schema, 9);
    try {
        CMeasListFile::ReadList(path, CMeasListFile::kindDocument);
        ADD_FAILURE() << "read";
    } catch (const CArchiveException& e) {
        // NamingFile returns an exception whose message starts with the given path, so the
        // expected text is the path followed by the class and schema.
        EXPECT_EQ(e.NamingFile(path).GetErrorMessage(),
                  path + QStringLiteral(" contains an incorrect version of the object QMeasCtrlData (schema 9)."));
    }
}

// Lists that a file is read from in several windows: many data sets, one data set larger
// than a window, a slot table larger than a window.
QList<CMeasListFile::Contents> bigLists()
{
    CMeasListFile::Contents many;
    for (int i = 0; i < 150; ++i)
        many.dataSets.append(dataSet(QStringLiteral("Position %1").arg(i)));
    many.slotUsed = QVector<bool>(150, true);
    CMeasListFile::Contents large = many;
    // With 700,000 characters this title passes 512 KiB (524,288 bytes) even at one byte a
    // character, so one string has to be joined from several reads.
    large.dataSets[70].SetTitle(QString(700000, QChar(0x5317)));
    // Here no single string passes 512 KiB, but three of 200,000 characters together do, directly
    // behind the data set with the long title.
    large.dataSets[71].SetEquipmentArray(QStringList(3, QString(200000, QLatin1Char('e'))));
    CMeasListFile::Contents slotTable;
    slotTable.dataSets.append(dataSet(QStringLiteral("Last")));
    // 300,000 slots of four bytes make 1,200,000 bytes, so nearly all of this file is slot table.
    slotTable.slotUsed = QVector<bool>(300000, false);
    slotTable.slotUsed.back() = true;
    return {many, large, slotTable};
}

// The helper returns void because the ASSERT macros leave the function with a plain return.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Tests write files of different lengths to one path. Truncate removes the tail of a longer
    // predecessor, which would otherwise turn a cut file into one with wrong bytes behind the cut.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(MeasListFileTest, AFileReadInWindowsGivesWhatItsWholeBytesGive)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.mqd"));
    for (const CMeasListFile::Contents& list : bigLists()) {
        for (const auto kind : {CMeasListFile::kindDocument, CMeasListFile::kindDragDrop}) {
            SCOPED_TRACE(testing::Message() << list.dataSets.size() << " data sets, kind " << int(kind));
            CMeasListFile::Contents written = list;
            if (kind == CMeasListFile::kindDragDrop) {
                if (list.dataSets.size() == 1)
                    continue; // its size is in the slot table, which only documents have
                written.slotUsed.clear();
            }
            const QByteArray bytes = CMeasListFile::ToBytes(kind, written);
            ASSERT_GT(bytes.size(), 512 * 1024);
            writeBytes(path, bytes);
            // Contents are compared by writing them again: equal bytes cover every stored field
            // without a comparison field by field.
            EXPECT_EQ(CMeasListFile::ToBytes(kind, CMeasListFile::Read(path, kind)), bytes);
            // ReadList keeps its data sets in another container than Contents, so they are copied
            // into a QList before they can be written again.
            const CMeasListFile::ListContents inList = CMeasListFile::ReadList(path, kind);
            const CMeasListFile::Contents fromList{QList<QMeasCtrlData>(inList.dataSets.begin(), inList.dataSets.end()),
                                                   inList.slotUsed};
            EXPECT_EQ(CMeasListFile::ToBytes(kind, fromList), bytes);
            // Read without keeping: each data set is seen once, in order.
            CMeasListFile::Contents seen{{}, written.slotUsed};
            F none;
            EXPECT_TRUE(CMeasListFile::ReadEach(
                path, kind, [&seen](QMeasCtrlData& d) { seen.dataSets.append(d); }, &none));
            EXPECT_EQ(CMeasListFile::ToBytes(kind, seen), bytes);

            // Cut or lengthened anywhere, the file is refused as its bytes are.
            const qsizetype n = bytes.size();
            // The cuts aim at different parts. In a document, 3 falls in the magic, 20 leaves
            // three of the four version bytes, and 30 lies in the first data set. In the long slot
            // table, n - 300001 splits an entry, since 300001 = 4 * 75000 + 1, while n - 70000
            // falls between two entries.
            const qsizetype cuts[] = {0, 3, 20, 30, n / 5, n / 3, n / 2, n - 300001, n - 70000, n - 5, n - 1};
            QList<QByteArray> damaged;
            for (const qsizetype cut : cuts)
                damaged.append(bytes.left(cut));
            damaged.append(bytes + "xyz");
            // The long tail complements the three bytes before it: the reported trailing count
            // must be the full 300,000, not just what was already loaded when the list ended.
            damaged.append(bytes + QByteArray(300000, 'x'));
            for (const QByteArray& d : damaged) {
                SCOPED_TRACE(testing::Message() << d.size() << " of " << n << " bytes");
                writeBytes(path, d);
                F whole;
                F inSteps;
                CMeasListFile::ListContents kept;
                // Parsing all bytes at once sets the reference that the reader in steps must match
                // field by field. If Parse accepted the damage there would be nothing to compare,
                // hence ASSERT.
                ASSERT_FALSE(CMeasListFile::Parse(d, path, kind, nullptr, &whole));
                EXPECT_FALSE(CMeasListFile::ReadList(path, kind, &kept, &inSteps));
                // Even when many data sets were complete before the damage, the list must stay
                // empty.
                EXPECT_TRUE(kept.dataSets.empty());
                EXPECT_EQ(inSteps.what, whole.what);
                EXPECT_EQ(inSteps.archiveCause, whole.archiveCause);
                EXPECT_EQ(inSteps.fileCause, whole.fileCause);
                EXPECT_EQ(inSteps.count, whole.count);
                EXPECT_EQ(inSteps.element, whole.element);
                EXPECT_EQ(inSteps.trailing, whole.trailing);
                F each;
                EXPECT_FALSE(CMeasListFile::ReadEach(path, kind, [](QMeasCtrlData&) {}, &each));
                EXPECT_EQ(each.what, whole.what);
                EXPECT_EQ(each.archiveCause, whole.archiveCause);
                EXPECT_EQ(each.element, whole.element);
                EXPECT_EQ(each.trailing, whole.trailing);
            }
        }
    }
}

} // namespace
