/*
 * Stores property values in an ordered map whose key joins the property key, the number of indices
 * and the indices themselves.
 */
#include "platform/chart/CChartValueStore.h"

CChartValueStore::Key CChartValueStore::keyOf(int nKey, const CChartIndex& index)
{
    // Unused indices become 0, so leftovers in i or j cannot split one property into several
    // entries. The count is part of the key: no index and index 0 are different entries.
    const int n = index.nCount < 0 ? 0 : (index.nCount > 2 ? 2 : index.nCount);
    return {nKey, n, n >= 1 ? index.i : 0u, n >= 2 ? index.j : 0u};
}

QVariant CChartValueStore::Value(int nKey, const CChartIndex& index) const
{
    const auto it = m_values.find(keyOf(nKey, index));
    return it == m_values.end() ? QVariant() : it->second;
}

void CChartValueStore::SetValue(int nKey, const CChartIndex& index, const QVariant& value)
{
    const Key key = keyOf(nKey, index);
    const auto it = m_values.find(key);
    // An existing entry can still be changed when the store is full.
    if (it != m_values.end())
        it->second = value;
    else if (m_values.size() < kMaxEntries)
        m_values.emplace(key, value);
}

int CChartValueStore::Int(int nKey, const CChartIndex& index, int nDefault) const
{
    // A missing value fails the conversion just as an unreadable one does, and both give the
    // default.
    bool ok = false;
    const int v = Value(nKey, index).toInt(&ok);
    return ok ? v : nDefault;
}

double CChartValueStore::Double(int nKey, const CChartIndex& index, double dDefault) const
{
    bool ok = false;
    const double v = Value(nKey, index).toDouble(&ok);
    return ok ? v : dDefault;
}

void CChartValueStore::RemoveKey(int nKey)
{
    // Sorts before any entry of nKey, so the loop meets that key's entries in one unbroken run.
    auto it = m_values.lower_bound(Key{nKey, 0, 0u, 0u});
    while (it != m_values.end() && std::get<0>(it->first) == nKey)
        it = m_values.erase(it);
}
