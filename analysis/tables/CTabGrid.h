#pragma once
// The table control under the measurement tables of a project: bands down the rows,
// the list's "Average" in columns 1 to 3 and one column group per measurement to their
// right. The base builds the empty table, shows the project's band range, turns band
// status bits into status characters, moves the current cell by the keys, selects by
// heading clicks and works on whole measurements; what a group holds and how a value
// is edited comes from the subclasses. The table's control id is the id of the list it
// shows (122 to 127) and its parent widget is the view that holds it (ITabGridHost).
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/grid/CUGCtrl.h"
#include "platform/grid/CUGNoteType.h"

class CPowerDataList;
class CUGEdit;
class CValueCellRules;
class CVantoraDoc;
class QPowerData;
class ITabGridHost;
class QSpectrum;

class CTabGrid : public CUGCtrl {
public:
    // The deferred full redraw after scrolling, keyboard moves and drags.
    static constexpr unsigned int REDRAW_TIMER = 1234;
    static constexpr unsigned int REDRAW_DELAY = 50; // ms

    // User values of the editable cells.
    static constexpr long PARAM_VALUE = 4;      // level or reverberation time
    static constexpr long PARAM_CORRECTION = 7; // correction

    // Column kinds of ShowColumns: that column of the first group.
    static constexpr int COL_STATUS = 5;
    static constexpr int COL_AVERAGES = 6;
    static constexpr int COL_CORRECTION = 7;

    // Fixed layout of the 1/3-octave tables.
    static constexpr int FIXED_COLS = 4;   // frequency, average, SD, N
    static constexpr int LAST_ROW = 34;    // separator row under the Sum A row
    static constexpr int LEGEND_ROWS = 21; // rows from the separator row to the end
    static constexpr int LOWEST_BAND = 13; // 20 Hz
    static constexpr int HIGHEST_BAND = 43; // 20 kHz
    // The octave tables (COctTabGrid).
    static constexpr int OCT_LAST_ROW = 13;
    static constexpr int OCT_LOWEST_BAND = 5;   // 31.5 Hz
    static constexpr int OCT_HIGHEST_BAND = 14; // 16 kHz

    // Background of the groups of an excluded measurement.
    static QColor ExcludedColor() { return QColor(220, 220, 220); }

    explicit CTabGrid(QWidget* parent = nullptr);
    ~CTabGrid() override;

    // Band scale of the rows: 0 1/3 octave (bands 13..43), 1 octave (5..14).
    virtual int GetBandFilter() const;
    int GetFirstBand() const;
    int GetLastBand() const;
    // Row of a band, and the band of a row (-1 for a row without band).
    int BandRow(int band) const;
    int RowBand(long row) const;

    // Shows the bands nLower..nUpper (13..43, lower not above upper); -1 and no change
    // otherwise.
    virtual int ShowBandRange(int nLower, int nUpper);
    // "*" for an overload, then "?" for a suspicious value; "H" alone for a manual input.
    virtual QString GetStatusText(const QSpectrum& spectrum, int nBand) const;

    // Whole measurements.
    virtual void AddMeasurement(const QString& title, bool bAddToDocument, bool bCheckDuplicate);
    virtual void DeleteMeasurement();
    virtual void Copy();
    virtual void Paste();
    // Adds copies of the application's copied measurements to the table's list.
    virtual void PasteMeasurements();
    // Builds measurements from a measurement text block; pLines holds its lines and is
    // consumed while reading.
    virtual void InsertTextMeasurements(const QString& text, QStringList* pLines);
    virtual void ShowGraph();
    // "Project<n> - <list name>", the title of the graph.
    QString GetGraphTitle() const;

