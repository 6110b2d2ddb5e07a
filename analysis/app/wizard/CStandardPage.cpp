/*
 * Shows the first wizard page and moves data between its controls and m_values. Activate writes
 * the values into the controls; a change of standard, filter or band goes to m_values at once, and
 * the controls that depend on it are refilled. The correction list and the checkbox have no signal
 * connected, so they are read when the filter is clicked and in validatePage. Activate has to run
 * before the page is used, because the constructor leaves the band lists empty and no filter
 * button checked.
 */
#include "analysis/app/wizard/CStandardPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "analysis/app/wizard/CNewProjectSheet.h"

namespace {
// Signals are blocked because clearing and refilling a list would otherwise call onLowerChanged or
// onUpperChanged, which refill the other list in turn. Each item carries its band number as data,
// so the handlers read the number and not the label. If nSelected is not among the bands, findData
// gives -1 and the list shows no selection.
void fillList(QComboBox* pList, const QList<int>& bands, BandScale::Code nFilter, int nSelected)
{
    const QSignalBlocker block(pList);
    pList->clear();
    for (int band : bands)
        pList->addItem(CBandRange::Label(band, nFilter), band);
    pList->setCurrentIndex(pList->findData(nSelected));
}
} // namespace

CStandardPage::CStandardPage(QWidget* pParent) : QWizardPage(pParent)
{
    setTitle(QStringLiteral("Standard Setup"));

    auto* standardBox = new QGroupBox(QStringLiteral("Standard"), this);
    m_pStandard = new QComboBox(standardBox);
    m_pStandard->addItems(CStandardPageValues::StandardLines());
    m_pAdd = new QCheckBox(QStringLiteral("Add to projects"), standardBox);
    auto* standardLayout = new QVBoxLayout(standardBox);
    standardLayout->addWidget(m_pStandard);
    standardLayout->addWidget(m_pAdd);

    auto* rangeBox = new QGroupBox(QStringLiteral("Frequency range"), this);
    m_pLower = new QComboBox(rangeBox);
    m_pUpper = new QComboBox(rangeBox);
    auto* rangeLayout = new QGridLayout(rangeBox);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Lower frequency"), rangeBox), 0, 0);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Upper frequency"), rangeBox), 0, 2);
    rangeLayout->addWidget(m_pLower, 1, 0);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Hz"), rangeBox), 1, 1);
    rangeLayout->addWidget(m_pUpper, 1, 2);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Hz"), rangeBox), 1, 3);

    auto* filterBox = new QGroupBox(QStringLiteral("Filter"), this);
    m_pOctave = new QRadioButton(QStringLiteral("1/1 Octave"), filterBox);
    m_pThird = new QRadioButton(QStringLiteral("1/3 Octave"), filterBox);
    auto* filterLayout = new QVBoxLayout(filterBox);
    filterLayout->addWidget(m_pOctave);
    filterLayout->addWidget(m_pThird);

    m_pEnvCorrFrame = new QGroupBox(QStringLiteral("Environmental Correction"), this);
    m_pEnvCorr = new QComboBox(m_pEnvCorrFrame);
    m_pEnvCorr->addItems({QStringLiteral("Reference source"), QStringLiteral("Room absorption"),
                          QStringLiteral("Freefield (K2 = 0)")});
    auto* envLayout = new QVBoxLayout(m_pEnvCorrFrame);
    envLayout->addWidget(m_pEnvCorr);

    auto* layout = new QGridLayout(this);
    layout->addWidget(standardBox, 0, 0, 1, 2);
    layout->addWidget(rangeBox, 1, 0);
    layout->addWidget(filterBox, 1, 1);
    layout->addWidget(m_pEnvCorrFrame, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);

    connect(m_pStandard, &QComboBox::currentIndexChanged, this, &CStandardPage::onStandardChanged);
    // clicked comes from the user, not from setChecked, so Activate can set the buttons without
    // starting onFilterClicked again.
    connect(m_pOctave, &QRadioButton::clicked, this, &CStandardPage::onFilterClicked);
    connect(m_pThird, &QRadioButton::clicked, this, &CStandardPage::onFilterClicked);
    connect(m_pLower, &QComboBox::currentIndexChanged, this, &CStandardPage::onLowerChanged);
    connect(m_pUpper, &QComboBox::currentIndexChanged, this, &CStandardPage::onUpperChanged);
}

