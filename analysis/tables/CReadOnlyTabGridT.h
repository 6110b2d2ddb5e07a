#pragma once
// A table computed from the project, on either band scale (TBase is CTabGrid or
// COctTabGrid): nothing is typed into it, a heading click selects the column, the
// context menu is the view's, and nothing of the measurement tables applies.
#include <QPoint>
#include <QRect>
#include <QString>

#include "analysis/tables/CGridSelection.h"

class CPowerDataList;
class CUGEdit;
class QWidget;

template <class TBase>
class CReadOnlyTabGridT : public TBase {
public:
    explicit CReadOnlyTabGridT(QWidget* parent = nullptr) : TBase(parent) {}

    void OnTH_LClicked(int, long, int, QRect*, QPoint* point, int) override
    {
        if (point)
            CGridSelection::SelectColumn(*this, *point);
    }
    int OnMenuStart(int, long, int) override { return CGridSelection::ShowParentMenu(*this); }
    int OnEditVerify(int, long, CUGEdit*, unsigned int*) override { return 1; }
    void OnCellChange(int, int, long, long) override {}

    void AddMeasurementColumns(const QString&) override {}
    void FillTable(CPowerDataList*) override {}
    void UpdateMeasurement(int) override {}
    void ShowColumns(int, bool) override {}
    void IncludeMeasurement(int) override {}
};
