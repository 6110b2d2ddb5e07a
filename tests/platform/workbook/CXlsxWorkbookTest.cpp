/*
 * Loads whole .xlsx packages from disk, edits sheets through the workbook, saves, and inspects the
 * resulting file. Input is either a template or a small package put together in memory, and output
 * is read back part by part or compared by a Python script. Sheets are fetched by an index counted
 * from 0, while the rows and columns written to count from 1. A sheet pointer comes from the book
 * and its edits reach the disk with the book's Save.
 */
#include "platform/workbook/CXlsxWorkbook.h"

#include "platform/workbook/CWorkbookLimits.h"
#include "tests/common/TestSupport.h"
#include "tests/platform/workbook/WorkbookFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace vt::test;

// Serves both as the namespace of the rel:id attribute and as the stem of the relationship types,
// which add "/worksheet" and the like.
const char* const kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Gives each test its own temporary folder, as a new fixture object is made for every test. Path()
// only builds a name and creates nothing, so it also serves for files that must be missing.
class WorkbookFixture : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString Template(const QString& name) const { return TemplateDir() + QLatin1Char('/') + name; }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. A
        // failed write is recorded and the path is returned all the same.
        EXPECT_TRUE(WriteBytes(Path(name), bytes));
        return Path(name);
    }
    // Removes the folder and what is in it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// Reads a template and the workbook saved from it with openpyxl: the two written
// cells hold the new values with their old style; every other cell, formula,
// sheet and part is as it was, but for the values the formulas store.
const char* const kCompareScript = R"PY(
import sys, re, zipfile, xml.etree.ElementTree as ET, openpyxl
tpl, out, sheet = sys.argv[1:4]
written = {(sheet, 'B9'), (sheet, 'E34')}
a = openpyxl.load_workbook(tpl)
b = openpyxl.load_workbook(out)
assert a.sheetnames == b.sheetnames, (a.sheetnames, b.sheetnames)
assert b[sheet]['B9'].value == 87.3, repr(b[sheet]['B9'].value)
assert b[sheet]['E34'].value == 'first line\nsecond line', repr(b[sheet]['E34'].value)
formulas = 0
with_formulas = set()
for ws in a.worksheets:
    other = b[ws.title]
    assert (ws.max_row, ws.max_column) == (other.max_row, other.max_column), ws.title
    for row in ws.iter_rows():
        for c in row:
            if (ws.title, c.coordinate) in written:
                continue
            assert other[c.coordinate].value == c.value, (ws.title, c.coordinate, c.value, other[c.coordinate].value)
            if isinstance(c.value, str) and c.value.startswith('='):
                formulas += 1
                with_formulas.add(ws.title)
assert formulas > 20, formulas
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
def part_of(z, name):
    book = ET.fromstring(z.read('xl/workbook.xml'))
    rid = [s for s in book.find('m:sheets', ns) if s.get('name') == name][0].get(
        '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id')
    rels = ET.fromstring(z.read('xl/_rels/workbook.xml.rels'))
    return 'xl/' + [r for r in rels if r.get('Id') == rid][0].get('Target')
def style(z, part, ref):
    m = re.search(r'<c r="%s"[^>]*?\bs="(\d+)"' % ref, z.read(part).decode())
    return m.group(1) if m else None
za, zb = zipfile.ZipFile(tpl), zipfile.ZipFile(out)
part = part_of(za, sheet)
for ref in ('B9', 'E34'):
    assert style(za, part, ref) is not None, ref
    assert style(za, part, ref) == style(zb, part, ref), (ref, style(za, part, ref), style(zb, part, ref))
assert za.namelist() == zb.namelist(), (za.namelist(), zb.namelist())
# The sheets of formulas change only in the values those store.
kept_apart = {part, 'xl/workbook.xml'} | {part_of(za, name) for name in with_formulas}
assert len(kept_apart) > 2, kept_apart
for n in za.namelist():
    if n not in kept_apart:
        assert za.read(n) == zb.read(n), n
assert 'fullCalcOnLoad="1"' in zb.read('xl/workbook.xml').decode()
print('OK')
)PY";

