// The measurement document: slots, titles, the .mqd file and the embedded form.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "control/document/CMireldaDoc.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/framework/archive/CArchiveException.h"
#include "platform/framework/files/FileWriteParts.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"
#include "tests/common/FaultyFolders.h"
#include "tests/common/TestSupport.h"
#include "tests/control/ControlTestData.h"

using namespace mirelda;

// A namespace of its own: the test files of one executable compile in batches.
namespace mirelda_doc_test {

namespace {

// An empty result means either an empty file or one that could not be opened, so a test that
// compares two results has to rule out empty ones itself.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper, and the test goes on. The file is closed when f goes
// out of scope, so the bytes are written by the time the caller opens the path.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList titles(const CMireldaDoc& doc)
{
    QStringList out;
    for (const QMeasCtrlData& d : doc.m_MeasList)
        out.append(d.GetTitle());
    return out;
}

// Gives each test a temporary folder and a recorder for the prompts a document raises. Tests look
// in prompts.Texts() for what the user was told, queue answers there, and clear it before the next
// step that counts messages.
class MireldaDocTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ct::ScriptedPrompts prompts;
    QString path(const QString& name) const { return dir.filePath(name); }
};

// Two programs (two logins, two jobs) save one document at one instant: each opened it,
// measured and saves, the second 0 to 50 ms after the first, or the first paused at the
// start of its commit until the other has saved. Never both saves succeed: the one that
// does not says why, and the document holds the data sets of the one that did.
TEST_F(MireldaDocTest, TwoSavesOfOneDocumentAtOneInstantNeverBothSucceed)
{
    const QString file = path(QStringLiteral("Run.mqd"));
    const QString said = path(QStringLiteral("said"));
    // Two passes over the offsets 0 to 50 ms, one for each order of the savers. With the paused
    // round -1 that makes 103 rounds, the number printed at the end.
    constexpr int kRounds = 102;
    int oneSaved = 0;
    int neitherSaved = 0;
    for (int round = -1; round < kRounds; ++round) {
        // Round -1: the child pauses before its commit while this process saves.
        const bool paused = round < 0;
        // Round 75, for example, gives 75 % 51 = 24 ms, and 75 / 51 = 1 makes the child the first
        // to go.
        const int offsetMs = paused ? 0 : round % 51;
        const bool childFirst = !paused && (round / 51) % 2 == 1;
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << offsetMs << " ms");
        {
            // Every round starts from a file with one data set. This process adds one and the
            // child adds two, so the count in the file afterwards tells whose save it holds.
            CMireldaDoc start;
            start.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
            ASSERT_TRUE(start.OnSaveDocument(file));
        }
        // The child reports on ready and waits on go; this process holds the opposite ends.
        int ready[2], go[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Two data sets measured here.
            static int s_go, s_ready;
            // The hook set below captures nothing, so it can reach the pipe ends only through
            // these statics.
            s_go = go[0];
            s_ready = ready[1];
            // The child has its own copy of memory after the fork. What its prompt records is
            // invisible to the parent, which is why the texts go through the file "said".
            auto prompt = std::make_shared<CScriptedPrompt>();
            CPromptService::CScopedForm form(prompt);
            CMireldaDoc doc;
            // The child leaves by _exit on every path, so no destructor runs in it, and the
            // temporary folder it shares with the parent is not removed under the parent. Its
            // codes are 3 for a failed open, 5 for a missing go byte, 4 for a refused save and 0
            // for a save.
            if (!doc.OnOpenDocument(file))
                ::_exit(3);
            doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
            doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
            // Sent once the child has the document open. The parent waits for it, so both start
            // from the same state of the file before either one saves.
            char byte = 'r';
            (void)!::write(ready[1], &byte, 1);
            // In the paused round the wait for the go byte sits inside the save, just before its
            // commit; in the others it comes before the save starts. Either way the child uses up
            // exactly one go byte.
            if (paused)
                FileWrite::Parts::g_beforeCommit = [] {
                    // Should the hook be reached again, it must not wait: the parent sends one
                    // byte only, and a second read could not get another.
                    static bool once = false;
                    if (once)
                        return;
                    once = true;
                    char b = 'p';
                    (void)!::write(s_ready, &b, 1);
                    (void)!::read(s_go, &b, 1);
                };
            else if (::read(go[0], &byte, 1) != 1)
                ::_exit(5);
            const bool saved = doc.OnSaveDocument(file);
            QFile out(said);
            if (out.open(QIODevice::WriteOnly))
                out.write(prompt->Texts().join(QLatin1Char('\n')).toUtf8());
            out.close();
            ::_exit(saved ? 0 : 4);
        }
        ::close(ready[1]);
        ::close(go[0]);
        // One data set measured here.
        auto prompt = std::make_shared<CScriptedPrompt>();
        CPromptService::CScopedForm form(prompt);
        CMireldaDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(file));
        doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
        char byte = 0;
        // The parent has closed its own copy of the write end, so a child that dies early makes
        // this read return 0 and the assertion fail instead of blocking.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the other program did not open the document";
        bool saved = false;
        if (paused) {
            // The child waits at its commit: this save goes first, then the child's.
            ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the other save did not reach its commit";
            saved = doc.OnSaveDocument(file);
            (void)!::write(go[1], &byte, 1);
        } else {
            // The go byte is sent from a second thread so that this thread can save meanwhile.
            // Only one of the two sleeps: the releasing thread when the parent goes first, this
            // one when the child does.
            std::thread release([&] {
                if (!childFirst)
                    std::this_thread::sleep_for(std::chrono::milliseconds(offsetMs));
                (void)!::write(go[1], &byte, 1);
            });
            if (childFirst)
                std::this_thread::sleep_for(std::chrono::milliseconds(offsetMs));
            saved = doc.OnSaveDocument(file);
            // The thread uses byte and go by reference, so it has to end before the pipe is closed
            // and the round's variables go away.
            release.join();
        }
        ::close(go[1]);
        ::close(ready[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child ended by a signal has no exit code to judge. Code 3 below is a failed set-up of
        // the round, while 4 is a valid outcome, a refused save.
        ASSERT_TRUE(WIFEXITED(status)) << status;
        ASSERT_NE(WEXITSTATUS(status), 3);
        const bool childSaved = WEXITSTATUS(status) == 0;
        QFile in(said);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QString childSaid = QString::fromUtf8(in.readAll());
        in.close();
        QFile::remove(said);
        // Joins what the fixture's recorder and this round's own one hold, so the explanation is
        // found whichever of them received it.
        const QString parentSaid = prompts.Texts().join(QLatin1Char('\n')) + prompt->Texts().join(QLatin1Char('\n'));
        ASSERT_FALSE(saved && childSaved) << "both saves succeeded";
        CMireldaDoc reread;
        ASSERT_TRUE(reread.OnOpenDocument(file));
        // One data set from the start plus one of the parent's makes 2, plus two of the child's
        // makes 3. If neither saved, the file still holds the 1 it began with.
        EXPECT_EQ(reread.GetCount(), saved ? 2 : childSaved ? 3 : 1);
        // The save that replaced nothing says why: the other one's file came first.
        const auto explains = [](const QString& text) {
            return text.contains(QStringLiteral("another program saved there at the same moment"))
                   || text.contains(QStringLiteral("was changed on disk since this document was opened or saved"));
        };
        if (!saved) {
            EXPECT_TRUE(explains(parentSaid)) << parentSaid.toStdString();
        }
        if (!childSaved) {
            EXPECT_TRUE(explains(childSaid)) << childSaid.toStdString();
        }
        // This round does not depend on timing. The parent saves completely while the child stands
        // at its commit, so the parent must succeed and the child must give the same-moment
        // message, not the one about an earlier change on disk.
        if (paused) {
            EXPECT_TRUE(saved);
            EXPECT_TRUE(childSaid.contains(QStringLiteral("another program saved there at the same moment")))
                << childSaid.toStdString();
        }
        (saved || childSaved ? oneSaved : neitherSaved) += 1;
        // The fixture's recorder outlives the round, and texts left in it would count as an
        // explanation in the next one.
        prompts.Clear();
    }
    std::printf("two savers at one instant: %d rounds, one saved in %d, neither in %d\n", kRounds + 1, oneSaved,
                neitherSaved);
}

// A removed data set leaves an empty slot, and the next one is appended after the last slot. With
// slots 0 to 2 and slot 1 removed, the new data set goes to slot 3 and is titled with slot plus
// one, #04.
TEST_F(MireldaDocTest, SlotNumbersAreNeverReused)
{
    CMireldaDoc doc;
    for (int i = 0; i < 3; ++i)
        doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    ASSERT_EQ(doc.RemoveMeasurement(1), 0);
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    ASSERT_EQ(doc.GetSlotCount(), 4);
    EXPECT_EQ(doc.GetSlot(1), nullptr);
    EXPECT_EQ(doc.GetSlot(3)->GetTitle(), "Untitled Level Surface #04");
    // Spectra carry the same parts the other way round: number first, then the document's name,
    // without kind and mode.
    EXPECT_EQ(doc.GetSlot(3)->GetSpecTitle(1), "#04 Untitled");
    EXPECT_EQ(doc.GetSlot(3)->GetSpecLeq(2).GetTitle(), "#04 Untitled");

    ASSERT_TRUE(doc.OnSaveDocument(path("Pump.mqd")));
    CMireldaDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path("Pump.mqd")));
    // The file keeps the empty slot as well, so three data sets come back in four slots. Were the
    // gap closed on saving, the next data set would be given #04 a second time instead of #05.
    ASSERT_EQ(reopened.GetSlotCount(), 4);
    EXPECT_EQ(reopened.GetSlot(1), nullptr);
    EXPECT_EQ(reopened.GetSlot(0), &reopened.m_MeasList.front());
    EXPECT_EQ(reopened.GetSlot(3), &reopened.m_MeasList.back());
    reopened.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    EXPECT_EQ(reopened.GetSlot(4)->GetTitle(), "Pump Level Surface #05");
    EXPECT_TRUE(prompts.Texts().isEmpty());
}

