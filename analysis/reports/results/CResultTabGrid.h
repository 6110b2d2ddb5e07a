#pragma once
// The result table: the one-page form that shows a project's calculation in the layout
// of its standard. A sheet of 71 x 62 small cells whose fields are joined ranges: title
// and method, the result line with up to three warning lines beside it, the band table
// with its "Sum A" row, the conditions block, the remarks (the only editable field) and
// the report number. One subclass per standard fills the band table, the result and
// warnings and the conditions block; every refresh rebuilds them from the project.
#include <QString>

#include <memory>
#include <vector>

#include "analysis/reports/CFormGrid.h"

class CResultGaps;
class QSpectrum;

class CResultTabGrid : public CFormGrid {
    Q_OBJECT
public:
    // The band table's corner, right column and the most bands it has room for.
    static constexpr long kBandTop = 9;
    static constexpr int kBandLeft = 2;
    static constexpr int kBandRight = 67;
    static constexpr int kMaxBands = 32;
    // The result line (column 2, row 6) and the warning column.
    static constexpr long kResultRow = 6;
    static constexpr int kResultCol = 2;
    static constexpr int kWarningCol = 27;

    // Markup snippets of the headings and verdicts.
    static const QString kK1;    // K with a lowered 1
    static const QString kK1End; // the same, back in the normal font
    static const QString kK2;
    static const QString kK2End;
    static const QString kLp;
    static const QString kFootnote1; // a raised footnote mark "1"

    explicit CResultTabGrid(QWidget* parent = nullptr);
    ~CResultTabGrid() override;

    // Kit notifications.
    void OnSetup() override;
    void OnKeyDown(unsigned int* vcKey, int processed) override;
    void OnKillFocus(int section, QWidget* pNewWnd) override;
    // An accepted edit of the remarks goes into the project at once, so that a refresh
    // before the table loses the focus keeps it.
    int OnEditFinish(int col, long row, CUGEdit* edit, const QString& string, int cancelFlag) override;

    // The fields, the warning column and the band table of the project's band range.
    void InitFieldPositions() override;
    virtual void JoinFields();
    virtual void SetBorders();
    virtual void SetRemarks(const QString& sText);
    virtual QString GetRemarks() const;
    virtual void FillBandTable() = 0;
    virtual void SetResult() = 0;
    // The remarks from the project, and back into it.
    virtual void LoadFields();
    virtual void StoreFields();
    // The editable field grey while shown, white while printed.
    virtual void SetEditMode(bool bEdit);
    // Title, method, report number and auxiliary text; subclasses add their block.
    virtual void FillConditions();
    // Pastes text into the current cell; 1 when that is no editable field.
    int PasteText(const QString& sText) override;
    // The clipboard text into the current field; 1 when there is none or the field
    // is not editable, else 0.
    virtual int Paste();
    virtual bool IsEditableField(int col, long row) const;

    // The whole form on one page of dc's device, the remarks white while printed.
    // Returns the number of pages laid out (1, or 0 when nothing could be printed).
    int PrintForm(QPainter* dc);

    // m_ReportInfo: every field but the remarks, the report number and the auxiliary
    // text is taken from the copy.

protected:
    // A column field of the band table, columns kBandLeft + first to kBandLeft + last.
    struct BandField {
        int first;
        int last;
        bool join = true;
    };

    // --- the project and the settings ---
    // The spectrum of the first element of a list (the "Average" head), else an empty one.
    QSpectrum HeadSpectrum(int nListId) const;
    // The A-weighted sound power level as the result line and "Sum A" show it.
    QString LevelAText() const;
    QString LevelAText(bool bExact) const;
    // The result line: the label, the value and " dB".
    void SetResultLine(const QString& sValue);
    // What the A-weighted level sums or lacks ("Sum of 20 of the 21 bands", "Missing: room
    // volume") in the result box's row nRow under the result line; empty for a whole result.
    void SetTotalRemark(long nRow = kResultRow + 1);

