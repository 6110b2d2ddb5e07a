#pragma once
// The test report: the printable one-page form of a project. A sheet of 71 x 62 small
// cells whose fields are joined ranges: title and method, client and date of test, the
// band table of the sound power level with its marks and footnotes, the graph picture,
// and at the bottom company, report number, date and signature. The per-standard
// subclasses add the object and condition blocks and the result line. The editable
// fields write back into the project's report information (the company into the
// application's settings) and mark the project modified.
#include <QByteArray>
#include <QRect>
#include <QSet>
#include <QString>

#include "analysis/reports/CFormGrid.h"
#include "analysis/reports/testreport/CQelWmfCellType.h"

class CReportGrid : public CFormGrid {
    Q_OBJECT
public:
    static constexpr int kLastCol = 69; // the last column of the fields
    // The band table: heading rows, first band row, the cleared area, the most bands.
    static constexpr long kHeadingRow = 19;
    static constexpr long kFirstBandRow = 22;
    static constexpr long kLastTableRow = 56;
    static constexpr int kTableCol = 2;
    static constexpr int kLevelCol = 9;
    static constexpr int kMarkCol = 14;
    static constexpr int kTableEndCol = 24;
    static constexpr int kMaxThirdBands = 31;
    static constexpr int kMaxOctaveBands = 10;
    // The graph field.
    static constexpr int kGraphCol = 25;
    static constexpr long kGraphRow = 23;
    static constexpr int kGraphEndCol = 69;
    static constexpr long kGraphEndRow = 51;

    static const QColor kEditColor;  // editable fields on screen
    static const QColor kPrintColor; // editable fields while printed

    // The file of the graph picture in the application's data folder.
    static QString GraphFileName() { return QStringLiteral("vantoragraph.svg"); }

    explicit CReportGrid(QWidget* parent = nullptr);
    ~CReportGrid() override;

    // What the view does on every update of the project: LoadFields, the project's
    // report information into the copy, FillTable, SetResult, redraw.
    void Refresh();
    // The picture file of the graph field, read and deleted at its next paint (by
    // default the data folder's GraphFileName()).
    void SetGraphFile(const QString& sPath) { m_picture.SetPath(sPath); }
    // Hands the graph picture (SVG) to the graph field directly, instead of a file.
    void SetGraphPicture(const QByteArray& svg);
    CQelWmfCellType& GetPictureType() { return m_picture; }
    // The whole form on one page of dc's device, editable fields white while printed.
    // Returns the number of pages laid out (1, or 0 when nothing could be printed).
    int PrintForm(QPainter* dc);

    // Kit notifications.
    void OnSetup() override;
    void OnCellChange(int oldcol, int newcol, long oldrow, long newrow) override;
    void OnKeyDown(unsigned int* vcKey, int processed) override;
    int OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey) override;
    int OnEditFinish(int col, long row, CUGEdit* edit, const QString& string, int cancelFlag) override;
    int OnEditContinue(int oldcol, long oldrow, int* newcol, long* newrow) override;
    void OnKillFocus(int section, QWidget* pNewWnd) override;

    void InitFieldPositions() override;
    virtual void JoinFields();
    virtual void SetBorders();
    virtual void SetupHeader();
    virtual void SetClient(const QString& sText);
    virtual void SetTestDate(const QString& sText);
    virtual void SetFirm(const QString& sText);
    virtual void SetNoOfRep(const QString& sText);
    virtual void SetAuxField(const QString& sText);
    virtual void SetDate(const QString& sText);
    virtual void SetSignature(const QString& sText);
    virtual QString GetClient() const;
    virtual QString GetTestDate() const;
    virtual QString GetFirm() const;
    virtual QString GetNoOfRep() const;
    virtual QString GetAuxField() const;
    virtual QString GetDate() const;
    virtual QString GetSignature() const;
    // The band table with its marks and footnotes, rebuilt from the project.
    virtual void FillTable();
    // The editable fields from the project and the application.
    virtual void LoadFields();
    // Editable fields grey on screen (true), white while printed (false).
    virtual void SetEditMode(bool bEdit);
    // The editable fields back into the project and the application.
    virtual void StoreFields();
    // The graph field in pixels of the grid window.
    virtual QRect GetGraphRange() const { return m_rcGraph; }
    // Writes text into the fields from the current cell on (see the source); returns 0.
    int PasteText(const QString& sText) override;
    // The clipboard text into the form: 1 when there is none or the current cell is no
    // editable text field, else 0.
    virtual int Paste();
    virtual bool IsEditableField(int col, long row) const;
    // The graph picture (graph field current) or the selected cells' text to the
    // clipboard; 0, or 1 when there was nothing to copy.
    virtual int Copy();
    // The result line; nothing in the base.
    virtual void SetResult();

    // m_ReportInfo: band range, band scale, title, method and result symbol of the form
    // come from the copy.