// Vantora adds a data set whose start time it already holds once: measurements that
// started within one millisecond must reach the saved file with times of their own.
TEST_F(MireldaDocTest, DataSetsStartedInOneMillisecondAreSavedWithTimesOfTheirOwn)
{
    // The test relies on ct::dataSet giving the same start time on each call: the untouched
    // surface data sets below all collide at this one time.
    const QDateTime start = ct::dataSet(CMeasSetup::MODE_SURFACE).GetTime();
    QMeasCtrlData later = ct::dataSet(CMeasSetup::MODE_BACKGROUND);
    later.SetTime(start.addMSecs(2));
    QMeasCtrlData undated = ct::dataSet(CMeasSetup::MODE_SURFACE);
    undated.SetTime(QDateTime());

    CMireldaDoc doc;
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    doc.AddMeasurement(later);
    ASSERT_EQ(doc.RemoveMeasurement(1), 0);
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE)); // the removed one's time is free
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    doc.AddMeasurement(undated);
    ASSERT_TRUE(doc.OnSaveDocument(path("Busy.mqd")));

    // Read back as Vantora's import reads a document.
    CMeasListFile::Contents contents;
    CMeasListFile::Failure failure;
    ASSERT_TRUE(CMeasListFile::Read(path("Busy.mqd"), CMeasListFile::kindDocument, &contents, &failure));
    QList<qint64> after; // milliseconds after the first start, -1 for no time
    for (const QMeasCtrlData& d : contents.dataSets)
        after.append(d.GetTime().isValid() ? start.msecsTo(d.GetTime()) : -1);
    // The first keeps offset 0 and the later one its own 2. The fourth added finds 0 taken and
    // gets 1, which the removed one had left free; the fifth finds 0, 1 and 2 taken and gets 3.
    // The undated one stays without a time.
    EXPECT_EQ(after, QList<qint64>({0, 2, 1, 3, -1}));
    // Everything else of the data sets is as measured.
    EXPECT_EQ(contents.dataSets[3].GetSpecLeq(1).GetSpecLine(30), ct::dataSet(CMeasSetup::MODE_SURFACE).GetSpecLeq(1).GetSpecLine(30));
    EXPECT_TRUE(prompts.Texts().isEmpty());
}

