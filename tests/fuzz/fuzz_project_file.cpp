// The project file (.vqa): the index of member suffixes and the workspace title.
#include "analysis/app/workspace/CProjectIndex.h"
#include "platform/framework/archive/CException.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(project_file)
{
    CProjectIndex index;
    try {
        index = CProjectIndex::FromBytes(vt::fuzz::Bytes(data, size), QStringLiteral("fuzz.vqa"));
    } catch (const CException&) {
        return 0;
    }
    for (const QString& suffix : index.m_aSuffixes)
        VT_FUZZ_CHECK(CProjectIndex::IsValidSuffix(suffix));
    // An accepted index is written and read back unchanged.
    const CProjectIndex back = CProjectIndex::FromBytes(index.ToBytes(), QStringLiteral("fuzz.vqa"));
    VT_FUZZ_CHECK(back.m_aSuffixes == index.m_aSuffixes && back.m_sTitle == index.m_sTitle);
    return 0;
}
