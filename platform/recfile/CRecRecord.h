#pragma once
// One record of a function: a value and a status word per band, and the record's markers.
#include <QVector>

#include "platform/framework/archive/WinTypes.h"
#include "platform/recfile/CMarker.h"

struct CRecRecord {
    // Status word flags (low 16 bits); the high 16 bits hold the signed average count.
    static constexpr WORD flagEdited = 1;
    static constexpr WORD flagUncertain = 4;

    static LONG StatusWord(WORD flags, qint16 averages)
    {
        return static_cast<LONG>((static_cast<DWORD>(static_cast<WORD>(averages)) << 16) | flags);
    }

    QVector<float> m_aValues; // one per band of the object, in band order
    QVector<LONG> m_aStatus;  // one per band of the object
    QVector<CMarker> m_aMarkers;
};
