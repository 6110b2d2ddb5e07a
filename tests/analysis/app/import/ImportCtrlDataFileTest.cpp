// The control program's lists as files: a Mirelda document and a drag-and-drop file
// read back whole; damaged, oversized-count and missing files refused with a message
// naming them, nothing imported, the project not renamed and the file left untouched.
#include "analysis/app/import/CCtrlDataFile.h"
#include "tests/analysis/app/ImportFixture.h"

#include <sys/stat.h>

namespace vt::importtest {
namespace {

// Runs list files through two paths: straight into CCtrlDataFile::Read, and through the fixture's
// import into an open project. Most files are built in memory by ctrlListBytes from the same three
// sets, then cut or patched at fixed byte offsets, so a change of the file layout moves those
// offsets too. Each import case clears the scripted prompt first, because the checks count the
// messages of that one import. The refusal tests keep one project for all their cases, so anything
// a bad file leaves behind shows up in the totals.
class ImportCtrlDataFileTest : public ImportTest {
protected:
    static QList<QMeasCtrlData> threeSets()
    {
        // The three modes differ so that a swapped or lost set shows; the readers' checks rely on
        // this order, with the background set at index 1 and the reverberation set at index 2.
        return {ctrlData(CMeasSetup::MODE_SURFACE, 0, 70.0, 1), ctrlData(CMeasSetup::MODE_BACKGROUND, 1, 45.0, 2),
                ctrlData(CMeasSetup::MODE_REVERB, 2, 1.0, 3, 0, 3)};
    }
};

TEST_F(ImportCtrlDataFileTest, ADocumentAndADragDropFileReadBackWhole)
{
    for (const bool bDocument : {true, false}) {
        SCOPED_TRACE(bDocument ? "document" : "drag-and-drop file");
        const QString path = saveBytes(ctrlListBytes(threeSets(), bDocument), bDocument ? QStringLiteral("a.mqd") : QStringLiteral("a.tmp"));
        QList<QMeasCtrlData> list;
        QString error;
        ASSERT_TRUE(CCtrlDataFile::Read(path, bDocument ? CCtrlDataFile::kindMireldaDocument : CCtrlDataFile::kindDragDrop,
                                        &list, &error))
            << error.toStdString();
        // Fatal, because the lines below index the list up to 2.
        ASSERT_EQ(list.size(), 3);
        EXPECT_EQ(list[1].GetTitle(), QStringLiteral("Set 2"));
        EXPECT_EQ(list[1].GetMeasSetup().GetMeasurementMode(), CMeasSetup::MODE_BACKGROUND);
        EXPECT_DOUBLE_EQ(list[2].GetSpecPrim(2).GetSpecLine(30), 3.0);
    }
    // A drag-and-drop file is no document, and a document is no drag-and-drop list.
    QList<QMeasCtrlData> list;
    QString error;
    // Name and requested kind agree here and only the bytes are of the other format, so the
    // refusal has to come from the content.
    EXPECT_FALSE(CCtrlDataFile::Read(saveBytes(ctrlListBytes(threeSets(), false), QStringLiteral("b.mqd")),
                                     CCtrlDataFile::kindMireldaDocument, &list, &error));
    EXPECT_FALSE(CCtrlDataFile::Read(saveBytes(ctrlListBytes(threeSets(), true), QStringLiteral("b.tmp")),
                                     CCtrlDataFile::kindDragDrop, &list, &error));
}

TEST_F(ImportCtrlDataFileTest, ADamagedListAddsNothingNamesNoProjectAndStaysAsItWas)
{
    // In a document the two-byte count sits at offsets 21 and 22 and the first set starts at 23; a
    // drag-and-drop list begins with the count, so its sets start at 2. The patches below depend
    // on these offsets.
    const QByteArray document = ctrlListBytes(threeSets(), true);
    const QByteArray dragDrop = ctrlListBytes(threeSets(), false);
    QByteArray badMagic = document;
    badMagic[16] = 'x';
    QByteArray version2 = document;
    version2[17] = 2;
    // The count 0xFFFF then 0x7FFFFFFF data sets, followed by a little of one.
    const QByteArray hugeDoc = document.left(21) + vt::test::hex("FF FF FF FF FF 7F") + document.mid(23, 300);
    // The bytes 00 00 00 80 are 0x80000000, low byte first: 2147483648, one more than a signed
    // 32-bit integer holds. The expected message shows it positive, so a signed count would fail
    // this case.
    const QByteArray hugeTmp = vt::test::hex("FF FF 00 00 00 80") + dragDrop.mid(2, 300);
    QByteArray schema9 = document;
    schema9[23] = 9; // the first data set's version

    // The suffix of each name later picks the kind passed to the reader. Where the cut falls
    // decides the message: 40 bytes off the end spoil only set 3, while a file of 40 bytes has 17
    // left after the count and is refused for the number it names.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"cut.mqd", document.left(document.size() - 40), "measurement 3 of 3 cannot be read"},
        {"cut early.mqd", document.left(40), "names 3 measurements"},
        {"huge.mqd", hugeDoc, "names 2147483647 measurements"},
        {"huge.tmp", hugeTmp, "names 2147483648 measurements"},
        {"magic.mqd", badMagic, "is not a Mirelda document"},
        {"version.mqd", version2, "of version 2"},
        {"empty.mqd", QByteArray(), "is not a Mirelda document"},
        {"empty.tmp", QByteArray(), "cannot be read"},
        {"header only.mqd", document.left(21), "cannot be read"},
        // An empty list followed by anything is damage, not an empty list.
        {"trailing.tmp", vt::test::hex("0000 6A756E6B"), "unexpected data after its end (4 bytes)"},
        {"trailing.mqd", document + "x", "unexpected data after its end (1 bytes)"},
        {"schema.mqd", schema9, "measurement 1 of 3 cannot be read (a measurement of an unknown version: QMeasCtrlData schema 9)"},
        {"slots for nothing.mqd", ctrlListBytes({}, true).left(23) + vt::test::hex("0100 01000000"), "cannot be read: invalid content"},
    };
    CVantoraDoc& doc = project();
    // Taken before the first import, since a readable document renames the project even when it
    // holds no sets.
    const QString name = doc.m_sProjectName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompt->Clear();
        const QString path = saveBytes(c.bytes, QString::fromLatin1(c.name));
        // Read before the import; together with the byte comparison below it also catches a file
        // rewritten with the same content.
        const QDateTime modified = QFileInfo(path).lastModified();
        EXPECT_EQ(import({path}), 0);

