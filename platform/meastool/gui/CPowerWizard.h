#pragma once
// The set-up wizard. Pages: channel set-up (instruments, active channels, roles, full
// scales), measurement set-up (mode, band range, duration, repetitions, noise, delay)
// and the reverberation extra set-up (quantities, averages, excitation, expected
// reverberation time). It works on a copy of the set-up; Result() is that copy after
// Finish. Start page 0 runs channel, measurement and, for a reverberation mode, the
// reverberation page; 1, 2 and 3 run that one page alone. Finishing settles the
// channels' uses by the mode (SettleChannelUses); cancelling changes nothing.
#include <QList>
#include <QWizard>

#include "platform/meastool/CMeasSetup.h"

class CProfile;
class CPowerWizardChannelPage;
class CPowerWizardMeasPage;
class CPowerWizardReverbPage;

class CPowerWizard : public QWizard {
    Q_OBJECT
public:
    enum PageId { kReverbPage = 1, kMeasPage = 2, kChannelPage = 3 };
    // The channel use (description) of a channel that measures the room's decay.
    static constexpr int kDecayUse = 3;

    CPowerWizard(const CMeasSetup& setup, int page, QWidget* pParent = nullptr);

    // The pages a start page runs, in order, for a set-up that is reverberation or not.
    static QList<int> PagesFor(int page, bool bReverb);
    // The channels' uses follow the mode: a reverberation set-up gives every activated
    // channel the decay use and keeps the use it had in the profile (section
    // "MeasSetup", "m_nKeptDescription1" and "...2"); a level set-up gives a channel of
    // the decay use back the use kept for it. Other uses stay.
    static void SettleChannelUses(CMeasSetup& setup, CProfile& profile);
    const CMeasSetup& Result() const { return m_Setup; }
    CMeasSetup& Working() { return m_Setup; }
    int StartPage() const { return m_nStartPage; }
    int nextId() const override;
    void done(int result) override;

private:
    CMeasSetup m_Setup;
    int m_nStartPage;
};
