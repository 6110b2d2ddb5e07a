#pragma once
// The view of a comparison project's table (view id 127): it creates and owns the
// comparison table, lays it over its whole area, keeps the frame title, rebuilds the
// table or refreshes its changed columns when the project is recalculated, writes typed
// and pasted values and titles back into list 127 (ITabGridHost) and turns the commands
// of the table into calls on it. The view's frame is its parent widget.
#include <memory>

#include "analysis/reports/CGridView.h"

class CMultiplotTabGrid;
class QMenu;

class CMultiplotTabView : public CGridView {
public:
    // Add Measurement is offered up to this column count (nine measurements).
    static constexpr int kMaxColsForAdd = 11;

    explicit CMultiplotTabView(QWidget* parent = nullptr);
    ~CMultiplotTabView() override;

    const CRuntimeClass* GetRuntimeClass() const override { return &classCMultiplotTabView; }
    static const CRuntimeClass classCMultiplotTabView;
    static CObject* CreateObject();

    // Makes the view a child of its frame and creates the table with the id of the
    // comparison list. -1 without a document; 0 when created.
    int Create(QWidget* pFrame);

    CMultiplotTabGrid* GetGrid() const { return m_pGrid.get(); }

    // CView: hints 0 and 127 only.
    void OnUpdate(CView* pSender, qintptr lHint, CObject* pHint) override;

    // ITabGridHost: list 127; a value gets band status 1 (4 for no value).
    CPowerDataList* GetList() const override;
    void SetMeasValue(int nCol, double dValue, int nBand, bool bManual, bool bRecalc) override;
    void SetMeasTitle(int nCol, const QString& sTitle) override;
    void SetMeasStatus(int nCol, BYTE nStatus) override;

    // Commands.
    void OnAddMeasurement();
    void OnDeleteMeasurement();
    void OnEditPaste();
    void OnEditCopy();

    // Printing: the whole table on one landscape job; the page set-up of the measurement
    // tables, without the legend switch. Multiple Print is not offered here.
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
    void Rebuild(CPowerDataList& list);

    std::unique_ptr<CMultiplotTabGrid> m_pGrid;
};
