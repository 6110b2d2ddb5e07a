/*
 * Writes projects through CArchive into bytes or member files, reads them back and compares
 * fields, lists and bytes. store() and load() work in memory, while SaveToFile and OpenMember go
 * through a file; damaged input is made by changing bytes at fixed offsets or cutting the end off.
 * The project counter is shared by all documents of the program: constructing a document moves it,
 * loading sets it, and it is part of the stored bytes. Tests that depend on it therefore set it at
 * a chosen point or overwrite it before comparing archives. Failures are checked both as
 * exceptions and as messages recorded by the fixture's prompt.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <climits>
#include <limits>

#include "analysis/model/document/ValueLimits.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/framework/archive/CArchiveException.h"
#include "platform/framework/archive/CCompoundFile.h"
#include "platform/framework/files/CFileException.h"
#include "tests/common/TestSupport.h"
#include "tests/analysis/model/VantoraDocFixture.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace project_archive_test {

using namespace vt::doctest;

namespace {

// Offsets in the archive of one project.
constexpr int kClassRecord = 4;           // after the embedded-item count
// The record opens with the two-byte tag FFFF, so the schema word is at offset 6.
constexpr int kSchema = kClassRecord + 2; // the class record's schema word
// Tag, schema and name length take two bytes each and "CVantoraDoc" eleven: 4 + 6 + 11 = 21. The
// project number follows at 25 and the name, beginning with its length, at 29. Another class name
// or a new field before the name shifts all of these.
constexpr int kCounter = kClassRecord + 2 + 2 + 2 + 11;
constexpr int kProjectNo = kCounter + 4;
constexpr int kName = kProjectNo + 4;

// The bytes hold the program's counter as it stands at the call, so one unchanged project gives
// other bytes once another document has been constructed in between.
QByteArray store(CVantoraDoc& doc)
{
    CArchive ar(CArchive::store);
    doc.Serialize(ar);
    return ar.data();
}

// The archive built from bytes makes the same Serialize read instead of write. Exceptions pass
// through to the caller, which the tests of failed reads rely on.
void load(CVantoraDoc& doc, const QByteArray& bytes, const QString& name = QString())
{
    CArchive ar(bytes, name);
    doc.Serialize(ar);
}

DWORD dwordAt(const QByteArray& b, int offset) { return qFromLittleEndian<quint32>(b.constData() + offset); }

// Four bytes replace four, so the size and all later offsets stay as they are. The value is turned
// to little endian first, which keeps the result the same on any host.
void putDword(QByteArray& b, int offset, DWORD v)
{
    const DWORD le = qToLittleEndian(v);
    b.replace(offset, 4, reinterpret_cast<const char*>(&le), 4);
}

class ProjectArchiveTest : public DocTest {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Puts the bytes into the file as they are, without the compound file around them that
    // SaveToFile makes. An existing file is truncated, and the QFile closes at the end of the
    // function, so the content is complete before the caller opens it. A failed ASSERT leaves this
    // helper alone, not the calling test.
    void writeBare(const QString& file, const QByteArray& bytes) const
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A project with data in all six lists, report information and results.
    CVantoraDoc& fullProject()
    {
        CVantoraDoc& doc = newProject(1);
        doc.m_ReportInfo.m_sClient = QStringLiteral("Pumpenwerk Süd");
        doc.m_ReportInfo.m_dTemperature = 21.5;
        doc.m_ReportInfo.m_nShape = SurfaceShape::Box1;
        doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
        doc.m_ReportInfo.m_sRemarks = QStringLiteral("Remarks:\nline two");
        // Three sets make a surface list of four elements with its head, the count that the test
        // of the bare archive expects.
        for (double l : {80.0, 82.5, 79.1})
            doc.AddMeasurement(levelSet(7, l, {{25, l - 3.0}}), false);
        doc.AddMeasurement(levelSet(8, 88.0), false);
        doc.AddMeasurement(reverbSet(1.25), false);
        doc.AddMeasurement(reverbSet(1.75), false);
        QPowerData bg = levelSet(5, 45.0);
        bg.m_CorrSpectrum.InsertSpecLine(30, -0.5, 1, 1);
        bg.m_aText << QStringLiteral("door closed");
        doc.AddMeasurement(bg, false);
        doc.AddMeasurement(levelSet(9, 66.0), false);
        // Curves go straight into the comparison list, which has no "Average" head: its first
        // element is this curve, with line colour 3.
        QPowerData curve = levelSet(7, 60.0);
        curve.m_nLineColor = 3;
        doc.m_lstMultiplot.AddTail(curve);
        doc.m_lstMultiplot.AddTail(levelSet(5, 30.0));
        // The recalculation comes before the results below are set by hand; after them it would
        // replace them with computed ones.
        doc.Recalc(0);

        doc.m_Calc.m_dLWA = 93.4;
        doc.m_Calc.m_dK2 = 1.2;
        doc.m_Calc.m_nK1Status = 1;
        doc.m_Calc.m_nPosStatus = 2;
        doc.m_Calc.m_LW.InsertSpecLine(30, 90.1, 1, 0);
        doc.m_Calc.m_K1.InsertSpecLine(30, 0.4, 1, 16);
        // Lists of differing lengths (2, 2 and 1) have to come back with their own counts.
        doc.m_Calc.m_aDI = {doc.m_Calc.m_LW, doc.m_Calc.m_K1};
        doc.m_Calc.m_aDIA = {1.5, -0.25};
        doc.m_Calc.m_aK1Rss = {doc.m_Calc.m_K1};

        // None of these five is the value a new project stores (autoscale on, 60.0, 70.0, 0 and
        // 0), so a field the reader skipped would be noticed.
        doc.m_bAutoScale = false;
        doc.m_dRange = 45.5;
        doc.m_dMax = 88.0;
        doc.m_nGraphType = 1;
        doc.m_nLineType = 2;
        return doc;
    }

    // A new directory for each test, removed with its files when the fixture is destroyed.
    QTemporaryDir m_dir;
};

QStringList titles(const CPowerDataList& list)
{
    QStringList out;
    for (const QPowerData& d : list)
        out << d.m_Spectrum.GetTitle();
    return out;
}

} // namespace

TEST_F(ProjectArchiveTest, TheArchiveStartsWithTheDocumentSectionAndItsClassRecords)
{
    // The constructor takes the counter plus one, so setting 4 here fixes both the stored counter
    // and the project number at 5, whatever ran before.
    CVantoraDoc::SetProjectCounter(4);
    CVantoraDoc& doc = newProject(); // number 5
    doc.m_sProjectName = QStringLiteral("Press");
    const QByteArray b = store(doc);

    // Numbers are little endian: 0B00 is the name length 11, and 0000000000004E40 is the double
    // 60.0. The project name has a one-byte length in front, the class names a two-byte one.
    const QByteArray head = vt::test::hex("00000000 FFFF 0100 0B00") + "CVantoraDoc" + vt::test::hex("05000000 05000000")
                            + vt::test::hex("05") + "Press" + vt::test::hex("01000000") // name, autoscale
                            + vt::test::hex("0000000000004E40 0000000000805140")      // 60.0, 70.0
                            + vt::test::hex("00000000 00000000")                      // graph and line type
                            + vt::test::hex("FFFF 0200 0B00") + "CReportInfo";
    // left() gives fewer bytes when the archive is shorter, so the size is settled first.
    ASSERT_GE(b.size(), head.size());
    EXPECT_EQ(b.left(head.size()).toHex(' '), head.toHex(' '));
    // The position of this record depends on the report information before it, so it is searched
    // for. A missing record gives -1, which fails the comparison as well.
    const qsizetype calc = b.indexOf(vt::test::hex("FFFF 0200 0500") + "CCalc");
    EXPECT_GT(calc, head.size());
    // The lists come last; list 127 of a project that is no multiplot is empty.
    EXPECT_EQ(b.right(2).toHex(), QByteArray("0000"));
}

TEST_F(ProjectArchiveTest, AFullProjectReadsBackAndSavesToTheSameBytes)
{
    CVantoraDoc& doc = fullProject();
    const QString file = path(QStringLiteral("Press.vqa.001"));
    doc.SaveToFile(file);
    // Taken before the file is opened, since opening constructs another document and moves the
    // counter.
    const QByteArray first = store(doc);

    std::unique_ptr<CVantoraDoc> read = CVantoraDoc::OpenMember(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_nProjectNo, doc.m_nProjectNo);
    EXPECT_EQ(read->m_sProjectName, doc.m_sProjectName);
    EXPECT_FALSE(read->m_bAutoScale);
    EXPECT_EQ(read->m_dRange, 45.5);
    EXPECT_EQ(read->m_dMax, 88.0);
    EXPECT_EQ(read->m_nGraphType, 1);
    EXPECT_EQ(read->m_nLineType, 2);
    EXPECT_EQ(read->m_ReportInfo.m_sClient, QStringLiteral("Pumpenwerk Süd"));
    EXPECT_EQ(read->m_ReportInfo.m_dTemperature, 21.5);
    EXPECT_EQ(read->m_ReportInfo.m_sRemarks, QStringLiteral("Remarks:\nline two"));
    EXPECT_EQ(read->m_ReportInfo.m_sCaption, doc.m_ReportInfo.m_sCaption);
    EXPECT_EQ(read->m_Calc.m_dLWA, 93.4);
    EXPECT_EQ(read->m_Calc.m_nPosStatus, 2);
    EXPECT_EQ(read->m_Calc.m_LW.GetSpecLine(30), 90.1);
    EXPECT_EQ(read->m_Calc.m_aDIA, QList<double>({1.5, -0.25}));
    EXPECT_EQ(read->m_Calc.m_aK1Rss.size(), 1);
    // The results point back to their document. After reading, that must be the new document, not
    // the one that was saved.
    EXPECT_EQ(read->m_Calc.m_pDoc, read.get());
    for (int id = 122; id <= 127; ++id) {
        SCOPED_TRACE(id);
        const CPowerDataList& a = *doc.GetList(id);
        const CPowerDataList& b = *read->GetList(id);
        // This has to stop the test: the loop below moves ia along with b and would run past the
        // end of a shorter list a.
        ASSERT_EQ(b.GetCount(), a.GetCount());
        EXPECT_EQ(titles(b), titles(a));
        auto ia = a.begin();
        for (const QPowerData& e : b) {
            // Bands 0 to 43 are all compared, including those no level was entered for.
            for (int band = 0; band < 44; ++band)
                EXPECT_EQ(e.m_Spectrum.GetSpecLine(band), ia->m_Spectrum.GetSpecLine(band));
            EXPECT_EQ(e.m_Time, ia->m_Time);
            EXPECT_EQ(e.m_aText, ia->m_aText);
            ++ia;
        }
    }
    // The head keeps the energy average to one decimal. For 80.0, 82.5 and 79.1 dB it is (1.000 +
    // 1.778 + 0.813) / 3 = 1.197 times 10^8, which is 80.78 dB and becomes 80.8. The arithmetic
    // mean would be 80.5.
    EXPECT_DOUBLE_EQ(read->m_lstSurface.GetHead().m_Spectrum.GetSpecLine(30), 80.8);
    EXPECT_EQ(read->m_lstMultiplot.GetHead().m_nLineColor, 3);

    // Saved again, the project gives the same bytes; only the counter has moved on
    // (the read project was constructed after the save).
    QByteArray second = store(*read);
    EXPECT_EQ(dwordAt(second, kCounter), CVantoraDoc::GetProjectCounter());
    // With the counter put back to its first value, any other difference between the two archives
    // is a real one.
    putDword(second, kCounter, dwordAt(first, kCounter));
    // Compared inside EXPECT_TRUE so that a failure does not print two whole archives.
    EXPECT_TRUE(second == first);

    // The member file holds the archive in its stream "Contents".
    const QByteArray fileBytes = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(CCompoundFile::HasSignature(fileBytes));
    EXPECT_TRUE(CCompoundFile::ReadFile(file) == first);
}

// OpenMember has to accept both forms of a member: the archive inside a compound file, and the
// archive bytes from the first byte of the file on.
TEST_F(ProjectArchiveTest, ABareArchiveFileIsReadToo)
{
    CVantoraDoc& doc = fullProject();
    const QString file = path(QStringLiteral("bare.001"));
    writeBare(file, store(doc));
    std::unique_ptr<CVantoraDoc> read = CVantoraDoc::OpenMember(file);
    EXPECT_EQ(read->m_lstSurface.GetCount(), 4);
    EXPECT_EQ(read->m_Calc.m_dLWA, 93.4);
}

TEST_F(ProjectArchiveTest, AProjectOfHeadsOnlyReadsBackUnchanged)
{
    CVantoraDoc& doc = newProject(5);
    const QByteArray first = store(doc);
    // Constructing this document moves the counter, and loading then sets it from the file; the
    // comparison below leaves the counter out.
    CVantoraDoc read;
    load(read, first);
    for (int id = 122; id <= 126; ++id)
        EXPECT_EQ(titles(*read.GetList(id)), QStringList({"Average"})) << id;
    EXPECT_TRUE(read.m_lstMultiplot.IsEmpty());
    EXPECT_EQ(StoredOf(read.m_ReportInfo.m_nStandard), 5);
    QByteArray second = store(read);
    putDword(second, kCounter, dwordAt(first, kCounter));
    EXPECT_TRUE(second == first);
}

TEST_F(ProjectArchiveTest, ALongNameTakesTheThreeByteLength)
{
    CVantoraDoc& doc = newProject();
    doc.m_sProjectName = QString(300, QLatin1Char('n'));
    const QByteArray b = store(doc);
    // A length too big for one byte is written as the mark ff and a little-endian word: 300 is
    // 0x012C, hence 2c 01.
    EXPECT_EQ(b.mid(kName, 3).toHex(), QByteArray("ff2c01"));
    CVantoraDoc read;
    load(read, b);
    EXPECT_EQ(read.m_sProjectName, doc.m_sProjectName);
}

TEST_F(ProjectArchiveTest, TextOutsideWindows1252SurvivesSaveAndOpen)
{
    // ü is in Windows-1252, the Greek and Chinese characters are not, so one string mixes both
    // kinds.
    const QString text = QStringLiteral("\u0394 \u03A9 \u00FC \u5317\u4EAC");
    CVantoraDoc& doc = newProject();
    doc.m_ReportInfo.m_sClient = text;
    // These 22 characters are all in Windows-1252, with the dash as 96, Ä as c4 and € as 80. The
    // bytes searched for at the end start with the length 22, which is 16 in hex.
    doc.m_ReportInfo.m_sDescription = QStringLiteral("Pump Nr. 7 \u2013 Halle \u00C4 \u20AC");
    doc.m_sProjectName = QStringLiteral("\u041D\u0430\u0441\u043E\u0441");
    ASSERT_TRUE(doc.OnSaveDocument(path(QStringLiteral("p.001"))));
    std::unique_ptr<CVantoraDoc> read = CVantoraDoc::OpenMember(path(QStringLiteral("p.001")));
    EXPECT_EQ(read->m_ReportInfo.m_sClient, text);
    EXPECT_EQ(read->m_ReportInfo.m_sDescription, doc.m_ReportInfo.m_sDescription);
    EXPECT_EQ(read->m_sProjectName, doc.m_sProjectName);
    // Text the code page holds is stored as before: one byte a character.
    EXPECT_TRUE(store(*read).contains(vt::test::hex("1650756d70204e722e203720962048616c6c6520c42080")));
}

// The counter after a read is the larger of the two stored numbers; the running value has no part
// in it. With 12 and 20 stored it becomes 20, with 3 and 2 it becomes 3.
TEST_F(ProjectArchiveTest, LoadingSetsTheProjectCounterToTheFilesOrTheProjectsNumber)
{
    struct Case {
        DWORD stored;      // counter in the file
        DWORD storedNo;    // project number in the file
        DWORD running;     // counter of the program before the read
        DWORD expected;    // counter after the read
    };
    const Case cases[] = {
        {12, 12, 3, 12},  // the next new project is 13
        {3, 2, 4, 3},     // member 2 of 3, read after member 1: not 4 or 5
        {12, 5, 40, 12},  // the running value is left to Open and Import
        {12, 20, 3, 20},  // a number above the stored counter still counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.storedNo << " " << c.running);
        CVantoraDoc& doc = newProject();
        QByteArray b = store(doc);
        putDword(b, kCounter, c.stored);
        putDword(b, kProjectNo, c.storedNo);
        // Set after store(), which writes the running counter, and before read is constructed,
        // which raises it. For the second row it goes from 4 to 5 and the load brings it back to
        // 3.
        CVantoraDoc::SetProjectCounter(c.running);
        CVantoraDoc read; // takes running + 1
        load(read, b);
        EXPECT_EQ(read.m_nProjectNo, int(c.storedNo));
        EXPECT_EQ(CVantoraDoc::GetProjectCounter(), c.expected);
        // A project created after the load must not repeat the number just read: with 12 stored it
        // gets 13.
        CVantoraDoc next;
        EXPECT_GT(next.m_nProjectNo, read.m_nProjectNo);
    }
}

// No member is written that the reader would refuse: the save fails naming the file and
// the value, and the file before stays as it was. The highest number still saves and
// opens; a counter beyond it is stored as the highest.
TEST_F(ProjectArchiveTest, AProjectTheReaderWouldRefuseIsNotWritten)
{
    // One more than this is the 2147483647 of the message below, so the highest is 2147483646 and
    // kHighest + 1 still fits an int.
    constexpr int kHighest = ValueLimits::kHighestProjectNo;
    using Spoil = void (*)(CVantoraDoc&);
    // Each row is a project that is valid but for the one thing its name tells, so the message can
    // be tied to that cause. A row without a function leaves spoil at nullptr.
    const struct {
        const char* name;
        int projectNo;
        DWORD counter;
        int standard, filter, lower, upper;
        const char* told; // in the message; nullptr: saved and opened again
        Spoil spoil = nullptr;
    } cases[] = {
        {"the highest number", kHighest, DWORD(kHighest), 1, 0, 20, 40, nullptr},
        {"a number beyond the highest", kHighest + 1, DWORD(kHighest) + 1, 1, 0, 20, 40, "project number 2147483647"},
        {"a counter beyond the highest", kHighest, DWORD(kHighest) + 1, 1, 0, 20, 40, nullptr},
        {"an unknown standard", 5, 5, 10, 0, 20, 40, "standard code 10"},
        {"1/3-octave bands on the octave scale", 5, 5, 1, 1, 20, 40, "band range 20 to 40"},
        {"one band past the scale", 5, 5, 1, 0, 20, 44, "band range 20 to 44"},
        {"a lower band from the end of int", 5, 5, 1, 1, INT_MIN, 5, "band range -2147483648 to 5"},
        // A level far beyond any sound joined to octaves: the energy overflows.
        {"a data set with an infinite band", 5, 5, 1, 1, 5, 14,
         "the data set \"M 70\": its measured spectrum holds the value inf in the 500 Hz band",
         [](CVantoraDoc& doc) {
             // The level is entered in the band 27 of the 1/3-octave scale and turns infinite when
             // SetFilter joins bands to octaves. The row's range of 5 to 14 fits the octave scale,
             // so the save gets past the band range and fails on the data set.
             QPowerData data = levelSet(CMeasSetup::MODE_SURFACE, 70.0, {{27, 8.5e25}});
             data.m_Spectrum.SetFilter(QSpectrum::FILTER_OCTAVE);
             doc.GetList(CVantoraDoc::LIST_SURFACE)->AddTail(data);
         }},
        {"a result band that overflows", 5, 5, 1, 0, 20, 40, "the result LW holds the value inf in the 1000 Hz band",
         [](CVantoraDoc& doc) {
             QSpectrum& lw = doc.m_Calc.m_LW;
             // 1e308 is still finite, as a double reaches about 1.8e308; the band becomes infinite
             // through the addition in the next line.
             lw.InsertSpecLine(30, 1e308, 1, QSpectrum::MS_MEASURED);
             lw = lw + lw;
         }},
        {"a graph range that is no number", 5, 5, 1, 0, 20, 40, "the graph's range nan",
         [](CVantoraDoc& doc) { doc.m_dRange = std::numeric_limits<double>::quiet_NaN(); }},
    };
    const QString file = path(QStringLiteral("p.vqa.001"));
    // Text that is no archive, so a file that was touched by a partial save cannot look like the
    // old one.
    const QByteArray before = QByteArrayLiteral("the member before");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each row, because the rows that do save replace the file.
        writeBare(file, before);
        CVantoraDoc doc;
        doc.m_nProjectNo = c.projectNo;
        // The counter is set after the document is constructed, since the constructor moves it.
        CVantoraDoc::SetProjectCounter(c.counter);
        // FromStored brings in codes that have no name of their own, such as 10.
        doc.m_ReportInfo.m_nStandard = StandardCode::FromStored(c.standard);
        doc.m_ReportInfo.m_nFilter = BandScale::FromStored(c.filter);
        doc.m_ReportInfo.m_nLowerFreq = c.lower;
        doc.m_ReportInfo.m_nUpperFreq = c.upper;
        if (c.spoil)
            c.spoil(doc);
        if (!c.told) {
            doc.SaveToFile(file);
            std::unique_ptr<CVantoraDoc> read = CVantoraDoc::OpenMember(file);
            EXPECT_EQ(read->m_nProjectNo, kHighest);
            // Holds for both rows that are saved: the counter beyond the highest was written as
            // the highest.
            EXPECT_EQ(CVantoraDoc::GetProjectCounter(), DWORD(kHighest));
            continue;
        }
        try {
            doc.SaveToFile(file);
            ADD_FAILURE() << "written";
        } catch (const CFileException& e) {
            // The message must name the file as well as the value, so that the user can tell which
            // member was refused.
            EXPECT_TRUE(e.GetErrorMessage().contains(file)) << e.GetErrorMessage().toStdString();
            EXPECT_TRUE(e.GetErrorMessage().contains(QLatin1String(c.told))) << e.GetErrorMessage().toStdString();
        }
        // The old content must still be there byte for byte, so the refusal has to come before the
        // member is overwritten.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
}

// Each damage starts from a valid archive and changes one thing, then goes through both ways of
// opening: OpenMember throws and gives no project, while OnOpenDocument returns false and shows
// one error message.
TEST_F(ProjectArchiveTest, DamagedMemberFilesGiveTheArchiveExceptionAndNoProject)
{
    CVantoraDoc& doc = fullProject();
    const QByteArray good = store(doc);

    // An archive with empty lists, so its last twelve bytes are the six counts.
    CVantoraDoc empty;
    const QByteArray emptyLists = store(empty);

    // The writer stores no unknown standard: the code is changed in the bytes, where
    // two archives differing in their standard only differ first.
    CVantoraDoc unknown;
    unknown.m_ReportInfo.m_nStandard = StandardCode::Iso3747_2010;
    // No document is constructed between the two stores, so the counters agree and the first byte
    // that differs belongs to the standard.
    QByteArray unknownStandard = store(unknown);
    unknown.m_ReportInfo.m_nStandard = StandardCode::Iso3747_2000;
    const QByteArray otherStandard = store(unknown);
    qsizetype standardAt = 0;
    while (standardAt < otherStandard.size() && otherStandard[standardAt] == unknownStandard[standardAt])
        ++standardAt;
    // Without a difference the index would be the size of the array, and the write below would go
    // past its end.
    ASSERT_LT(standardAt, otherStandard.size());
    unknownStandard[standardAt] = 10;

    // Nor more curves than a comparison holds: the eleventh is added in the bytes.
    CVantoraDoc curves;
    // The levels 60 to 69 keep the curves equal in stored size, which the division below needs;
    // the ASSERT after it checks that nothing is left over.
    for (int i = 0; i < 10; ++i)
        curves.m_lstMultiplot.AddTail(levelSet(7, 60.0 + i));
    const QByteArray tenCurves = store(curves);
    const qsizetype curveBytes = (tenCurves.size() - emptyLists.size()) / 10;
    ASSERT_EQ(curveBytes * 10, tenCurves.size() - emptyLists.size());
    // The comparison list is stored last, so a copy of the final curve at the end of the bytes is
    // a complete eleventh element.
    QByteArray elevenCurves = tenCurves + tenCurves.right(curveBytes);
    // The other five lists are empty in both archives, so the low byte of this count is at the
    // same place as in emptyLists, two bytes before its end.
    ASSERT_EQ(elevenCurves[emptyLists.size() - 2], 10); // the comparison's count, the last list's
    elevenCurves[emptyLists.size() - 2] = 11;

    struct Case {
        const char* name;
        QByteArray bytes;
        int cause;
        bool namesFile; // the exception names the file (else the class)
    };
    QByteArray badSchema = good;
    badSchema[kSchema] = 2;
    // Twelve bytes before the end is the first list's count. FFFF there announces a four-byte
    // count, here 4294967295, and the last ten bytes keep the other five counts. The read must end
    // with an exception and not try to make room for that many elements.
    QByteArray hugeCount = emptyLists.left(emptyLists.size() - 12) + vt::test::hex("FFFF FFFFFFFF")
                           + emptyLists.right(10);
    // 8813 is 0x1388, a count of 5000 with no elements behind it.
    QByteArray bigCount = emptyLists.left(emptyLists.size() - 12) + vt::test::hex("8813") + emptyLists.right(10);
    QByteArray items = good;
    // The first four bytes are the count of embedded items, which is 0 in the archives the
    // document writes.
    putDword(items, 0, 1);
    QByteArray badClass = good;
    // Six bytes of tag, schema and length, then index 10 of the name: its last letter. The length
    // still fits, so the name itself is what the reader refuses.
    badClass[kClassRecord + 6 + 10] = 'x'; // "CVantoraDox"
    QByteArray noNumber = good;
    putDword(noNumber, kProjectNo, 0);

    const Case cases[] = {
        {"bad schema", badSchema, CArchiveException::badSchema, false},
        {"huge list count", hugeCount, CArchiveException::endOfFile, true},
        {"list count beyond the file", bigCount, CArchiveException::endOfFile, true},
        {"cut in the header", good.left(kName + 2), CArchiveException::endOfFile, true},
        {"cut in the report information", good.left(kName + 60), CArchiveException::endOfFile, true},
        {"cut in the lists", good.left(good.size() - 7), CArchiveException::endOfFile, true},
        {"empty file", QByteArray(), CArchiveException::endOfFile, true},
        {"unknown standard", unknownStandard, CArchiveException::badIndex, true},
        {"eleven curves", elevenCurves, CArchiveException::badIndex, true},
        {"project number 0", noNumber, CArchiveException::badIndex, true},
        {"embedded items", items, CArchiveException::badClass, true},
        {"unknown class", badClass, CArchiveException::badClass, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("damaged.001"));
        writeBare(file, c.bytes);
        // Declared outside the try so that it can be checked afterwards: OpenMember throws before
        // anything is assigned, and the pointer stays null.
        std::unique_ptr<CVantoraDoc> read;
        try {
            read = CVantoraDoc::OpenMember(file);
            ADD_FAILURE() << "read without error";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
            EXPECT_EQ(e.m_strFileName, c.namesFile ? file : QStringLiteral("CVantoraDoc"));
        }
        EXPECT_FALSE(read);

        // The framework's open reports it, naming the file.
        m_prompt->Clear();
        CVantoraDoc target;
        EXPECT_FALSE(target.OnOpenDocument(file));
        ASSERT_EQ(m_prompt->Shown().size(), 1);
        EXPECT_TRUE(m_prompt->Shown()[0].m_message.m_sText.contains(file));
        EXPECT_TRUE(m_prompt->Shown()[0].m_message.IsError());
    }
}

// A failed load does not restore the document. Its lists are emptied and the graph range goes back
// to the 60.0 of a new project, while name, standard and results stay those it had before; nothing
// from the file remains.
TEST_F(ProjectArchiveTest, AFailedReadLeavesTheListsEmptyAndNothingHalfRead)
{
    CVantoraDoc& source = fullProject();
    QByteArray cut = store(source);
    // Seven bytes off the end cut into the lists, which are stored last. By then the reader has
    // been through the document's fields, the report information and the results.
    cut.chop(7);

    CVantoraDoc& doc = newProject(2);
    // The own values all differ from those of the source and, for the range, from the default, so
    // the checks below can tell the three apart.
    doc.AddMeasurement(levelSet(7, 70.0), false);
    doc.m_sProjectName = QStringLiteral("Mine");
    doc.m_dRange = 20.0;
    doc.m_Calc.m_dLWA = 77.0;
    EXPECT_THROW(load(doc, cut), CArchiveException);
    for (int id = 122; id <= 127; ++id)
        EXPECT_TRUE(doc.GetList(id)->IsEmpty()) << id;
    EXPECT_EQ(doc.m_dRange, 60.0);
    EXPECT_EQ(doc.m_sProjectName, QStringLiteral("Mine"));
    EXPECT_EQ(StoredOf(doc.m_ReportInfo.m_nStandard), 2);
    EXPECT_EQ(doc.m_Calc.m_dLWA, 77.0);

    // A bad schema empties the lists as well.
    CVantoraDoc& other = newProject();
    other.AddMeasurement(levelSet(7, 70.0), false);
    QByteArray badSchema = store(source);
    // The schema is stored before the first field, so this read fails before any value of the
    // project is reached.
    badSchema[kSchema] = 2;
    EXPECT_THROW(load(other, badSchema), CArchiveException);
    EXPECT_TRUE(other.m_lstSurface.IsEmpty());
}

TEST_F(ProjectArchiveTest, ATruncatedCompoundFileIsRefused)
{
    CVantoraDoc& doc = fullProject();
    const QString file = path(QStringLiteral("cut.001"));
    doc.SaveToFile(file);
    QByteArray bytes;
    {
        // The block closes the file before the loop writes to the same path.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    // 600 bytes keep the 512-byte header of the compound format and little more; the other two
    // cuts fall in the middle and near the end. The signature is there in all three, so the
    // content behind it has to be checked.
    for (qsizetype keep : {qsizetype(600), bytes.size() / 2, bytes.size() - 100}) {
        SCOPED_TRACE(keep);
        writeBare(file, bytes.left(keep));
        EXPECT_THROW(CVantoraDoc::OpenMember(file), CArchiveException);
    }
}

// A file that cannot be opened is told apart from one with bad content: CFileException here,
// CArchiveException for damage. The framework's open turns it into false and one message.
TEST_F(ProjectArchiveTest, AMissingFileIsAFileError)
{
    EXPECT_THROW(CVantoraDoc::OpenMember(path(QStringLiteral("none.001"))), CFileException);
    CVantoraDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path(QStringLiteral("none.001"))));
    EXPECT_EQ(m_prompt->Shown().size(), 1);
}

TEST_F(ProjectArchiveTest, AFailedSaveIsReportedAndKeepsTheModifiedMark)
{
    CVantoraDoc& doc = fullProject();
    // Needed for the check after the failed save, which would prove nothing if the document had
    // been unmodified from the start.
    ASSERT_TRUE(doc.IsModified());
    // The folders do not exist and saving does not create them, so the file cannot be opened.
    EXPECT_FALSE(doc.OnSaveDocument(path(QStringLiteral("missing/folder/Press.vqa.001"))));
    ASSERT_EQ(m_prompt->Shown().size(), 1);
    EXPECT_TRUE(m_prompt->Shown()[0].m_message.IsError());
    EXPECT_TRUE(doc.IsModified());

    EXPECT_TRUE(doc.OnSaveDocument(path(QStringLiteral("Press.vqa.001"))));
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace project_archive_test
