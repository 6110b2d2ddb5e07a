/*
 * Edits the two multiplexer units in one form and writes the fields back only when Apply is
 * called. The constructor gathers the set-up's separately named members into arrays so that one
 * loop can build both groups; index 0 is unit 1 and index 1 is unit 2. Apply undoes that mapping
 * member by member, so a new field has to be added in both places.
 */
#include "platform/meastool/gui/CMuxSetupDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "platform/meastool/CMuxSetup.h"
#include "platform/meastool/gui/FormFields.h"

CMuxSetupDlg::CMuxSetupDlg(const CMuxSetup& mux, QWidget* pParent) : QDialog(pParent)
{
    setObjectName(QStringLiteral("CMuxSetupDlg"));
    setWindowTitle(QStringLiteral("Microphone Multiplexer Set-up"));
    auto* layout = new QVBoxLayout(this);
    const int types[2] = {mux.m_nType, mux.m_nType2};
    const int coms[2] = {mux.m_nCom, mux.m_nCom2};
    const int bauds[2] = {mux.m_nBaud, mux.m_nBaud2};
    const int channels[2] = {mux.m_nChannel1, mux.m_nChannel2};
    for (int u = 0; u < 2; ++u) {
        auto* group = new QGroupBox(QStringLiteral("Unit %1").arg(u + 1));
        auto* form = new QFormLayout(group);
        // The unit number ends each field's name, which keeps the names apart: u = 0 gives type1,
        // com1, baud1 and channel1.
        const QString n = QString::number(u + 1);
        m_pType[u] = FormFields::Choice(QStringLiteral("type") + n,
                                          {{CMuxSetup::TYPE_NONE, "None"}, {CMuxSetup::TYPE_DIALOG, "Multiplexer"}},
                                          types[u]);
        m_pCom[u] = FormFields::Port(QStringLiteral("com") + n, coms[u]);
        m_pBaud[u] = FormFields::Baud(QStringLiteral("baud") + n, bauds[u]);
        m_pChannel[u] = FormFields::Number(QStringLiteral("channel") + n, 1, CMuxSetup::kChannels, channels[u], channels[u]);
        form->addRow(QStringLiteral("Type:"), m_pType[u]);
        form->addRow(QStringLiteral("Port:"), FormFields::WithDevicePath(m_pCom[u]));
        form->addRow(QStringLiteral("Baud rate:"), m_pBaud[u]);
        form->addRow(QStringLiteral("Microphone channel:"), m_pChannel[u]);
        layout->addWidget(group);
    }
    layout->addWidget(FormFields::OkCancel(this));
}

void CMuxSetupDlg::Apply(CMuxSetup& mux) const
{
    // The member names are uneven: type, port and baud rate of unit 1 have no digit, while the
    // channel is numbered for both units.
    mux.m_nType = FormFields::Value(m_pType[0]);
    mux.m_nCom = m_pCom[0]->value();
    mux.m_nBaud = FormFields::Value(m_pBaud[0]);
    mux.m_nChannel1 = m_pChannel[0]->value();
    mux.m_nType2 = FormFields::Value(m_pType[1]);
    mux.m_nCom2 = m_pCom[1]->value();
    mux.m_nBaud2 = FormFields::Value(m_pBaud[1]);
    mux.m_nChannel2 = m_pChannel[1]->value();
}