TEST_F(WorkbookFixture, WritingIntoATemplateChangesOnlyThoseCells)
{
    for (const char* name : {"ISO3744_1_3_Absorption.xlsx", "ISO3747_2010_1_1.xlsx"}) {
        SCOPED_TRACE(name);
        CXlsxWorkbook book;
        QString error;
        ASSERT_TRUE(book.Load(Template(QString::fromLatin1(name)), &error)) << error.toStdString();
        // Results is the last sheet in both templates, though their number of sheets may differ.
        // The name check guards against a template whose order has changed.
        const int results = book.SheetCount() - 1;
        ASSERT_EQ(book.SheetName(results), QStringLiteral("Results"));
        CXlsxSheet* sheet = book.Sheet(results, &error);
        ASSERT_NE(sheet, nullptr) << error.toStdString();
        // Row 9, column 2 is B9, and row 34, column 5 is E34. The script has these two positions
        // and their values built in, so both places must be changed together.
        ASSERT_TRUE(sheet->WriteNumber(9, 2, 87.3));
        ASSERT_TRUE(sheet->WriteText(34, 5, QStringLiteral("first line\nsecond line")));
        const QString out = Path(QStringLiteral("out.xlsx"));
        ASSERT_TRUE(book.Save(out, &error)) << error.toStdString();

        // A failed assert makes the script exit with a code other than 0 and the report tells
        // which one. Parts must match byte for byte, except the written sheet, xl/workbook.xml and
        // sheets with formulas, whose stored values may change. The script also demands more than
        // 20 formulas and at least one further sheet that has some, so that the comparison cannot
        // pass on a template with nothing to compare.
        QString report;
        EXPECT_EQ(runPython(QString::fromUtf8(kCompareScript), {Template(QString::fromLatin1(name)), out, QStringLiteral("Results")}, &report), 0)
            << report.toStdString();
    }
}

TEST_F(WorkbookFixture, FindsTheSheetsInWorkbookOrder)
{
    CXlsxWorkbook book;
    QString error;
    ASSERT_TRUE(book.Load(Template(QStringLiteral("ISO3744_1_1_RefSource.xlsx")), &error)) << error.toStdString();
    ASSERT_EQ(book.SheetCount(), 5);
    const QStringList names = {QStringLiteral("Report"), QStringLiteral("Information"), QStringLiteral("Spectrum"),
                               QStringLiteral("Environment"), QStringLiteral("Results")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(book.SheetName(i), names[i]);
    EXPECT_EQ(book.ActiveSheet(), 0);
    // Spectrum is listed in the workbook and keeps its index, so it counts in SheetCount(), but it
    // cannot be fetched as a worksheet.
    EXPECT_FALSE(book.IsWorksheet(2));
    EXPECT_EQ(book.Sheet(2, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("not a worksheet"))) << error.toStdString();
    EXPECT_EQ(book.Sheet(5, &error), nullptr);
    // The message counts sheets from 1, as users do: index 5 is reported as sheet 6.
    EXPECT_TRUE(error.contains(QStringLiteral("no sheet 6"))) << error.toStdString();
    // A refused sheet does not spoil the book; the next valid index still works.
    EXPECT_NE(book.Sheet(4, &error), nullptr);
}

TEST_F(WorkbookFixture, BadFilesFailWithAMessage)
{
    QByteArray xls("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Brings the 8 leading bytes up to 512 in all.
    xls += QByteArray(504, '\0');
    // A document type is put in front of the workbook's root element, in a package that is
    // otherwise ordinary.
    const QByteArray entity = ZipOf(Edited(WorkbookParts({QString()}), QStringLiteral("xl/workbook.xml"), "<workbook ",
                                           "<!DOCTYPE w [<!ENTITY e \"x\">]><workbook "));
    // xl/workbook.xml is there, but _rels/.rels is not. The main part has to be found through the
    // package relationships and not by its usual path.
    const QByteArray noRels = ZipOf({{QStringLiteral("xl/workbook.xml"), "<workbook/>"}});
    // Each message is only a fragment to look for in the error. The damaged zip is cut to 100
    // bytes and so loses the directory that a zip file keeps at its end.
    const struct
    {
        const char* m_pszWhat;
        QByteArray m_bytes;
        const char* m_pszMessage;
    } cases[] = {
        {"Excel 97-2003", xls, ".xls"},
        {"damaged zip", MinimalWorkbook({QString()}).left(100), "not a usable .xlsx"},
        {"entity in the workbook", entity, "document type"},
        {"no package relationships", noRels, "no main part"},
        {"text file", QByteArray("Frequency;LW\n100;87.3\n"), "not a usable .xlsx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszWhat);
        CXlsxWorkbook book;
        QString error;
        EXPECT_FALSE(book.Load(Write(QStringLiteral("bad.xlsx"), c.m_bytes), &error));
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.m_pszMessage))) << error.toStdString();
        // A failed load leaves an empty book: no sheets, and a Save that refuses before it creates
        // any file.
        EXPECT_FALSE(book.IsLoaded());
        EXPECT_EQ(book.SheetCount(), 0);
        EXPECT_FALSE(book.Save(Path(QStringLiteral("never.xlsx")), &error));
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("never.xlsx"))));
    }
}

