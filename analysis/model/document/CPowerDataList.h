#pragma once
// One measurement list of a project: data sets by value, in the order they were added.
// Every element keeps a position of its own for its whole life in the list; the
// workspace tree stores it as the node's item data, so removing one element never
// makes another node point at the wrong measurement. A position of an element that
// was removed is never given out again.
//
// The list answers whether an element after the head is the same measurement as a data
// set (measurement time, active channel and every band level) from an index of those
// keys. The index is kept up to date while elements are only added at the tail, and
// made again from the elements after any other change, including every access that
// could write an element; so a reference to an element is written through before the
// next question, never after it.
#include <QHash>

#include <atomic>
#include <list>

#include "platform/meastool/CBlockPool.h"
#include "platform/meastool/QPowerData.h"

class CArchive;

class CPowerDataList {
    struct Entry {
        quint64 pos = 0;
        QPowerData data;
    };
    // Data sets of several kilobytes each, many to a list: in blocks of the pool.
    using Storage = std::list<Entry, TBlockAllocator<Entry>>;

public:
    // 0 is no position.
    using POSITION = quint64;

    CPowerDataList() = default;
    CPowerDataList(const CPowerDataList& other);
    CPowerDataList& operator=(const CPowerDataList& other);

    qsizetype GetCount() const { return qsizetype(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }

    POSITION GetHeadPosition() const { return m_entries.empty() ? 0 : m_entries.front().pos; }
    POSITION GetTailPosition() const { return m_entries.empty() ? 0 : m_entries.back().pos; }
    // The element at pos, and pos moved on to the next one (0 after the tail).
    QPowerData& GetNext(POSITION& pos);
    const QPowerData& GetNext(POSITION& pos) const;

    // nullptr when pos is not an element of this list.
    QPowerData* Find(POSITION pos);
    const QPowerData* Find(POSITION pos) const;
    // Throws std::out_of_range when pos is not an element of this list.
    QPowerData& GetAt(POSITION pos);
    const QPowerData& GetAt(POSITION pos) const;
    QPowerData& GetHead() { return GetAt(GetHeadPosition()); }
    const QPowerData& GetHead() const { return GetAt(GetHeadPosition()); }

    // List place (0 is the head) and back; -1 / 0 when there is none.
    qsizetype IndexOf(POSITION pos) const;
    POSITION FindIndex(qsizetype index) const;

    POSITION AddHead(const QPowerData& data);
    POSITION AddTail(const QPowerData& data);
    // The same taking data over without a copy.
    POSITION AddTail(QPowerData&& data);
    // False when pos is not an element of this list.
    bool RemoveAt(POSITION pos);
    void RemoveAll();
    // Exchanges the elements (with their positions) of the two lists.
    void Swap(CPowerDataList& other);

    // Framework count, then every element in its own archive form. Loading replaces the
    // list only when every element was read; loaded elements get new positions.
    void Serialize(CArchive& ar);

    // Whether an element after the head has data's measurement time (compared exactly),
    // active channel and measured levels: the same band scale and, in every band, no
    // value on both sides or the same value.
    bool HasMeasurement(const QPowerData& data) const;
    static bool SameLevels(const QSpectrum& a, const QSpectrum& b);

    // Elements in list order.
    class iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = QPowerData;
        iterator() = default;
        explicit iterator(Storage::iterator it) : m_it(it) {}
        QPowerData& operator*() const { return m_it->data; }
        QPowerData* operator->() const { return &m_it->data; }
        iterator& operator++() { ++m_it; return *this; }
        iterator operator++(int) { iterator t = *this; ++m_it; return t; }
        bool operator==(const iterator& o) const { return m_it == o.m_it; }
        POSITION position() const { return m_it->pos; }
    private:
        Storage::iterator m_it;
    };
    class const_iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = QPowerData;
        const_iterator() = default;
        explicit const_iterator(Storage::const_iterator it) : m_it(it) {}
        const QPowerData& operator*() const { return m_it->data; }
        const QPowerData* operator->() const { return &m_it->data; }
        const_iterator& operator++() { ++m_it; return *this; }
        const_iterator operator++(int) { const_iterator t = *this; ++m_it; return t; }
        bool operator==(const const_iterator& o) const { return m_it == o.m_it; }
        POSITION position() const { return m_it->pos; }
    private:
        Storage::const_iterator m_it;
    };
    iterator begin()
    {
        m_bKeysValid = false;
        return iterator(m_entries.begin());
    }
    iterator end() { return iterator(m_entries.end()); }
    const_iterator begin() const { return const_iterator(m_entries.cbegin()); }
    const_iterator end() const { return const_iterator(m_entries.cend()); }

private:
    // The measurement time and channel, and a hash of the levels, of a data set; equal
    // keys are compared level by level.
    struct Key {
        bool valid = false;
        qint64 msecs = 0; // for a valid time
        int channel = 0;
        size_t levels = 0;
        bool operator==(const Key& o) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed)
    {
        return qHashMulti(seed, key.valid, key.msecs, key.channel, key.levels);
    }
    static Key keyOf(const QPowerData& data);
    void rebuildKeys() const;
    void addKey(const QPowerData& data) const;
    Storage::iterator findEntry(POSITION pos) const;

    POSITION append(QPowerData&& data, bool atHead);
    // A new empty element at the tail, built in place.
    QPowerData& appendEmpty();

    Storage m_entries;
    QHash<POSITION, Storage::iterator> m_index;
    // The elements after the head by their keys, valid while m_bKeysValid: the first of
    // each key, and the others of a key (rare: a clock set back, a second channel pass).
    mutable QHash<Key, const QPowerData*> m_keys;
    mutable QMultiHash<Key, const QPowerData*> m_moreKeys;
    mutable bool m_bKeysValid = false;
    // Shared by all lists, so a position names one element of one list only.
    static std::atomic<POSITION> s_nextPos;
};