void CStandardPage::Activate()
{
    m_values.Activate();
    // Selecting the standard below emits currentIndexChanged; the flag keeps onStandardChanged
    // from taking that for a choice of the user.
    m_bFilling = true;
    fillBands();
    m_pStandard->setCurrentIndex(CStandardPageValues::LineOfStandard(m_values.m_nStandard));
    (m_values.m_range.m_nFilter == BandScale::ThirdOctave ? m_pThird : m_pOctave)->setChecked(true);
    // Tab leads into the filter group at its checked button, not at "1/1 Octave" whichever
    // is checked, where Space would change the filter.
    for (QRadioButton* radio : {m_pOctave, m_pThird})
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    m_pAdd->setChecked(m_values.m_bAddToProjects);
    showEnvCorr();
    m_bFilling = false;
    setFinalPage(m_values.EndsHere()); // the wizard updates its buttons
}

void CStandardPage::fillBands()
{
    const CBandRange& range = m_values.m_range;
    fillList(m_pLower, range.LowerChoices(), range.m_nFilter, range.m_nLower);
    fillList(m_pUpper, range.UpperChoices(), range.m_nFilter, range.m_nUpper);
}

void CStandardPage::showEnvCorr()
{
    const auto choice = CStandardPageValues::EnvCorrLines(m_values.m_nStandard);
    m_pEnvCorrFrame->setVisible(choice.bVisible);
    if (!choice.bVisible)
        return;
    const QSignalBlocker block(m_pEnvCorr);
    m_pEnvCorr->clear();
    m_pEnvCorr->addItems(choice.lines);
    m_pEnvCorr->setCurrentIndex(CStandardPageValues::EnvCorrLineOfChoice(m_values.m_nStandard, m_values.m_nEnvCorrType));
    m_pEnvCorrFrame->setTitle(choice.sTitle);
}

int CStandardPage::nextId() const
{
    // -1 tells QWizard that no page follows, in step with setFinalPage.
    return m_values.EndsHere() ? -1 : CNewProjectSheet::pageSurface;
}

bool CStandardPage::validatePage()
{
    m_values.m_bAddToProjects = m_pAdd->isChecked();
    if (m_values.EndsHere())
        m_values.OnFinish(m_pStandard->currentIndex(), m_pEnvCorr->currentIndex());
    else
        m_values.OnNext(m_pStandard->currentIndex(), m_pEnvCorr->currentIndex());
    return true;
}

void CStandardPage::onStandardChanged(int nLine)
{
    if (m_bFilling)
        return;
    m_values.OnSelectStandard(nLine);
    showEnvCorr();
    setFinalPage(m_values.EndsHere()); // the wizard updates its buttons
}

void CStandardPage::onFilterClicked()
{
    // Activate below writes m_values back into the controls, so an unsaved tick would be lost
    // here. OnSelectFilter stores the correction line for the same reason.
    m_values.m_bAddToProjects = m_pAdd->isChecked();
    m_values.OnSelectFilter(m_pThird->isChecked(), m_pEnvCorr->currentIndex());
    Activate();
}

void CStandardPage::onLowerChanged(int nIndex)
{
    if (m_bFilling || nIndex < 0)
        return;
    // The choices of the upper list come from the range just changed, so that list is refilled;
    // the lower list already shows the user's choice.
    CBandRange& range = m_values.m_range;
    range.SetLower(m_pLower->itemData(nIndex).toInt());
    fillList(m_pUpper, range.UpperChoices(), range.m_nFilter, range.m_nUpper);
}

void CStandardPage::onUpperChanged(int nIndex)
{
    if (m_bFilling || nIndex < 0)
        return;
    CBandRange& range = m_values.m_range;
    range.SetUpper(m_pUpper->itemData(nIndex).toInt());
    fillList(m_pLower, range.LowerChoices(), range.m_nFilter, range.m_nLower);
}
