/*
 * Gathers the ports of the instruments, booms and multiplexers from three set-ups into one form,
 * and Apply spreads the fields back over the same three. The constructor copies the values out and
 * keeps no reference, so the set-ups stay unchanged until Apply runs. Index 0 of each field array
 * belongs to the members without a suffix and index 1 to those ending in 2. For the instruments
 * Apply also rebuilds the port text, which depends on the port and baud rate just stored.
 */
#include "platform/meastool/gui/CConnectionDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"
#include "platform/meastool/gui/FormFields.h"

CConnectionDlg::CConnectionDlg(const CMeasSetup& setup, const CBoomSetup& boom, const CMuxSetup& mux,
                               QWidget* pParent)
    : QDialog(pParent)
{
    setObjectName(QStringLiteral("CConnectionDlg"));
    setWindowTitle(QStringLiteral("Connection Set-up"));
    auto* layout = new QVBoxLayout(this);
    auto* instruments = new QGroupBox(QStringLiteral("Instruments"));
    auto* form = new QFormLayout(instruments);
    const int coms[2] = {setup.m_Com, setup.m_Com2};
    const int bauds[2] = {setup.m_Baud, setup.m_Baud2};
    for (int c = 0; c < 2; ++c) {
        const QString n = QString::number(c + 1);
        m_pInstrCom[c] = FormFields::Port(QStringLiteral("instrCom") + n, coms[c]);
        m_pInstrBaud[c] = FormFields::Baud(QStringLiteral("instrBaud") + n, bauds[c]);
        form->addRow(QStringLiteral("Channel %1 port:").arg(n), m_pInstrCom[c]);
        form->addRow(QStringLiteral("Channel %1 baud rate:").arg(n), m_pInstrBaud[c]);
    }
    layout->addWidget(instruments);
    auto* devices = new QGroupBox(QStringLiteral("Boom and multiplexer"));
    // Booms and multiplexers share this form. They are added in two loops, so both boom units come
    // first and both multiplexer units after them.
    auto* dform = new QFormLayout(devices);
    const int boomTypes[2] = {boom.m_nType, boom.m_nType2};
    const int boomComs[2] = {boom.m_nCom, boom.m_nCom2};
    const int muxTypes[2] = {mux.m_nType, mux.m_nType2};
    const int muxComs[2] = {mux.m_nCom, mux.m_nCom2};
    for (int u = 0; u < 2; ++u) {
        const QString n = QString::number(u + 1);
        m_pBoomType[u] = FormFields::Choice(QStringLiteral("boomType") + n,
                                            {{CBoomSetup::TYPE_NONE, "None"}, {1, "Rotating boom"}}, boomTypes[u]);
        m_pBoomCom[u] = FormFields::Port(QStringLiteral("boomCom") + n, boomComs[u]);
        dform->addRow(QStringLiteral("Boom of channel %1:").arg(n), m_pBoomType[u]);
        // Only the row gets the wrapped widget; m_pBoomCom still points to the spin box that Apply
        // reads.
        dform->addRow(QStringLiteral("Boom %1 port:").arg(n), FormFields::WithDevicePath(m_pBoomCom[u]));
    }
    for (int u = 0; u < 2; ++u) {
        const QString n = QString::number(u + 1);
        m_pMuxType[u] = FormFields::Choice(QStringLiteral("muxType") + n,
                                           {{CMuxSetup::TYPE_NONE, "None"}, {CMuxSetup::TYPE_DIALOG, "Multiplexer"}},
                                           muxTypes[u]);
        m_pMuxCom[u] = FormFields::Port(QStringLiteral("muxCom") + n, muxComs[u]);
        dform->addRow(QStringLiteral("Multiplexer unit %1:").arg(n), m_pMuxType[u]);
        dform->addRow(QStringLiteral("Multiplexer %1 port:").arg(n), FormFields::WithDevicePath(m_pMuxCom[u]));
    }
    layout->addWidget(devices);
    layout->addWidget(FormFields::OkCancel(this));
}

void CConnectionDlg::Apply(CMeasSetup& setup, CBoomSetup& boom, CMuxSetup& mux) const
{
    // The new ports and baud rates must be stored before the loop below, which reads them back
    // from setup to form the port texts.
    setup.m_Com = m_pInstrCom[0]->value();
    setup.m_Baud = FormFields::Value(m_pInstrBaud[0]);
    setup.m_Com2 = m_pInstrCom[1]->value();
    setup.m_Baud2 = FormFields::Value(m_pInstrBaud[1]);
    for (int ch = 1; ch <= 2; ++ch) {
        // A channel without an instrument takes over its port and baud rate above but keeps its
        // old port text.
        if (!setup.HasInstrument(ch))
            continue;
        // Channels count from 1 here, unlike the field arrays: channel 2 takes m_Com2 and m_Baud2.
        const int com = ch == 1 ? setup.m_Com : setup.m_Com2;
        const int baud = ch == 1 ? setup.m_Baud : setup.m_Baud2;
        setup.SetPortInstrument(CMeasSetup::PortText(setup.GetInstrumentType(ch), com, baud, ch), ch);
    }
    // The form has no fields for the boom's baud rates, mode or turn time, so these keep the
    // values they had in boom.
    boom.m_nType = FormFields::Value(m_pBoomType[0]);
    boom.m_nCom = m_pBoomCom[0]->value();
    boom.m_nType2 = FormFields::Value(m_pBoomType[1]);
    boom.m_nCom2 = m_pBoomCom[1]->value();
    mux.m_nType = FormFields::Value(m_pMuxType[0]);
    mux.m_nCom = m_pMuxCom[0]->value();
    mux.m_nType2 = FormFields::Value(m_pMuxType[1]);
    mux.m_nCom2 = m_pMuxCom[1]->value();
}