    // What the subclasses supply. AddMeasurementColumns appends the group of the next
    // measurement at m_nGroups (the caller has set the column count) and counts it.
    virtual void AddMeasurementColumns(const QString& title) = 0;
    // A rebuild adds every group in list order and names the data set of the group it
    // adds: the group needs no walk of the list, and only its own widths are set, as the
    // groups before it already have theirs. nullptr after the rebuild.
    void SetRebuiltGroupData(const QPowerData* data) { m_pRebuiltData = data; }
    virtual void FillTable(CPowerDataList* pList) = 0;
    // Builds and fills every group of the list at once, each group's cells made when the
    // grid first asks for them; false, with nothing done, where the caller adds the
    // groups one by one and fills them (the base).
    virtual bool RebuildGroups(CPowerDataList* pList);
    // Rewrites the averages and the group of list position nPos.
    virtual void UpdateMeasurement(int nPos) = 0;
    // Hides (width 0) or shows one column kind in every group.
    virtual void ShowColumns(int nFirstCol, bool bHide) = 0;
    // Sets the inclusion state (0 included, 1 excluded) of the selected measurements.
    virtual void IncludeMeasurement(int nStatus) = 0;
    // Clears one editable cell for the Delete key; the base has none.
    virtual void ClearCell(int nCol, long nRow, bool bRecalc);
    // The kind of the editable value cell at (col, row); nullptr for any other cell (the
    // base has none).
    virtual const CValueCellRules* ValueCellRules(int col, long row) const;

    // Columns per measurement group: 3 in the reverberation table, else 5.
    virtual int GetGroupWidth() const;
    // First column of the group of list position nListPos (from 1), and back (0 for
    // the fixed columns).
    int GroupColumn(int nListPos) const;
    int ColumnToListPos(int nCol) const;

    // Drops every group column before the view builds the groups again.
    void ClearGroups();
    // m_nLastNavCol becomes the last visible column before the closing column.
    void UpdateLastNavCol();

    // Whether whole groups are selected by their headings and still shown so; when the
    // grid no longer shows them, the group selection ends here.
    bool SyncGroupSelection();
    void EndGroupSelection();

    // Stores a typed value that is still waiting for its cell change.
    void CommitPendingEdit();

    ITabGridHost* GetHost() const;
    CVantoraDoc* GetDoc() const;
    // The project's band range, within the table's bands.
    int GetLowerBand() const;
    int GetUpperBand() const;

    // Grid notifications.
    void OnSetup() override;
    void OnLClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    void OnDClicked(int col, long row, QRect* rect, QPoint* point, int processed) override;
    void OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    void OnSH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    void OnCB_LClicked(int updn, QRect* rect, QPoint* point, int processed) override;
    void OnKeyDown(unsigned int* vcKey, int processed) override;
    void OnCharDown(unsigned int* vcKey, int processed) override;
    int OnEditFinish(int col, long row, CUGEdit* edit, const QString& string, int cancelFlag) override;
    int OnEditContinue(int oldcol, long oldrow, int* newcol, long* newrow) override;
    void OnKillFocus(int section, QWidget* pNewWnd) override;
    void OnHScroll(unsigned int nSBCode, unsigned int nPos, QScrollBar* pScrollBar) override;
    void OnTimer(unsigned int nIDEvent) override;

