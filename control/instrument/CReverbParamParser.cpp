/*
 * Reads the reverberation parameters of one channel into the records of its bands. The reply holds
 * two series of brace groups, one group of eight tokens per band. Parse steps from group to group
 * and picks the token layout by instrument type, fillRecord converts a group, and RecordIndex says
 * which record it belongs to. Everything goes into a copy that replaces the caller's records only
 * when no group was refused.
 */
#include "control/instrument/CReverbParamParser.h"

#include <algorithm>
#include <cmath>

#include "control/instrument/CReplyNumber.h"

namespace mirelda {

namespace {

bool failReverbParamParser(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

constexpr float kNoValue = CReverbProfileInfo::kNoValue;

bool inBounds(double v) { return std::fabs(v) <= CReverbParamParser::kMaxAbsValue; }

// "E1.25": flag and number; flag A or U is no value.
bool flaggedFloat(const QString& token, float* out)
{
    // The number must fill the rest of the token, so "E1.25s" is refused. Flags are compared in
    // capitals only, which works because Parse converts the reply to upper case first.
    if (token.isEmpty())
        return false;
    if (token[0] == QLatin1Char('A') || token[0] == QLatin1Char('U')) {
        *out = kNoValue;
        return true;
    }
    double v = 0.0;
    qsizetype end = 0;
    if (!CReplyNumber::Read(token, 1, &v, &end) || end != token.size() || !inBounds(v))
        return false;
    *out = float(v);
    return true;
}

// "1.25": number; below 0.1 is no value.
bool plainFloat(const QString& token, float* out)
{
    // Without a flag the size of the number has to tell: 0.05 is stored as no value, 1.25 as it
    // is.
    double v = 0.0;
    qsizetype end = 0;
    if (!CReplyNumber::Read(token, 0, &v, &end) || end != token.size() || !inBounds(v))
        return false;
    *out = v < 0.1 ? kNoValue : float(v);
    return true;
}

// "12": whole number; below 1 is no value.
bool integer(const QString& token, float* out)
{
    // A decimal point stops ReadInt before the end of the token, so "12.0" is refused.
    long long v = 0;
    qsizetype end = 0;
    if (!CReplyNumber::ReadInt(token, 0, &v, &end) || end != token.size() || !inBounds(double(v)))
        return false;
    *out = v < 1 ? kNoValue : float(v);
    return true;
}

// Token numbers (1-based) of F1, F2, F3/F4, F6, F5, F7, F8 in a group.
struct Layout {
    bool flagged;
    // f6 stands before f5, and the initialisers below follow this order: in kFlagged token 5 is f6
    // and token 6 is f5.
    int f1, f2, f34, f6, f5, f7, f8;
};
// Token 1 is not read in this layout.
constexpr Layout kFlagged{true, 2, 3, 4, 5, 6, 7, 8};
// Token 6 is not read here, and f7 and f8 come in reverse order, from tokens 8 and 7.
constexpr Layout kPlain{false, 1, 2, 3, 4, 5, 8, 7};

// t must hold eight tokens; Parse checks that. All values are converted before the first SetParam,
// so a refused group leaves the record untouched.
bool fillRecord(const Layout& l, const QStringList& t, int series, CReverbProfileInfo& rec)
{
    auto flt = [&](int n, float* out) { return l.flagged ? flaggedFloat(t[n - 1], out) : plainFloat(t[n - 1], out); };
    float f1, f2, f34, f5, f6, f7, f8;
    if (!flt(l.f1, &f1) || !flt(l.f2, &f2) || !flt(l.f34, &f34) || !flt(l.f5, &f5) || !flt(l.f6, &f6)
        || !integer(t[l.f7 - 1], &f7) || !integer(t[l.f8 - 1], &f8))
        return false;
    rec.SetParam(1, f1);
    rec.SetParam(2, f2);
    // The only parameter that differs by series. The others are written by both, so where both
    // series have the band the values of the second one stay.
    rec.SetParam(series == 1 ? 3 : 4, f34);
    rec.SetParam(5, f5);
    rec.SetParam(6, f6);
    rec.SetParam(7, f7);
    rec.SetParam(8, f8);
    // Parameters 9 and 10 have no token in the group, so older values are wiped.
    rec.SetParam(9, kNoValue);
    rec.SetParam(10, kNoValue);
    return true;
}

} // namespace

// Bands 10 to 20 need 11 records, or 22 with both channels active.
int CReverbParamParser::RecordCount(const CMeasSetup& setup)
{
    if (!setup.HasValidBandRange())
        return 0;
    const int n = setup.GetUpperFreq() - setup.GetLowerFreq() + 1;
    return setup.GetActivateChannel() == CMeasSetup::CHANNEL_BOTH ? 2 * n : n;
}

int CReverbParamParser::RecordIndex(const CMeasSetup& setup, int channel, int band)
{
    const int lower = setup.GetLowerFreq();
    const int upper = setup.GetUpperFreq();
    if (!setup.HasValidBandRange() || band < lower || band > upper || (channel != 1 && channel != 2))
        return -1;
    // The records of channel 2 follow those of channel 1 only when both are active. With bands 10
    // to 20, band 12 of channel 2 has index 2 + 11 = 13 then, and index 2 when channel 2 is alone.
    const bool second = channel == 2 && setup.GetActivateChannel() == CMeasSetup::CHANNEL_BOTH;
    return band - lower + (second ? upper - lower + 1 : 0);
}

bool CReverbParamParser::Parse(const CMeasSetup& setup, int channel, const QString& reply,
                               QVector<CReverbProfileInfo>& records, QString* error)
{
    const int type = setup.GetInstrumentType(channel);
    if (type != 0 && type != 1 && type != 9)
        return failReverbParamParser(error, QStringLiteral("instrument type %1 has no reverberation parameters").arg(type));
    if (!setup.HasValidBandRange())
        return failReverbParamParser(error, QStringLiteral("the set-up has no valid band range"));
    // With this many records every index that RecordIndex gives lies inside the list.
    if (records.size() < RecordCount(setup))
        return failReverbParamParser(error, QStringLiteral("%1 records for %2 bands").arg(records.size()).arg(RecordCount(setup)));
    if (reply.size() > kMaxReplyLength)
        return failReverbParamParser(error, QStringLiteral("reply of %1 characters").arg(reply.size()));

    // Type 0 sends plain numbers for the bands of the set-up; types 1 and 9 send flagged ones for
    // bands 8 to 43.
    const Layout& layout = type == 0 ? kPlain : kFlagged;
    const int first = type == 0 ? setup.GetLowerFreq() : 8;
    const int last = type == 0 ? setup.GetUpperFreq() : 43;
    const QString text = reply.toUpper();
    // The second marker contains the first one, one character in. If the reply has only "}},{{",
    // starts[0] is starts[1] + 1, the first group falls behind seriesEnd, and the first series
    // counts as empty.
    const qsizetype starts[2] = {text.indexOf(QStringLiteral("},{{")), text.indexOf(QStringLiteral("}},{{"))};
    const int skip[2] = {4, 5};

    QVector<CReverbProfileInfo> out = records;
    for (int series = 1; series <= 2; ++series) {
        qsizetype group = starts[series - 1] < 0 ? -1 : starts[series - 1] + skip[series - 1];
        for (int band = first; band <= last; ++band) {
            const bool kept = band >= setup.GetLowerFreq() && band <= setup.GetUpperFreq();
            // A group start of 10 or less: the marker was not found, the series has
            // ended; the first series ends too where the second begins. The bands after
            // the end keep their records.
            const qsizetype seriesEnd = series == 1 && starts[1] >= 0 ? starts[1] + 1 : text.size();
            if (group <= 10 || group > seriesEnd)
                break;
            if (kept) {
                const qsizetype close = text.indexOf(QLatin1Char('}'), group);
                // Without a closing brace the rest of the text is taken as the group, and the
                // token count then decides.
                QStringList tokens = text.mid(group, close < 0 ? -1 : close - group).split(QLatin1Char(','));
                for (QString& t : tokens)
                    t = t.trimmed();
                if (tokens.size() != 8)
                    return failReverbParamParser(error, QStringLiteral("series %1, band %2: %3 tokens").arg(series).arg(band).arg(tokens.size()));
                if (!fillRecord(layout, tokens, series, out[RecordIndex(setup, channel, band)]))
                    return failReverbParamParser(error, QStringLiteral("series %1, band %2: bad value").arg(series).arg(band));
            }
            // Runs for bands that are not kept too, so that band and group stay in step. After the
            // last group of the first series it matches inside "}},{{" and gives starts[1] + 4,
            // beyond seriesEnd, which ends that series.
            const qsizetype next = text.indexOf(QStringLiteral("},{"), group);
            group = next < 0 ? -1 : next + 3;
        }
    }
    records = out;
    return true;
}

} // namespace mirelda
