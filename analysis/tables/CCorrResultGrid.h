#pragma once
// Base of the K1 and K2 tables: read-only grids that rebuild themselves from the
// project on every OnSetup. The project is the document of the view that holds the
// grid (its parent widget, an ITabGridHost). The base holds the rich-text cell type
// of the headings and legends and the fonts, and selects by heading clicks.
#include "platform/grid/CQelMultiFontType.h"
#include "platform/grid/CUGCtrl.h"

struct CAppSettings;
class CVantoraDoc;

class CCorrResultGrid : public CUGCtrl {
public:
    explicit CCorrResultGrid(QWidget* parent = nullptr);

    CVantoraDoc* GetDoc() const;

    void OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    void OnSH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    void OnCB_LClicked(int updn, QRect* rect, QPoint* point, int processed) override;
    int OnMenuStart(int col, long row, int section) override;

    CQelMultiFontType m_MultiFont;
    int m_nMultiFontIdx = 0;
    int m_nRows = 0;

protected:
    // The application settings; the defaults of a first start without a context.
    static const CAppSettings& Settings();

    // Grid default read-only with one decimal, default font, the kit switches and the
    // print options of the result sheets; registers the rich-text type.
    void SetupGrid();
    // Text in the rich-text cell type.
    void SetMarkup(int col, long row, const QString& text);
    // Heading cell: text, heading font, centred both ways.
    void SetHeading(int col, long row, const QString& text);

    int m_nFontDefault = -1; // Arial 15/400
    int m_nFontLabel = -1;   // Arial 15/500, frequencies
    int m_nFontHeading = -1; // Arial 16/600, rows 0 and 1
};
