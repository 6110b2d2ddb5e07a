#pragma once
// The ten user correction spectra as the set-up dialog edits them: per spectrum its
// title, its channel and the texts of the 1/3-octave bands 50 Hz to 10 kHz. Read from
// and stored into the application's correction data, both band scales.
#include <QChar>
#include <QString>
#include <QStringList>

#include <array>

#include "platform/framework/archive/WinTypes.h"

struct CAppSettings;

class CCorrSetupData {
public:
    static constexpr int kSpectra = 10;
    static constexpr int kFirstBand = 17; // 50 Hz
    static constexpr int kLastBand = 40;  // 10 kHz
    static constexpr int kBands = kLastBand - kFirstBand + 1;

    struct Column {
        QString title;
        QString channel; // "CH1/A", "CH2/B" or "NONE"
        QStringList values; // kBands texts, band kFirstBand first
    };

    CCorrSetupData();

    // The application's spectra: values with the separator and at least one decimal
    // (ValueText), empty where a band holds none.
    static CCorrSetupData FromSettings(const CAppSettings& settings, QChar decimal);
    // Writes titles, channels and values back: the 1/3-octave spectra keep their bands
    // outside 50 Hz to 10 kHz; the octave spectra take the values at 63 Hz to 8 kHz and
    // hold none at 31.5 Hz and 16 kHz, which the dialog does not show. Every band
    // written gets average count 1 and status 1; an empty or unreadable text no value.
    // The texts are read as typed numbers are read (TextValue).
    void StoreInto(CAppSettings& settings) const;

    // The text of a band value, and the value of a band's text: NO_VALUE for an empty
    // text or one that holds no value a correction spectrum takes.
    static QString ValueText(double value, QChar decimal);
    static double TextValue(const QString& text);
    // What a band cell shows of a value text: the value with one decimal, as the band
    // values are shown everywhere (1.25 as 1.3); empty for no value.
    static QString ShownText(const QString& valueText, QChar decimal);

    // The choices of the channel list, and the channel of a choice (0 for any other).
    static QStringList ChannelChoices();
    static QString ChannelText(UINT channel);
    static UINT ChannelFromText(const QString& text);

    std::array<Column, kSpectra> m_aColumn;
};
