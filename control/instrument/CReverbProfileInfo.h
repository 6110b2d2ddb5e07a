#pragma once
// Reverberation parameters and decay profile of one band of one channel, as the
// instruments return them: ten parameters F1 to F10, the number of recorded rows that
// make one profile point, and the profile in dB (one value per point). The meaning of
// the parameters is the measurement library's; the reader only fills them.
#include <QVector>

#include <array>

namespace mirelda {

class CReverbProfileInfo {
public:
    static constexpr int kParams = 10;
    static constexpr float kNoValue = -999.0f;

    // Parameter n, 1 to 10; kNoValue for another n (and writes to it are ignored).
    float GetParam(int n) const { return validParam(n) ? m_aParam[n - 1] : kNoValue; }
    void SetParam(int n, float value)
    {
        if (validParam(n))
            m_aParam[n - 1] = value;
    }

    int GetRowsPerPoint() const { return m_nRowsPerPoint; }
    void SetRowsPerPoint(int rows) { m_nRowsPerPoint = rows; }

    const QVector<float>& GetProfile() const { return m_aProfile; }
    void SetProfile(const QVector<float>& profile) { m_aProfile = profile; }
    int GetProfileSize() const { return static_cast<int>(m_aProfile.size()); }
    // Point i of the profile; kNoValue outside it.
    float GetProfilePoint(int i) const { return i >= 0 && i < m_aProfile.size() ? m_aProfile[i] : kNoValue; }

    bool operator==(const CReverbProfileInfo&) const = default;

private:
    static bool validParam(int n) { return n >= 1 && n <= kParams; }

    std::array<float, kParams> m_aParam{};
    int m_nRowsPerPoint = 0;
    QVector<float> m_aProfile;
};

} // namespace mirelda
