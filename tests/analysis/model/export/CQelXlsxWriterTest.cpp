/*
 * Drives the workbook writer through open, select sheet, write cells and save, then reads the
 * saved file with openpyxl, so the writer is not checked by its own code. The fixture supplies the
 * generated templates, a temporary folder for the output and a fresh writer. The order of calls
 * matters: a sheet can be selected after a successful Open, and a failed Open or SelectSheet makes
 * the following Save fail without leaving a file. Cells are addressed by row and then column, both
 * counted from one.
 */
#include "analysis/model/export/CQelXlsxWriter.h"

#include "tests/common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using vt::test::runPython;

// Every non-empty cell of every worksheet, read by openpyxl: {sheet: {cell: value}}.
const char* const kDumpScript = R"PY(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(json.dumps({ws.title: {c.coordinate: c.value for row in ws.iter_rows() for c in row if c.value is not None}
                  for ws in wb.worksheets}))
)PY";

class XlsxWriterFixture : public ::testing::Test
{
protected:
    // The generated templates: three sheets for ISO 3745 (Report, Information,
    // Results), five for ISO 3744 with absorption (the third a chart sheet).
    static QString Template(const char* name)
    {
        // VT_BINARY_DIR has to be a string literal, since it is joined to the path at compile
        // time.
        return QStringLiteral(VT_BINARY_DIR "/templates/") + QString::fromLatin1(name);
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing build step shows
        // up as this one message.
        ASSERT_TRUE(QFile::exists(Template("ISO3745_1_3.xlsx"))) << "build the target vt_templates first";
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString CopyTemplate(const char* name, const QString& as)
    {
        // The new name may contain a folder, and QFile::copy does not create folders, so the
        // parent is made first.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(Path(as)).path()));
        EXPECT_TRUE(QFile::copy(Template(name), Path(as)));
        return Path(as);
    }
    static QJsonObject Cells(const QString& path)
    {
        QString out;
        // The script's output goes into the failure message. If it is not JSON, the result is an
        // empty object and later look-ups find nothing.
        EXPECT_EQ(runPython(QString::fromUtf8(kDumpScript), {path}, &out), 0) << out.toStdString();
        return QJsonDocument::fromJson(out.toUtf8()).object();
    }
    static QJsonValue Cell(const QJsonObject& cells, const char* sheet, const char* cell)
    {
        // A missing sheet or cell gives an undefined value, which reads as 0 or as empty text
        // rather than stopping the test.
        return cells.value(QString::fromLatin1(sheet)).toObject().value(QString::fromLatin1(cell));
    }
    QTemporaryDir m_dir;
    CQelXlsxWriter m_writer;
};

TEST_F(XlsxWriterFixture, FillsTheResultsSheetOfATemplate)
{
    ASSERT_TRUE(m_writer.Open(Template("ISO3744_1_3_Absorption.xlsx"))) << m_writer.GetLastError().toStdString();
    // The chart sheet counts in the numbering, so Results is sheet 5 here.
    ASSERT_TRUE(m_writer.SelectSheet(5));
    // Row 9, column 2 is cell B9; in the same way (33, 9) is I33 and (34, 5) is E34.
    m_writer.WriteNumber(9, 2, 87.3);
    m_writer.WriteNumber(33, 9, -999.0);
    m_writer.WriteString(34, 5, QStringLiteral("1   Background noise too high\nsecond line"));
    m_writer.WriteString(35, 1, QString()); // the template's label stays
    const QString out = Path(QStringLiteral("export.xlsx"));
    ASSERT_TRUE(m_writer.Save(out)) << m_writer.GetLastError().toStdString();

    const QJsonObject cells = Cells(out);
    EXPECT_EQ(Cell(cells, "Results", "B9").toDouble(), 87.3);
    EXPECT_EQ(Cell(cells, "Results", "I33").toDouble(), -999.0);
    EXPECT_EQ(Cell(cells, "Results", "E34").toString(), QStringLiteral("1   Background noise too high\nsecond line"));
    EXPECT_EQ(Cell(cells, "Results", "A35").toString(), QStringLiteral("Object:"));
    // openpyxl returns the formula text here, not a result, so this shows that filling one sheet
    // leaves the formulas of another in place.
    EXPECT_EQ(Cell(cells, "Report", "B5").toString(), QStringLiteral("=IF(Results!B34=\"\",\"\",Results!B34)"));
}

TEST_F(XlsxWriterFixture, OpensOnlyPathsThatNameAnXlsxWorkbook)
{
    const struct
    {
        const char* m_pszName;
        bool m_bOpens;
    } cases[] = {
        {"t.xlsx", true},
        {"T.XLSX", true},
        {"in.xlsx/template.xls", true}, // ".xlsx" anywhere in the path selects the .xlsx kind
        {"t.xls", false},
        {"t.xlsm", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        // The files differ in name but not in content, so the name alone decides whether Open
        // accepts them.
        const QString path = CopyTemplate("ISO3745_1_3.xlsx", QString::fromLatin1(c.m_pszName));
        EXPECT_EQ(m_writer.Open(path), c.m_bOpens);
        EXPECT_EQ(m_writer.GetLastError().isEmpty(), c.m_bOpens) << m_writer.GetLastError().toStdString();
    }
    // An Excel 97-2003 file fails however it is named.
    QFile xls(Path(QStringLiteral("old.xlsx")));
    ASSERT_TRUE(xls.open(QIODevice::WriteOnly));
    // The name passes the check on the path, so this time the content has to be refused. The 8
    // bytes and 504 zeros make a file of 512 bytes.
    xls.write(vt::test::hex("D0 CF 11 E0 A1 B1 1A E1") + QByteArray(504, '\0'));
    xls.close();
    EXPECT_FALSE(m_writer.Open(xls.fileName()));
    EXPECT_TRUE(m_writer.GetLastError().contains(QStringLiteral(".xls"))) << m_writer.GetLastError().toStdString();
    EXPECT_FALSE(m_writer.Open(Path(QStringLiteral("missing.xlsx"))));
    // The failed Open must leave no workbook behind that Save could still write.
    EXPECT_FALSE(m_writer.Save(Path(QStringLiteral("after-failed-open.xlsx"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("after-failed-open.xlsx"))));
}

TEST_F(XlsxWriterFixture, SelectsSheetsByNumberFromOne)
{
    // Numbers below one fall back to the first sheet instead of failing.
    const struct
    {
        int m_nSheet;
        const char* m_pszName;
    } cases[] = {{-1, "Report"}, {0, "Report"}, {1, "Report"}, {2, "Information"}, {3, "Results"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_nSheet);
        // Opening the template again drops the cell written in the previous round.
        ASSERT_TRUE(m_writer.Open(Template("ISO3745_1_3.xlsx")));
        ASSERT_TRUE(m_writer.SelectSheet(c.m_nSheet));
        m_writer.WriteNumber(100, 1, 42);
        const QString out = Path(QStringLiteral("sheet.xlsx"));
        ASSERT_TRUE(m_writer.Save(out));
        const QJsonObject cells = Cells(out);
        // The other sheets are looked at as well, so a write that landed on more than one sheet
        // would fail.
        for (const QString& sheet : cells.keys())
            EXPECT_EQ(cells.value(sheet).toObject().contains(QStringLiteral("A100")), sheet == QLatin1String(c.m_pszName))
                << sheet.toStdString();
    }
}

TEST_F(XlsxWriterFixture, AMissingSheetFailsAndNothingIsSavedAsIfItWorked)
{
    ASSERT_TRUE(m_writer.Open(Template("ISO3744_1_3_Absorption.xlsx")));
    for (int sheet : {6, 3}) { // beyond the last sheet; the chart sheet
        SCOPED_TRACE(sheet);
        EXPECT_FALSE(m_writer.SelectSheet(sheet));
        EXPECT_FALSE(m_writer.GetLastError().isEmpty());
        // With no sheet selected the write has nowhere to go. Save must then report failure, or
        // the caller would take an unfilled workbook for a finished export.
        m_writer.WriteNumber(9, 2, 87.3);
        EXPECT_FALSE(m_writer.Save(Path(QStringLiteral("unchanged.xlsx"))));
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("unchanged.xlsx"))));
    }
    // A good selection afterwards works again.
    ASSERT_TRUE(m_writer.SelectSheet(5));
    m_writer.WriteNumber(9, 2, 87.3);
    ASSERT_TRUE(m_writer.Save(Path(QStringLiteral("good.xlsx"))));
    EXPECT_EQ(Cell(Cells(Path(QStringLiteral("good.xlsx"))), "Results", "B9").toDouble(), 87.3);
}

