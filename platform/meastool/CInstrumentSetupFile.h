#pragma once
// The instruments' set-up files "QelSetup.ini" (channel 1) and "QelSetup2.ini" (channel
// 2, beside the first), our own ini form, written with '.' in numbers, Latin-1 text:
//
//   [QelSetup]
//   Format=1                   ; this layout
//   Channel=1                  ; the set-up's channel the file is for
//   InstrumentType=9
//   Mode=LEVEL | REVERB        ; reverberation for measurement modes 3 and 4
//   MeasurementMode=7
//   LowerBand=13               ; 1/3-octave band numbers, band 30 = 1 kHz
//   UpperBand=40
//   Duration=15                ; seconds per measurement (0 when unset)
//   Repetitions=1
//   Averages=0
//   Delay=0
//   [Noise]
//   Type=1                     ; -999 when unset
//   Level=90                   ; dB, -999 when unset
//   [Quantities]
//   Primary=LEQ                ; LEQ and FMAX for levels, the set-up's names (T30 ...) for
//   Secondary=FMAX             ; reverberation
//   [Microphone]
//   Sensitivity=50.0           ; mV/Pa, -999.0 when unknown
//
// The reader is bounded (kMaxFileSize) and refuses a file without "Format=1", with an
// unreadable number, or a band range off the 1/3-octave scale, with a clear message.
#include <QString>

class CMeasSetup;

struct InstrumentSetupValues {
    int channel = 1;
    int instrumentType = -999;
    bool reverb = false;
    int measurementMode = -999;
    int lowerBand = 13;
    int upperBand = 40;
    int duration = 0;
    int repetitions = 1;
    int averages = 0;
    int delay = 0;
    int noiseType = -999;
    int noiseLevel = -999;
    QString primary;
    QString secondary;
    double sensitivity = -999.0;
};

class CInstrumentSetupFile {
public:
    static constexpr int kFormat = 1;
    static constexpr qint64 kMaxFileSize = 64 * 1024;

    // The values of one channel of a set-up.
    static InstrumentSetupValues FromSetup(const CMeasSetup& setup, int channel);
    static QByteArray ToBytes(const InstrumentSetupValues& values);
    // Written through FileWrite::Replace, which leaves no named temporary file behind a
    // kill; false and the message naming the file and its cause when it failed.
    static bool Write(const CMeasSetup& setup, int channel, const QString& path, QString* pError);
    static bool Read(const QString& path, InstrumentSetupValues* pValues, QString* pError);
    static bool Parse(const QByteArray& bytes, InstrumentSetupValues* pValues, QString* pError);
    // The path of the second file beside the first.
    static QString SecondPath(const QString& firstPath);
};
