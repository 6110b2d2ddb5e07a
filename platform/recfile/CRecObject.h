#pragma once
// One measurement object of a channel: level spectra (0) or reverberation data (9).
#include <QVector>

#include "platform/framework/archive/WinTypes.h"
#include "platform/recfile/CRecFunction.h"

struct CRecObject {
    static constexpr LONG objLevels = 0;
    static constexpr LONG objReverb = 9;

    LONG m_nObject = objLevels;
    LONG m_nMeasured = 1;
    LONG m_nFirstBand = 0; // band number of the first value of every record
    WORD m_nBands = 0;     // values per record
    QVector<float> m_aRtPars; // evaluation range per reverberation result: 30, 20, 15; -1 ends
    QVector<CRecFunction> m_aFunctions;

    // Records of the object: the most any of its functions holds.
    long RecordCount() const
    {
        long n = 0;
        for (const CRecFunction& f : m_aFunctions)
            n = qMax(n, static_cast<long>(f.m_aRecords.size()));
        return n;
    }
};
