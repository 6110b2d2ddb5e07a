#pragma once
// The microphone multiplexer set-up: type, serial port, baud rate and channel of up to
// two units (type 4 = no unit; type 10 the multiplexer whose set-up dialog the program
// offers; every other type speaks the same line protocol). A data set keeps a copy of
// the data; the open ports stay with the object that opened them (a copy gets none).
//
// Devices: OpenCom opens the port of every unit (port numbers map to device paths
// through CDevicePorts), SetChannel sends "CHANNEL <n>" to each unit, CloseCom closes
// them. 0 means success; OpenCom on open ports and CloseCom on closed ones are harmless.
// Profile: section "MuxSetup", values named after the members.
#include <QString>

#include "platform/framework/archive/CObject.h"
#include "platform/meastool/DeviceUnits.h"

class CArchive;
class CProfile;
class QWidget;

class CMuxSetup : public CObject {
    DECLARE_SERIAL(CMuxSetup)
public:
    static constexpr int TYPE_NONE = 4;
    static constexpr int TYPE_DIALOG = 10;
    static constexpr int kChannels = 16;
    static constexpr const char* kSection = "MuxSetup";

    CMuxSetup() = default;
    CMuxSetup(const CMuxSetup&) = default;
    CMuxSetup& operator=(const CMuxSetup&) = default;
    ~CMuxSetup() override = default;

    void Serialize(CArchive& ar) override;
    // Neither unit is present.
    bool IsNone() const { return m_nType == TYPE_NONE && m_nType2 == TYPE_NONE; }
    // A unit offers the set-up dialog.
    bool HasSetupDialog() const { return m_nType == TYPE_DIALOG || m_nType2 == TYPE_DIALOG; }

    // Unreadable or missing values keep what the object holds.
    void ReadRegistry(const CProfile& profile);
    void WriteRegistry(CProfile& profile) const;
    // The current profile.
    void ReadRegistry();
    void WriteRegistry() const;

    int OpenCom();
    int SetChannel();
    void CloseCom();
    // A port of the object is open, so that a channel change can be sent at once.
    bool HasChannelState() const;
    // The set-up dialog of the installed windows; IDOK when confirmed.
    int ShowSetup(QWidget* pParent);
    // Why the last device call failed.
    QString LastError() const { return m_sLastError; }

    int m_nType = TYPE_NONE;
    int m_nCom = 1;
    int m_nBaud = 57600;
    int m_nChannel1 = 1;
    int m_nType2 = TYPE_NONE;
    int m_nCom2 = 2;
    int m_nBaud2 = 9600;
    int m_nChannel2 = 1;

private:
    DeviceUnitLines m_lines;
    QString m_sLastError;
};
