/*
 * Turns one report reply into two spectra and hands them to the data set at the very end, so a
 * refusal at any earlier point changes nothing there. Parse finds the start of each series,
 * readSeries walks through its bands from comma to comma, and readToken judges a single value. How
 * far a series came is passed back in Series, and Parse compares that with the bands the set-up
 * needs.
 */
#include "control/instrument/CReportDataParser.h"

#include <algorithm>
#include <cmath>

#include "control/instrument/CReplyNumber.h"

namespace mirelda {

namespace {

bool failReportDataParser(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// These characters can never be a flag. Meeting one where a token should start means that the
// value is missing or the series is over.
bool isStructure(QChar c) { return c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char(','); }

// One token at pos; false when it is not a valid token.
bool readToken(QStringView reply, qsizetype pos, double* level, BYTE* status)
{
    // pos must lie inside the reply. For "E12.5" the flag is "E" and the number is read from the
    // next character, with no space allowed between.
    const QChar flag = reply[pos];
    if (isStructure(flag))
        return false;
    const QChar upper = flag.toUpper();
    if (upper == QLatin1Char('A') || upper == QLatin1Char('U')) {
        *level = NO_VALUE;
        *status = QSpectrum::MS_NOVALUE;
        return true;
    }
    double v = 0.0;
    qsizetype end = 0;
    if (!CReplyNumber::Read(reply, pos + 1, &v, &end) || std::fabs(v) > CReportDataParser::kMaxAbsValue)
        return false;
    // The number ends the token.
    if (end < reply.size() && reply[end] != QLatin1Char(',') && reply[end] != QLatin1Char('}')
        && !reply[end].isSpace())
        return false;
    // Only flags other than E and M fall under the 0.1 limit: "E0.05" stays a measured 0.05, while
    // "X0.05" becomes no value and "X3.2" a suspicious 3.2.
    if (upper == QLatin1Char('E')) {
        *level = v;
        *status = QSpectrum::MS_MEASURED;
    } else if (upper == QLatin1Char('M')) {
        *level = v;
        *status = QSpectrum::MS_OVERLOAD;
    } else if (v < 0.1) {
        *level = NO_VALUE;
        *status = QSpectrum::MS_NOVALUE;
    } else {
        *level = v;
        *status = QSpectrum::MS_SUSPICIOUS;
    }
    return true;
}

// What readSeries reports back. error is empty unless a wanted band had a bad token; a series that
// merely ends early shows in nextBand.
struct Series {
    qsizetype stop = 0;  // where reading stopped
    int nextBand = 0;    // the first band not read
    QString error;
};

// Tokens from pos for the bands first..last; bands within lower..upper go into spectrum.
Series readSeries(QStringView reply, qsizetype pos, int first, int last, int lower, int upper, QSpectrum& spectrum)
{
    Series s;
    s.nextBand = first;
    for (int band = first; band <= last; ++band) {
        if (pos >= reply.size())
            break;
        double level = NO_VALUE;
        BYTE status = 0;
        const bool kept = band >= lower && band <= upper;
        // A bad token matters only in a band that is kept. With a set-up of bands 10 to 20, an
        // instrument that sends 8 to 43 may have anything in band 8.
        if (!readToken(reply, pos, &level, &status)) {
            if (kept) {
                s.error = QStringLiteral("bad value at position %1 for band %2").arg(pos).arg(band);
                s.stop = pos;
                return s;
            }
        } else if (kept) {
            spectrum.InsertSpecLine(band, level, 1, status);
        }
        // Counted before the comma is looked for, since the last token of the reply has none
        // behind it.
        s.nextBand = band + 1;
        // The search does not stop at "}". In a series that is too short it finds the comma of
        // "},{" and the next token starts on "{", which readToken refuses.
        const qsizetype comma = reply.indexOf(QLatin1Char(','), pos);
        if (comma < 0)
            break;
        pos = comma + 1;
    }
    s.stop = pos;
    return s;
}

} // namespace

void CReportDataParser::ParseRange(const CMeasSetup& setup, int channel, int* first, int* last)
{
    // Types 1 and 9 send 36 bands whatever the set-up says, so the walk must count from band 8
    // even when the set-up starts higher.
    const int type = setup.GetInstrumentType(channel);
    if (type == 1 || type == 9) {
        *first = 8;
        *last = 43;
    } else {
        *first = setup.GetLowerFreq();
        *last = setup.GetUpperFreq();
    }
}

bool CReportDataParser::Parse(const CMeasSetup& setup, int channel, const QString& reply, QMeasCtrlData& data,
                              QString* error)
{
    if (channel != 1 && channel != 2)
        return failReportDataParser(error, QStringLiteral("no channel %1").arg(channel));
    if (!setup.HasValidBandRange())
        return failReportDataParser(error, QStringLiteral("the set-up has no valid band range"));
    if (reply.size() > kMaxReplyLength)
        return failReportDataParser(error, QStringLiteral("reply of %1 characters").arg(reply.size()));
    int first = 0, last = 0;
    ParseRange(setup, channel, &first, &last);
    const int lower = setup.GetLowerFreq();
    const int upper = setup.GetUpperFreq();
    // The bands that must be in both series.
    const int needFrom = std::max(first, lower);
    // The overlap of what is sent and what is wanted. Bands 5 to 30 on a type 1 instrument make 8
    // to 30 necessary; bands 5 to 7 are never sent.
    const int needTo = std::min(last, upper);

    const int type = setup.IsReverb() ? QSpectrum::TYPE_REVERB : QSpectrum::TYPE_LEVEL;
    QSpectrum one(type), two(type);
    const qsizetype start = reply.indexOf(QStringLiteral("},{{"));
    if (start < 0)
        return failReportDataParser(error, QStringLiteral("no data series"));
    // The marker is four characters long, so the first token stands at start + 4.
    const Series s1 = readSeries(reply, start + 4, first, last, lower, upper, one);
    if (!s1.error.isEmpty())
        return failReportDataParser(error, QStringLiteral("first series: ") + s1.error);
    // nextBand is the first band not read. If 20 is the last one needed and reading ended after
    // 15, it is 16 and the reply is refused; after band 20 it is 21 and passes.
    if (s1.nextBand <= needTo)
        return failReportDataParser(error, QStringLiteral("first series ends before band %1").arg(s1.nextBand));
    // After a full first series stop can be on the opening "{" of the second one itself, and a
    // search from there still finds it.
    const qsizetype open = reply.indexOf(QLatin1Char('{'), s1.stop);
    // Without any overlap no band is needed, and a missing second series is accepted; two then
    // stays empty.
    if (open < 0 && needFrom <= needTo)
        return failReportDataParser(error, QStringLiteral("no second series"));
    if (open >= 0) {
        const Series s2 = readSeries(reply, open + 1, first, last, lower, upper, two);
        if (!s2.error.isEmpty())
            return failReportDataParser(error, QStringLiteral("second series: ") + s2.error);
        if (s2.nextBand <= needTo)
            return failReportDataParser(error, QStringLiteral("second series ends before band %1").arg(s2.nextBand));
    }

    // The order matches the request that CReadInstrument::GetReportData sends.
    if (setup.IsReverb()) {
        data.SetSpecPrim(one, channel);
        data.SetSpecSec(two, channel);
    } else {
        data.SetSpecLeq(one, channel);
        data.SetSpecMax(two, channel);
    }
    return true;
}

} // namespace mirelda
