/*
 * Fills a marker from its arguments and defines its virtual destructor.
 */
#include "platform/recfile/CMarker.h"

CMarker::CMarker(int nKind, int nGroup, float fTime, const QString& sText)
    : m_nKind(nKind), m_nGroup(nGroup), m_fTime(fTime), m_sText(sText)
{
}

CMarker::~CMarker() = default;
