// The control program's document (.mqd).
#include <algorithm>

#include "platform/meastool/CMeasListFile.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(mirelda_document)
{
    CMeasListFile::Contents contents;
    CMeasListFile::Failure failure;
    const QByteArray bytes = vt::fuzz::Bytes(data, size);
    if (!CMeasListFile::Parse(bytes, QStringLiteral("fuzz.mqd"), CMeasListFile::kindDocument, &contents, &failure)) {
        VT_FUZZ_CHECK(failure.what != CMeasListFile::Failure::none);
        return 0;
    }
    VT_FUZZ_CHECK(qsizetype(std::count(contents.slotUsed.begin(), contents.slotUsed.end(), true)) == contents.dataSets.size());
    // Written again, it reads back to as many data sets and slots.
    CMeasListFile::Contents back;
    VT_FUZZ_CHECK(CMeasListFile::Parse(CMeasListFile::ToBytes(CMeasListFile::kindDocument, contents), QString(),
                                       CMeasListFile::kindDocument, &back, &failure));
    VT_FUZZ_CHECK(back.dataSets.size() == contents.dataSets.size() && back.slotUsed == contents.slotUsed);
    return 0;
}
