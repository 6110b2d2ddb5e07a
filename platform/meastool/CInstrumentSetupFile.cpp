/*
 * Carries one channel's settings from a CMeasSetup into a small ini text, and from such a text
 * into plain values. Writing goes through FromSetup and ToBytes to a file replacement; reading
 * goes through Read, which bounds the size, to Parse, which fills the caller's values only when it
 * found no problem. Failures come back as false with a message in pError, which may be null;
 * pValues may not.
 */
#include "platform/meastool/CInstrumentSetupFile.h"

#include <QFile>
#include <QFileInfo>

#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/framework/profile/CIniFile.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/CMeasSetup.h"

namespace {
// Must equal the first section heading that ToBytes writes as a literal, or Parse finds none of
// the main values.
constexpr const char* kMain = "QelSetup";
// Turns the set-up's mark for an unset number into 0. Duration, averages and delay go through it;
// the noise values are passed on as the set-up gives them.
int orZero(int v) { return v == CMeasSetup::NONE ? 0 : v; }
} // namespace

InstrumentSetupValues CInstrumentSetupFile::FromSetup(const CMeasSetup& s, int channel)
{
    InstrumentSetupValues v;
    // Every channel number other than 2 becomes 1, so the file carries a channel that Parse
    // accepts.
    v.channel = channel == 2 ? 2 : 1;
    v.instrumentType = s.GetInstrumentType(v.channel);
    v.reverb = s.IsReverb();
    v.measurementMode = s.GetMeasurementMode();
    v.lowerBand = s.GetLowerFreq();
    v.upperBand = s.GetUpperFreq();
    v.duration = orZero(s.GetMeasurementTime());
    v.repetitions = s.GetNbrsOfMeas();
    v.averages = orZero(s.GetNumbersOfAverages());
    v.delay = orZero(s.GetDelay());
    v.noiseType = s.GetNoiseType();
    v.noiseLevel = s.GetNoiseLevel();
    v.primary = v.reverb ? s.GetCalcPrimary() : QStringLiteral("LEQ");
    v.secondary = v.reverb ? s.GetCalcSecondary() : QStringLiteral("FMAX");
    const double sens = v.channel == 2 ? s.GetSensMic2() : s.GetSensMic1();
    // The limit lies halfway to the marker, so the comparison does not depend on an exact double:
    // -999.0 and -500.0 are both written as -999.0, while -499.0 stays as it is.
    v.sensitivity = sens <= -499.5 ? -999.0 : sens;
    return v;
}

QByteArray CInstrumentSetupFile::ToBytes(const InstrumentSetupValues& v)
{
    QString t;
    // Appends to t, so the order of the calls is the order in the file, and a section's heading
    // has to be added before its lines.
    auto line = [&t](const QString& key, const QString& value) { t += key + QLatin1Char('=') + value + QStringLiteral("\r\n"); };
    auto num = [](int n) { return QString::number(n); };
    t += QStringLiteral("[QelSetup]\r\n");
    line(QStringLiteral("Format"), num(kFormat));
    line(QStringLiteral("Channel"), num(v.channel));
    line(QStringLiteral("InstrumentType"), num(v.instrumentType));
    line(QStringLiteral("Mode"), v.reverb ? QStringLiteral("REVERB") : QStringLiteral("LEVEL"));
    line(QStringLiteral("MeasurementMode"), num(v.measurementMode));
    line(QStringLiteral("LowerBand"), num(v.lowerBand));
    line(QStringLiteral("UpperBand"), num(v.upperBand));
    line(QStringLiteral("Duration"), num(v.duration));
    line(QStringLiteral("Repetitions"), num(v.repetitions));
    line(QStringLiteral("Averages"), num(v.averages));
    line(QStringLiteral("Delay"), num(v.delay));
    t += QStringLiteral("[Noise]\r\n");
    line(QStringLiteral("Type"), num(v.noiseType));
    line(QStringLiteral("Level"), num(v.noiseLevel));
    t += QStringLiteral("[Quantities]\r\n");
    line(QStringLiteral("Primary"), v.primary);
    line(QStringLiteral("Secondary"), v.secondary);
    t += QStringLiteral("[Microphone]\r\n");
    line(QStringLiteral("Sensitivity"), CNumberText::ToStorage(v.sensitivity));
    return t.toLatin1();
}

