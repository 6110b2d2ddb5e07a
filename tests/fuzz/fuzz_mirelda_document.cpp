// The control program's document (.mqd), read by every reader the programs use, then
// saved and opened again as Mirelda does.
#include <algorithm>

#include <QFile>

#include "platform/meastool/CMeasListFile.h"
#include "tests/fuzz/FuzzListReaders.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(mirelda_document)
{
    CMeasListFile::Contents contents;
    if (!vt::fuzz::ReadByEveryReader(data, size, CMeasListFile::kindDocument, "fuzz.mqd", &contents))
        return 0;
    VT_FUZZ_CHECK(qsizetype(std::count(contents.slotUsed.begin(), contents.slotUsed.end(), true)) == contents.dataSets.size());
    // Saved, it opens again to as many data sets and slots.
    const QString saved = vt::fuzz::ScratchPath("saved.mqd");
    CMeasListFile::Write(saved, CMeasListFile::kindDocument, contents);
    QFile file(saved);
    VT_FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    VT_FUZZ_CHECK(file.readAll() == CMeasListFile::ToBytes(CMeasListFile::kindDocument, contents));
    const CMeasListFile::ListContents back = CMeasListFile::ReadList(saved, CMeasListFile::kindDocument);
    VT_FUZZ_CHECK(qsizetype(back.dataSets.size()) == contents.dataSets.size() && back.slotUsed == contents.slotUsed);
    return 0;
}
