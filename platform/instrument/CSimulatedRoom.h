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
//
// The microphones stand at the ten positions of ISO 3744 on a hemisphere of 1 m radius
// over the floor (kHemisphere): take n measures position n, take 11 position 1 again.
#include <array>
#include <random>

class CSimulatedRoom {
public:
    static constexpr int kBands = 44;
    static constexpr double kNoValue = -999.0;

    // A point of the measurement surface, in metres from the source's centre on the floor.
    struct Point {
        double x, y, z;
    };
    // The ten microphone positions of ISO 3744 on a hemisphere of 1 m radius.
    static constexpr std::array<Point, 10> kHemisphere = {{{-0.99, 0.00, 0.15},
                                                          {0.50, -0.86, 0.15},
                                                          {0.50, 0.86, 0.15},
                                                          {-0.45, 0.77, 0.45},
                                                          {-0.45, -0.77, 0.45},
                                                          {0.89, 0.00, 0.45},
                                                          {0.33, 0.57, 0.75},
                                                          {-0.66, 0.00, 0.75},
                                                          {0.33, -0.57, 0.75},
                                                          {0.00, 0.00, 1.00}}};

    // A machine of 97 dB(A) sound power (88 dB in the 1 kHz band; 100 Hz to 10 kHz) in a
    // laboratory room of 200 m^3 with 0.5 to 1.2 s reverberation time, measured at the
    // ten positions of the hemisphere of 1 m radius, seed 1.
    CSimulatedRoom();

    std::array<double, kBands> m_aSourcePower{};  // LW, dB re 1 pW
    std::array<double, kBands> m_aBackground{};   // Lp, dB re 20 uPa
    std::array<double, kBands> m_aReverbTime{};   // s
    double m_dVolume = 200.0;                     // m^3
    double m_dSurfaceArea = 6.2831853;            // m^2, measurement surface
    int m_nPositions = int(kHemisphere.size());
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