TEST_F(WorkbookFixture, MissingPartsAndOversizedFilesFail)
{
    // A sheet whose relationship points at no part.
    const QByteArray broken = ZipOf(Edited(WorkbookParts({QString()}), QStringLiteral("xl/_rels/workbook.xml.rels"),
                                           "worksheets/sheet1.xml", "worksheets/gone.xml"));
    CXlsxWorkbook book;
    QString error;
    // The missing part is noticed while loading, not when the sheet is first asked for, and the
    // error gives the sheet's name.
    EXPECT_FALSE(book.Load(Write(QStringLiteral("gone.xlsx"), broken), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Sheet1"))) << error.toStdString();

    QFile big(Path(QStringLiteral("big.xlsx")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Sets the length without writing content, one byte over the limit. The file is no zip either,
    // so the "too large" message shows that the size is looked at first.
    ASSERT_TRUE(big.resize(CWorkbookLimits::kMaxFileSize + 1));
    big.close();
    EXPECT_FALSE(book.Load(big.fileName(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();

    // The same book is used again after two failed loads, and the error must be about the new
    // file.
    EXPECT_FALSE(book.Load(Path(QStringLiteral("missing.xlsx")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.xlsx"))) << error.toStdString();
}

TEST_F(WorkbookFixture, FindsAFileWhoseNameDiffersInCase)
{
    ASSERT_TRUE(QFile::copy(Template(QStringLiteral("ISO3745_1_3.xlsx")), Path(QStringLiteral("ISO3745_1_3.xlsx"))));
    CXlsxWorkbook book;
    QString error;
    // Where file names are case-sensitive, the plain lower-case path does not exist and the loader
    // has to find the other spelling. Elsewhere the file system itself does so.
    EXPECT_TRUE(book.Load(Path(QStringLiteral("iso3745_1_3.xlsx")), &error)) << error.toStdString();
    EXPECT_EQ(book.SheetCount(), 3);
}

TEST_F(WorkbookFixture, MarksTheWorkbookForFullRecalculation)
{
    // No calcPr yet: it goes after definedNames and before the extensions.
    const QString in = Write(QStringLiteral("in.xlsx"),
                             MinimalWorkbook({QStringLiteral("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")},
                                             "<definedNames><definedName name=\"x\">Sheet1!$A$1</definedName></definedNames><extLst/>"));
    CXlsxWorkbook book;
    QString error;
    ASSERT_TRUE(book.Load(in, &error)) << error.toStdString();
    const QString out = Path(QStringLiteral("out.xlsx"));
    // Nothing was written to a sheet: saving alone is enough to set the flag.
    ASSERT_TRUE(book.Save(out, &error)) << error.toStdString();
    const QByteArray workbook = PartOf(out, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(workbook.contains("</definedNames><calcPr fullCalcOnLoad=\"1\"/><extLst/>")) << workbook.constData();

    // An existing calcPr keeps its other settings.
    const QString in2 = Write(QStringLiteral("in2.xlsx"),
                              MinimalWorkbook({QString()}, "<calcPr calcId=\"191029\" fullCalcOnLoad=\"0\"/>"));
    // The second load replaces the first workbook in the same object, and the save then overwrites
    // the earlier out.xlsx.
    ASSERT_TRUE(book.Load(in2, &error)) << error.toStdString();
    ASSERT_TRUE(book.Save(out, &error)) << error.toStdString();
    // Only fullCalcOnLoad goes from 0 to 1; calcId stays, and no second calcPr is added.
    EXPECT_TRUE(PartOf(out, QStringLiteral("xl/workbook.xml")).contains("<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/>"));
}

// Adds a package with a calculation chain that lists the one formula cell, B1.
class CalcChainFixture : public WorkbookFixture
{
protected:
    QString WorkbookWithChain()
    {
        // A QByteArray, so that + can join it with string literals; two bare literals cannot be
        // added.
        const QByteArray rel(kRel);
        // B1 is A1*2 with the stored result 4, next to the plain value 2 in A1, so a test can
        // replace either kind.
        const QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                                 "<row r=\"1\"><c r=\"A1\"><v>2</v></c><c r=\"B1\"><f>A1*2</f><v>4</v></c></row>"
                                 "</sheetData></worksheet>";
        // The package uses valid but less common forms. The workbook target is absolute, the id
        // attribute has the prefix rel, and "sheets/../worksheets/data.xml" must be resolved from
        // xl/ to xl/worksheets/data.xml.
        return Write(QStringLiteral("chain.xlsx"), ZipOf({
            {QStringLiteral("[Content_Types].xml"),
             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Override PartName=\"/xl/workbook.xml\" ContentType=\"a\"/>"
             "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"b\"/></Types>"},
            {QStringLiteral("_rels/.rels"),
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"/xl/workbook.xml\"/></Relationships>"},
            {QStringLiteral("xl/workbook.xml"),
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:rel=\"" + rel
                 + "\"><sheets><sheet name=\"Data\" sheetId=\"1\" rel:id=\"rId1\"/></sheets></workbook>"},
            {QStringLiteral("xl/_rels/workbook.xml.rels"),
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"sheets/../worksheets/data.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" + rel + "/calcChain\" Target=\"calcChain.xml\"/></Relationships>"},
            {QStringLiteral("xl/worksheets/data.xml"), sheet},
            {QStringLiteral("xl/calcChain.xml"), "<calcChain><c r=\"B1\" i=\"1\"/></calcChain>"},
        }));
    }
};

TEST_F(CalcChainFixture, ReplacingAFormulaDropsTheCalculationChain)
{
    CXlsxWorkbook book;
    QString error;
    ASSERT_TRUE(book.Load(WorkbookWithChain(), &error)) << error.toStdString();
    ASSERT_EQ(book.SheetName(0), QStringLiteral("Data"));
    CXlsxSheet* sheet = book.Sheet(0, &error);
    ASSERT_NE(sheet, nullptr) << error.toStdString();

    // A value beside the formula leaves the chain alone.
    sheet->WriteNumber(1, 1, 3);
    const QString kept = Path(QStringLiteral("kept.xlsx"));
    // Saving does not use up the book: the same sheet pointer takes the next write and goes into a
    // second file.
    ASSERT_TRUE(book.Save(kept, &error)) << error.toStdString();
    EXPECT_FALSE(PartOf(kept, QStringLiteral("xl/calcChain.xml")).isEmpty());

    // Row 1, column 2 is B1, the formula. Once it is a plain value, the chain would list a cell
    // that has no formula.
    sheet->WriteNumber(1, 2, 5);
    const QString out = Path(QStringLiteral("dropped.xlsx"));
    ASSERT_TRUE(book.Save(out, &error)) << error.toStdString();
    // The part, its relationship and its content type entry have to go together, or the package
    // would refer to a part that is not there.
    EXPECT_TRUE(PartOf(out, QStringLiteral("xl/calcChain.xml")).isEmpty());
    EXPECT_FALSE(PartOf(out, QStringLiteral("xl/_rels/workbook.xml.rels")).contains("calcChain"));
    EXPECT_FALSE(PartOf(out, QStringLiteral("[Content_Types].xml")).contains("calcChain"));
    EXPECT_TRUE(PartOf(out, QStringLiteral("xl/worksheets/data.xml")).contains("<c r=\"B1\"><v>5</v></c>"));
    // Loading the result again shows that the package still holds together after the removal.
    ASSERT_TRUE(book.Load(out, &error)) << error.toStdString();
}

TEST_F(WorkbookFixture, SavesOverTheFileItReadAndFailsCleanlyWhereItCannotWrite)
{
    const QString file = Write(QStringLiteral("same.xlsx"), MinimalWorkbook({QString(), QString()}));
    // Round 0 writes 1 into the first sheet. Round 1 reads that saved file with a new book and
    // writes 2 into the second.
    for (int round = 0; round < 2; ++round) {
        CXlsxWorkbook book;
        QString error;
        ASSERT_TRUE(book.Load(file, &error)) << error.toStdString();
        book.Sheet(round, &error)->WriteNumber(1, 1, round + 1);
        ASSERT_TRUE(book.Save(file, &error)) << error.toStdString();
    }
    // The 1 must survive the second round, in which this sheet was not edited.
    EXPECT_TRUE(PartOf(file, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<v>1</v>"));
    EXPECT_TRUE(PartOf(file, QStringLiteral("xl/worksheets/sheet2.xml")).contains("<v>2</v>"));

    CXlsxWorkbook book;
    QString error;
    ASSERT_TRUE(book.Load(file, &error));
    // The parent folders do not exist and Save does not create them; the error names the target.
    EXPECT_FALSE(book.Save(Path(QStringLiteral("no/such/folder/out.xlsx")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("out.xlsx"))) << error.toStdString();
    // A folder stands where the file should go. Save must fail and must not remove or replace it.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.xlsx")));
    EXPECT_FALSE(book.Save(Path(QStringLiteral("folder.xlsx")), &error));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("folder.xlsx"))).isDir());
}

} // namespace
