#pragma once
// An event the instrument marked in a record (an overload, a pause, a comment).
#include <QString>

#include "platform/framework/archive/WinTypes.h"

class CMarker {
public:
    CMarker() = default;
    CMarker(int nKind, int nGroup, float fTime = 0.0f, const QString& sText = QString());
    virtual ~CMarker();

    LONG m_nKind = 0;
    LONG m_nGroup = 0;
    float m_fTime = 0.0f; // seconds from the start of the record
    QString m_sText;
};
