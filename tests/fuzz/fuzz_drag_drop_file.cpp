// The drag-and-drop file through which data sets reach Vantora.
#include "platform/meastool/CMeasListFile.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(drag_drop_file)
{
    CMeasListFile::Contents contents;
    CMeasListFile::Failure failure;
    if (!CMeasListFile::Parse(vt::fuzz::Bytes(data, size), QStringLiteral("~DragDrop.tmp"), CMeasListFile::kindDragDrop,
                              &contents, &failure))
        return 0;
    CMeasListFile::Contents back;
    VT_FUZZ_CHECK(CMeasListFile::Parse(CMeasListFile::ToBytes(CMeasListFile::kindDragDrop, contents), QString(),
                                       CMeasListFile::kindDragDrop, &back, &failure));
    VT_FUZZ_CHECK(back.dataSets.size() == contents.dataSets.size());
    for (qsizetype i = 0; i < back.dataSets.size(); ++i)
        VT_FUZZ_CHECK(back.dataSets[i].GetTitle() == contents.dataSets[i].GetTitle());
    return 0;
}
