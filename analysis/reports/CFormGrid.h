#pragma once
// The base of the one-page form sheets (test report, result table): a sheet of 71 x 62
// small cells showing one project, with a copy of its report information, the cell
// writers both forms use and the keys, mouse and menu of a form.
#include <QString>

#include "analysis/model/document/CReportInfo.h"
#include "analysis/reports/CFormGridSupport.h"
#include "platform/grid/CQelMultiFontType.h"
#include "platform/grid/CUGCtrl.h"

struct CAppSettings;
class CCalc;
class CVantoraDoc;

class CFormGrid : public CUGCtrl {
    Q_OBJECT
public:
    // The sheet.
    static constexpr int kNumCols = 71;
    static constexpr long kNumRows = 62;
    static constexpr int kColWidth = 10;
    static constexpr int kRowHeight = 17;
    static constexpr int kEdgeCol = 70;  // 2 pixels wide: the right page frame
    static constexpr long kEdgeRow = 61; // 2 pixels high: the bottom page frame

    explicit CFormGrid(QWidget* parent = nullptr);
    ~CFormGrid() override;

    // The project shown: the one set here, else the document of the view that holds the
    // form (its parent widget, an ITabGridHost).
    CVantoraDoc* GetDocument() const;
    void SetDocument(CVantoraDoc* pDoc) { m_pDoc = pDoc; }

    void OnDClicked(int col, long row, QRect* rect, QPoint* point, int processed) override;
    void OnCharDown(unsigned int* vcKey, int processed) override;
    int OnMenuStart(int col, long row, int section) override;

    // The top-left cells of the fields.
    virtual void InitFieldPositions() = 0;
    virtual void SetCellReadOnly(int col, long row, bool bReadOnly);
    // Writes pasted text into the form from the current cell on.
    virtual int PasteText(const QString& sText) = 0;

    // Copy of the project's report information the form is filled from.
    CReportInfo m_ReportInfo{true};

protected:
    struct FieldPos {
        long row = 0;
        int col = 0;
        bool Is(int c, long r) const { return c == col && r == row; }
    };

    // The project's report information into the copy, the field positions and the sheet
    // of the given size; sets the default font.
    void BeginSetup(const FormGrid::SheetLayout& layout);

    // --- the project and the settings ---
    const CAppSettings& Settings() const;
    bool BgnCorrection() const;
    bool ExactRating() const;
    // The calculation of the project (an empty one without project).
    const CCalc& Calc() const;
    // Sets the project and the application modified.
    void SetProjectModified();

    // The clipboard's text through PasteText; false when the clipboard holds none.
    bool PasteClipboard();

    // --- cells ---
    void SetTextCell(int col, long row, const QString& sText, short nAlign = 0);
    void SetMarkupCell(int col, long row, const QString& sText, short nAlign = 0);

    CQelMultiFontType m_markup;
    int m_nMarkupType = 0;
    int m_nDefFont = -1;
    int m_nTitleFont = -1;

private:
    CVantoraDoc* m_pDoc = nullptr;
};
