#pragma once
// The curve table of the comparison graph set-up: for each of the ten curves a line
// sample (its pattern or thickness, by the line type) and a colour field, both changed
// with spin buttons, and the curve's title. Row 0 holds the headings, curve k row 2k+1;
// the even rows between are thin spacers.
#include <QString>

#include <array>

#include "analysis/reports/comparison/CMultiplotSpinType.h"
#include "platform/grid/CUGCtrl.h"

class CMultiplotSetupGrid : public CUGCtrl {
    Q_OBJECT
public:
    static constexpr int kCurves = 10;
    static constexpr int kLineCol = 0;
    static constexpr int kColorCol = 2;
    static constexpr int kTitleCol = 4;
    // Param of a line sample cell: its kind (0 thickness, 1 pattern) + 1.
    static constexpr long kParamThickness = 1;
    static constexpr long kParamPattern = 2;

    explicit CMultiplotSetupGrid(QWidget* parent = nullptr);

    static long CurveRow(int k) { return 2 * k + 1; }

    // Grid notifications.
    void OnSetup() override;
    void OnLClicked(int col, long row, int updn, QRect* rect, QPoint* point, int processed) override;
    // The spin buttons: msg kSpinUp or kSpinDown on a colour or line cell. Returns TRUE.
    virtual int OnCellTypeNotify(long nId, int col, long row, long msg, long param);

    // Every curve row from the arrays.
    void LoadSettings();
    // Column 0 again from the array of the line type (after a line-type change).
    virtual void ShowLineSettings();
    // The curve settings back from the cells into the arrays.
    virtual void StoreSettings();

    int m_nMultiplotLineType = 1;
    std::array<int, kCurves> m_aLineColor{};
    std::array<int, kCurves> m_aLineStyle{};
    std::array<int, kCurves> m_aLineSize{};
    std::array<QString, kCurves> m_aLineTitle;

private:
    void SetLineCell(int k, int nIndex);
    const std::array<int, kCurves>& LineArray() const;

    CMultiplotSpinType m_spin;
    int m_nSpinType = 0;
    int m_nFontHeading = -1;
};
