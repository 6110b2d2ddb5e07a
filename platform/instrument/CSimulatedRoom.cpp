/*
 * Models the sound levels a source produces in a reverberant room. Source power, surface area and
 * room correction give the surface level, to which callers add a position offset and random
 * spread. Prepare fills the offset table and has to run again after the seed, spread or number of
 * positions changes.
 */
#include "platform/instrument/CSimulatedRoom.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMaxPositions = 64;
}

CSimulatedRoom::CSimulatedRoom()
{
    for (int b = 0; b < kBands; ++b) {
        // A broad hump around 500 Hz to 2 kHz, falling towards both ends.
        const double octavesFrom1k = (b - 30) / 3.0;
        // Band 30 gets 88 dB; band 27, one octave lower, 86.5 dB.
        m_aSourcePower[b] = 88.0 - 1.5 * octavesFrom1k * octavesFrom1k;
        // Background: a fan rumble that falls with frequency, never below 15 dB.
        m_aBackground[b] = std::max(15.0, 52.0 - 1.2 * (b - 13));
        // Longer at low frequencies.
        m_aReverbTime[b] = b < 20 ? 1.2 : (b > 38 ? 0.5 : 1.2 - 0.7 * (b - 20) / 18.0);
    }
    Prepare();
}

double CSimulatedRoom::K2(int band) const
{
    if (band < 0 || band >= kBands || m_aReverbTime[band] <= 0.0 || m_dVolume <= 0.0)
        return 0.0;
    // A volume of 100 and a time of 1.61 s give an absorption of 10; a surface of 22.5 then adds
    // 10 dB.
    const double absorption = 0.161 * m_dVolume / m_aReverbTime[band];
    return 10.0 * std::log10(1.0 + 4.0 * m_dSurfaceArea / absorption);
}

double CSimulatedRoom::SurfaceLevel(int band) const
{
    if (band < 0 || band >= kBands)
        return kNoValue;
    return m_aSourcePower[band] - 10.0 * std::log10(m_dSurfaceArea) + K2(band);
}

void CSimulatedRoom::Prepare()
{
    const int n = std::clamp(m_nPositions, 1, kMaxPositions);
    std::mt19937 generator(m_nSeed);
    for (int b = 0; b < kBands; ++b) {
        double energy = 0.0;
        for (int p = 0; p < n; ++p) {
            m_aOffset[p][b] = Gauss(generator, m_dPositionSpread);
            energy += std::pow(10.0, 0.1 * m_aOffset[p][b]);
        }
        // Removes the energy mean, so the offsets of a band average to 0 dB over all positions.
        const double shift = 10.0 * std::log10(energy / n);
        for (int p = 0; p < n; ++p)
            m_aOffset[p][b] -= shift;
    }
}

double CSimulatedRoom::PositionOffset(int position, int band) const
{
    if (band < 0 || band >= kBands)
        return 0.0;
    const int n = std::clamp(m_nPositions, 1, kMaxPositions);
    // Wraps negative positions too: with 10 positions, -1 becomes 9.
    const int p = ((position % n) + n) % n;
    return m_aOffset[p][band];
}

double CSimulatedRoom::Gauss(std::mt19937& generator, double sigma)
{
    // Written as a negation so that NaN also returns 0; no random number is drawn.
    if (!(sigma > 0.0))
        return 0.0;
    std::normal_distribution<double> distribution(0.0, sigma);
    return distribution(generator);
}

double CSimulatedRoom::AddLevels(double a, double b)
{
    if (a <= kNoValue)
        return b;
    if (b <= kNoValue)
        return a;
    // Two levels of 60 dB give 63.0 dB.
    return 10.0 * std::log10(std::pow(10.0, 0.1 * a) + std::pow(10.0, 0.1 * b));
}
