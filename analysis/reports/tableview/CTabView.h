#pragma once
// The view of one measurement list of a project (122 to 126) as a table. It creates
// and owns the table, lays it over its whole area, keeps the frame title, rebuilds or
// refreshes the table when the project is recalculated and turns the commands of a
// measurement table into calls on the table, the project and the settings. The table
// writes typed values, titles and inclusion states back through it (ITabGridHost).
// The view's frame is its parent widget.
#include <memory>

#include "analysis/reports/CGridView.h"

class CTabGrid;
class QMenu;
struct CAppSettings;

class CTabView : public CGridView {
public:
    explicit CTabView(QWidget* parent = nullptr);
    ~CTabView() override;

    const CRuntimeClass* GetRuntimeClass() const override { return &classCTabView; }
    static const CRuntimeClass classCTabView;
    static CObject* CreateObject();

    // Makes the view a child of its frame and creates the table of the document's
    // current view id and band scale. -1 without a document or for a list that has no
    // table of its own here (the comparison list); 0 when created.
    int Create(QWidget* pFrame);

    CTabGrid* GetGrid() const { return m_pGrid.get(); }
    // The hidden table that prints the legend page, with the print margins it took from
    // the measurement tables' page set-up when the view was made.
    CTabGrid* GetLegendGrid() const { return m_pLegendGrid.get(); }

    // CView.
    void OnUpdate(CView* pSender, qintptr lHint, CObject* pHint) override;

    // ITabGridHost.
    CPowerDataList* GetList() const override;
    void SetMeasValue(int nCol, double dValue, int nBand, bool bManual, bool bRecalc) override;
    void SetMeasTitle(int nCol, const QString& sTitle) override;
    void SetMeasStatus(int nCol, BYTE nStatus) override;

    // The name of a list's table ("Surface data" ...); "?????" for another id.
    static QString GetTableName(UINT nListId);

    // Commands.
    void OnBgnCorrection();
    void OnShiftedRefCurve();
    void OnExactRating();
    void OnAddMeasurement();
    void OnDeleteMeasurement();
    void OnEditPaste();
    void OnEditCopy();
    void OnProperties();
    void OnViewCorrectionColumn();
    void OnViewAveragesColumn();
    void OnViewStatusColumn();
    void OnIncludeMeasurement();
    void OnExcludeMeasurement();

    // Printing: the table in column chunks and the legend page, and the page set-up of
    // the measurement tables.
    void PageSetup() override;

    // The context menu at a screen point; (0, 0) is the cursor position.
    void OnContextMenu(QWidget* pWnd, QPoint point);
    // The context menu with the commands' states, as it is shown.
    std::unique_ptr<QMenu> BuildContextMenu() override;

protected:
    std::unique_ptr<CPrintRun> MakePrintRun() override;
    CUGCtrl* ViewGrid() const override;

private:
    void MapCommands();
    bool IsReverb() const;
    void Rebuild(CPowerDataList* pList);
    // The groups one by one, then filled, for a table that cannot rebuild them at once.
    static void AddGroups(CTabGrid& grid, CPowerDataList& list);
    void ToggleOption(bool CAppSettings::*pSetting, UINT nID);
    void SwitchColumns(int nKind, bool CAppSettings::*pSetting, UINT nID);
    void UpdateOptionToggles(CCmdUI* pCmdUI);
    void UpdateColumnSwitch(CCmdUI* pCmdUI, int nKind);
    // The list position of the group that holds nCol; 0 when it holds none.
    int GroupOf(int nCol) const;

    std::unique_ptr<CTabGrid> m_pGrid;
    std::unique_ptr<CTabGrid> m_pLegendGrid;
};
