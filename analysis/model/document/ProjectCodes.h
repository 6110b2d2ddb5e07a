#pragma once
// The codes a project stores as numbers (archive, profile, job files, templates): the
// standard, the shape of the measurement surface, the environmental-correction method and
// the band scale; and, in one table, what each standard has. The numbers are stored: they
// never change. Each code is a type of its own, turned into and from its number (StoredOf,
// FromStored) where files, jobs and windows hold them.
// Header only and free of Qt, so that the template writer shares it.
#include <iterator>
#include <type_traits>

// The stored number of a code (the archive, profile, job files, string table and windows
// hold numbers).
template <class Code>
    requires std::is_enum_v<Code>
constexpr int StoredOf(Code code)
{
    return static_cast<int>(code);
}

// Standard codes (CReportInfo::m_nStandard).
namespace StandardCode {
enum class Code : int {
    Iso3744_1994 = 0,
    Iso3744_2010 = 1,
    Iso3746_1995 = 2,
    Iso3746_2010 = 3,
    Iso3741_2010 = 4,
    Iso3745 = 5,
    Iso3743_1_2010 = 6,
    Iso3743_1_1994 = 7,
    Iso3747_2000 = 8,
    Iso3747_2010 = 9,
    Multiplot = 20, // a comparison of measurements: no calculation
};
using enum Code;
// The code of a stored or typed number. Every number converts: one outside the codes is
// kept as read and refused where it is checked (ValueLimits::IsStandard).
constexpr Code FromStored(int nStandard) { return static_cast<Code>(nStandard); }
static_assert(StoredOf(Iso3744_1994) == 0 && StoredOf(Iso3744_2010) == 1 && StoredOf(Iso3746_1995) == 2
              && StoredOf(Iso3746_2010) == 3);
static_assert(StoredOf(Iso3741_2010) == 4 && StoredOf(Iso3745) == 5 && StoredOf(Iso3743_1_2010) == 6
              && StoredOf(Iso3743_1_1994) == 7);
static_assert(StoredOf(Iso3747_2000) == 8 && StoredOf(Iso3747_2010) == 9 && StoredOf(Multiplot) == 20);
} // namespace StandardCode

// Shapes of the measurement surface (CReportInfo::m_nShape): three families over one, two
// or three reflecting planes (code = first code of the family + planes - 1), and the
// wizard's free-field surfaces of ISO 3745.
namespace SurfaceShape {
enum class Code : int {
    None = -1, // a project without a surface
    Hemisphere1 = 0,
    Hemisphere2 = 1,
    Hemisphere3 = 2,
    Box1 = 3,
    Box2 = 4,
    Box3 = 5,
    Cylinder1 = 6,
    Cylinder2 = 7,
    Cylinder3 = 8,
    Sphere = 9,
    FreeHemisphere = 10,
};
using enum Code;
// The code of a stored or typed number. Every number converts: one outside the codes is
// kept as read and refused where it is checked (ValueLimits::IsSurfaceShape).
constexpr Code FromStored(int nShape) { return static_cast<Code>(nShape); }
static_assert(StoredOf(Hemisphere1) == 0 && StoredOf(Hemisphere2) == 1 && StoredOf(Hemisphere3) == 2);
static_assert(StoredOf(Box1) == 3 && StoredOf(Box2) == 4 && StoredOf(Box3) == 5);
static_assert(StoredOf(Cylinder1) == 6 && StoredOf(Cylinder2) == 7 && StoredOf(Cylinder3) == 8);
static_assert(StoredOf(Sphere) == 9 && StoredOf(FreeHemisphere) == 10 && StoredOf(None) == -1);

constexpr bool IsHemisphere(Code nShape) { return nShape >= Hemisphere1 && nShape <= Hemisphere3; }
constexpr bool IsBox(Code nShape) { return nShape >= Box1 && nShape <= Box3; }
constexpr bool IsCylinder(Code nShape) { return nShape >= Cylinder1 && nShape <= Cylinder3; }
constexpr bool IsFreeField(Code nShape) { return nShape == Sphere || nShape == FreeHemisphere; }
// What PlanesOf answers for a shape that stands over no counted plane.
enum class NoPlanes {
    Zero,              // 0 for the free-field shapes and any other code
    FreeFieldMinusOne, // -1 for the free-field shapes, 0 for any other code
    One,               // 1 for every such code
};
// Reflecting planes of a shape over planes: 1 to 3; for any other code what none says.
constexpr int PlanesOf(Code nShape, NoPlanes none = NoPlanes::Zero)
{
    if (nShape >= Hemisphere1 && nShape <= Cylinder3)
        return StoredOf(nShape) % 3 + 1;
    if (none == NoPlanes::One)
        return 1;
    return none == NoPlanes::FreeFieldMinusOne && IsFreeField(nShape) ? -1 : 0;
}
} // namespace SurfaceShape

// Environmental-correction methods (CReportInfo::m_nEnvCorrType). ISO 3741 reads
// ReferenceSource as its comparison method and every other value as its direct method.
namespace EnvCorrMethod {
enum class Code : int {
    None = -1,
    ReferenceSource = 0,
    RoomAbsorption = 1,
    FreeField = 2,
};
using enum Code;
// The method of a stored or typed number; every number converts and is kept as read.
constexpr Code FromStored(int nEnvCorrType) { return static_cast<Code>(nEnvCorrType); }
static_assert(StoredOf(None) == -1 && StoredOf(ReferenceSource) == 0 && StoredOf(RoomAbsorption) == 1
              && StoredOf(FreeField) == 2);
} // namespace EnvCorrMethod

