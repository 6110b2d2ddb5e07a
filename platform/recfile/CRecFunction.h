#pragma once
// One function of a measurement object with its records.
#include <QVector>

#include "platform/recfile/CFunction.h"
#include "platform/recfile/CRecRecord.h"

struct CRecFunction {
    CFunction m_Function;
    bool m_bMeasured = true;
    QVector<CRecRecord> m_aRecords;
};
