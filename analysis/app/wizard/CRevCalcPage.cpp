/*
 * Shows the reverberation choice as three radio buttons and leaves the translation to
 * CRevCalcValues. OnInitDialog has to come first, since OnOK writes nothing before it; after that
 * the choice goes into the buttons on activation and back out on leaving the page or on OK.
 */
#include "analysis/app/wizard/CRevCalcPage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CRevCalcPage::CRevCalcPage(QWidget* pParent) : QWidget(pParent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Reverberation time to read in when a measurement is imported:"), this));
    m_pButtons = new QButtonGroup(this);
    const char* texts[] = {"Secondary (T15/T20)", "Primary (T30)", "AUTO (Primary preferred to secondary)"};
    // The button id is the index in texts, and CRevCalcValues maps these same numbers, so the
    // order of the texts matters.
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(texts[i]), this);
        m_pButtons->addButton(radio, i);
        layout->addWidget(radio);
    }
    auto* note = new QLabel(QStringLiteral("Note: By default (T30) as 'Primary' and (T15/T20) as 'Secondary' except when "
                                           "otherwise defined in the analyser (Qel586, Qel9350)."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
}

void CRevCalcPage::OnInitDialog(int nReverbImport)
{
    m_values.Init(nReverbImport);
    OnSetActive();
}

void CRevCalcPage::OnSetActive()
{
    if (QAbstractButton* button = m_pButtons->button(CRevCalcValues::ButtonOfChoice(m_values.m_nChoice)))
        button->setChecked(true);
}

void CRevCalcPage::OnKillActive() { m_values.OnKillActive(m_pButtons->checkedId()); }

// The checked button is read directly, so OK does not depend on an earlier OnKillActive.
void CRevCalcPage::OnOK(int* pReverbImport) const { m_values.Store(m_pButtons->checkedId(), pReverbImport); }
