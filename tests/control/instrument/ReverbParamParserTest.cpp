// Reverberation-parameter replies of both instrument layouts, and refused replies.
#include <gtest/gtest.h>

#include "control/instrument/CReverbParamParser.h"

using namespace mirelda;

// A namespace of its own: the test files of one executable compile in batches.
namespace reverb_param_parser_test {

namespace {

// An active channel of 0 means both channels are measured, which doubles the records; 1 or 2
// selects a single channel.
CMeasSetup setup(int type, int lower, int upper, int active = 1)
{
    CMeasSetup s;
    s.SetInstrumentType(type, 1);
    s.SetInstrumentType(type, 2);
    s.SetLowerFreq(lower);
    s.SetUpperFreq(upper);
    s.SetMeasurementMode(CMeasSetup::MODE_REVERB);
    s.SetActivateChannel(active);
    return s;
}

// Groups for bands first..last; group(series, band) gives the 8 tokens.
template <typename Group>
QString reverbReply(int first, int last, Group group)
{
    // Each series has its own double braces, unlike the report-data reply. For bands 20 and 21 the
    // text is {Reverb,2},{{g},{g}},{{g},{g}}, where g is a group; so "},{" parts groups and
    // "}},{{" parts the series.
    QString text = QStringLiteral("{Reverb,2}");
    for (int series = 1; series <= 2; ++series) {
        QStringList groups;
        for (int b = first; b <= last; ++b)
            groups.append(group(series, b));
        text += QStringLiteral(",{{") + groups.join(QStringLiteral("},{")) + QStringLiteral("}}");
    }
    return text;
}

// Token n of a band's group carries 10 * series + n + band / 100 (so each lands visibly).
QString value(int series, int band, int n) { return QString::number(10 * series + n + band / 100.0, 'f', 2); }

// Token 1 is the band label, tokens 2 to 6 are flagged numbers, and tokens 7 and 8 are plain
// integers. Band 21 of series 2 ends in 0 to exercise the lower bound of the integers.
QString flaggedGroup(int series, int band)
{
    QStringList t{QStringLiteral("B%1").arg(band)};
    for (int n = 2; n <= 6; ++n)
        t.append(QStringLiteral("e") + value(series, band, n)); // flags are read upper-cased
    t.append(QString::number(70 + series));
    t.append(series == 2 && band == 21 ? QStringLiteral("0") : QString::number(80 + series));
    return t.join(',');
}

// There is no label here, so the numbers start at token 1, one place earlier than in the flagged
// layout. Token 6 is text on purpose: a parser that tried to read it as a number would fail. Band
// 21 carries 0.05 as token 2, below the smallest accepted value.
QString plainGroup(int series, int band)
{
    QStringList t;
    for (int n = 1; n <= 5; ++n)
        t.append(n == 2 && band == 21 ? QStringLiteral("0.05") : value(series, band, n));
    t.append(QStringLiteral("unused"));
    t.append(QString::number(70 + series));
    t.append(QString::number(80 + series));
    return t.join(',');
}

// The expected value goes through the same two-decimal text as the reply, so both sides round
// alike: v(2, 20, 4) is 20 + 4 + 0.20 = 24.20.
float v(int series, int band, int n) { return value(series, band, n).toFloat(); }

TEST(ReverbParamParserTest, FlaggedLayout)
{
    const CMeasSetup s = setup(1, 20, 22);
    // The caller sizes the vector, one record per band of the set-up: index 0 is band 20, index 2
    // is band 22. The reply still covers bands 8 to 43, so the parser has to skip the first twelve
    // groups.
    QVector<CReverbProfileInfo> records(3);
    records[0].SetRowsPerPoint(5); // fields the parser does not set keep their values
    QString error;
    ASSERT_TRUE(CReverbParamParser::Parse(s, 1, reverbReply(8, 43, flaggedGroup), records, &error)) << error.toStdString();
    const CReverbProfileInfo& r = records[0]; // band 20
    // Of the parameters checked here, number 3 comes from series 1 and the other measured ones
    // from series 2. Parameters 3 and 4 are the same token 4 of the two series, 14.20 and 24.20.
    EXPECT_FLOAT_EQ(r.GetParam(1), v(2, 20, 2));
    EXPECT_FLOAT_EQ(r.GetParam(2), v(2, 20, 3));
    EXPECT_FLOAT_EQ(r.GetParam(3), v(1, 20, 4));
    EXPECT_FLOAT_EQ(r.GetParam(4), v(2, 20, 4));
    // Parameters 5 and 6 take tokens 6 and 5, in crossed order.
    EXPECT_FLOAT_EQ(r.GetParam(5), v(2, 20, 6));
    EXPECT_FLOAT_EQ(r.GetParam(6), v(2, 20, 5));
    EXPECT_FLOAT_EQ(r.GetParam(7), 72.0f);
    EXPECT_FLOAT_EQ(r.GetParam(8), 82.0f);
    // The reply has no source for parameters 9 and 10, yet a band that is read gets them set to
    // -999 instead of keeping its old contents.
    EXPECT_FLOAT_EQ(r.GetParam(9), -999.0f);
    EXPECT_FLOAT_EQ(r.GetParam(10), -999.0f);
    EXPECT_EQ(r.GetRowsPerPoint(), 5);
    EXPECT_FLOAT_EQ(records[1].GetParam(8), -999.0f); // integer below 1
    EXPECT_FLOAT_EQ(records[2].GetParam(3), v(1, 22, 4));
}

TEST(ReverbParamParserTest, FlaggedNoValueAndPlainLayout)
{
    QVector<CReverbProfileInfo> records(3);
    const QString withA = reverbReply(8, 43, [](int series, int band) {
        QString g = flaggedGroup(series, band);
        return band == 22 ? g.replace(QStringLiteral(",e"), QStringLiteral(",A")) : g;
    });
    ASSERT_TRUE(CReverbParamParser::Parse(setup(9, 20, 22), 1, withA, records));
    // The numbers still follow the A flags, so this shows that the flag alone decides. Parameters
    // 1 and 3 cover one series each.
    EXPECT_FLOAT_EQ(records[2].GetParam(1), -999.0f);
    EXPECT_FLOAT_EQ(records[2].GetParam(3), -999.0f);

    // Type 0: its own range, no flags, token 6 unread, tokens 7 and 8 crossed.
    QVector<CReverbProfileInfo> plain(3);
    ASSERT_TRUE(CReverbParamParser::Parse(setup(0, 20, 22), 1, reverbReply(20, 22, plainGroup), plain));
    EXPECT_FLOAT_EQ(plain[0].GetParam(1), v(2, 20, 1));
    EXPECT_FLOAT_EQ(plain[0].GetParam(3), v(1, 20, 3));
    EXPECT_FLOAT_EQ(plain[0].GetParam(4), v(2, 20, 3));
    EXPECT_FLOAT_EQ(plain[0].GetParam(5), v(2, 20, 5));
    EXPECT_FLOAT_EQ(plain[0].GetParam(6), v(2, 20, 4));
    // Series 2 sends 72 and then 82; parameter 7 takes the 82, the reverse of the flagged layout.
    EXPECT_FLOAT_EQ(plain[0].GetParam(7), 82.0f);
    EXPECT_FLOAT_EQ(plain[0].GetParam(8), 72.0f);
    EXPECT_FLOAT_EQ(plain[1].GetParam(2), -999.0f); // below 0.1
}

TEST(ReverbParamParserTest, SecondChannelFollowsTheFirstWhenBothAreActive)
{
    const CMeasSetup both = setup(1, 20, 40, 0);
    // Bands 20 to 40 are 21 records a channel, so two channels need 42 and channel 2 starts at
    // index 21.
    EXPECT_EQ(CReverbParamParser::RecordCount(both), 42);
    EXPECT_EQ(CReverbParamParser::RecordIndex(both, 2, 20), 21);
    EXPECT_EQ(CReverbParamParser::RecordIndex(both, 1, 40), 20);
    // Band 41 must give -1. Plain arithmetic would give 21, which is channel 2's record for band
    // 20.
    EXPECT_EQ(CReverbParamParser::RecordIndex(both, 1, 41), -1);
    // With channel 2 active alone there is no block in front of it, so it starts at 0.
    EXPECT_EQ(CReverbParamParser::RecordIndex(setup(1, 20, 40, 2), 2, 20), 0);

    QVector<CReverbProfileInfo> records(42);
    ASSERT_TRUE(CReverbParamParser::Parse(both, 2, reverbReply(8, 43, flaggedGroup), records));
    EXPECT_FLOAT_EQ(records[21].GetParam(3), v(1, 20, 4));
    // Channel 1's block stays at its initial 0.0 when channel 2 is parsed.
    EXPECT_FLOAT_EQ(records[0].GetParam(3), 0.0f);
}

TEST(ReverbParamParserTest, BadRepliesAreRefusedAndChangeNothing)
{
    const QString good = reverbReply(8, 43, flaggedGroup);
    QString sevenTokens = good;
    // Dropping the label leaves band 21 with seven tokens in both series.
    sevenTokens.replace(QStringLiteral("B21,"), QString());
    QString badNumber = good;
    badNumber.replace(QStringLiteral("B21,e"), QStringLiteral("B21,ex"));
    QString badInteger = good;
    // This text occurs in series 1, whose groups end in 71,81, while parameters 7 and 8 come from
    // series 2. The refusal shows that integers are checked even where their value is not stored.
    badInteger.replace(QStringLiteral(",71,81}"), QStringLiteral(",7x1,81}"));
    const struct {
        int type;
        QString reply;
        int records;
        const char* what;
    } cases[] = {
        {4, good, 3, "manual instrument"},
        {1, good, 2, "too few records"},
        {1, sevenTokens, 3, "group of 7 tokens"},
        {1, badNumber, 3, "flag without number"},
        {1, badInteger, 3, "not an integer"},
        {1, good + QString(CReverbParamParser::kMaxReplyLength, QLatin1Char(' ')), 3, "overlong"},
    };
    for (const auto& c : cases) {
        QVector<CReverbProfileInfo> records(c.records);
        // A good reply would put 22.20 here, so the 5.0 still standing afterwards shows that
        // nothing was written before the refusal.
        records[0].SetParam(1, 5.0f);
        QString error;
        EXPECT_FALSE(CReverbParamParser::Parse(setup(c.type, 20, 22), 1, c.reply, records, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_FLOAT_EQ(records[0].GetParam(1), 5.0f) << c.what;
    }
}

TEST(ReverbParamParserTest, ASeriesThatEndsEarlyJustEnds)
{
    // Series 1 and 2 end after band 21 of the range 20 to 22: band 22 keeps its record,
    // and no group of the second series is read as the first's.
    QVector<CReverbProfileInfo> records(3);
    records[2].SetParam(3, 5.0f);
    records[2].SetParam(4, 6.0f);
    ASSERT_TRUE(CReverbParamParser::Parse(setup(1, 20, 22), 1, reverbReply(8, 21, flaggedGroup), records));
    EXPECT_FLOAT_EQ(records[1].GetParam(3), v(1, 21, 4));
    EXPECT_FLOAT_EQ(records[1].GetParam(4), v(2, 21, 4));
    // Reading on past the end of series 1 would meet band 8 of series 2 and store its 24.08 here
    // as band 22.
    EXPECT_FLOAT_EQ(records[2].GetParam(3), 5.0f);
    EXPECT_FLOAT_EQ(records[2].GetParam(4), 6.0f);

    // Without a group marker no band is read, and the reply is no fault; nor is a first
    // series marker that is only the second's.
    for (const QString& reply : {QString(), QStringLiteral("ERROR"), QStringLiteral("{Reverb,2}"),
                                 QStringLiteral("{Reverb,2},{1,2,3,4,5,6,7,8}"), QStringLiteral("},{{1,2,3,4,5,6,7,8}"),
                                 QStringLiteral("{Reverb,2}},{{B20,E1,E2,E3,E4,E5,7,8}}")}) {
        // Unlike the report-data parser, this one accepts an empty or error text: it returns true,
        // leaves the error empty and writes no record. A caller can't tell from the result whether
        // any band was read.
        QVector<CReverbProfileInfo> kept(3);
        kept[0].SetParam(1, 5.0f);
        QString error;
        EXPECT_TRUE(CReverbParamParser::Parse(setup(1, 20, 22), 1, reply, kept, &error)) << reply.toStdString();
        EXPECT_TRUE(error.isEmpty()) << reply.toStdString();
        EXPECT_FLOAT_EQ(kept[0].GetParam(1), 5.0f) << reply.toStdString();
        // Parameter 9 would be -999 if the band had been read, so 0.0 proves that the record was
        // passed over entirely.
        EXPECT_FLOAT_EQ(kept[0].GetParam(9), 0.0f) << reply.toStdString();
    }

    // Without a second series only the first is read.
    const QString good = reverbReply(8, 43, flaggedGroup);
    QVector<CReverbProfileInfo> first(3);
    // The first "}},{{" is the border between the series, since groups within a series are parted
    // by single braces. The cut removes the closing braces too, so they are put back.
    ASSERT_TRUE(CReverbParamParser::Parse(setup(1, 20, 22), 1,
                                          good.left(good.indexOf(QStringLiteral("}},{{"))) + QStringLiteral("}}"), first));
    EXPECT_FLOAT_EQ(first[0].GetParam(3), v(1, 20, 4));
    // Parameter 4 comes from series 2 and keeps its 0.0; a missing series does not turn it into
    // -999.
    EXPECT_FLOAT_EQ(first[0].GetParam(4), 0.0f);
}

} // namespace

}  // namespace reverb_param_parser_test
