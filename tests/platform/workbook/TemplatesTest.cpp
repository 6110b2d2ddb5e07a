// The export templates the build writes: one per name of the template table.
#include "platform/workbook/CXlsxWorkbook.h"

#include "tests/common/TestSupport.h"
#include "tests/platform/workbook/WorkbookFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace vt::test;

// One file name pattern, standing for two files: AllExpected puts 1_1 or 1_3 in the place of %1.
struct TemplateCase
{
    const char* m_pszStem; // the name without ".xlsx" and without the band scale's place filled
    int m_nResultsSheet;   // 1-based: 3 for codes 4 to 9, 4 for free field, else 5
};

// The first four rows hold twelve patterns and the rest seven, 19 in all. A new pattern also
// changes the totals of 38 that the tests below expect.
const TemplateCase kTemplates[] = {
    {"ISO3744_%1_Absorption", 5}, {"ISO3744_%1_RefSource", 5}, {"ISO3744_%1_Freefield", 4},
    {"ISO3744_94_%1_Absorption", 5}, {"ISO3744_94_%1_RefSource", 5}, {"ISO3744_94_%1_Freefield", 4},
    {"ISO3746_%1_Absorption", 5}, {"ISO3746_%1_RefSource", 5}, {"ISO3746_%1_Freefield", 4},
    {"ISO3746_95_%1_Absorption", 5}, {"ISO3746_95_%1_RefSource", 5}, {"ISO3746_95_%1_Freefield", 4},
    {"ISO3745_%1", 3}, {"ISO3743-1_%1", 3}, {"ISO3743-1_94_%1", 3},
    {"ISO3741_Comp_%1", 3}, {"ISO3741_Direct_%1", 3},
    {"ISO3747_2000_%1", 3}, {"ISO3747_2010_%1", 3},
};

// One template file to check, with its full path and what is needed to find and judge its results
// sheet.
struct Expected
{
    QString m_sPath;
    int m_nResultsSheet;
    bool m_bOctave;
};

// Turns each pattern into its octave file and then its third-octave file: ISO3745_%1 becomes
// ISO3745_1_1.xlsx and ISO3745_1_3.xlsx in the template folder. All three tests walk this list, so
// they cover the same files in the same order.
QList<Expected> AllExpected()
{
    QList<Expected> list;
    for (const TemplateCase& c : kTemplates)
        for (const bool octave : {true, false})
            list.append({TemplateDir() + QLatin1Char('/')
                             + QString::fromLatin1(c.m_pszStem).arg(octave ? QStringLiteral("1_1") : QStringLiteral("1_3"))
                             + QStringLiteral(".xlsx"),
                         c.m_nResultsSheet, octave});
    return list;
}

TEST(Templates, EveryTemplateOfTheTableExistsWithItsResultsSheet)
{
    const QList<Expected> all = AllExpected();
    // 19 patterns times two band scales; the check keeps the loop below from passing on a
    // shortened list.
    ASSERT_EQ(all.size(), 38);
    for (const Expected& e : all) {
        // Adds the path to each failure inside the loop, which otherwise would not tell which
        // template it was.
        SCOPED_TRACE(e.m_sPath.toStdString());
        ASSERT_TRUE(QFile::exists(e.m_sPath)) << "build the target vt_templates";
        CXlsxWorkbook book;
        QString error;
        ASSERT_TRUE(book.Load(e.m_sPath, &error)) << error.toStdString();
        // The results sheet is the last one, so its 1-based number is also the sheet count, and
        // its zero-based index is one less.
        EXPECT_EQ(book.SheetCount(), e.m_nResultsSheet);
        EXPECT_EQ(book.SheetName(e.m_nResultsSheet - 1), QStringLiteral("Results"));
        EXPECT_NE(book.Sheet(e.m_nResultsSheet - 1, &error), nullptr) << error.toStdString();
    }
}

