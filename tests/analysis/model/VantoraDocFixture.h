#pragma once
// Fakes of the application, the workspace tree and the windows for the project
// document's tests, and builders of data sets.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QList>
#include <QMap>

#include <functional>
#include <memory>
#include <vector>

#include "tests/analysis/model/FakeAppContext.h"
#include "analysis/model/document/CMultiplotSetupValues.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/document/IViewRegistry.h"
#include "analysis/model/document/IViewWindow.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"
#include "platform/framework/docview/CView.h"

namespace vt::doctest {

using FakeApp = vt::test::FakeAppContext;

// Node handles are fake addresses; the tree only records what it was asked.
class FakeTree : public IWorkspaceTree {
public:
    struct Call {
        QString what; // "insert", "batch of <n>", "batch", "remove", "text"
        HTREEITEM node;
        int listId;
        POSITION pos;
        QString text;
    };

    static HTREEITEM node(int id) { return reinterpret_cast<HTREEITEM>(quintptr(id) * 16); }

    void AddProject(CVantoraDoc* pDoc) override
    {
        ++m_nAddProject;
        pDoc->m_hProjectItem = node(1);
        for (int id = CVantoraDoc::LIST_SURFACE; id <= CVantoraDoc::LIST_MULTIPLOT; ++id)
            *pDoc->GetListItem(id) = m_missing.contains(id) ? nullptr : node(id);
    }
    void InsertMeasurement(HTREEITEM h, int id, POSITION pos, const QString& title) override
    {
        m_calls.append({QStringLiteral("insert"), h, id, pos, title});
    }
    // Each node of a batch as "batch", after a "batch of <n>" that counts them.
    void InsertMeasurements(HTREEITEM h, int id, const QList<Measurement>& measurements) override
    {
        m_calls.append({QStringLiteral("batch of %1").arg(measurements.size()), h, id, 0, {}});
        for (const Measurement& m : measurements)
            m_calls.append({QStringLiteral("batch"), h, id, m.pos, m.sTitle});
    }
    void RemoveMeasurement(HTREEITEM h, POSITION pos) override
    {
        m_calls.append({QStringLiteral("remove"), h, 0, pos, {}});
    }
    void SetMeasurementText(HTREEITEM h, POSITION pos, const QString& text) override
    {
        m_calls.append({QStringLiteral("text"), h, 0, pos, text});
    }

    QList<int> m_missing; // lists whose node the branch does not show
    QList<Call> m_calls;
    int m_nAddProject = 0;
};

// A view of the project that records the hints it hears and the state of its frame.
class FakeView : public CView, public IViewWindow {
public:
    explicit FakeView(UINT id) : m_nId(id) {}
    void OnUpdate(CView*, qintptr lHint, CObject*) override { m_hints.append(int(lHint)); }
    UINT GetControlId() const override { return m_nId; }
    bool IsFrameVisible() const override { return m_bVisible; }
    bool IsFrameMinimized() const override { return m_bMinimized; }
    void BringFrameToTop() override { ++m_nToTop; }
    void RestoreFrame() override { m_bMinimized = false; m_bVisible = true; }
    void HideFrame() override { m_bVisible = false; }
    void ShowFrameMinimized() override { m_bMinimized = true; m_bVisible = true; }

    UINT m_nId;
    QList<int> m_hints;
    bool m_bVisible = true;
    bool m_bMinimized = false;
    int m_nToTop = 0;
};

class FakeViews : public IViewRegistry {
public:
    struct Opened {
        ViewTemplate tmpl;
        UINT viewId;
        bool show;
    };

    bool OpenFrame(CVantoraDoc& doc, ViewTemplate tmpl, bool bShow) override
    {
        m_opened.append({tmpl, doc.m_nViewId, bShow});
        if (!m_bCreate)
            return true;
        auto view = std::make_unique<FakeView>(doc.m_nViewId);
        view->m_bVisible = bShow;
        doc.AddView(view.get());
        m_views.push_back(std::move(view));
        return true;
    }
    bool RunMultiplotSetup(CMultiplotSetupValues& values) override
    {
        m_shown.append(values);
        if (m_bSetupOk && m_edit)
            m_edit(values);
        return m_bSetupOk;
    }
    bool BrowseForFolder(const QString&, QString* pPath) override
    {
        *pPath = QStringLiteral("/tmp/export");
        return true;
    }
    void Beep(int nFrequency, int nDuration) override { m_beeps.append({nFrequency, nDuration}); }

