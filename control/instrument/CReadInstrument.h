#pragma once
// Mirelda's instrument reader: up to two connections to the instrument server
// (connection 1 for the instrument of channel 1, connection 2 for channel 2), each with
// a command thread, and the whole instrument command set. The document's set-up decides
// which connection or connections an operation uses:
//   S  both when the set-up has two instruments and both channels are active; else
//      connection 2 when channel 2 alone is active and has an instrument; else 1.
//   S' as S, but a dual-channel analyser (CMeasSetup::IsQel586Dual) is served on connection 1.
//   C  by a channel argument: 2 when it is 2 and channel 2 has an instrument, else 1.
// With two connections a command goes out on both before the reader waits for either.
// Operations return 0 for success and -1 for failure unless stated otherwise.
//
// Waits are bounded: a command that does not finish within the command time-out fails
// the operation. The pauses after a connection was replaced and after an autodetection
// are PauseMs (5000 unless set). While the wait box shows, the thread that waits lets it
// and the window behind it paint (IWaitBox::WhileWaiting).
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "control/instrument/CReverbProfileInfo.h"
#include "control/instrument/InstrumentCommandBlock.h"
#include "platform/instrument/CQelInstrument.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/QMeasCtrlData.h"

namespace mirelda {

class IWaitBox;

class CReadInstrument {
public:
    static constexpr int kDisconnectWaitMs = 5000;
    static constexpr int kDefaultPauseMs = 5000;
    // Writes the set-up file(s) for a path; false when it could not.
    using SetupFileGenerator = std::function<bool(const CMeasSetup& setup, const QString& path)>;

    static constexpr const char* kCreateFailed = "Creating CQelInstrument object failed.";
    // Makes one connection on the factory; throws as the construction of a connection
    // does when memory or a thread for its worker is lacking.
    using ConnectionMaker =
        std::function<std::shared_ptr<CQelInstrument>(std::shared_ptr<IInstrumentServerFactory> factory)>;

    // Now: the constructor asks the server for its version once (ProbeServer), so that
    // it is started, and reports a server that cannot start; ByCaller: the caller probes
    // when it suits it.
    enum class Probe { Now, ByCaller };

    // The set-up is the document's and must outlive the reader. When the probe's
    // connection cannot be created the reader says so and stays unusable (m_nStatus -1).
    // Unset maker: CQelInstrument.
    CReadInstrument(CMeasSetup* pSetup, std::shared_ptr<IInstrumentServerFactory> factory,
                    const QString& dataPath, Probe probe = Probe::Now, ConnectionMaker makeConnection = {});
    virtual ~CReadInstrument();
    CReadInstrument(const CReadInstrument&) = delete;
    CReadInstrument& operator=(const CReadInstrument&) = delete;

    // 0 connected, -2 refused (the instrument must answer exactly "OK"), -1 reader not
    // usable (also when a connection cannot be created); an unchanged connection text
    // sends nothing and returns the state.
    int Connect();
    void Disconnect();
    // Stops the reader's connections (CQelCOM::Stop), from any thread: what waits for the
    // server on them ends at once, and the reader is of no further use. For an end.
    void Stop();
    int AutoDetect(QString& result);
    int GetVersion(QString& version, int channel);
    int SetMode();
    int ApplySetup();
    int SetBaMode();
    int GetOptions(QString& options);
    int GetMemAvail(double* pFree);
    int GetStatus(QString& status);
    int StartMeasurement();
    int StopMeasurement();
    // "SetNoise on" switches the speaker on first, "SetNoise off" switches it off after.
    int SendNoiseCommand(const QString& text);
    int GetInstantData(int selector, QString& text1, QString& text2);
    int SetSensitivity(int channel, double sensitivity);
    int ReadSensitivities();
    // Both series of every connection used into the data set; on a corrupt reply the
    // message "Corrupt instrument data." and the data set stays as it was.
    int GetReportData(QMeasCtrlData* data);
    // Parameters and profiles of every band and channel; records sized by the caller
    // (CReverbParamParser::RecordCount). Left as they were on failure.
    int GetReverbProfiles(QVector<CReverbProfileInfo>* records);

    int ParseReportData(int channel, const QString& reply, QMeasCtrlData* data);
    int ParseReverbParameters(int channel, const QString& reply, QVector<CReverbProfileInfo>& records);
    int ReadProfileFile(int channel, QVector<CReverbProfileInfo>& records);

