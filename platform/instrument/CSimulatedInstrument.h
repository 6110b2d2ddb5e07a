#pragma once
// A simulated instrument behind the instrument server, and the factory of its server
// objects. It answers the command set the program sends (connection, versions, modes,
// set-up, options, memory, status, start and stop, noise and speaker, sensitivity,
// report and instant data, reverberation parameters and profile files) and records
// every call. Faults can be injected: failing calls, a server that cannot be started,
// slow calls, fixed replies for given commands.
//
// Replies follow the instrument's layout: report data "{Global,0,1},{{<series 1>},
// {<series 2>}}", instant data "{Global,FRQ_F_SPL},{{<series>}}", reverberation
// parameters "{Reverb,2},{{<group>},...}},{{<group>},...}}" with 8 tokens a group.
// Instruments of type 1 and 9 send bands 8 to 43, others the configured band range.
// "ApplySetup {filename=<path>,novalidation}" reads the set-up file
// (CInstrumentSetupFile) and applies its band range and sensitivity; a file that is
// missing or damaged gets "ERROR".
//
// With a room (SetRoom) the levels are those of a virtual source in a virtual room
// (CSimulatedRoom): every start measures the next microphone position with a small
// spread of its own; the background alone in background mode; the noise generator,
// while on, adds pink noise in every band or, once tuned by "setnoisecharacteristics",
// noise in the tuned band; a reverberation start measures the room's reverberation
// times; before its first measurement it has no report ("ERROR"). From the set-up file
// it also takes the duration (with the delay), the averages and the noise level, and a
// background measurement switches the source off. Without a room the generated levels
// are fixed numbers per band (for tests).
//
// Thread-safe: server objects of several connections may call it at the same time.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>

#include "platform/instrument/CSimulatedRoom.h"
#include "platform/instrument/IInstrumentServerFactory.h"
#include "platform/meastool/CInstrumentSetupFile.h"

