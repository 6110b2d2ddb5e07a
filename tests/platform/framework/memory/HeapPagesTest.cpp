// The heap a long list grows is marked for huge pages as it grows.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <unistd.h>

#include "platform/framework/memory/HeapPages.h"

namespace {

std::uintptr_t heapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

// Bytes of [from, to) in mappings that are marked for huge pages ("hg" in smaps).
std::uintptr_t advisedBytes(std::uintptr_t from, std::uintptr_t to)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression range(QStringLiteral("^([0-9a-f]+)-([0-9a-f]+) "));
    std::uintptr_t lo = 0, hi = 0, advised = 0;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QRegularExpressionMatch m = range.match(QString::fromLatin1(line));
        if (m.hasMatch()) {
            lo = std::max<std::uintptr_t>(m.captured(1).toULongLong(nullptr, 16), from);
            hi = std::min<std::uintptr_t>(m.captured(2).toULongLong(nullptr, 16), to);
        } else if (line.startsWith("VmFlags:") && line.split(' ').contains("hg") && hi > lo) {
            advised += hi - lo;
        }
    }
    return advised;
}

TEST(HeapPages, WhatTheHeapGrowsByIsMarkedForHugePages)
{
    if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
        GTEST_SKIP() << "the system has no huge pages";
    HeapPages::UseHugePages();
    // Small blocks as a long list takes them, the heap told now and then.
    const std::uintptr_t start = heapEnd();
    std::vector<void*> blocks;
    blocks.reserve(200000);
    while (heapEnd() < start + (96u << 20) && blocks.size() < 200000) {
        blocks.push_back(std::malloc(512));
        if (blocks.size() % 1024 == 0)
            HeapPages::AdviseGrown();
    }
    HeapPages::AdviseGrown();
    const std::uintptr_t end = heapEnd();
    ASSERT_GT(end, start + (64u << 20));
    // All but the first steps' start, which their first block touched before it was told.
    EXPECT_GT(advisedBytes(start, end), (end - start) * 9 / 10);
    for (void* p : blocks)
        std::free(p);
}

} // namespace