    // A connection of its own asks the server for its version, which starts it; false
    // when the server could not be started. Waits up to requestTimeoutMs for each of the
    // connection's attempts: callers that must not wait run it on a thread of its own.
    // *pCreated (when given) is false when the connection could not be created.
    // *pFailure (when given) names what went wrong with a server that was started (no
    // answer within the time-out, a malformed answer); empty when nothing did.
    static bool ProbeServer(const std::shared_ptr<IInstrumentServerFactory>& factory, int requestTimeoutMs,
                            const ConnectionMaker& makeConnection = {}, bool* pCreated = nullptr,
                            QString* pFailure = nullptr);
    // The same on a connection made by the caller (MakeConnection), which may stop it.
    static bool ProbeServer(const std::shared_ptr<CQelInstrument>& probe, int requestTimeoutMs,
                            QString* pFailure = nullptr);
    // The connection of the maker (unset: CQelInstrument); nullptr when it could not be
    // created. Shows nothing, so any thread may call it.
    static std::shared_ptr<CQelInstrument> MakeConnection(const ConnectionMaker& makeConnection,
                                                          const std::shared_ptr<IInstrumentServerFactory>& factory);
    // The message for a server that could not be started, with its cause when known.
    static void ReportServerFailure(const QString& cause);
    // Why the server could not be reached or started the last time; empty when it was.
    QString ServerFailureText() const { return m_pFactory ? m_pFactory->FailureText() : QString(); }
    // The latest failure of the server on the reader's connections after mark
    // (CQelCOM::FailureMark), in a sentence that names the server; empty when none.
    QString FailureSince(quint64 mark) const;
    // Why the latest ApplySetup could not write the set-up file; empty when it could.
    QString SetupFileFailure() const { return m_sSetupFileFailure; }

    // The wait box, saying what it waits for (WaitText).
    void ShowWaitBox();
    void HideWaitBox();
    // "Waiting for <the server>.", and the time-out of a request.
    static QString WaitText(const std::shared_ptr<IInstrumentServerFactory>& factory, int requestTimeoutMs);
    QString WaitText() const { return WaitText(m_pFactory, m_nRequestTimeoutMs); }

    // The box belongs to the calling thread: only waits on that thread show it or let it
    // paint (the live-level thread never touches it).
    void SetWaitBox(IWaitBox* box);
    void SetPauseMs(int ms) { m_nPauseMs = ms; }
    // Request time-out of the connections created from now on.
    void SetRequestTimeoutMs(int ms) { m_nRequestTimeoutMs = ms; }
    // Unset: the set-up's own CMeasSetup::GenerateSetupFile.
    void SetSetupFileGenerator(SetupFileGenerator generator) { m_fnGenerateSetupFile = std::move(generator); }
    QString LastParseError() const { return m_sLastParseError; }
    // The profile folder of a channel: the data folder with "/Profile" or "/Profile2".
    QString ProfileFolder(int channel) const;

    int m_nStatus = 0;
    std::shared_ptr<CQelInstrument> m_pInstrument1;
    std::shared_ptr<CQelInstrument> m_pInstrument2;
    CMeasSetup* m_pSetup;
    InstrumentCommandBlock m_Cmd1;
    InstrumentCommandBlock m_Cmd2;
    std::recursive_timed_mutex m_Mutex;
    QString m_sLastConnection1;
    QString m_sLastConnection2;

private:
    QVector<int> ruleS() const;
    QVector<int> ruleSPrime() const;
    int ruleC(int channel) const;
    bool noiseTakes(int channel) const;
    int commandTimeoutMs() const;
    InstrumentCommandBlock& block(int channel) { return channel == 2 ? m_Cmd2 : m_Cmd1; }
    std::shared_ptr<CQelInstrument>& instrument(int channel) { return channel == 2 ? m_pInstrument2 : m_pInstrument1; }
    QString& lastConnection(int channel) { return channel == 2 ? m_sLastConnection2 : m_sLastConnection1; }
    // nullptr, after the message, when the connection cannot be created.
    std::shared_ptr<CQelInstrument> newConnection() const;
    // Runs code on the connections with one parameter each; replies[i] is the parameter
    // afterwards. -1 when a command could not start, did not finish or failed.
    int run(const QVector<int>& channels, int code, const QStringList& params, QStringList* replies = nullptr);
    int runSame(const QVector<int>& channels, int code, const QString& param, QStringList* replies = nullptr);
    int sendByNoiseRule(int code, const QString& text);
    void pause() const;
    // The wait box when the calling thread is its own, else nullptr.
    IWaitBox* waitBoxHere() const;
    // The waits of the calling thread: while the wait box shows, it keeps painting.
    bool wait(InstrumentCommandBlock& b, int timeoutMs) const;
    void waitFor(const std::function<void()>& work) const;
    void reportServerFailure(const CQelInstrument& connection);

    std::shared_ptr<IInstrumentServerFactory> m_pFactory;
    ConnectionMaker m_fnMakeConnection;
    QString m_sDataPath;
    IWaitBox* m_pWaitBox = nullptr;
    std::atomic<std::thread::id> m_waitBoxThread;
    int m_nPauseMs = kDefaultPauseMs;
    int m_nRequestTimeoutMs = CQelCOM::kDefaultRequestTimeoutMs;
    SetupFileGenerator m_fnGenerateSetupFile;
    QString m_sLastParseError;
    QString m_sSetupFileFailure;
};

} // namespace mirelda