TEST_F(MireldaDocTest, RemovingAnEmptyOrUnknownSlotChangesNothing)
{
    CMireldaDoc doc;
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    // Cleared so that a refused removal which marked the document as changed would show up.
    doc.SetModifiedFlag(false);
    EXPECT_EQ(doc.RemoveMeasurement(-1), -1);
    EXPECT_EQ(doc.RemoveMeasurement(1), -1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.RemoveMeasurement(0), 0);
    // The slot still exists after the first removal but is empty, and an empty slot is refused
    // just like one out of range.
    EXPECT_EQ(doc.RemoveMeasurement(0), -1);
    EXPECT_EQ(doc.GetCount(), 0);
    EXPECT_TRUE(doc.IsModified()); // the file still holds the deleted data set
}

TEST_F(MireldaDocTest, TitlesNameKindAndMode)
{
    const struct {
        int mode;
        const char* title;
    } cases[] = {
        {CMeasSetup::MODE_SURFACE, "Untitled Level Surface #01"},
        {CMeasSetup::MODE_REFSOURCE, "Untitled Level Reference Source #01"},
        {CMeasSetup::MODE_WORKSTATION, "Untitled Level Workstation #01"},
        {CMeasSetup::MODE_BACKGROUND, "Untitled Level Background #01"},
        {CMeasSetup::MODE_REVERB, "Untitled Reverb. Time Normal #01"},
        {CMeasSetup::MODE_REVERB_MIM, "Untitled Reverb. Time MLS #01"},
        {CMeasSetup::MODE_LEVEL_MIM, "Untitled Level MLS #01"},
    };
    for (const auto& c : cases) {
        // A new document for each mode keeps the data set in slot 0, so each title ends in #01.
        CMireldaDoc doc;
        doc.AddMeasurement(ct::dataSet(c.mode));
        EXPECT_EQ(doc.GetSlot(0)->GetTitle(), c.title) << "mode " << c.mode;
    }
}

TEST_F(MireldaDocTest, RetitlingKeepsTheTitleFromItsLastHash)
{
    CMireldaDoc doc;
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_REVERB));
    doc.GetSlot(0)->SetTitle(QStringLiteral("Fan"));
    doc.GetSlot(1)->SetTitle(QStringLiteral("Old #2 #07"));
    doc.SetTitle(QStringLiteral("Test"));
    // The text from the last '#' is kept, so "Old #2 #07" gives "#07" and the earlier "#2" is
    // dropped. A title without '#', such as "Fan", is kept whole in the place of the number.
    EXPECT_EQ(titles(doc), QStringList({"Test Level Surface Fan", "Test Reverb. Time Normal #07"}));
    EXPECT_EQ(doc.GetSlot(0)->GetSpecTitle(1), "Fan Test");
    EXPECT_EQ(doc.GetSlot(1)->GetSpecPrim(2).GetTitle(), "#07 Test");
}

TEST_F(MireldaDocTest, SavingUnderANewNameRetitlesAfterIt)
{
    CMireldaDoc doc;
    doc.SetTitle(QStringLiteral("Hall A"));
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    ASSERT_TRUE(doc.OnSaveDocument(path("Hall B.mqd")));
    // The save retitles the data sets after the file is written, and that retitling must not count
    // as a change of its own.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "Hall B");
    EXPECT_EQ(titles(doc), QStringList({"Hall B Level Surface #01"}));
    // The file holds the titles it was written with; opening retitles them.
    EXPECT_TRUE(readAll(path("Hall B.mqd")).contains("Hall A Level Surface #01"));
    CMireldaDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path("Hall B.mqd")));
    EXPECT_EQ(titles(reopened), QStringList({"Hall B Level Surface #01"}));
}

TEST_F(MireldaDocTest, ATitleWithoutHashTakesTheDocumentsNameOnceOnSaveAndOpen)
{
    // Saving retitles after the file's name without its extension, and so does opening:
    // never after the whole file name as well.
    CMireldaDoc doc;
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    doc.GetSlot(0)->SetTitle(QStringLiteral("Fan"));
    ASSERT_TRUE(doc.OnSaveDocument(path("Hall.mqd")));
    EXPECT_EQ(titles(doc), QStringList({"Hall Level Surface Fan"}));
    EXPECT_EQ(doc.GetSlot(0)->GetSpecTitle(1), "Fan Hall");

    // Written without a document, so the bare title "Fan" really is in the file and the open alone
    // has to complete it. After the save above, the document's own titles already carry the name.
    CMeasListFile::Contents contents;
    QMeasCtrlData fan = ct::dataSet(CMeasSetup::MODE_SURFACE);
    fan.SetTitle(QStringLiteral("Fan"));
    contents.dataSets.append(fan);
    // slotUsed has one entry per slot, true where a data set sits. The number of true entries has
    // to match the data sets, or the open refuses the file.
    contents.slotUsed.append(true);
    CMeasListFile::Write(path("Hall.mqd"), CMeasListFile::kindDocument, contents);
    CMireldaDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path("Hall.mqd")));
    EXPECT_EQ(titles(opened), QStringList({"Hall Level Surface Fan"}));
    EXPECT_EQ(opened.GetSlot(0)->GetSpecTitle(2), "Fan Hall");
    EXPECT_EQ(opened.GetTitle(), "Hall");
}

