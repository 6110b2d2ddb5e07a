#pragma once
// The grid of the correction spectra set-up: one column per user correction spectrum
// (title, channel list, "Init" button, the values of the 1/3-octave bands 50 Hz to
// 10 kHz), the frequencies in column 0. It loads the application's spectra in OnSetup
// and writes them back only in StoreCorrections (the dialog's OK). A value cell shows
// its value with one decimal and holds it with every decimal typed or loaded.
#include <QChar>

#include <array>

#include "analysis/tables/correctionspectra/CCorrButtonType.h"
#include "analysis/tables/correctionspectra/CCorrDropListType.h"
#include "analysis/tables/correctionspectra/CCorrSetupData.h"
#include "platform/grid/CUGCtrl.h"
#include "platform/grid/CUGNoteType.h"

class CInitCorrDlg;
class QMenu;

class CCorrGrid : public CUGCtrl {
public:
    static constexpr int kRows = 28;
    static constexpr int kCols = 12;
    static constexpr int kFirstSpecCol = 1;
    static constexpr int kLastSpecCol = 10;
    static constexpr long kTitleRow = 0;
    static constexpr long kChannelRow = 1;
    static constexpr long kButtonRow = 2;
    static constexpr long kFirstValueRow = 3;
    static constexpr long kLastValueRow = 26;
    static constexpr long kLastRow = kRows - 1; // the closing row, 3 pixels high

    explicit CCorrGrid(QWidget* parent = nullptr);

    static long BandRow(int band) { return band - 14; }

    // Writes the grid into the application's correction data.
    void StoreCorrections();
    // The grid's spectra, and the grid filled from spectra.
    CCorrSetupData GetSetupData() const;
    void SetSetupData(const CCorrSetupData& data);
    // Ends an open edit and writes the current cell back.
    void CommitEdit();
    // The value a band cell holds, as ValueText gives it (empty for none), and a value
    // text given to a band cell, which shows it with one decimal.
    QString HeldText(int col, long row) const;
    void SetValueText(int col, long row, const QString& text);

    // The Init button of a column: opens the Init dialog; on OK its value goes into
    // every band of the column.
    bool OnInitButton(int col, long row, long msg, long param);
    int OnCellTypeNotify(long ID, int col, long row, long msg, long param);
    // The channel list of a column, opened under its cell.
    QMenu* ShowChannelList(int col);

    void OnSetup() override;
    void OnCellChange(int oldcol, int newcol, long oldrow, long newrow) override;
    void OnLClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    void OnDClicked(int col, long row, QRect* rect, QPoint* point, int processed) override;
    void OnTH_LClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    void OnCB_LClicked(int updn, QRect* rect, QPoint* point, int processed) override;
    void OnKeyDown(unsigned int* vcKey, int processed) override;
    void OnCharDown(unsigned int* vcKey, int processed) override;
    int OnEditVerify(int col, long row, CUGEdit* edit, unsigned int* vcKey) override;
    int OnEditFinish(int col, long row, CUGEdit* edit, const QString& string, int cancelFlag) override;
    int OnEditContinue(int oldcol, long oldrow, int* newcol, long* newrow) override;

    QChar m_cDecimal;
    bool m_bEdited = false;
    // The text the last finished edit gave a value cell; read when the cell is written
    // back, which refuses it when it holds no value the cell takes.
    struct TypedText {
        int col = -1;
        long row = -1;
        QString text;
    };
    TypedText m_Typed;
    CUGNoteType m_NoteType;
    CCorrButtonType m_ButtonType;
    CCorrDropListType m_DropListType;
    int m_nNoteIdx = 0;
    int m_nButtonIdx = 0;
    int m_nDropListIdx = 0;

private:
    bool IsSpecCol(int col) const { return col >= kFirstSpecCol && col <= kLastSpecCol; }
    bool IsValueRow(long row) const { return row >= kFirstValueRow && row <= kLastValueRow; }
    void WriteBack(int col, long row);
    void MoveCurrent(int col, long row);
    void SetTitle(int col, const QString& title);
    void ApplyInitValue(int col, const QString& value);
    // Starts an edit of the current cell; a band cell's editor starts from the value it
    // holds, not from the rounded one it shows.
    int startEdit(int key = 0);

    std::array<std::array<QString, CCorrSetupData::kBands>, CCorrSetupData::kSpectra> m_aHeld;
    int m_nFontDefault = -1;
    int m_nFontLabel = -1;
    int m_nFontHeading = -1;
};
