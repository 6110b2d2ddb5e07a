// The export of one project: template name and look-up, target, dialogs and
// questions, failures, the saved workbook read back by openpyxl, and the options page.
#include <gtest/gtest.h>

#include <cstdio>

#include <QJsonDocument>
#include <QJsonObject>

#include "analysis/model/export/CExcelExport.h"
#include "analysis/model/export/CExportOptionValues.h"
#include "analysis/model/resulttexts/CResultText.h"
#include "tests/analysis/model/ExportTestSupport.h"
#include "tests/common/FaultyFolders.h"
#include "tests/common/TestSupport.h"

using namespace vt::exporttest;

namespace {

// Every non-empty cell of one worksheet: {cell: value}, and the sheet names.
const char* const kSheetScript = R"PY(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb[sys.argv[2]]
print(json.dumps({"sheets": wb.sheetnames,
                  "cells": {c.coordinate: c.value for row in ws.iter_rows() for c in row if c.value is not None}}))
)PY";

// The tests queue the user's answers in m_dialogs and m_prompt before they call Export, and
// afterwards read the recorded requests and messages there. A dialog without a queued answer
// counts as cancelled.
class ExcelExportTest : public ExportTest {
protected:
    // Copies a generated template into a folder of the test, under another spelling.
    QString copyTemplate(const char* name, const QString& as)
    {
        // The folder is made here because QFile::copy does not do it. The copy also refuses to
        // overwrite, so a test can use a target name once.
        QDir().mkpath(Path(QStringLiteral("tpl")));
        const QString target = Path(QStringLiteral("tpl/") + as);
        EXPECT_TRUE(QFile::copy(TemplateDir() + QLatin1Char('/') + QString::fromLatin1(name), target));
        return target;
    }
    static QJsonObject sheet(const QString& path, const char* name)
    {
        // The script fails on an unknown sheet name, which shows here as an exit code other than
        // 0. The object returned holds "sheets", the names in order, and "cells", the filled cells
        // of the one sheet.
        QString out;
        EXPECT_EQ(vt::test::runPython(QString::fromUtf8(kSheetScript), {path, QString::fromLatin1(name)}, &out), 0)
            << out.toStdString();
        return QJsonDocument::fromJson(out.toUtf8()).object();
    }
    QStringList filesIn(const QString& folder) const
    {
        // Folders are left out, so a test folder that holds nothing but subfolders counts as
        // empty. Sorting by name makes the list comparable as a whole.
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
    QStringList prompts() const { return m_prompt->Texts(); }
};

// ---- names ---------------------------------------------------------------------------

TEST_F(ExcelExportTest, ProposedFileNameMakesEachForbiddenCharacterOneBlank)
{
    // Replacement goes character by character and does not merge runs: "\r\n" becomes two blanks,
    // and the two blanks in "Pump  P-1" stay two. Tabs and line ends are treated like the
    // forbidden punctuation, and an empty project name leaves just the extension.
    const struct {
        const char* project;
        const char* file;
    } cases[] = {
        {"A/B:1", "A B 1.xlsx"},
        {"a\\b/c:d*e?f\"g<h>i|j", "a b c d e f g h i j.xlsx"},
        {"Pump  P-1 (2024)", "Pump  P-1 (2024).xlsx"},
        {"line\r\nbreak\ttab", "line  break tab.xlsx"},
        {"", ".xlsx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CExcelExport::ProposedFileName(QString::fromUtf8(c.project)), QString::fromUtf8(c.file)) << c.project;
}

TEST_F(ExcelExportTest, EveryStandardScaleAndMethodNamesAGeneratedTemplate)
{
    // Ten standards, two scales and three methods make 60 combinations, and each must lead to a
    // template that the build has generated.
    for (int nStandard = 0; nStandard <= 9; ++nStandard) {
        for (int nFilter : {0, 1}) {
            for (int nEnv : {0, 1, 2}) {
                const QString name = CExcelExport::TemplateName(StandardCode::FromStored(nStandard), BandScale::FromStored(nFilter), EnvCorrMethod::FromStored(nEnv));
                SCOPED_TRACE(testing::Message() << nStandard << " " << nFilter << " " << nEnv << " " << name.toStdString());
                // TemplateName still answers with the old .xls ending; the check below adds the
                // "x".
                ASSERT_TRUE(name.endsWith(QLatin1String(".xls")));
                // New projects store the name with "x" appended; the build writes exactly that file.
                EXPECT_TRUE(QFileInfo::exists(TemplateDir() + QLatin1Char('/') + name + QLatin1Char('x')));
                // The scale shows in the name: stored scale 1 gives "_1_1", scale 0 does not.
                EXPECT_EQ(name.contains(QLatin1String("_1_1")), nFilter == 1);
            }
        }
    }
    // The loop would also pass if two methods had their names swapped, so a few are pinned here.
    // For standard 4, method 0 gives "Comp" and method 2 gives "Direct".
    EXPECT_EQ(CExcelExport::TemplateName(StandardCode::FromStored(1), BandScale::FromStored(0), EnvCorrMethod::FromStored(1)), QStringLiteral("ISO3744_1_3_Absorption.xls"));
    EXPECT_EQ(CExcelExport::TemplateName(StandardCode::FromStored(4), BandScale::FromStored(1), EnvCorrMethod::FromStored(0)), QStringLiteral("ISO3741_Comp_1_1.xls"));
    EXPECT_EQ(CExcelExport::TemplateName(StandardCode::FromStored(4), BandScale::FromStored(1), EnvCorrMethod::FromStored(2)), QStringLiteral("ISO3741_Direct_1_1.xls"));
    EXPECT_EQ(CExcelExport::TemplateName(StandardCode::FromStored(1), BandScale::FromStored(0), EnvCorrMethod::FromStored(-1)), QString()); // no method chosen
    // A multiplot has no template, whatever the method, and the answer is an empty name.
    EXPECT_EQ(CExcelExport::TemplateName(CVantoraDoc::STANDARD_MULTIPLOT, BandScale::ThirdOctave, EnvCorrMethod::FromStored(0)), QString());
}

TEST_F(ExcelExportTest, StoredNamesAndTargetsBecomeXlsx)
{
    // The two functions treat the same input differently. A template name ending in .xls is put
    // into lower case as a whole when it gains its "x", while a target keeps its spelling:
    // "C:/out/Report.XLS" gives "c:/out/report.xlsx" as a template and "C:/out/Report.xlsx" as a
    // target. Another ending leaves a template name alone, but a target gets .xlsx appended, as in
    // "result.csv.xlsx".
    const struct {
        const char* in;
        const char* templ;
        const char* target;
    } cases[] = {
        {"ISO3744_1_3_Absorption.xls", "iso3744_1_3_absorption.xlsx", "ISO3744_1_3_Absorption.xlsx"},
        {"ISO3745_1_3.XLSX", "ISO3745_1_3.XLSX", "ISO3745_1_3.XLSX"},
        {"x", "x", "x.xlsx"},
        {"C:/out/Report.XLS", "c:/out/report.xlsx", "C:/out/Report.xlsx"},
        {"/out/result.csv", "/out/result.csv", "/out/result.csv.xlsx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CExcelExport::UpgradeTemplateName(QString::fromUtf8(c.in)), QString::fromUtf8(c.templ)) << c.in;
        EXPECT_EQ(CExcelExport::XlsxTarget(QString::fromUtf8(c.in)), QString::fromUtf8(c.target)) << c.in;
    }
}

TEST_F(ExcelExportTest, TemplateIsFoundInItsFolderWithoutRegardToCase)
{
    copyTemplate("ISO3745_1_3.xlsx", QStringLiteral("ISO3745_1_3.xlsx"));
    const QString folder = Path(QStringLiteral("tpl"));
    // The answer carries the spelling on disk, not the one asked for. On a file system that tells
    // case apart, the lower-case name would not open.
    EXPECT_EQ(CExcelExport::TemplatePath(folder, QStringLiteral("iso3745_1_3.xlsx")), folder + QStringLiteral("/ISO3745_1_3.xlsx"));
    // A name with folders in it still names a file of the template folder.
    EXPECT_EQ(CExcelExport::TemplatePath(folder, QStringLiteral("..\\..\\ISO3745_1_3.xlsx")), folder + QStringLiteral("/ISO3745_1_3.xlsx"));
    // A template that is not there still gives a full path, in the spelling asked for, so that a
    // message can name the place searched.
    EXPECT_EQ(CExcelExport::TemplatePath(folder, QStringLiteral("missing.xlsx")), folder + QStringLiteral("/missing.xlsx"));
    EXPECT_EQ(CExcelExport::TemplatePath(QString(), QStringLiteral("missing.xlsx")), QStringLiteral("/missing.xlsx"));
}

TEST_F(ExcelExportTest, ResultsSheetOfTheProjectCommands)
{
    // For standards 0, 1 and 3 the sheet depends on the method: method 2 gives sheet 4, the other
    // methods tried give sheet 5. The cases of standards 4, 5, 6 and 9 give sheet 3 whatever their
    // method.
    const struct {
        int standard, env, sheet;
    } cases[] = {{1, 1, 5}, {1, 0, 5}, {1, 2, 4}, {3, 2, 4}, {0, 1, 5}, {5, -1, 3}, {4, 0, 3}, {6, 2, 3}, {9, 1, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(CExcelExport::ResultsSheet(StandardCode::FromStored(c.standard), EnvCorrMethod::FromStored(c.env)), c.sheet) << c.standard << " " << c.env;
}

// ---- a real export read back ---------------------------------------------------------

TEST_F(ExcelExportTest, Iso3744ProjectLandsInTheResultsSheetOfItsTemplate)
{
    m_app.m_settings.m_bBgnCorrection = true;
    m_app.m_settings.m_sFirm = QStringLiteral("Lab GmbH");
    // The numbers are the stored standard, band scale and correction method, so 1, 0, 1 leads to
    // the template ISO3744_1_3_Absorption.
    CVantoraDoc& doc = project(1, 0, 1, QStringLiteral("Pump/P-1"));
    doc.m_ReportInfo.m_sClient = QStringLiteral("ACME");
    measureIso3744(doc);
    const CCalc& c = doc.m_Calc;
    // These two are preconditions. Without a level, or without the background status at band 30,
    // the checks on the level and the notes below would not test what they are meant to.
    ASSERT_TRUE(HasValue(c.m_dLWA));
    ASSERT_EQ(c.m_K1.GetMeasStatus(30), 2) << "the background noise should be too high at 1 kHz";
    // The spectrum is copied before the export, so the workbook is compared with the data as
    // measured.
    const QSpectrum src = doc.m_lstSurface.GetHead().m_Spectrum;

    const QString target = Path(QStringLiteral("Pump P-1.xlsx"));
    // Export gets an empty target below, so it asks the save dialog, and this is the answer it
    // receives.
    m_dialogs.m_save << target;
    CExcelExport exporter;
    // The sheet number is worked out from standard 1 and method 1, which gives 5, the Results
    // sheet.
    ASSERT_TRUE(exporter.Export(&doc, QString(), QString(), CExcelExport::ResultsSheet(StandardCode::FromStored(1), EnvCorrMethod::FromStored(1))));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('\n')).toStdString();

    const QJsonObject book = sheet(target, "Results");
    EXPECT_EQ(book.value(QStringLiteral("sheets")).toVariant().toStringList(),
              QStringList({"Report", "Information", "Spectrum", "Environment", "Results"}));
    const QJsonObject cells = book.value(QStringLiteral("cells")).toObject();
    auto at = [&](const char* ref) { return cells.value(QString::fromLatin1(ref)); };
    // 20 Hz in row 2 to 20 kHz in row 32; 1 kHz is row 19.
    EXPECT_DOUBLE_EQ(at("B2").toDouble(), src.GetSpecLine(13));
    EXPECT_DOUBLE_EQ(at("B32").toDouble(), src.GetSpecLine(43));
    EXPECT_DOUBLE_EQ(at("E19").toDouble(), c.m_LW.GetSpecLine(30));
    // Column F holds the measured level with both corrections taken off, at the same band as
    // column H, which shows K1 by itself.
    EXPECT_DOUBLE_EQ(at("F19").toDouble(), src.GetSpecLine(30) - c.m_K1.GetSpecLine(30) - c.m_K2.GetSpecLine(30));
    EXPECT_DOUBLE_EQ(at("H19").toDouble(), c.m_K1.GetSpecLine(30));
    // One fault shows in three places: its text in the band's row, the number 1 beside it in
    // column K, and the numbered note below the table.
    EXPECT_EQ(at("M19").toString(), QStringLiteral("Background noise too high"));
    EXPECT_EQ(at("K19").toString(), QStringLiteral("1"));
    EXPECT_EQ(at("E34").toString(), QStringLiteral("1   Background noise too high"));
    EXPECT_DOUBLE_EQ(at("G33").toDouble(), 1.2);
    EXPECT_DOUBLE_EQ(at("B33").toDouble(), src.GetASum(13, 31));
    // The level is expected as the text that CResultText makes of it, not as a number, and the
    // same text stands in two cells.
    const QString level = CResultText::LevelA(c.m_dLWA, false);
    EXPECT_EQ(at("E33").toString(), level);
    EXPECT_EQ(at("B57").toString(), level);
    EXPECT_EQ(at("B58").toString(), QStringLiteral("Vantora Version 2.4.1"));
    EXPECT_EQ(at("B34").toString(), QStringLiteral("ACME"));
    EXPECT_EQ(at("B42").toString(), QStringLiteral("Lab GmbH"));
    EXPECT_EQ(at("B53").toString(), QStringLiteral("Hemisphere, 1 reflecting plane"));
    EXPECT_DOUBLE_EQ(at("B54").toDouble(), doc.m_ReportInfo.m_dAreaS);
    EXPECT_DOUBLE_EQ(at("C55").toDouble(), 2.0);
    EXPECT_EQ(at("A1").toString(), QStringLiteral("Frequency\n[Hz]")); // the heading stays
    // The report sheet still reads the results through its formulas.
    const QJsonObject report = sheet(target, "Report").value(QStringLiteral("cells")).toObject();
    // Had the export replaced the formula by its result, the cell would no longer start with "=".
    EXPECT_TRUE(report.value(QStringLiteral("B5")).toString().startsWith(QLatin1Char('='))) << "formula kept";
}

// A template of the user's own with formulas the export cannot work out: the workbook is
// saved with every other formula's value, and a message names the cells left open.
TEST_F(ExcelExportTest, AnOwnTemplatesFormulasBeyondTheExportAreNamedAndTheRestHoldTheirValues)
{
    // The formulas are added to a copy in the test's folder, because the generated templates are
    // shared with other tests.
    const QString mine = copyTemplate("ISO3745_1_3.xlsx", QStringLiteral("mine.xlsx"));
    QString out;
    // D11 uses a function the export cannot work out. D12 is simple by itself but depends on D11,
    // so it stays open too. D13 joins a cell with a text and can be worked out.
    ASSERT_EQ(vt::test::runPython(QStringLiteral("import sys, openpyxl\n"
                                                 "wb = openpyxl.load_workbook(sys.argv[1])\n"
                                                 "wb['Report']['D11'] = '=VLOOKUP(1,Results!A2:B5,2)'\n"
                                                 "wb['Report']['D12'] = '=D11*2'\n"
                                                 "wb['Report']['D13'] = '=Results!B34&\" (client)\"'\n"
                                                 "wb.save(sys.argv[1])\n"),
                                  {mine}, &out),
              0)
        << out.toStdString();
    CVantoraDoc& doc = project(5, 0, -1);
    doc.m_ReportInfo.m_sClient = QStringLiteral("ACME");
    const QString target = Path(QStringLiteral("result.xlsx"));
    CExcelExport exporter;
    // The open formulas do not make the export fail: the file is written and the result is true.
    EXPECT_TRUE(exporter.Export(&doc, target, mine, 3));
    // Both cells are named, the one with the lookup and the one that depends on it, each with its
    // sheet.
    EXPECT_EQ(prompts(), QStringList({QStringLiteral("The results were saved as\n%1\nbut the export cannot work out the "
                                                     "formulas of these cells of the template, so they show no value until "
                                                     "the spreadsheet program recalculates the workbook:\nReport!D11, Report!D12")
                                          .arg(QDir::toNativeSeparators(target))}));
    // Information only: a job goes on and ends well.
    ASSERT_EQ(m_prompt->Shown().size(), 1);
    EXPECT_FALSE(m_prompt->Shown().first().m_message.IsError());
    // With data_only, openpyxl returns the values stored in the file and calculates nothing
    // itself. A cell whose formula has no stored value reads as None, so the list shows exactly
    // what the export worked out.
    ASSERT_EQ(vt::test::runPython(QStringLiteral("import sys, openpyxl\n"
                                                 "ws = openpyxl.load_workbook(sys.argv[1], data_only=True)['Report']\n"
                                                 "print(repr([ws[c].value for c in ('B5', 'D11', 'D12', 'D13')]))\n"),
                                  {target}, &out),
              0)
        << out.toStdString();
    EXPECT_EQ(out.trimmed(), QStringLiteral("['ACME', None, None, 'ACME (client)']"));
}

// ---- template name and look-up -------------------------------------------------------

TEST_F(ExcelExportTest, OldTemplateNameIsStoredInLowerCaseAndFoundInTheFolder)
{
    CVantoraDoc& doc = project(1, 0, 1);
    doc.m_ReportInfo.m_sTemplate = QStringLiteral("ISO3744_1_3_Absorption.xls");
    // The file keeps its capitals while the stored name turns to lower case, so the export
    // succeeds only through the look-up that ignores case.
    copyTemplate("ISO3744_1_3_Absorption.xlsx", QStringLiteral("ISO3744_1_3_Absorption.xlsx"));
    m_app.m_settings.m_sTemplateDir = Path(QStringLiteral("tpl"));
    const QString target = Path(QStringLiteral("out.xlsx"));
    CExcelExport exporter;
    EXPECT_TRUE(exporter.Export(&doc, target, QString(), 5));
    EXPECT_EQ(doc.m_ReportInfo.m_sTemplate, QStringLiteral("iso3744_1_3_absorption.xlsx"));
    // The new spelling is stored in the project but does not count as an edit, neither for the
    // document nor for the application.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(m_app.m_bModified);
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_TRUE(prompts().isEmpty());

    // A name that already is .xlsx, in any case, stays as it is.
    doc.m_ReportInfo.m_sTemplate = QStringLiteral("Iso3744_1_3_ABSORPTION.XLSX");
    CExcelExport second;
    EXPECT_TRUE(second.Export(&doc, target, QString(), 5));
    EXPECT_EQ(doc.m_ReportInfo.m_sTemplate, QStringLiteral("Iso3744_1_3_ABSORPTION.XLSX"));
}

TEST_F(ExcelExportTest, RefusedTemplateQuestionWritesNothing)
{
    CVantoraDoc& doc = project(1, 0, 1);
    // This folder is never created, so the look-up of the template must fail.
    m_app.m_settings.m_sTemplateDir = Path(QStringLiteral("empty"));
    m_dialogs.m_save << Path(QStringLiteral("result.xlsx"));
    m_prompt->QueueAnswer(IDNO);
    CExcelExport exporter;
    EXPECT_FALSE(exporter.Export(&doc, QString(), QString(), 5));
    EXPECT_EQ(m_dialogs.m_requests.size(), 1); // the save dialog was answered first
    // The question names the full path that was tried, which tells the user which folder the
    // settings point to.
    EXPECT_EQ(prompts(), QStringList({QStringLiteral("The template file could not be found:\n%1\nDo you want to browse for it?")
                                          .arg(Path(QStringLiteral("empty/ISO3744_1_3_Absorption.xlsx")))}));
    EXPECT_TRUE(filesIn(m_dir.path()).isEmpty());
    // A job without a user stops at the question and fails.
    EXPECT_EQ(m_prompt->Shown().first().m_message.DefaultAnswer(), IDNO);
    EXPECT_TRUE(m_prompt->Shown().first().m_message.IsError());
}

// A template that is there but does not open was told as missing: the writer's reason
// is shown, and another can be browsed for.
TEST_F(ExcelExportTest, ATemplateThatIsThereButDoesNotOpenIsToldWithItsReason)
{
    CVantoraDoc& doc = project(5, 0, -1);
    QDir().mkpath(Path(QStringLiteral("tpl")));
    m_app.m_settings.m_sTemplateDir = Path(QStringLiteral("tpl"));
    const QString damaged = Path(QStringLiteral("tpl/ISO3745_1_3.xlsx"));
    {
        QFile f(damaged);
        // The length is checked as well, because the size of 14 is compared again at the end of
        // the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("not a workbook") == 14);
    }
    const QString good = copyTemplate("ISO3745_1_3.xlsx", QStringLiteral("mine.xlsx"));
    // The answer Yes to the question leads to the browse dialog, which then hands over this usable
    // template.
    m_dialogs.m_open << good;
    m_prompt->QueueAnswer(IDYES);
    const QString target = Path(QStringLiteral("result.xlsx"));
    CExcelExport exporter;
    EXPECT_TRUE(exporter.Export(&doc, target, QString(), 3));
    ASSERT_EQ(prompts().size(), 1);
    // The path stands in the text twice, and arg() fills both places. The detail after "zip
    // package: " is left open, so the beginning and the end of the message are checked separately.
    EXPECT_TRUE(prompts()[0].startsWith(QStringLiteral("The template file could not be opened:\n%1\n%1 is not a usable .xlsx workbook: "
                                                          "The file is not a valid zip package: ")
                                               .arg(damaged)))
        << prompts()[0].toStdString();
    EXPECT_TRUE(prompts()[0].endsWith(QStringLiteral("\nDo you want to browse for another?"))) << prompts()[0].toStdString();
    EXPECT_EQ(m_prompt->Shown().first().m_message.DefaultAnswer(), IDNO);
    EXPECT_TRUE(QFileInfo::exists(target));
    // The damaged file must still have its 14 bytes: the export reads templates and does not
    // repair or replace them.
    EXPECT_EQ(QFileInfo(damaged).size(), 14);
}

TEST_F(ExcelExportTest, BrowsingAsksAgainUntilATemplateOpens)
{
    CVantoraDoc& doc = project(5, 0, -1);
    m_app.m_settings.m_sTemplateDir = Path(QStringLiteral("empty"));
    const QString elsewhere = Path(QStringLiteral("elsewhere.xlsx"));
    const QString good = copyTemplate("ISO3745_1_3.xlsx", QStringLiteral("mine.xlsx"));
    // The first answer names a file that does not exist, so the export has to ask again; the
    // second one opens.
    m_dialogs.m_open << elsewhere << good;
    m_prompt->QueueAnswer(IDYES);
    m_prompt->QueueAnswer(IDYES);
    const QString target = Path(QStringLiteral("result.xlsx"));
    CExcelExport exporter;
    EXPECT_TRUE(exporter.Export(&doc, target, QString(), 3));
    const QString question = QStringLiteral("The template file could not be found:\n%1\nDo you want to browse for it?");
    // The second question names the file just browsed for, not the template first looked for.
    EXPECT_EQ(prompts(), QStringList({question.arg(Path(QStringLiteral("empty/ISO3745_1_3.xlsx"))), question.arg(elsewhere)}));
    ASSERT_EQ(m_dialogs.m_requests.size(), 2);
    // The second browse dialog starts from the file chosen in the first. It opens a file rather
    // than saving one, so it must not ask about overwriting.
    const CFileDialogRequest& r = m_dialogs.m_requests.last();
    EXPECT_EQ(r.m_sTitle, QStringLiteral("Browse for Template File"));
    EXPECT_EQ(r.m_sFileName, elsewhere);
    EXPECT_EQ(r.m_sFilter, QStringLiteral("MS-Excel files (*.xlsx)|*.xlsx|All files (*.*)|*.*|"));
    EXPECT_FALSE(r.m_bOverwritePrompt);
    EXPECT_TRUE(QFileInfo::exists(target));
    // The browsed template stays as it was.
    EXPECT_EQ(QFileInfo(good).size(), QFileInfo(TemplateDir() + QStringLiteral("/ISO3745_1_3.xlsx")).size());
}

TEST_F(ExcelExportTest, CancelledBrowseEndsTheExport)
{
    CVantoraDoc& doc = project(5, 0, -1);
    m_app.m_settings.m_sTemplateDir = Path(QStringLiteral("empty"));
    // No file is queued for the browse dialog, so it returns as cancelled. The single message
    // checked below shows that the question is not put again after that.
    m_prompt->QueueAnswer(IDYES); // browse, then cancel the dialog
    CExcelExport exporter;
    EXPECT_FALSE(exporter.Export(&doc, Path(QStringLiteral("result.xlsx")), QString(), 3));
    EXPECT_EQ(prompts().size(), 1);
    EXPECT_TRUE(filesIn(m_dir.path()).isEmpty());
}

// ---- target and save dialog ----------------------------------------------------------

TEST_F(ExcelExportTest, SaveDialogProposesTheProjectNameAndItsCancelWritesNothing)
{
    // The name holds two characters that a file name may not, so the proposal must read "A B
    // 1.xlsx".
    CVantoraDoc& doc = project(1, 0, 1, QStringLiteral("A/B:1"));
    CExcelExport exporter;
    // With no answer queued the save dialog is cancelled, and the export ends there without a
    // message.
    EXPECT_FALSE(exporter.Export(&doc, QString(), QString(), 5));
    ASSERT_EQ(m_dialogs.m_requests.size(), 1);
    const CFileDialogRequest& r = m_dialogs.m_requests.first();
    EXPECT_EQ(r.m_sFileName, QStringLiteral("A B 1.xlsx"));
    EXPECT_EQ(r.m_sDefExt, QStringLiteral("xlsx"));
    EXPECT_EQ(r.m_sTitle, QStringLiteral("Export Results to MS-Excel"));
    EXPECT_EQ(r.m_sFilter, QStringLiteral("MS-Excel files (*.xlsx)|*.xlsx|All files (*.*)|*.*|"));
    EXPECT_TRUE(r.m_bOverwritePrompt);
    EXPECT_TRUE(r.m_bHideReadOnly);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_TRUE(filesIn(m_dir.path()).isEmpty());
}

TEST_F(ExcelExportTest, GivenTargetIsSavedAsXlsxWithoutAQuestion)
{
    CVantoraDoc& doc = project(1, 0, 1);
    // The file in the way has the name the target will get, not the one passed in: "job.xls" is
    // saved as "job.xlsx".
    const QString existing = Path(QStringLiteral("job.xlsx"));
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    CExcelExport exporter;
    // A target passed by the caller is replaced without asking, unlike a name that a user picked
    // in the dialog.
    EXPECT_TRUE(exporter.Export(&doc, Path(QStringLiteral("job.xls")), QString(), 5));
    EXPECT_TRUE(m_dialogs.m_requests.isEmpty());
    EXPECT_TRUE(prompts().isEmpty());
    // The list is compared as a whole, so neither a "job.xls" nor a temporary file may be left
    // over.
    EXPECT_EQ(filesIn(m_dir.path()), QStringList({QStringLiteral("job.xlsx")}));
    EXPECT_GT(QFileInfo(existing).size(), 3); // replaced by the workbook
    const QJsonObject book = sheet(existing, "Results");
    EXPECT_EQ(book.value(QStringLiteral("cells")).toObject().value(QStringLiteral("B58")).toString(),
              QStringLiteral("Vantora Version 2.4.1"));
}

TEST_F(ExcelExportTest, ChosenXlsNameAsksBeforeReplacingTheXlsxFile)
{
    // The dialog returns "pump.xls", which does not exist, so its own overwrite question could not
    // cover "pump.xlsx". The export has to ask before it replaces that file.
    const QString existing = Path(QStringLiteral("pump.xlsx"));
    struct {
        int answer;
        bool saved;
    } const cases[] = {{IDNO, false}, {IDYES, true}};
    for (const auto& c : cases) {
        // Both rounds start from the same three bytes. After No the size is still 3, after Yes it
        // is that of a workbook.
        QFile::remove(existing);
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        m_prompt->Clear();
        m_prompt->QueueAnswer(c.answer);
        m_dialogs.m_save << Path(QStringLiteral("pump.xls"));
        CExcelExport exporter;
        EXPECT_EQ(exporter.Export(&project(1, 0, 1), QString(), QString(), 5), c.saved);
        EXPECT_EQ(prompts(), QStringList({QStringLiteral("The results are saved as\n%1\nThis file already exists. Do you want to replace it?")
                                              .arg(existing)}));
        EXPECT_EQ(QFileInfo(existing).size() > 3, c.saved);
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("pump.xls"))));
    }
}

// ---- failures ------------------------------------------------------------------------

TEST_F(ExcelExportTest, FailuresAreReportedAndWriteNothing)
{
    // Sheet 9 lies beyond the five sheets, and sheet 3 exists but is a chart without cells. The
    // third case gets as far as saving and fails there, because the folder is missing.
    struct {
        const char* what;
        int sheet;
        const char* target;
        QString message;
    } const cases[] = {
        {"sheet beyond the last", 9, "a.xlsx",
         QStringLiteral("The template file has no sheet 9 to take the results:\n%1").arg(TemplateDir() + QStringLiteral("/ISO3744_1_3_Absorption.xlsx"))},
        {"chart sheet", 3, "b.xlsx",
         QStringLiteral("The template file has no sheet 3 to take the results:\n%1").arg(TemplateDir() + QStringLiteral("/ISO3744_1_3_Absorption.xlsx"))},
        {"target folder missing", 5, "missing/c.xlsx",
         QStringLiteral("The following file could not be saved:\n%1").arg(Path(QStringLiteral("missing/c.xlsx")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_prompt->Clear();
        // Opening the result is switched on so that the empty launcher list below proves
        // something: a failed export opens no file.
        m_app.m_settings.m_bLaunchExcel = true;
        CExcelExport exporter;
        EXPECT_FALSE(exporter.Export(&project(1, 0, 1), Path(QString::fromLatin1(c.target)), QString(), c.sheet));
        ASSERT_EQ(m_prompt->Shown().size(), 1);
        // The beginning is compared because the message may go on with the cause of the failure.
        EXPECT_TRUE(m_prompt->Shown().first().m_message.m_sText.startsWith(c.message))
            << m_prompt->Shown().first().m_message.m_sText.toStdString();
        EXPECT_TRUE(m_prompt->Shown().first().m_message.IsError());
        EXPECT_TRUE(filesIn(m_dir.path()).isEmpty());
        EXPECT_TRUE(m_launcher.m_opened.isEmpty());
    }
}

// A workbook that cannot be saved is told with the file and why: each of these asks the
// user for something else.
TEST_F(ExcelExportTest, AFailedSaveNamesTheFileAndItsCause)
{
    vt::test::FaultyFolders places;
    const QString inTheWay = Path(QStringLiteral("in-the-way.xlsx"));
    // The folder has the target's name and is not empty, so it cannot simply be removed or
    // replaced by the new file.
    ASSERT_TRUE(QDir().mkpath(inTheWay + QStringLiteral("/kept")));
    const struct {
        const char* what;
        QString target; // "" where this machine has no such place
        const char* cause;
    } cases[] = {
        {"a folder in the way", inTheWay, "is a folder"},
        {"a read-only file system", places.Mounted() ? places.ReadOnly(QStringLiteral("r.xlsx")) : QString(),
         "Read-only file system"},
        {"a full disk", places.Mounted() ? places.FullDisk(QStringLiteral("f.xlsx")) : QString(), "No space left on device"},
        {"a folder that is a file", places.UnderAFile(QStringLiteral("u.xlsx")), "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty target would bring up the save dialog instead of the fault, so the case is
        // skipped and the skip is printed.
        if (c.target.isEmpty()) {
            std::printf("no tmpfs could be mounted: case \"%s\" not run\n", c.what);
            continue;
        }
        m_prompt->Clear();
        CExcelExport exporter;
        EXPECT_FALSE(exporter.Export(&project(1, 0, 1), c.target, QString(), 5));
        ASSERT_EQ(m_prompt->Shown().size(), 1);
        const QString text = m_prompt->Shown().first().m_message.m_sText;
        EXPECT_TRUE(text.startsWith(QStringLiteral("The following file could not be saved:\n") + c.target))
            << text.toStdString();
        // The cause must come through in the system's own words, whatever their case.
        EXPECT_TRUE(text.contains(QLatin1String(c.cause), Qt::CaseInsensitive)) << text.toStdString();
        // The check is for a file, not for existence, since in the first case a folder of that
        // name is there and has to stay.
        EXPECT_FALSE(QFileInfo(c.target).isFile());
    }
    EXPECT_TRUE(QFileInfo(inTheWay + QStringLiteral("/kept")).isDir());
}

TEST_F(ExcelExportTest, SavedFileIsOpenedOnlyWhenTheSettingsAskForIt)
{
    const QString target = Path(QStringLiteral("open me.xlsx"));
    CExcelExport first;
    // The setting is still off in this first run, so the file is written but not handed to the
    // launcher.
    ASSERT_TRUE(first.Export(&project(1, 0, 1), target, QString(), 5));
    EXPECT_TRUE(m_launcher.m_opened.isEmpty());

    m_app.m_settings.m_bLaunchExcel = true;
    CExcelExport second;
    ASSERT_TRUE(second.Export(&project(1, 0, 1), target, QString(), 5));
    // One entry after two exports shows that the second one alone opened its file, and the blank
    // in the name reaches the launcher unchanged.
    EXPECT_EQ(m_launcher.m_opened, QStringList({target}));

    EXPECT_TRUE(m_prompt->Shown().isEmpty());

    SetFileLauncher(nullptr); // no launcher: the export still succeeds, and says so
    CExcelExport third;
    EXPECT_TRUE(third.Export(&project(1, 0, 1), target, QString(), 5));
    ASSERT_EQ(m_prompt->Shown().size(), 1);
    // The file was saved, so the missing launcher is told as information with the file's name, not
    // as an error.
    EXPECT_EQ(m_prompt->Shown().first().m_message.Icon(), UINT(MB_ICONINFORMATION));
    EXPECT_TRUE(m_prompt->Shown().first().m_message.m_sText.contains(target));
    // The status line is written once for each of the three exports, including the one whose file
    // could not be opened.
    EXPECT_EQ(m_app.m_statusTexts, QStringList(3, QStringLiteral("Results exported to ") + target));
}

// ---- options page --------------------------------------------------------------------

TEST_F(ExcelExportTest, OptionValuesGoBackToTheSettingsAndBrowseReplacesTheFolder)
{
    CAppSettings settings;
    settings.m_sTemplateDir = QStringLiteral("/opt/vantora/Template");
    settings.m_bLaunchExcel = true;
    // The page starts empty and switched off, so the values checked after LoadFrom can only have
    // come from the settings.
    CExportOptionValues page;
    EXPECT_FALSE(page.m_bLaunchExcel);
    EXPECT_TRUE(page.m_sTemplateDir.isEmpty());
    page.LoadFrom(settings);
    EXPECT_EQ(page.m_sTemplateDir, QStringLiteral("/opt/vantora/Template"));
    EXPECT_TRUE(page.m_bLaunchExcel);

    // No folder is queued, so the dialog counts as cancelled: OnBrowse returns false and the
    // folder stays as it was.
    EXPECT_FALSE(page.OnBrowse(&m_dialogs)); // cancelled
    EXPECT_EQ(page.m_sTemplateDir, QStringLiteral("/opt/vantora/Template"));
    EXPECT_EQ(m_dialogs.m_folderTitles, QStringList({QString()}));
    m_dialogs.m_folder << QStringLiteral("/data/templates");
    EXPECT_TRUE(page.OnBrowse(&m_dialogs));
    EXPECT_EQ(page.m_sTemplateDir, QStringLiteral("/data/templates"));

    page.m_bLaunchExcel = false;
    // Browsing and the switch changed the page alone; the settings take both values over here.
    page.StoreTo(settings);
    EXPECT_EQ(settings.m_sTemplateDir, QStringLiteral("/data/templates"));
    EXPECT_FALSE(settings.m_bLaunchExcel);
}

} // namespace
