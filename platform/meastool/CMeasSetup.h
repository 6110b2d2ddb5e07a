#pragma once
// The measurement set-up of a data set: instruments per channel, measurement mode and
// description, band range, active channels, sensitivities, noise, durations, number of
// measurements. NONE (-999) or an empty text marks a value that is not set; the
// sensitivities use NO_VALUE (-999.0). Channels are numbered 1 and 2.
//
// Rules of the set-up:
// - Dual: both channels have an instrument (type neither 4 manual/none, nor 5 text
//   import, nor unset).
// - Dual analyser (IsQel586Dual): dual, both channels of type 6 (the two-channel
//   analyser) on one port: the port texts equal once "channel=<n>" is left out.
// - Approximate duration of one measurement: measurement time plus delay, in seconds,
//   unset values counting 0.
// - Job defaults (SetJobDefaults): type 9 on channel 1, no instrument on channel 2,
//   port 1 at 115200 baud, surface mode, bands 13 to 40, 15 s, one measurement,
//   channel 1 active with description 5.
// Profile (ReadRegistry/WriteRegistry): section "MeasSetup", values named after the
// members, doubles with '.'; a value that is missing or unreadable keeps the member, as
// does a band range, measurement time or delay outside the limits (KeepWithinLimits).
// The instruments' set-up files: CInstrumentSetupFile.h.
#include <QString>
#include <QStringList>

#include "platform/framework/archive/CObject.h"

class CArchive;
class CBoomSetup;
class CMuxSetup;
class CProfile;
class QWidget;

class CMeasSetup : public CObject {
    DECLARE_SERIAL(CMeasSetup)
public:
    static constexpr int NONE = -999;

    // Measurement modes.
    static constexpr int MODE_LEVEL_MIM = 2;   // level, other measurement input mode
    static constexpr int MODE_REVERB = 3;
    static constexpr int MODE_REVERB_MIM = 4;
    static constexpr int MODE_BACKGROUND = 5;
    static constexpr int MODE_SURFACE = 7;
    static constexpr int MODE_REFSOURCE = 8;
    static constexpr int MODE_WORKSTATION = 9;
    // Instrument types with a meaning of their own here.
    static constexpr int INSTR_MANUAL = 4;
    static constexpr int INSTR_TEXTIMPORT = 5;
    static constexpr int INSTR_QEL586 = 6;
    static constexpr const char* kSection = "MeasSetup";
    static constexpr const char* kSetupFile1 = "QelSetup.ini";
    static constexpr const char* kSetupFile2 = "QelSetup2.ini";
    // Active channel setting.
    static constexpr int CHANNEL_BOTH = 0;

    CMeasSetup() = default;
    CMeasSetup(const CMeasSetup&) = default;
    CMeasSetup& operator=(const CMeasSetup&) = default;
    CMeasSetup(CMeasSetup&&) noexcept = default;
    CMeasSetup& operator=(CMeasSetup&&) noexcept = default;
    ~CMeasSetup() override = default;

    void Serialize(CArchive& ar) override;

    int GetMeasurementMode() const { return m_nMeasurementMode; }
    void SetMeasurementMode(int mode) { m_nMeasurementMode = mode; }
    // Reverberation for modes 3 and 4; every other mode is a level measurement.
    bool IsReverb() const;
    bool IsLevel() const { return !IsReverb(); }

    // Per channel 1 or 2; another channel reads NONE / empty and ignores writes.
    int GetDescription(int channel) const;
    void SetDescription(int description, int channel);
    int GetInstrumentType(int channel) const;
    void SetInstrumentType(int type, int channel);
    int GetFullScale(int channel) const;
    void SetFullScale(int fullScale, int channel);
    QString GetInstrFileName(int channel) const;
    void SetInstrFileName(const QString& name, int channel);
    QString GetInstrSWVersion(int channel) const;
    void SetInstrSWVersion(const QString& version, int channel);
    QString GetNameInstrument(int channel) const;
    void SetNameInstrument(const QString& name, int channel);
    QString GetPortInstrument(int channel) const;
    void SetPortInstrument(const QString& port, int channel);

    // 0 both channels, 1 channel 1, 2 channel 2.
    int GetActivateChannel() const { return m_nActivateChannel; }
    void SetActivateChannel(int channel) { m_nActivateChannel = channel; }
    bool IsChannelActivated(int channel) const;
    // Both channels have an instrument (type neither manual nor text import nor NONE).
    bool IsInstrumentDual() const;
    // The two channels are the two inputs of one two-channel analyser.
    bool IsQel586Dual() const;
    // The channel has an instrument of its own (type not 4, 5 or unset).
    bool HasInstrument(int channel) const;

    int GetLowerFreq() const { return m_nLowerFreq; }
    void SetLowerFreq(int band) { m_nLowerFreq = band; }
    int GetUpperFreq() const { return m_nUpperFreq; }
    void SetUpperFreq(int band) { m_nUpperFreq = band; }
    // Both bands lie on the scale (0 1/3 octave, other values octave), lower <= upper.
    // Readers that index by band check this first: a set-up holds what it was given.
    bool HasValidBandRange(int filter = 0) const;

