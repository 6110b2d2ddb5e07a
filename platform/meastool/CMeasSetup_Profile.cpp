// The set-up's rules beyond its data: dual analyser, job defaults, port texts, the
// profile, the set-up files and the windows.
#include <QRegularExpression>

#include "platform/framework/profile/CProfile.h"
#include "platform/meastool/CInstrumentSetupFile.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMeasToolWindows.h"
#include "platform/meastool/ProfileValues.h"

// Manual entry and text import count as no instrument here, just like NONE. GenerateSetupFile
// relies on this to decide whether channel 2 gets a file of its own.
bool CMeasSetup::HasInstrument(int channel) const
{
    const int type = GetInstrumentType(channel);
    return type != NONE && type != INSTR_MANUAL && type != INSTR_TEXTIMPORT;
}

// True when both channels are set to INSTR_QEL586 and their port texts differ in nothing but the
// channel clause, letter case and outer blanks. For example "a.com3,channel=1" and "A.COM3,
// channel=2" are cut to "a.com3" and "A.COM3", which compare equal.
bool CMeasSetup::IsQel586Dual() const
{
    if (!IsInstrumentDual() || m_nInstrumentType != INSTR_QEL586 || m_nInstrumentType2 != INSTR_QEL586)
        return false;
    // The optional comma is removed along with the clause, so that a text with a channel clause
    // still matches one without it. Being static, the pattern is built once, on the first call
    // that gets this far.
    static const QRegularExpression channel(QStringLiteral(",?\\s*channel\\s*=\\s*\\d+"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString one = m_sPortInstrument1;
    QString two = m_sPortInstrument2;
    one.remove(channel);
    two.remove(channel);
    // Two empty port texts would compare equal, so an empty one is ruled out first.
    return !one.trimmed().isEmpty() && one.trimmed().compare(two.trimmed(), Qt::CaseInsensitive) == 0;
}

// Sets just the members listed; the others, such as the second port, the names and the noise
// values, keep what they hold.
void CMeasSetup::SetJobDefaults()
{
    m_nInstrumentType = 9;
    m_nInstrumentType2 = INSTR_MANUAL;
    m_Com = 1;
    m_Baud = 115200;
    m_nMeasurementMode = MODE_SURFACE;
    m_nLowerFreq = 13;
    m_nUpperFreq = 40;
    m_nMeasurementTime = 15;
    m_nNbrsOfMeas = 1;
    m_nActivateChannel = 1;
    m_nDescription1 = 5;
}

// Type 1 gives the qel310 model and every other type qel360, with no check of the type.
// PortText(1, 3, 9600, 2) gives "qel310.com3,{9600,dtr/dsr,channel=2}".
QString CMeasSetup::PortText(int type, int com, int baud, int channel)
{
    const char* model = type == 1 ? "qel310" : "qel360";
    return QStringLiteral("%1.com%2,{%3,dtr/dsr,channel=%4}").arg(QLatin1String(model)).arg(com).arg(baud).arg(channel);
}

namespace {
// One list serves both directions: with ProfileValues as Io the members are overwritten, with
// ProfileWriter they are stored and Setup is const. The texts are the stored keys, so after a key
// is changed, values saved under the old one are no longer found and the member keeps its value.
template <typename Io, typename Setup>
void exchangeMeasSetupProfile(Io& io, Setup& s)
{
    io.Int("m_nInstrumentType", s.m_nInstrumentType);
    io.Int("m_nInstrumentType2", s.m_nInstrumentType2);
    io.Int("m_Com", s.m_Com);
    io.Int("m_Baud", s.m_Baud);
    io.Int("m_Com2", s.m_Com2);
    io.Int("m_Baud2", s.m_Baud2);
    io.Int("m_nMeasurementMode", s.m_nMeasurementMode);
    io.Int("m_nLowerFreq", s.m_nLowerFreq);
    io.Int("m_nUpperFreq", s.m_nUpperFreq);
    io.Int("m_nMeasurementTime", s.m_nMeasurementTime);
    io.Int("m_nNbrsOfMeas", s.m_nNbrsOfMeas);
    io.Int("m_nActivateChannel", s.m_nActivateChannel);
    io.Int("m_nDescription1", s.m_nDescription1);
    io.Int("m_nDescription2", s.m_nDescription2);
    io.Int("m_nCalcMethod", s.m_nCalcMethod);
    io.String("m_sCalcPrimary", s.m_sCalcPrimary);
    io.String("m_sCalcSecondary", s.m_sCalcSecondary);
    io.Int("m_nDelay", s.m_nDelay);
    io.Int("m_nExcitation", s.m_nExcitation);
    io.Int("m_nFullScale1", s.m_nFullScale1);
    io.Int("m_nFullScale2", s.m_nFullScale2);
    io.String("m_sNameInstrument1", s.m_sNameInstrument1);
    io.String("m_sNameInstrument2", s.m_sNameInstrument2);
    io.String("m_sPortInstrument1", s.m_sPortInstrument1);
    io.String("m_sPortInstrument2", s.m_sPortInstrument2);
    io.String("m_sChannelLabel1", s.m_sChannelLabel1);
    io.String("m_sChannelLabel2", s.m_sChannelLabel2);
    io.Int("m_nNoiseDistance", s.m_nNoiseDistance);
    io.Int("m_nNoiseLevel", s.m_nNoiseLevel);
    io.Int("m_nNoiseType", s.m_nNoiseType);
    io.Int("m_nReverbTime", s.m_nReverbTime);
    io.Int("m_nNumbersOfAverages", s.m_nNumbersOfAverages);
    io.Double("m_dSensMic1", s.m_dSensMic1);
    io.Double("m_dSensMic2", s.m_dSensMic2);
}
} // namespace

QStringList CMeasSetup::ReadRegistry(const CProfile& profile)
{
    // Copied before the read because ReadSection overwrites the members in place, and
    // KeepWithinLimits needs the former values to fall back on.
    const CMeasSetup before(*this);
    ReadSection(profile, kSection, *this, [](auto& io, auto& s) { exchangeMeasSetupProfile(io, s); });
    // A stored value beyond what the set-up page offers overflows the live ranges and
    // the running dialog's end timer: the member stays as it was.
    return KeepWithinLimits(before);
}

void CMeasSetup::WriteRegistry(CProfile& profile) const
{
    // The generic lambda is needed because a function template cannot be passed as an argument
    // itself; its parameters let the compiler pick Io and the const Setup.
    WriteSection(profile, kSection, *this, [](auto& io, auto& s) { exchangeMeasSetupProfile(io, s); });
}

QStringList CMeasSetup::ReadRegistry() { return ReadRegistry(CProfile::Current()); }

void CMeasSetup::WriteRegistry() const { WriteRegistry(CProfile::Current()); }

// Writes the file of channel 1 in any case and that of channel 2 only when HasInstrument(2) holds.
// The first failure ends the call and leaves its text in m_sLastError.
bool CMeasSetup::GenerateSetupFile(const QString& path) const
{
    QString error;
    if (!CInstrumentSetupFile::Write(*this, 1, path, &error)) {
        m_sLastError = error;
        return false;
    }
    if (HasInstrument(2)) {
        const QString second = CInstrumentSetupFile::SecondPath(path);
        // When this write fails, the file of channel 1 is already written and stays on disk.
        if (!CInstrumentSetupFile::Write(*this, 2, second, &error)) {
            m_sLastError = error;
            return false;
        }
    }
    m_sLastError.clear();
    return true;
}

// With no form installed this returns 1, which callers must take as not finished, with the set-up
// unchanged.
int CMeasSetup::DoPowerWizard(QWidget* pParent, int page)
{
    return CMeasToolWindows::Form()->DoPowerWizard(pParent, *this, page);
}

int CMeasSetup::DoConnection(QWidget* pParent, CBoomSetup& boom, CMuxSetup& mux)
{
    return CMeasToolWindows::Form()->DoConnection(pParent, *this, boom, mux);
}