// Band scales (CReportInfo::m_nFilter). The numbers are QSpectrum's filters.
namespace BandScale {
enum class Code : int {
    ThirdOctave = 0,
    Octave = 1,
};
using enum Code;
// The scale of a stored or typed number. Every number converts: one outside the scales is
// kept as read and refused where it is checked (ValueLimits::IsBandScale).
constexpr Code FromStored(int nFilter) { return static_cast<Code>(nFilter); }
static_assert(StoredOf(ThirdOctave) == 0 && StoredOf(Octave) == 1);
// The scale a code is read as: every code but ThirdOctave counts as Octave.
constexpr Code ScaleOf(Code nFilter) { return nFilter == ThirdOctave ? ThirdOctave : Octave; }
// The scale a code is read as, as the filter number of a spectrum and of the band table.
constexpr int FilterOf(Code nFilter) { return StoredOf(ScaleOf(nFilter)); }
} // namespace BandScale

// What each standard has, stated once for all of them.
namespace StandardCode {
// The environmental-correction methods a standard lets the user choose.
enum class EnvCorrChoice {
    None,               // no choice
    ComparisonOrDirect, // ISO 3741: reference source or reverberation
    ThreeMethods,       // reference source, reverberation, free field
};

// One row per standard; a cell a row leaves out is false (no choice for envCorr).
struct Traits {
    Code nCode;
    bool bSurface = false;                        // measured on an enveloping surface (the wizard's surface pages)
    EnvCorrChoice envCorr = EnvCorrChoice::None;  // the environmental corrections to choose from
    bool bReferenceSource = false;                // the reference sound source is measured whatever the method
    bool bComparison = false;                     // the export's second pass: the reference source's levels and K1(RSS)
    bool bK1PerPosition = false;                  // the K1 tables list every microphone position
    bool bCylinders = false;                      // the measurement surface may be a cylinder
    bool bResultsByMethod = false;                // the export's results sheet depends on the method (else sheet 3)
    // Report and export fields.
    bool bTestRoomForBox = false;                 // the test room in place of the reference box
    bool bCriterionForRoom = false;               // ΔLf, uncertainty and grade in place of the test room
    bool bRoomSurface = false;                    // the room's surface area
};

inline constexpr Traits kTraits[] = {
    {.nCode = Iso3744_1994, .bSurface = true, .envCorr = EnvCorrChoice::ThreeMethods, .bResultsByMethod = true},
    {.nCode = Iso3744_2010, .bSurface = true, .envCorr = EnvCorrChoice::ThreeMethods, .bCylinders = true,
     .bResultsByMethod = true},
    {.nCode = Iso3746_1995, .bSurface = true, .envCorr = EnvCorrChoice::ThreeMethods, .bResultsByMethod = true},
    {.nCode = Iso3746_2010, .bSurface = true, .envCorr = EnvCorrChoice::ThreeMethods, .bResultsByMethod = true},
    {.nCode = Iso3741_2010, .envCorr = EnvCorrChoice::ComparisonOrDirect, .bComparison = true, .bK1PerPosition = true,
     .bCylinders = true, .bRoomSurface = true},
    {.nCode = Iso3745, .bSurface = true, .bK1PerPosition = true, .bTestRoomForBox = true},
    {.nCode = Iso3743_1_2010, .bReferenceSource = true, .bComparison = true, .bCylinders = true},
    {.nCode = Iso3743_1_1994, .bReferenceSource = true, .bComparison = true, .bK1PerPosition = true, .bCylinders = true},
    {.nCode = Iso3747_2000, .bReferenceSource = true, .bComparison = true, .bK1PerPosition = true, .bCylinders = true,
     .bCriterionForRoom = true},
    {.nCode = Iso3747_2010, .bReferenceSource = true, .bComparison = true, .bK1PerPosition = true, .bCylinders = true,
     .bCriterionForRoom = true},
    {.nCode = Multiplot, .bCylinders = true, .bResultsByMethod = true},
};
// The row of a code outside the table.
inline constexpr Traits kOtherCode{.nCode = FromStored(-1), .bSurface = true, .envCorr = EnvCorrChoice::ThreeMethods,
                                   .bCylinders = true, .bResultsByMethod = true};

constexpr const Traits& TraitsOf(Code nStandard)
{
    for (const Traits& t : kTraits)
        if (t.nCode == nStandard)
            return t;
    return kOtherCode;
}

constexpr bool IsIso3744(Code n) { return n == Iso3744_1994 || n == Iso3744_2010; }
constexpr bool IsIso3746(Code n) { return n == Iso3746_1995 || n == Iso3746_2010; }
constexpr bool IsIso3743_1(Code n) { return n == Iso3743_1_2010 || n == Iso3743_1_1994; }
constexpr bool IsIso3747(Code n) { return n == Iso3747_2000 || n == Iso3747_2010; }

constexpr bool IsSurfaceMethod(Code n) { return TraitsOf(n).bSurface; }
constexpr EnvCorrChoice EnvCorrChoiceOf(Code n) { return TraitsOf(n).envCorr; }
constexpr bool HasReferenceSource(Code n) { return TraitsOf(n).bReferenceSource; }
constexpr bool IsComparisonStandard(Code n) { return TraitsOf(n).bComparison; }
constexpr bool ListsK1PerPosition(Code n) { return TraitsOf(n).bK1PerPosition; }
constexpr bool AllowsCylinders(Code n) { return TraitsOf(n).bCylinders; }
constexpr bool ResultsByMethod(Code n) { return TraitsOf(n).bResultsByMethod; }
constexpr bool HasTestRoomForBox(Code n) { return TraitsOf(n).bTestRoomForBox; }
constexpr bool HasCriterionForRoom(Code n) { return TraitsOf(n).bCriterionForRoom; }
constexpr bool HasRoomSurface(Code n) { return TraitsOf(n).bRoomSurface; }
} // namespace StandardCode
