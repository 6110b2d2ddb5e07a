// The project file (.vqa): the index of member suffixes and the workspace title. Read
// from its bytes, and from the file a block at a time as File > Open reads it
// (CProjectIndex::LoadFile, through CProjectIndex::ReadFile); both must end alike.
#include "analysis/app/workspace/core/CProjectIndex.h"
#include "platform/framework/archive/CException.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {
// Whether the index was read, with what it read.
bool projectFileRead(CProjectIndex* index, const auto& read)
{
    try {
        *index = read();
    } catch (const CException&) {
        return false;
    }
    return true;
}
} // namespace

VT_FUZZ_TARGET(project_file)
{
    CProjectIndex index;
    const bool whole = projectFileRead(&index, [&] { return CProjectIndex::FromBytes(vt::fuzz::Bytes(data, size), QStringLiteral("fuzz.vqa")); });
    CProjectIndex streamed;
    const QString path = vt::fuzz::ScratchFile("fuzz.vqa", data, size);
    VT_FUZZ_CHECK(projectFileRead(&streamed, [&] { return CProjectIndex::ReadFile(path); }) == whole);
    if (!whole)
        return 0;
    VT_FUZZ_CHECK(streamed.m_aSuffixes == index.m_aSuffixes && streamed.m_sTitle == index.m_sTitle);
    for (const QString& suffix : index.m_aSuffixes)
        VT_FUZZ_CHECK(CProjectIndex::IsValidSuffix(suffix));
    // An accepted index is written and read back unchanged.
    const CProjectIndex back = CProjectIndex::FromBytes(index.ToBytes(), QStringLiteral("fuzz.vqa"));
    VT_FUZZ_CHECK(back.m_aSuffixes == index.m_aSuffixes && back.m_sTitle == index.m_sTitle);
    return 0;
}
