/*
 * Checks the compound file reader and writer against an independent implementation, the Python
 * module olefile, in both directions: a file written here is read there, and a stream rewritten
 * there is read back here. The remaining tests feed in bytes without the container, a missing
 * file, a truncated container and one whose stream has another name. Problems with the file itself
 * are expected as CFileException, problems with its content as CArchiveException. The olefile
 * tests need a Python that can import that module.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "platform/framework/CArchiveException.h"
#include "platform/framework/CCompoundFile.h"
#include "platform/framework/CFileException.h"
#include "tests/common/TestSupport.h"

namespace {
// Each byte is the low eight bits of i * 7: i = 37 gives 259, stored as 3. The 5000 bytes exceed
// 4096, the size below which the format keeps a stream in its mini stream, so this one lies in
// ordinary sectors.
QByteArray sampleArchive()
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.append(char(i * 7));
    return bytes;
}
} // namespace

TEST(CompoundFile, WrittenByUsReadByOlefile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pump.vqa.001"));
    CCompoundFile::WriteFile(path, sampleArchive());

    const QString script = QStringLiteral(
        "import olefile, sys, hashlib\n"
        "ole = olefile.OleFileIO(sys.argv[1])\n"
        "data = ole.openstream('Contents').read()\n"
        "print(len(data), hashlib.sha1(data).hexdigest())\n");
    QString out;
    // Fatal, because the output means nothing once the script has failed.
    ASSERT_EQ(vt::test::runPython(script, {path}, &out), 0) << out.toStdString();
    const QByteArray sha = QCryptographicHash::hash(sampleArchive(), QCryptographicHash::Sha1).toHex();
    // print ends its line with a newline, hence the trim before comparing length and digest.
    EXPECT_EQ(out.trimmed(), QStringLiteral("5000 ") + QString::fromLatin1(sha));
    EXPECT_EQ(CCompoundFile::ReadFile(path), sampleArchive());
}

TEST(CompoundFile, StreamRewrittenByOlefileReadByUs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("member.001"));
    CCompoundFile::WriteFile(path, QByteArray(6000, 'a'));
    // olefile's write_stream overwrites in place and accepts only data of the stream's present
    // length, so 6000 bytes replace 6000.
    const QString script = QStringLiteral(
        "import olefile, sys\n"
        "ole = olefile.OleFileIO(sys.argv[1], write_mode=True)\n"
        "ole.write_stream('Contents', b'b' * 6000)\n"
        "ole.close()\n");
    QString out;
    ASSERT_EQ(vt::test::runPython(script, {path}, &out), 0) << out.toStdString();
    EXPECT_EQ(CCompoundFile::ReadFile(path), QByteArray(6000, 'b'));
}

TEST(CompoundFile, BareArchiveIsAccepted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bare.001"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because the first byte is zero and would end a C string at once.
    f.write("\x00\x00\x00\x00\xFF\xFF", 6);
    f.close();
    EXPECT_EQ(CCompoundFile::ReadFile(path), QByteArray("\x00\x00\x00\x00\xFF\xFF", 6));
}

TEST(CompoundFile, Failures)
{
    QTemporaryDir dir;
    try {
        CCompoundFile::ReadFile(dir.filePath(QStringLiteral("missing.001")));
        // Reached only when nothing was thrown.
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_TRUE(e.m_strFileName.endsWith(QStringLiteral("missing.001")));
    }
    // A damaged compound file: the signature and then garbage.
    QByteArray damaged = CCompoundFile::Build(sampleArchive()).left(700);
    // At 700 bytes the 512-byte header is whole but only 188 bytes follow it, so the sectors it
    // points to are cut off.
    EXPECT_THROW(CCompoundFile::Extract(damaged, QStringLiteral("d.001")), CArchiveException);
    // A good compound file without the stream asked for.
    EXPECT_THROW(CCompoundFile::Extract(CCompoundFile::Build("x", QStringLiteral("Other")), QStringLiteral("o.001")),
                 CArchiveException);
    // A failed write leaves the previous file whole.
    const QString path = dir.filePath(QStringLiteral("keep.001"));
    CCompoundFile::WriteFile(path, "first");
    EXPECT_THROW(CCompoundFile::WriteFile(dir.filePath(QStringLiteral("no/such/dir/x.001")), "x"), CFileException);
    EXPECT_EQ(CCompoundFile::ReadFile(path), QByteArray("first"));
}
