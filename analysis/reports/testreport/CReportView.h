#pragma once
// The view of a project's test report (view id 102): the report form of the project's
// standard, or the comparison report of a comparison project (code 20), with the
// spectrum graph drawn into the form's picture cell. Every update of the project,
// whatever its hint, refreshes the graph, rewrites its picture and refreshes the form.
// The view is the form's parent widget and hands it the project (ITabGridHost); its
// frame is its own parent widget.
#include <QPointer>

#include <memory>

#include "analysis/model/document/ProjectCodes.h"
#include "analysis/reports/CGridView.h"

struct CAppSettings;
class CCmdUI;
class CMultiplotReportGrid;
class CReportGraph;
class CReportGrid;
class QMenu;

class CReportView : public CGridView {
public:
    // The chart lies this far right of and below the form's graph cell, out of sight.
    static constexpr int kChartOffset = 2000;

    explicit CReportView(QWidget* parent = nullptr);
    ~CReportView() override;

    const CRuntimeClass* GetRuntimeClass() const override { return &classCReportView; }
    static const CRuntimeClass classCReportView;
    static CObject* CreateObject();

    // Makes the view a child of its frame, creates the form of the document's standard
    // and the graph. -1 and nothing created without a document; 0 when created, also
    // when the chart could not be made (reported in a message box).
    int Create(QWidget* pFrame);

    // Sets the graph up, then the first update.
    void OnInitialUpdate() override;
    // Every hint: the frame title, the graph and its picture, the form.
    void OnUpdate(CView* pSender, qintptr lHint, CObject* pHint) override;

    // Commands.
    void OnEditCopy();
    void OnEditPaste();
    void OnBgnCorrection();
    void OnShiftedRefCurve();
    void OnExactRating();
    // The context menu at a screen point; (0, 0) is the cursor position.
    void OnContextMenu(QPoint point);
    // The context menu with the commands' states, as it is shown.
    std::unique_ptr<QMenu> BuildContextMenu() override;

    CReportGrid* GetGrid() const { return m_pGrid; }
    // The comparison report, or nullptr for a test report.
    CMultiplotReportGrid* GetComparisonGrid() const;
    CReportGraph* GetGraph() const { return m_pGraph.get(); }
    // Whether the last refresh wrote the graph's picture.
    bool IsGraphWritten() const { return m_bGraphWritten; }

    // The name of the report in the frame title.
    static QString GetReportName(StandardCode::Code nStandard);

    // Printing: the form on one portrait page; the page set-up of the results, without
    // the legend switch.
    void PageSetup() override;

protected:
    std::unique_ptr<CPrintRun> MakePrintRun() override;
    CUGCtrl* ViewGrid() const override;
    // Makes the graph's chart over rect; false when the chart library gives none.
    virtual bool CreateChart(CReportGraph& graph, const QRect& rect);

    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void MapCommands();
    bool IsComparison() const;
    void RefreshGraph(const CVantoraDoc& doc);
    // Flips an application setting, sets its check mark and recalculates every project.
    void ToggleOption(bool CAppSettings::*pSetting, UINT nID);
    void UpdateOptionToggles(CCmdUI* pCmdUI);
    void UpdateEditPaste(CCmdUI* pCmdUI) const;

    // Owned; QPointer, so that a form deleted with the widget tree is never deleted twice.
    QPointer<CReportGrid> m_pGrid;
    std::unique_ptr<CReportGraph> m_pGraph;
    bool m_bGraphWritten = false;
    bool m_bClosing = false;
};