    int GetCalcMethod() const { return m_nCalcMethod; }
    void SetCalcMethod(int v) { m_nCalcMethod = v; }
    QString GetCalcPrimary() const { return m_sCalcPrimary; }
    void SetCalcPrimary(const QString& v) { m_sCalcPrimary = v; }
    QString GetCalcSecondary() const { return m_sCalcSecondary; }
    void SetCalcSecondary(const QString& v) { m_sCalcSecondary = v; }
    int GetDelay() const { return m_nDelay; }
    void SetDelay(int v) { m_nDelay = v; }
    int GetExcitation() const { return m_nExcitation; }
    void SetExcitation(int v) { m_nExcitation = v; }
    int GetNoiseDistance() const { return m_nNoiseDistance; }
    void SetNoiseDistance(int v) { m_nNoiseDistance = v; }
    int GetNoiseLevel() const { return m_nNoiseLevel; }
    void SetNoiseLevel(int v) { m_nNoiseLevel = v; }
    int GetNoiseType() const { return m_nNoiseType; }
    void SetNoiseType(int v) { m_nNoiseType = v; }
    int GetReverbTime() const { return m_nReverbTime; }
    void SetReverbTime(int v) { m_nReverbTime = v; }
    // Measurement duration in seconds.
    int GetMeasurementTime() const { return m_nMeasurementTime; }
    void SetMeasurementTime(int v) { m_nMeasurementTime = v; }
    int GetNbrsOfMeas() const { return m_nNbrsOfMeas; }
    void SetNbrsOfMeas(int v) { m_nNbrsOfMeas = v; }
    int GetNumbersOfAverages() const { return m_nNumbersOfAverages; }
    void SetNumbersOfAverages(int v) { m_nNumbersOfAverages = v; }
    double GetSensMic1() const { return m_dSensMic1; }
    void SetSensMic1(double v) { m_dSensMic1 = v; }
    double GetSensMic2() const { return m_dSensMic2; }
    void SetSensMic2(double v) { m_dSensMic2 = v; }
    // Seconds one measurement takes: measurement time plus delay (unset values count 0),
    // at most kMaxDurationS.
    int GetApproxMeasDuration() const;

    // Limits of a stored or job set-up, which the set-up page offers as well: the band
    // range on the 1/3-octave scale, the measurement time and the delay in seconds
    // (each also NONE, unset).
    static constexpr int kMinMeasTime = 1;
    static constexpr int kMaxMeasTime = 3600;
    static constexpr int kMinDelay = 0;
    static constexpr int kMaxDelay = 600;
    // The running dialogs count a duration in milliseconds in an int.
    static constexpr int kMaxDurationS = 2000000;
    // Values outside the limits take those of fallback: the band range as a pair. Names
    // each value replaced as it was, with its profile key ("m_nDelay=2000000000").
    QStringList KeepWithinLimits(const CMeasSetup& fallback);

    // Clears every instrument and measurement value: active channel 1, descriptions,
    // calculation method and texts, delay, excitation, full scales, file names, software
    // versions, instrument names and ports, noise values, sensitivities, reverberation
    // and measurement time unset; instrument type 4 (manual) on both channels. Mode,
    // band range and number of measurements stay.
    void ResetInstrumentValues();

    // Text block that starts with "Measurement Setup\r\nInstrument type".
    QString ExportText(const QString& sep) const;

    // The defaults of an unattended job (see above).
    void SetJobDefaults();
    // The instrument's port text, "qel310.com<c>,{<baud>,dtr/dsr,channel=<n>}" for type
    // 1 and "qel360...." for the others.
    static QString PortText(int type, int com, int baud, int channel);

    // Both name the stored values beyond the limits that the members kept out.
    QStringList ReadRegistry(const CProfile& profile);
    void WriteRegistry(CProfile& profile) const;
    QStringList ReadRegistry();
    void WriteRegistry() const;

    // Writes the set-up file of channel 1 to path ("QelSetup.ini") and, when channel 2
    // has an instrument, that of channel 2 beside it ("QelSetup2.ini"); false when a
    // file could not be written (a file written before stays whole).
    bool GenerateSetupFile(const QString& path) const;
    QString LastError() const { return m_sLastError; }

    // The windows of the installed form (CMeasToolWindows): 0 when finished/confirmed.
    int DoPowerWizard(QWidget* pParent, int page);
    int DoConnection(QWidget* pParent, CBoomSetup& boom, CMuxSetup& mux);

    // Members as the job file and the profile name them.
    int m_nInstrumentType = NONE;
    int m_nInstrumentType2 = NONE;
    int m_Com = 1;
    int m_Baud = 115200;
    int m_nMeasurementMode = NONE;
    int m_nLowerFreq = 13;
    int m_nUpperFreq = 40;
    int m_nMeasurementTime = NONE;
    int m_nNbrsOfMeas = 1;
    int m_nActivateChannel = 1;
    int m_nDescription1 = NONE;
    int m_nDescription2 = NONE;
    int m_nCalcMethod = NONE;
    QString m_sCalcPrimary;
    QString m_sCalcSecondary;
    int m_nDelay = NONE;
    int m_nExcitation = NONE;
    int m_nFullScale1 = NONE;
    int m_nFullScale2 = NONE;
    QString m_sInstrFileName1;
    QString m_sInstrFileName2;
    QString m_sInstrSWVersion1;
    QString m_sInstrSWVersion2;
    QString m_sNameInstrument1;
    QString m_sNameInstrument2;
    QString m_sPortInstrument1;
    QString m_sPortInstrument2;
    // Labels of the two channels ("A", "B" in a job); kept, not used here.
    QString m_sChannelLabel1;
    QString m_sChannelLabel2;
    int m_Com2 = 2;
    int m_Baud2 = 115200;
    int m_nNoiseDistance = NONE;
    int m_nNoiseLevel = NONE;
    int m_nNoiseType = NONE;
    int m_nReverbTime = NONE;
    int m_nNumbersOfAverages = NONE;
    double m_dSensMic1 = -999.0;
    double m_dSensMic2 = -999.0;

private:
    mutable QString m_sLastError;
};
