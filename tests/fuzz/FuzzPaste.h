#pragma once
// What the paste targets share: a new project of a standard with measured data sets in
// one list, a workspace tree that gives every list a node, a view that hosts a table
// (offscreen), the message boxes answered, and the clipboard holding the input's text.
#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include <memory>

#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/IWorkspaceTree.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/meastool/QPowerData.h"
#include "tests/analysis/model/FakeAppContext.h"
#include "tests/support/CScriptedPrompt.h"

namespace vt::fuzz {

// Every list of the project has a node, so pasted measurements reach their list.
class PasteTree : public IWorkspaceTree {
public:
    void AddProject(CVantoraDoc* pDoc) override
    {
        pDoc->m_hProjectItem = reinterpret_cast<HTREEITEM>(quintptr(16));
        for (int id = CVantoraDoc::LIST_SURFACE; id <= CVantoraDoc::LIST_MULTIPLOT; ++id)
            *pDoc->GetListItem(id) = reinterpret_cast<HTREEITEM>(quintptr(id) * 16);
    }
    void InsertMeasurement(HTREEITEM, int, POSITION, const QString&) override {}
    void RemoveMeasurement(HTREEITEM, POSITION) override {}
    void SetMeasurementText(HTREEITEM, POSITION, const QString&) override {}
};

// The view of one list, as the table's parent.
class PasteHost : public QWidget, public ITabGridHost {
public:
    PasteHost(CVantoraDoc* pDoc, int nListId) : m_pDoc(pDoc), m_nListId(nListId) { resize(900, 1100); }
    CVantoraDoc* GetDocument() const override { return m_pDoc; }
    CPowerDataList* GetList() const override { return m_pDoc->GetList(m_nListId); }
    void SetMeasValue(int, double, int, bool, bool) override {}
    void SetMeasTitle(int, const QString&) override {}
    void SetMeasStatus(int, BYTE) override {}

private:
    CVantoraDoc* m_pDoc;
    int m_nListId;
};

// The application context, once for the process.
inline void PasteContextOnce()
{
    static vt::test::FakeAppContext app;
    static const bool installed = [] {
        SetAppContext(&app);
        return true;
    }();
    (void)installed;
}

// A measured level data set over bands 13 to 43 for the list.
inline QPowerData PasteMeasured(int nListId, int n)
{
    QPowerData measured;
    static const int kModes[] = {CMeasSetup::MODE_SURFACE, CMeasSetup::MODE_REFSOURCE, CMeasSetup::MODE_SURFACE,
                                 CMeasSetup::MODE_BACKGROUND, CMeasSetup::MODE_WORKSTATION, CMeasSetup::MODE_SURFACE};
    measured.m_MeasSetup.SetMeasurementMode(kModes[(nListId - CVantoraDoc::LIST_SURFACE) % 6]);
    measured.m_MeasSetup.SetActivateChannel(1);
    measured.m_MeasSetup.SetDescription(1, 1);
    for (int b = 13; b <= 43; ++b)
        measured.m_Spectrum.InsertSpecLine(b, 60.0 + n + 0.1 * b, 1, QSpectrum::MS_MEASURED);
    measured.m_Spectrum.SetTitle(QStringLiteral("M %1").arg(n + 1));
    return measured;
}

// A new project of the standard with two measured data sets in the list.
inline void PasteProject(CVantoraDoc& doc, int nStandard, int nListId)
{
    static PasteTree tree;
    doc.m_ReportInfo.m_nStandard = StandardCode::FromStored(nStandard);
    doc.m_pTree = &tree;
    doc.NewProject();
    for (int n = 0; n < 2; ++n) {
        QPowerData measured = PasteMeasured(nListId, n);
        measured.m_Time = QDateTime::fromMSecsSinceEpoch(1700000000000LL + n * 1000, Qt::UTC);
        doc.AddMeasurement(measured, false);
    }
}

// A project of a standard with measured data sets in the surface list, recalculated,
// with the view that holds its form, for the result table and the test report.
struct PasteFormProject {
    explicit PasteFormProject(int nStandard) : host(&doc, CVantoraDoc::LIST_SURFACE)
    {
        PasteProject(doc, nStandard, CVantoraDoc::LIST_SURFACE);
        doc.Recalc(0);
    }
    bool context = (PasteContextOnce(), true);
    CPromptService::CScopedForm answers{std::make_shared<CScriptedPrompt>()};
    CVantoraDoc doc;
    PasteHost host;
};

inline void SetClipboardText(const uint8_t* data, size_t size)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
}

} // namespace vt::fuzz