// Opens every template with openpyxl and checks the grid of the results sheet:
// headings, band frequencies by row, the totals row, the header block and the chart.
const char* const kGridScript = R"PY(
import sys, openpyxl
args = sys.argv[1:]
for i in range(0, len(args), 3):
    path, index, octave = args[i], int(args[i + 1]), args[i + 2] == '1'
    wb = openpyxl.load_workbook(path)
    assert len(wb.sheetnames) == index, (path, wb.sheetnames)
    ws = wb[wb.sheetnames[index - 1]]
    assert ws.title == 'Results', path
    assert ws['A1'].value.startswith('Frequency'), path
    assert ws['E1'].value.startswith('LW'), path
    band_rows = range(2, 12) if octave else range(2, 33)
    freqs = [ws.cell(r, 1).value for r in band_rows]
    if octave:
        assert freqs == [31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000], (path, freqs)
        assert ws['A7'].value == 1000 and ws['A12'].value is None, path
    else:
        assert freqs[0] == 20 and ws['A19'].value == 1000 and freqs[-1] == 20000 and len(freqs) == 31, (path, freqs)
    assert ws['A33'].value == 'Sum A', path
    assert ws['A34'].value == 'Client:' and ws['A35'].value == 'Object:', path
    assert ws['A41'].value == 'No. of test report:', path
    assert ws['D44'].value == 'm\u00b3', path
    # The barometric pressure only where the export fills B47: ISO 3741, 3743-1, 3745, 3747.
    name = path.rsplit('/', 1)[-1]
    if name.startswith(('ISO3744', 'ISO3746')):
        assert ws['A47'].value is None and ws['D47'].value is None, (path, ws['A47'].value)
    else:
        assert ws['A47'].value == 'Barometric pressure:' and ws['D47'].value == 'kPa', path
    info = wb['Information']
    notes = [c.value for row in info.iter_rows() for c in row if isinstance(c.value, str) and c.value.startswith('Cells')]
    assert len(notes) == 1 and 'background noise correction' in notes[0] and 'switched off' in notes[0], (path, notes)
    assert ws['B9'].number_format == '0.0' and ws['G9'].number_format == '0.00', path
    for cell in ('B9', 'E34', 'B57', 'B60'):
        assert ws[cell].value is None, (path, cell)
    assert len(ws._charts) == 1, path
    series = ws._charts[0].series[0]
    last = 11 if octave else 32
    assert series.val.numRef.f == 'Results!$E$2:$E$%d' % last, (path, series.val.numRef.f)
    report = wb['Report']
    assert report['B5'].value == '=IF(Results!B34="","",Results!B34)', path
print('OK', len(args) // 3)
)PY";

TEST(Templates, EveryTemplateOpensInOpenpyxlOnTheFixedGrid)
{
    QStringList args;
    // The script walks its arguments in steps of three, so path, sheet number and octave flag must
    // stay together in this order. It compares the flag with the text 1.
    for (const Expected& e : AllExpected())
        args << e.m_sPath << QString::number(e.m_nResultsSheet) << QString::number(e.m_bOctave ? 1 : 0);
    QString out;
    EXPECT_EQ(runPython(QString::fromUtf8(kGridScript), args, &out), 0) << out.toStdString();
    // The script prints this line only after its loop, with the number of files it was given. A
    // failed assert ends it earlier, so the count shows that all 38 were gone through.
    EXPECT_TRUE(out.startsWith(QStringLiteral("OK 38"))) << out.toStdString();
}

// Every formula of every template stores its value when a workbook is saved from it,
// so a program that does not recalculate on opening shows the results, not 0.
TEST(Templates, EveryFormulaOfEveryTemplateStoresItsValue)
{
    // Must outlive the Python run below, because the folder and the saved workbooks in it are
    // removed when this object goes.
    QTemporaryDir dir;
    QStringList saved;
    for (const Expected& e : AllExpected()) {
        SCOPED_TRACE(e.m_sPath.toStdString());
        CXlsxWorkbook book;
        QString error;
        ASSERT_TRUE(book.Load(e.m_sPath, &error)) << error.toStdString();
        CXlsxSheet* results = book.Sheet(e.m_nResultsSheet - 1, &error);
        ASSERT_NE(results, nullptr) << error.toStdString();
        // Some cells filled as an export fills them, the others left empty.
        results->WriteText(34, 2, QStringLiteral("Hydro Pumps Ltd."));
        results->WriteText(57, 2, QStringLiteral("LW(A) 93.3 dB"));
        results->WriteNumber(44, 2, 1250.0);
        results->WriteNumber(54, 2, 68.25);
        results->WriteNumber(33, 9, 1.4);
        for (int row = 3; row <= 9; ++row) {
            results->WriteNumber(row, 5, 80.0 + row / 10.0);
            results->WriteNumber(row, 9, 0.5);
        }
        // The template's own file name is kept; as the names all differ, no workbook overwrites
        // another.
        saved << dir.filePath(QFileInfo(e.m_sPath).fileName());
        ASSERT_TRUE(book.Save(saved.last(), &error)) << error.toStdString();
        // Asked after saving, and joined into one text so that a failure lists the cells instead
        // of only their number.
        EXPECT_EQ(book.UncalculatedCells().join(QLatin1Char(' ')).toStdString(), "");
    }
    QFile script(QStringLiteral(VT_SOURCE_DIR "/tests/common/formula_values.py"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    QString out;
    // One Python run reads all saved workbooks, so the count and the values below come from a
    // single JSON answer.
    ASSERT_EQ(runPython(QString::fromUtf8(script.readAll()), saved, &out), 0) << out.toStdString();
    const QJsonObject checked = QJsonDocument::fromJson(out.toUtf8()).object();
    // More than 760 formulas over 38 files, an average above 20 each. Without this bound a script
    // that found no formulas would pass.
    EXPECT_GT(checked.value(QStringLiteral("count")).toInt(), 38 * 20) << out.toStdString();
    const QJsonObject values = checked.value(QStringLiteral("values")).toObject();
    // The key names a sheet and a cell but no file; that is enough here, as each workbook was
    // given the same two texts.
    EXPECT_EQ(values.value(QStringLiteral("Report!B11")).toString(), QStringLiteral("LW(A) 93.3 dB"));
    EXPECT_EQ(values.value(QStringLiteral("Report!B5")).toString(), QStringLiteral("Hydro Pumps Ltd."));
}

} // namespace