bool CInstrumentSetupFile::Write(const CMeasSetup& setup, int channel, const QString& path, QString* pError)
{
    // The text is complete before the file is touched.
    const QByteArray bytes = ToBytes(FromSetup(setup, channel));
    try {
        FileWrite::Replace(path, bytes);
    } catch (const CFileException& e) {
        if (pError)
            *pError = e.GetErrorMessage();
        return false;
    }
    return true;
}

bool CInstrumentSetupFile::Read(const QString& path, InstrumentSetupValues* pValues, QString* pError)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (pError)
            *pError = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    // A file of exactly 65536 bytes is still read, one byte more is refused. The read below is
    // capped at the same limit.
    if (file.size() > kMaxFileSize) {
        if (pError)
            *pError = QStringLiteral("%1: set-up file too large").arg(path);
        return false;
    }
    return Parse(file.read(kMaxFileSize), pValues, pError);
}

bool CInstrumentSetupFile::Parse(const QByteArray& bytes, InstrumentSetupValues* pValues, QString* pError)
{
    CIniFile ini;
    ini.Parse(bytes);
    QString problem;
    auto text = [&ini](const char* section, const char* key) {
        return ini.Value(QString::fromLatin1(section), QString::fromLatin1(key)).trimmed();
    };
    auto integer = [&](const char* section, const char* key, int& out) {
        int v = 0;
        // A failed value leaves out as it was and parsing goes on, but only the first problem is
        // kept, so the message names the earliest one.
        if (!CNumberText::ParseInt(text(section, key), &v)) {
            if (problem.isEmpty())
                problem = QStringLiteral("unreadable value %1/%2").arg(QLatin1String(section), QLatin1String(key));
            return;
        }
        out = v;
    };
    InstrumentSetupValues v;
    int format = 0;
    integer(kMain, "Format", format);
    // An unreadable format has already set problem, so this message appears only for a number that
    // is not kFormat.
    if (problem.isEmpty() && format != kFormat)
        problem = QStringLiteral("unknown set-up file format %1").arg(format);
    integer(kMain, "Channel", v.channel);
    integer(kMain, "InstrumentType", v.instrumentType);
    integer(kMain, "MeasurementMode", v.measurementMode);
    integer(kMain, "LowerBand", v.lowerBand);
    integer(kMain, "UpperBand", v.upperBand);
    integer(kMain, "Duration", v.duration);
    integer(kMain, "Repetitions", v.repetitions);
    integer(kMain, "Averages", v.averages);
    integer(kMain, "Delay", v.delay);
    integer("Noise", "Type", v.noiseType);
    integer("Noise", "Level", v.noiseLevel);
    const QString mode = text(kMain, "Mode");
    // The comparison is exact, so "level" in small letters is refused, and so is a missing mode.
    if (mode != QLatin1String("LEVEL") && mode != QLatin1String("REVERB") && problem.isEmpty())
        problem = QStringLiteral("unknown mode \"%1\"").arg(mode);
    v.reverb = mode == QLatin1String("REVERB");
    v.primary = text("Quantities", "Primary");
    v.secondary = text("Quantities", "Secondary");
    if (!CNumberText::ParseStorage(text("Microphone", "Sensitivity"), &v.sensitivity) && problem.isEmpty())
        problem = QStringLiteral("unreadable value Microphone/Sensitivity");
    // Filter 0 is the 1/3-octave scale with bands 0 to 43. A range of 13 to 40 passes, as does a
    // single band such as 30 to 30; 40 to 13 and 13 to 44 are refused.
    if (problem.isEmpty()
        && (!BandTable::IsValidBand(v.lowerBand, 0) || !BandTable::IsValidBand(v.upperBand, 0)
            || v.lowerBand > v.upperBand))
        problem = QStringLiteral("band range %1 to %2 off the scale").arg(v.lowerBand).arg(v.upperBand);
    if (problem.isEmpty() && (v.channel < 1 || v.channel > 2))
        problem = QStringLiteral("channel %1 unknown").arg(v.channel);
    // Returning here leaves *pValues untouched, so a caller keeps its former values after a
    // failure.
    if (!problem.isEmpty()) {
        if (pError)
            *pError = problem;
        return false;
    }
    *pValues = v;
    return true;
}

QString CInstrumentSetupFile::SecondPath(const QString& firstPath)
{
    const QFileInfo info(firstPath);
    const QString dir = info.path();
    // QFileInfo gives "." for a bare file name, which then yields the bare second name; a first
    // path in "data" yields "data/" and the second name.
    return (dir.isEmpty() || dir == QLatin1String(".") ? QString() : dir + QLatin1Char('/'))
           + QString::fromLatin1(CMeasSetup::kSetupFile2);
}
