// What the assembled program tells its user where nothing would show otherwise: where an
// export went and that no program opened it.
#include "tests/analysis/app/ProgramFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include "analysis/model/CExcelExport.h"

namespace vt::programtest {
namespace {

using vt::doctest::levelSet;

// File > Export writes the workbook and says where in the status bar; with "Launch Excel"
// on and no program to open it, an information box names the file.
TEST_F(ProgramTest, ExportSaysWhereTheWorkbookWentAndWhenNoProgramOpensIt)
{
    CVantoraDoc& doc = newProject();
    doc.m_ReportInfo.m_sTemplate = CExcelExport::TemplateName(1, 0, 1) + QLatin1Char('x'); // as File > New names it
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 80.0), false);
    open(doc, CVantoraDoc::VIEW_RESULT);
    const QString shown = QDir::toNativeSeparators(Path(QStringLiteral("Pump.xlsx")));

    struct {
        const char* what;
        bool bLaunch;
        bool bOpens;
        int nOpened;
        int nBoxes;
    } const cases[] = {
        {"launch off", false, true, 0, 0},
        {"a program opens it", true, true, 1, 0},
        {"no program for the file", true, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Path(QStringLiteral("Pump.xlsx")));
        m_prompt->Clear();
        m_fileLauncher.m_opened.clear();
        m_fileLauncher.m_bOpens = c.bOpens;
        frame().statusBar()->clearMessage();
        app().m_Settings.m_bLaunchExcel = c.bLaunch;
        m_dialogs.m_answers << Path(QStringLiteral("Pump.xlsx"));
        ASSERT_TRUE(run(ID_FILE_EXPORT));

        EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("Pump.xlsx"))));
        EXPECT_EQ(frame().statusBar()->currentMessage(), QStringLiteral("Results exported to ") + shown);
        EXPECT_EQ(m_fileLauncher.m_opened.size(), c.nOpened);
        ASSERT_EQ(m_prompt->Shown().size(), c.nBoxes) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
        if (c.nBoxes == 1) {
            const CPromptMessage& box = m_prompt->Shown().first().m_message;
            EXPECT_TRUE(box.m_sText.contains(shown)) << box.m_sText.toStdString();
            EXPECT_EQ(box.m_nType & MB_ICONMASK, UINT(MB_ICONINFORMATION));
            EXPECT_FALSE(box.IsError()) << "a job does not fail on it";
        }
    }
}

} // namespace
} // namespace vt::programtest
