#pragma once
// Fakes and builders shared by the export and document-command tests: the application
// context, the file dialogs, the launcher, the shell, a recorder of cell writes, and
// projects whose list heads and results are set directly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <vector>

#include "tests/analysis/model/FakeAppContext.h"
#include "analysis/model/export/CExcelExport.h"
#include "analysis/model/export/CExportCellMap.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/appcontext/IFileDialogs.h"
#include "analysis/model/appcontext/IFileLauncher.h"
#include "analysis/model/document/IProjectShell.h"
#include "analysis/model/document/IViewRegistry.h"
#include "platform/framework/docview/CCmdUI.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"
#include "platform/meastool/QPowerData.h"

namespace vt::exporttest {

// The exports print the version as "Vantora Version 2.4.1".
struct FakeApp : vt::test::FakeAppContext {
    FakeApp() { m_sVersion = QStringLiteral("2.4.1"); }
};

// Answers queued per dialog kind; an empty queue cancels.
class FakeDialogs : public IFileDialogs {
public:
    bool GetSaveFileName(const CFileDialogRequest& r, QString* pPath) override { return answer(r, m_save, pPath); }
    bool GetOpenFileName(const CFileDialogRequest& r, QString* pPath) override { return answer(r, m_open, pPath); }
    bool BrowseForFolder(const QString& sTitle, QString* pPath) override
    {
        m_folderTitles << sTitle;
        CFileDialogRequest r;
        return answer(r, m_folder, pPath);
    }

    QStringList m_save, m_open, m_folder;
    QList<CFileDialogRequest> m_requests;
    QStringList m_folderTitles;

private:
    bool answer(const CFileDialogRequest& r, QStringList& queue, QString* pPath)
    {
        m_requests << r;
        if (queue.isEmpty())
            return false;
        *pPath = queue.takeFirst();
        return true;
    }
};

// The project's folder dialog goes through the view registry; it asks the fake dialogs.
class FakeViews : public IViewRegistry {
public:
    explicit FakeViews(IFileDialogs& dialogs) : m_dialogs(dialogs) {}
    bool OpenFrame(CVantoraDoc&, ViewTemplate, bool) override { return false; }
    bool RunMultiplotSetup(CMultiplotSetupValues&) override { return false; }
    bool BrowseForFolder(const QString& sTitle, QString* pPath) override { return m_dialogs.BrowseForFolder(sTitle, pPath); }
    void Beep(int, int) override {}

private:
    IFileDialogs& m_dialogs;
};

class FakeLauncher : public IFileLauncher {
public:
    bool OpenWithAssociatedProgram(const QString& sPath) override
    {
        m_opened << sPath;
        return true;
    }
    QStringList m_opened;
};

class FakeShell : public IProjectShell {
public:
    QList<CVantoraDoc*> GetProjects() const override { return m_projects; }
    void OnFileSave() override { m_calls << QStringLiteral("save"); }
    void OnFileSaveAs() override { m_calls << QStringLiteral("save as"); }
    bool RunFreqRangeDlg(int* pLower, int* pUpper, BandScale::Code nFilter) override
    {
        m_calls << QStringLiteral("range %1 %2 %3").arg(*pLower).arg(*pUpper).arg(StoredOf(nFilter));
        if (!m_bRangeOk)
            return false;
        *pLower = m_nLower;
        *pUpper = m_nUpper;
        return true;
    }
    bool TreeHasFocus() const override { return m_bTreeFocus; }
    bool RouteToTree(UINT nID, int nCode, CCmdUI*) override
    {
        m_calls << QStringLiteral("tree %1 %2").arg(nID).arg(nCode);
        return m_bTreeAnswer;
    }