TEST_F(MireldaDocTest, SecondSaveOfAnOpenedFileIsByteIdentical)
{
    CMireldaDoc doc;
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE, 0));
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_REVERB, 2));
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_BACKGROUND, 1, 20.0));
    // Removing the middle one puts an empty slot into the file, so the slot table is compared with
    // a gap in it.
    doc.RemoveMeasurement(1);
    // Two folders allow the same file name twice. The name goes into every title, so a copy called
    // anything else would differ in its bytes.
    ASSERT_TRUE(QDir().mkpath(path("a")) && QDir().mkpath(path("b")));
    ASSERT_TRUE(doc.OnSaveDocument(path("a/Hall.mqd")));
    // The first save wrote "Untitled" titles and retitled afterwards. Only this second one puts
    // the "Hall" titles into the file, the ones the reopened document will write.
    ASSERT_TRUE(doc.OnSaveDocument(path("a/Hall.mqd"))); // now with the file's titles

    CMireldaDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path("a/Hall.mqd")));
    ASSERT_TRUE(reopened.OnSaveDocument(path("b/Hall.mqd")));
    const QByteArray first = readAll(path("a/Hall.mqd"));
    const QByteArray second = readAll(path("b/Hall.mqd"));
    // Without this, two files that could not be read would compare as equal.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second);

    // Header, version, data-set count; slots at the end: 3 entries, the second deleted.
    EXPECT_EQ(first.left(21), vt::test::hex("10") + QByteArray("Mirelda.Document") + vt::test::hex("01000000"));
    // The count stands at offset 21: one length byte (hex 10, 16), the 16 letters of the name and
    // four bytes of version.
    EXPECT_EQ(qFromLittleEndian<quint16>(first.constData() + 21), 2);
    // Two bytes of slot count and three entries of four bytes make 14. A used slot holds its index
    // plus one, a deleted one 0: here 1, 0, 3.
    EXPECT_EQ(first.right(14), vt::test::hex("0300 01000000 00000000 03000000"));
}

// A document opened as a file and saved through a link of the user's own to it, or the
// other way round, is one file: a save there asks nothing, replaces the file the link
// leads to and leaves the link a link; another program's save there since is asked about.
TEST_F(MireldaDocTest, ASaveThroughTheUsersOwnLinkIsASaveOfTheFileItLeadsTo)
{
    ASSERT_TRUE(QDir().mkpath(path("own")) && QDir().mkpath(path("shared")));
    const QString file = path("own/Run.mqd");
    const QString link = path("shared/Run.mqd");
    // A relative target counts from the link's own folder, so the link leads from shared to own
    // wherever the test runs.
    ASSERT_TRUE(QFile::link(QStringLiteral("../own/Run.mqd"), link));
    const struct {
        const char* name;
        QString open, save;
    } cases[] = {
        {"opened as the file, saved through the link", file, link},
        {"opened through the link, saved as the file", link, file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            CMireldaDoc first;
            first.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE, 1, 50.0));
            ASSERT_TRUE(first.OnSaveDocument(file));
        }
        CMireldaDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(c.open));
        doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE, 1, 60.0));
        ASSERT_TRUE(doc.OnSaveDocument(c.save)) << prompts.Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), file);
        // Hidden entries are listed too, so a temporary file left beside the link would be seen.
        // The link must be the only thing in its folder.
        EXPECT_EQ(QDir(path("shared")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"Run.mqd"}));
        EXPECT_EQ(CMeasListFile::Read(file, CMeasListFile::kindDocument).dataSets.size(), 2);

        // Another program replaces the file: the next save through either name asks (No).
        const QByteArray theirs = CMeasListFile::ToBytes(CMeasListFile::kindDocument, CMeasListFile::Contents());
        // The other program's version is written under a different name and then renamed over the
        // document, so the path leads to a different file from the one the document opened or
        // saved, not to the same file with new content.
        writeAll(path("own/theirs"), theirs);
        ASSERT_EQ(::rename(QFile::encodeName(path("own/theirs")).constData(), QFile::encodeName(file).constData()), 0);
        doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE, 1, 70.0));
        // The answer waits for the question the next save asks. No means the save is given up: it
        // returns false and the other program's bytes stay.
        prompts.Queue(IDNO);
        // Uses the name that the save above did not use: the file where that went through the
        // link, and the link where it went to the file. What the document remembers must hold for
        // the file, not for the name it was given.
        EXPECT_FALSE(doc.OnSaveDocument(c.save == file ? link : file));
        ASSERT_FALSE(prompts.Texts().isEmpty());
        // The message names the file itself, also when the save went through the link.
        EXPECT_TRUE(prompts.Texts()[0].startsWith(file + QStringLiteral(" was changed on disk since this document was opened or saved")))
            << prompts.Texts()[0].toStdString();
        EXPECT_EQ(readAll(file), theirs);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), file);
        prompts.Clear();
    }
}

