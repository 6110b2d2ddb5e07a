// The version texts: the short form, the build details, and the About and Version
// Details texts built from them.
#include <gtest/gtest.h>

#include "analysis/app/shell/about/CAboutText.h"
#include "analysis/app/shell/about/VersionReader.h"

namespace {

// Most readers here are built on a version resource made by hand, so each case chooses its version
// text, flags and system without a real file. GetVersionString turns these into the short form,
// the detailed form or both, and CAboutText puts the results into the dialogs' texts. The
// remaining readers take the program's own version or a library path that yields no resource. The
// expected strings are exact, down to trailing spaces and line breaks.
CVersionResource resource(const QString& fileVersion, DWORD flags = 0, DWORD os = 0)
{
    CVersionResource r;
    r.m_bHasTranslation = true;
    r.m_bHasFixedInfo = true;
    r.m_dwFileFlags = flags;
    r.m_dwFileOS = os;
    r.m_values = {{QStringLiteral("FileVersion"), fileVersion},
                  {QStringLiteral("ProductVersion"), fileVersion},
                  {QStringLiteral("LegalCopyright"), QStringLiteral("Copyright (C) 2024 (c).")},
                  {QStringLiteral("PrivateBuild"), QStringLiteral("by kl")},
                  {QStringLiteral("SpecialBuild"), QStringLiteral("for lab 3")}};
    return r;
}

TEST(VersionReaderTest, ShortFormCutsTheLastNumberOfTheVersion)
{
    // The short form is the text before the last ".", one space, and the text from the parenthesis
    // on. The space is added even when nothing follows, so "3.0.12" gives "3.0 " and an empty
    // version gives " ".
    const struct {
        const char* version;
        const char* shortForm;
    } cases[] = {
        {"3.0.12 (test)", "3.0 (test)"},
        {"3.0.12", "3.0 "},
        {"3", "3 "},
        // The cut is made at the last "." of the whole text, the parentheses included.
        {"3.0.12 (build 5.6)", "3.0.12 (build 5 (build 5.6)"},
        {"", " "},
        {"1.0.0-rc1.2 (nightly) and more text after it, longer than fifty-one characters",
         "1.0.0-rc1 (nightly) and more text after it, longer than fifty-one characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const VersionReader reader(resource(QString::fromUtf8(c.version)));
        EXPECT_EQ(reader.GetVersionString(VersionReader::keyFileVersion, VersionReader::FLAG_SHORT),
                  QString::fromUtf8(c.shortForm));
        EXPECT_EQ(reader.GetVersionString(VersionReader::keyProductVersion, VersionReader::FLAG_SHORT),
                  QString::fromUtf8(c.shortForm));
    }
}

TEST(VersionReaderTest, BuildDetailsFromTheFixedInformation)
{
    using R = CVersionResource;
    // The system goes on a line of its own that ends with a line break, while the build flags are
    // appended to the version. Where two entries compete one wins: NT over Win32, and the private
    // build's text over the special build's. Without FLAG_DETAILS neither flags nor system show.
    // "3.0  - Debug build" has two spaces, one from the short form and one from the separator.
    const struct {
        DWORD flags;
        DWORD os;
        DWORD dwFlags;
        const char* text;
    } cases[] = {
        {0, R::VOS__WINDOWS32, VersionReader::FLAG_DETAILS, "3.0.12\r\n   Designed for the Win32 API\r\n"},
        {0, R::VOS_NT | R::VOS__WINDOWS32, VersionReader::FLAG_DETAILS, "3.0.12\r\n   Designed for Windows NT/Windows 2000\r\n"},
        {R::VS_FF_PRERELEASE | R::VS_FF_DEBUG, 0, VersionReader::FLAG_DETAILS, "3.0.12 - Pre-release - Debug build"},
        {R::VS_FF_PRIVATEBUILD | R::VS_FF_SPECIALBUILD, 0, VersionReader::FLAG_DETAILS, "3.0.12   by kl"},
        {R::VS_FF_SPECIALBUILD, 0, VersionReader::FLAG_DETAILS, "3.0.12   for lab 3"},
        // The short form comes first.
        {R::VS_FF_DEBUG, 0, VersionReader::FLAG_SHORT | VersionReader::FLAG_DETAILS, "3.0  - Debug build"},
        {R::VS_FF_DEBUG, R::VOS_NT, 0, "3.0.12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VersionReader(resource(QStringLiteral("3.0.12"), c.flags, c.os))
                      .GetVersionString(VersionReader::keyFileVersion, c.dwFlags),
                  QString::fromUtf8(c.text));
    }
    // Flags masked off by the file's own mask are not set.
    CVersionResource masked = resource(QStringLiteral("3.0.12"), R::VS_FF_DEBUG);
    // The debug flag and a mask of 0 leave 0, so no " - Debug build" is appended.
    masked.m_dwFileFlagsMask = 0;
    EXPECT_EQ(VersionReader(masked).GetVersionString(VersionReader::keyFileVersion, VersionReader::FLAG_DETAILS),
              QStringLiteral("3.0.12"));
}

TEST(VersionReaderTest, OtherKeysAndFilesWithoutAResource)
{
    const VersionReader reader(resource(QStringLiteral("3.0.12")));
    // This text has a "." and parentheses, so the short form would alter it if it were applied to
    // keys other than the two versions.
    EXPECT_EQ(reader.GetVersionString(VersionReader::keyLegalCopyright, VersionReader::FLAG_SHORT | VersionReader::FLAG_DETAILS),
              QStringLiteral("Copyright (C) 2024 (c)."));
    EXPECT_EQ(reader.BlockPrefix(), QStringLiteral("\\StringFileInfo\\040904b0\\"));
    // A missing value reads as an empty text; the comparison does not tell a null QString from an
    // empty one.
    EXPECT_EQ(reader.GetValue(QStringLiteral("Comments")), QString());

    const VersionReader none(QStringLiteral("/usr/lib/unknown.dll"));
    EXPECT_TRUE(none.BlockPrefix().isEmpty());
    // Even without a resource the short form adds its space, so the two version keys give " " and
    // the other keys nothing.
    for (int key = 0; key < VersionReader::kKeyCount; ++key)
        EXPECT_EQ(none.GetVersionString(key, VersionReader::FLAG_SHORT | VersionReader::FLAG_DETAILS),
                  key == VersionReader::keyFileVersion || key == VersionReader::keyProductVersion ? QStringLiteral(" ") : QString())
            << key;
}

TEST(VersionReaderTest, TheProgramCarriesTheBuildsVersion)
{
    // The braces matter: with parentheses, program(QString()) would declare a function.
    const VersionReader program{QString()};
    EXPECT_EQ(program.GetVersionString(VersionReader::keyFileVersion, 0), CVersionResource::BuildVersion());
    // Two dots mean three numbers, so the short form in the next check drops exactly the last one.
    EXPECT_EQ(CVersionResource::BuildVersion().count(QLatin1Char('.')), 2);
    EXPECT_EQ(CAboutText::VersionLine(program),
              QStringLiteral("Vantora Version ") + VersionReader::ShortForm(CVersionResource::BuildVersion()));
    EXPECT_FALSE(CAboutText::Copyright(program).isEmpty());
}

TEST(VersionReaderTest, AboutAndDetailsTexts)
{
    const VersionReader program(resource(QStringLiteral("3.0.12 (test)"), 0, CVersionResource::VOS__WINDOWS32));
    EXPECT_EQ(CAboutText::VersionLine(program), QStringLiteral("Vantora Version 3.0 (test)"));
    EXPECT_EQ(CAboutText::Copyright(program), QStringLiteral("Copyright (C) 2024 (c)."));
    // The placeholders must come out unchanged, which fails if a version text is used as a format
    // or passed through another arg() round.
    const VersionReader lib(resource(QStringLiteral("7.1 %s %1")));
    const VersionReader missing(CVersionResource{});
    // The system line already ends with a line break, so the one before the first library makes
    // the empty line. The missing library keeps its caption with nothing behind it, not even the
    // short form's space, because the details use the full version.
    EXPECT_EQ(CAboutText::Details(program, lib, missing),
              QStringLiteral("Version information:\r\n   3.0.12 (test)\r\n   Designed for the Win32 API\r\n"
                             "\r\n   QelMeasTool.dll: 7.1 %s %1\r\n   Recfile32.dll: "));
    // Of this build: both libraries are linked in and carry its version.
    EXPECT_TRUE(CAboutText::Details().contains(QStringLiteral("QelMeasTool.dll: ") + CVersionResource::BuildVersion()));
    EXPECT_TRUE(CAboutText::Details().contains(QStringLiteral("Recfile32.dll: ") + CVersionResource::BuildVersion()));
}

} // namespace
