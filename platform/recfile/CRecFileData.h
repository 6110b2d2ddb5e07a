#pragma once
// Everything one measurement file holds, as the reader and the writer see it.
#include <QString>
#include <QVector>

#include "platform/framework/archive/WinTypes.h"
#include "platform/recfile/CRecChannel.h"

struct CRecFileData {
    LONG m_nInstrumentType = 0;
    QVector<LONG> m_aVersion; // software version: major, minor, ...
    QString m_sTitle;         // the measurement's name on the instrument
    QVector<CRecChannel> m_aChannels;

    const CRecChannel* FindChannel(LONG nChannel) const
    {
        for (const CRecChannel& c : m_aChannels)
            if (c.m_nChannel == nChannel)
                return &c;
        return nullptr;
    }
    CRecChannel* FindChannel(LONG nChannel)
    {
        return const_cast<CRecChannel*>(static_cast<const CRecFileData*>(this)->FindChannel(nChannel));
    }
};
