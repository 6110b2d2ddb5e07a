#pragma once
// A virtual sound source in a virtual room, as the simulated instrument measures it.
// Per 1/3-octave band (0 = 1 Hz ... 43 = 20 kHz): the source's sound power level, the
// background level and the room's reverberation time. The microphones sit on a
// measurement surface of area S around the source; at a point of that surface the
// source gives
//   Lp = LW - 10 lg(S / 1 m^2) + K2 + d(position)
//   K2 = 10 lg(1 + 4 S / A),  A = 0.161 V / T
// where d is the position's directivity offset. The offsets of the positions are drawn
// once from the seed with the spread given, then shifted so that their energetic mean
// is 0 dB in every band: the energetic mean over all positions is exactly the surface
// level. Every measurement adds a small random spread of its own (repetition spread,
// divided by the square root of the instrument's averaging count).
#include <array>
#include <random>

class CSimulatedRoom {
public:
    static constexpr int kBands = 44;
    static constexpr double kNoValue = -999.0;

    // A machine of about 90 dB(A) in a laboratory room of 200 m^3 with 0.5 to 1.2 s
    // reverberation time, a hemisphere of 1 m radius, nine positions, seed 1.
    CSimulatedRoom();

    std::array<double, kBands> m_aSourcePower{};  // LW, dB re 1 pW
    std::array<double, kBands> m_aBackground{};   // Lp, dB re 20 uPa
    std::array<double, kBands> m_aReverbTime{};   // s
    double m_dVolume = 200.0;                     // m^3
    double m_dSurfaceArea = 6.2831853;            // m^2, measurement surface
    int m_nPositions = 9;
    double m_dPositionSpread = 0.5;   // dB, standard deviation of the directivity
    double m_dRepetitionSpread = 0.2; // dB, standard deviation of one measurement
    double m_dReverbSpread = 0.03;    // relative standard deviation of T
    unsigned m_nSeed = 1;

    // Environmental correction K2 of a band (0 without a reverberation time).
    double K2(int band) const;
    // Surface-mean sound pressure level of the source in a band (no background).
    double SurfaceLevel(int band) const;
    // Directivity offset of a position (0-based, taken modulo the number of positions).
    double PositionOffset(int position, int band) const;
    // Draws the offsets again (after the spread, the positions or the seed changed).
    void Prepare();

    // A normally distributed number about 0; 0 for a spread of 0.
    static double Gauss(std::mt19937& generator, double sigma);
    // Energetic sum of two levels; kNoValue counts as nothing.
    static double AddLevels(double a, double b);

private:
    std::array<std::array<double, kBands>, 64> m_aOffset{};
};
