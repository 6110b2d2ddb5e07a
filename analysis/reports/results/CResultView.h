#pragma once
// The view of one table computed from a project: the result table of the project's
// standard (view id 103) or one of the correction and directivity tables (105 K1,
// 106 K2, 107 DI, 108 K1 of the reference source). The table is chosen once, from the
// project's current view id when the view is created; every update of the project
// rebuilds it, whatever the hint. Wide tables (107, and 105 and 108 with the standard
// codes 4, 5, 7, 8 and 9) get a hidden second table for the legend page of a print.
// The view is the tables' parent widget and hands them the project (ITabGridHost);
// its frame is its own parent widget.
#include <QPointer>

#include <memory>

#include "analysis/model/document/ProjectCodes.h"
#include "analysis/reports/CGridView.h"

struct CAppSettings;
class CCmdUI;
class CResultTabGrid;
class CUGCtrl;
class QMenu;

class CResultView : public CGridView {
public:
    explicit CResultView(QWidget* parent = nullptr);
    ~CResultView() override;

    const CRuntimeClass* GetRuntimeClass() const override { return &classCResultView; }
    static const CRuntimeClass classCResultView;
    static CObject* CreateObject();

    // Makes the view a child of its frame and creates the table (and the legend table
    // of a wide one) for the document's current view id. -1 and nothing created
    // without a document; 0 when created.
    int Create(QWidget* pFrame);

    // Every hint: the frame title and the whole table.
    void OnUpdate(CView* pSender, qintptr lHint, CObject* pHint) override;

    // Commands.
    void OnEditCopy();
    void OnEditPaste();
    void OnBgnCorrection();
    void OnShiftedRefCurve();
    void OnExactRating();
    // Printing: wide tables in column chunks and the legend page, the others on one
    // portrait job; the page set-up of the results.
    void PageSetup() override;
    // The context menu at a screen point; (0, 0) is the cursor position.
    void OnContextMenu(QPoint point);
    // The context menu with the commands' states, as it is shown.
    std::unique_ptr<QMenu> BuildContextMenu() override;

    CUGCtrl* GetGrid() const { return m_pGrid; }
    CUGCtrl* GetLegendGrid() const { return m_pLegendGrid; }
    // The result table, or nullptr when the view shows another table.
    CResultTabGrid* GetResultTable() const;

    // The name of a view id's table in the frame title ("?????" for another id).
    static QString GetTableName(UINT nViewId, StandardCode::Code nStandard);
    static bool IsWideTable(UINT nViewId, StandardCode::Code nStandard);
    // A new table for the view id, standard code and band scale (1 octave).
    static CUGCtrl* CreateTable(UINT nViewId, StandardCode::Code nStandard, BandScale::Code nFilter);
    static CResultTabGrid* CreateResultTable(StandardCode::Code nStandard);

    // State of a print run.
    bool m_bContinue = true;
    bool m_bAllChunks = true;

protected:
    std::unique_ptr<CPrintRun> MakePrintRun() override;
    void AfterPrint(CPrintRun& run) override;
    CUGCtrl* ViewGrid() const override;

    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void MapCommands();
    // Flips an application setting, sets its check mark and recalculates every project.
    void ToggleOption(bool CAppSettings::*pSetting, UINT nID);
    void UpdateOptionToggles();
    void UpdateEditPaste(CCmdUI* pCmdUI) const;

    // Owned; QPointer, so that a table deleted with the widget tree is never deleted twice.
    QPointer<CUGCtrl> m_pGrid;
    QPointer<CUGCtrl> m_pLegendGrid;
};