TEST_F(MireldaDocTest, TextOutsideWindows1252SurvivesSaveAndOpen)
{
    // Greek, a letter with umlaut and Chinese in one string. Only the umlaut exists in
    // Windows-1252, so storing the text in that code page would lose the others.
    const QString text = QStringLiteral("\u0394 \u03A9 \u00FC \u5317\u4EAC");
    CMireldaDoc doc;
    QMeasCtrlData data = ct::dataSet(CMeasSetup::MODE_SURFACE, 0);
    data.SetEquipmentArray({text, QStringLiteral("Mic \u2116 4")});
    doc.AddMeasurement(data);
    // The document's name is a title too: it reaches every data set.
    const QString file = path(QStringLiteral("Halle \u5317\u4EAC.mqd"));
    ASSERT_TRUE(doc.OnSaveDocument(file));

    CMireldaDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file));
    ASSERT_EQ(reopened.GetCount(), 1);
    const QMeasCtrlData& back = reopened.m_MeasList.front();
    EXPECT_EQ(back.GetEquipmentArray(), QStringList({text, QStringLiteral("Mic \u2116 4")}));
    EXPECT_EQ(back.GetTitle(), QStringLiteral("Halle \u5317\u4EAC Level Surface #01"));
    // FF FEFF announces a UTF-16 string and 08 its length in units: five characters and three
    // spaces. Each unit is stored low byte first, so U+0394 becomes 94 03 and U+5317 becomes 17
    // 53.
    EXPECT_TRUE(readAll(file).contains(vt::test::hex("FF FEFF 08 9403 2000 A903 2000 FC00 2000 1753 AC4E")));
}

TEST_F(MireldaDocTest, OpenedDataSetsKeepTheirContent)
{
    CMireldaDoc doc;
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_REVERB, 0));
    ASSERT_TRUE(doc.OnSaveDocument(path("R.mqd")));
    CMireldaDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path("R.mqd")));
    const QMeasCtrlData& a = doc.m_MeasList.front();
    const QMeasCtrlData& b = reopened.m_MeasList.front();
    EXPECT_EQ(b.GetEquipmentArray(), a.GetEquipmentArray());
    EXPECT_EQ(b.GetTime(), a.GetTime());
    // The channel 0 given to ct::dataSet above has to come back as 0, not as some default.
    EXPECT_EQ(b.GetMeasSetup().GetActivateChannel(), 0);
    for (int band : {13, 30, 40})
        EXPECT_DOUBLE_EQ(b.GetSpecPrim(2).GetSpecLine(band), a.GetSpecPrim(2).GetSpecLine(band));
}

// ---- damaged files ---------------------------------------------------------------

class DamagedFileTest : public MireldaDocTest {
protected:
    // The good file holds a surface and a reverberation data set, the open document a workstation
    // one. Anything a refused open lets through into the document therefore changes its title or
    // its slot count.
    void SetUp() override
    {
        CMireldaDoc source;
        source.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE, 0));
        source.AddMeasurement(ct::dataSet(CMeasSetup::MODE_REVERB));
        ASSERT_TRUE(source.OnSaveDocument(path("good.mqd")));
        good = readAll(path("good.mqd"));
        doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_WORKSTATION));
        prompts.Clear();
    }

    // Opening bytes fails with one message naming the file, and the document is whole.
    void expectRefused(const QByteArray& bytes, const QString& expected, const std::string& what)
    {
        writeAll(path("bad.mqd"), bytes);
        // Set before each open, so that a failing open which resets the flag, and with it the
        // reminder to save, is noticed.
        doc.SetModifiedFlag(true);
        EXPECT_FALSE(doc.OnOpenDocument(path("bad.mqd"))) << what;
        // An ASSERT, because the next lines read the first text, which does not exist if nothing
        // was told.
        ASSERT_EQ(prompts.Texts().size(), 1) << what;
        EXPECT_TRUE(prompts.Texts()[0].contains(path("bad.mqd"))) << what;
        EXPECT_TRUE(prompts.Texts()[0].contains(expected)) << what << ": " << prompts.Texts()[0].toStdString();
        EXPECT_EQ(titles(doc), QStringList({"Untitled Level Workstation #01"})) << what;
        EXPECT_EQ(doc.GetSlotCount(), 1) << what;
        EXPECT_TRUE(doc.IsModified()) << what;
        prompts.Clear();
    }

    QByteArray good;
    CMireldaDoc doc;
};

TEST_F(DamagedFileTest, HeaderAndStructureFaultsAreRefused)
{
    const QString invalid = QStringLiteral("invalid format");
    const QString endOfFile = QStringLiteral("Unexpected end of file");

    QByteArray magic = good;
    // Byte 0 is the length of the name and bytes 1 to 16 its letters, so this changes the last
    // letter and leaves the length right.
    magic[16] = 'X';
    expectRefused(magic, invalid, "wrong magic");

    QByteArray version = good;
    // The version follows the name at 17, low byte first, so this turns 1 into 2.
    version[17] = 2;
    expectRefused(version, invalid, "version 2");

    // Replaces the two count bytes at 21 by the long form, FFFF and 32 bits, and carries on with
    // the untouched data from 23. The count has to be refused for lack of bytes, not by trying to
    // make room for so many data sets.
    QByteArray hugeCount = good.left(21) + vt::test::hex("FFFF FFFFFFFF") + good.mid(23);
    expectRefused(hugeCount, endOfFile, "data-set count 0xFFFFFFFF");

    // The last 10 bytes are the slot table of the good file: a two-byte count and two entries of
    // four. The new one announces 0x10000000 slots and has a single entry.
    QByteArray hugeSlots = good.left(good.size() - 10) + vt::test::hex("FFFF 00000010 01000000");
    expectRefused(hugeSlots, endOfFile, "slot count beyond the file");

    // Three used slots for two data sets: the third would have nothing to point at.
    QByteArray extraSlot = good.left(good.size() - 10) + vt::test::hex("0300 01000000 02000000 03000000");
    expectRefused(extraSlot, invalid, "more used slots than data sets");

    // The second entry is 0, a deleted slot, so only one of the two data sets has a place.
    QByteArray fewSlots = good.left(good.size() - 10) + vt::test::hex("0200 01000000 00000000");
    expectRefused(fewSlots, invalid, "a data set without slot");

    expectRefused(good + '\0', invalid, "a byte after the slots");
    expectRefused(QByteArray(), endOfFile, "empty file");
}

