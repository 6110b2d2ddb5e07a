#include "control/job/CMeasJobFile.h"

#include <algorithm>

#include "control/shell/CMireldaSettings.h"
#include "platform/framework/profile/CJobFile.h"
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

CMeasJobFile::CMeasJobFile(const QString& path)
{
    const CJobFile job(path);
    read(job);
}

CMeasJobFile::CMeasJobFile(const CJobFile& job) { read(job); }

void CMeasJobFile::read(const CJobFile& job)
{
    m_bOpen = job.IsOpen();
    m_sError = job.ErrorString();
    auto readInt = [&job](const QString& section, const char* key, int& value) {
        value = job.GetInt(section, QLatin1String(key), value);
    };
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
    readInt(kMeas, "m_nInstrumentType", m_nInstrumentType);
    readInt(kMeas, "m_nInstrumentType2", m_nInstrumentType2);
    readInt(kMeas, "m_Com", m_Com);
    readInt(kMeas, "m_Baud", m_Baud);
    readInt(kMeas, "m_nMeasurementMode", m_nMeasurementMode);
    readInt(kMeas, "m_nLowerFreq", m_nLowerFreq);
    readInt(kMeas, "m_nUpperFreq", m_nUpperFreq);
    readInt(kMeas, "m_nMeasurementTime", m_nMeasurementTime);
    readInt(kMeas, "m_nNbrsOfMeas", m_nNbrsOfMeas);
    readInt(kMeas, "m_nActivateChannel", m_nActivateChannel);
    readInt(kMeas, "m_nDescription1", m_nDescription1);
    // A band range or measurement time beyond the set-up's limits overflows the live
    // ranges and the running dialog's end timer: the job's defaults serve instead.
    CMeasSetup read(defaults);
    read.m_nLowerFreq = m_nLowerFreq;
    read.m_nUpperFreq = m_nUpperFreq;
    read.m_nMeasurementTime = m_nMeasurementTime;
    m_aOutOfLimits = read.KeepWithinLimits(defaults);
    m_nLowerFreq = read.m_nLowerFreq;
    m_nUpperFreq = read.m_nUpperFreq;
    m_nMeasurementTime = read.m_nMeasurementTime;

    readInt(kMux, "m_nType", m_nMuxType);
    readInt(kMux, "m_nCom", m_nMuxCom);
    readInt(kMux, "m_nBaud", m_nMuxBaud);
    readInt(kMux, "m_nChannel1", m_nMuxChannel1);
    readInt(kMux, "m_nType2", m_nMuxType2);
    readInt(kMux, "m_nCom2", m_nMuxCom2);
    readInt(kMux, "m_nBaud2", m_nMuxBaud2);
    readInt(kMux, "m_nChannel2", m_nMuxChannel2);

    readInt(kBoom, "m_nType", m_nBoomType);
    readInt(kBoom, "m_nType2", m_nBoomType2);

    // A hand-written count cannot make the program read (or hold) millions of lines.
    const int lines = std::clamp(job.GetInt(kEquipment, QStringLiteral("NumOfItems"), 0), 0,
                                 CMireldaSettings::kMaxEquipmentLines);
    m_aEquipment.clear();
    for (int i = 1; i <= lines; ++i)
        m_aEquipment.append(job.GetText(kEquipment, QStringLiteral("Line%1").arg(i, 2, 10, QLatin1Char('0')),
                                        QStringLiteral(" ")));

    m_bDisplayDialog = job.GetInt(kSettings, QStringLiteral("m_bDisplayDialog"), 0) == 1 ? 1 : 0;
    m_bAutoSaving = job.GetInt(kSettings, QStringLiteral("m_bAutoSaving"), 1) == 1 ? 1 : 0;
    m_sSaveFile = job.GetText(kSettings, QStringLiteral("m_sSaveFile"), QStringLiteral(" "));
    m_bShowMinimized = job.GetInt(kSettings, QStringLiteral("m_bShowMinimized"), 1);
    // Every name is read above but the lines past NumOfItems.
    m_names = job.CheckNames({{kEquipment, {QStringLiteral("Line%02d")}}});
}

QString CMeasJobFile::PortText1() const { return CMeasSetup::PortText(m_nInstrumentType, m_Com, m_Baud, 1); }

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
    meas.m_sPortInstrument2 = PortText2();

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
