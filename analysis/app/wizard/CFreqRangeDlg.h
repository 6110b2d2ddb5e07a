#pragma once
// The dialog "Frequency Range" of a project: the lower and the upper band of the
// analysis on the project's band scale (filter 0 1/3 octave, any other value octave).
// The lists never offer a reversed range; a range given out of bounds or reversed is
// shown as the whole range of the scale. The caller reads the bands back after OK.
#include <QDialog>

#include "analysis/app/wizard/CBandRange.h"
#include "analysis/model/document/ProjectCodes.h"

class QComboBox;

class CFreqRangeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFreqRangeDlg(QWidget* pParent = nullptr);

    // Fills the lists from the three values; runs once when the dialog is shown.
    void OnInitDialog();
    void accept() override;

    QComboBox* LowerList() const { return m_pLower; }
    QComboBox* UpperList() const { return m_pUpper; }

    int m_nLowerFreq = 20;
    int m_nUpperFreq = 40;
    BandScale::Code m_nFilter = BandScale::ThirdOctave;

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    void fill(QComboBox* pList, const QList<int>& bands, int nSelected);
    void onLowerChanged(int nIndex);
    void onUpperChanged(int nIndex);

    CBandRange m_range;
    QComboBox* m_pLower = nullptr;
    QComboBox* m_pUpper = nullptr;
    bool m_bInitialised = false;
};
