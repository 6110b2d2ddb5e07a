#pragma once
// The microphone multiplexer set-up as a data set records it: type, serial port, baud
// rate and channel of up to two units (type 4 = no unit).
#include "platform/framework/CObject.h"

class CArchive;

class CMuxSetup : public CObject {
    DECLARE_SERIAL(CMuxSetup)
public:
    static constexpr int TYPE_NONE = 4;

    CMuxSetup() = default;
    CMuxSetup(const CMuxSetup&) = default;
    CMuxSetup& operator=(const CMuxSetup&) = default;
    CMuxSetup(CMuxSetup&&) noexcept = default;
    CMuxSetup& operator=(CMuxSetup&&) noexcept = default;
    ~CMuxSetup() override = default;

    void Serialize(CArchive& ar) override;
    // Neither unit is present.
    bool IsNone() const { return m_nType == TYPE_NONE && m_nType2 == TYPE_NONE; }

    int m_nType = TYPE_NONE;
    int m_nCom = 1;
    int m_nBaud = 57600;
    int m_nChannel1 = 1;
    int m_nType2 = TYPE_NONE;
    int m_nCom2 = 2;
    int m_nBaud2 = 9600;
    int m_nChannel2 = 1;
};
