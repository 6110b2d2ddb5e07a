#pragma once
// What the main frame needs of the measurement library beyond its data classes: the
// set-up wizard and dialogs, the storing of the set-ups in the profile, the set-up file
// of the instruments, and the serial ports of the microphone boom and the multiplexer.
// Results follow the library: 0 for success (wizard finished, dialog confirmed, port
// open), IDOK from the boom and multiplexer dialogs.
#include <QString>

class CMeasSetup;
class CMuxSetup;
class QWidget;

class IMeasToolEquipment {
public:
    virtual ~IMeasToolEquipment() = default;

    // The set-up wizard from a page: 0 assistant at full length, 1 reverberation extra
    // set-up, 2 measurement set-up, 3 channel set-up. 0 when finished.
    virtual int DoPowerWizard(QWidget* pParent, CMeasSetup& setup, int page) = 0;
    // The connection dialog; 0 when confirmed.
    virtual int DoConnection(QWidget* pParent, CMeasSetup& setup, CMuxSetup& mux) = 0;
    virtual int ShowBoomSetup(QWidget* pParent) = 0;
    virtual int ShowMuxSetup(QWidget* pParent, CMuxSetup& mux) = 0;
    // The multiplexer object holds a channel state that SetMuxChannel sends.
    virtual bool MuxHasChannelState() const = 0;

    // The set-ups into the program's profile.
    virtual void WriteRegistry(const CMeasSetup& setup, const CMuxSetup& mux) = 0;
    // Writes the instruments' set-up file; false when it could not.
    virtual bool GenerateSetupFile(const CMeasSetup& setup, const QString& path) = 0;

    virtual bool IsBoomActivated() const = 0;
    virtual void SetBoomActivateChannel(int channel) = 0;
    virtual int OpenBoomCom() = 0;
    virtual int ConfigBoom() = 0;
    virtual void CloseBoomCom() = 0;

    virtual int OpenMuxCom(const CMuxSetup& mux) = 0;
    virtual int SetMuxChannel(const CMuxSetup& mux) = 0;
    virtual void CloseMuxCom() = 0;
};
