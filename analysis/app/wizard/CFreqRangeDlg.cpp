/*
 * Lets the user pick a band range from two lists that limit each other. The public band fields are
 * copied into m_range once, on first showing; after that each choice changes m_range and refills
 * the opposite list. Only accept writes the bands back, so Cancel leaves the caller's values as
 * they were.
 */
#include "analysis/app/wizard/CFreqRangeDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "platform/framework/gui/CDialogUnits.h"

CFreqRangeDlg::CFreqRangeDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Frequency Range"));
    m_pLower = new QComboBox(this);
    m_pUpper = new QComboBox(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Frequency range to be evaluated:"), this), 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Lower frequency"), this), 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Upper frequency"), this), 1, 2);
    layout->addWidget(m_pLower, 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("Hz"), this), 2, 1);
    layout->addWidget(m_pUpper, 2, 2);
    layout->addWidget(new QLabel(QStringLiteral("Hz"), this), 2, 3);
    layout->addWidget(buttons, 3, 0, 1, 4);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFreqRangeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFreqRangeDlg::reject);
    connect(m_pLower, &QComboBox::currentIndexChanged, this, &CFreqRangeDlg::onLowerChanged);
    connect(m_pUpper, &QComboBox::currentIndexChanged, this, &CFreqRangeDlg::onUpperChanged);
    CDialogUnits::SetSize(*this, 222, 121);
}

// Filling waits until now so that the caller can set the filter and bands after construction.
// Showing the dialog again keeps the earlier choice.
void CFreqRangeDlg::showEvent(QShowEvent* pEvent)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(pEvent);
}

void CFreqRangeDlg::OnInitDialog()
{
    m_bInitialised = true;
    m_range.m_nFilter = BandScale::ScaleOf(m_nFilter);
    m_range.m_nLower = m_nLowerFreq;
    m_range.m_nUpper = m_nUpperFreq;
    m_range.Normalise(CBandRange::FirstBand(m_range.m_nFilter), CBandRange::LastBand(m_range.m_nFilter));
    fill(m_pLower, m_range.LowerChoices(), m_range.m_nLower);
    fill(m_pUpper, m_range.UpperChoices(), m_range.m_nUpper);
}

void CFreqRangeDlg::fill(QComboBox* pList, const QList<int>& bands, int nSelected)
{
    // Clearing and selecting would emit currentIndexChanged and run the change handlers in the
    // middle of the refill.
    const QSignalBlocker block(pList);
    pList->clear();
    for (int band : bands)
        pList->addItem(CBandRange::Label(band, m_range.m_nFilter), band);
    pList->setCurrentIndex(pList->findData(nSelected));
}

// Raising the lower band from 20 to 25 on the 1/3 octave scale leaves 25 to 43 in the upper list,
// with its selection unchanged.
void CFreqRangeDlg::onLowerChanged(int nIndex)
{
    if (nIndex < 0)
        return;
    m_range.SetLower(m_pLower->itemData(nIndex).toInt());
    fill(m_pUpper, m_range.UpperChoices(), m_range.m_nUpper);
}

void CFreqRangeDlg::onUpperChanged(int nIndex)
{
    if (nIndex < 0)
        return;
    m_range.SetUpper(m_pUpper->itemData(nIndex).toInt());
    fill(m_pLower, m_range.LowerChoices(), m_range.m_nLower);
}

void CFreqRangeDlg::accept()
{
    // When accepted without being shown, the dialog still returns a range that fits the scale.
    if (!m_bInitialised)
        OnInitDialog();
    m_nLowerFreq = m_range.m_nLower;
    m_nUpperFreq = m_range.m_nUpper;
    QDialog::accept();
}
