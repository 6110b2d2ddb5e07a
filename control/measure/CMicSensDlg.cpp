/*
 * Edits the sensitivities held in the public members, which the caller sets before exec() and can
 * read afterwards. OnSend parses the text, rounds it to one decimal and passes it to the main
 * frame; the member changes only when that returns 0. Whatever the outcome, showValue then writes
 * the member back, so the field and the member agree after a Send. The band arrows work separately
 * and take effect on each click.
 */
#include "control/measure/CMicSensDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

#include "control/instrument/BandTables.h"
#include "control/shell/CMainFrame.h"
#include "platform/framework/gui/CDialogUnits.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CNumberText.h"

namespace mirelda {

CMicSensDlg::CMicSensDlg(CMainFrame& frame, QWidget* pParent) : QDialog(pParent), m_Frame(frame)
{
    setWindowTitle(QStringLiteral("Microphone Sensitivity"));
    auto* grid = new QGridLayout(this);
    m_pChannelA = new QLineEdit(this);
    m_pChannelA->setObjectName(QStringLiteral("channelA"));
    m_pChannelB = new QLineEdit(this);
    m_pChannelB->setObjectName(QStringLiteral("channelB"));
    m_pFrequency = new QLineEdit(this);
    m_pFrequency->setObjectName(QStringLiteral("frequency"));
    m_pFrequency->setReadOnly(true);
    m_pSendA = new QPushButton(QStringLiteral("Send"), this);
    m_pSendB = new QPushButton(QStringLiteral("Send"), this);
    m_pUp = new QToolButton(this);
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown = new QToolButton(this);
    m_pDown->setArrowType(Qt::DownArrow);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    // As the default button, Close also answers Return pressed in an edit field; the typed value
    // is then not sent.
    close->setDefault(true);

    grid->addWidget(new QLabel(QStringLiteral("Channel A"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Frequency"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Channel B"), this), 0, 3);
    grid->addWidget(m_pChannelA, 1, 0);
    grid->addWidget(m_pFrequency, 1, 1);
    auto* arrows = new QVBoxLayout;
    arrows->addWidget(m_pUp);
    arrows->addWidget(m_pDown);
    grid->addLayout(arrows, 1, 2);
    grid->addWidget(m_pChannelB, 1, 3);
    grid->addWidget(m_pSendA, 2, 0);
    grid->addWidget(close, 2, 1);
    grid->addWidget(m_pSendB, 2, 3);

    connect(m_pUp, &QToolButton::clicked, this, [this] { OnBandArrow(true); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { OnBandArrow(false); });
    connect(m_pSendA, &QPushButton::clicked, this, [this] { OnSend(1); });
    connect(m_pSendB, &QPushButton::clicked, this, [this] { OnSend(2); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    CDialogUnits::SetSize(*this, 219, 81);
}

// Refills the fields at each opening, so members changed since the last one are shown.
int CMicSensDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CMicSensDlg::OnInitDialog()
{
    showFrequency();
    // 1 enables channel A alone, 2 channel B alone, and another value such as the initial 0
    // enables both.
    const bool a = m_nActivateChannel != 2;
    const bool b = m_nActivateChannel != 1;
    m_pChannelA->setEnabled(a);
    m_pSendA->setEnabled(a);
    m_pChannelB->setEnabled(b);
    m_pSendB->setEnabled(b);
    if (a)
        showValue(1, m_dSensMic1);
    else
        m_pChannelA->setText(QString::fromLatin1(kDashes));
    if (b)
        showValue(2, m_dSensMic2);
    else
        m_pChannelB->setText(QString::fromLatin1(kDashes));
}

// Wraps at both ends of the range: with 17 to 40, up from 40 gives 17 and down from 17 gives 40.
// The main frame's cursor follows at once, without a Send.
void CMicSensDlg::OnBandArrow(bool bIncrement)
{
    if (bIncrement) {
        if (++m_nBand > m_nUpperFreq)
            m_nBand = m_nLowerFreq;
    } else if (--m_nBand < m_nLowerFreq) {
        m_nBand = m_nUpperFreq;
    }
    showFrequency();
    m_Frame.OnSetCursorBand(m_nBand);
}

// asprintf ignores the locale, so OnSend can read the text back with the C locale.
QString CMicSensDlg::SensitivityText(double value) { return QString::asprintf("%3.1f", value); }

void CMicSensDlg::OnSend(int channel)
{
    QLineEdit* edit = ChannelEdit(channel);
    // A reference to the member, so that the assignment after a successful send updates the
    // dialog's value itself.
    double& kept = channel == 2 ? m_dSensMic2 : m_dSensMic1;
    double value = 0.0;
    const QString typed = edit->text().trimmed();
    // Text that does not parse must stop here, because value is still 0.0 and would otherwise be
    // sent as a real sensitivity.
    if (!CNumberText::ParseTyped(typed, &value)) {
        // No number goes to the instrument as 0.0: the user is told, the field shows the
        // value before again.
        const QString reason = CNumberText::SeparatorReason(typed, QStringLiteral("type"));
        AfxMessageBox(QStringLiteral("%1: \"%2\" is no number%3; nothing was sent to the instrument. "
                                     "The field keeps its value.")
                          .arg(channel == 2 ? QStringLiteral("Channel B") : QStringLiteral("Channel A"), typed,
                               reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QLatin1Char(')')),
                      MB_OK | MB_ICONEXCLAMATION);
        showValue(channel, kept);
        edit->setFocus();
        return;
    }
    const QString text = SensitivityText(value);
    // The member is taken from the sent text, not from the typed number: 12.345 goes out as "12.3"
    // and 12.3 is kept, the same value the instrument was given.
    if (m_Frame.OnSetMicSens(channel, text) == 0)
        kept = QLocale::c().toDouble(text);
    // A refused value is not kept: the field shows the value before again.
    showValue(channel, kept);
}

void CMicSensDlg::showFrequency()
{
    // A band outside the table is not looked up and shows as 0.0 Hz.
    const double f = m_nBand >= 0 && m_nBand < kNumBandsCtrl ? BandFrequency(m_nBand) : 0.0;
    m_pFrequency->setText(QString::asprintf("%.1f Hz", f));
}

void CMicSensDlg::showValue(int channel, double value) { ChannelEdit(channel)->setText(SensitivityText(value)); }

} // namespace mirelda
