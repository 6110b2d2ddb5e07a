/*
 * Builds a form from a CBoomSetup and writes the fields back in Apply. The constructor only copies
 * values out of the set-up and keeps no reference to it, so edits reach a set-up only when the
 * caller runs Apply. Both units go through one loop, where index 0 stands for the members without
 * a suffix and index 1 for those ending in 2; Apply has to keep the same pairing.
 */
#include "platform/meastool/gui/CBoomSetupDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/gui/FormFields.h"

CBoomSetupDlg::CBoomSetupDlg(const CBoomSetup& boom, QWidget* pParent) : QDialog(pParent)
{
    setObjectName(QStringLiteral("CBoomSetupDlg"));
    setWindowTitle(QStringLiteral("Microphone Boom Set-up"));
    auto* layout = new QVBoxLayout(this);
    const int types[2] = {boom.m_nType, boom.m_nType2};
    const int coms[2] = {boom.m_nCom, boom.m_nCom2};
    const int bauds[2] = {boom.m_nBaud, boom.m_nBaud2};
    for (int u = 0; u < 2; ++u) {
        auto* group = new QGroupBox(QStringLiteral("Boom of channel %1").arg(u + 1));
        auto* form = new QFormLayout(group);
        // Counts from 1 like the group titles, so the two type fields get the names type1 and
        // type2.
        const QString n = QString::number(u + 1);
        m_pType[u] = FormFields::Choice(QStringLiteral("type") + n,
                                          {{CBoomSetup::TYPE_NONE, "None"}, {1, "Rotating boom"}}, types[u]);
        m_pCom[u] = FormFields::Port(QStringLiteral("com") + n, coms[u]);
        m_pBaud[u] = FormFields::Baud(QStringLiteral("baud") + n, bauds[u]);
        form->addRow(QStringLiteral("Type:"), m_pType[u]);
        // The row shows what WithDevicePath returns, while m_pCom keeps pointing to the spin box
        // itself, which Apply reads.
        form->addRow(QStringLiteral("Port:"), FormFields::WithDevicePath(m_pCom[u]));
        form->addRow(QStringLiteral("Baud rate:"), m_pBaud[u]);
        layout->addWidget(group);
    }
    auto* motion = new QGroupBox(QStringLiteral("Motion"));
    auto* form = new QFormLayout(motion);
    m_pMode = FormFields::Choice(QStringLiteral("mode"),
                                   {{CBoomSetup::MODE_CONTINUOUS, "Continuous rotation"}, {CBoomSetup::MODE_SWING, "Swinging"}},
                                   boom.m_nMode);
    // The spin box holds whole seconds, and Apply stores its value without scaling.
    m_pTurnTime = FormFields::Number(QStringLiteral("turnTime"), 8, 600, boom.m_nTurnTime, boom.m_nTurnTime,
                                     QStringLiteral(" s"));
    form->addRow(QStringLiteral("Mode:"), m_pMode);
    form->addRow(QStringLiteral("Time of one turn:"), m_pTurnTime);
    layout->addWidget(motion);
    layout->addWidget(FormFields::OkCancel(this));
}

// Overwrites the type, port and baud rate of both units, the mode and the turn time, and leaves
// the rest of the set-up as it was.
void CBoomSetupDlg::Apply(CBoomSetup& boom) const
{
    boom.m_nType = FormFields::Value(m_pType[0]);
    boom.m_nCom = m_pCom[0]->value();
    boom.m_nBaud = FormFields::Value(m_pBaud[0]);
    boom.m_nType2 = FormFields::Value(m_pType[1]);
    boom.m_nCom2 = m_pCom[1]->value();
    boom.m_nBaud2 = FormFields::Value(m_pBaud[1]);
    boom.m_nMode = FormFields::Value(m_pMode);
    boom.m_nTurnTime = m_pTurnTime->value();
}
