#pragma once
// The values of a chart's properties by key and index. Holds at most kMaxEntries
// values; writes of new entries beyond that are dropped.
#include <QVariant>

#include <map>
#include <tuple>

#include "platform/chart/ChartTypes.h"

class CChartValueStore {
public:
    static constexpr std::size_t kMaxEntries = 65536;

    // The stored value, or an invalid QVariant.
    QVariant Value(int nKey, const CChartIndex& index) const;
    void SetValue(int nKey, const CChartIndex& index, const QVariant& value);

    int Int(int nKey, const CChartIndex& index, int nDefault) const;
    double Double(int nKey, const CChartIndex& index, double dDefault) const;

    // Removes every value of the key.
    void RemoveKey(int nKey);
    std::size_t Size() const { return m_values.size(); }

private:
    using Key = std::tuple<int, int, std::uint32_t, std::uint32_t>;
    static Key keyOf(int nKey, const CChartIndex& index);

    std::map<Key, QVariant> m_values;
};
