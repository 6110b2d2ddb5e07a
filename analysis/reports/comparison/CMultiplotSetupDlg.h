#pragma once
// The comparison graph set-up ("Multiplot Setup"): graph type, how the curves are told
// apart, the fixed or automatic scale, the graph and y-axis titles, and the line
// pattern or thickness and colour of each of ten curves. OK hands the choices back to
// the caller (the project stores them); Apply stores them in the project at once,
// without closing and without changing the application's defaults.
#include <QDialog>
#include <QString>

#include <array>

#include "analysis/model/document/CMultiplotSetupValues.h"

class CMultiplotSetupGrid;
class CVantoraDoc;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CMultiplotSetupDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCurves = CMultiplotSetupValues::kCurves;
    // Control ids.
    static constexpr int IDC_LEVEL = 1057;
    static constexpr int IDC_REVERBERATION = 1058;
    static constexpr int IDC_AUTOSCALE = 1060;
    static constexpr int IDC_MAX = 1061;
    static constexpr int IDC_RANGE = 1062;
    static constexpr int IDC_TITLE = 1063;
    static constexpr int IDC_THICKNESS = 1064;
    static constexpr int IDC_PATTERN = 1065;
    static constexpr int IDC_YAXIS = 1012;

    explicit CMultiplotSetupDlg(QWidget* parent = nullptr);
    ~CMultiplotSetupDlg() override;

    // The dialog on values; true on OK with the choices in values.
    static bool Run(CMultiplotSetupValues& values);

    // The values shown, and the ones chosen after OK.
    void SetValues(const CMultiplotSetupValues& values);
    CMultiplotSetupValues GetValues() const;

    // Fills the controls and the curve table from the members.
    void OnInitDialog();
    // Members from the controls (bSave) or the other way round.
    void DoDataExchange(bool bSave);
    void OnOK();
    void OnApply();
    void OnSelchangeMax();
    void OnSelchangeRange();
    void OnAutoscale();
    void OnReverberation();
    void OnLevel();
    void OnThickness();
    void OnPattern();
    void UpdateScaleLists();

    CMultiplotSetupGrid* GetGrid() const { return m_pGrid; }
    QComboBox* GetMaxList() const { return m_pMax; }
    QComboBox* GetRangeList() const { return m_pRange; }
    QCheckBox* GetAutoscale() const { return m_pAutoscale; }
    QLineEdit* GetTitleEdit() const { return m_pTitle; }
    QLineEdit* GetAxisEdit() const { return m_pAxis; }
    QRadioButton* GetRadio(int nId) const;

    CVantoraDoc* m_pDoc = nullptr;
    int m_nMultiplotGraphType = 0;
    int m_nMultiplotLineType = 1;
    bool m_bMultiplotAutoScale = true;
    double m_dMultiplotMax = 70.0;
    double m_dMultiplotRange = 60.0;
    QString m_sGraphTitle;
    QString m_sAxisTitle;
    std::array<int, kCurves> m_aLineColor{};
    std::array<int, kCurves> m_aLineStyle{};
    std::array<int, kCurves> m_aLineSize{};
    std::array<QString, kCurves> m_aLineTitle;

private:
    void BuildControls();
    // Reads the curve table back into the dialog's arrays.
    void StoreGrid();
    // The grid's line array of the current line type from the dialog's.
    void LoadGridLines();
    void ChooseFromList(QComboBox* pList, double* pValue);

    CMultiplotSetupGrid* m_pGrid = nullptr;
    QButtonGroup* m_pGraphType = nullptr;
    QButtonGroup* m_pLineType = nullptr;
    QCheckBox* m_pAutoscale = nullptr;
    QComboBox* m_pMax = nullptr;
    QComboBox* m_pRange = nullptr;
    QLineEdit* m_pTitle = nullptr;
    QLineEdit* m_pAxis = nullptr;
};
