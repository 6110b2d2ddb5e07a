#pragma once
// The modal editor of one spectrum: a heading and one row per band of the spectrum's
// scale with its label and level. OK writes the changed levels into the spectrum; a
// level that is no number is refused and the editor stays open.
#include <QDialog>

#include "analysis/app/CSpectrumEditValues.h"

class QSpectrum;
class QTableWidget;

class CSpectrumEditDlg : public QDialog {
    Q_OBJECT
public:
    CSpectrumEditDlg(QSpectrum& spectrum, const QString& sTitle, const QString& sHeading, QWidget* pParent = nullptr);

    QTableWidget* Table() const { return m_pTable; }
    void accept() override;

private:
    QSpectrum& m_spectrum;
    CSpectrumEditValues m_values;
    QTableWidget* m_pTable = nullptr;
};
