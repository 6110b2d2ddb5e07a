// The list's answer whether it holds a measurement (time, active channel and levels after
// the head) is the answer of comparing every element, after whatever was done to the list.
#include <gtest/gtest.h>

#include <QTimeZone>

#include <functional>

#include "analysis/model/document/CPowerDataList.h"
#include "platform/framework/archive/CArchive.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace power_data_list_test {

namespace {

// The instants differ in the second alone, so nSecond must stay within 0 to 59: QTime(9, 0, 60) is
// invalid.
QDateTime at(int nSecond) { return QDateTime(QDate(2026, 3, 10), QTime(9, 0, nSecond), QTimeZone::utc()); }

// level: the level of band 30 (none when negative; -0.0 is a level).
QPowerData measured(const QDateTime& time, int nChannel, double level = -1.0)
{
    // The test for a level is >= 0.0, which -0.0 passes because IEEE comparison takes it as equal
    // to 0.0. The default of -1.0 therefore leaves the spectrum without a line, while -0.0 inserts
    // one whose sign bit is set.
    QPowerData d;
    d.m_Time = time;
    d.m_MeasSetup.SetActivateChannel(nChannel);
    if (level >= 0.0)
        d.m_Spectrum.InsertSpecLine(30, level, 1, QSpectrum::MS_MEASURED);
    return d;
}

// Every element after the head compared band by band, as the duplicate test of a
// project states it.
bool scanned(const CPowerDataList& list, const QPowerData& data)
{
    // The first element is passed over whatever it holds, so a measurement equal to the head alone
    // gives false.
    bool head = true;
    for (const QPowerData& e : list) {
        if (head) {
            head = false;
            continue;
        }
        // QDateTime compares instants, so 09:00:02 UTC equals 10:00:02 at one hour east, and two
        // invalid times are equal. The filters are compared before the bands because the loop
        // below takes its band count from e alone.
        if (e.m_Time != data.m_Time || e.m_MeasSetup.GetActivateChannel() != data.m_MeasSetup.GetActivateChannel()
            || e.m_Spectrum.GetFilter() != data.m_Spectrum.GetFilter())
            continue;
        // Whether a band has a value is compared before the value, and a band empty on both sides
        // counts as equal without its content being read. The values are compared as doubles, so
        // 0.0 and -0.0 are the same level here; an answer built on bit patterns would differ.
        bool same = true;
        for (int band = 0; band < e.m_Spectrum.GetNumOfFreq(); ++band)
            if (e.m_Spectrum.HasValue(band) != data.m_Spectrum.HasValue(band)
                || (e.m_Spectrum.HasValue(band) && e.m_Spectrum.GetSpecLine(band) != data.m_Spectrum.GetSpecLine(band)))
                same = false;
        if (same)
            return true;
    }
    return false;
}

using Step = std::function<void(CPowerDataList&)>;

// The steps run in order on one list, and each starts from what the one before left.
struct Case {
    const char* name;
    std::vector<Step> steps;
};

Step add(int nSecond, int nChannel = 1, double level = -1.0)
{
    // The lambda captures by value because it runs long after add() has returned; captured
    // references would dangle.
    return [=](CPowerDataList& l) { l.AddTail(measured(at(nSecond), nChannel, level)); };
}

// The index counts from 0 and includes the head, so nth(l, 1) is the first measurement.
CPowerDataList::POSITION nth(const CPowerDataList& l, int n) { return l.FindIndex(n); }

} // namespace

