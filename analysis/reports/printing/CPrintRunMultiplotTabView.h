#pragma once
// The print run of a comparison table (list 127): the whole table on one landscape job
// under the header and footer of the measurement tables' page set-up; its last column
// and last row are printed 3 pixels wide and high, so that the table is closed on its
// right and bottom, and are 1 pixel again afterwards.
#include "analysis/reports/printing/CPrintRun.h"

class CPrintRunMultiplotTabView : public CPrintRun {
public:
    CPrintRunMultiplotTabView(CUGCtrl& grid, const QString& sWindowTitle, QWidget* pParent);

protected:
    void OnBeginPrinting() override;
    void OnEndPrinting() override;

private:
    void SetEdges(int nSize);
};