protected:
    // --- the project and the settings ---
    CAppSettings* EditSettings() const;
    // The project's report information, else the copy.
    const CReportInfo& ProjectInfo() const;
    CReportInfo* EditProjectInfo();
    // The default report information of new projects, if there is an application.
    CReportInfo* DefaultInfo() const;
    void RecalcProject();
    // Whether an edit or paste changed the field at (col, row) since the current cell
    // last moved.
    bool WasChanged(int col, long row) const;
    // The current cell left the field at (col, row) after it was changed: the report
    // number and the auxiliary text are stored and the project recalculated.
    virtual void OnFieldLeft(int col, long row);

    // --- cells ---
    void SetFieldColor(int col, long row, bool bEdit);
    // The clipboard text into the form, the fields stored and the project modified; 1
    // when the clipboard holds none, else 0.
    int PasteAndStore();
    // The graph picture to the clipboard as SVG and as an image; 1 without picture.
    int CopyPicture();
    // The seven editable fields of the base (top-left cells).
    QList<FieldPos> BaseFields() const;
    // Whether band b's K1 reached its limit (mark 1 of the band table); with HasRssK1
    // also the K1 of the reference sound source.
    bool K1AtLimit(int nBand) const;
    // The reverberation-room and enclosure reports (ISO 3741, 3743-1, 3747) have a K1 of
    // the reference sound source; their band table shows mark 1 alone.
    virtual bool HasRssK1() const { return false; }

    // --- band table ---
    // The bands shown: the copy's range, kept on its band scale and to the rows of the
    // sheet; upper < lower when there is none.
    void BandRange(int* pLower, int* pUpper) const;
    void JoinBandRows(long r0, long rn);
    // The marks of the reports with HasRssK1, written again over bands lower..upper in
    // rows r0..rn.
    void WriteK1Marks(int lower, int upper, long r0, long rn);
    // Marks and footnotes of the bands lower..upper in rows r0..rn that have no level:
    // what each lacks, the texts of the result table.
    void WriteGapMarks(int lower, int upper, long r0, long rn);
    void SetBandBorders(long r0, long rn);
    void SetFrequencyCell(long row, int nBand);

    FieldPos m_posTitle, m_posMethod;
    FieldPos m_posClientLabel, m_posClient, m_posTestDateLabel, m_posTestDate;
    FieldPos m_posHeading, m_posGraph;
    FieldPos m_posFirm, m_posNoOfRep, m_posAuxField, m_posSpacer;
    FieldPos m_posDateLabel, m_posDate, m_posSignatureLabel, m_posSignature, m_posBottom;
    long m_nFirstBandRow = kFirstBandRow;
    long m_nLastBandRow = kFirstBandRow;

    CQelWmfCellType m_picture;
    int m_nPictureType = 0;
    int m_nNormalFont = -1;
    int m_nBoldFont = -1;
    int m_nMarkFont = -1;
    bool m_bEdited = false;
    QRect m_rcGraph;

private:
    void applyKey(unsigned int* vcKey);
    void noteChanged(int col, long row);

    // Fields changed by edits or pastes since the current cell last moved.
    QSet<QPair<int, long>> m_changed;
};