TEST_F(XlsxWriterFixture, WritesBelowRowOrColumnOneAreSkipped)
{
    ASSERT_TRUE(m_writer.Open(Template("ISO3745_1_3.xlsx")));
    ASSERT_TRUE(m_writer.SelectSheet(3));
    // Row and column are tried at zero separately and both at -5. The headings in A1 and B1 are
    // read back because a writer that moved such cells to the nearest valid one would overwrite
    // them.
    m_writer.WriteNumber(0, 1, 1);
    m_writer.WriteNumber(1, 0, 1);
    m_writer.WriteString(-5, -5, QStringLiteral("over the heading"));
    m_writer.WriteString(1, 0, QStringLiteral("over the heading"));
    m_writer.WriteNumber(2, 1, 20.5); // a real write beside them
    ASSERT_TRUE(m_writer.Save(Path(QStringLiteral("out.xlsx"))));
    const QJsonObject cells = Cells(Path(QStringLiteral("out.xlsx")));
    EXPECT_EQ(Cell(cells, "Results", "A1").toString(), QStringLiteral("Frequency\n[Hz]"));
    EXPECT_EQ(Cell(cells, "Results", "B1").toString(), QStringLiteral("L'p(ST)\n[dB]"));
    EXPECT_EQ(Cell(cells, "Results", "A2").toDouble(), 20.5);
}

