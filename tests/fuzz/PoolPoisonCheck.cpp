// Shows in the sanitizer build that AddressSanitizer sees the data sets kept in the block
// pool (scripts/fuzz --replay runs it):
//
//   vt_pool_poison_check                  reads, frees, trims and reads again documents
//                                         of pooled data sets; ends with 0, no report
//   vt_pool_poison_check use-after-free   reads a data set of an opened document after
//                                         the document let it go: must be reported
//   vt_pool_poison_check overflow         reads a byte past the last data set of an
//                                         opened document
//   vt_pool_poison_check double-free      frees a pooled data set twice
#include <QString>

#include <cstdio>
#include <iterator>
#include <cstring>

#include "platform/meastool/CBlockPool.h"
#include "platform/meastool/CMeasListFile.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

CMeasListFile::Contents document(int count)
{
    CMeasListFile::Contents contents;
    for (int i = 0; i < count; ++i) {
        QMeasCtrlData data;
        data.SetTitle(QStringLiteral("Data set %1").arg(i + 1));
        contents.dataSets.append(data);
        contents.slotUsed.append(true);
    }
    return contents;
}

// A document written and opened as Mirelda opens it.
CMeasListFile::ListContents opened(int count)
{
    const QString path = vt::fuzz::ScratchPath("pool.mqd");
    CMeasListFile::Write(path, CMeasListFile::kindDocument, document(count));
    return CMeasListFile::ReadList(path, CMeasListFile::kindDocument);
}

bool titled(const CMeasListFile::DataSetList& list)
{
    int i = 0;
    for (const QMeasCtrlData& data : list)
        if (data.GetTitle() != QStringLiteral("Data set %1").arg(++i))
            return false;
    return true;
}

// Several blocks of data sets, taken, given back, trimmed away and taken again.
int ordinaryUse()
{
    const CMeasListFile::DataSetList kept = opened(3).dataSets;
    for (int round = 0; round < 3; ++round) {
        CMeasListFile::ListContents big = opened(1500);
        if (!titled(big.dataSets) || big.dataSets.size() != 1500)
            return 1;
        // Every other one goes; their slots are taken again by the next list.
        bool drop = true;
        for (auto it = big.dataSets.begin(); it != big.dataSets.end(); drop = !drop)
            it = drop ? big.dataSets.erase(it) : std::next(it);
        CMeasListFile::ListContents again = opened(750);
        if (!titled(again.dataSets))
            return 1;
        if (round == 1)
            CBlockPool::TrimAll();
    }
    CBlockPool::TrimAll();
    return titled(kept) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    vt::fuzz::SetUpOnce();
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "") == 0)
        return ordinaryUse();
    if (std::strcmp(mode, "use-after-free") == 0) {
        const QMeasCtrlData* first = nullptr;
        {
            CMeasListFile::ListContents doc = opened(5);
            first = &doc.dataSets.front();
        }
        std::printf("%s\n", qPrintable(first->GetTitle()));
        return 0;
    }
    if (std::strcmp(mode, "overflow") == 0) {
        const CMeasListFile::ListContents doc = opened(5);
        const volatile char* end = reinterpret_cast<const char*>(&doc.dataSets.back() + 1);
        std::printf("%d\n", int(*end));
        return 0;
    }
    if (std::strcmp(mode, "double-free") == 0) {
        TBlockAllocator<QMeasCtrlData> allocator;
        QMeasCtrlData* data = new (allocator.allocate(1)) QMeasCtrlData;
        data->~QMeasCtrlData();
        allocator.deallocate(data, 1);
        allocator.deallocate(data, 1);
        return 0;
    }
    std::fprintf(stderr, "unknown mode %s\n", mode);
    return 2;
}