    QList<CVantoraDoc*> m_projects;
    QStringList m_calls;
    bool m_bRangeOk = false;
    int m_nLower = 0;
    int m_nUpper = 0;
    bool m_bTreeFocus = false;
    bool m_bTreeAnswer = false;
};

// One write of the cell map; a number or a text.
struct CellWrite {
    int row;
    int col;
    QVariant value;
    bool operator==(const CellWrite& o) const { return row == o.row && col == o.col && value == o.value; }
};

inline std::ostream& operator<<(std::ostream& os, const CellWrite& w)
{
    return os << "(" << w.row << ", " << w.col << ", " << w.value.toString().toStdString()
              << (w.value.typeId() == QMetaType::Double ? " num" : " text") << ")";
}

class RecordingCells : public IExportCells {
public:
    void WriteNumber(int nRow, int nColumn, double dValue) override { m_log.append({nRow, nColumn, QVariant(dValue)}); }
    void WriteString(int nRow, int nColumn, const QString& sText) override { m_log.append({nRow, nColumn, QVariant(sText)}); }

    // The writes to one cell, in order.
    QList<QVariant> At(int nRow, int nColumn) const
    {
        QList<QVariant> values;
        for (const CellWrite& w : m_log)
            if (w.row == nRow && w.col == nColumn)
                values << w.value;
        return values;
    }
    // The value that stands in the cell at the end (invalid when never written).
    QVariant Final(int nRow, int nColumn) const
    {
        const QList<QVariant> values = At(nRow, nColumn);
        return values.isEmpty() ? QVariant() : values.last();
    }
    // The writes to the cells of a column range within a row range, in order.
    QList<CellWrite> In(int nFirstRow, int nLastRow, int nFirstCol = 1, int nLastCol = 16) const
    {
        QList<CellWrite> out;
        for (const CellWrite& w : m_log)
            if (w.row >= nFirstRow && w.row <= nLastRow && w.col >= nFirstCol && w.col <= nLastCol)
                out << w;
        return out;
    }