TEST_F(XlsxWriterFixture, ASecondOpenReleasesTheFirstWorkbook)
{
    ASSERT_TRUE(m_writer.Open(Template("ISO3744_1_3_Absorption.xlsx")));
    m_writer.SelectSheet(5);
    m_writer.WriteNumber(9, 2, 87.3);
    // The first workbook was never saved, so its value in B9 must vanish with it.
    ASSERT_TRUE(m_writer.Open(Template("ISO3745_1_3.xlsx")));
    m_writer.SelectSheet(3);
    ASSERT_TRUE(m_writer.Save(Path(QStringLiteral("second.xlsx"))));
    const QJsonObject cells = Cells(Path(QStringLiteral("second.xlsx")));
    // The script lists empty worksheets too, so three keys mean the three sheets of the second
    // template.
    EXPECT_EQ(cells.keys().size(), 3);
    EXPECT_FALSE(cells.value(QStringLiteral("Results")).toObject().contains(QStringLiteral("B9")));
}

TEST_F(XlsxWriterFixture, OneWorkbookTakesOneProjectPerSheet)
{
    // Template and target are the same file, opened again for every project.
    const QString book = CopyTemplate("ISO3745_1_3.xlsx", QStringLiteral("all.xlsx"));
    for (int sheet = 1; sheet <= 3; ++sheet) {
        // A new writer knows only what the file holds. The values 10, 20 and 30 can all be there
        // at the end only if each save kept the sheets filled before it.
        CQelXlsxWriter writer;
        ASSERT_TRUE(writer.Open(book));
        ASSERT_TRUE(writer.SelectSheet(sheet));
        writer.WriteNumber(100, 2, sheet * 10.0);
        ASSERT_TRUE(writer.Save(book)) << writer.GetLastError().toStdString();
    }
    const QJsonObject cells = Cells(book);
    EXPECT_EQ(Cell(cells, "Report", "B100").toDouble(), 10.0);
    EXPECT_EQ(Cell(cells, "Information", "B100").toDouble(), 20.0);
    EXPECT_EQ(Cell(cells, "Results", "B100").toDouble(), 30.0);
}

TEST_F(XlsxWriterFixture, SaveFailsWithoutAWorkbookOrAWritableTarget)
{
    // Both calls come before any Open and must fail cleanly.
    EXPECT_FALSE(m_writer.Save(Path(QStringLiteral("nothing.xlsx"))));
    EXPECT_FALSE(m_writer.SelectSheet(1));
    ASSERT_TRUE(m_writer.Open(Template("ISO3745_1_3.xlsx")));
    // Save does not create missing folders.
    EXPECT_FALSE(m_writer.Save(Path(QStringLiteral("no/folder/out.xlsx"))));
    EXPECT_FALSE(m_writer.GetLastError().isEmpty());
}

} // namespace
