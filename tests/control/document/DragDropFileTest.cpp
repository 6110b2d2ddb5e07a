// The drag-and-drop file: its bytes, its place, and bounded reading.
#include <gtest/gtest.h>

#include <QFile>

#include "control/document/CDragDropFile.h"
#include "platform/framework/archive/CArchiveException.h"
#include "platform/framework/files/CFileException.h"
#include "tests/common/TestSupport.h"
#include "tests/control/ControlTestData.h"

using namespace mirelda;

namespace {

// Each test gets a temporary folder of its own, and PathIn derives the one file name used in it,
// so whatever one test leaves behind cannot reach the next. Files come either from
// CDragDropFile::Write or as raw bytes from write(), and both are read back through
// CDragDropFile::Read.
class DragDropFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file() const { return CDragDropFile::PathIn(dir.path()); }

    void write(const QByteArray& bytes)
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Gives the cause of the archive exception, or -1 when the read went through. A CFileException
    // is not caught here and would fail the calling test.
    int readCause()
    {
        try {
            CDragDropFile::Read(file());
        } catch (const CArchiveException& e) {
            return e.m_cause;
        }
        return -1;
    }
};

TEST_F(DragDropFileTest, DataSetsRoundTripWithoutHeader)
{
    EXPECT_TRUE(file().endsWith(QStringLiteral("/~DragDrop.tmp")));
    QList<QMeasCtrlData> sets{ct::dataSet(CMeasSetup::MODE_SURFACE), ct::dataSet(CMeasSetup::MODE_REVERB, 0)};
    sets[0].SetTitle(QStringLiteral("Hall Level Surface #03"));
    CDragDropFile::Write(file(), sets);

    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file starts straight with the 16-bit count, low byte first: 02 00 is two data sets.
    EXPECT_TRUE(f.read(2) == vt::test::hex("0200"));
    f.close();

    const QList<QMeasCtrlData> back = CDragDropFile::Read(file());
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].GetTitle(), "Hall Level Surface #03");
    EXPECT_TRUE(back[1].GetMeasSetup().IsReverb());
    EXPECT_DOUBLE_EQ(back[1].GetSpecSec(2).GetSpecLine(30), sets[1].GetSpecSec(2).GetSpecLine(30));

    // A later drag replaces the file.
    CDragDropFile::Write(file(), {ct::dataSet(CMeasSetup::MODE_BACKGROUND)});
    EXPECT_EQ(CDragDropFile::Read(file()).size(), 1);
    EXPECT_TRUE(CDragDropFile::Remove(file()));
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_TRUE(CDragDropFile::Remove(file()));
}

TEST_F(DragDropFileTest, HugeCountIsRefusedBeforeReading)
{
    // FFFF says that a 32-bit count follows, here 0x7FFFFFFF, with only 64 bytes behind it. Below,
    // FEFF is the plain 16-bit count 65534 with nothing behind it.
    write(vt::test::hex("FFFF FFFFFF7F") + QByteArray(64, '\0'));
    EXPECT_EQ(readCause(), CArchiveException::endOfFile);
    write(vt::test::hex("FEFF"));
    EXPECT_EQ(readCause(), CArchiveException::endOfFile);
}

TEST_F(DragDropFileTest, DamagedFilesAreRefused)
{
    CDragDropFile::Write(file(), {ct::dataSet(CMeasSetup::MODE_SURFACE)});
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    // Cuts at 0, 41, 82 and so on, below the full size, so each piece is short.
    for (qsizetype n = 0; n < good.size(); n += 41) {
        write(good.left(n));
        EXPECT_NE(readCause(), -1) << "read from " << n << " bytes";
    }
    write(good + "x");
    EXPECT_EQ(readCause(), CArchiveException::badIndex);

    QFile::remove(file());
    EXPECT_THROW(CDragDropFile::Read(file()), CFileException);
}

} // namespace