    bool m_bCreate = true;
    bool m_bSetupOk = false;
    std::function<void(CMultiplotSetupValues&)> m_edit;
    QList<Opened> m_opened;
    QList<CMultiplotSetupValues> m_shown;
    QList<QPair<int, int>> m_beeps;
    std::vector<std::unique_ptr<FakeView>> m_views;
};

// Installs the fakes and a scripted prompt, keeps the project counter, and puts
// everything back afterwards.
class DocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prevApp = SetAppContext(&m_app);
        m_prevViews = SetViewRegistry(&m_views);
        m_prompt = std::make_shared<CScriptedPrompt>();
        m_form = std::make_unique<CPromptService::CScopedForm>(m_prompt);
        m_nCounter = CVantoraDoc::GetProjectCounter();
    }
    void TearDown() override
    {
        m_views.m_views.clear(); // before the documents they belong to
        m_docs.clear();
        m_form.reset();
        SetViewRegistry(m_prevViews);
        SetAppContext(m_prevApp);
        CVantoraDoc::SetProjectCounter(m_nCounter);
    }

    // A new project as File > New leaves it: wizard values, heads, tree branch.
    CVantoraDoc& newProject(int nStandard = 1, int nFilter = 0)
    {
        auto doc = std::make_unique<CVantoraDoc>();
        doc->m_ReportInfo.m_nStandard = StandardCode::FromStored(nStandard);
        doc->m_ReportInfo.m_nFilter = BandScale::FromStored(nFilter);
        if (nFilter == 1) {
            doc->m_ReportInfo.m_nLowerFreq = 5;
            doc->m_ReportInfo.m_nUpperFreq = 14;
        }
        doc->m_pTree = &m_tree;
        doc->NewProject();
        m_docs.push_back(std::move(doc));
        return *m_docs.back();
    }

    FakeView& addView(CVantoraDoc& doc, UINT id)
    {
        m_views.m_views.push_back(std::make_unique<FakeView>(id));
        doc.AddView(m_views.m_views.back().get());
        return *m_views.m_views.back();
    }

    FakeApp m_app;
    FakeTree m_tree;
    FakeViews m_views;
    std::shared_ptr<CScriptedPrompt> m_prompt;
    std::vector<std::unique_ptr<CVantoraDoc>> m_docs;

private:
    IAppContext* m_prevApp = nullptr;
    IViewRegistry* m_prevViews = nullptr;
    std::unique_ptr<CPromptService::CScopedForm> m_form;
    DWORD m_nCounter = 0;
};

// A level data set of a measurement mode with the same level in bands 13 to 43
// (octave: 5 to 14), plus per-band overrides.
inline QPowerData levelSet(int nMode, double dLevel, const QMap<int, double>& bands = {}, int nFilter = 0)
{
    QPowerData d(nFilter);
    d.m_MeasSetup.SetMeasurementMode(nMode);
    d.m_MeasSetup.SetActivateChannel(1);
    d.m_MeasSetup.SetDescription(1, 1);
    const int first = nFilter == 0 ? 13 : 5;
    const int last = nFilter == 0 ? 43 : 14;
    for (int b = first; b <= last; ++b)
        d.m_Spectrum.InsertSpecLine(b, bands.value(b, dLevel), 1, QSpectrum::MS_MEASURED);
    d.m_Spectrum.SetTitle(QStringLiteral("M %1").arg(dLevel));
    d.m_Time = QDateTime::fromMSecsSinceEpoch(1700000000000LL + qint64(dLevel * 1000), Qt::UTC);
    return d;
}

// A reverberation data set (mode 3, description 3) with the same time in every band.
inline QPowerData reverbSet(double dSeconds, const QMap<int, double>& bands = {})
{
    QPowerData d;
    d.m_MeasSetup.SetMeasurementMode(CMeasSetup::MODE_REVERB);
    d.m_MeasSetup.SetActivateChannel(1);
    d.m_MeasSetup.SetDescription(3, 1);
    d.m_Spectrum.SetType(QSpectrum::TYPE_REVERB);
    for (int b = 13; b <= 43; ++b)
        d.m_Spectrum.InsertSpecLine(b, bands.value(b, dSeconds), 1, QSpectrum::MS_MEASURED);
    d.m_Spectrum.SetTitle(QStringLiteral("T %1").arg(dSeconds));
    d.m_Time = QDateTime::fromMSecsSinceEpoch(1700000500000LL + qint64(dSeconds * 1000), Qt::UTC);
    return d;
}

} // namespace vt::doctest
