/*
 * Edits a spectrum as text: the constructor loads m_values and fills the table from it, and accept
 * reads the table back and lets Apply store the levels. The row number is also the band index, so
 * the table must not be sorted or have rows inserted. The spectrum is held by reference and has to
 * outlive the dialog.
 */
#include "analysis/app/CSpectrumEditDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/framework/CPromptService.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QSpectrum.h"

CSpectrumEditDlg::CSpectrumEditDlg(QSpectrum& spectrum, const QString& sTitle, const QString& sHeading, QWidget* pParent)
    : QDialog(pParent), m_spectrum(spectrum)
{
    setWindowTitle(sTitle);
    m_values.Load(spectrum);
    m_pTable = new QTableWidget(int(m_values.m_texts.size()), 2, this);
    m_pTable->setHorizontalHeaderLabels({QStringLiteral("Hz"), QStringLiteral("dB")});
    m_pTable->verticalHeader()->hide();
    for (int band = 0; band < m_values.m_texts.size(); ++band) {
        auto* label = new QTableWidgetItem(BandTable::Label(band, m_values.m_nFilter));
        // Only the level column can be edited; accept never reads the labels back.
        label->setFlags(label->flags() & ~Qt::ItemIsEditable);
        m_pTable->setItem(band, 0, label);
        m_pTable->setItem(band, 1, new QTableWidgetItem(m_values.m_texts[band]));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSpectrumEditDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSpectrumEditDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(sHeading, this));
    layout->addWidget(m_pTable);
    layout->addWidget(buttons);
}

void CSpectrumEditDlg::accept()
{
    // A cell may have no item, and its level is then taken as empty text.
    for (int band = 0; band < m_values.m_texts.size(); ++band)
        m_values.m_texts[band] = m_pTable->item(band, 1) ? m_pTable->item(band, 1)->text() : QString();
    const int bad = m_values.Apply(m_spectrum);
    // Apply returns the index of a band whose text it could not take, or a negative number on
    // success. For a result of 3 the message names the label of band 3, the cursor goes to row 3,
    // and the early return keeps the dialog open with the typed texts intact.
    if (bad >= 0) {
        AfxMessageBox(QStringLiteral("The level at %1 Hz is no number.").arg(BandTable::Label(bad, m_values.m_nFilter)),
                      MB_OK | MB_ICONEXCLAMATION);
        m_pTable->setCurrentCell(bad, 1);
        return;
    }
    QDialog::accept();
}
