/*
 * Archives the five display values as LONGs in one fixed order; loading assigns them only after
 * all five are read, so a failed read changes none.
 */
#include "platform/meastool/CDispInfo.h"

#include "platform/framework/archive/CArchive.h"

void CDispInfo::Serialize(CArchive& ar)
{
    int* const fields[] = {&m_nCursor, &m_nFullScale1, &m_nRange1, &m_nFullScale2, &m_nRange2};
    if (ar.IsStoring()) {
        for (int* p : fields)
            ar << static_cast<LONG>(*p);
        return;
    }
    LONG v[5];
    for (LONG& x : v)
        ar >> x;
    for (int i = 0; i < 5; ++i)
        *fields[i] = v[i];
}
