#pragma once
// One table of texts a user types, and what every kind of cell and field of both programs
// does with each when the entry ends. The program tests type each text key by key into
// the real widgets of their kinds and compare. An outcome is
//   "N"      refused as not a number, the value kept;
//   "C"      refused as not a number for its comma where the separator is the point, saying
//            how to type the number;
//   "G"      refused for a point that may separate thousands where the separator is the
//            comma, saying how to type the number;
//   "W"      refused in a field of whole numbers for its decimals or separator;
//   "L"      refused naming the limits, the value kept;
//   "-"      the value removed (a band or field without value);
//   a number the value then held.
// Texts are typed under a locale whose decimal separator is '.' unless marked comma.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cmath>

#include "platform/meastool/ValueRounding.h"

namespace vt::typedtexts {

enum Kind {
    LevelCell,           // a level of a measurement table, dB
    CorrectionCell,      // a correction of a measurement table, dB
    TimeCell,            // a reverberation time of a measurement table, s
    ComparedLevelCell,   // a level of a comparison table, dB
    ComparedTimeCell,    // a reverberation time of a comparison table, s
    UserCorrectionCell,  // a band of Extras > Corrections Set-up, dB
    InitCorrectionField,  // its "Init Correction" field, every band of the spectrum
    ReportHumidityField,  // the test report's relative humidity, %
    WizardLengthField,    // the new-project wizard's L1 (Length), m
    ReferenceLevelField,  // the calibrated reference sound source's editor, dB
    SetupNumberField,     // Mirelda's set-up: the measurement time, whole seconds 1 to 3600
    SensitivityField,     // Mirelda's calibration: a microphone sensitivity sent to the instrument
    kKinds
};

inline const char* const kKindNames[kKinds] = {
    "level",          "correction",     "time",     "compared level", "compared time", "user correction",
    "init correction", "report humidity", "wizard L1", "reference level", "set-up time", "sensitivity"};

struct TypedText {
    const char* text;
    bool comma; // typed under a locale with ',' as decimal separator
    const char* outcome[kKinds];
};

// clang-format off
inline const TypedText kTypedTexts[] = {
    //                 level    corr.    time     cmp L    cmp T    user c.  init     humid.   L1       ref. L   set-up   sens.
    {"65",     false, {"65",    "65",    "L",     "65",    "L",     "65",    "65",    "65",    "65",    "65",    "65",    "65"}},
    {"1e3",    false, {"L",     "L",     "L",     "L",     "L",     "L",     "L",     "L",     "1000",  "L",     "1000",  "1000"}},
    {"6-5",    false, {"N",     "N",     "N",     "N",     "N",     "N",     "N",     "N",     "N",     "N",     "N",     "N"}},
    {"-1",     false, {"-1",    "-1",    "L",     "L",     "L",     "-1",    "-1",    "L",     "L",     "-1",    "L",     "-1"}},
    {"0.005",  false, {"0.005", "0.005", "L",     "L",     "L",     "0.005", "0.005", "0.005", "0.005", "0.005", "W",     "0"}},
    {"250",    false, {"L",     "L",     "L",     "L",     "L",     "L",     "L",     "L",     "250",   "L",     "250",   "250"}},
    {"20,5",   false, {"C",     "C",     "C",     "C",     "C",     "C",     "C",     "C",     "C",     "C",     "W",     "C"}},
    {"1,500",  false, {"C",     "C",     "C",     "C",     "C",     "C",     "C",     "C",     "C",     "C",     "W",     "C"}},
    {"abc",    false, {"N",     "N",     "N",     "N",     "N",     "N",     "N",     "N",     "N",     "N",     "N",     "N"}},
    {"65.35",  false, {"65.35", "65.35", "L",     "65.35", "L",     "65.35", "65.35", "65.35", "65.35", "65.35", "W",     "65.3"}},
    {"0",      false, {"-",     "0",     "-",     "-",     "-",     "0",     "0",     "-",     "L",     "0",     "L",     "0"}},
    {"0.0",    false, {"-",     "0",     "-",     "-",     "-",     "0",     "0",     "-",     "L",     "0",     "L",     "0"}},
    {"",       false, {"-",     "-",     "-",     "-",     "-",     "-",     "-",     "-",     "L",     "-",     "L",     "N"}},
    {"20,5",   true,  {"20.5",  "20.5",  "20.5",  "20.5",  "20.5",  "20.5",  "20.5",  "20.5",  "20.5",  "20.5",  "W",     "20.5"}},
    {"1.500",  true,  {"G",     "G",     "G",     "G",     "G",     "G",     "G",     "G",     "G",     "G",     "W",     "G"}},
    {"-12.345", true, {"G",     "G",     "G",     "G",     "G",     "G",     "G",     "G",     "G",     "G",     "W",     "G"}},
    {"0.500",  true,  {"0.5",   "0.5",   "0.5",   "0.5",   "0.5",   "0.5",   "0.5",   "0.5",   "0.5",   "0.5",   "W",     "0.5"}},
    {"1.5",    true,  {"1.5",   "1.5",   "1.5",   "1.5",   "1.5",   "1.5",   "1.5",   "1.5",   "1.5",   "1.5",   "W",     "1.5"}},
    {"12",     true,  {"12",    "12",    "12",    "12",    "12",    "12",    "12",    "12",    "12",    "12",    "12",    "12"}},
};
// clang-format on

// What one entry did: the messages it showed and the value held afterwards.
struct Entry {
    QStringList messages;
    double held = NO_VALUE;
};

// The outcome code of an entry: a refusal is one message quoting the text with its
// reason (limits: the range the kind names), the value before kept.
inline QString OutcomeOf(const TypedText& t, const Entry& e, double before, const QString& limits)
{
    const QString quoted = QLatin1Char('"') + QString::fromLatin1(t.text) + QLatin1Char('"');
    const bool kept = HasValue(before) ? std::abs(e.held - before) < 1e-9 : !HasValue(e.held);
    if (e.messages.size() == 1 && e.messages[0].contains(quoted) && kept) {
        if (e.messages[0].contains(QLatin1String("may separate thousands where the decimal separator is the comma")))
            return QStringLiteral("G");
        if (e.messages[0].contains(QLatin1String("a comma is not read where the decimal separator is the point")))
            return QStringLiteral("C");
        if (e.messages[0].contains(QLatin1String("the field takes whole numbers only")))
            return QStringLiteral("W");
        if (e.messages[0].contains(QLatin1String("not a number")) || e.messages[0].contains(QLatin1String("is no number")))
            return QStringLiteral("N");
        if (!limits.isEmpty() && e.messages[0].contains(limits))
            return QStringLiteral("L");
    }
    if (!e.messages.isEmpty())
        return QStringLiteral("message: ") + e.messages.join(QStringLiteral(" | "));
    if (!HasValue(e.held))
        return QStringLiteral("-");
    return QString::number(e.held, 'g', 12);
}

inline void ExpectOutcome(const TypedText& t, Kind kind, const Entry& e, double before, const QString& limits)
{
    const QString expected = QString::fromLatin1(t.outcome[kind]);
    // A number held is compared as a number.
    bool numeric = false;
    const double value = expected.toDouble(&numeric);
    if (numeric && e.messages.isEmpty() && std::abs(e.held - value) < 1e-9)
        return;
    EXPECT_EQ(OutcomeOf(t, e, before, limits).toStdString(), expected.toStdString())
        << kKindNames[kind] << " '" << t.text << "' (comma " << t.comma << ")";
}

} // namespace vt::typedtexts