    CUGNoteType m_noteType;
    int m_nNoteType = 0;       // its index in the grid
    int m_nLastRow = LAST_ROW; // separator row
    int m_nGroups = 0;         // groups built so far
    const QPowerData* m_pRebuiltData = nullptr; // the group a rebuild adds
    QChar m_cDecimal;          // the user's decimal separator
    bool m_bEdited = false;    // a key was typed since the last commit
    QList<int> m_arrChanged;   // list positions the view rewrites on its next update
    QList<int> m_arrSelGroups; // list positions whose whole groups are selected
    bool m_bGroupSel = false;
    int m_nDownCol = 0;
    int m_nLastNavCol = 3;

protected:
    // The list shown and its project; false without either.
    bool GetListAndDoc(CPowerDataList** list, CVantoraDoc** doc) const;
    // Asks the deletion question under its caption: true when the user answers yes.
    static bool ConfirmDeletion(unsigned nQuestion, unsigned nCaption);
    // The selected groups, each once and in order; ends the selection of whole groups.
    QList<int> TakeSelectedGroups();
    // Copies the selected cells' text and returns the groups that were selected: the grid
    // clears its selection, which ends the group selection with it.
    QList<int> CopySelectedGroups();
    // The application's copy list, emptied for the copies; null without copy buffer.
    static CPowerDataList* EmptiedCopyList();
    // The clipboard's text for Paste; false, after a message, when it holds none or more
    // than 1 MB.
    bool ReadPasteText(QString* pText);
    // Pasted values: the lines go down the bands from nFirstBand, the fields of a line
    // (split at tabs) across the columns from nCol, each read by rules as a typed one.
    // The block is refused whole, with a message, when it holds more lines than nRows or
    // more fields than nCols, or a text that is no number; a value outside the limits
    // leaves its cell as it was and is counted in a message. Empty lines after the last
    // value are no rows; an empty field or line before it empties its band, and the bands
    // so emptied are named after the paste, in the same message as the refused values.
    void PasteBlock(QStringList lines, int nCol, int nFirstBand, int nRows, int nCols, const CValueCellRules& rules);
    // "125 Hz", "31.5 Hz", "1.25 kHz": a band of the table's scale as a message names it.
    QString BandName(int band) const;
    // "1 row and 2 columns".
    static QString RowsAndColumns(int nRows, int nCols);

    // Opens the editor on the current cell with a first key and notes the cell and its
    // text, so that a commit can tell whether anything changed.
    void BeginEdit(int key);
    // Whether the last edit changed the text of its cell.
    bool EditChangedText() const;

    // Joins the separator row, the legend block, the closing row and the side-heading
    // block over the columns 0 .. lastCol.
    void JoinLegendRows(int lastCol);
    // Left lines of the first column right of the fixed columns.
    void SetClosingBorders();
    // The first row of the Sum A row and the row of a band.
    int SumRow() const { return m_nLastRow - 1; }

    // Font indexes made at construction.
    int m_nFontDefault = -1; // Arial 15/400
    int m_nFontLabel = -1;   // Arial 15/500, frequency labels
    int m_nFontTitle = -1;   // Arial 16/600, row 0
    int m_nFontHeading = -1; // Arial 15/600, row 1

    // The edit under way or waiting for its commit.
    int m_nEditCol = -1;
    long m_nEditRow = -1;
    QString m_sEditStartText;

    // Whether the graph shows the measurement of the current column alone.
    virtual bool GraphShowsSingle() const;

    // Group helpers of the level and reverberation tables; groupColumn maps a list
    // position to its first column, toListPos a column back.
    using GroupColumnFn = int (*)(int);
    struct GroupLayout {
        GroupColumnFn column;
        GroupColumnFn toListPos;
        int width; // columns per group
    };
    // The optional column kinds the settings show.
    struct ColumnSwitches {
        bool status = true;
        bool averages = true;
        bool correction = true;
    };
    static ColumnSwitches ShownColumnKinds();
    // ShowColumns for the optional kinds as the settings have them; the correction
    // columns only withCorrection.
    void ShowSwitchedColumns(bool withCorrection);
    // A spectrum text, empty where the band has none.
    static QString ShownText(const QString& text);
    // The list element at position k, or nullptr.
    const QPowerData* ListElement(int k) const;
    // The data set of the group just added as group k.
    const QPowerData* AddedGroupData(int k) const { return m_pRebuiltData ? m_pRebuiltData : ListElement(k); }
    // The first group whose widths an added group sets.
    int FirstGroupToSize() const { return m_pRebuiltData ? m_nGroups : 1; }
    // Row 0 of a group's first column, left of the closing column.
    bool IsGroupTitleCell(int col, long row, const GroupLayout& layout) const;
    // Ends the edit bookkeeping; true with the cell and its text when a cell changed.
    bool TakeChangedEdit(int* col, long* row, QString* text);
    // Stores a typed title.
    void StoreTitle(int col, long row, const QString& text);

