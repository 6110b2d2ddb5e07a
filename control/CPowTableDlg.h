#pragma once
// A data set's window: its title, time, equipment lines and, per active channel, its two
// spectra band by band (Leq and maximum for levels, primary and secondary reverberation
// times). Read-only.
#include <QDialog>

class QMeasCtrlData;
class QTableWidget;

class CPowTableDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPowTableDlg(const QMeasCtrlData& data, QWidget* pParent = nullptr);

    QTableWidget* Table() const { return m_pTable; }

private:
    QTableWidget* m_pTable = nullptr;
};
