#pragma once
// The measurement-file form of the instruments (.qzk measurement files, .sdf files and
// .qzr analyser projects all use it), version 1.
//
// Numbers are little-endian; float is IEEE single precision; LONG a signed 32-bit number.
// count: a WORD, or 0xFFFF followed by a DWORD. text: the archive's length-prefixed
// Windows-1252 string (a BYTE length, 0xFF escaping to a WORD and then a DWORD length).
//
//   header, 16 bytes
//     char[8]  "QELMEAS" 0x1A
//     WORD     form version, 1; a reader refuses a higher version
//     WORD     0
//     DWORD    size of the body in bytes
//   body
//     LONG     instrument type
//     count    software version entries (at most 8), LONG each: major, minor, ...
//     text     title of the measurement (at most 255 characters)
//     count    channels (at most 32), each:
//       LONG     channel number, 1 to 32, each at most once
//       BYTE     bandwidth: 1 octave, 2 1/3 octave, any other value: no spectra
//       LONG     measurement mode
//       LONG     measurement input mode
//       float    microphone sensitivity
//       float    full scale, dB
//       WORD[3]  measurement duration: hours, minutes, seconds
//       LONG[2]  lower and upper band number of the measured range
//       WORD[6]  start of the measurement, local time: year, month, day, hour, minute, second
//       count    measurement objects (at most 16, object numbers unique), each:
//         LONG     object number: 0 level spectra, 9 reverberation data
//         LONG     measured: non-zero when the object holds measured data
//         LONG     band number of the first value of each record
//         WORD     values per record, at most 50; the bands lie within 0 to 43 on the
//                  1/3-octave scale, 0 to 14 on the octave scale
//         count    evaluation ranges of the reverberation results (at most 16), float
//                  each: 30 (T30), 20 (T20), 15 (T15); -1 ends the list
//         count    functions (at most 64), each:
//           LONG[3]  descriptor: kind, variant, quantity
//           BYTE     measured: non-zero when the function holds measured data
//           count    records (at most 100000); for reverberation data records 0 and 1
//                    hold the averages and records 2 onwards one measurement period each
//             float[values]  band values: dB for levels, seconds for reverberation times
//             LONG[values]   status words: flags in the low 16 bits (1 edited,
//                            4 uncertain), the average count in the high 16 bits (signed)
//             count          markers (at most 256), each: LONG kind, LONG group,
//                            float time in seconds from the record's start, text
//                            (at most 255 characters)
//   trailer
//     DWORD    CRC-32 (IEEE 802.3) of the body
//
// A file is at most 64 MiB. Decode checks the header, size, checksum, every count against
// its limit and what is left, and the band ranges, before it hands out any data.
#include <QByteArray>
#include <QString>

#include "platform/recfile/CRecFileData.h"

namespace CRecFileFormat {

inline constexpr char kMagic[8] = {'Q', 'E', 'L', 'M', 'E', 'A', 'S', '\x1A'};
inline constexpr int kVersion = 1;
inline constexpr int kHeaderSize = 16;
inline constexpr int kTrailerSize = 4;
inline constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

inline constexpr int kMaxVersionEntries = 8;
inline constexpr int kMaxText = 255;
inline constexpr int kMaxChannels = 32;
inline constexpr int kMaxObjects = 16;
inline constexpr int kMaxBands = 50;
inline constexpr int kMaxRtPars = 16;
inline constexpr int kMaxFunctions = 64;
inline constexpr int kMaxRecords = 100000;
inline constexpr int kMaxMarkers = 256;

inline constexpr int kTopBandThirdOctave = 43;
inline constexpr int kTopBandOctave = 14;

// The file's bytes. Fails (false, with code and detail) only where the form cannot hold
// the data: a record whose values or status words do not match the object's band count.
// Everything else is written as given; Check tells whether a reader will accept it.
bool Encode(const CRecFileData& data, QByteArray* bytes, QString* detail = nullptr);

// Parses and checks; throws CRecFileException naming fileName.
CRecFileData Decode(const QByteArray& bytes, const QString& fileName);

// The checks Decode applies to parsed data: limits, channel and object numbers, band
// ranges. Returns RecFile::ok or the code, with a detail text.
int Check(const CRecFileData& data, QString* detail = nullptr);

// CRC-32 as used by the trailer.
quint32 Crc32(const QByteArray& bytes);

} // namespace CRecFileFormat