TEST_F(DamagedFileTest, EveryTruncationIsRefused)
{
    // Starts at 1, since the empty file is tested above. Where the cut falls decides which fault
    // is met first, so no particular cause is expected, only one message naming the file and an
    // unchanged document.
    for (qsizetype n = 1; n < good.size(); n += 37)
        expectRefused(good.left(n), QString(), "truncated to " + std::to_string(n));
}

// A data set of a version this program does not read, and a folder, a FIFO or a device
// in the document's place: each is told with the file and its cause, and nothing waits
// for a FIFO's writer.
TEST_F(DamagedFileTest, EachFileThatCannotBeOpenedIsToldWithItsCause)
{
    QByteArray schema9 = good;
    // The header takes 21 bytes and the data-set count 2, so the first data set starts at 23.
    schema9[23] = 9; // the first data set's version
    expectRefused(schema9, QStringLiteral("contains an incorrect version of the object QMeasCtrlData (schema 9)"),
                  "a data set of schema 9");

    const QString fifo = path("fifo.mqd");
    // Opening a FIFO for reading normally blocks until a writer comes, and none ever does here. A
    // document that opened it that way before looking at its type would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(path("folder.mqd")));
    const struct {
        QString file;
        const char* says;
    } cases[] = {
        {path("folder.mqd"), " is a folder"},
        {fifo, " is not a regular file"},
        {QStringLiteral("/dev/zero"), " is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_FALSE(doc.OnOpenDocument(c.file));
        ASSERT_EQ(prompts.Texts().size(), 1);
        EXPECT_TRUE(prompts.Texts()[0].startsWith(c.file + QLatin1String(c.says))) << prompts.Texts()[0].toStdString();
        EXPECT_EQ(doc.GetCount(), 1);
        prompts.Clear();
    }
}

TEST_F(DamagedFileTest, MissingFileIsReportedAndNotCreated)
{
    EXPECT_FALSE(doc.OnOpenDocument(path("none.mqd")));
    ASSERT_EQ(prompts.Texts().size(), 1);
    EXPECT_TRUE(prompts.Texts()[0].contains("was not found"));
    EXPECT_FALSE(QFile::exists(path("none.mqd")));
    EXPECT_EQ(doc.GetCount(), 1);
}

TEST_F(DamagedFileTest, FailedSaveIsReportedAndKeepsTheDocument)
{
    // A folder under the document's own name cannot be replaced by a file, so the save fails
    // although the place itself can be written to.
    ASSERT_TRUE(QDir().mkpath(path("folder.mqd")));
    doc.SetModifiedFlag(true);
    EXPECT_FALSE(doc.OnSaveDocument(path("folder.mqd")));
    ASSERT_EQ(prompts.Texts().size(), 1);
    EXPECT_TRUE(prompts.Texts()[0].contains(path("folder.mqd")));
    EXPECT_TRUE(doc.IsModified());
    // The title follows the file name only after a successful save.
    EXPECT_EQ(doc.GetTitle(), "Untitled");
}

// A full disk, a read-only folder and a folder that is a file are told by their cause,
// also at the second try, and the document stays unsaved.
TEST_F(DamagedFileTest, FailedSavesNameTheFileAndTheCause)
{
    vt::test::FaultyFolders places;
    const struct {
        const char* what;
        QString path;
        const char* cause;
    } cases[] = {
        {"full disk", places.FullDisk(QStringLiteral("Hall.mqd")), "not enough space on the disk"},
        {"read-only folder", places.ReadOnly(QStringLiteral("Hall.mqd")), "denied"},
        {"folder that is a file", places.UnderAFile(QStringLiteral("Hall.mqd")), "Not a directory"},
    };
    for (const auto& c : cases) {
        if (c.path.isEmpty())
            continue; // root without a read-only mount
        // The second try must fail with the same cause as the first, so a failed save may not
        // leave anything behind that turns the next one into a different error.
        for (int attempt = 0; attempt < 2; ++attempt) {
            doc.SetModifiedFlag(true);
            EXPECT_FALSE(doc.OnSaveDocument(c.path)) << c.what;
            ASSERT_EQ(prompts.Texts().size(), 1) << c.what;
            const std::string text = prompts.Texts()[0].toStdString();
            EXPECT_TRUE(prompts.Texts()[0].contains(c.path)) << c.what << ": " << text;
            EXPECT_TRUE(prompts.Texts()[0].contains(QLatin1String(c.cause))) << c.what << ": " << text;
            EXPECT_TRUE(doc.IsModified()) << c.what;
            prompts.Clear();
        }
    }
}

// A save that fails keeps the measured data sets in a rescue document, rewritten whole at
// each failed save; when that cannot be written either, each is named.
TEST_F(DamagedFileTest, MeasuredDataSetsThatCannotBeSavedAreRescuedOrNamed)
{
    vt::test::FaultyFolders places;
    // The folder part of this path is a plain file, so no save there can succeed, however often it
    // is tried.
    const QString blocked = places.UnderAFile(QStringLiteral("Hall.mqd"));
    doc.SetRescueFolder(path(QStringLiteral("data")));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("data"))));
    // SetUp left one data set in the document and the second pass adds another, so measured is
    // also the total. After the second failure the rescue document has to hold both, not just the
    // new one.
    for (qsizetype measured : {1, 2}) {
        SCOPED_TRACE(measured);
        if (measured == 2)
            doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
        EXPECT_FALSE(doc.OnSaveDocument(blocked));
        ASSERT_EQ(prompts.Texts().size(), 1);
        const QString rescue = doc.RescuePath();
        EXPECT_TRUE(QFileInfo(rescue).fileName().startsWith(QStringLiteral("Untitled 20"))) << rescue.toStdString();
        EXPECT_TRUE(prompts.Texts()[0].contains(blocked));
        EXPECT_TRUE(prompts.Texts()[0].endsWith(
            QStringLiteral("\nThe measured data sets are kept in the rescue document %1.").arg(rescue)))
            << prompts.Texts()[0].toStdString();
        EXPECT_EQ(CMeasListFile::Read(rescue, CMeasListFile::kindDocument).dataSets.size(), measured);
        EXPECT_EQ(doc.GetCount(), measured);
        EXPECT_TRUE(doc.IsModified());
        prompts.Clear();
    }
    // Nothing new since: the failure alone is told.
    EXPECT_FALSE(doc.OnSaveDocument(blocked));
    ASSERT_EQ(prompts.Texts().size(), 1);
    // The last rescue document already holds everything, so the message is only about the failed
    // save and does not announce the rescue again.
    EXPECT_FALSE(prompts.Texts()[0].contains(QStringLiteral("rescue"))) << prompts.Texts()[0].toStdString();
    prompts.Clear();

    // No rescue document either: the data sets measured since are named.
    CMireldaDoc other;
    // A plain file is written at this path next, so the rescue folder cannot be used and the
    // rescue fails along with the save.
    other.SetRescueFolder(dir.filePath(QStringLiteral("plain")));
    writeAll(dir.filePath(QStringLiteral("plain")), "not a folder");
    other.AddMeasurement(ct::dataSet(CMeasSetup::MODE_BACKGROUND));
    EXPECT_FALSE(other.OnSaveDocument(blocked));
    ASSERT_EQ(prompts.Texts().size(), 1);
    const QMeasCtrlData& data = other.m_MeasList.front();
    EXPECT_TRUE(prompts.Texts()[0].contains(QStringLiteral("could not be written either")));
    // With both places lost, the message ends in a list of title and start time down to the
    // millisecond, which is what the user has left to identify the measurement by.
    EXPECT_TRUE(prompts.Texts()[0].endsWith(
        QStringLiteral("\nThese measured data sets are unsaved:\n%1, %2")
            .arg(data.GetTitle(), data.GetTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))))
        << prompts.Texts()[0].toStdString();
    EXPECT_EQ(other.GetCount(), 1);
}

