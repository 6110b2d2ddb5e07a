// Print of an ISO 3744 test report to a PDF file, from the Print command of its view to
// the closed file, header and footer included. Every print starts from a newly written
// graph, as the first print after a recalculation does. Goal: under 200 ms.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/reports/printing/CPrintDestination.h"
// The grids before the view, whose getters need them complete.
#include "analysis/reports/comparison/CMultiplotReportGrid.h"
#include "analysis/reports/testreport/CReportGrid.h"
#include "analysis/reports/testreport/CReportView.h"
#include "analysis/reports/ViewCommands.h"
#include "tests/analysis/model/FakeAppContext.h"
#include "tests/analysis/model/bench/BenchProject.h"

namespace {

class FileDestination : public CPrintDestination {
public:
    bool Choose(QPrinter& printer, bool, int, CPrintRange*, QWidget*) override
    {
        SetUpPdf(printer, m_sPath);
        return true;
    }
    QString m_sPath;
};

void BM_PrintTestReportToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    vt::test::FakeAppContext app;
    app.m_sDataDir = dir.path();
    app.m_settings.m_nPopupWindow = 0;
    app.m_settings.m_PageSetup_Result.m_sHeaderLeft = QStringLiteral("&F");
    app.m_settings.m_PageSetup_Result.m_sHeaderRight = QStringLiteral("&T, &D");
    app.m_settings.m_PageSetup_Result.m_sFooterCenter = QStringLiteral("&V");
    IAppContext* previousApp = SetAppContext(&app);
    FileDestination destination;
    destination.m_sPath = dir.filePath(QStringLiteral("report.pdf"));
    CPrintDestination* previousDestination = SetPrintDestination(&destination);
    {
        std::unique_ptr<CVantoraDoc> doc = vt::bench::Iso3744Project();
        doc->SetTitle(QStringLiteral("Pump"));
        doc->m_ReportInfo.m_sReportTitle = QStringLiteral("Sound power levels according to ISO 3744:2010");
        QWidget frame;
        frame.resize(760, 1100);
        doc->m_nViewId = CVantoraDoc::VIEW_TESTREPORT;
        auto* view = new CReportView; // owned by the frame
        doc->AddView(view);
        view->Create(&frame);
        view->resize(frame.size());
        view->OnInitialUpdate();
        view->SetShowPrintDlg(false);
        for (auto _ : state) {
            state.PauseTiming();
            view->OnUpdate(nullptr, 0, nullptr);
            state.ResumeTiming();
            view->ExecuteCommand(ID_FILE_PRINT);
        }
        state.counters["bytes"] = double(QFileInfo(destination.m_sPath).size());
        delete view;
    }
    SetPrintDestination(previousDestination);
    SetAppContext(previousApp);
}
BENCHMARK(BM_PrintTestReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace
