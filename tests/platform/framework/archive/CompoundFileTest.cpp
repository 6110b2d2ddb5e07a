/*
 * Checks that contents stored as a compound file come back byte for byte, through CCompoundFile
 * itself and through the Python library olefile, and that bad input ends in the right exception. A
 * test writes into its own temporary folder with WriteFile or WriteFileFrom, may cut or damage the
 * file, and reads it with ReadFile at once or LoadFile in spans. Build gives the same bytes in
 * memory and serves as the expected file. The log test also redirects standard error and swaps
 * Qt's message handler, which belong to the whole process and have to be put back.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <glib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/archive/CArchive.h"
#include "platform/framework/archive/CArchiveException.h"
#include "platform/framework/archive/CCompoundFile.h"
#include "platform/framework/files/CFileException.h"
#include "tests/common/FaultyFolders.h"
#include "tests/common/PipeReader.h"
#include "tests/common/TestSupport.h"

namespace {
QByteArray sampleArchive()
{
    // Values wrap at 256: index 36 gives 252, index 37 gives 259, stored as 3. The 5000 bytes lie
    // above the 4096 below which the format keeps a stream in its mini stream, so ordinary sectors
    // are used.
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

    // The script asks for the stream Contents while WriteFile is given no stream name, so its
    // default has to stay that. Length and SHA-1 travel back as printed text.
    const QString script = QStringLiteral(
        "import olefile, sys, hashlib\n"
        "ole = olefile.OleFileIO(sys.argv[1])\n"
        "data = ole.openstream('Contents').read()\n"
        "print(len(data), hashlib.sha1(data).hexdigest())\n");
    QString out;
    ASSERT_EQ(vt::test::runPython(script, {path}, &out), 0) << out.toStdString();
    const QByteArray sha = QCryptographicHash::hash(sampleArchive(), QCryptographicHash::Sha1).toHex();
    EXPECT_EQ(out.trimmed(), QStringLiteral("5000 ") + QString::fromLatin1(sha));
    EXPECT_EQ(CCompoundFile::ReadFile(path), sampleArchive());
}

TEST(CompoundFile, StreamRewrittenByOlefileReadByUs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("member.001"));
    CCompoundFile::WriteFile(path, QByteArray(6000, 'a'));
    // olefile's write_stream replaces a stream only with data of the same length, hence 6000 bytes
    // both times. The directory and sector chains stay as CCompoundFile laid them out.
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
    // The length is passed because the text starts with zero bytes, where a C string would end at
    // once. Without the compound file signature the bytes count as the contents themselves.
    f.write("\x00\x00\x00\x00\xFF\xFF", 6);
    f.close();
    EXPECT_EQ(CCompoundFile::ReadFile(path), QByteArray("\x00\x00\x00\x00\xFF\xFF", 6));
}

TEST(CompoundFile, Failures)
{
    QTemporaryDir dir;
    try {
        CCompoundFile::ReadFile(dir.filePath(QStringLiteral("missing.001")));
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_TRUE(e.m_strFileName.endsWith(QStringLiteral("missing.001")));
    }
    // A damaged compound file: the signature and then garbage.
    QByteArray damaged = CCompoundFile::Build(sampleArchive()).left(700);
    // Cut at 700 bytes, the file keeps the format's 512-byte header and 188 bytes after it, so it
    // is recognised as a compound file but its sectors are missing.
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

namespace {
QByteArray fileBytes(const QString& path)
{
    // A file that cannot be opened gives the same empty array as an empty file, so compare the
    // result with contents that are not empty.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Index 1 gives 131 >> 3 = 16 and index 3 gives 393 >> 3 = 49, cut to 8 bits. The sequence repeats
// after 2048 bytes, so data displaced by a multiple of 2048 would look right.
QByteArray patterned(qsizetype size)
{
    QByteArray bytes(size, 0);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131) >> 3);
    return bytes;
}

// The stream of a file read through LoadFile, a span of step bytes at a time.
QByteArray loaded(const QString& path, qsizetype step)
{
    QByteArray out;
    CCompoundFile::LoadFile(path, [&](CArchive& ar) {
        while (!ar.atEnd()) {
            // The last span is cut to what remains, since asking for more than the stream holds
            // throws: 4097 bytes in steps of 1000 are four full spans and one of 97.
            const qsizetype n = std::min(step, ar.remaining());
            out.append(reinterpret_cast<const char*>(ar.ReadSpan(n)), n);
        }
    });
    return out;
}
} // namespace

TEST(CompoundFile, AStreamWrittenInPiecesGivesTheFileOfTheWholeAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pump.vqa.001"));
    // The sizes lie on both sides of 4096, where the format moves a stream from the mini stream to
    // ordinary sectors, and of 65536. The pieces run from single bytes to more than the whole:
    // 5000 in sevens is 714 calls of 7 and one of 2, 65535 in pieces of 65536 is one short call,
    // and size 0 never calls the sink.
    const struct {
        qsizetype size;
        qsizetype piece;
    } cases[] = {
        {0, 1},       {1, 1},         {4095, 100},   {4096, 4096},  {4097, 1},
        {5000, 7},    {65535, 65536}, {65537, 4096}, {300000, 33333}, {1000000, 65536},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        SCOPED_TRACE(c.piece);
        const QByteArray contents = patterned(c.size);
        CCompoundFile::WriteFileFrom(path, [&](const CCompoundFile::StreamSink& sink) {
            for (qsizetype at = 0; at < contents.size(); at += c.piece)
                sink(contents.constData() + at, std::min(c.piece, contents.size() - at));
        });
        // Equality with Build means the layout may not depend on how the contents were cut, and
        // nothing that varies between runs, such as a time, may go into the file.
        EXPECT_EQ(fileBytes(path), CCompoundFile::Build(contents));
        EXPECT_EQ(loaded(path, 1000), contents);
        // One span is longer than two archive blocks, so ReadSpan has to hand out data that
        // crosses block boundaries in one piece.
        EXPECT_EQ(loaded(path, CArchive::kBlockSize * 2 + 1), contents);
        EXPECT_EQ(CCompoundFile::ReadFile(path), contents);
    }
    // A pipe, which cannot seek, gets the same bytes; its reader is there first (a pipe
    // that nothing reads is refused).
    const QString pipe = dir.filePath(QStringLiteral("pipe.001"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    vt::test::PipeReader reader(pipe);
    ASSERT_TRUE(reader.IsOpen());
    // Bytes sent into a pipe cannot be changed afterwards, so the header has to be final before it
    // goes out.
    CCompoundFile::WriteFile(pipe, patterned(300000));
    const QByteArray piped = reader.Bytes();
    EXPECT_EQ(piped, CCompoundFile::Build(patterned(300000)));

    // A bare archive is read the same way.
    const QByteArray bare = QByteArray("\x00\x00\x00\x00", 4) + patterned(200000);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bare);
    f.close();
    EXPECT_EQ(loaded(path, 777), bare);
}

TEST(CompoundFile, LoadFileRefusesAStreamShorterThanItsArchiveAndADamagedFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.001"));
    CCompoundFile::WriteFile(path, patterned(100000));
    // Gives the cause of the CArchiveException that reading want bytes ends in, or -1 when the
    // load goes through. Another exception type would leave the lambda and fail the test. It reads
    // whatever lies at path at the time of the call.
    const auto causeOfLoad = [&](qsizetype want) {
        try {
            CCompoundFile::LoadFile(path, [want](CArchive& ar) { ar.ReadSpan(want); });
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_strFileName, path);
            return e.m_cause;
        }
        return -1;
    };
    EXPECT_EQ(causeOfLoad(100000), -1);
    EXPECT_EQ(causeOfLoad(10), -1); // an archive may end before its stream
    EXPECT_EQ(causeOfLoad(100001), CArchiveException::endOfFile);

    // Cut files, as a compound file and as a bare archive.
    const QByteArray whole = fileBytes(path);
    // The cuts of the compound file end in badIndex although one byte is wanted, so the damage
    // decides and not the amount read. Three bytes or none carry no signature and count as a bare
    // archive, which simply runs out: 4 wanted, 3 there.
    const struct {
        QByteArray bytes;
        qsizetype want;
        int cause;
    } cases[] = {
        {whole.left(700), 1, CArchiveException::badIndex},
        {whole.left(whole.size() / 2), 1, CArchiveException::badIndex},
        {whole.left(whole.size() - 100), 1, CArchiveException::badIndex},
        {QByteArray("\x01\x02\x03", 3), 4, CArchiveException::endOfFile},
        {QByteArray(), 1, CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(causeOfLoad(c.want), c.cause);
    }
    // What the archive leaves is read too: the load's exception goes on unchanged.
    CCompoundFile::WriteFile(path, patterned(10));
    EXPECT_THROW(CCompoundFile::LoadFile(path, [](CArchive&) { throw std::runtime_error("load"); }), std::runtime_error);
}

TEST(CompoundFile, AFailedStreamingWriteLeavesThePreviousFileAndNamesItsCause)
{
    vt::test::FaultyFolders places;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.001"));
    CCompoundFile::WriteFile(path, "first");
    // The producer's failure halfway: the previous file stays, no temporary is left.
    EXPECT_THROW(CCompoundFile::WriteFileFrom(path, [](const CCompoundFile::StreamSink& sink) {
                     const QByteArray block(100000, 'x');
                     // By the time the exception comes 100000 bytes have gone into the sink, so
                     // there is real output to discard.
                     sink(block.constData(), block.size());
                     throw CArchiveException(CArchiveException::badIndex, QStringLiteral("keep.001"));
                 }),
                 CArchiveException);
    EXPECT_EQ(CCompoundFile::ReadFile(path), QByteArray("first"));
    // Hidden files are listed too, so a temporary whose name starts with a dot would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.001")});

    // A full disk (or the full device) is told as such, naming the file.
    const QString full = places.FullDisk(QStringLiteral("Pump.vqa.001"));
    // The try covers the sink calls and the completion of the file, so the full disk may be
    // reported at either point.
    try {
        CCompoundFile::WriteFileFrom(full, [](const CCompoundFile::StreamSink& sink) {
            const QByteArray block(CArchive::kBlockSize, 'x');
            for (int i = 0; i < 100; ++i)
                sink(block.constData(), block.size());
        });
        FAIL() << "written onto a full disk";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.m_strFileName, full);
    }
}

namespace {
// What the code run writes to the standard error of this process.
class CompoundStderr {
public:
    // Swaps descriptor 2 itself, so output of C libraries is caught as well as that of C++
    // streams, from any thread. The flush comes first, or text buffered earlier would land in the
    // capture.
    CompoundStderr()
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(::fileno(m_file), 2);
    }
    ~CompoundStderr() { Text(); }
    // Ends the capture and gives what was caught. A second call finds m_saved at -1, leaves the
    // descriptors alone and reads the same text again; the destructor calls it so that standard
    // error also comes back when nobody asked for the text.
    QByteArray Text()
    {
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, 2);
            ::close(m_saved);
            m_saved = -1;
        }
        // The duplicated descriptor shares its file position with m_file, which therefore stands
        // behind the last byte written.
        std::rewind(m_file);
        QByteArray text;
        char block[4096];
        for (size_t n; (n = std::fread(block, 1, sizeof block, m_file)) > 0;)
            text.append(block, qsizetype(n));
        return text;
    }

private:
    // Initialised before the constructor's body runs, which already needs its descriptor.
    FILE* m_file = std::tmpfile();
    // Copy of the original standard error while the capture lasts, otherwise -1.
    int m_saved = -1;
};

QStringList g_compoundLog;
// Set from the return value of qInstallMessageHandler. While it is null, messages of other
// categories are dropped by the recorder.
QtMessageHandler g_previousHandler = nullptr;

// Qt takes a plain function pointer as handler, so the recorder keeps its state in globals.
// Messages of other categories are passed on to the handler that was there before.
void recordCompoundLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (qstrcmp(context.category, "vt.compoundfile") == 0)
        g_compoundLog.append(text);
    else if (g_previousHandler)
        g_previousHandler(type, context, text);
}
} // namespace

// A save prints nothing, and what libgsf says of a damaged file goes to the log category
// vt.compoundfile, off unless switched on; GLib's messages outside libgsf still print.
TEST(CompoundFile, TheLibrarysMessagesGoToItsLogCategoryOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pump.vqa.001"));
    {
        CompoundStderr err;
        CCompoundFile::WriteFile(path, patterned(100000));
        // Also a save that stops halfway.
        EXPECT_THROW(CCompoundFile::WriteFileFrom(path, [](const CCompoundFile::StreamSink& sink) {
                         sink("abc", 3);
                         throw CArchiveException(CArchiveException::badIndex, QStringLiteral("Pump.vqa.001"));
                     }),
                     CArchiveException);
        EXPECT_EQ(err.Text().toStdString(), "");
    }
    CCompoundFile::WriteFile(path, patterned(100000));
    QByteArray damaged = fileBytes(path);
    // Byte 59 is the top byte of the header's little-endian mini stream cutoff at offset 56: 4096
    // turns into 0x97001000. The 100000 bytes now count as a small stream and are looked for in
    // the mini stream, which does not hold them.
    damaged[59] = char(0x97);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(damaged);
    f.close();

    g_compoundLog.clear();
    g_previousHandler = qInstallMessageHandler(recordCompoundLog);
    // Runs both readers over the damaged file and returns what reached standard error. The
    // callback of LoadFile reads nothing, so the refusal does not depend on a read.
    const auto load = [&] {
        CompoundStderr err;
        EXPECT_THROW(CCompoundFile::ReadFile(path), CArchiveException);
        EXPECT_THROW(CCompoundFile::LoadFile(path, [](CArchive&) {}), CArchiveException);
        return err.Text();
    };
    EXPECT_EQ(load().toStdString(), "");
    EXPECT_TRUE(g_compoundLog.isEmpty()) << g_compoundLog.join(QLatin1Char('\n')).toStdString();

    QLoggingCategory::setFilterRules(QStringLiteral("vt.compoundfile=true"));
    EXPECT_EQ(load().toStdString(), "");
    // Filter rules and handler are set back before the last check. Keep ASSERT macros out of the
    // stretch since the handler was installed, as they would return early and leave both to later
    // tests.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(g_previousHandler);
    EXPECT_TRUE(g_compoundLog.join(QLatin1Char('\n')).contains(QLatin1String("insufficient blocks")))
        << g_compoundLog.join(QLatin1Char('\n')).toStdString();

    CompoundStderr err;
    g_warning("a message of the program's own");
    // GLib puts its own prefix around the text, so it is searched for and not compared.
    EXPECT_TRUE(err.Text().contains("a message of the program's own"));
}

// What the writer makes, the reader opens: a member over the size the readers once
// refused (256 MiB) reads back whole, a block at a time.
TEST(CompoundFile, AFileLargerThan256MiBReadsBackWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Large.vqa.001"));
    // Makes 257 full blocks, numbered 0 to 256, and block 257 with the last 12345 bytes.
    constexpr qint64 kSize = 257LL * 1024 * 1024 + 12345;
    constexpr qsizetype kBlock = 1 << 20;
    // Every block is a pattern that starts with its own number.
    QByteArray block = patterned(kBlock);
    CCompoundFile::WriteFileFrom(path, [&](const CCompoundFile::StreamSink& sink) {
        for (qint64 at = 0; at < kSize; at += kBlock) {
            const qint64 n = at / kBlock;
            // Only the first 8 bytes change, so one buffer serves all blocks. The number is needed
            // because the pattern repeats every 2048 bytes and would make the full blocks
            // identical.
            std::memcpy(block.data(), &n, sizeof n);
            sink(block.constData(), qsizetype(std::min<qint64>(kBlock, kSize - at)));
        }
    });
    ASSERT_GT(QFileInfo(path).size(), kSize);
    const QByteArray pattern = patterned(kBlock);
    qint64 read = 0;
    // Mismatches are counted and checked once at the end, which keeps a broken file from printing
    // a failure per block.
    qint64 wrong = 0;
    CCompoundFile::LoadFile(path, [&](CArchive& ar) {
        EXPECT_EQ(ar.remaining(), kSize);
        while (!ar.atEnd()) {
            // The spans have to be cut as the blocks were written, or the number would not lie at
            // the start of each.
            const qsizetype n = std::min<qsizetype>(kBlock, ar.remaining());
            const char* bytes = reinterpret_cast<const char*>(ar.ReadSpan(n));
            // Copied out because the span need not be aligned for a 64-bit read.
            qint64 number = -1;
            std::memcpy(&number, bytes, sizeof number);
            wrong += number != read / kBlock ? 1 : 0;
            // The subtraction needs a span of at least 8 bytes; the shortest here has 12345.
            wrong += std::memcmp(bytes + sizeof number, pattern.constData() + sizeof number, size_t(n) - sizeof number) != 0;
            read += n;
        }
    });
    EXPECT_EQ(read, kSize);
    EXPECT_EQ(wrong, 0);
}
