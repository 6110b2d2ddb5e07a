#include "platform/meastool/CMuxSetup.h"

#include "platform/framework/CArchive.h"

IMPLEMENT_SERIAL(CMuxSetup, CObject, CRuntimeClass::VERSIONABLE_SCHEMA | 1)

namespace {
constexpr WORD kSchema = 1;
}

void CMuxSetup::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
        for (LONG v : {m_nType, m_nCom, m_nBaud, m_nChannel1, m_nType2, m_nCom2, m_nBaud2,
                       m_nChannel2})
            ar << v;
        return;
    }
    WORD schema = 0;
    ar >> schema;
    if (schema != kSchema)
        ar.ThrowArchive(CArchiveException::badSchema);
    CMuxSetup s;
    for (int* p : {&s.m_nType, &s.m_nCom, &s.m_nBaud, &s.m_nChannel1, &s.m_nType2, &s.m_nCom2,
                   &s.m_nBaud2, &s.m_nChannel2}) {
        LONG v = 0;
        ar >> v;
        *p = v;
    }
    *this = s;
}