class CSimulatedInstrument : public IInstrumentServerFactory,
                             public std::enable_shared_from_this<CSimulatedInstrument> {
public:
    static constexpr int kBands = 44;

    CSimulatedInstrument();

    // The instrument the program measures with when no hardware is there: the default
    // room (CSimulatedRoom), real-time status, plenty of free memory, and a delay per
    // call as an instrument takes to answer.
    static constexpr int kLaboratoryCallDelayMs = 20;
    static std::shared_ptr<CSimulatedInstrument> Laboratory(int callDelayMs = kLaboratoryCallDelayMs);

    // A server object; nullptr while creation is set to fail. Counts creations.
    std::unique_ptr<IInstrumentServer> CreateServer() override;
    QString Description() const override { return QStringLiteral("the simulated instrument"); }

    // One call of a server object; connected is that object's connection state.
    // false when a failure is injected (nothing is answered then).
    bool Call(const QString& command, QString& reply, bool& connected);

    // ---- faults
    void FailNextCalls(int n);
    void SetFailAlways(bool on);
    void SetCreationFails(bool on);
    void SetCallDelay(int ms);
    // Every call of exactly this command text gets this reply, whatever the connection
    // state; for a "SetConnection" a reply "ok" in any case connects the server object.
    void SetReply(const QString& command, const QString& reply);
    void ClearReplies();

    // ---- the instrument
    void SetInstrumentType(int type);
    void SetBandRange(int lower, int upper);
    void SetAutodetectResult(const QString& result); // "ERROR": nothing found
    void SetOptions(const QString& options);
    void SetMemAvail(const QString& reply);
    void SetVersion(const QString& version);
    // GetStatus answers "R" this many times after a start, then "E".
    void SetStatusPolls(int n);
    // Levels in dB of the report series (first: Leq or primary, second: maximum or
    // secondary) and of the instant spectrum, per band 0..43; tokens "E<value>".
    void SetLevel(int series, int band, double value);
    // A token in place of the generated one ("M78.0", "A", "X0.05" ...).
    void SetToken(int series, int band, const QString& token);
    // Reverberation-parameter groups in place of the generated ones (per series 1, 2).
    void SetReverbGroups(int series, const QStringList& groups);
    // Rows of the generated profile file; profile bytes in place of the generated ones.
    void SetProfileRows(int rows);
    void SetProfileBytes(const QByteArray& bytes);

    // Level in dB of profile row r of band b in the generated files.
    static double ProfileLevel(int row, int band) { return 60.0 - row + 0.5 * (band - 17); }
    // Generated reverberation parameter n (1 to 8) of a band in a series.
    static double ReverbValue(int series, int band, int n) { return series + band / 10.0 + n / 100.0; }

    // ---- the room
    void SetRoom(const CSimulatedRoom& room);
    bool HasRoom() const;
    // The source is running (surface, reference-source and workstation measurements) or
    // switched off (background); a set-up file's mode sets it too.
    void SetSourceOn(bool on);
    // Real-time status: "R" until the measurement time (x averages) has passed since
    // the start, then "E". Off: SetStatusPolls decides.
    void SetRealTimeStatus(bool on);
    void SetMeasurement(int durationSeconds, int averages);
    // Measurements started so far (each one is the next microphone position).
    int Takes() const;
    bool NoiseOn() const;
    // Band the noise is tuned to; -1 while it is pink noise in every band.
    int NoiseBand() const;

    // ---- record
    QStringList Log() const;
    // The set-up file applied last, and how many were applied.
    InstrumentSetupValues AppliedSetup() const;
    int AppliedSetups() const;
    int Creations() const;
    int FailedCalls() const;
    double Sensitivity() const;
    QString LastProfileFolder() const;
    void ClearLog();

private:
    QString answer(const QString& command, bool& connected);
    QString seriesText(int series, int first, int last) const;
    QString reportReply() const;
    QString instantReply() const;
    QString reverbReply() const;
    QString writeProfile(const QString& argument);
    bool applySetup(const QString& argument);
    QByteArray profileBytes() const;
    int firstBand() const;
    int lastBand() const;
    void newTake(bool reverb);
    double noiseAt(int band) const;
    double liveLevel(int band) const;
    QString roomToken(int series, int band) const;
    bool measuring() const;

    mutable std::mutex m_mutex;
    QStringList m_log;
    int m_nCreations = 0;
    int m_nFailedCalls = 0;
    int m_nFailNext = 0;
    bool m_bFailAlways = false;
    bool m_bCreationFails = false;
    int m_nDelayMs = 0;
    QHash<QString, QString> m_replies;

    int m_nType = 9;
    int m_nLower = 13;
    int m_nUpper = 40;
    QString m_sAutodetect = QStringLiteral("qel360.com3,{115200,dtr/dsr,channel=1}");
    QString m_sOptions = QStringLiteral("1/3 octave,RT,Swept sine");
    QString m_sMemAvail = QStringLiteral("{123456}");
    QString m_sVersion = QStringLiteral("SIM-360 V1.00");
    int m_nStatusPolls = 2;
    int m_nPollsLeft = 0;
    QString m_sStatus = QStringLiteral("E");
    std::array<std::array<QString, kBands>, 2> m_aToken;
    std::array<QStringList, 2> m_aReverbGroups;
    int m_nProfileRows = 10;
    QByteArray m_profileBytes;
    double m_dSensitivity = 50.0;
    QString m_sProfileFolder;
    InstrumentSetupValues m_applied;
    int m_nAppliedSetups = 0;

    std::unique_ptr<CSimulatedRoom> m_pRoom;
    mutable std::mt19937 m_random{12345};
    bool m_bSourceOn = true;
    bool m_bRealTime = false;
    int m_nDurationS = 1;
    int m_nAverages = 1;
    std::chrono::steady_clock::time_point m_start;
    bool m_bRunning = false;
    int m_nTakes = 0;
    bool m_bTakeValid = false;
    bool m_bTakeReverb = false;
    std::array<std::array<double, kBands>, 2> m_aTake{};
    bool m_bNoiseOn = false;
    int m_nNoiseBand = -1;
    double m_dNoiseLevel = 80.0;
};
