/*
 * Keeps measurements in a linked list and reaches them by position through a hash of list
 * iterators, which stay valid while other elements come and go. A second index, from measurement
 * keys to elements, answers HasMeasurement: changes and non-const access mark it invalid, a tail
 * append extends it, and the next question builds it again if needed. HasMeasurement is const but
 * may write that index, so calls on one list from several threads must not overlap.
 */
#include "analysis/model/document/CPowerDataList.h"

#include <bit>
#include <stdexcept>

#include "platform/framework/archive/CArchive.h"
#include "platform/meastool/SerializeElements.h"

// Starts at 1 because 0 stands for no position; atomic, so lists filled on different threads still
// draw distinct numbers.
std::atomic<CPowerDataList::POSITION> CPowerDataList::s_nextPos{1};

CPowerDataList::CPowerDataList(const CPowerDataList& other) { *this = other; }

// The copies get new positions through AddTail, so positions taken from either list before the
// assignment do not name them. The self-assignment test matters because RemoveAll would empty the
// source.
CPowerDataList& CPowerDataList::operator=(const CPowerDataList& other)
{
    if (this == &other)
        return *this;
    RemoveAll();
    for (const QPowerData& data : other)
        AddTail(data);
    return *this;
}

// A tail append to an empty list creates the head, which the key index leaves out; hence the size
// test before addKey.
CPowerDataList::POSITION CPowerDataList::append(QPowerData&& data, bool atHead)
{
    const POSITION pos = s_nextPos++;
    const auto it = m_entries.insert(atHead ? m_entries.begin() : m_entries.end(), Entry{pos, std::move(data)});
    m_index.insert(pos, it);
    // A new head changes which element the index leaves out; a new tail only adds its key.
    if (atHead)
        m_bKeysValid = false;
    else if (m_bKeysValid && m_entries.size() > 1)
        addKey(it->data);
    return pos;
}

QPowerData& CPowerDataList::appendEmpty()
{
    // The caller fills the element after this returns, so its key cannot be computed yet.
    m_bKeysValid = false;
    const auto it = m_entries.emplace(m_entries.end());
    it->pos = s_nextPos++;
    m_index.insert(it->pos, it);
    return it->data;
}

CPowerDataList::POSITION CPowerDataList::AddHead(const QPowerData& data) { return append(QPowerData(data), true); }

CPowerDataList::POSITION CPowerDataList::AddTail(const QPowerData& data) { return append(QPowerData(data), false); }

CPowerDataList::POSITION CPowerDataList::AddTail(QPowerData&& data) { return append(std::move(data), false); }

bool CPowerDataList::RemoveAt(POSITION pos)
{
    const auto found = m_index.constFind(pos);
    if (found == m_index.constEnd())
        return false;
    // The list entry goes first, as the index node holds the iterator that leads to it.
    m_entries.erase(found.value());
    m_index.erase(found);
    // The key tables may still point at the erased element; they are not read again until
    // rebuildKeys has cleared them.
    m_bKeysValid = false;
    return true;
}

void CPowerDataList::RemoveAll()
{
    m_entries.clear();
    m_index.clear();
    m_bKeysValid = false;
}

CPowerDataList::Key CPowerDataList::keyOf(const QPowerData& data)
{
    // QDateTime's equality: valid times are equal at the same instant, invalid ones
    // equal each other.
    Key key;
    const QDateTime& time = data.m_Time;
    key.valid = time.isValid();
    key.msecs = key.valid ? time.toMSecsSinceEpoch() : 0;
    key.channel = data.m_MeasSetup.GetActivateChannel();
    const QSpectrum& s = data.m_Spectrum;
    // The bits of every band's value mixed in turn: a hash of the levels, not of their
    // text, so it needs no more than equal values giving equal bits.
    quint64 h = quint64(s.GetFilter()) + 1;
    for (int band = 0; band < s.GetNumOfFreq(); ++band) {
        // 0.0 for -0.0 as well: the values compare equal.
        const double value = s.HasValue(band) ? s.GetSpecLine(band) + 0.0 : NO_VALUE;
        h = (h ^ std::bit_cast<quint64>(value)) * 0x9E3779B97F4A7C15ULL;
        // A multiplication carries differences only towards the higher bits; the shift brings them
        // back down before the next band is mixed in.
        h ^= h >> 29;
    }
    key.levels = size_t(h);
    return key;
}

bool CPowerDataList::SameLevels(const QSpectrum& a, const QSpectrum& b)
{
    if (a.GetFilter() != b.GetFilter())
        return false;
    for (int band = 0; band < a.GetNumOfFreq(); ++band) {
        const bool has = a.HasValue(band);
        if (has != b.HasValue(band) || (has && a.GetSpecLine(band) != b.GetSpecLine(band)))
            return false;
    }
    return true;
}

