/*
 * Shows a range of a spectrum's bands as an editable table. The constructor loads the texts of the
 * whole scale into m_values and puts the chosen bands into rows; accept copies the rows back and
 * lets m_values check and write them. The dialog holds a reference to the caller's spectrum, which
 * has to outlive it.
 */
#include "analysis/app/options/CSpectrumEditDlg.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/framework/prompts/CPromptService.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/QSpectrum.h"

namespace {
constexpr int kTitleBarButtons = 160; // icon, close, maximise and minimise buttons
constexpr int kVisibleRows = 16;
} // namespace

CSpectrumEditDlg::CSpectrumEditDlg(QSpectrum& spectrum, const QString& sTitle, const QString& sHeading, QWidget* pParent,
                                   int nFirstBand, int nLastBand)
    : QDialog(pParent), m_spectrum(spectrum)
{
    setWindowTitle(sTitle);
    m_values.Load(spectrum);
    const int nBands = int(m_values.m_texts.size());
    // The default -1 and -1 end up here, as does a range that is reversed or runs past the scale.
    // With 44 bands, a range of 40 to 50 is replaced by 0 to 43.
    if (nFirstBand < 0 || nLastBand < nFirstBand || nLastBand >= nBands) {
        nFirstBand = 0;
        nLastBand = nBands - 1;
    }
    m_nFirst = nFirstBand;
    m_pTable = new QTableWidget(nLastBand - nFirstBand + 1, 2, this);
    m_pTable->setHorizontalHeaderLabels({QStringLiteral("Hz"), QStringLiteral("dB")});
    m_pTable->verticalHeader()->hide();
    // Row and band differ by m_nFirst: in a range starting at 10, band 12 is in row 2.
    for (int band = nFirstBand; band <= nLastBand; ++band) {
        auto* label = new QTableWidgetItem(BandTable::Label(band, m_values.m_nFilter));
        label->setFlags(label->flags() & ~Qt::ItemIsEditable);
        m_pTable->setItem(band - m_nFirst, 0, label);
        m_pTable->setItem(band - m_nFirst, 1, new QTableWidgetItem(m_values.m_texts[band]));
    }
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    const int rowHeight = m_pTable->verticalHeader()->defaultSectionSize();
    // Room for the header, at most 16 rows and the frame at top and bottom; a longer range
    // scrolls.
    m_pTable->setMinimumHeight(m_pTable->horizontalHeader()->sizeHint().height()
                               + rowHeight * std::min(kVisibleRows, m_pTable->rowCount()) + 2 * m_pTable->frameWidth());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSpectrumEditDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSpectrumEditDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(sHeading, this));
    layout->addWidget(m_pTable);
    layout->addWidget(buttons);
    setMinimumWidth(TitleWidth(sTitle, font()));
}

int CSpectrumEditDlg::TitleWidth(const QString& sTitle, const QFont& font)
{
    QFont bold(font);
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(sTitle) + kTitleBarButtons;
}

void CSpectrumEditDlg::accept()
{
    // Bands outside the range keep their loaded text, which Apply recognises as unchanged. A cell
    // without an item counts as an empty text.
    for (int row = 0; row < m_pTable->rowCount(); ++row)
        m_values.m_texts[m_nFirst + row] = m_pTable->item(row, 1) ? m_pTable->item(row, 1)->text() : QString();
    ValueLimits::TypedValue refused;
    const int bad = m_values.Apply(m_spectrum, &refused);
    if (bad >= 0) {
        const QString name = QStringLiteral("The level at %1 Hz").arg(BandTable::Label(bad, m_values.m_nFilter));
        AfxMessageBox(ValueLimits::FieldRefusal(name, m_values.m_texts[bad].trimmed(), refused, CSpectrumEditValues::Limits()),
                      MB_OK | MB_ICONEXCLAMATION);
        // Marks the refused level; returning without QDialog::accept keeps the editor open with
        // everything typed.
        m_pTable->setCurrentCell(bad - m_nFirst, 1);
        return;
    }
    QDialog::accept();
}