// ---- embedded form ---------------------------------------------------------------

TEST_F(MireldaDocTest, EmbeddedFormCarriesTheClassRecord)
{
    CMireldaDoc doc;
    doc.AddMeasurement(ct::dataSet(CMeasSetup::MODE_SURFACE));
    CArchive out(CArchive::store);
    doc.Serialize(out);
    // FFFF opens a new class record, 0100 is schema 1 and 0B00 the length 11 of the class name
    // that follows.
    EXPECT_TRUE(out.data().startsWith(vt::test::hex("FFFF 0100 0B00") + QByteArray("CMireldaDoc")));

    CMireldaDoc loaded;
    CArchive in(out.data());
    loaded.Serialize(in);
    // The load must take exactly the bytes the store wrote. One byte more or less would put
    // whatever follows an embedded document out of step.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(titles(loaded), titles(doc));

    QByteArray schema2 = out.data();
    // Byte 2 is the low byte of the schema, right after the FFFF tag.
    schema2[2] = 2;
    CArchive bad(schema2);
    try {
        loaded.Serialize(bad);
        FAIL() << "schema 2 was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
        EXPECT_EQ(e.m_strFileName, "CMireldaDoc");
    }
    // The data set from the first load is still there: a refused schema leaves the document as it
    // was.
    EXPECT_EQ(loaded.GetCount(), 1);
}

// Every title of every data set: its own, then per channel the channel's and its spectra's.
QStringList allTitles(const CMireldaDoc& doc)
{
    // Each data set gives 11 texts: its own title and five for each of two channels. The retitling
    // test below finds a text by its position, so this order and number must stay in step with it.
    QStringList out;
    for (const QMeasCtrlData& d : doc.m_MeasList) {
        out.append(d.GetTitle());
        for (int ch = 1; ch <= 2; ++ch)
            out << d.GetSpecTitle(ch) << d.GetSpecLeq(ch).GetTitle() << d.GetSpecMax(ch).GetTitle()
                << d.GetSpecPrim(ch).GetTitle() << d.GetSpecSec(ch).GetTitle();
    }
    return out;
}

