#pragma once
// Base of the K1 and K2 tables: read-only grids that rebuild themselves from the
// project on every OnSetup. The project is the document of the view that holds the
// grid (its parent widget, an ITabGridHost). The base holds the rich-text cell type
// of the headings and legends and the fonts, holds the band scale of the rows and
// selects by heading clicks.
#include "analysis/model/document/CReportInfo.h"
#include "platform/grid/CQelMultiFontType.h"
#include "platform/grid/CUGCtrl.h"

struct CAppSettings;
class CVantoraDoc;

class CCorrResultGrid : public CUGCtrl {
public:
    CCorrResultGrid(bool bOctave, QWidget* parent);

    CVantoraDoc* GetDoc() const;

    // Band scale of the rows: octave bands 5..14, else 1/3-octave bands 13..43.
    bool IsOctave() const { return m_bOctave; }
    int BandRow(int band) const;
    int FirstBand() const { return m_bOctave ? 5 : 13; }
    int LastBand() const { return m_bOctave ? 14 : 43; }
    int SumRow() const { return m_nRows - 11; }

    // Shows the band rows lower..upper and hides the others; -1 and no change when a
    // band lies outside the scale or lower is above upper.
    virtual int ShowBandRange(int lower, int upper) { return ShowBands(lower, upper); }

    void OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    void OnSH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    void OnCB_LClicked(int updn, QRect* rect, QPoint* point, int processed) override;
    int OnMenuStart(int col, long row, int section) override;

    CQelMultiFontType m_MultiFont;
    int m_nMultiFontIdx = 0;
    int m_nRows = 0;
    // The project's report information as the last OnSetup took it.
    CReportInfo m_ReportInfo{true};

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
    // The band frequencies down column 0 and sumText in the Sum A row.
    void WriteFrequencies(const QString& sumText);
    // Shows the band rows lower..upper and hides the others; -1 and no change when a
    // band lies outside the scale or lower is above upper.
    int ShowBands(int lower, int upper);
    // The project's report information into m_ReportInfo (the defaults without project).
    void LoadReportInfo();
    // The end of every OnSetup: headings, lines and legend, the project's band range
    // and the closing row.
    void FinishSetup();
    virtual void WriteHeadings() = 0;
    virtual void DrawLines() = 0;
    virtual void WriteLegend() = 0;

    bool m_bOctave;

    int m_nFontDefault = -1; // Arial 15/400
    int m_nFontLabel = -1;   // Arial 15/500, frequencies
    int m_nFontHeading = -1; // Arial 16/600, rows 0 and 1
};
