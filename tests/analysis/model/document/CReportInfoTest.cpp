/*
 * Checks the report settings object in three respects: the surface area and source dimension it
 * derives, its binary archive record, and its text profile. filledInfo() supplies an object with
 * distinctive contents, and recordBytes() writes the expected record by hand, so the archive tests
 * compare Serialize() with an independent layout instead of with itself. Comparing serialized
 * bytes also serves as the equality test for whole objects. The two storage forms treat bad input
 * differently: a bad archive record raises and leaves the object alone, while a bad profile value
 * is replaced by a default.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>

#include "analysis/model/document/CReportInfo.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/framework/profile/CProfile.h"
#include "tests/common/TestSupport.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace creport_info_test {

namespace {

// The class record of an older writer: same name, schema 1.
const CRuntimeClass classReportInfoV1 = {"CReportInfo", 1, nullptr, &CObject::classCObject};
// A schema newer than the reader knows, used to provoke badSchema.
const CRuntimeClass classReportInfoV3 = {"CReportInfo", 3, nullptr, &CObject::classCObject};

// Every member set to a value of its own, so a swapped or dropped field shows.
CReportInfo filledInfo()
{
    CReportInfo ri(true);
    ri.m_nStandard = StandardCode::Iso3745;
    ri.m_nEnvCorrType = EnvCorrMethod::FreeField;
    ri.m_dRefBox_l1 = 1.25;
    ri.m_dRefBox_l2 = 0.75;
    ri.m_dRefBox_l3 = 0.5;
    ri.m_dTestRoom_Length = 8.1;
    ri.m_dTestRoom_Width = 6.2;
    ri.m_dTestRoom_Height = 4.3;
    ri.m_dRefBox_d0 = 1.1;
    ri.m_bDirectInput = true;
    ri.m_nShape = SurfaceShape::Box2;
    ri.m_dRadius = 2.5;
    ri.m_dHeight = 1.5;
    ri.m_dDistance = 1.0;
    ri.m_dAreaS = 33.3;
    ri.m_dVolume = 215.9;
    ri.m_dRoomArea = 222.2;
    ri.m_dTemperature = 21.5;
    ri.m_dBaroPressure = 101.3;
    ri.m_dHumidity = 45.0;
    ri.m_dDeltaLf = 1.5;
    ri.m_dUncertainty = 1.5;
    ri.m_nGrade = 2;
    // Numbers the 29 texts from "text 1" to "text 29", so two exchanged texts change the bytes.
    // The non-ASCII letter at the end shows whether the encoding survives the archive.
    QString* texts[] = {
        &ri.m_sReportTitle, &ri.m_sMethodTitle, &ri.m_sSymbol, &ri.m_sSymbolIndex, &ri.m_sQuantity,
        &ri.m_sCaption, &ri.m_sTemplate, &ri.m_sClient, &ri.m_sTestDate, &ri.m_sDescription,
        &ri.m_sDescriptionText, &ri.m_sDescription2, &ri.m_sDescription2Text, &ri.m_sObject,
        &ri.m_sObjectText, &ri.m_sFirmText, &ri.m_sNoOfRep, &ri.m_sAuxField, &ri.m_sDate,
        &ri.m_sSignature, &ri.m_sSpare1, &ri.m_sRemarks, &ri.m_sSpare2, &ri.m_sSpare3,
        &ri.m_sSpare4, &ri.m_sSpare5, &ri.m_sSpare6, &ri.m_sSpare7, &ri.m_sSpare8,
    };
    int n = 0;
    for (QString* t : texts)
        *t = QStringLiteral("text %1 \u00e4").arg(++n);
    // An octave range on purpose: 5..14 differs from the default 20..40 and would be mistaken for
    // another range if the filter were lost.
    ri.m_nLowerFreq = 5;
    ri.m_nUpperFreq = 14;
    ri.m_nFilter = BandScale::Octave;
    return ri;
}

// The record as the stored files hold it, written field by field from the layout.
QByteArray recordBytes(const CReportInfo& ri, const CRuntimeClass* cls)
{
    // Must stay independent of Serialize(): if it called that method, a change to the stored
    // layout would go unnoticed. A change in the order here means that existing files can no
    // longer be read.
    CArchive ar(CArchive::store);
    ar.WriteClass(cls);
    // Signed, because both can hold -1 for "not chosen".
    ar << LONG(ri.m_nStandard) << LONG(ri.m_nEnvCorrType);
    ar << ri.m_dRefBox_l1 << ri.m_dRefBox_l2 << ri.m_dRefBox_l3 << ri.m_dTestRoom_Length
       << ri.m_dTestRoom_Width << ri.m_dTestRoom_Height << ri.m_dRefBox_d0;
    ar << DWORD(ri.m_bDirectInput ? 1 : 0) << DWORD(ri.m_nShape);
    ar << ri.m_dRadius << ri.m_dHeight << ri.m_dDistance << ri.m_dAreaS;
    ar << ri.m_dVolume << ri.m_dRoomArea << ri.m_dTemperature << ri.m_dBaroPressure;
    // Schema 1 has no such fields. With the V1 class record they are left out and the texts follow
    // the barometric pressure directly.
    if (cls->schema() >= 2)
        ar << ri.m_dDeltaLf << ri.m_dUncertainty << DWORD(ri.m_nGrade);
    ar << ri.m_sReportTitle << ri.m_sMethodTitle << ri.m_sSymbol << ri.m_sSymbolIndex
       << ri.m_sQuantity << ri.m_sCaption << ri.m_sTemplate;
    // Stored order, not the order of filledInfo(): m_sDescription2 comes before
    // m_sDescriptionText. The humidity also stands apart from the other climate values, between
    // two groups of texts.
    ar << ri.m_sClient << ri.m_sTestDate << ri.m_sDescription << ri.m_sDescription2
       << ri.m_sDescriptionText << ri.m_sDescription2Text << ri.m_sObject << ri.m_sObjectText
       << ri.m_sFirmText << ri.m_sNoOfRep << ri.m_sAuxField << ri.m_sDate << ri.m_sSignature
       << ri.m_sSpare1 << ri.m_sRemarks;
    ar << ri.m_dHumidity;
    ar << ri.m_sSpare2 << ri.m_sSpare3 << ri.m_sSpare4 << ri.m_sSpare5 << ri.m_sSpare6
       << ri.m_sSpare7 << ri.m_sSpare8;
    ar << DWORD(ri.m_nLowerFreq) << DWORD(ri.m_nUpperFreq) << DWORD(StoredOf(ri.m_nFilter));
    return ar.data();
}

// Takes a non-const reference because Serialize() serves both directions and can change the
// object.
QByteArray serialized(CReportInfo& ri)
{
    CArchive ar(CArchive::store);
    ri.Serialize(ar);
    return ar.data();
}

// The archive gets a file name of its own, so a test can tell whether an exception carries that
// name or the name of the class.
void loadInto(CReportInfo& ri, const QByteArray& bytes)
{
    CArchive ar(bytes, QStringLiteral("Press.vqa.001"));
    ri.Serialize(ar);
}

// Runs f and returns the cause of the archive exception it raised, or -1 if it raised none. Other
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

// Pins the starting values that other tests build on: -999 for a number not entered, -1 for a
// choice not made, and real defaults for the box lengths, the uncertainty, the grade and the band
// range.
TEST(CReportInfo, ConstructionDefaults)
{
    const CReportInfo ri;
    EXPECT_EQ(StoredOf(ri.m_nStandard), 0);
    EXPECT_EQ(StoredOf(ri.m_nEnvCorrType), -1);
    EXPECT_EQ(StoredOf(ri.m_nShape), -1);
    EXPECT_FALSE(ri.m_bDirectInput);
    for (double v : {ri.m_dRefBox_l1, ri.m_dRefBox_l2, ri.m_dRefBox_l3})
        EXPECT_EQ(v, 1.0);
    for (double v : {ri.m_dTestRoom_Length, ri.m_dTestRoom_Width, ri.m_dTestRoom_Height,
                     ri.m_dRefBox_d0, ri.m_dRadius, ri.m_dHeight, ri.m_dDistance, ri.m_dAreaS,
                     ri.m_dVolume, ri.m_dRoomArea, ri.m_dTemperature, ri.m_dBaroPressure,
                     ri.m_dHumidity, ri.m_dDeltaLf})
        EXPECT_EQ(v, -999.0);
    EXPECT_EQ(ri.m_dUncertainty, 4.0);
    EXPECT_EQ(ri.m_nGrade, 3);
    EXPECT_EQ(ri.m_nLowerFreq, 20);
    EXPECT_EQ(ri.m_nUpperFreq, 40);
    EXPECT_EQ(ri.m_nFilter, BandScale::ThirdOctave);
    // The date is filled in at construction; its value changes from run to run, so only its
    // presence is checked.
    EXPECT_FALSE(ri.m_sDate.isEmpty());
    // Without labels the five label texts stay empty.
    EXPECT_TRUE(ri.m_sDescription.isEmpty());
    EXPECT_TRUE(ri.m_sDescription2.isEmpty());
    EXPECT_TRUE(ri.m_sObject.isEmpty());
    EXPECT_TRUE(ri.m_sNoOfRep.isEmpty());
    EXPECT_TRUE(ri.m_sRemarks.isEmpty());
}

TEST(CReportInfo, LabelsAreLoadedOnRequest)
{
    // The argument asks for the label texts. Fields for the user's own entries, such as the
    // client, stay empty.
    const CReportInfo ri(true);
    EXPECT_EQ(ri.m_sDescription, QStringLiteral("Mounting\nconditions: "));
    EXPECT_EQ(ri.m_sDescription2, QStringLiteral("Operating\nconditions: "));
    EXPECT_EQ(ri.m_sObject, QStringLiteral("Object:"));
    EXPECT_EQ(ri.m_sNoOfRep, QStringLiteral("No. of test report:"));
    EXPECT_EQ(ri.m_sRemarks, QStringLiteral("Remarks:"));
    EXPECT_TRUE(ri.m_sClient.isEmpty());
}

// Compares through the stored bytes, so it covers the members that the record holds. The
// conversion consent is not among them and has its own test.
TEST(CReportInfo, CopyTakesEveryMember)
{
    const CReportInfo src = filledInfo();
    CReportInfo copy(src);
    CReportInfo assigned;
    assigned = src;
    const QByteArray expected = recordBytes(src, RUNTIME_CLASS(CReportInfo));
    EXPECT_EQ(serialized(copy), expected);
    EXPECT_EQ(serialized(assigned), expected);
}

// The consent to convert belongs to one project, so copying, assigning and storing must all leave
// it behind.
TEST(CReportInfo, TheConversionConsentStaysWithItsProject)
{
    CReportInfo agreed = filledInfo();
    agreed.m_bConvertToOctave = 1;
    // Neither a copy nor an assignment carries it; an assignment keeps the target's.
    const CReportInfo copy(agreed);
    // The copy starts with the default, not with the source's value.
    EXPECT_FALSE(copy.m_bConvertToOctave);
    CReportInfo target;
    target = agreed;
    EXPECT_FALSE(target.m_bConvertToOctave);
    // The reverse direction: filledInfo() has no consent, and assigning it must not clear the one
    // the target holds.
    CReportInfo own;
    own.m_bConvertToOctave = 1;
    own = filledInfo();
    EXPECT_TRUE(own.m_bConvertToOctave);
    // Nor is it stored.
    EXPECT_EQ(serialized(agreed), recordBytes(filledInfo(), RUNTIME_CLASS(CReportInfo)));
    // The bytes came from an object with consent, yet the loaded one has none.
    CReportInfo loaded;
    loadInto(loaded, serialized(agreed));
    EXPECT_FALSE(loaded.m_bConvertToOctave);
}

// ---------------------------------------------------------------------------------------
// Surface area and characteristic source dimension

struct SurfaceCase {
    // One shape with its box lengths, distance, radius and height, followed by the expected
    // dimension and area. A field that a shape does not use is -999, the value for "not entered".
    const char* name;
    int shape;
    double l1, l2, l3, d, r, h;
    double d0, area;
};

// Found by GoogleTest through the argument type; without it a failing case would be printed as raw
// bytes.
void PrintTo(const SurfaceCase& c, std::ostream* os) { *os << c.name; }

// Needs no state of its own; the name ties the cases below to the test body.
class CReportInfoSurface : public testing::TestWithParam<SurfaceCase> {};

TEST_P(CReportInfoSurface, GivesDimensionAndArea)
{
    const SurfaceCase& c = GetParam();
    CReportInfo ri;
    ri.m_nShape = SurfaceShape::FromStored(c.shape);
    ri.m_dRefBox_l1 = c.l1;
    ri.m_dRefBox_l2 = c.l2;
    ri.m_dRefBox_l3 = c.l3;
    ri.m_dDistance = c.d;
    ri.m_dRadius = c.r;
    ri.m_dHeight = c.h;
    ri.CalcSurfaceArea();
    // The dimension is compared more tightly than the area because the expected areas of the round
    // shapes are typed with seven or eight decimals: 2 π 2² is 25.13274123, entered as 25.1327412.
    EXPECT_NEAR(ri.m_dRefBox_d0, c.d0, 1e-9) << c.name;
    EXPECT_NEAR(ri.m_dAreaS, c.area, 1e-7) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CReportInfoSurface,
    testing::Values(
        // Box 2 x 1 x 1 m at d = 1 m: d0 = sqrt(1 + 0.25 + 1), S = 4 (3 + 3 + 4).
        SurfaceCase{"box, one plane", 3, 2, 1, 1, 1, -999, -999, 1.5, 40.0},
        // Two planes mirror the box along l1, in d0 as in the area: a = 3, b = 1.5, c = 2.
        SurfaceCase{"box, two planes", 4, 2, 1, 1, 1, -999, -999, std::sqrt(5.25), 27.0},
        // Three planes: a = 3, b = 2, c = 2, S = 6 + 4 + 6.
        SurfaceCase{"box, three planes", 5, 2, 1, 1, 1, -999, -999, std::sqrt(6.0), 16.0},
        SurfaceCase{"hemisphere", 0, 2, 1, 1, -999, 2, -999, 1.5, 25.1327412},
        SurfaceCase{"half hemisphere", 1, 2, 1, 1, -999, 2, -999, std::sqrt(5.25), 12.5663706},
        SurfaceCase{"quarter hemisphere", 2, 2, 1, 1, -999, 2, -999, std::sqrt(6.0), 6.2831853},
        SurfaceCase{"cylinder", 6, 1, 1, 1, -999, 1, 2, std::sqrt(1.5), 2 * 6.2831853 + 3.14159265},
        SurfaceCase{"half cylinder", 7, 1, 1, 1, -999, 1, 2, std::sqrt(2.25),
                    2 * 3.14159265 + 0.5 * 3.14159265},
        SurfaceCase{"quarter cylinder", 8, 1, 1, 1, -999, 1, 2, std::sqrt(3.0),
                    3.14159265 + 0.25 * 3.14159265},
        // No measurement distance typed (-999): counted as 0, a = 1, b = 0.5, c = 1.
        SurfaceCase{"box, distance unset", 3, 2, 1, 1, -999, -999, -999, 1.5, 8.0}),
    [](const testing::TestParamInfo<SurfaceCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "box, one plane" becomes "box__one_plane".
        std::string s = info.param.name;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });

// Bad dimensions are corrected in the members themselves, not just in the formula, so the caller
// sees 0 afterwards.
TEST(CReportInfo, SurfaceClampsBadDimensionsToZeroInTheMembers)
{
    CReportInfo ri;
    ri.m_nShape = SurfaceShape::Box1;
    ri.m_dRefBox_l1 = 2;
    ri.m_dRefBox_l2 = -1;
    ri.m_dRefBox_l3 = std::numeric_limits<double>::quiet_NaN();
    ri.m_dDistance = -0.5;
    ri.CalcSurfaceArea();
    EXPECT_EQ(ri.m_dRefBox_l2, 0.0);
    EXPECT_EQ(ri.m_dRefBox_l3, 0.0);
    EXPECT_EQ(ri.m_dDistance, 0.0);
    // Only l1 is left: half of 2 m gives sqrt(1 + 0 + 0) = 1.
    EXPECT_DOUBLE_EQ(ri.m_dRefBox_d0, 1.0);
    // a = 1, b = 0, c = 0
    EXPECT_DOUBLE_EQ(ri.m_dAreaS, 0.0);

    ri.m_nShape = SurfaceShape::Hemisphere1;
    // Infinity must not reach the area; it is reset to 0 just like a negative length or NaN.
    ri.m_dRadius = std::numeric_limits<double>::infinity();
    ri.CalcSurfaceArea();
    EXPECT_EQ(ri.m_dRadius, 0.0);
    EXPECT_TRUE(std::isfinite(ri.m_dAreaS));
}

// Two reasons to leave the object untouched: the user typed the values directly, or the shape is
// not one of the known ones.
TEST(CReportInfo, SurfaceKeepsTypedValuesAndUnknownShapes)
{
    CReportInfo ri;
    ri.m_dRefBox_d0 = 0.7;
    ri.m_dAreaS = 12.0;
    ri.m_dRefBox_l2 = -3;
    ri.m_bDirectInput = true;
    // A first, a middle and the last known shape; direct input takes precedence over each of them.
    for (int shape : {0, 3, 8}) {
        ri.m_nShape = SurfaceShape::FromStored(shape);
        ri.CalcSurfaceArea();
        EXPECT_EQ(ri.m_dRefBox_d0, 0.7);
        EXPECT_EQ(ri.m_dAreaS, 12.0);
    }
    ri.m_bDirectInput = false;
    // Just below and just above the known shapes 0..8, and far outside.
    for (int shape : {-1, 9, 100}) {
        ri.m_nShape = SurfaceShape::FromStored(shape);
        ri.CalcSurfaceArea();
        EXPECT_EQ(ri.m_dRefBox_d0, 0.7);
        EXPECT_EQ(ri.m_dAreaS, 12.0);
        EXPECT_EQ(ri.m_dRefBox_l2, -3.0); // not even clamped
    }
}

// ---------------------------------------------------------------------------------------
// Archive record

TEST(CReportInfo, ArchiveWritesTheStoredLayoutAndReadsItBack)
{
    CReportInfo src = filledInfo();
    const QByteArray bytes = serialized(src);
    // Compared with the handwritten layout first. A round trip alone would also pass if writing
    // and reading had the same two fields exchanged.
    EXPECT_EQ(bytes, recordBytes(src, RUNTIME_CLASS(CReportInfo)));

    CReportInfo back;
    loadInto(back, bytes);
    EXPECT_EQ(serialized(back), bytes);
    // These two stand in crossed order in the record, which makes them easy to mix up when
    // reading.
    EXPECT_EQ(back.m_sDescriptionText, src.m_sDescriptionText);
    EXPECT_EQ(back.m_sDescription2, src.m_sDescription2);
    EXPECT_EQ(StoredOf(back.m_nShape), 4);
    EXPECT_TRUE(back.m_bDirectInput);
}

TEST(CReportInfo, ArchiveKeepsNotChosenValuesAndReadsAnyNonZeroFlag)
{
    CReportInfo src; // m_nShape and m_nEnvCorrType -1
    // Starts filled, so the -1 values below must come from the record and not from construction.
    CReportInfo back = filledInfo();
    loadInto(back, serialized(src));
    EXPECT_EQ(StoredOf(back.m_nShape), -1);
    EXPECT_EQ(StoredOf(back.m_nEnvCorrType), -1);

    QByteArray bytes = recordBytes(src, RUNTIME_CLASS(CReportInfo));
    // m_bDirectInput follows the class record (17 bytes), two ints and seven doubles.
    const qsizetype flagAt = 2 + 2 + 2 + 11 + 8 + 7 * 8;
    // Changes one byte of the four-byte flag, which was 0. The reader must take any non-zero value
    // as true, not just 1.
    bytes[flagAt] = char(7);
    loadInto(back, bytes);
    EXPECT_TRUE(back.m_bDirectInput);
}

TEST(CReportInfo, SchemaOneRecordLoadsWithTheStatedDefaults)
{
    CReportInfo src = filledInfo();
    const QByteArray v1 = recordBytes(src, &classReportInfoV1);

    // A new object shows the construction defaults for the three fields that schema 1 lacks. The
    // texts and the band range behind that gap prove that the reader did not lose its place.
    CReportInfo fresh;
    loadInto(fresh, v1);
    EXPECT_EQ(fresh.m_dDeltaLf, -999.0);
    EXPECT_EQ(fresh.m_dUncertainty, 4.0);
    EXPECT_EQ(fresh.m_nGrade, 3);
    EXPECT_EQ(fresh.m_sRemarks, src.m_sRemarks);
    EXPECT_EQ(fresh.m_dHumidity, 45.0);
    EXPECT_EQ(fresh.m_nUpperFreq, 14);

    // Members the old record lacks keep what they held.
    CReportInfo held;
    // Values other than the defaults, so a reader that resets the three fields would be caught.
    held.m_dDeltaLf = 2.0;
    held.m_dUncertainty = 1.5;
    held.m_nGrade = 2;
    loadInto(held, v1);
    EXPECT_EQ(held.m_dDeltaLf, 2.0);
    EXPECT_EQ(held.m_dUncertainty, 1.5);
    EXPECT_EQ(held.m_nGrade, 2);
}

// Loading is all or nothing: the object may take over the values only after the whole record has
// been read and checked.
TEST(CReportInfo, BadRecordsRaiseAndLeaveTheObjectAlone)
{
    const CReportInfo src = filledInfo();
    const QByteArray good = recordBytes(src, RUNTIME_CLASS(CReportInfo));
    CReportInfo target;
    target.m_sClient = QStringLiteral("kept");
    // Snapshot for the comparisons after each failed load; the client text makes it differ from a
    // new object.
    const QByteArray before = serialized(target);

    QString name;
    EXPECT_EQ(archiveCause([&] { loadInto(target, recordBytes(src, &classReportInfoV3)); }, &name),
              CArchiveException::badSchema);
    // For a wrong schema the exception carries the class name, not the archive name given in
    // loadInto().
    EXPECT_EQ(name, QStringLiteral("CReportInfo"));
    EXPECT_EQ(serialized(target), before);

    // Cut anywhere: the end of the archive is reported, nothing is taken over.
    for (qsizetype cut : {qsizetype(20), good.size() / 2, good.size() - 1}) {
        EXPECT_EQ(archiveCause([&] { loadInto(target, good.left(cut)); }),
                  CArchiveException::endOfFile) << cut;
        EXPECT_EQ(serialized(target), before) << cut;
    }

    // A band range the scale does not hold would send the steps past their spectra.
    struct Range { int lower, upper, filter; };
    // In turn: upper band past the octave scale, lower above upper, lower negative, upper past the
    // third-octave scale, and a filter number that does not exist.
    for (const Range& r : {Range{5, 15, 1}, Range{30, 20, 0}, Range{-1, 40, 0}, Range{20, 44, 0},
                           Range{20, 40, 2}}) {
        CReportInfo bad = src;
        bad.m_nLowerFreq = r.lower;
        bad.m_nUpperFreq = r.upper;
        bad.m_nFilter = BandScale::FromStored(r.filter);
        // The record is complete and has a valid schema, so the range check alone can refuse it.
        EXPECT_EQ(archiveCause([&] { loadInto(target, recordBytes(bad, RUNTIME_CLASS(CReportInfo))); }),
                  CArchiveException::badIndex) << r.lower << ".." << r.upper << " filter " << r.filter;
        EXPECT_EQ(serialized(target), before);
    }
}

// ---------------------------------------------------------------------------------------
// Profile

class CReportInfoProfile : public testing::Test {
protected:
    // A fresh directory for each test keeps profiles from earlier tests out.
    QString file() const { return m_dir.filePath(QStringLiteral("Vantora.ini")); }
    // Returns an empty text if the file cannot be opened, so the contains() checks then fail and
    // show an empty text.
    QString fileText() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir m_dir;
};

TEST_F(CReportInfoProfile, RoundTripUnderACommaLocale)
{
    // With a decimal comma in force, number formatting that follows the locale would write "1,5".
    // The guard holds for the whole test, so reading is covered as well.
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    CReportInfo src = filledInfo();
    src.m_dRefBox_l1 = 1.5;
    // More decimals than the profile keeps: written as 12345.67890, read back as 12345.6789.
    src.m_dAreaS = 12345.678901;
    {
        // The inner block ends this profile before the file is read, and reopening it below makes
        // the values come from the disk.
        CProfile profile(file(), QString());
        ASSERT_EQ(src.SaveProfile(profile, QStringLiteral("ReportInfo")), 0);
    }
    const QString text = fileText();
    EXPECT_TRUE(text.contains(QStringLiteral("m_dRefBox_l1=1.50000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("m_dAreaS=12345.67890"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1,5"))) << text.toStdString();

    CProfile reopened(file(), QString());
    CReportInfo back;
    // Section names are matched without regard to case: written as "ReportInfo", read as
    // "reportinfo".
    ASSERT_EQ(back.LoadProfile(reopened, QStringLiteral("reportinfo")), 0);
    EXPECT_EQ(back.m_dRefBox_l1, 1.5);
    EXPECT_EQ(back.m_dRefBox_l2, 0.75);
    EXPECT_EQ(back.m_dRefBox_l3, 0.5);
    EXPECT_EQ(back.m_dTestRoom_Length, 8.1);
    EXPECT_EQ(back.m_dTestRoom_Width, 6.2);
    EXPECT_EQ(back.m_dTestRoom_Height, 4.3);
    EXPECT_EQ(back.m_dRefBox_d0, 1.1);
    EXPECT_EQ(back.m_dRadius, 2.5);
    EXPECT_EQ(back.m_dHeight, 1.5);
    EXPECT_EQ(back.m_dDistance, 1.0);
    EXPECT_EQ(back.m_dAreaS, 12345.6789); // five decimals kept
    EXPECT_EQ(StoredOf(back.m_nStandard), 5);
    EXPECT_EQ(StoredOf(back.m_nEnvCorrType), 2);
    EXPECT_EQ(StoredOf(back.m_nShape), 4);
    EXPECT_TRUE(back.m_bDirectInput);
    EXPECT_EQ(back.m_nLowerFreq, 5);
    EXPECT_EQ(back.m_nUpperFreq, 14);
    EXPECT_EQ(back.m_nFilter, BandScale::Octave);

    // Texts, climate, criteria and room volume are not part of the profile.
    EXPECT_TRUE(back.m_sClient.isEmpty());
    // A new object was loaded, so these are still its construction defaults.
    EXPECT_EQ(back.m_dTemperature, -999.0);
    EXPECT_EQ(back.m_dVolume, -999.0);
    EXPECT_EQ(back.m_dUncertainty, 4.0);
    EXPECT_FALSE(text.contains(QStringLiteral("m_sClient")));
    EXPECT_FALSE(text.contains(QStringLiteral("m_dTemperature")));
}

// The defaults of the profile are not those of the constructor: a missing box length becomes 1,
// but other missing dimensions become 0 instead of -999, and a missing shape becomes 0 instead of
// -1.
TEST_F(CReportInfoProfile, MissingAndBadValuesTakeTheDefaults)
{
    CProfile profile{QString(), QString()}; // in memory
    profile.WriteProfileString(QStringLiteral("ReportInfo"), QStringLiteral("m_dRefBox_l1"), QStringLiteral("2.5"));
    // An older profile written under a comma locale.
    profile.WriteProfileString(QStringLiteral("ReportInfo"), QStringLiteral("m_dRadius"), QStringLiteral("1,25000"));
    // Text that is no number, and below it a number that is not finite; both end up as 0.
    profile.WriteProfileString(QStringLiteral("ReportInfo"), QStringLiteral("m_dHeight"), QStringLiteral("high"));
    profile.WriteProfileString(QStringLiteral("ReportInfo"), QStringLiteral("m_dDistance"), QStringLiteral("inf"));
    profile.WriteProfileInt(QStringLiteral("ReportInfo"), QStringLiteral("m_bDirectInput"), 5);

    // Starts with other values throughout, so a default below shows that loading replaced the old
    // value.
    CReportInfo ri = filledInfo();
    ri.LoadProfile(profile, QStringLiteral("ReportInfo"));
    EXPECT_EQ(ri.m_dRefBox_l1, 2.5);
    EXPECT_EQ(ri.m_dRefBox_l2, 1.0); // key missing
    EXPECT_EQ(ri.m_dRefBox_l3, 1.0);
    // A decimal comma is still accepted when reading, although saving writes a point.
    EXPECT_EQ(ri.m_dRadius, 1.25);
    EXPECT_EQ(ri.m_dHeight, 0.0);
    EXPECT_EQ(ri.m_dDistance, 0.0);
    EXPECT_EQ(ri.m_dAreaS, 0.0);
    EXPECT_EQ(ri.m_dTestRoom_Length, 0.0);
    EXPECT_TRUE(ri.m_bDirectInput);
    EXPECT_EQ(StoredOf(ri.m_nStandard), 0);
    EXPECT_EQ(StoredOf(ri.m_nEnvCorrType), 0);
    EXPECT_EQ(StoredOf(ri.m_nShape), 0);
    EXPECT_EQ(ri.m_nLowerFreq, 20);
    EXPECT_EQ(ri.m_nUpperFreq, 40);
    EXPECT_EQ(ri.m_nFilter, BandScale::ThirdOctave);
    // Not in the profile: kept.
    EXPECT_EQ(ri.m_dTemperature, 21.5);
}

// The numbers 20..40 fit third octaves, but filter 1 means octaves. The three values are judged
// together, and the filter is what changes here: it goes back to third octaves. The archive raises
// an exception in the same situation.
TEST_F(CReportInfoProfile, BandRangeOutsideTheScaleFallsBackToTheDefaults)
{
    CProfile profile{QString(), QString()};
    profile.WriteProfileInt(QStringLiteral("ReportInfo"), QStringLiteral("m_nLowerFreq"), 20);
    profile.WriteProfileInt(QStringLiteral("ReportInfo"), QStringLiteral("m_nUpperFreq"), 40);
    profile.WriteProfileInt(QStringLiteral("ReportInfo"), QStringLiteral("m_nFilter"), 1);
    CReportInfo ri;
    ri.LoadProfile(profile, QStringLiteral("ReportInfo"));
    EXPECT_EQ(ri.m_nLowerFreq, 20);
    EXPECT_EQ(ri.m_nUpperFreq, 40);
    EXPECT_EQ(ri.m_nFilter, BandScale::ThirdOctave);
}

TEST_F(CReportInfoProfile, SaveReportsAProfileThatCannotBeWritten)
{
    // The profile's file would lie inside a regular file.
    QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
    // Creates the file and closes it again; its mere existence is enough to block a directory of
    // that name.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CProfile profile(blocker.fileName() + QStringLiteral("/Vantora.ini"), QString());
    CReportInfo ri;
    // The failure must come back as a non-zero result, since the caller has no other sign that the
    // settings were not saved.
    EXPECT_NE(ri.SaveProfile(profile, QStringLiteral("ReportInfo")), 0);
}

}  // namespace creport_info_test
