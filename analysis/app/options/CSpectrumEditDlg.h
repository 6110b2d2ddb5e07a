#pragma once
// The modal editor of one spectrum: a heading and one row per band of a band range of the
// spectrum's scale with its label and level (the whole scale without a range). OK writes
// the changed levels into the spectrum; a level that is no number is refused and the
// editor stays open. Bands outside the range keep their levels.
#include <QDialog>

#include "analysis/app/options/CSpectrumEditValues.h"

class QSpectrum;
class QTableWidget;

class CSpectrumEditDlg : public QDialog {
    Q_OBJECT
public:
    CSpectrumEditDlg(QSpectrum& spectrum, const QString& sTitle, const QString& sHeading, QWidget* pParent = nullptr,
                     int nFirstBand = -1, int nLastBand = -1);

    QTableWidget* Table() const { return m_pTable; }
    // The band of the first row.
    int FirstBand() const { return m_nFirst; }
    // The width a title bar needs for the whole title beside its buttons.
    static int TitleWidth(const QString& sTitle, const QFont& font);
    void accept() override;

private:
    QSpectrum& m_spectrum;
    CSpectrumEditValues m_values;
    QTableWidget* m_pTable = nullptr;
    int m_nFirst = 0;
};
