/*
 * Runs the set-up pages over one working copy, m_Setup, and decides their order while the user
 * chooses. The pages hold references to that copy and write to it when they validate, so a later
 * page sees what an earlier one stored. On acceptance, done() lets SettleChannelUses adjust the
 * channel uses, with the profile as the place where a replaced use waits.
 */
#include "platform/meastool/gui/CPowerWizard.h"

#include "platform/framework/profile/CProfile.h"
#include "platform/meastool/gui/CPowerWizardPages.h"

namespace {
// Serves both as the cleared entry and as the default for a missing one, so the two read alike.
constexpr int kNoKeptUse = -1;
QString keptEntry(int channel) { return QStringLiteral("m_nKeptDescription%1").arg(channel); }
} // namespace

CPowerWizard::CPowerWizard(const CMeasSetup& setup, int page, QWidget* pParent)
    : QWizard(pParent), m_Setup(setup), m_nStartPage(page >= 0 && page <= 3 ? page : 0)
{
    setObjectName(QStringLiteral("CPowerWizard"));
    setWindowTitle(m_nStartPage == 0 ? QStringLiteral("Measurement Assistant")
                   : m_nStartPage == 1 ? QStringLiteral("Reverberation Extra Set-up")
                   : m_nStartPage == 2 ? QStringLiteral("Measurement Set-up")
                                       : QStringLiteral("Channel Set-up"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    setPage(kChannelPage, new CPowerWizardChannelPage(m_Setup));
    setPage(kMeasPage, new CPowerWizardMeasPage(m_Setup));
    setPage(kReverbPage, new CPowerWizardReverbPage(m_Setup));
    setStartId(PagesFor(m_nStartPage, m_Setup.IsReverb()).first());
}

QList<int> CPowerWizard::PagesFor(int page, bool bReverb)
{
    switch (page) {
    case 1:
        return {kReverbPage};
    case 2:
        return {kMeasPage};
    case 3:
        return {kChannelPage};
    default:
        return bReverb ? QList<int>{kChannelPage, kMeasPage, kReverbPage} : QList<int>{kChannelPage, kMeasPage};
    }
}

int CPowerWizard::nextId() const
{
    // The mode chosen on the measurement page decides whether the reverberation page
    // follows; the working copy holds it once the page was left.
    bool reverb = m_Setup.IsReverb();
    if (auto* meas = qobject_cast<CPowerWizardMeasPage*>(page(kMeasPage)))
        reverb = meas->ChosenModeIsReverb();
    const QList<int> order = PagesFor(m_nStartPage, reverb);
    const int at = order.indexOf(currentId());
    // QWizard takes -1 as the end. In a level mode started at page 0 the order has two pages; on
    // the measurement page at is 1, at + 1 equals the size, and Finish appears.
    return at >= 0 && at + 1 < order.size() ? order[at + 1] : -1;
}

void CPowerWizard::done(int result)
{
    QWizard::done(result);
    // A page that refused its values keeps the wizard open.
    if (result == QDialog::Accepted && this->result() == QDialog::Accepted)
        SettleChannelUses(m_Setup, CProfile::Current());
}

void CPowerWizard::SettleChannelUses(CMeasSetup& setup, CProfile& profile)
{
    const QString section = QString::fromLatin1(CMeasSetup::kSection);
    for (int ch = 1; ch <= 2; ++ch) {
        const int use = setup.GetDescription(ch);
        if (setup.IsReverb()) {
            // A channel that already has the decay use is skipped; otherwise a second Finish would
            // overwrite the kept use with 3.
            if (setup.IsChannelActivated(ch) && use != kDecayUse) {
                profile.WriteProfileInt(section, keptEntry(ch), use);
                setup.SetDescription(kDecayUse, ch);
            }
            continue;
        }
        const int kept = profile.GetProfileInt(section, keptEntry(ch), kNoKeptUse);
        if (use == kDecayUse && kept != kNoKeptUse) {
            setup.SetDescription(kept, ch);
            // Cleared once given back, so an old kept use cannot replace a later choice.
            profile.WriteProfileInt(section, keptEntry(ch), kNoKeptUse);
        }
    }
}