// Opening titles the data sets in one go, while LoadFromFile followed by SetPathName reads them
// first and renames them afterwards. Both ways have to give the same texts for every kind of title
// and file name listed here.
TEST_F(MireldaDocTest, OpenTitlesTheDataSetsAsReadingThenNamingTheDocumentDoes)
{
    // Titles as Mirelda gives them, without '#', empty, and with a '#' inside.
    CMeasListFile::Contents contents;
    const struct {
        int mode;
        const char* title;
    } sets[] = {
        {CMeasSetup::MODE_SURFACE, "Old Level Surface #07"},
        {CMeasSetup::MODE_BACKGROUND, "Position 5"},
        {CMeasSetup::MODE_REVERB, ""},
        {CMeasSetup::MODE_REFSOURCE, "a #1 b #22"},
        {CMeasSetup::MODE_WORKSTATION, "#"},
        {CMeasSetup::MODE_SURFACE, "Pos #3"},
    };
    for (const auto& set : sets) {
        QMeasCtrlData d = ct::dataSet(set.mode);
        d.SetTitle(QString::fromUtf8(set.title));
        // Only channel 1 gets a title of this test's own; channel 2 keeps what ct::dataSet gave
        // it, so both cases go through the comparison.
        d.SetSpecTitle(QStringLiteral("spectra of ") + QString::fromUtf8(set.title), 1);
        contents.dataSets.append(d);
        contents.slotUsed.append(true);
    }
    // No extension, nothing but an extension, a second dot, and a '#' in the name itself, which
    // must not be mistaken for the start of a data set's number. The last name is UTF-8, hence
    // fromUtf8 below.
    for (const char* name : {"Hall B.mqd", "noext", ".mqd", "a.b.mqd", "\xce\x94 #2.mqd"}) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromUtf8(name));
        CMeasListFile::Write(file, CMeasListFile::kindDocument, contents);
        CMireldaDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(file));
        CMireldaDoc named;
        named.LoadFromFile(file);
        named.SetPathName(file);
        EXPECT_EQ(allTitles(opened), allTitles(named));
        // One retitle, after the name without its extension.
        const QString title = opened.GetTitle();
        // The expected texts are built from the title the document reports, so they hold for each
        // name in the list. For "Hall B.mqd" this one is "Hall B Level Surface #07".
        EXPECT_EQ(opened.m_MeasList.front().GetTitle(), title + QStringLiteral(" Level Surface #07"));
        EXPECT_EQ(std::next(opened.m_MeasList.begin())->GetTitle(), title + QStringLiteral(" Level Background Position 5"));
        EXPECT_EQ(std::next(opened.m_MeasList.begin())->GetSpecTitle(1), QStringLiteral("Position 5 ") + title);
        EXPECT_EQ(opened.GetTitle(), named.GetTitle());
        EXPECT_EQ(opened.GetPathName(), file);
        EXPECT_FALSE(opened.IsModified());
        // A title set later retitles them again.
        opened.SetTitle(QStringLiteral("Later"));
        named.SetTitle(QStringLiteral("Later"));
        EXPECT_EQ(allTitles(opened), allTitles(named));
    }
}

// A title already as the open makes it stays; any one text that differs, the data set's
// or a single spectrum's on either channel, is made as if none were right.
TEST_F(MireldaDocTest, OpenRetitlesEveryDataSetWithATextThatDiffers)
{
    const auto titled = [](const QString& title, const QString& spectraTitle) {
        QMeasCtrlData d = ct::dataSet(CMeasSetup::MODE_SURFACE);
        d.SetTitle(title);
        d.SetSpecTitle(spectraTitle, 1);
        d.SetSpecTitle(spectraTitle, 2);
        return d;
    };
    const QString right = QStringLiteral("Hall Level Surface #01");
    const QString rightSpectra = QStringLiteral("#01 Hall");
    // Takes the data set by value and changes the title of a single spectrum, max or Leq, on one
    // channel. The channel's title and the other spectra stay right, so a check that looked at
    // fewer texts would miss it.
    const auto spectrumTitled = [](QMeasCtrlData d, int channel, bool max) {
        QSpectrum s = max ? d.GetSpecMax(channel) : d.GetSpecLeq(channel);
        s.SetTitle(QStringLiteral("other"));
        max ? d.SetSpecMax(s, channel) : d.SetSpecLeq(s, channel);
        return d;
    };
    // The second channel has empty Leq and max spectra and a wrong title. It is still expected to
    // come out with the right one, so a channel without data may not be skipped.
    QMeasCtrlData unheldSecond = ct::dataSet(CMeasSetup::MODE_SURFACE);
    unheldSecond.SetSpecLeq(QSpectrum(), 2);
    unheldSecond.SetSpecMax(QSpectrum(), 2);
    unheldSecond.SetTitle(right);
    unheldSecond.SetSpecTitle(rightSpectra, 1);
    unheldSecond.SetSpecTitle(QStringLiteral("other"), 2);
    // The first is right throughout and has to stay as it is. Each of the others has something
    // wrong in a different place: its own title, the spectra of both channels, one spectrum on
    // channel 1, one on channel 2, and the channel without data.
    const QMeasCtrlData sets[] = {
        titled(right, rightSpectra),
        titled(QStringLiteral("Old Level Surface #01"), rightSpectra),
        titled(right, QStringLiteral("#01 Old")),
        spectrumTitled(titled(right, rightSpectra), 1, true),
        spectrumTitled(titled(right, rightSpectra), 2, false),
        unheldSecond,
    };
    CMeasListFile::Contents contents;
    for (const QMeasCtrlData& d : sets) {
        contents.dataSets.append(d);
        contents.slotUsed.append(true);
    }
    CMeasListFile::Write(path("Hall.mqd"), CMeasListFile::kindDocument, contents);
    CMireldaDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path("Hall.mqd")));
    const QStringList all = allTitles(opened);
    // Six data sets with 11 texts each, 66 in all. A different number would shift the positions
    // used below.
    ASSERT_EQ(all.size(), 6 * 11);
    // Position 0 of each group of 11 is the data set's own title, the other ten are spectra
    // titles: i = 23 is data set 2, text 1, the title of its channel 1. Each data set is expected
    // with #01 whatever its slot, because opening keeps the number found in the title.
    for (int i = 0; i < all.size(); ++i)
        EXPECT_EQ(all.at(i), i % 11 == 0 ? right : rightSpectra) << "data set " << i / 11 << ", text " << i % 11;
}

} // namespace

}  // namespace mirelda_doc_test
