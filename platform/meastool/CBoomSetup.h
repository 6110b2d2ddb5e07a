#pragma once
// The microphone boom set-up: up to two units (type 4 = no unit), unit 1 moving the
// microphone of channel 1, unit 2 that of channel 2, each on its serial port. The boom
// turns in a mode (0 continuous rotation, 1 swinging to and fro) with a time for one
// turn in seconds.
//
// The boom is activated when a unit of an active channel is present (channel setting
// 0 both, 1, 2; SetActivateChannel passes it in). OpenCom opens the ports of those
// units, ConfigBoom sends "CONFIGURE <mode>,<seconds>", SendStart "START", SendStop
// "STOP", CloseCom closes the ports (line protocol: CDeviceLine.h). 0 means success;
// OpenCom on open ports and CloseCom on closed ones are harmless.
// Profile: section "BoomSetup", values named after the members.
#include <QString>

#include <memory>

class CDeviceLine;
class CProfile;
class QWidget;

class CBoomSetup {
public:
    static constexpr int TYPE_NONE = 4;
    static constexpr int MODE_CONTINUOUS = 0;
    static constexpr int MODE_SWING = 1;
    static constexpr const char* kSection = "BoomSetup";

    CBoomSetup();
    CBoomSetup(const CBoomSetup& other);
    CBoomSetup& operator=(const CBoomSetup& other);
    ~CBoomSetup();

    void ReadRegistry(const CProfile& profile);
    void WriteRegistry(CProfile& profile) const;
    void ReadRegistry();
    void WriteRegistry() const;

    void SetActivateChannel(int channel) { m_nActivateChannel = channel; }
    int GetActivateChannel() const { return m_nActivateChannel; }
    bool IsActivated() const;
    // Mode and turn time, such as "Continuous rotation, 32 s per turn"; empty when no
    // boom is activated.
    QString GetModeText() const;

    int OpenCom();
    int ConfigBoom();
    int SendStart();
    int SendStop();
    void CloseCom();
    bool IsOpen() const;
    // The set-up dialog of the installed windows; IDOK when confirmed.
    int ShowSetup(QWidget* pParent);
    QString LastError() const { return m_sLastError; }

    int m_nType = TYPE_NONE;
    int m_nCom = 3;
    int m_nBaud = 9600;
    int m_nType2 = TYPE_NONE;
    int m_nCom2 = 4;
    int m_nBaud2 = 9600;
    int m_nMode = MODE_CONTINUOUS;
    int m_nTurnTime = 32;

private:
    bool unitUsed(int unit) const;
    int sendAll(const QString& command);
    void copyData(const CBoomSetup& other);

    int m_nActivateChannel = 1;
    std::unique_ptr<CDeviceLine> m_pLine1;
    std::unique_ptr<CDeviceLine> m_pLine2;
    QString m_sLastError;
};
