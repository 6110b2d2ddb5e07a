// The instrument command set: modes, set-up, options, memory, status, start and stop,
// noise and speaker, live and report data, sensitivities.
#include <algorithm>
#include <chrono>
#include <cmath>

#include <QFileInfo>

#include "control/instrument/CInstrumentCommand.h"
#include "control/instrument/CReadInstrument.h"
#include "control/instrument/CReplyNumber.h"
#include "control/instrument/CReportDataParser.h"
#include "control/shell/ControlStrings.h"
#include "platform/framework/prompts/CPromptService.h"

namespace mirelda {

namespace {
using ReaderLock = std::unique_lock<std::recursive_timed_mutex>;

// Waits at most timeoutMs for the mutex. Callers build the lock with std::defer_lock, so it is not
// held until this returns true. The mutex type is recursive: a thread that already holds it gets
// it again at once.
bool take(ReaderLock& lock, int timeoutMs) { return lock.try_lock_for(std::chrono::milliseconds(timeoutMs)); }

// A number at the start of a reply, after any "{" characters.
bool leadingNumber(const QString& reply, double* value)
{
    qsizetype pos = 0;
    // Passes over any mix of "{" and spaces, so "{ 12.5}" is read from position 2 and gives 12.5.
    // A reply of nothing but these characters ends with pos at its size, which Read refuses.
    while (pos < reply.size() && (reply[pos] == QLatin1Char('{') || reply[pos] == QLatin1Char(' ')))
        ++pos;
    return CReplyNumber::Read(reply, pos, value);
}
} // namespace

// Asks a single channel: 2 when channel is 2, and 1 for any other value. version is written only
// when the query succeeded.
int CReadInstrument::GetVersion(QString& version, int channel)
{
    if (m_nStatus != 0)
        return -1;
    QStringList replies;
    if (runSame({channel == 2 ? 2 : 1}, CInstrumentCommand::VERSION, QString(), &replies) != 0)
        return -1;
    version = replies.value(0);
    return 0;
}

// Tells each instrument whether a reverberation or a level measurement follows. ApplySetup calls
// it before it writes the set-up file.
int CReadInstrument::SetMode()
{
    if (m_nStatus != 0)
        return -1;
    ReaderLock lock(m_Mutex, std::defer_lock);
    if (!take(lock, commandTimeoutMs()))
        return -1;
    // texts is filled in the order of channels, so texts[i] belongs to channels[i]; run() takes
    // the two lists as pairs.
    const QVector<int> channels = ruleSPrime();
    const bool reverb = m_pSetup->GetMeasurementMode() == CMeasSetup::MODE_REVERB;
    QStringList texts;
    for (int ch : channels) {
        // The command word depends on the instrument type. In reverberation mode a type 0
        // instrument gets "SetMode buildingacoustics", the other types get "SetMeasurementMode
        // REV".
        if (m_pSetup->GetInstrumentType(ch) == 0)
            texts.append(reverb ? QStringLiteral("SetMode buildingacoustics") : QStringLiteral("SetMode environmental"));
        else
            texts.append(reverb ? QStringLiteral("SetMeasurementMode REV") : QStringLiteral("SetMeasurementMode LEVTIME"));
    }
    return run(channels, CInstrumentCommand::MODE, texts);
}

// Works in a fixed order: mode, set-up file on disk, APPLY_SETUP with the paths, then "setbamode".
// The return value speaks for the file and for APPLY_SETUP; what SetMode and SetBaMode return does
// not enter into it.
int CReadInstrument::ApplySetup()
{
    if (m_nStatus != 0)
        return -1;
    SetMode();
    const QString first = m_sDataPath + QStringLiteral("/QelSetup.ini");
    const QString second = m_sDataPath + QStringLiteral("/QelSetup2.ini");
    // Emptied before the file is written, so when the file is fine and APPLY_SETUP fails
    // afterwards, no old text blames the file.
    m_sSetupFileFailure.clear();
    // A generator set in m_fnGenerateSetupFile takes the place of the set-up's own writer. Both
    // get the same path and report failure with false.
    if (m_fnGenerateSetupFile ? !m_fnGenerateSetupFile(*m_pSetup, first) : !m_pSetup->GenerateSetupFile(first)) {
        // Told as a connection that failed, a data folder that is a file sent the user to
        // the cabling.
        const QFileInfo folder(m_sDataPath);
        // Only a data path that exists and is not a folder gets the first text. A folder that is
        // missing or cannot be written to gets the second, which names the file.
        m_sSetupFileFailure = folder.exists() && !folder.isDir()
                                  ? QStringLiteral("Mirelda's data folder %1 is a file, so the instrument set-up file "
                                                   "cannot be written there.")
                                        .arg(m_sDataPath)
                                  : QStringLiteral("The instrument set-up file %1 cannot be written.").arg(first);
        return -1;
    }
    const QVector<int> channels = ruleS();
    QStringList paths;
    // Keeps paths in step with channels: {1, 2} gives QelSetup.ini and QelSetup2.ini, {2} alone
    // gives just QelSetup2.ini.
    for (int ch : channels)
        paths.append(ch == 2 ? second : first);
    if (run(channels, CInstrumentCommand::APPLY_SETUP, paths) != 0)
        return -1;
    SetBaMode();
    return 0;
}

int CReadInstrument::SetBaMode()
{
    if (m_nStatus != 0)
        return -1;
    ReaderLock lock(m_Mutex, std::defer_lock);
    if (!take(lock, commandTimeoutMs()))
        return -1;
    return runSame(ruleSPrime(), CInstrumentCommand::MODE, QStringLiteral("setbamode"));
}

// Builds a list in which each entry ends with a comma. An option is listed only when the replies
// of all channels asked have it: with "1/3 RT" from one and "1/3" from the other the result is
// "Filter,".
int CReadInstrument::GetOptions(QString& options)
{
    ReaderLock lock(m_Mutex, std::defer_lock);
    if (!take(lock, commandTimeoutMs()))
        return -1;
    QStringList replies;
    if (runSame(ruleSPrime(), CInstrumentCommand::QUERY, QStringLiteral("GetOptions"), &replies) != 0)
        return -1;
    auto all = [&](auto test) {
        for (const QString& r : replies)
            if (!test(r))
                return false;
        return true;
    };
    // Cleared only after the query went well, so a failed call leaves the caller's text as it was.
    options.clear();
    if (all([](const QString& r) { return r.contains(QStringLiteral("1/3")); }))
        options += QStringLiteral("Filter,");
    // Either spelling counts, and each channel may use a different one. The comparison is
    // case-sensitive.
    if (all([](const QString& r) { return r.contains(QStringLiteral("Reverberation")) || r.contains(QStringLiteral("RT")); }))
        options += QStringLiteral("Reverberation,");
    if (all([](const QString& r) { return r.contains(QStringLiteral("Swept")); }))
        options += QStringLiteral("SweptSine,");
    return 0;
}

// Gives the free memory of the fuller instrument, since a dual measurement must fit into both:
// replies of 120 and 80 give 80. *pFree is written only when every reply starts with a number.
int CReadInstrument::GetMemAvail(double* pFree)
{
    ReaderLock lock(m_Mutex, std::defer_lock);
    if (!take(lock, commandTimeoutMs()))
        return -1;
    QStringList replies;
    if (runSame(ruleSPrime(), CInstrumentCommand::QUERY, QStringLiteral("GetMemAvail FLASH_VOLUME"), &replies) != 0)
        return -1;
    double smallest = 0.0;
    for (qsizetype i = 0; i < replies.size(); ++i) {
        double v = 0.0;
        if (!leadingNumber(replies[i], &v))
            return -1;
        // The first reply sets the start value. Taking the minimum with the initial 0.0 would give
        // 0 for any positive replies.
        smallest = i == 0 ? v : std::min(smallest, v);
    }
    *pFree = smallest;
    return 0;
}

// Folds the status of one or two instruments into one text. Two equal replies give that reply, two
// different ones give "?", because no single letter would be true for both.
int CReadInstrument::GetStatus(QString& status)
{
    ReaderLock lock(m_Mutex, std::defer_lock);
    if (!take(lock, commandTimeoutMs()))
        return -1;
    QStringList letters;
    if (runSame(ruleSPrime(), CInstrumentCommand::STATUS, QString(), &letters) != 0)
        return -1;
    status = letters.size() == 2 && letters[0] != letters[1] ? QStringLiteral("?") : letters.value(0);
    return 0;
}

// Sends "StartReverb" or "Start" according to the mode in the set-up. The instruments are told
// their mode separately, by SetMode, so the set-up must not change between the two calls.
int CReadInstrument::StartMeasurement()
{
    if (m_nStatus != 0)
        return -1;
    ReaderLock lock(m_Mutex, std::defer_lock);
    if (!take(lock, commandTimeoutMs()))
        return -1;
    const bool reverb = m_pSetup->GetMeasurementMode() == CMeasSetup::MODE_REVERB;
    return runSame(ruleSPrime(), CInstrumentCommand::SEND,
                   reverb ? QStringLiteral("StartReverb") : QStringLiteral("Start"));
}

// Addresses the channels by the same rule as StartMeasurement, so with an unchanged set-up the
// instruments that were started are the ones stopped.
int CReadInstrument::StopMeasurement()
{
    if (m_nStatus != 0)
        return -1;
    ReaderLock lock(m_Mutex, std::defer_lock);
    if (!take(lock, commandTimeoutMs()))
        return -1;
    return runSame(ruleSPrime(), CInstrumentCommand::STOP, QString());
}

// Decides whether a channel takes part in noise commands. An active channel does when its
// description is 0 or the set-up is for reverberation. With description 1 in a level measurement
// it does only when the other channel is off and the noise type is not 3; with both channels
// active the answer is then false.
bool CReadInstrument::noiseTakes(int channel) const
{
    const int other = channel == 1 ? 2 : 1;
    if (!m_pSetup->IsChannelActivated(channel))
        return false;
    const int description = m_pSetup->GetDescription(channel);
    return description == 0 || m_pSetup->IsReverb()
           || (description == 1 && !m_pSetup->IsChannelActivated(other) && m_pSetup->GetNoiseType() != 3);
}

// Sends one command to the channels that noiseTakes() accepts, channel 1 first. A failure there
// ends the call before channel 2 is tried. When neither channel qualifies nothing is sent and the
// result is 0, so 0 does not prove that an instrument got the command.
int CReadInstrument::sendByNoiseRule(int code, const QString& text)
{
    if (m_nStatus != 0)
        return -1;
    ReaderLock lock(m_Mutex, std::defer_lock);
    if (!take(lock, commandTimeoutMs()))
        return -1;
    if (noiseTakes(1) && runSame({1}, code, text) != 0)
        return -1;
    // Channel 2 goes through ruleC(), which gives the channel to address, while channel 1 is
    // addressed directly.
    if (noiseTakes(2) && runSame({ruleC(2)}, code, text) != 0)
        return -1;
    return 0;
}

// Wraps the noise command in the speaker commands: the speaker goes on before the noise starts and
// off after it has stopped. Any text other than these two, compared without regard to case, is
// sent alone as a NOISE command.
int CReadInstrument::SendNoiseCommand(const QString& text)
{
    const bool on = text.compare(QStringLiteral("SetNoise on"), Qt::CaseInsensitive) == 0;
    const bool off = text.compare(QStringLiteral("SetNoise off"), Qt::CaseInsensitive) == 0;
    if (on && sendByNoiseRule(CInstrumentCommand::QUERY, QStringLiteral("SetSpeaker on")) != 0)
        return -1;
    if (sendByNoiseRule(CInstrumentCommand::NOISE, text) != 0)
        return -1;
    if (off && sendByNoiseRule(CInstrumentCommand::QUERY, QStringLiteral("SetSpeaker off")) != 0)
        return -1;
    return 0;
}

// Fills both texts in every successful case. Selector 0 on a dual set-up reads channels 1 and 2
// into text1 and text2; otherwise one channel is read and its reply is put in both, so callers
// need not tell the cases apart.
int CReadInstrument::GetInstantData(int selector, QString& text1, QString& text2)
{
    ReaderLock lock(m_Mutex, std::defer_lock);
    if (!take(lock, commandTimeoutMs()))
        return -1;
    QStringList replies;
    if (selector == 0 && m_pSetup->IsInstrumentDual()) {
        if (run({1, 2}, CInstrumentCommand::INSTANT, {}, &replies) != 0)
            return -1;
        text1 = replies[0];
        text2 = replies[1];
        return 0;
    }
    // Selector 2 falls back to channel 1 when the second instrument is of the manual type.
    // Selector 0 without a dual set-up comes here too and reads channel 1.
    const int channel = selector == 2 && m_pSetup->GetInstrumentType(2) != CMeasSetup::INSTR_MANUAL ? 2 : 1;
    if (run({channel}, CInstrumentCommand::INSTANT, {}, &replies) != 0)
        return -1;
    text1 = text2 = replies[0];
    return 0;
}

// Sends the value with one decimal: -26.34 goes out as "SetSensitivity 1,-26.3". NaN and infinity
// are refused first, because they would be written into the command as words.
int CReadInstrument::SetSensitivity(int channel, double sensitivity)
{
    if (!std::isfinite(sensitivity))
        return -1;
    ReaderLock lock(m_Mutex, std::defer_lock);
    if (!take(lock, commandTimeoutMs()))
        return -1;
    // '.' whatever the user's locale.
    const QString text = QStringLiteral("SetSensitivity 1,%1").arg(QString::number(sensitivity, 'f', 1), 3);
    return runSame({ruleC(channel)}, CInstrumentCommand::SENSITIVITY_SET, text);
}

// Reads the sensitivities from the instruments into the set-up. All replies are converted before
// the first value is stored, so a bad second reply leaves both microphones as they were.
int CReadInstrument::ReadSensitivities()
{
    ReaderLock lock(m_Mutex, std::defer_lock);
    if (!take(lock, commandTimeoutMs()))
        return -1;
    const QVector<int> channels = ruleS();
    QStringList replies;
    if (runSame(channels, CInstrumentCommand::SENSITIVITY_GET, QString(), &replies) != 0)
        return -1;
    // One slot per entry of channels, which must therefore hold no more than two.
    double values[2] = {0.0, 0.0};
    for (qsizetype i = 0; i < channels.size(); ++i) {
        if (!CReplyNumber::Read(replies[i].trimmed(), 0, &values[i]))
            return -1;
    }
    for (qsizetype i = 0; i < channels.size(); ++i) {
        // The channel number picks the microphone, not the position: with channels {2}, values[0]
        // belongs to microphone 2.
        if (channels[i] == 2)
            m_pSetup->SetSensMic2(values[i]);
        else
            m_pSetup->SetSensMic1(values[i]);
    }
    return 0;
}

// data must not be null. The reason for a -1 stays in m_sLastParseError until the next parse.
int CReadInstrument::ParseReportData(int channel, const QString& reply, QMeasCtrlData* data)
{
    m_sLastParseError.clear();
    return CReportDataParser::Parse(*m_pSetup, channel, reply, *data, &m_sLastParseError) ? 0 : -1;
}

// Asks each channel for two series and stores them in the data set, all or nothing. The caller's
// set is replaced only when the replies of all channels were parsed.
int CReadInstrument::GetReportData(QMeasCtrlData* data)
{
    ReaderLock lock(m_Mutex, std::defer_lock);
    if (!take(lock, commandTimeoutMs()))
        return -1;
    // The order inside the braces matters: CReportDataParser stores the first series as Leq or
    // primary and the second as maximum or secondary. A primary of "T20" is asked for as FRQ_T20.
    const QString text = m_pSetup->IsLevel()
                             ? QStringLiteral("GetReportData Global,0,1,{FRQ_LEQ,FRQ_F_MAX}")
                             : QStringLiteral("GetReportData Reverb,0,1,{FRQ_") + m_pSetup->GetCalcPrimary()
                                   + QStringLiteral(",FRQ_") + m_pSetup->GetCalcSecondary() + QStringLiteral("}");
    const QVector<int> channels = ruleS();
    QStringList replies;
    if (runSame(channels, CInstrumentCommand::REPORT, text, &replies) != 0)
        return -1;
    // Work on a copy: when channel 1 parses and channel 2 is corrupt, the values of channel 1 are
    // dropped as well.
    QMeasCtrlData parsed = *data;
    for (qsizetype i = 0; i < channels.size(); ++i) {
        if (ParseReportData(channels[i], replies[i], &parsed) != 0) {
            AfxMessageBox(IDS_CORRUPT_DATA, MB_OK);
            return -1;
        }
    }
    *data = parsed;
    return 0;
}

} // namespace mirelda