    // --- cells ---
    // A value rounded to nDecimals (-1: the grid's shortest form); empty without value.
    void SetValueCell(int col, long row, double dValue, int nDecimals, short nAlign = UG_ALIGNRIGHT);
    // A value that is also left empty when it is 0.
    void SetNonZeroCell(int col, long row, double dValue, int nDecimals, short nAlign = UG_ALIGNRIGHT);
    void SetFrequencyCell(int col, long row, int nBand);
    void SetHeading(int col, const QString& sHeading, const QString& sUnit, bool bMarkup);
    // The headings of the band table's first two fields: the frequency and the project's
    // sound power symbol.
    void SetPowerHeadings();
    // Joins label, value and unit of one line of a conditions block.
    void JoinLine(long row, int labelCol, int valueCol, int unitCol, int endCol, short nValueAlign = UG_ALIGNRIGHT,
                  short nUnitAlign = UG_ALIGNLEFT);

    // --- band table ---
    // The bands shown: the copy's range kept on the band scale and to kMaxBands bands;
    // false when the range holds no band.
    bool BandRange(int* pLower, int* pUpper) const;
    // Clears the previous fill, joins and frames the fields of the heading, unit, band
    // and sum rows and joins the footnote row; returns the sum row.
    long BeginBandTable(const std::vector<BandField>& fields);
    // The comparison-method band table of ISO 3743-1 and ISO 3747.
    void FillComparisonBandTable();
    // The fields of the comparison-method forms: the base's, and the three conditions
    // blocks in rows 45 to 49.
    void JoinComparisonFields();
    // The verdict of a band whose K1 (and K1 of the reference source) reached its limit.
    QString K1BandVerdict(int nBand, bool bLWShown, bool bWithRss) const;
    // The band's verdict and what the band lacks ("Missing: reverberation time") in its
    // remarks cell; nothing for a band with neither.
    void SetBandRemark(int col, long row, int nBand, const QString& sVerdict);
    // Whether band b of LW is shown: it has a value and the total was computed.
    bool LWShown(int nBand) const;
    // For each band of BandRange, lowest first: its frequency written into its row, then
    // fill(band, row, LWShown(band)).
    template <class Fill>
    void FillBandRows(Fill fill)
    {
        int lower = 0;
        int upper = 0;
        BandRange(&lower, &upper);
        for (int b = lower; b <= upper; ++b) {
            const long row = m_nBandFirstRow + 2 + (b - lower);
            SetFrequencyCell(m_nBandFirstCol, row, b);
            fill(b, row, LWShown(b));
        }
    }
    // "Sum A" and the A-weighted sound power level in the sum row.
    void SetSumALine(long nSumRow);
    // A level less its K1 while the correction is on and K1 has a value.
    double CorrectedLevel(double dLevel, double dK1) const;

    // --- conditions ---
    // Barometric pressure, temperature and humidity in rows 46 to 48, columns 0, 13, 17.
    void JoinClimateBlock(long firstRow, long lastRow);
    void FillClimateBlock();
    // One line of the middle block (label column 25, value 36, unit 40); the value is
    // left empty when it is 0.
    void SetTestRoomLine(long row, UINT nLabel, double dValue, const QString& sUnit, int nDecimals,
                         short nValueAlign = UG_ALIGNRIGHT);
    // The test room's heading (row 45) and its length, width and height in rows 46 to 48.
    void FillTestRoomLines(int nDecimals, short nValueAlign = UG_ALIGNRIGHT);

    FieldPos m_posTitle;
    FieldPos m_posMethod;
    FieldPos m_posRemarks;
    FieldPos m_posResult;
    FieldPos m_posWarning;
    FieldPos m_posNoOfRep;
    FieldPos m_posAuxField;
    long m_nBandFirstRow = kBandTop;
    int m_nBandFirstCol = kBandLeft;
    long m_nBandLastRow = kBandTop;
    int m_nBandLastCol = kBandRight;

    int m_nNoOfRepFont = -1;

private:
    // What the project's result lacks, taken anew by each fill of the band table.
    std::unique_ptr<CResultGaps> m_pGaps;

    void applyKey(unsigned int* vcKey);
    // Stores the remarks; marks the project modified when they changed.
    void commitRemarks();
};
