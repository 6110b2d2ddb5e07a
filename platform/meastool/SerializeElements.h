#pragma once
// Element serialisation of the data classes for arrays and lists: SerializeElements
// writes or reads count elements in place, one after the other, in their own archive
// form; SerializeList writes the count (framework count encoding) and the elements, and
// on load replaces the list only when every element was read.
#include <QList>

#include "platform/framework/archive/CArchive.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "platform/meastool/QPowerData.h"
#include "platform/meastool/QSpectrum.h"

void SerializeElements(CArchive& ar, QSpectrum* elements, qsizetype count);
void SerializeElements(CArchive& ar, QPowerData* elements, qsizetype count);
void SerializeElements(CArchive& ar, QMeasCtrlData* elements, qsizetype count);

// Fewest archive bytes one element can take; loading rejects larger counts early.
qsizetype MinArchiveSize(const QSpectrum*);
qsizetype MinArchiveSize(const QPowerData*);
qsizetype MinArchiveSize(const QMeasCtrlData*);

template <typename T>
void SerializeList(CArchive& ar, QList<T>& list)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(list.size()));
        SerializeElements(ar, list.data(), list.size());
        return;
    }
    const DWORD count = ar.ReadCount(MinArchiveSize(static_cast<const T*>(nullptr)));
    QList<T> loaded;
    loaded.reserve(count);
    // Each element is read in place.
    for (DWORD i = 0; i < count; ++i)
        SerializeElements(ar, &loaded.emplaceBack(), 1);
    list.swap(loaded);
}