        const QList<CScriptedPrompt::CShown> shown = m_prompt->Shown();
        // Fatal because shown[0] follows; a failure here ends the whole test, so the remaining
        // cases do not run.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].m_message.IsError());
        EXPECT_TRUE(shown[0].m_message.m_sText.contains(path)) << shown[0].m_message.m_sText.toStdString();
        EXPECT_TRUE(shown[0].m_message.m_sText.contains(QString::fromLatin1(c.says))) << shown[0].m_message.m_sText.toStdString();
        // Guards against a partial import: cut.mqd still has two whole sets before the damaged
        // third.
        EXPECT_EQ(total(doc), 0);
        EXPECT_EQ(doc.m_sProjectName, name);
        EXPECT_EQ(readAll(path), c.bytes);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);

        // The reader hands back nothing either.
        QList<QMeasCtrlData> list{ctrlData(CMeasSetup::MODE_SURFACE, 1, 1.0)};
        QString error;
        EXPECT_FALSE(CCtrlDataFile::Read(path, QString::fromLatin1(c.name).endsWith(QLatin1String(".tmp"))
                                                   ? CCtrlDataFile::kindDragDrop
                                                   : CCtrlDataFile::kindMireldaDocument,
                                         &list, &error));
        // The list went in with one set, so 1 means it was neither cleared nor added to; keeping
        // the two good sets of cut.mqd would give 3.
        EXPECT_EQ(list.size(), 1);
        // The user sees the reader's own text unchanged, so rewording it in either place breaks
        // this.
        EXPECT_EQ(error, shown[0].m_message.m_sText);
    }
    EXPECT_TRUE(m_sel.m_texts.isEmpty());
}

// A folder, a FIFO or a device where a list was meant is told as what it is, at once.
TEST_F(ImportCtrlDataFileTest, AFolderOrADeviceInTheListsPlaceIsToldAsWhatItIs)
{
    CVantoraDoc& doc = project();
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"folder.mqd", "it is a folder"},
        {"fifo.mqd", "it is not a regular file"},
        {"zero.mqd", "it is not a regular file"},
        {"~DragDrop.tmp", "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        m_prompt->Clear();
        const QString path = Path(QString::fromLatin1(c.file));
        // The start of the name decides what is created. Opening a FIFO for reading normally waits
        // for a writer and /dev/zero never ends, so an import that simply opened and read them
        // would hang the test.
        if (QByteArray(c.file).startsWith("fifo"))
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (QByteArray(c.file).startsWith("zero"))
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            ASSERT_TRUE(QDir().mkpath(path));
        EXPECT_EQ(import({path}), 0);
        ASSERT_EQ(prompts().size(), 1);
        EXPECT_TRUE(prompts()[0].contains(path + QStringLiteral(" cannot be read: ") + QLatin1String(c.says)))
            << prompts()[0].toStdString();
        EXPECT_EQ(total(doc), 0);
    }
}

TEST_F(ImportCtrlDataFileTest, AMissingListIsReportedAndNotCreated)
{
    CVantoraDoc& doc = project();
    const QString name = doc.m_sProjectName;
    // One name for each kind of list, as both must report the missing file.
    for (const char* file : {"gone.mqd", "~DragDrop.tmp"}) {
        SCOPED_TRACE(file);
        m_prompt->Clear();
        const QString path = Path(QString::fromLatin1(file));
        EXPECT_EQ(import({path}), 0);
        ASSERT_EQ(prompts().size(), 1);
        EXPECT_TRUE(prompts()[0].contains(path));
        EXPECT_TRUE(prompts()[0].contains(QStringLiteral("does not exist")));
        // An open for writing would leave an empty file behind.
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    EXPECT_EQ(doc.m_sProjectName, name);
    EXPECT_EQ(total(doc), 0);
}

TEST_F(ImportCtrlDataFileTest, ADocumentWithoutMeasurementsStillNamesTheProject)
{
    CVantoraDoc& doc = project();
    const QString path = saveBytes(ctrlListBytes({}, true), QStringLiteral("Empty Hall.mqd"));
    // The 0 alone does not tell success from refusal, as damaged files give it too; the empty
    // prompt list and the new project name do.
    EXPECT_EQ(import({path}), 0);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(total(doc), 0);
    // The project takes the file name with its extension but without the folder.
    EXPECT_EQ(doc.m_sProjectName, QStringLiteral("Empty Hall.mqd"));
}

} // namespace
} // namespace vt::importtest
