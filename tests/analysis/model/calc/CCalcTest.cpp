/*
 * Checks the calculation record: its rounding rule, its reset and copy, and its archive form. A
 * filled record serves as the source in most tests and, where leftovers matter, also as the
 * target, so that members which a reset, copy or load fails to replace show up. The archive tests
 * turn a record into bytes in memory and read them back, either unchanged, cut short, patched, or
 * written by hand in the older schema. Comparisons go member by member and are exact, without a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "analysis/model/calc/CCalc.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/meastool/SerializeElements.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace ccalc_test {

namespace {

// The class record of an older writer: same name, schema 1; and of an unknown one.
const CRuntimeClass classCalcV1 = {"CCalc", 1, nullptr, &CObject::classCObject};
// Schema 3 lies above the 2 that CCalc writes, so a record under this class must be refused.
const CRuntimeClass classCalcV3 = {"CCalc", 3, nullptr, &CObject::classCObject};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Fills only every third band, so comparisons also cover bands without a value. With base 80, band
// 0 gets 80.0, band 3 gets 80.3 and band 6 gets 80.6.
QSpectrum spectrum(const QString& title, double base, int filter = 0)
{
    QSpectrum s(0, filter);
    s.SetTitle(title);
    for (int band = 0; band < s.GetNumOfFreq(); band += 3)
        s.InsertSpecLine(band, base + band * 0.1, 1, QSpectrum::MS_MEASURED);
    return s;
}

// Runs over all MaxBands slots and not just the bands of the filter in use, so a stray value
// outside the scale is found too. The parameter what names the member in the failure message.
void expectSameSpectrum(const QSpectrum& a, const QSpectrum& b, const char* what)
{
    EXPECT_EQ(a.GetTitle(), b.GetTitle()) << what;
    EXPECT_EQ(a.GetFilter(), b.GetFilter()) << what;
    EXPECT_EQ(a.GetStatus(), b.GetStatus()) << what;
    for (int band = 0; band < BandTable::MaxBands; ++band) {
        EXPECT_EQ(a.GetSpecLine(band), b.GetSpecLine(band)) << what << " band " << band;
        EXPECT_EQ(a.GetMeasStatus(band), b.GetMeasStatus(band)) << what << " band " << band;
    }
}

// The size check must be an ASSERT: it leaves this helper before the loop could index past the end
// of the shorter list. The calling test goes on.
void expectSameSpectra(const QList<QSpectrum>& a, const QList<QSpectrum>& b, const char* what)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    for (qsizetype i = 0; i < a.size(); ++i)
        expectSameSpectrum(a[i], b[i], what);
}

// A record with every member set: spectra, arrays of different lengths, scalars, verdicts.
CCalc filledCalc()
{
    // The values are fixed, so a second call gives an equal record that tests can use as the
    // expected state. A member added to CCalc needs a value here and a line in expectSameRecord
    // and expectResetState, or the tests will not notice when it is lost.
    CCalc c;
    c.m_LW = spectrum(QStringLiteral("LW"), 80);
    c.m_Range = spectrum(QStringLiteral("Range"), 3);
    c.m_K1 = spectrum(QStringLiteral("K1"), 0.5);
    // Band 21 is a multiple of 3 and so holds a value; its differing status shows whether the
    // status of single bands survives.
    c.m_K1.SetMeasStatus(21, 16);
    c.m_K2 = spectrum(QStringLiteral("K2"), 1.5);
    c.m_K1Rss = spectrum(QStringLiteral("K1Rss"), 0.25);
    // The one octave spectrum in the record, so that the band scale has to be carried along as
    // well.
    c.m_LWRss = spectrum(QStringLiteral("LWRss"), 90, 1);
    c.m_DIMax = spectrum(QStringLiteral("DIMax"), -2);
    c.m_VI = spectrum(QStringLiteral("VI"), 1);
    c.m_aDI = {spectrum(QStringLiteral("P1"), 1), spectrum(QStringLiteral("P2"), -1)};
    c.m_aDIA = {0.5, -1.25, 3.0};
    c.m_aQ = {spectrum(QStringLiteral("Q1"), 1.1)};
    c.m_aK1 = {spectrum(QStringLiteral("M1"), 0.1), spectrum(QStringLiteral("M2"), 0.2)};
    c.m_aK1Rss = {spectrum(QStringLiteral("R1"), 0.3)};
    c.m_dLWA = 85.3;
    c.m_dRangeA = 4.1;
    c.m_dK1A = 0.4;
    c.m_dK2 = 2.2;
    c.m_dDIMaxA = -3.1;
    c.m_dVIA = 1.7;
    c.m_nPosStatus = 2;
    c.m_nK1Status = 16;
    c.m_nK2Status = 2;
    c.m_nDIStatus = 2;
    return c;
}

// Leaves out m_pDoc, which a copy takes over but an archive does not; the tests concerned check it
// themselves.
void expectSameRecord(const CCalc& a, const CCalc& b)
{
    expectSameSpectrum(a.m_LW, b.m_LW, "m_LW");
    expectSameSpectrum(a.m_Range, b.m_Range, "m_Range");
    expectSameSpectrum(a.m_K1, b.m_K1, "m_K1");
    expectSameSpectrum(a.m_K2, b.m_K2, "m_K2");
    expectSameSpectrum(a.m_K1Rss, b.m_K1Rss, "m_K1Rss");
    expectSameSpectrum(a.m_LWRss, b.m_LWRss, "m_LWRss");
    expectSameSpectrum(a.m_DIMax, b.m_DIMax, "m_DIMax");
    expectSameSpectrum(a.m_VI, b.m_VI, "m_VI");
    expectSameSpectra(a.m_aDI, b.m_aDI, "m_aDI");
    EXPECT_EQ(a.m_aDIA, b.m_aDIA);
    expectSameSpectra(a.m_aQ, b.m_aQ, "m_aQ");
    expectSameSpectra(a.m_aK1, b.m_aK1, "m_aK1");
    expectSameSpectra(a.m_aK1Rss, b.m_aK1Rss, "m_aK1Rss");
    EXPECT_EQ(a.m_dLWA, b.m_dLWA);
    EXPECT_EQ(a.m_dRangeA, b.m_dRangeA);
    EXPECT_EQ(a.m_dK1A, b.m_dK1A);
    EXPECT_EQ(a.m_dK2, b.m_dK2);
    EXPECT_EQ(a.m_dDIMaxA, b.m_dDIMaxA);
    EXPECT_EQ(a.m_dVIA, b.m_dVIA);
    EXPECT_EQ(a.m_nPosStatus, b.m_nPosStatus);
    EXPECT_EQ(a.m_nK1Status, b.m_nK1Status);
    EXPECT_EQ(a.m_nK2Status, b.m_nK2Status);
    EXPECT_EQ(a.m_nDIStatus, b.m_nDIStatus);
}

// In the reset state the scalars hold -999.0, the mark for no value, while the verdicts are 0 and
// the spectra and arrays are empty.
void expectResetState(const CCalc& c)
{
    for (double v : {c.m_dLWA, c.m_dRangeA, c.m_dK1A, c.m_dK2, c.m_dDIMaxA, c.m_dVIA})
        EXPECT_EQ(v, -999.0);
    for (int s : {c.m_nPosStatus, c.m_nK1Status, c.m_nK2Status, c.m_nDIStatus})
        EXPECT_EQ(s, 0);
    for (const QSpectrum* s : {&c.m_LW, &c.m_Range, &c.m_K1, &c.m_K2, &c.m_K1Rss, &c.m_LWRss,
                               &c.m_DIMax, &c.m_VI})
        EXPECT_TRUE(s->IsEmpty());
    EXPECT_TRUE(c.m_aDI.isEmpty());
    EXPECT_TRUE(c.m_aDIA.isEmpty());
    EXPECT_TRUE(c.m_aQ.isEmpty());
    EXPECT_TRUE(c.m_aK1.isEmpty());
    EXPECT_TRUE(c.m_aK1Rss.isEmpty());
}

// The record is not const because the same Serialize both stores and loads, depending on the
// direction of the archive.
QByteArray serialized(CCalc& c)
{
    CArchive ar(CArchive::store);
    c.Serialize(ar);
    return ar.data();
}

void loadInto(CCalc& c, const QByteArray& bytes)
{
    CArchive ar(bytes, QStringLiteral("Press.vqa.001"));
    c.Serialize(ar);
}

// A schema-1 record, written field by field: no m_K1Rss, no m_aK1Rss.
QByteArray schemaOneBytes(CCalc c, const CRuntimeClass* cls = &classCalcV1)
{
    // The order of the writes is the format: class, six doubles, four status words, seven spectra,
    // then the arrays. Changing it would make the bytes something other than a schema-1 record.
    // With another cls the same body goes out under a different schema number.
    CArchive ar(CArchive::store);
    ar.WriteClass(cls);
    ar << c.m_dLWA << c.m_dRangeA << c.m_dK1A << c.m_dK2 << c.m_dDIMaxA << c.m_dVIA;
    ar << LONG(c.m_nPosStatus) << LONG(c.m_nK1Status) << LONG(c.m_nK2Status) << LONG(c.m_nDIStatus);
    for (QSpectrum* s : {&c.m_LW, &c.m_Range, &c.m_K1, &c.m_K2, &c.m_LWRss, &c.m_DIMax, &c.m_VI})
        s->Serialize(ar);
    SerializeList(ar, c.m_aDI);
    // Plain doubles are written by hand as a count followed by the values.
    ar.WriteCount(DWORD(c.m_aDIA.size()));
    for (double v : c.m_aDIA)
        ar << v;
    SerializeList(ar, c.m_aQ);
    SerializeList(ar, c.m_aK1);
    return ar.data();
}

// Returns the cause of the archive exception that f raises, or -1 if f returns normally. Other
// exception types pass through and fail the test. The name is filled in only when an exception was
// caught.
int archiveCause(const std::function<void()>& f, QString* name = nullptr)
{
    try {
        f();
    } catch (const CArchiveException& e) {
        if (name)
            *name = e.m_strFileName;
        return e.m_cause;
    }
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Rounding

struct RoundCase {
    // The value x is rounded to d decimals, and the result must equal expected exactly.
    double x;
    int d;
    double expected;
};

// GoogleTest finds this function by argument lookup and uses it to print the parameter instead of
// its raw bytes.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << "R(" << c.x << ", " << c.d << ")"; }

class CCalcRoundValue : public testing::TestWithParam<RoundCase> {};

TEST_P(CCalcRoundValue, Rounds)
{
    const RoundCase& c = GetParam();
    const double r = CCalc::RoundValue(c.x, c.d);
    EXPECT_EQ(r, c.expected) << "R(" << c.x << ", " << c.d << ")";
    // Since -0.0 == 0.0 holds, the comparison above cannot tell them apart; only the sign bit
    // shows a negative zero, as could come from rounding -0.04 to one decimal.
    EXPECT_FALSE(std::signbit(r) && r == 0.0) << "R(" << c.x << ", " << c.d << ") is -0.0";
}

// The fraction is judged after scaling by 10^d. For 85.349 with one decimal that is 853.49, whose
// fraction 0.49 is below 0.49999, so the result is 85.3. For 2.499995 with no decimals the
// fraction 0.499995 is above it, so the result is 3. This margin also catches decimal halves whose
// binary form lies slightly below the half.
INSTANTIATE_TEST_SUITE_P(
    Table, CCalcRoundValue,
    testing::Values(
        // Halves go away from zero, on both sides.
        RoundCase{0.45, 1, 0.5}, RoundCase{0.44, 1, 0.4}, RoundCase{-0.05, 1, -0.1},
        RoundCase{-0.04, 1, 0.0}, RoundCase{72.25, 0, 72.0}, RoundCase{72.5, 0, 73.0},
        RoundCase{-72.5, 0, -73.0}, RoundCase{-72.25, 0, -72.0}, RoundCase{1.25, 1, 1.3},
        RoundCase{-1.25, 1, -1.3}, RoundCase{85.349, 1, 85.3}, RoundCase{-85.35, 1, -85.4},
        // A scaled fraction of 0.49999 or more already goes up; a little less does not.
        RoundCase{2.499995, 0, 3.0}, RoundCase{-2.499995, 0, -3.0}, RoundCase{2.49998, 0, 2.0},
        // Tiny negative values count as positive.
        RoundCase{-0.000005, 1, 0.0}, RoundCase{-0.000005, 0, 0.0},
        // The no-value limit.
        RoundCase{-499.5, 1, -499.5}, RoundCase{-499.6, 1, -999.0}, RoundCase{-999.0, 1, -999.0},
        RoundCase{-1e300, 2, -999.0},
        // Nothing that is not a finite number reaches a result.
        RoundCase{kNaN, 1, -999.0}, RoundCase{kInf, 1, -999.0}, RoundCase{-kInf, 0, -999.0}));

// ---------------------------------------------------------------------------------------
// Construction, reset and copy

TEST(CCalc, NewRecordIsInTheResetState)
{
    const CCalc c;
    expectResetState(c);
    EXPECT_EQ(c.m_pDoc, nullptr);
    EXPECT_EQ(c.m_LW.GetFilter(), 0);
}

TEST(CCalc, ResetClearsEverything)
{
    CCalc c = filledCalc();
    c.Reset();
    expectResetState(c);
}

TEST(CCalc, ResetStatusClearsOnlyTheVerdicts)
{
    CCalc c = filledCalc();
    const CCalc before = filledCalc();
    c.ResetStatus();
    for (int s : {c.m_nPosStatus, c.m_nK1Status, c.m_nK2Status, c.m_nDIStatus})
        EXPECT_EQ(s, 0);
    EXPECT_EQ(c.m_dLWA, before.m_dLWA);
    EXPECT_EQ(c.m_aDIA, before.m_aDIA);
    expectSameSpectrum(c.m_LWRss, before.m_LWRss, "m_LWRss");
}

// The target's arrays start out longer than the source's: three against one in m_aDI, four against
// one in m_aDIA, two against one in m_aQ and two against none in m_aK1. A copy that appended or
// only overwrote the leading elements would leave a surplus.
TEST(CCalc, AssignmentLeavesExactlyTheSourceElements)
{
    CCalc src = filledCalc();
    src.m_aDI.removeLast();
    src.m_aDIA = {7.5};
    src.m_aK1.clear();
    // Only an address to compare; it does not point to a document and must not be dereferenced.
    src.m_pDoc = reinterpret_cast<CVantoraDoc*>(&src);

    CCalc target = filledCalc();
    target.m_aDI.append(spectrum(QStringLiteral("P3"), 2));
    target.m_aDIA.append(9.0);
    target.m_aQ.append(spectrum(QStringLiteral("Q2"), 2));
    target = src;
    expectSameRecord(target, src);
    EXPECT_EQ(target.m_aDI.size(), 1);
    EXPECT_EQ(target.m_aDIA, QList<double>{7.5});
    EXPECT_EQ(target.m_aQ.size(), 1);
    EXPECT_TRUE(target.m_aK1.isEmpty());
    EXPECT_EQ(target.m_pDoc, src.m_pDoc);
}

// ---------------------------------------------------------------------------------------
// Archive record

TEST(CCalc, NewRecordRoundTrips)
{
    CCalc src;
    // The target starts filled, so loading an empty record has to clear its arrays and scalars,
    // not just add to them.
    CCalc back = filledCalc();
    loadInto(back, serialized(src));
    expectResetState(back);
}

TEST(CCalc, FilledRecordRoundTripsWithArrays)
{
    CCalc src = filledCalc();
    src.m_pDoc = reinterpret_cast<CVantoraDoc*>(&src);
    CCalc back;
    loadInto(back, serialized(src));
    expectSameRecord(back, src);
    EXPECT_EQ(back.m_pDoc, nullptr); // not part of the record
    EXPECT_EQ(back.m_LWRss.GetFilter(), 1);
}

// Reads the bytes piece by piece instead of through Serialize. A round trip alone would still pass
// if storing and loading changed their order together, and then existing records could no longer
// be read.
TEST(CCalc, RecordStartsWithClassScalarsAndStatusWords)
{
    CCalc src = filledCalc();
    CArchive ar(serialized(src));
    UINT schema = 0;
    EXPECT_EQ(ar.ReadClassAnySchema(RUNTIME_CLASS(CCalc), &schema), RUNTIME_CLASS(CCalc));
    EXPECT_EQ(schema, 2u);
    double d[6];
    for (double& v : d)
        ar >> v;
    EXPECT_EQ(d[0], 85.3);
    EXPECT_EQ(d[1], 4.1);
    EXPECT_EQ(d[2], 0.4);
    EXPECT_EQ(d[3], 2.2);
    EXPECT_EQ(d[4], -3.1);
    EXPECT_EQ(d[5], 1.7);
    LONG s[4];
    for (LONG& v : s)
        ar >> v;
    EXPECT_EQ(s[0], 2);
    EXPECT_EQ(s[1], 16);
    EXPECT_EQ(s[2], 2);
    EXPECT_EQ(s[3], 2);
    // Then the spectra in their own form, m_LW first.
    QSpectrum lw;
    lw.Serialize(ar);
    expectSameSpectrum(lw, src.m_LW, "m_LW");
}

// A schema-1 record has no place for m_K1Rss and m_aK1Rss, so loading must keep what the target
// held there: the "held" spectra in one case, nothing in a fresh record. The change of m_dLWA from
// 1.0 to 77.7 proves that the rest was loaded.
TEST(CCalc, SchemaOneRecordLeavesTheReferenceSourceK1Untouched)
{
    CCalc stored = filledCalc();
    stored.m_dLWA = 77.7;
    const QByteArray v1 = schemaOneBytes(stored);

    CCalc held = filledCalc();
    held.m_dLWA = 1.0;
    held.m_K1Rss = spectrum(QStringLiteral("held"), 5);
    held.m_aK1Rss = {spectrum(QStringLiteral("held 1"), 6), spectrum(QStringLiteral("held 2"), 7)};
    const CCalc before = held;
    loadInto(held, v1);
    EXPECT_EQ(held.m_dLWA, 77.7);
    expectSameSpectrum(held.m_VI, stored.m_VI, "m_VI");
    expectSameSpectra(held.m_aK1, stored.m_aK1, "m_aK1");
    expectSameSpectrum(held.m_K1Rss, before.m_K1Rss, "m_K1Rss");
    expectSameSpectra(held.m_aK1Rss, before.m_aK1Rss, "m_aK1Rss");

    CCalc fresh;
    loadInto(fresh, v1);
    EXPECT_TRUE(fresh.m_K1Rss.IsEmpty());
    EXPECT_TRUE(fresh.m_aK1Rss.isEmpty());
}

TEST(CCalc, BadRecordsRaiseAndLeaveTheRecordAlone)
{
    CCalc src = filledCalc();
    const QByteArray good = serialized(src);
    CCalc target = filledCalc();
    // Differs from the 85.3 in the stored record, so a load that failed halfway but had already
    // written its first scalar would be seen.
    target.m_dLWA = 60.0;
    const CCalc before = target;

    QString name;
    EXPECT_EQ(archiveCause([&] { loadInto(target, schemaOneBytes(src, &classCalcV3)); }, &name),
              CArchiveException::badSchema);
    EXPECT_EQ(name, QStringLiteral("CCalc"));
    expectSameRecord(target, before);

    // The cuts range from near the start to one byte before the end. The last one fails only after
    // nearly everything has been read, so the target may be changed only once the whole record is
    // in. Which cause is raised is left open.
    for (qsizetype cut : {qsizetype(12), qsizetype(60), good.size() / 2, good.size() - 1}) {
        EXPECT_NE(archiveCause([&] { loadInto(target, good.left(cut)); }), -1) << cut;
        expectSameRecord(target, before);
    }
}

TEST(CCalc, HugeArrayCountIsRejectedBeforeAllocation)
{
    CCalc empty;
    QByteArray bytes = serialized(empty);
    // The record of an empty CCalc ends with five counts of 0 (two bytes each); turn the
    // count of m_aDIA into 0xFFFF followed by a DWORD of 0x7FFFFFFF.
    const qsizetype diaAt = bytes.size() - 8;
    // The arrays end the record in the order m_aDI, m_aDIA, m_aQ, m_aK1, m_aK1Rss, so the count of
    // m_aDIA starts 8 bytes before the end. The four bytes are the little-endian DWORD; at 8 bytes
    // a double, that count would ask for about 16 GiB.
    bytes.insert(diaAt + 2, QByteArray("\xff\xff\xff\x7f", 4));
    bytes[diaAt] = char(0xFF);
    bytes[diaAt + 1] = char(0xFF);
    CCalc target = filledCalc();
    EXPECT_EQ(archiveCause([&] { loadInto(target, bytes); }), CArchiveException::endOfFile);
    EXPECT_EQ(target.m_aDIA, filledCalc().m_aDIA);
}

// NaN compares unequal even to itself, so it has to become -999.0 for these checks to pass. The
// 4.1 and 1.0 show that finite neighbours stay as they were.
TEST(CCalc, StoredNonNumbersLoadAsNoValue)
{
    CCalc src = filledCalc();
    src.m_dLWA = kNaN;
    src.m_dK2 = kInf;
    src.m_aDIA = {1.0, -kInf, kNaN};
    CCalc back;
    loadInto(back, serialized(src));
    EXPECT_EQ(back.m_dLWA, -999.0);
    EXPECT_EQ(back.m_dK2, -999.0);
    EXPECT_EQ(back.m_dRangeA, 4.1);
    EXPECT_EQ(back.m_aDIA, (QList<double>{1.0, -999.0, -999.0}));
}

}  // namespace ccalc_test
