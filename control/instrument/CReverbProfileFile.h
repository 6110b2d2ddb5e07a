#pragma once
// Decay profiles that the instrument server writes into a channel's profile folder:
//
//   Profile.dat (instrument types 1 and 9): 3 bytes skipped, then rows of 52 bytes
//   until the end (a partial last row is ignored): two unused words, then 24 signed
//   16-bit values for bands 17 to 40; level = ((v * 200 + 128) >> 8) - 2000 in
//   hundredths of a dB, at least -200.00 dB.
//   Profile.qzv (type 0): rows of one 3-byte value per band of the set-up's range; the
//   low 20 bits are a signed number in units of 0.0005 dB, at least -100.0 dB.
//
// Each band of the set-up's range that the file covers gets one profile point per row
// and 1 row per point. Files above kMaxFileSize or without a whole row are refused;
// the records are then left as they were.
#include <QByteArray>
#include <QString>
#include <QVector>

#include "control/instrument/CReverbProfileInfo.h"
#include "platform/meastool/CMeasSetup.h"

namespace mirelda {

class CReverbProfileFile {
public:
    static constexpr qint64 kMaxFileSize = 16LL * 1024 * 1024;
    static constexpr const char* kDatName = "Profile.dat";
    static constexpr const char* kQzvName = "Profile.qzv";

    static bool DecodeDat(const QByteArray& bytes, const CMeasSetup& setup, int channel,
                          QVector<CReverbProfileInfo>& records, QString* error = nullptr);
    static bool DecodeQzv(const QByteArray& bytes, const CMeasSetup& setup, int channel,
                          QVector<CReverbProfileInfo>& records, QString* error = nullptr);

    // The file of the channel's instrument type in folder, decoded. A file that cannot
    // be opened throws CFileException; a bad one returns false with *error.
    static bool Read(const QString& folder, const CMeasSetup& setup, int channel,
                     QVector<CReverbProfileInfo>& records, QString* error = nullptr);
};

} // namespace mirelda