    // The editing steps of the group tables, by the rules of ValueCellRules. The key
    // filter: every key goes in, in a title as in a value cell.
    int VerifyGroupKey(int col, long row, CUGEdit* edit, unsigned int key);
    // The current cell moved: after typing, the value cell entered shows its text
    // completed and the cell left is committed; leaving the selected groups ends the
    // group selection.
    void ChangeGroupCell(int newcol, long newrow, const GroupLayout& layout);
    // Stores the typed title or value of the cell left; a text its rules refuse is
    // named in a message with the reason, and the cell keeps its value.
    void CommitGroupEdit(const GroupLayout& layout);
    // The Delete key on a title or value cell.
    void ClearGroupCell(int col, long row, bool bRecalc, const GroupLayout& layout);
    // A top-heading click after the base's: selects the group under it.
    void SelectGroupByTopHeading(int col, int updn, const GroupLayout& layout);

    // Building a group: the column count, the headings and the title joins of the next
    // group (the previous last title no longer reaches over the closing column); returns
    // its first column.
    int BeginGroupColumns(const QString& title, const QString* headings, const GroupLayout& layout);
    // Rows 2 .. lastRow of col become writable with the user value param.
    void SetValueCells(int col, long lastRow, long param);
    // The lines of every group column, the last group's title closed on the right; after
    // an added group only the columns from the new one on.
    void SetGroupBorders(GroupColumnFn groupColumn);
    // After a group: the closing column, the legend joins and the navigation limit.
    void FinishGroupColumns();
    // A rebuild of groups 1 .. m_nGroups at once: their columns deferred to the maker,
    // the closing column's lines and what the border pass notes, as SetGroupBorders
    // leaves them after every group.
    void DeferGroupColumns(const GroupLayout& layout);
    // The lines SetGroupBorders leaves on the group from column c, but for the last
    // title's closing line (JoinGroupTitles).
    void SetGroupCellBorders(int c, int width);
    // After a fill: each group's title row and top heading joined over its columns, the
    // last group's joins reaching into the 1-px closing column, its title cell framed.
    void JoinGroupTitles(const GroupLayout& layout);
    // Value (with decimals), status and averages of every band in the columns from c.
    void WriteGroupBands(const QSpectrum& spectrum, int c, int decimals);
    // One column kind: firstCol and every step-th column after it get width; redraws.
    void SetColumnKindWidth(int firstCol, int step, int width);
    // Sets the inclusion state of the selected groups, ends the selection and
    // recalculates the whole project, also when no group is selected.
    void IncludeSelectedGroups(int nStatus, GroupColumnFn groupColumn);
    // Ends the group selection when newcol lies outside every selected group.
    void EndGroupSelectionOutside(int newcol, GroupColumnFn groupColumn, int width);
    // The multiline legend under the separator row.
    void SetLegendRow(const QString& text);
    // The title cell and the row-1 headings of the group at column c.
    void SetGroupHeadings(int c, const QString& title, const QString* headings, int count);
    // Background of the width columns from c by the inclusion state of data.
    void SetGroupBackColor(const QPowerData* data, int c, int width);
    // Averages, SD and N of the list's head element in columns 1 to 3, empty unless the
    // list holds measurements; the head, or nullptr for an empty list.
    const QSpectrum* WriteListAverages(const CPowerDataList& list, int decimals);
    // A top-heading click: col > 1 selects col .. groupLastCol and its whole groups.
    void SelectByTopHeading(int col, int groupLastCol, GroupColumnFn groupColumn);

private:
    // Single values of a paste down the column of the current cell.
    void PasteValues(const QStringList& lines);
    // Whether Paste writes values into the cell: a level, correction or time of a band.
    bool TakesPastedValues(int col, long row) const;
    bool HandleNavigationKey(unsigned int key);
    void ClearSelectedCells();
    void MoveToCell(int col, long row);
    void RestartRedrawTimer();

    // What the last border pass drew: the closing column and the band rows.
    int m_nBorderedTo = 0;
    long m_nBorderedLower = -1;
    long m_nBorderedSum = -1;
};