    QList<CellWrite> m_log;
};

// Columns of the sheet.
enum Col { A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P };

inline CellWrite num(int row, int col, double v) { return {row, col, QVariant(v)}; }
inline CellWrite txt(int row, int col, const char* s) { return {row, col, QVariant(QString::fromUtf8(s))}; }

// An "Average" head with the given levels per band.
inline QPowerData head(int nFilter, const QMap<int, double>& bands, int nType = QSpectrum::TYPE_LEVEL)
{
    QPowerData d(nFilter);
    d.m_Spectrum.SetType(nType);
    d.m_Spectrum.SetTitle(QStringLiteral("Average"));
    for (auto it = bands.begin(); it != bands.end(); ++it)
        d.m_Spectrum.InsertSpecLine(it.key(), it.value(), 1, QSpectrum::MS_MEASURED);
    return d;
}

// A spectrum of calculated values with per-band status.
inline QSpectrum spectrum(int nFilter, const QMap<int, double>& bands, const QMap<int, int>& status = {})
{
    QSpectrum s(QSpectrum::TYPE_LEVEL, nFilter);
    for (auto it = bands.begin(); it != bands.end(); ++it)
        s.InsertData(it.key(), it.value());
    for (auto it = status.begin(); it != status.end(); ++it)
        s.SetMeasStatus(it.key(), BYTE(it.value()));
    return s;
}

// A measured data set with levels in bands first..last (level + slope * (b - first)).
inline QPowerData measured(int nFilter, int first, int last, double level, double slope, int nType = QSpectrum::TYPE_LEVEL)
{
    QPowerData d(nFilter);
    d.m_Spectrum.SetType(nType);
    for (int b = first; b <= last; ++b)
        d.m_Spectrum.InsertSpecLine(b, level + slope * (b - first), 1, QSpectrum::MS_MEASURED);
    return d;
}

// Gives a project of ISO 3744 with room absorption (1/3 octave, bands 13 to 43) ten
// source positions on a hemisphere, a background noise that is too high at 1 kHz and a
// reverberation time, and recalculates it.
inline void measureIso3744(CVantoraDoc& doc)
{
    CReportInfo& ri = doc.m_ReportInfo;
    ri.m_nShape = SurfaceShape::Hemisphere1;
    ri.m_dRadius = 2.0;
    ri.m_dVolume = 210.0;
    ri.m_dTemperature = 21.5;
    ri.m_dHumidity = 48.0;
    ri.CalcSurfaceArea();
    for (CPowerDataList* list : {&doc.m_lstSurface, &doc.m_lstRss, &doc.m_lstBackground, &doc.m_lstWorkstation})
        list->AddTail(head(0, {}));
    doc.m_lstReverb.AddTail(head(0, {}, QSpectrum::TYPE_REVERB));
    for (int i = 0; i < 10; ++i)
        doc.m_lstSurface.AddTail(measured(0, 13, 43, 78.0 + 0.4 * i, 0.1));
    QPowerData bgn = measured(0, 13, 43, 58.0, 0.05);
    bgn.m_Spectrum.InsertSpecLine(30, 78.0, 1, QSpectrum::MS_MEASURED); // too high at 1 kHz
    doc.m_lstBackground.AddTail(bgn);
    doc.m_lstReverb.AddTail(measured(0, 13, 43, 1.2, 0.0, QSpectrum::TYPE_REVERB));
    doc.Recalc(CVantoraDoc::HINT_ALL);
}

// Installs the fakes and a scripted prompt, and puts everything back afterwards.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prevApp = SetAppContext(&m_app);
        m_prevDialogs = SetFileDialogs(&m_dialogs);
        m_prevLauncher = SetFileLauncher(&m_launcher);
        m_prevShell = SetProjectShell(&m_shell);
        m_prevViews = SetViewRegistry(&m_views);
        m_prompt = std::make_shared<CScriptedPrompt>();
        m_form = std::make_unique<CPromptService::CScopedForm>(m_prompt);
        m_nCounter = CVantoraDoc::GetProjectCounter();
        ASSERT_TRUE(m_dir.isValid());
        m_app.m_settings.m_sTemplateDir = TemplateDir();
        m_app.m_settings.m_bLaunchExcel = false;
    }
    void TearDown() override
    {
        m_docs.clear();
        m_form.reset();
        SetViewRegistry(m_prevViews);
        SetProjectShell(m_prevShell);
        SetFileLauncher(m_prevLauncher);
        SetFileDialogs(m_prevDialogs);
        SetAppContext(m_prevApp);
        CVantoraDoc::SetProjectCounter(m_nCounter);
    }

    // The templates the build writes.
    static QString TemplateDir() { return QStringLiteral(VT_BINARY_DIR "/templates"); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // A project of a standard with heads in the lists 122 to 126 over bands first..last.
    CVantoraDoc& project(int nStandard, int nFilter, int nEnvCorrType, const QString& sName = QStringLiteral("Pump"))
    {
        auto doc = std::make_unique<CVantoraDoc>();
        CReportInfo& ri = doc->m_ReportInfo;
        ri.m_nStandard = StandardCode::FromStored(nStandard);
        ri.m_nFilter = BandScale::FromStored(nFilter);
        ri.m_nEnvCorrType = EnvCorrMethod::FromStored(nEnvCorrType);
        ri.m_nLowerFreq = nFilter == 1 ? 5 : 13;
        ri.m_nUpperFreq = nFilter == 1 ? 14 : 43;
        // As new projects store it.
        ri.m_sTemplate = CExcelExport::TemplateName(StandardCode::FromStored(nStandard), BandScale::FromStored(nFilter), EnvCorrMethod::FromStored(nEnvCorrType)) + QStringLiteral("x");
        doc->m_sProjectName = sName;
        m_docs.push_back(std::move(doc));
        return *m_docs.back();
    }

    FakeApp m_app;
    FakeDialogs m_dialogs;
    FakeLauncher m_launcher;
    FakeShell m_shell;
    FakeViews m_views{m_dialogs};
    std::shared_ptr<CScriptedPrompt> m_prompt;
    std::vector<std::unique_ptr<CVantoraDoc>> m_docs;
    QTemporaryDir m_dir;

private:
    IAppContext* m_prevApp = nullptr;
    IFileDialogs* m_prevDialogs = nullptr;
    IFileLauncher* m_prevLauncher = nullptr;
    IProjectShell* m_prevShell = nullptr;
    IViewRegistry* m_prevViews = nullptr;
    std::unique_ptr<CPromptService::CScopedForm> m_form;
    DWORD m_nCounter = 0;
};

} // namespace vt::exporttest
