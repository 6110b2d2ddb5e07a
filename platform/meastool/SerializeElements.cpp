/*
 * Runs Serialize on the elements in index order, the same loop for storing and loading, and gives
 * per type the byte minimum that SerializeList passes to ReadCount before it reserves memory. The
 * pointer given to MinArchiveSize only selects the overload and is never read, so null will do.
 */
#include "platform/meastool/SerializeElements.h"

namespace {

template <typename T>
void serializeEach(CArchive& ar, T* elements, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        elements[i].Serialize(ar);
}

// Smallest archive forms: schema words, fixed fields, empty strings and lists.
constexpr qsizetype kMinSetup = 2 + 22 * 4 + 2 * 8 + 10 * 1;
constexpr qsizetype kMinMux = 2 + 8 * 4;
constexpr qsizetype kMinSpectrum = 2 + 1 + 1 + 4 + 1 + 2;
constexpr qsizetype kMinDispInfo = 5 * 4;

} // namespace

void SerializeElements(CArchive& ar, QSpectrum* elements, qsizetype count)
{
    serializeEach(ar, elements, count);
}

void SerializeElements(CArchive& ar, QPowerData* elements, qsizetype count)
{
    serializeEach(ar, elements, count);
}

void SerializeElements(CArchive& ar, QMeasCtrlData* elements, qsizetype count)
{
    serializeEach(ar, elements, count);
}

qsizetype MinArchiveSize(const QSpectrum*)
{
    return kMinSpectrum;
}

qsizetype MinArchiveSize(const QPowerData*)
{
    return 2 + kMinSetup + 3 * kMinSpectrum + 2 + 1 + 3 * 4;
}

qsizetype MinArchiveSize(const QMeasCtrlData*)
{
    // Comes to 220 bytes plus 45 per channel. A figure above the true minimum would make loading
    // refuse valid lists.
    return 2 + kMinSetup + kMinMux + 2 + 1 + 1 + 3 * kMinDispInfo + 4
           + QMeasCtrlData::NumChannels * (1 + 4 * kMinSpectrum);
}
