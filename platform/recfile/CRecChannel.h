#pragma once
// One measured channel: its set-up and its measurement objects.
#include <QVector>

#include "platform/framework/archive/WinTypes.h"
#include "platform/recfile/CRecObject.h"
#include "platform/recfile/dur_t.h"
#include "platform/recfile/qel_time_t.h"

struct CRecChannel {
    static constexpr BYTE bwOctave = 1;
    static constexpr BYTE bwThirdOctave = 2;

    LONG m_nChannel = 1;                // 1 to 32
    BYTE m_nBandwidth = bwThirdOctave;  // other values: no spectra
    LONG m_nMeasMode = 0;
    LONG m_nMIM = 0;                    // measurement input mode
    float m_fSensitivity = 0.0f;
    float m_fFullscale = 0.0f;          // dB
    dur_t m_Duration;
    LONG m_nLowerFrq = 0;               // band numbers of the measured range
    LONG m_nUpperFrq = 0;
    qel_time_t m_TrigTime;              // start of the measurement
    QVector<CRecObject> m_aObjects;

    const CRecObject* FindObject(LONG nObject) const
    {
        for (const CRecObject& o : m_aObjects)
            if (o.m_nObject == nObject)
                return &o;
        return nullptr;
    }
};