// Runs each case's steps on a new list and, after each step, puts the same set of questions to
// HasMeasurement and to scanned(). Asking between the steps matters: the list has already answered
// when the next change comes, so an answer kept from before that change would show up as a
// difference.
TEST(PowerDataListTest, HasMeasurementAnswersAsTheScanAfterEveryChange)
{
    // 09:00:02 UTC written as 10:00:02 with an offset of 3600 seconds: another clock reading, the
    // same instant.
    const QDateTime sameInstantElsewhere = at(2).toTimeZone(QTimeZone(3600));
    const std::vector<Case> cases = {
        {"added at the tail", {add(0), add(1), add(2), add(2, 2)}},
        {"one instant and channel, other levels", {add(0), add(1, 1, 60.0), add(1, 1, 61.0), add(1, 2, 60.0)}},
        {"a level of 0 dB, also as -0.0", {add(0), add(3, 1, -0.0)}},
        {"a level changed through GetAt",
         {add(0), add(1, 1, 60.0), [](CPowerDataList& l) { l.GetAt(nth(l, 1)).m_Spectrum.InsertData(30, 61.0); }}},
        {"a level removed through an iterator",
         {add(0), add(2, 1, 60.0), [](CPowerDataList& l) { (++l.begin())->m_Spectrum.InsertData(30, NO_VALUE); }}},
        {"octave levels", {add(0), [](CPowerDataList& l) {
                               // An element without levels that differs from measured(at(4), 1) in
                               // its filter alone, so the two must not be taken for each other.
                               QPowerData d(QSpectrum::FILTER_OCTAVE);
                               d.m_Time = at(4);
                               d.m_MeasSetup.SetActivateChannel(1);
                               l.AddTail(d);
                           }}},
        {"the head is left out", {add(5), add(6)}},
        {"a new head", {add(1), add(2), [](CPowerDataList& l) { l.AddHead(measured(at(9), 1)); }}},
        {"the head removed, the next one becomes the head",
         {add(0), add(1), add(2), [](CPowerDataList& l) { l.RemoveAt(l.GetHeadPosition()); }}},
        {"a measurement removed", {add(0), add(1), add(2), [](CPowerDataList& l) { l.RemoveAt(nth(l, 1)); }, add(3)}},
        {"one of two equal ones removed",
         {add(0), add(1), add(1), [](CPowerDataList& l) { l.RemoveAt(nth(l, 2)); }}},
        {"a time changed through GetAt",
         {add(0), add(1), add(2), [](CPowerDataList& l) { l.GetAt(nth(l, 1)).m_Time = at(7); }, add(4)}},
        {"a channel changed through an iterator",
         {add(0), add(1), [](CPowerDataList& l) { (++l.begin())->m_MeasSetup.SetActivateChannel(2); }}},
        {"a time changed through GetNext",
         {add(0), add(1), add(2),
          [](CPowerDataList& l) {
              // Position 2 is the element added at second 2. Its time moves to second 8, so the
              // question for second 2 must turn to false and the one for second 8 to true.
              CPowerDataList::POSITION pos = nth(l, 2);
              l.GetNext(pos).m_Time = at(8);
          }}},
        {"the head's time changed to a measurement's",
         {add(0), add(1), [](CPowerDataList& l) { l.GetHead().m_Time = at(3); }}},
        {"invalid times are equal", {add(0), [](CPowerDataList& l) { l.AddTail(measured(QDateTime(), 1)); }}},
        {"the same instant in another zone", {add(0), [=](CPowerDataList& l) { l.AddTail(measured(sameInstantElsewhere, 1)); }}},
        {"emptied and filled again", {add(0), add(1), [](CPowerDataList& l) { l.RemoveAll(); }, add(2), add(3)}},
        {"swapped with another list",
         {add(0), add(1),
          [](CPowerDataList& l) {
              // After the swap the list has second 5 as its head and second 6 as its one
              // measurement. The other list takes the old elements and ends with this step, before
              // add(7) works on what was swapped in.
              CPowerDataList other;
              other.AddTail(measured(at(5), 1));
              other.AddTail(measured(at(6), 1));
              l.Swap(other);
          },
          add(7)}},
        {"assigned from another list",
         {add(0), add(1),
          [](CPowerDataList& l) {
              CPowerDataList other;
              other.AddTail(measured(at(3), 1));
              other.AddTail(measured(at(4), 2));
              l = other;
          }}},
        {"loaded from its archive",
         {add(0), add(1), add(2, 2),
          [](CPowerDataList& l) {
              CArchive out(CArchive::store);
              l.Serialize(out);
              // The list that is read into already holds two elements and has answered a question.
              // Loading has to replace both the elements and whatever the list may have kept for
              // its answers.
              CPowerDataList read;
              read.AddTail(measured(at(9), 1));
              read.AddTail(measured(at(8), 1));
              // The result is dropped on purpose: the call is there to have a question answered
              // before the load.
              read.HasMeasurement(measured(at(8), 1));
              CArchive in(out.data());
              read.Serialize(in);
              l = read;
          },
          add(5)}},
    };
    // Seconds 0 to 9 cover the times the steps use, so questions that should be answered with true
    // and with false both occur.
    const QList<QDateTime> times = {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9),
                                    sameInstantElsewhere, QDateTime()};
    QList<QPowerData> asked;
    for (const QDateTime& t : times)
        for (int channel : {1, 2})
            for (double level : {-1.0, 0.0, 60.0, 61.0}) {
                // 12 times, 2 channels and 4 levels give 96 questions, and an octave twin beside
                // each makes 192. The twin carries no level, so it repeats for the four levels of
                // one time and channel.
                asked.append(measured(t, channel, level));
                QPowerData octave(QSpectrum::FILTER_OCTAVE);
                octave.m_Time = t;
                octave.m_MeasSetup.SetActivateChannel(channel);
                asked.append(octave);
            }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPowerDataList list;
        for (size_t s = 0; s < c.steps.size(); ++s) {
            c.steps[s](list);
            for (const QPowerData& d : asked) {
                // The question goes through a const reference, so that asking does not itself
                // count as writable access to the list.
                const CPowerDataList& l = list;
                EXPECT_EQ(l.HasMeasurement(d), scanned(l, d))
                    << "after step " << s + 1 << ", " << d.m_Time.toString(Qt::ISODateWithMs).toStdString()
                    << " channel " << d.m_MeasSetup.GetActivateChannel() << " level "
                    << d.m_Spectrum.GetSpecLine(30) << " filter " << d.m_Spectrum.GetFilter();
            }
        }
    }
}

}  // namespace power_data_list_test
