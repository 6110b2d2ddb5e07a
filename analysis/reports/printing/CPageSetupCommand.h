#pragma once
// File > Page Setup of a view: the dialog on the view's record; on OK the new margins
// go to the view's table as print options (its legend control keeps its own), and
// margins, texts and, where the view prints a legend, the legend switch go back into
// the record. Cancel changes nothing.
class CUGCtrl;
class QWidget;

class CPageSetupCommand {
public:
    // bOfferLegend: the "Print legend" box is shown; bHandlesLegend: the view reads and
    // stores the legend switch (also while the box is hidden). True on OK.
    static bool Run(CUGCtrl* pGrid, int nRecord, bool bOfferLegend, bool bHandlesLegend, QWidget* pParent);
};
