#pragma once
// The measurements of the examples: a pump set on the reflecting floor of a test hall,
// measured on a box surface at nine microphone positions, the hall's background noise
// and its reverberation decay. Levels are made up, but shaped as such a machine and
// such a room give them: the same numbers every build.
#include <QDateTime>
#include <QList>
#include <QString>

class QMeasCtrlData;

namespace ExampleMeasurements {

inline constexpr int kPositions = 9;
inline constexpr int kReverbPeriods = 6;
// The measured 1/3-octave bands: 20 Hz (13) to 20 kHz (43).
inline constexpr int kFirstBand = 13;
inline constexpr int kLastBand = 43;

// Sound pressure level in dB at position 1 to 9, to 0.1 dB.
double SurfaceLevel(int nPosition, int nBand);
double BackgroundLevel(int nBand);
// Reverberation time in seconds of a decay period (0 to 5) for the range 30 or 20 dB,
// to 0.01 s.
double ReverbTime(int nPeriod, int nRange, int nBand);
// When position n (1 to 9, 0 the background, 10 the decay) was measured.
QDateTime MeasuredAt(int nMeasurement);

// The instrument's files: position n as "pos0n.qzk", "background.qzk", "reverb.qzr".
// False with *pError on the first file that cannot be written.
bool WriteFiles(const QString& sFolder, QString* pError);
QString PositionFile(int nPosition);
inline const char* const kBackgroundFile = "background.qzk";
inline const char* const kReverbFile = "reverb.qzr";

// The data set Mirelda keeps for position n (1 to 9), from the simulated instrument.
QMeasCtrlData CtrlData(int nPosition);

} // namespace ExampleMeasurements
