#pragma once
// The printable form of a comparison project: a sheet of 71 x 68 small cells with the
// title, an editable caption and text (the project's mounting description and its
// text), the legend of the compared curves (a line sample in each curve's colour and
// pattern or thickness, and the measurement's title; at most ten rows) and the
// comparison graph as a picture (six rows shorter for reverberation times). Built on
// the test report control, whose editing, keys and paste it keeps; the form's own
// set-up, fields, legend and copy replace the rest.
#include <QByteArray>
#include <QImage>
#include <QList>

#include "analysis/reports/testreport/CReportGrid.h"

class CPowerDataList;
class CReportGraph;

class CMultiplotReportGrid : public CReportGrid {
    Q_OBJECT
public:
    static constexpr long kSheetRows = 68;
    static constexpr long kBottomRow = 67;
    // Caption (columns 0-7) and text (8-69), rows 3-9.
    static constexpr int kCaptionCol = 0;
    static constexpr int kTextCol = 8;
    static constexpr long kFieldRow = 3;
    static constexpr long kFieldEndRow = 9;
    // Legend row k is row 11 + 2k: picture in columns 4-11, title in 14-65.
    static constexpr int kLegendRows = 10;
    static constexpr long kFirstLegendRow = 11;
    static constexpr int kLegendPicCol = 4;
    static constexpr int kLegendPicEndCol = 11;
    static constexpr int kLegendTitleCol = 14;
    static constexpr int kLegendTitleEndCol = 65;
    // The graph: columns 11-57 from row 32 (levels) or 38 (reverberation) to row 65.
    static constexpr int kPlotCol = 11;
    static constexpr int kPlotEndCol = 57;
    static constexpr long kPlotRow = 32;
    static constexpr long kPlotRowTimes = 38;
    static constexpr long kPlotEndRow = 65;

    explicit CMultiplotReportGrid(QWidget* parent = nullptr);
    ~CMultiplotReportGrid() override;

    static long LegendRow(int k) { return kFirstLegendRow + 2 * k; }
    // Top row of the graph field for the project's graph type.
    long GetPlotRow() const;

    // What the report view does at every refresh: the graph field, the graph drawn for
    // it (its picture file handed to the field), the legend, the fields, a redraw.
    // False when the graph wrote no picture.
    bool RefreshComparison(CReportGraph& graph);

    void OnSetup() override;

    void InitFieldPositions() override;
    void JoinFields() override;
    void SetBorders() override;
    void SetupHeader() override;
    // The band table of the test reports has no place here.
    void FillTable() override {}
    void LoadFields() override;
    void SetEditMode(bool bEdit) override;
    void StoreFields() override;
    int Paste() override;
    bool IsEditableField(int col, long row) const override;
    // The graph picture (graph field current), the selected text (caption or text
    // field) or the legend picture (anywhere else) to the clipboard; 0, or 1 when
    // there was nothing to copy.
    int Copy() override;

    virtual void SetDescription(const QString& sText);
    virtual void SetDescriptionText(const QString& sText);
    virtual QString GetDescription() const;
    virtual QString GetDescriptionText() const;
    // Legend rows from the project's list 127.
    virtual void FillLegend();
    // Clears the graph area and joins the graph field for the graph type; the field's
    // rectangle becomes the graph range.
    virtual void SetGraphFile();
    using CReportGrid::SetGraphFile;
    // The legend as a picture on the clipboard (SVG and image); 0.
    virtual int CreateLegendMetafile();

    // The legend picture: per curve k a line from (0, 20k) to (70, 20k) in its colour,
    // pattern or thickness, its title from x = 100, and a white line at 20n - 10.
    QByteArray LegendPicture() const;
    // Sample k of the legend (0..9), entry 10 the blank sample.
    QImage GetLegendSample(int k) const { return m_aLegend.value(k); }

protected:
    // Leaving a field stores it (the edit did) and recalculates nothing.
    void OnFieldLeft(int, long) override {}

private:
    const CPowerDataList* Curves() const;
    int LineType() const;

    QList<QImage> m_aLegend;
};
