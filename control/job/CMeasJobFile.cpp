/*
 * Turns the texts of a job file into checked set-up numbers. Both constructors run the same pass,
 * read(): it loads the defaults, then replaces a value only when its text was read whole and is
 * allowed. Otherwise the default stays and a line with the cause joins the refusals, so one pass
 * collects the causes for the whole file instead of stopping at the first. Apply() later hands the
 * numbers to the three set-ups without looking at the refusals, so a caller has to test those
 * first.
 */
#include "control/job/CMeasJobFile.h"

#include "control/shell/CMireldaSettings.h"
#include "platform/framework/profile/CJobFile.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"

namespace mirelda {

namespace {
const QString kMeas = QStringLiteral("MeasSetup");
const QString kMux = QStringLiteral("MuxSetup");
const QString kBoom = QStringLiteral("BoomSetup");
const QString kEquipment = QStringLiteral("Equipment");
const QString kSettings = QStringLiteral("Settings");
} // namespace

// The CJobFile lives only for this call, so read() has to put everything needed later into
// members.
CMeasJobFile::CMeasJobFile(const QString& path)
{
    const CJobFile job(path);
    read(job);
}

CMeasJobFile::CMeasJobFile(const CJobFile& job) { read(job); }

namespace {
// The values a key takes, as the set-up's wizard and dialogs offer them.
struct Allowed {
    // The initial 0 and -1 form an empty range, which is how an entry says that its list counts
    // instead. With {1, 99} the port 0 is refused; with {0, -1, kBauds} 9600 is found in the list
    // and 9601 is not.
    int low = 0;
    int high = -1;               // a range low..high when low <= high
    QList<int> values;           // else one of these
    const char* text = nullptr;  // "the modes are ..."
    bool Holds(int v) const { return low <= high ? v >= low && v <= high : values.contains(v); }
};

// Has to stay above kBaud, which copies it: objects at namespace scope are initialised in the
// order of their definitions.
const QList<int> kBauds = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
const char* const kBaudText = "the baud rates are 1200, 2400, 4800, 9600, 19200, 38400, 57600 and 115200";
// The text is what a refusal shows and is not derived from the list, so a new type needs both
// changed.
const Allowed kInstrument{0, -1, {9, 1, 0, CMeasSetup::INSTR_QEL586, CMeasSetup::INSTR_MANUAL},
                          "the instrument types are 9 (Qel 360), 1 (Qel 310), 0 (Qel 9350), 6 (Qel 586) and 4 (none)"};
const Allowed kPort{1, 99, {}, "the ports are 1 to 99"};
const Allowed kBaud{0, -1, kBauds, kBaudText};
const Allowed kMode{0, -1,
                    {CMeasSetup::MODE_SURFACE, CMeasSetup::MODE_REFSOURCE, CMeasSetup::MODE_WORKSTATION,
                     CMeasSetup::MODE_BACKGROUND, CMeasSetup::MODE_REVERB},
                    "the modes are 7 (surface), 8 (reference source), 9 (workstation), 5 (background) and 3 "
                    "(reverberation time)"};
// The upper bound follows the band table while the text spells out its numbers, so a change of the
// scale needs the text changed by hand.
const Allowed kBand{0, BandTable::NumBands13 - 1, {}, "the bands are 0 to 43 (13 is 20 Hz, 40 is 10 kHz)"};
const Allowed kTime{CMeasSetup::kMinMeasTime, CMeasSetup::kMaxMeasTime, {},
                    "the measurement time is 1 to 3600 s"};
const Allowed kRepetitions{1, 99, {}, "the number of measurements is 1 to 99"};
const Allowed kChannels{0, -1, {CMeasSetup::CHANNEL_BOTH, 1, 2}, "the active channels are 0 (both), 1 and 2"};
const Allowed kDescription{0, -1, {0, 1, 2, 3, 5}, "the channel's uses are 0, 1, 2, 3 and 5"};
const Allowed kMuxType{0, -1, {CMuxSetup::TYPE_NONE, CMuxSetup::TYPE_DIALOG},
                       "the multiplexer types are 4 (none) and 10 (multiplexer)"};
const Allowed kMuxChannel{1, CMuxSetup::kChannels, {}, "the multiplexer channels are 1 to 16"};
const Allowed kBoomType{0, -1, {CBoomSetup::TYPE_NONE, 1}, "the boom types are 4 (none) and 1 (rotating boom)"};
const Allowed kEquipmentLines{0, CMireldaSettings::kMaxEquipmentLines, {}, "the number of lines is 0 to 99"};
} // namespace

void CMeasJobFile::read(const CJobFile& job)
{
    // A file that could not be read causes no early return: the pass goes on and leaves the
    // defaults, and only IsOpen() and ErrorString() tell the difference.
    m_bOpen = job.IsOpen();
    m_sError = job.ErrorString();
    m_aRefusals.clear();
    // Each value read whole and within what the set-up takes, or the job is refused: a
    // part of a text ("2,5" as 2), a default for "abc" or a mode that no project takes
    // would spend the whole run on a measurement nobody asked for.
    auto readInt = [this, &job](const QString& section, const char* key, int& value, const Allowed* allowed) {
        // Starts as the default, which is what a missing key leaves. That default then goes
        // through the allowed test too, so each default must itself be an allowed value. For
        // m_nMeasurementTime=0 the number is read, the test refuses it, and the member keeps 15.
        int v = value;
        QString why;
        if (!job.ReadInt(section, QLatin1String(key), &v, &why))
            m_aRefusals.append(job.Told(section, QLatin1String(key)) + QStringLiteral(": ") + why);
        else if (allowed && !allowed->Holds(v))
            m_aRefusals.append(job.Told(section, QLatin1String(key)) + QStringLiteral(": ")
                               + QLatin1String(allowed->text));
        else
            value = v;
    };
    // The instrument defaults come from the set-up class and must be in the members before the
    // first readInt, which falls back on them. The multiplexer, boom and switch defaults are the
    // member initialisers in the header.
    CMeasSetup defaults;
    defaults.SetJobDefaults();
    m_nInstrumentType = defaults.m_nInstrumentType;
    m_nInstrumentType2 = defaults.m_nInstrumentType2;
    m_Com = defaults.m_Com;
    m_Baud = defaults.m_Baud;
    m_nMeasurementMode = defaults.m_nMeasurementMode;
    m_nLowerFreq = defaults.m_nLowerFreq;
    m_nUpperFreq = defaults.m_nUpperFreq;
    m_nMeasurementTime = defaults.m_nMeasurementTime;
    m_nNbrsOfMeas = defaults.m_nNbrsOfMeas;
    m_nActivateChannel = defaults.m_nActivateChannel;
    m_nDescription1 = defaults.m_nDescription1;
    readInt(kMeas, "m_nInstrumentType", m_nInstrumentType, &kInstrument);
    readInt(kMeas, "m_nInstrumentType2", m_nInstrumentType2, &kInstrument);
    readInt(kMeas, "m_Com", m_Com, &kPort);
    readInt(kMeas, "m_Baud", m_Baud, &kBaud);
    readInt(kMeas, "m_nMeasurementMode", m_nMeasurementMode, &kMode);
    // The count before the two band reads shows afterwards whether either was refused. Comparing
    // them regardless would blame the wrong key: with m_nLowerFreq=abc and m_nUpperFreq=5 the
    // lower band stays at its default 13, and 13 > 5 would add a second, misleading refusal.
    const qsizetype before = m_aRefusals.size();
    readInt(kMeas, "m_nLowerFreq", m_nLowerFreq, &kBand);
    readInt(kMeas, "m_nUpperFreq", m_nUpperFreq, &kBand);
    const bool bandsRead = m_aRefusals.size() == before;
    readInt(kMeas, "m_nMeasurementTime", m_nMeasurementTime, &kTime);
    readInt(kMeas, "m_nNbrsOfMeas", m_nNbrsOfMeas, &kRepetitions);
    readInt(kMeas, "m_nActivateChannel", m_nActivateChannel, &kChannels);
    readInt(kMeas, "m_nDescription1", m_nDescription1, &kDescription);
    // Equal bands pass and give a range of one band. For 30 and 20 the job is refused and both go
    // back to the defaults, 13 and 40; the text is built first because it quotes the upper band as
    // the file gave it.
    if (bandsRead && m_nLowerFreq > m_nUpperFreq) {
        m_aRefusals.append(job.Told(kMeas, QStringLiteral("m_nLowerFreq"))
                           + QStringLiteral(": the lowest band lies above m_nUpperFreq=%1").arg(m_nUpperFreq));
        // The set-up holds a range that every reader can index.
        m_nLowerFreq = defaults.m_nLowerFreq;
        m_nUpperFreq = defaults.m_nUpperFreq;
    }

    readInt(kMux, "m_nType", m_nMuxType, &kMuxType);
    readInt(kMux, "m_nCom", m_nMuxCom, &kPort);
    readInt(kMux, "m_nBaud", m_nMuxBaud, &kBaud);
    readInt(kMux, "m_nChannel1", m_nMuxChannel1, &kMuxChannel);
    readInt(kMux, "m_nType2", m_nMuxType2, &kMuxType);
    readInt(kMux, "m_nCom2", m_nMuxCom2, &kPort);
    readInt(kMux, "m_nBaud2", m_nMuxBaud2, &kBaud);
    readInt(kMux, "m_nChannel2", m_nMuxChannel2, &kMuxChannel);

    readInt(kBoom, "m_nType", m_nBoomType, &kBoomType);
    readInt(kBoom, "m_nType2", m_nBoomType2, &kBoomType);

    // Stays 0 when NumOfItems is refused, so no line is read then.
    int lines = 0;
    readInt(kEquipment, "NumOfItems", lines, &kEquipmentLines);
    m_aEquipment.clear();
    // The name is padded to two digits, Line01 to Line99, which the limit of 99 lines keeps
    // sufficient. A line missing below the count becomes one blank, so the lines after it keep
    // their places.
    for (int i = 1; i <= lines; ++i)
        m_aEquipment.append(job.GetText(kEquipment, QStringLiteral("Line%1").arg(i, 2, 10, QLatin1Char('0')),
                                        QStringLiteral(" ")));

    // Only 1 switches on; any other whole number is off.
    readInt(kSettings, "m_bDisplayDialog", m_bDisplayDialog, nullptr);
    readInt(kSettings, "m_bAutoSaving", m_bAutoSaving, nullptr);
    // Reduces each switch to 0 or 1, so that 2 or -1 counts as off. A refused text is different:
    // it leaves the default, which for m_bAutoSaving is on.
    m_bDisplayDialog = m_bDisplayDialog == 1 ? 1 : 0;
    m_bAutoSaving = m_bAutoSaving == 1 ? 1 : 0;
    m_sSaveFile = job.GetText(kSettings, QStringLiteral("m_sSaveFile"), QStringLiteral(" "));
    readInt(kSettings, "m_bShowMinimized", m_bShowMinimized, nullptr);
    // Every name is read above but the lines past NumOfItems.
    m_names = job.CheckNames({{kEquipment, {QStringLiteral("Line%02d")}}});
}

QString CMeasJobFile::PortText1() const { return CMeasSetup::PortText(m_nInstrumentType, m_Com, m_Baud, 1); }

// Members that are not assigned here keep what the caller's set-ups held before.
void CMeasJobFile::Apply(CMeasSetup& meas, CMuxSetup& mux, CBoomSetup& boom) const
{
    meas.m_sChannelLabel1 = QStringLiteral("A");
    meas.m_sChannelLabel2 = QStringLiteral("B");
    meas.m_nInstrumentType = m_nInstrumentType;
    meas.m_nInstrumentType2 = m_nInstrumentType2;
    meas.m_nMeasurementMode = m_nMeasurementMode;
    meas.m_nLowerFreq = m_nLowerFreq;
    meas.m_nUpperFreq = m_nUpperFreq;
    meas.m_nMeasurementTime = m_nMeasurementTime;
    meas.m_nNbrsOfMeas = m_nNbrsOfMeas;
    meas.m_nActivateChannel = m_nActivateChannel;
    meas.m_nDescription1 = m_nDescription1;
    // The port number and baud rate go into the port text only.
    meas.m_sPortInstrument1 = PortText1();
    // The job has no port or baud key for the second instrument, so its text is the fixed one
    // whatever m_nInstrumentType2 says.
    meas.m_sPortInstrument2 = PortText2();

    // Unlike the instrument, the multiplexers take port and baud rate as plain numbers.
    mux.m_nType = m_nMuxType;
    mux.m_nCom = m_nMuxCom;
    mux.m_nBaud = m_nMuxBaud;
    mux.m_nChannel1 = m_nMuxChannel1;
    mux.m_nType2 = m_nMuxType2;
    mux.m_nCom2 = m_nMuxCom2;
    mux.m_nBaud2 = m_nMuxBaud2;
    mux.m_nChannel2 = m_nMuxChannel2;

    boom.m_nType = m_nBoomType;
    boom.m_nType2 = m_nBoomType2;
}

} // namespace mirelda
