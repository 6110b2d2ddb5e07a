// The drag-and-drop file through which data sets reach Vantora, read by every reader the
// programs use, then written again as Mirelda writes it.
#include <QFile>

#include "platform/meastool/CMeasListFile.h"
#include "tests/fuzz/FuzzListReaders.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(drag_drop_file)
{
    CMeasListFile::Contents contents;
    if (!vt::fuzz::ReadByEveryReader(data, size, CMeasListFile::kindDragDrop, "~DragDrop.tmp", &contents))
        return 0;
    const QString written = vt::fuzz::ScratchPath("written.tmp");
    CMeasListFile::Write(written, CMeasListFile::kindDragDrop, contents);
    QFile file(written);
    VT_FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    VT_FUZZ_CHECK(file.readAll() == CMeasListFile::ToBytes(CMeasListFile::kindDragDrop, contents));
    CMeasListFile::Failure failure;
    qsizetype seen = 0;
    qsizetype same = 0;
    VT_FUZZ_CHECK(CMeasListFile::ReadEach(
        written, CMeasListFile::kindDragDrop,
        [&](QMeasCtrlData& d) {
            if (seen < contents.dataSets.size() && d.GetTitle() == contents.dataSets[seen].GetTitle())
                ++same;
            ++seen;
        },
        &failure));
    VT_FUZZ_CHECK(seen == contents.dataSets.size() && same == seen);
    return 0;
}