// Walks the whole list once, so alternating non-const access with HasMeasurement costs a full pass
// for each question.
void CPowerDataList::rebuildKeys() const
{
    m_keys.clear();
    m_moreKeys.clear();
    m_keys.reserve(qsizetype(m_entries.size()));
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it != m_entries.begin())
            addKey(it->data);
    m_bKeysValid = true;
}

void CPowerDataList::addKey(const QPowerData& data) const
{
    const Key key = keyOf(data);
    // operator[] puts in a null pointer for a key not seen before, so null marks the first element
    // of a key; later ones go to m_moreKeys.
    const QPowerData*& first = m_keys[key];
    if (!first)
        first = &data;
    else
        m_moreKeys.insert(key, &data);
}

bool CPowerDataList::HasMeasurement(const QPowerData& data) const
{
    if (!m_bKeysValid)
        rebuildKeys();
    const Key key = keyOf(data);
    const auto first = m_keys.constFind(key);
    if (first == m_keys.cend())
        return false;
    // Time and channel are compared exactly as part of the key, but different levels can share a
    // hash, so the bands themselves decide.
    if (SameLevels(first.value()->m_Spectrum, data.m_Spectrum))
        return true;
    // Entries of one key lie next to each other in a QMultiHash, so the walk can stop at the first
    // other key.
    for (auto it = m_moreKeys.constFind(key); it != m_moreKeys.cend() && it.key() == key; ++it)
        if (SameLevels(it.value()->m_Spectrum, data.m_Spectrum))
            return true;
    return false;
}

QPowerData* CPowerDataList::Find(POSITION pos)
{
    // The caller may write the element.
    m_bKeysValid = false;
    const auto found = m_index.constFind(pos);
    return found == m_index.constEnd() ? nullptr : &found.value()->data;
}

const QPowerData* CPowerDataList::Find(POSITION pos) const
{
    const auto found = m_index.constFind(pos);
    return found == m_index.constEnd() ? nullptr : &found.value()->data;
}

// Position 0 is not in the index, so GetHead on an empty list ends in this exception too.
QPowerData& CPowerDataList::GetAt(POSITION pos)
{
    QPowerData* data = Find(pos);
    if (!data)
        throw std::out_of_range("no element at this list position");
    return *data;
}

const QPowerData& CPowerDataList::GetAt(POSITION pos) const
{
    const QPowerData* data = Find(pos);
    if (!data)
        throw std::out_of_range("no element at this list position");
    return *data;
}

CPowerDataList::Storage::iterator CPowerDataList::findEntry(POSITION pos) const
{
    const auto found = m_index.constFind(pos);
    if (found == m_index.constEnd())
        throw std::out_of_range("no element at this list position");
    return found.value();
}

QPowerData& CPowerDataList::GetNext(POSITION& pos)
{
    // The caller may write the element.
    m_bKeysValid = false;
    auto it = findEntry(pos);
    QPowerData& data = it->data;
    ++it;
    // pos already names the following element on return, so the caller may remove the returned one
    // and carry on with the walk.
    pos = it == m_entries.end() ? 0 : it->pos;
    return data;
}

const QPowerData& CPowerDataList::GetNext(POSITION& pos) const
{
    auto it = findEntry(pos);
    const QPowerData& data = it->data;
    ++it;
    pos = it == m_entries.end() ? 0 : it->pos;
    return data;
}

// Counts from the head, so the cost grows with the list, unlike Find, which uses the hash.
qsizetype CPowerDataList::IndexOf(POSITION pos) const
{
    qsizetype index = 0;
    for (const Entry& e : m_entries) {
        if (e.pos == pos)
            return index;
        ++index;
    }
    return -1;
}

CPowerDataList::POSITION CPowerDataList::FindIndex(qsizetype index) const
{
    if (index < 0 || index >= GetCount())
        return 0;
    auto it = m_entries.begin();
    std::advance(it, index);
    return it->pos;
}

void CPowerDataList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_entries.size()));
        for (Entry& e : m_entries)
            SerializeElements(ar, &e.data, 1);
        return;
    }
    const DWORD count = ar.ReadCount(MinArchiveSize(static_cast<const QPowerData*>(nullptr)));
    CPowerDataList loaded;
    // The count is within what the bytes left can hold.
    loaded.m_index.reserve(qsizetype(count));
    for (DWORD i = 0; i < count; ++i) {
        // Read in place: a data set is several kilobytes.
        SerializeElements(ar, &loaded.appendEmpty(), 1);
    }
    // The former elements move into loaded and are freed with it; positions taken before the load
    // no longer find anything.
    Swap(loaded);
}

void CPowerDataList::Swap(CPowerDataList& other)
{
    // std::list keeps its iterators valid across a swap, so the indexes stay right.
    m_entries.swap(other.m_entries);
    m_index.swap(other.m_index);
    m_keys.swap(other.m_keys);
    m_moreKeys.swap(other.m_moreKeys);
    // The flag must travel with the key tables, or a list would trust tables that were never built
    // for its elements.
    std::swap(m_bKeysValid, other.m_bKeysValid);
}
